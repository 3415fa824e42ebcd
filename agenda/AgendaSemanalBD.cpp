/*
 * Builds and runs the queries of the month calendar: the years, the state of a month's days, and
 * one day's hours. AnosSql and EstadoDelMesSql return the statement with its values without
 * running it, and Anos and EstadoDelMes run exactly that.
 */
#include "agenda/AgendaSemanalBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Sentencia AgendaSemanalBD::AnosSql() {
  return {QStringLiteral("SELECT * FROM vanosdehoramedica ORDER BY ANO DESC"), {}};
}

plat::Filas AgendaSemanalBD::Anos() { return BaseDeDatos::consulta(AnosSql()); }

plat::Sentencia AgendaSemanalBD::EstadoDelMesSql(int centro, int profesional, const QString& mes) {
  return {QStringLiteral("SELECT * FROM sp_estadodehorasmedicas(?, ?, ?)"),
          {centro, profesional, mes}};
}

plat::Filas AgendaSemanalBD::EstadoDelMes(int centro, int profesional, const QString& mes) {
  return BaseDeDatos::consulta(EstadoDelMesSql(centro, profesional, mes));
}

// Runs on the connection passed in, unlike the other queries here, which name none.
plat::Filas AgendaSemanalBD::HorasDelDia(QSqlDatabase db, int centro, int profesional,
                                         const QDate& fecha) {
  return BaseDeDatos::consulta(
      db, QStringLiteral("SELECT * FROM sp_traehorasreservadasydisponibles(?, ?, ?)"),
      {centro, profesional, fecha});
}

}  // namespace tv
