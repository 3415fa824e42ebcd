// Installer steps on a database: apply the schema, load the demo network, show the version,
// give the public login of the workstations' settings file a new password, and set each
// network's own file store.
//
// The settings file names the server, the database and the public login the program starts
// with; the steps themselves run as an administrator's login (--usuario, its password from
// libpq's PGPASSWORD or password file, or none on a peer-authenticated socket), as the
// schema's owner when that login may act as it: the owner is a role nobody logs in as.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include "catalogues/CargaCatalogo.h"

#include "comunes/Ftp.h"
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
           "       tervalon-admin [--config ARCHIVO] [--usuario ROL] almacen RED [--url URL "
           "[--usuario CUENTA]]\n"
           "       tervalon-admin [--config ARCHIVO] [--usuario ROL] traslada RED\n"
           "  migrate    aplica los archivos de esquema que falten\n"
           "  demo       carga la red de demostración si no existe\n"
           "  version    muestra la versión del esquema de la base y la del programa\n"
           "  publico    genera una contraseña nueva para el login público (tv_publico) y la\n"
           "             escribe con ese login en el archivo de ajustes\n"
           "  respaldos  escribe en el servidor de archivos los PDF de las fichas de los\n"
           "             respaldos pendientes\n"
           "  almacen    muestra o fija el almacén de archivos propio de la red: la URL de su\n"
           "             carpeta (ftp://, ftps:// o file://) y la cuenta que la abre; la\n"
           "             contraseña, de TERVALON_CLAVE_ALMACEN o de la entrada estándar\n"
           "  traslada   copia los archivos de la red desde el almacén que compartían todas las\n"
           "             redes a su almacén propio, con las mismas rutas\n"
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

bool comoDueno(QSqlDatabase& db);

// A network's own file store, as the installer set it.
struct AlmacenDeRed {
  QString url, usuario, clave;
};

