/*
 * Reads the coded exam catalogue and stores, lists and deletes a patient's exam orders, one table
 * row for each line of an order. GrabaOrden takes a number and writes the lines under it;
 * HistorialOrdenes reduces them to one row an order, and its number, record and date are the key
 * that LineasOrden and EliminaOrden need.
 */
#include "documents/ExamenesVarescoBD.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// A number of the catalogue as the sheet holds it: empty is no value.
QVariant numero(const QString& t) {
  // An empty or blank cell becomes a null of integer type, so the column holds no value instead of
  // a 0; " 12 " is stored as 12.
  if (t.trimmed().isEmpty()) return QVariant(QMetaType::fromType<qint64>());
  return t.trimmed().toLongLong();
}

}  // namespace

plat::Sentencia ExamenesVarescoBD::TiposExamenSql() {
  return {QStringLiteral("SELECT DISTINCT tipo_examen FROM examenes_varesco ORDER BY tipo_examen"),
          {}};
}

plat::Filas ExamenesVarescoBD::TiposExamen() { return BaseDeDatos::consulta(TiposExamenSql()); }

plat::Filas ExamenesVarescoBD::GruposVaresco(const QString& tipo) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT DISTINCT grupo FROM examenes_varesco WHERE "
                                              "tipo_examen = ? ORDER BY grupo"),
                               {tipo});
}

plat::Filas ExamenesVarescoBD::ExamenesDeTipo(const QString& tipo) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeexamenesvaresco(?, ?)"),
                               {QString(QLatin1String("")), tipo});
}

plat::Filas ExamenesVarescoBD::ExamenesDeGrupo(const QString& tipo, const QString& grupo) {
  // Without a group the rows of the whole type come back, sorted by group first so that each group
  // stays together; with one, that sort key is not needed.
  if (grupo.isEmpty())
    return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM examenes_varesco WHERE "
                                                "tipo_examen = ? ORDER BY grupo, orden, "
                                                "codigo_examen"),
                                 {tipo});
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM examenes_varesco WHERE tipo_examen "
                                              "= ? AND grupo = ? ORDER BY orden, codigo_examen"),
                               {tipo, grupo});
}

plat::Sentencia ExamenesVarescoBD::HistorialOrdenesSql(qint64 ficha) {
  // The grouping folds the lines of an order into one row: an order of five exams appears once.
  return {QStringLiteral("SELECT ficha_paciente, fecha_orden, id_examen FROM "
                         "examenes_varesco_paciente WHERE ficha_paciente = ? GROUP BY "
                         "ficha_paciente, fecha_orden, id_examen ORDER BY fecha_orden DESC, "
                         "id_examen DESC"),
          {ficha}};
}

plat::Filas ExamenesVarescoBD::HistorialOrdenes(qint64 ficha) {
  return BaseDeDatos::consulta(HistorialOrdenesSql(ficha));
}

plat::Filas ExamenesVarescoBD::LineasOrden(qint64 numero, qint64 ficha, const QDateTime& fecha) {
  // All three values must match, the date included, so a number paired with another patient's
  // record finds nothing.
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM examenes_varesco_paciente WHERE id_examen = ? AND "
                     "ficha_paciente = ? AND fecha_orden = ? ORDER BY tipo_examen, grupo, "
                     "correlativo"),
      {numero, ficha, fecha});
}

int ExamenesVarescoBD::GrabaOrden(const OrdenExamenes& orden, const QString& login,
                                  QSqlDatabase db) {
  // A default QSqlDatabase is not valid and stands for the shared connection. The number and the
  // lines use the same db, so they belong to whatever transaction the caller has open on it;
  // nothing is committed here.
  if (!db.isValid()) db = BaseDeDatos::conexion();
  const int n =
      BaseDeDatos::consulta(db, QStringLiteral("SELECT sp_tomanumeroordenexamenes(?)"), {login})
          .valor(0, QStringLiteral("sp_tomanumeroordenexamenes"))
          .toInt();
  // Each line carries the same number, date and record, which is what lets LineasOrden find them
  // together. An order without lines still takes a number and stores no row.
  for (const LineaOrdenExamenes& l : orden.lineas) {
    const QStringList& c = l.catalogo;
    // A catalogue list shorter than nine values is read as if its missing ones were blank: texts
    // go in as null strings and numbers, through numero, as nulls.
    auto t = [&c](int i) { return i < c.size() ? c[i] : QString(); };
    BaseDeDatos::consulta(
        db,
        QStringLiteral(
            "INSERT INTO examenes_varesco_paciente (id_examen, correlativo, "
            "fecha_orden, ficha_paciente, tipo_examen, grupo, orden, linea, "
            "codigo_examen, nombre_examen, nota, cant_bonos, valor, activo, login) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, tv_login_de_sesion(?))"),
        {n, l.correlativo, orden.fecha, orden.ficha, t(0), t(1), numero(t(2)), t(3), t(4), t(5),
         numero(t(6)), numero(t(7)), numero(t(8)), login});
  }
  return n;
}

int ExamenesVarescoBD::EliminaOrden(qint64 numero, qint64 ficha, const QDateTime& fecha) {
  return BaseDeDatos::ejecuta(
      QStringLiteral("DELETE FROM examenes_varesco_paciente WHERE id_examen = ? AND "
                     "ficha_paciente = ? AND fecha_orden = ?"),
      {numero, ficha, fecha});
}

}  // namespace tv
