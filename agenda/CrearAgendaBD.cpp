/*
 * Looks up the centres and professionals for which hours can be generated and asks the server to
 * generate them. The lookups narrow by professional, by centre, or by network together with a
 * login and level; CreaHorasMedicas takes one month, year, centre and professional per call.
 */
#include "agenda/CrearAgendaBD.h"

namespace tv {

plat::Filas CrearAgendaBD::CentrosDelProfesional(int codigo) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_centro, codigo_centro FROM vcentrosyrdadelprofesional "
                     "WHERE codigo_profesional = ? ORDER BY nombre_centro"),
      {codigo});
}

plat::Filas CrearAgendaBD::CentrosDeLaRed(const QString& red, const QString& login,
                                          const QString& nivel) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_traecentrosdelardaparasecretariaysuperusuario(?, ?, ?)"),
      {red, login, nivel});
}

plat::Filas CrearAgendaBD::ProfesionalConHorario(int codigo) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vprofesionalesconhorarioycentro WHERE codigo_profesional = ?"),
      {codigo});
}

plat::Filas CrearAgendaBD::ProfesionalesDelCentro(int centro) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vprofesionalesconhorarioycentro WHERE codigo_centro = ? "
                     "ORDER BY nombre_profesional"),
      {centro});
}

// Month comes before year; both are ints, so swapped arguments would still compile. A null answer
// counts as 0 hours.
int CrearAgendaBD::CreaHorasMedicas(int mes, int ano, int centro, int profesional) {
  return plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(?, ?, ?, ?)"),
                                    {mes, ano, centro, profesional})
      .toInt();
}

}  // namespace tv
