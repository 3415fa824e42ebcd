// Installer steps on a database: apply the schema, load the demo network, show the version,
// and give the public login of the workstations' settings file a new password.
//
// The settings file names the server, the database and the public login the program starts
// with; the steps themselves run as an administrator's login (--usuario, its password from
// libpq's PGPASSWORD or password file, or none on a peer-authenticated socket), as the
// schema's owner when that login may act as it: the owner is a role nobody logs in as.
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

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
  err() << "Uso: tervalon-admin [--config ARCHIVO] [--usuario ROL] migrate | demo | version | "
           "publico\n"
           "  migrate  aplica los archivos de esquema que falten\n"
           "  demo     carga la red de demostración si no existe\n"
           "  version  muestra la versión del esquema de la base y la del programa\n"
           "  publico  genera una contraseña nueva para el login público (tv_publico) y la\n"
           "           escribe con ese login en el archivo de ajustes\n"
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
  out() << "Login público con contraseña nueva, escrita en " << config << ".\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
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
  if (args.size() != 1) return uso();
  const QString orden = args[0];
  if (orden != QLatin1String("migrate") && orden != QLatin1String("demo") &&
      orden != QLatin1String("version") && orden != QLatin1String("publico"))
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
  QSqlDatabase db;
  try {
    db = plat::BaseDeDatos::abreConexion(QStringLiteral("admin"), comoAdministrador);
  } catch (const plat::ErrorPrograma& e) {
    err() << "No se pudo conectar a la base de datos: " << e.texto() << "\n";
    return 1;
  }
  if (orden == QLatin1String("publico")) return publico(db, config, ajustes);
  if (orden != QLatin1String("version") && !comoDueno(db)) return 1;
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
