#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the month calendar, in one place.
class AgendaSemanalBD {
 public:
  // The years with bookable hours, latest first (column ano).
  static plat::Filas Anos();
  static plat::Sentencia AnosSql();
  // One row per day of the month ("yyyy-MM") with hours: fecha_agenda ("yyyymmdd"),
  // disponibles, reservadas, pos_fila, pos_columna.
  static plat::Filas EstadoDelMes(int centro, int profesional, const QString& mes);
  static plat::Sentencia EstadoDelMesSql(int centro, int profesional, const QString& mes);
  // The day's hours on the window's own connection: hour, patient or "HORA DISPONIBLE", state.
  static plat::Filas HorasDelDia(QSqlDatabase db, int centro, int profesional, const QDate& fecha);
};

}  // namespace tv
