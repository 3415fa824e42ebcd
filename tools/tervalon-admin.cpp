// Installer steps on a database: apply the schema, load the demo network, show the version.
#include <QCoreApplication>
#include <QTextStream>

#include "catalogues/CargaCatalogo.h"
#include "db/RedDemo.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/db/Migrador.h"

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
           "       tervalon-admin [--config ARCHIVO] catalogo TABLA ARCHIVO.csv\n"
           "  migrate  aplica los archivos de esquema que falten\n"
           "  demo     carga la red de demostración si no existe\n"
           "  version  muestra la versión del esquema de la base y la del programa\n"
           "  catalogo reemplaza un catálogo nacional con el archivo CSV de quien lo publica\n"
           "           (con la fila de nombres de columna); TABLA es una de: "
        << tv::CatalogosCargables().join(QStringLiteral(", ")) << "\n";
  return 2;
}

int demo(QSqlDatabase& db) {
  QString error;
  switch (tv::CargaRedDemo(db, &error)) {
    case tv::RedDemo::YaExistia:
      out() << "La red de demostración ya existe.\n";
      return 0;
    case tv::RedDemo::Cargada:
      out() << "Red de demostración cargada.\n";
      return 0;
    case tv::RedDemo::Error:
      break;
  }
  err() << "No se pudo cargar la red de demostración: " << error << "\n";
  return 1;
}

int catalogo(QSqlDatabase& db, const QString& tabla, const QString& archivo) {
  const tv::ResultadoCarga r = tv::CargaCatalogo(db, tabla, archivo);
  if (!r.ok()) {
    err() << "No se cargó " << tabla << ": " << r.error << "\n";
    return 1;
  }
  for (const QString& rechazo : r.rechazos) err() << "rechazada " << rechazo << "\n";
  out() << tabla << ": " << r.leidas << " filas leídas, " << r.rechazadas << " rechazadas, "
        << (r.leidas - r.rechazadas) << " cargadas.\n";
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
  if (args.isEmpty()) return uso();
  const QString orden = args[0];
  const bool esCatalogo = orden == QLatin1String("catalogo") && args.size() == 3;
  if (!esCatalogo && args.size() != 1) return uso();
  if (!esCatalogo && orden != QLatin1String("migrate") && orden != QLatin1String("demo") &&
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
  if (esCatalogo) return catalogo(db, args[1], args[2]);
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
    QString error;
    if (!tv::AjustaVisorPdf(db, &error)) {
      err() << error << "\n";
      return 1;
    }
    out() << "esquema en la versión " << r.versionActual << "\n";
    return 0;
  }
  return demo(db);
}
