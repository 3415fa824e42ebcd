#include "shell/FRmenuPanelesBD.h"

namespace tv::paneles {

plat::Filas Indicadores(int codigoProfesional, const QDate& dia) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_indicadoresdelprofesional(?, ?)"), {codigoProfesional, dia});
}

plat::Filas AnosConAtenciones(int codigoProfesional) {
  // From the latest consultation back, one year at a time along the professional's index: a
  // few rows read whatever the length of his history.
  return plat::BaseDeDatos::consulta(
      QStringLiteral(
          "WITH RECURSIVE anos AS ("
          "  SELECT max(c.fecha_consulta) AS f FROM consultas_paciente c"
          "  WHERE c.codigo_profesional = ?"
          "  UNION ALL"
          "  SELECT (SELECT max(c.fecha_consulta) FROM consultas_paciente c"
          "          WHERE c.codigo_profesional = ? AND c.fecha_consulta < date_trunc('year', a.f))"
          "  FROM anos a WHERE a.f IS NOT NULL"
          ") SELECT extract(year FROM a.f)::integer AS ano_consulta FROM anos a"
          "  WHERE a.f IS NOT NULL ORDER BY ano_consulta DESC"),
      {codigoProfesional, codigoProfesional});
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
