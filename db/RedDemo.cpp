/*
 * Runs the demo SQL files that the database has not recorded yet, then checks the viewer path.
 * CargaRedDemo first reads what is there, then in one transaction runs and records the files and,
 * for a new network, sets the account passwords; AjustaVisorPdf follows after the commit and can
 * also be called alone. Messages travel through the optional error pointer: ejecuta writes the
 * database's text and falla puts the file or login in front of it.
 */
#include "db/RedDemo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <dlfcn.h>

#include <QtPdf/QPdfDocument>

#include "platform/db/BaseDeDatos.h"

namespace tv {
namespace {

// Without parameters the text goes straight to exec: a prepared statement in PostgreSQL takes a
// single command, and a demo file may hold several.
bool ejecuta(QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* error) {
  QSqlQuery q(db);
  bool ok = params.isEmpty() ? q.exec(sql) : q.prepare(sql);
  if (ok && !params.isEmpty()) {
    for (const auto& p : params) q.addBindValue(p);
    ok = q.exec();
  }
  if (!ok && error) *error = q.lastError().text();
  return ok;
}

// The file the program checks as its PDF viewer: the Qt PDF library it is linked with.
QString rutaVisorPdf() {
  Dl_info info{};
  // dladdr answers the loaded file that contains an address. No answer gives an empty path, which
  // AjustaVisorPdf takes as nothing to change.
  const void* simbolo = reinterpret_cast<const void*>(&QPdfDocument::staticMetaObject);
  if (dladdr(simbolo, &info) && info.dli_fname) return QString::fromLocal8Bit(info.dli_fname);
  return {};
}

}  // namespace

RedDemo CargaRedDemo(QSqlDatabase db, QString* error, const QString& carpeta) {
  bool redExiste = false;
  QSet<QString> cargados;
  {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM redes_de_atencion WHERE rda_nombre = 'Red Demo'"))) {
      if (error) *error = q.lastError().text();
      return RedDemo::Error;
    }
    redExiste = q.next();
    if (!q.exec(QStringLiteral("SELECT archivo FROM demo_cargada"))) {
      if (error) *error = q.lastError().text();
      return RedDemo::Error;
    }
    while (q.next()) cargados.insert(q.value(0).toString());
  }
  const QStringList archivos =
      QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (archivos.isEmpty() || !db.transaction()) {
    if (error) *error = QStringLiteral("No se pudo iniciar la carga de la red de demostración.");
    return RedDemo::Error;
  }
  auto falla = [&](const QString& donde) {
    db.rollback();
    if (error) *error = donde + QStringLiteral(": ") + (error ? *error : QString());
    return RedDemo::Error;
  };
  // A network loaded before the files were recorded: take what is there as complete.
  const bool sinRegistro = redExiste && cargados.isEmpty();
  // Stays false when files are only recorded: with the network present and nothing on record,
  // three files give three rows in demo_cargada, no script runs and the answer is YaExistia.
  bool cargoAlgo = false;
  for (const QString& a : archivos) {
    if (cargados.contains(a)) continue;
    if (!sinRegistro) {
      QFile f(carpeta + QLatin1Char('/') + a);
      if (!f.open(QIODevice::ReadOnly) || !ejecuta(db, QString::fromUtf8(f.readAll()), {}, error))
        return falla(a);
      cargoAlgo = true;
    }
    if (!ejecuta(db, QStringLiteral("INSERT INTO demo_cargada(archivo) VALUES (?)"), {a}, error))
      return falla(a);
  }
  // Only a new network gets its passwords here, so files that arrive later do not reset a password
  // changed since.
  if (!redExiste) {
    const QList<QPair<QString, QString>> claves = {
        {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
        {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
        {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")}};
    for (const auto& [login, clave] : claves) {
      const QString h = plat::BaseDeDatos::verificadorClave(clave, db);
      if (h.isEmpty() ||
          !ejecuta(db, QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"), {h, login},
                   error))
        return falla(login);
    }
  }
  if (!db.commit()) {
    if (error) *error = db.lastError().text();
    return falla(QStringLiteral("commit"));
  }
  // The load is already committed, so an Error from here leaves the network stored; the next call
  // skips the recorded files and tries this step again.
  if (!AjustaVisorPdf(db, error)) return RedDemo::Error;
  return cargoAlgo ? RedDemo::Cargada : RedDemo::YaExistia;
}

bool AjustaVisorPdf(QSqlDatabase db, QString* error) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT par_ruta_y_nombredll_acrobat FROM parametros_sistema"))) {
    if (error) *error = q.lastError().text();
    return false;
  }
  // No parameter row, or a path to an existing file, counts as success and changes nothing.
  if (!q.next() || QFileInfo(q.value(0).toString()).isFile()) return true;
  const QString visor = rutaVisorPdf();
  if (visor.isEmpty()) return true;
  return ejecuta(db,
                 QStringLiteral("UPDATE parametros_sistema SET par_ruta_y_nombredll_acrobat = ?"),
                 {visor}, error);
}

}  // namespace tv
