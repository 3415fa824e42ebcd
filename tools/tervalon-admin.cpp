// Installer steps on a database: apply the schema, load the demo network, show the version,
// and give the public login of the workstations' settings file a new password.
//
// The settings file names the server, the database and the public login the program starts
// with; the steps themselves run as an administrator's login (--usuario, its password from
// libpq's PGPASSWORD or password file, or none on a peer-authenticated socket), as the
// schema's owner when that login may act as it: the owner is a role nobody logs in as.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <memory>
#include "catalogues/CargaCatalogo.h"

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
  err() << "Uso: tervalon-admin [--config ARCHIVO] [--usuario ROL] migrate | demo | version | "
           "publico | respaldos\n"
           "       tervalon-admin [--config ARCHIVO] [--usuario ROL] catalogo TABLA ARCHIVO.csv\n"
           "  migrate    aplica los archivos de esquema que falten\n"
           "  demo       carga la red de demostración si no existe\n"
           "  version    muestra la versión del esquema de la base y la del programa\n"
           "  publico    genera una contraseña nueva para el login público (tv_publico) y la\n"
           "             escribe con ese login en el archivo de ajustes\n"
           "  respaldos  escribe en el servidor de archivos los PDF de las fichas de los\n"
           "             respaldos pendientes\n"
           "  catalogo   reemplaza un catálogo nacional con el archivo CSV de quien lo publica\n"
           "             (con la fila de nombres de columna); TABLA es una de: "
        << tv::CatalogosCargables().join(QStringLiteral(", "))
        << "\n"
           "  --usuario  el login de administrador con que se conecta (por omisión, el del\n"
           "             archivo de ajustes); su contraseña, de PGPASSWORD o ~/.pgpass\n";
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
  // A statement the login may not run (the public login of the settings file, without
  // --usuario) is told, not left to abort the tool.
  try {
    tv::Sesion& s = tv::sesion();
    s.conexion.gEstadoConexion = QStringLiteral("OK");
    s.parametros.gRsParametrosSistema =
        plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM parametros_sistema"));
    if (s.parametros.gRsParametrosSistema.vacia()) {
      err() << "Faltan los parámetros del sistema.\n";
      return 1;
    }
    s.parametros.gServidorFTP =
        s.parametros.gRsParametrosSistema.texto(QStringLiteral("par_ip_servidor_ftp"));
    s.parametros.gUsuarioFTP =
        s.parametros.gRsParametrosSistema.texto(QStringLiteral("par_usuario_ftp"));
    s.parametros.gClaveFTP =
        s.parametros.gRsParametrosSistema.texto(QStringLiteral("par_pass_ftp"));
    s.parametros.gRutaTemporal = QDir::tempPath();
    const plat::Filas pendientes = tv::RespaldosBD::RespaldosPendientes();
    int fallas = 0;
    for (int i = 0; i < pendientes.size(); ++i) {
      const qint64 id = pendientes.valor(i, QStringLiteral("ficgen_id")).toLongLong();
      s.ingreso.red = pendientes.texto(i, QStringLiteral("rda_nombre"));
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
  } catch (const plat::ErrorPrograma& e) {
    err() << "No se pudieron producir los respaldos: " << e.texto() << "\n";
    return 1;
  }
}

// Acts as the owner of the schema when the administrator's login may: what it creates belongs
// to the owner, whom nobody logs in as.
bool comoDueno(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral(
          "SELECT format('SET ROLE %I', pg_get_userbyid(d.datdba)) FROM pg_database d "
          "WHERE d.datname = current_database() AND pg_get_userbyid(d.datdba) <> current_user "
          "AND pg_has_role(current_user, d.datdba, 'MEMBER')"))) {
    err() << q.lastError().text() << "\n";
    return false;
  }
  if (!q.next()) return true;
  const QString orden = q.value(0).toString();
  QSqlQuery r(db);
  if (!r.exec(orden)) {
    err() << r.lastError().text() << "\n";
    return false;
  }
  return true;
}

// Runs each statement as the administrator's own login (not the schema's owner): each one
// needs a superuser, or a grant a central server's administrator may have given instead. What
// cannot be done is told, with what the server's administrator must set (see the README), and
// the installation goes on.
bool ajustesDelServidor(QSqlDatabase& db, const QStringList& ordenes) {
  QSqlQuery q(db);
  q.exec(QStringLiteral("RESET ROLE"));
  QStringList faltan;
  for (const QString& orden : ordenes) {
    QSqlQuery r(db);
    if (!r.exec(orden)) faltan << orden + QStringLiteral(": ") + r.lastError().databaseText();
  }
  if (faltan.isEmpty()) return true;
  err() << "Aviso: el administrador del servidor debe hacer lo que este login no pudo (vea el "
           "README, servidor central):\n  "
        << faltan.join(QStringLiteral("\n  ")) << "\n";
  return false;
}

