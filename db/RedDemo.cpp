#include "db/RedDemo.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <dlfcn.h>

#include <QtPdf/QPdfDocument>

#include "platform/seguridad/Claves.h"

namespace tv {
namespace {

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
  const void* simbolo = reinterpret_cast<const void*>(&QPdfDocument::staticMetaObject);
  if (dladdr(simbolo, &info) && info.dli_fname) return QString::fromLocal8Bit(info.dli_fname);
  return {};
}

}  // namespace

RedDemo CargaRedDemo(QSqlDatabase db, QString* error) {
  {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT 1 FROM redes_de_atencion WHERE rda_nombre = 'Red Demo'"))) {
      if (error) *error = q.lastError().text();
      return RedDemo::Error;
    }
    if (q.next()) return RedDemo::YaExistia;
  }
  const QStringList archivos = QDir(QStringLiteral(":/db/demo"))
                                   .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (archivos.isEmpty() || !db.transaction()) {
    if (error) *error = QStringLiteral("No se pudo iniciar la carga de la red de demostración.");
    return RedDemo::Error;
  }
  auto falla = [&](const QString& donde) {
    db.rollback();
    if (error) *error = donde + QStringLiteral(": ") + (error ? *error : QString());
    return RedDemo::Error;
  };
  for (const QString& a : archivos) {
    QFile f(QStringLiteral(":/db/demo/") + a);
    if (!f.open(QIODevice::ReadOnly) || !ejecuta(db, QString::fromUtf8(f.readAll()), {}, error))
      return falla(a);
  }
  const QList<QPair<QString, QString>> claves = {
      {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
      {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
      {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")}};
  for (const auto& [login, clave] : claves) {
    const QString h = plat::Claves::hash(clave);
    if (h.isEmpty() || !ejecuta(db, QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
                                {h, login}, error))
      return falla(login);
  }
  const QString visor = rutaVisorPdf();
  if (!visor.isEmpty() &&
      !ejecuta(db, QStringLiteral("UPDATE parametros_sistema SET par_ruta_y_nombredll_acrobat = ?"),
               {visor}, error))
    return falla(QStringLiteral("visor"));
  if (!db.commit()) {
    if (error) *error = db.lastError().text();
    return falla(QStringLiteral("commit"));
  }
  return RedDemo::Cargada;
}

}  // namespace tv
