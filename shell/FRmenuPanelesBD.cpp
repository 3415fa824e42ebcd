#include "shell/FRmenuPanelesBD.h"

namespace tv::paneles {

plat::Filas Indicadores(int codigoProfesional, const QDate& dia) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_indicadoresdelprofesional(?, ?)"), {codigoProfesional, dia});
}

plat::Filas AnosConAtenciones(int codigoProfesional) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT DISTINCT ano_consulta FROM vatencionesxprevisionano "
                     "WHERE codigo_profesional = ? ORDER BY ano_consulta DESC"),
      {codigoProfesional});
}

plat::Filas AtencionesPorMes(int codigoProfesional, int ano) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vcantidaddeatencionesanomes "
                     "WHERE codigo_profesional = ? AND ano_consulta = ?"),
      {codigoProfesional, ano});
}

plat::Filas AtencionesPorFormaDePago(int codigoProfesional, int ano) {
  // A fixed order, so the twelve drawn are always the same twelve.
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vatencionesxprevisionano "
                     "WHERE codigo_profesional = ? AND ano_consulta = ? "
                     "ORDER BY cantidad DESC, nombre_prevision"),
      {codigoProfesional, ano});
}

plat::Filas EspacioDeAdjuntos(int codigoProfesional, const QString& login, int usuId) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_calculaespaciousadoporadjuntos(?, ?, ?)"),
      {codigoProfesional, login, usuId});
}

double EspacioEnBaseDeDatos(int codigoProfesional, const QString& login, int usuId) {
  return plat::BaseDeDatos::escalar(
             QStringLiteral("SELECT coalesce(sum(bytes), 0) FROM sp_calculaespaciousado(?, ?, ?)"),
             {codigoProfesional, login, usuId})
      .toDouble();
}

}  // namespace tv::paneles
