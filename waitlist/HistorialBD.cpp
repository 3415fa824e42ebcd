/*
 * Runs the two reservation queries and returns rows together with column names, the history over
 * its window's extra connection and the duplicates over the main one.
 */
#include "waitlist/HistorialBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

HistorialBD::Resultado HistorialBD::HistorialPaciente(const QString& red, const QString& texto) {
  return BaseDeDatos::consultaConColumnas(
      BaseDeDatos::conexionExtra(QStringLiteral("FRubicaPaciente")),
      QStringLiteral("SELECT * FROM sp_historialpaciente(?, ?)"),
      {red, plat::PatronContiene(texto)});
}

// The quoted aliases keep their capitals for use as headings. Patients with equal counts follow in
// name order.
HistorialBD::Resultado HistorialBD::Duplicados(const QDate& dia, const QString& red) {
  return BaseDeDatos::consultaConColumnas(
      BaseDeDatos::conexion(),
      QStringLiteral("SELECT paciente AS \"Paciente\", rut AS \"RUT\", horas AS \"Horas\", "
                     "reservas AS \"Reservas\", to_char(fecha, 'DD-MM-YYYY') AS \"Fecha\" "
                     "FROM vpacientesconmasdeunareservaeneldia WHERE fecha = ? AND "
                     "rda_nombre = ? ORDER BY reservas DESC, paciente"),
      {dia, red});
}

}  // namespace tv
