/*
 * Answers the catalogue dialogs with one SQL query per call and keeps no state of its own. The
 * filter lists go through columna, which reduces a result to the texts of its first column; the
 * searches go through llamada, which returns the rows together with their column names. Search
 * values travel bound, while Reemplaza writes table and column names into the SQL text, since an
 * identifier cannot be a bound value. Reemplaza also works on the connection it is handed, so that
 * its delete and inserts fall within the caller's transaction.
 */
#include "catalogues/CatalogosBD.h"

#include <QSqlQuery>

namespace tv {

using plat::BaseDeDatos;

namespace {

// Reads position 0 of each record whatever its name, so a query passed here must put its value
// first. Null and empty values are dropped: the rows "A", null, "", "B" give the list A, B.
QStringList columna(const QString& sql) {
  QStringList valores;
  for (const QSqlRecord& r : BaseDeDatos::consulta(sql)) {
    const QVariant v = r.value(0);
    if (!v.isNull() && !v.toString().isEmpty()) valores << v.toString();
  }
  return valores;
}

// The values in p fill the question marks by position, so their number and order must match those
// in sql.
plat::FilasConColumnas llamada(const QString& sql, const QVariantList& p) {
  return BaseDeDatos::consultaConColumnas(BaseDeDatos::conexion(), sql, p);
}

}  // namespace

QStringList CatalogosBD::TiposProducto() {
  return columna(
      QStringLiteral("SELECT DISTINCT \"Tipo producto\" FROM cenabast_medicamentos "
                     "ORDER BY \"Tipo producto\""));
}

QStringList CatalogosBD::Clasificaciones() {
  return columna(
      QStringLiteral("SELECT DISTINCT \"Clasificación interna\" FROM "
                     "cenabast_medicamentos ORDER BY \"Clasificación interna\""));
}

QStringList CatalogosBD::ClasifOnu() {
  return columna(QStringLiteral(
      "SELECT DISTINCT \"Clasif ONU\" FROM cenabast_medicamentos ORDER BY \"Clasif ONU\""));
}

QStringList CatalogosBD::Canastas() {
  return columna(
      QStringLiteral("SELECT DISTINCT \"Tipo de canasta\" FROM cenabast_medicamentos "
                     "ORDER BY \"Tipo de canasta\""));
}

QStringList CatalogosBD::ProgramasMinisteriales() {
  return columna(QStringLiteral(
      "SELECT DISTINCT \"Detalle Programas Ministeriales\" FROM cenabast_medicamentos "
      "ORDER BY \"Detalle Programas Ministeriales\""));
}

QStringList CatalogosBD::Laboratorios() {
  return columna(QStringLiteral("SELECT * FROM sp_cenabast_proveedores_medicamentos()"));
}

// The coalesce acts before columna sees the row, so a null type arrives as "No informada" and
// passes the filter there; an empty text is still dropped.
QStringList CatalogosBD::TiposEstablecimiento() {
  return columna(
      QStringLiteral("SELECT DISTINCT coalesce(TipoEstablecimientoGlosa, 'No informada') AS "
                     "TipoEstablecimientoGlosa FROM minsal_establecimientos_de_salud "
                     "ORDER BY TipoEstablecimientoGlosa"));
}

QStringList CatalogosBD::Seremis() {
  return columna(QStringLiteral(
      "SELECT DISTINCT coalesce(SeremiSaludGlosa_ServicioDeSaludGlosa, 'No informado') AS "
      "SeremiSaludGlosa_ServicioDeSaludGlosa FROM minsal_establecimientos_de_salud "
      "ORDER BY SeremiSaludGlosa_ServicioDeSaludGlosa"));
}

QStringList CatalogosBD::TiposSistemaSalud() {
  return columna(
      QStringLiteral("SELECT DISTINCT coalesce(TipoSistemaSaludGlosa, 'No informado') AS "
                     "TipoSistemaSaludGlosa FROM minsal_establecimientos_de_salud "
                     "ORDER BY TipoSistemaSaludGlosa"));
}

QStringList CatalogosBD::ComunasClinicas() {
  return columna(QStringLiteral("SELECT comuna FROM sp_minsal_comunas_clinicas()"));
}

plat::FilasConColumnas CatalogosBD::Cenabast(const QString& login, const QString& tipo,
                                             const QString& clasificacion, const QString& onu,
                                             const QString& canasta, const QString& programa) {
  return llamada(QStringLiteral("SELECT * FROM sp_cenabast_medicamentos(?, ?, ?, ?, ?, ?)"),
                 {login, tipo, clasificacion, onu, canasta, programa});
}

// The laboratory goes first and the login second, the reverse of Cenabast. Both are texts, so
// swapped arguments would still compile.
plat::FilasConColumnas CatalogosBD::PorProveedor(const QString& laboratorio, const QString& login) {
  return llamada(QStringLiteral("SELECT * FROM sp_cenabast_medicamentos_por_proveedor(?, ?)"),
                 {laboratorio, login});
}

plat::FilasConColumnas CatalogosBD::Minsal(const QString& login, const QString& tipo,
                                           const QString& seremi, const QString& tipoSistema) {
  return llamada(QStringLiteral("SELECT * FROM sp_minsal_clinicas(?, ?, ?, ?)"),
                 {login, tipo, seremi, tipoSistema});
}

plat::FilasConColumnas CatalogosBD::PorComuna(const QString& comuna, const QString& login) {
  return llamada(QStringLiteral("SELECT * FROM sp_minsal_clinicas_por_comuna(?, ?)"),
                 {comuna, login});
}

plat::FilasConColumnas CatalogosBD::FormasDePago(const QString& login) {
  return llamada(QStringLiteral("SELECT * FROM sp_formasdepago(?)"), {login});
}

// Runs one INSERT per row, so each row must hold as many values as there are columns. With no rows
// the table simply ends up empty.
void CatalogosBD::Reemplaza(QSqlDatabase db, const QString& tabla, const QStringList& columnas,
                            const QList<QVariantList>& filas) {
  // The old rows go first, so that a new row cannot clash with the key of one being replaced.
  BaseDeDatos::ejecutaConsulta(db, QStringLiteral("DELETE FROM ") + tabla);
  QStringList marcas;
  // One mark per column: three columns give VALUES (?, ?, ?).
  for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
  // The arg call with several texts fills all the places in a single pass, so a percent sign
  // inside a column name is not taken for another place.
  const QString sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
          .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
  for (const QVariantList& f : filas) BaseDeDatos::ejecutaConsulta(db, sql, f);
}

}  // namespace tv
