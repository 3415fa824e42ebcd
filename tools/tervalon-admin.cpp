// Installer steps on a database: apply the schema, load the demo network, show the version.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <dlfcn.h>

#include <QtPdf/QPdfDocument>

#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/db/Migrador.h"
#include "platform/seguridad/Claves.h"

namespace {

QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}
QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

int uso() {
  err() << "Uso: tervalon-admin [--config ARCHIVO] migrate | demo | version\n"
           "  migrate  aplica los archivos de esquema que falten\n"
           "  demo     carga la red de demostración si no existe\n"
           "  version  muestra la versión del esquema de la base y la del programa\n";
  return 2;
}

bool ejecuta(QSqlDatabase& db, const QString& sql, const QVariantList& params = {}) {
  QSqlQuery q(db);
  bool ok;
  if (params.isEmpty()) {
    ok = q.exec(sql);
  } else {
    ok = q.prepare(sql);
    for (const auto& p : params) q.addBindValue(p);
    ok = ok && q.exec();
  }
  if (!ok) err() << "Error: " << q.lastError().text() << "\n";
  return ok;
}

// The file the program checks as its PDF viewer: the Qt PDF library it is linked with.
QString rutaVisorPdf() {
  Dl_info info{};
  const void* simbolo = reinterpret_cast<const void*>(&QPdfDocument::staticMetaObject);
  if (dladdr(simbolo, &info) && info.dli_fname) return QString::fromLocal8Bit(info.dli_fname);
  return {};
}

int demo(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT 1 FROM redes_de_atencion WHERE rda_nombre = 'Red Demo'"))) {
    err() << "Error: " << q.lastError().text() << "\n";
    return 1;
  }
  if (q.next()) {
    out() << "La red de demostración ya existe.\n";
    return 0;
  }
  const QStringList archivos = QDir(QStringLiteral(":/db/demo"))
                                   .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (!db.transaction()) return 1;
  for (const QString& a : archivos) {
    QFile f(QStringLiteral(":/db/demo/") + a);
    if (!f.open(QIODevice::ReadOnly) || !ejecuta(db, QString::fromUtf8(f.readAll()))) {
      db.rollback();
      err() << "Falló " << a << "\n";
      return 1;
    }
  }
  // Demo passwords, stored only as hashes.
  const QList<QPair<QString, QString>> claves = {
      {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
      {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
      {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")}};
  for (const auto& [login, clave] : claves) {
    const QString h = plat::Claves::hash(clave);
    if (h.isEmpty() ||
        !ejecuta(db, QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"), {h, login})) {
      db.rollback();
      return 1;
    }
  }
  const QString visor = rutaVisorPdf();
  if (!visor.isEmpty() &&
      !ejecuta(db, QStringLiteral("UPDATE parametros_sistema SET par_ruta_y_nombredll_acrobat = ?"),
               {visor})) {
    db.rollback();
    return 1;
  }
  if (!db.commit()) return 1;
  out() << "Red de demostración cargada.\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString config = plat::AjustesConexion::rutaArchivo();
  if (args.size() >= 2 && args[0] == QLatin1String("--config")) {
    config = args[1];
    args = args.mid(2);
  }
  if (args.size() != 1) return uso();
  const QString orden = args[0];
  if (orden != QLatin1String("migrate") && orden != QLatin1String("demo") &&
      orden != QLatin1String("version"))
    return uso();

  plat::AjustesConexion ajustes;
  QString error;
  if (!plat::AjustesConexion::lee(config, &ajustes, &error)) {
    err() << error << "\n";
    return 1;
  }
  QSqlDatabase db;
  try {
    db = plat::BaseDeDatos::abreConexion(QStringLiteral("admin"), ajustes);
  } catch (const plat::ErrorPrograma& e) {
    err() << "No se pudo conectar a la base de datos: " << e.texto() << "\n";
    return 1;
  }
  const auto migraciones = plat::Migrador::delPrograma();
  if (orden == QLatin1String("version")) {
    out() << "esquema de la base: " << plat::Migrador::versionDe(db)
          << ", del programa: " << (migraciones.isEmpty() ? 0 : migraciones.last().version) << "\n";
    return 0;
  }
  if (orden == QLatin1String("migrate")) {
    const auto r = plat::Migrador::aplica(db, migraciones);
    if (!r.ok) {
      err() << r.error << "\n";
      return 1;
    }
    for (const QString& a : r.aplicadas) out() << "aplicado " << a << "\n";
    out() << "esquema en la versión " << r.versionActual << "\n";
    return 0;
  }
  return demo(db);
}
