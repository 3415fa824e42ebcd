// Installer steps on a database: apply the schema, load the demo network, show the version.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include "catalogues/CargaCatalogo.h"
#include <memory>

#include "comunes/Sesion.h"
#include "db/RedDemo.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/db/Migrador.h"
#include "platform/dialogs/Dialogos.h"
#include "store/Respaldos.h"
#include "store/RespaldosBD.h"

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
  err() << "Uso: tervalon-admin [--config ARCHIVO] migrate | demo | version | respaldos\n"
           "       tervalon-admin [--config ARCHIVO] catalogo TABLA ARCHIVO.csv\n"
           "  migrate    aplica los archivos de esquema que falten\n"
           "  demo       carga la red de demostración si no existe\n"
           "  version    muestra la versión del esquema de la base y la del programa\n"
           "  respaldos  escribe en el servidor de archivos los PDF de las fichas de los\n"
           "             respaldos pendientes\n"
           "  catalogo   reemplaza un catálogo nacional con el archivo CSV de quien lo publica\n"
           "             (con la fila de nombres de columna); TABLA es una de: "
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

// Writes every pending backup's record PDFs into the file store the system parameters name.
int respaldos(const plat::AjustesConexion& ajustes) {
  try {
    plat::BaseDeDatos::abre(ajustes);
  } catch (const plat::ErrorPrograma& e) {
    err() << "No se pudo conectar a la base de datos: " << e.texto() << "\n";
    return 1;
  }
  // No one to answer a message box: each message goes to the error output.
  plat::Dialogos::setManejadorMensaje([](const plat::Dialogos::Mensaje& m) {
    err() << m.texto << "\n";
    err().flush();
    return QMessageBox::Ok;
  });
  tv::Sesion& s = tv::sesion();
  s.gEstadoConexion = QStringLiteral("OK");
  s.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM parametros_sistema"));
  if (s.gRsParametrosSistema.vacia()) {
    err() << "Faltan los parámetros del sistema.\n";
    return 1;
  }
  s.gServidorFTP = s.gRsParametrosSistema.texto(QStringLiteral("par_ip_servidor_ftp"));
  s.gUsuarioFTP = s.gRsParametrosSistema.texto(QStringLiteral("par_usuario_ftp"));
  s.gClaveFTP = s.gRsParametrosSistema.texto(QStringLiteral("par_pass_ftp"));
  s.gRutaTemporal = QDir::tempPath();
  const plat::Filas pendientes = tv::RespaldosBD::RespaldosPendientes();
  int fallas = 0;
  for (int i = 0; i < pendientes.size(); ++i) {
    const qint64 id = pendientes.valor(i, QStringLiteral("ficgen_id")).toLongLong();
    s.red = pendientes.texto(i, QStringLiteral("rda_nombre"));
    const tv::Respaldos::Resultado r = tv::Respaldos::Produce(id, [&](int hechas, int total) {
      out() << "respaldo " << id << ": " << hechas << " de " << total << "\r";
      out().flush();
      return true;
    });
    out() << "respaldo " << id << ": " << r.hechas << " de " << r.total << " fichas\n";
    if (!r.completo) {
      err() << "respaldo " << id << ": " << r.error << "\n";
      ++fallas;
    }
  }
  return fallas == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The record renderer lays text out: backups need a GUI application (offscreen will do).
  bool grafica = false;
  for (int i = 1; i < argc; ++i) grafica = grafica || QByteArray(argv[i]) == "respaldos";
  if (grafica && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QCoreApplication> aplicacion(grafica ? new QGuiApplication(argc, argv)
                                                       : new QCoreApplication(argc, argv));
  QCoreApplication& app = *aplicacion;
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
      orden != QLatin1String("version") && orden != QLatin1String("respaldos"))
    return uso();

  plat::AjustesConexion ajustes;
  QString error;
  if (!plat::AjustesConexion::lee(config, &ajustes, &error)) {
    err() << error << "\n";
    return 1;
  }
  if (orden == QLatin1String("respaldos")) return respaldos(ajustes);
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