// Every network's store, by network name (lower case: names compare without case). Read as
// the schema's owner: no other role reads the table.
bool leeAlmacenes(const plat::AjustesConexion& ajustes, QHash<QString, AlmacenDeRed>* almacenes) {
  QSqlDatabase db;
  try {
    db = plat::BaseDeDatos::abreConexion(QStringLiteral("almacenes"), ajustes);
  } catch (const plat::ErrorPrograma& e) {
    err() << "No se pudo conectar a la base de datos: " << e.texto() << "\n";
    return false;
  }
  if (!comoDueno(db)) return false;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT r.rda_nombre, a.alm_url, a.alm_usuario, a.alm_clave FROM "
                             "almacenes_de_red a JOIN redes_de_atencion r USING (rda_id)"))) {
    err() << "No se pudieron leer los almacenes de las redes: " << q.lastError().text() << "\n";
    return false;
  }
  while (q.next())
    almacenes->insert(q.value(0).toString().toLower(),
                      {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
  return true;
}

// Writes every pending backup's record PDFs into the file store of the backup's network.
int respaldos(const plat::AjustesConexion& ajustes) {
  QHash<QString, AlmacenDeRed> almacenes;
  if (!leeAlmacenes(ajustes, &almacenes)) return 1;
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
    s.parametros.gRutaTemporal = QDir::tempPath();
    const plat::Filas pendientes = tv::RespaldosBD::RespaldosPendientes();
    int fallas = 0;
    for (int i = 0; i < pendientes.size(); ++i) {
      const qint64 id = pendientes.valor(i, QStringLiteral("ficgen_id")).toLongLong();
      s.ingreso.red = pendientes.texto(i, QStringLiteral("rda_nombre"));
      // Each backup goes to its own network's store, never to another's.
      const AlmacenDeRed a = almacenes.value(s.ingreso.red.toLower());
      s.parametros.gServidorFTP = a.url;
      s.parametros.gUsuarioFTP = a.usuario;
      s.parametros.gClaveFTP = a.clave;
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

// The program's roles never log an error or a warning (a conversion error quotes the value in
// its message), a failing statement (the driver writes its values into it) nor an error's
// detail, in this database; and the role that reads the server's log for the refused passwords
// may read it. A server whose log the program cannot read refused passwords from is told.
void ajustaServidor(QSqlDatabase& db) {
  QSqlQuery q(db);
  QString base;
  if (q.exec(QStringLiteral("SELECT quote_ident(current_database())")) && q.next())
    base = q.value(0).toString();
  if (q.exec(QStringLiteral("SELECT current_setting('log_line_prefix') = '%m [%p] %q%h %e ' AND "
                            "current_setting('log_destination') = 'stderr' AND "
                            "current_setting('logging_collector')::boolean")) &&
      q.next() && !q.value(0).toBool())
    err() << "Aviso: el servidor no escribe su bitácora como el programa la lee (vea el README, "
             "servidor central: log_line_prefix, log_destination, logging_collector); las "
             "contraseñas rechazadas no se verán en la ventana de usuarios.\n";
  ajustesDelServidor(
      db, {QStringLiteral("ALTER DATABASE %1 SET log_min_messages = log").arg(base),
           QStringLiteral("ALTER DATABASE %1 SET log_min_error_statement = panic").arg(base),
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
  ajustesDelServidor(db, {QStringLiteral("ALTER ROLE tv_publico SET log_min_messages = log"),
                          QStringLiteral("ALTER ROLE tv_publico SET log_min_error_statement = "
                                         "panic"),
                          QStringLiteral("ALTER ROLE tv_publico SET log_error_verbosity = terse")});
  out() << "Login público con contraseña nueva, escrita en " << config << ".\n";
  return 0;
}

// The network's id, or 0 (told) when there is no such network.
int idDeRed(QSqlDatabase& db, const QString& red) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT rda_id FROM redes_de_atencion WHERE rda_nombre = ?::citext"));
  q.addBindValue(red);
  if (!q.exec()) {
    err() << q.lastError().text() << "\n";
    return 0;
  }
  if (!q.next()) {
    err() << "No existe la red de atención \"" << red << "\".\n";
    return 0;
  }
  return q.value(0).toInt();
}

// Shows the network's store (never its password) or, with --url, sets it. The password comes
// from TERVALON_CLAVE_ALMACEN or from the first line of the standard input: never an argument,
// which any user of the machine could read in the process list.
int almacen(QSqlDatabase& db, const QStringList& args) {
  const QString red = args.value(1);
  QString url, cuenta;
  bool conUrl = false;
  for (int i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return uso();
    if (args[i] == QLatin1String("--url")) {
      url = args[i + 1].trimmed();
      conUrl = true;
    } else if (args[i] == QLatin1String("--usuario")) {
      cuenta = args[i + 1];
    } else {
      return uso();
    }
  }
  if (red.trimmed().isEmpty() || (!conUrl && !cuenta.isEmpty())) return uso();
  const int id = idDeRed(db, red);
  if (id == 0) return 1;
  if (!conUrl) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT alm_url, alm_usuario FROM almacenes_de_red WHERE rda_id = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
      err() << q.lastError().text() << "\n";
      return 1;
    }
    if (!q.next()) {
      err() << "La red \"" << red << "\" no tiene almacén de archivos propio.\n";
      return 3;
    }
    out() << q.value(0).toString();
    if (!q.value(1).toString().isEmpty()) out() << " (cuenta " << q.value(1).toString() << ")";
    out() << "\n";
    return 0;
  }
  const QString esquema = url.section(QLatin1String("://"), 0, 0).toLower();
  if (!url.contains(QLatin1String("://")) ||
      !QStringList{QStringLiteral("ftp"), QStringLiteral("ftps"), QStringLiteral("file")}.contains(
          esquema)) {
    err() << "La URL del almacén debe empezar con ftp://, ftps:// o file://.\n";
    return 2;
  }
  QString clave;
  if (!cuenta.isEmpty()) {
    clave = qEnvironmentVariable("TERVALON_CLAVE_ALMACEN");
    if (clave.isEmpty()) clave = QTextStream(stdin).readLine();
    if (clave.isEmpty()) {
      err() << "Falta la contraseña de la cuenta (TERVALON_CLAVE_ALMACEN o la entrada "
               "estándar).\n";
      return 2;
    }
  }
  QSqlQuery q(db);
  q.prepare(QStringLiteral(
      "INSERT INTO almacenes_de_red (rda_id, alm_url, alm_usuario, alm_clave) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (rda_id) DO UPDATE SET alm_url = EXCLUDED.alm_url, alm_usuario = "
      "EXCLUDED.alm_usuario, alm_clave = EXCLUDED.alm_clave, alm_fijado = now()"));
  q.addBindValue(id);
  q.addBindValue(url);
  // A local folder has no account: empty, never null.
  q.addBindValue(cuenta.isNull() ? QStringLiteral("") : cuenta);
  q.addBindValue(clave.isNull() ? QStringLiteral("") : clave);
  if (!q.exec()) {
    err() << "No se pudo fijar el almacén: " << q.lastError().text() << "\n";
    return 1;
  }
  out() << "Almacén de la red " << red << ": " << url;
  if (!cuenta.isEmpty()) out() << " (cuenta " << cuenta << ")";
  out() << ". Los usuarios lo leen al entrar de nuevo.\n";
  return 0;
}

// Copies the network's files from the store every network used to share into its own store,
// under the same paths, so that the names the database keeps still find them. A file already
// in the network's store is left as it is, so the command may run again after a failure. The
// shared store keeps its files: its account is closed on the file server once every network
// has its own.
int traslada(QSqlDatabase& db, const QString& red) {
  const int id = idDeRed(db, red);
  if (id == 0) return 1;
  QSqlQuery q(db);
  q.prepare(
      QStringLiteral("SELECT alm_url, alm_usuario, alm_clave FROM almacenes_de_red WHERE "
                     "rda_id = ?"));
  q.addBindValue(id);
  if (!q.exec() || !q.next()) {
    err() << "La red \"" << red << "\" no tiene almacén de archivos propio: fíjelo antes con "
          << "tervalon-admin almacen.\n";
    return 1;
  }
  const plat::AlmacenArchivos nuevo(
      tv::DestinoFTP(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
  QSqlQuery a(db);
  if (!a.exec(QStringLiteral("SELECT ant_url, ant_usuario, ant_clave FROM almacen_anterior")) ||
      !a.next()) {
    out() << "No hay un almacén compartido anterior: nada que copiar.\n";
    return 0;
  }
  const plat::AlmacenArchivos anterior(
      tv::DestinoFTP(a.value(0).toString(), a.value(1).toString(), a.value(2).toString()));
  // Every file a row of the network names, in the folder of its kind (the name alone: older
  // rows may keep a path).
  QSqlQuery f(db);
  f.prepare(QStringLiteral(
      "WITH p AS (SELECT par_ruta_imagenes, par_ruta_pdfs, par_ruta_respaldo FROM "
      "parametros_sistema ORDER BY par_id LIMIT 1), r AS (SELECT ?::citext AS red) "
      "SELECT DISTINCT carpeta, regexp_replace(nombre, '^.*[/\\\\]', '') FROM ("
      " SELECT p.par_ruta_imagenes AS carpeta, d.imagen AS nombre FROM detalle_imagenes d "
      "  JOIN ficha_paciente x USING (ficha_paciente), p, r WHERE x.rda_nombre = r.red"
      " UNION ALL SELECT p.par_ruta_imagenes, x.foto FROM ficha_paciente x, p, r"
      "  WHERE x.rda_nombre = r.red"
      " UNION ALL SELECT p.par_ruta_pdfs, d.pdf FROM detalle_pdfs d JOIN ficha_paciente x "
      "  USING (ficha_paciente), p, r WHERE x.rda_nombre = r.red"
      " UNION ALL SELECT p.par_ruta_imagenes, i.imv_imagen FROM imagenes i, p, r WHERE i.login IN"
      "  (SELECT login FROM redes_de_atencion_usuario WHERE rda_nombre = r.red)"
      " UNION ALL SELECT p.par_ruta_respaldo, d.detficgen_archivo FROM detalle_fichas_generadas d"
      "  JOIN fichas_generadas g USING (ficgen_id), p, r WHERE g.rda_nombre = r.red"
      "  AND d.detficgen_existe = 1) t WHERE coalesce(btrim(nombre), '') <> '' ORDER BY 1, 2"));
  f.addBindValue(red);
  if (!f.exec()) {
    err() << "No se pudieron leer los archivos de la red: " << f.lastError().text() << "\n";
    return 1;
  }
  QTemporaryDir tmp;
  if (!tmp.isValid()) {
    err() << "No se pudo crear una carpeta temporal.\n";
    return 1;
  }
  int copiados = 0, yaEstaban = 0, faltan = 0, fallas = 0;
  while (f.next()) {
    const QString ruta = tv::UneRutaRemota(f.value(0).toString(), f.value(1).toString());
    const plat::ResultadoArchivos ya = nuevo.existe(ruta);
    if (ya && ya.existe) {
      ++yaEstaban;
      continue;
    }
    const QString local = tmp.filePath(QStringLiteral("archivo"));
    plat::ResultadoArchivos r = anterior.baja(ruta, local);
    if (!r) {
      const plat::ResultadoArchivos hay = anterior.existe(ruta);
      if (hay && !hay.existe) {
        ++faltan;
        err() << "no está en el almacén compartido: " << ruta << "\n";
      } else {
        ++fallas;
        err() << ruta << ": " << r.error << "\n";
      }
      continue;
    }
    r = nuevo.sube(local, ruta);
    if (r) r = nuevo.existe(ruta);
    QFile::remove(local);
    if (!r || !r.existe) {
      ++fallas;
      err() << ruta << ": " << (r ? QStringLiteral("no quedó en el almacén de la red") : r.error)
            << "\n";
      continue;
    }
    ++copiados;
  }
  out() << "Red " << red << ": " << copiados << " archivos copiados, " << yaEstaban
        << " ya estaban, " << faltan << " no estaban en el almacén compartido, " << fallas
        << " fallaron.\n";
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
  // What the program reads from the settings file besides the connection (how to speak to a
  // file store) comes from the same file.
  qputenv("TERVALON_CONFIG", QFile::encodeName(config));
  const QString orden = args[0];
  const bool esCatalogo = orden == QLatin1String("catalogo") && args.size() == 3;
  const bool esAlmacen = orden == QLatin1String("almacen") && args.size() >= 2;
  const bool esTraslado = orden == QLatin1String("traslada") && args.size() == 2;
  const bool conArgumentos = esCatalogo || esAlmacen || esTraslado;
  if (!conArgumentos && args.size() != 1) return uso();
  if (!conArgumentos && orden != QLatin1String("migrate") && orden != QLatin1String("demo") &&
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
  if (esAlmacen) return almacen(db, args);
  if (esTraslado) return traslada(db, args[1]);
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
