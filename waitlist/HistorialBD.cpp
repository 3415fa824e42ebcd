#include "waitlist/HistorialBD.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/PatronLike.h"

namespace tv {
namespace {

using plat::BaseDeDatos;

// Read by hand so the column names come back also without rows.
HistorialBD::Resultado conColumnas(QSqlDatabase db, const QString& sql,
                                   const QVariantList& parametros) {
  QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, parametros);
  HistorialBD::Resultado r;
  const QSqlRecord cabecera = q.record();
  for (int i = 0; i < cabecera.count(); ++i) r.columnas << cabecera.fieldName(i);
  std::vector<QSqlRecord> filas;
  while (q.next()) filas.push_back(q.record());
  r.filas = plat::Filas(std::move(filas));
  return r;
}

}  // namespace

HistorialBD::Resultado HistorialBD::HistorialPaciente(const QString& red, const QString& texto) {
  return conColumnas(BaseDeDatos::conexionExtra(QStringLiteral("FRubicaPaciente")),
                     QStringLiteral("SELECT * FROM sp_historialpaciente(?, ?)"),
                     {red, plat::PatronContiene(texto)});
}

HistorialBD::Resultado HistorialBD::Duplicados(const QDate& dia, const QString& red) {
  return conColumnas(
      BaseDeDatos::conexion(),
      QStringLiteral("SELECT paciente AS \"Paciente\", rut AS \"RUT\", horas AS \"Horas\", "
                     "reservas AS \"Reservas\", to_char(fecha, 'DD-MM-YYYY') AS \"Fecha\" "
                     "FROM vpacientesconmasdeunareservaeneldia WHERE fecha = ? AND "
                     "rda_nombre = ? ORDER BY reservas DESC, paciente"),
      {dia, red});
}

}  // namespace tv