// The program's roles never log a failing statement (the driver writes its values into it)
// nor an error's detail, in this database; and the role that reads the server's log for the
// refused passwords may read it.
void ajustaServidor(QSqlDatabase& db) {
  QSqlQuery q(db);
  QString base;
  if (q.exec(QStringLiteral("SELECT quote_ident(current_database())")) && q.next())
    base = q.value(0).toString();
  ajustesDelServidor(
      db, {QStringLiteral("ALTER DATABASE %1 SET log_min_error_statement = panic").arg(base),
           QStringLiteral("ALTER DATABASE %1 SET log_error_verbosity = terse").arg(base),
           QStringLiteral("GRANT EXECUTE ON FUNCTION pg_catalog.pg_ls_logdir(), "
                          "pg_catalog.pg_current_logfile(text), "
                          "pg_catalog.pg_read_binary_file(text, bigint, bigint, boolean) "
                          "TO tv_bitacora")});
}

// A new random password for the public login, set on the server as a SCRAM verifier and
// written with the login into the settings file (readable by its owner only).
int publico(QSqlDatabase& db, const QString& config, plat::AjustesConexion ajustes) {
  static const char kSimbolos[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  QString clave;
  for (int i = 0; i < 32; ++i)
    clave += QLatin1Char(kSimbolos[QRandomGenerator::system()->bounded(int(sizeof kSimbolos) - 1)]);
  const QString verificador = plat::BaseDeDatos::verificadorClave(clave, db);
  if (verificador.isEmpty()) {
    err() << "No se pudo calcular el verificador de la contraseña.\n";
    return 1;
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT format('ALTER ROLE tv_publico PASSWORD %L', ?::text)"));
  q.addBindValue(verificador);
  if (!q.exec() || !q.next()) {
    err() << q.lastError().text() << "\n";
    return 1;
  }
  const QString orden = q.value(0).toString();
  QSqlQuery r(db);
  if (!r.exec(orden)) {
    err() << "No se pudo fijar la contraseña del login público: " << r.lastError().text() << "\n";
    return 1;
  }
  ajustes.usuario = QStringLiteral("tv_publico");
  ajustes.clave = clave;
  QString error;
  if (!ajustes.escribe(config, &error)) {
    err() << error << "\n";
    return 1;
  }
  // The public login, in whatever database of the server it works.
  ajustesDelServidor(db, {QStringLiteral("ALTER ROLE tv_publico SET log_min_error_statement = "
                                         "panic"),
                          QStringLiteral("ALTER ROLE tv_publico SET log_error_verbosity = terse")});
  out() << "Login público con contraseña nueva, escrita en " << config << ".\n";
  return 0;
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
  QString administrador;
  bool conAdministrador = false;
  while (args.size() >= 2 && args[0].startsWith(QLatin1String("--"))) {
    if (args[0] == QLatin1String("--config")) {
      config = args[1];
    } else if (args[0] == QLatin1String("--usuario")) {
      administrador = args[1];
      conAdministrador = true;
    } else {
      return uso();
    }
    args = args.mid(2);
  }
  if (args.isEmpty()) return uso();
  const QString orden = args[0];
  const bool esCatalogo = orden == QLatin1String("catalogo") && args.size() == 3;
  if (!esCatalogo && args.size() != 1) return uso();
  if (!esCatalogo && orden != QLatin1String("migrate") && orden != QLatin1String("demo") &&
      orden != QLatin1String("version") && orden != QLatin1String("publico") &&
      orden != QLatin1String("respaldos"))
    return uso();

  plat::AjustesConexion ajustes;
  QString error;
  if (!plat::AjustesConexion::lee(config, &ajustes, &error)) {
    err() << error << "\n";
    return 1;
  }
  // The administrator's own login never comes from the workstations' settings file password.
  plat::AjustesConexion comoAdministrador = ajustes;
  if (conAdministrador) {
    comoAdministrador.usuario = administrador;
    comoAdministrador.clave.clear();
  }
  if (orden == QLatin1String("respaldos")) return respaldos(comoAdministrador);
  QSqlDatabase db;
  try {
    db = plat::BaseDeDatos::abreConexion(QStringLiteral("admin"), comoAdministrador);
  } catch (const plat::ErrorPrograma& e) {
    err() << "No se pudo conectar a la base de datos: " << e.texto() << "\n";
    return 1;
  }
  if (orden == QLatin1String("publico")) return publico(db, config, ajustes);
  if (orden != QLatin1String("version") && !comoDueno(db)) return 1;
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
    ajustaServidor(db);
    out() << "esquema en la versión " << r.versionActual << "\n";
    return 0;
  }
  return demo(db);
}
