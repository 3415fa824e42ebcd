/*
 * Gives a test its own PostgreSQL database, copied from a template on construction and dropped on
 * destruction, and connects the program to it. Two paths run side by side: the test's superuser
 * connection, used to prepare and inspect data, and the program's, opened first as the public role
 * and then reopened by entraComo as the role of an account. The free functions find the database
 * through the program's current settings, so they need the program connected first. Server details
 * come from environment variables, and failures in preparation are thrown as exceptions.
 */
#include "tests/support/BaseDePrueba.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>

#include <stdexcept>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/support/FtpDePrueba.h"

namespace prueba {
namespace {

// A variable set to nothing counts as missing, so a wrong setup stops here with its name instead
// of failing later as a connection error.
QString requerida(const char* variable) {
  const QString v = qEnvironmentVariable(variable);
  if (v.isEmpty())
    throw std::runtime_error(std::string("falta la variable ") + variable +
                             ": corra las pruebas con scripts/test");
  return v;
}

// Runs one statement on the maintenance database over a connection of its own, with a numbered
// name so that calls never share one. Any SQL error is retried, up to 20 times with 100 ms
// between, so a statement that can never work takes about two seconds to throw.
void ejecutaAdmin(const QString& sql) {
  static QAtomicInt n;
  const QString nombre = QStringLiteral("prueba-admin-%1").arg(n.fetchAndAddRelaxed(1));
  {
    // The inner block ends the life of db and its queries before removeDatabase, which Qt
    // requires: a connection still referenced would be reported as in use.
    QSqlDatabase db = plat::BaseDeDatos::abreConexion(nombre, BaseDePrueba::ajustesServidor());
    QString error;
    for (int intento = 0; intento < 20; ++intento) {
      QSqlQuery q(db);
      if (q.exec(sql)) {
        // Forgets the error of an earlier attempt; left in place, it would turn this success into
        // an exception below.
        error.clear();
        break;
      }
      error = q.lastError().text();
      // Another test copying the template at the same moment: wait and try again.
      QThread::msleep(100);
    }
    db.close();
    if (!error.isEmpty()) {
      QSqlDatabase::removeDatabase(nombre);
      throw std::runtime_error(("servidor de pruebas: " + error).toStdString());
    }
  }
  QSqlDatabase::removeDatabase(nombre);
}

}  // namespace

// Points at the postgres database because CREATE DATABASE and DROP DATABASE are sent from here,
// and PostgreSQL won't drop the database a session is connected to.
plat::AjustesConexion BaseDePrueba::ajustesServidor() {
  plat::AjustesConexion a;
  a.servidor = requerida("TERVALON_TEST_PGHOST");
  a.puerto = requerida("TERVALON_TEST_PGPORT").toInt();
  a.usuario = requerida("TERVALON_TEST_PGUSER");
  a.base = QStringLiteral("postgres");
  return a;
}

BaseDePrueba::BaseDePrueba(Plantilla p) {
  static QAtomicInt contador;
  ajustes_ = ajustesServidor();
  const QString plantilla =
      p == Plantilla::Vacia ? QStringLiteral("template0") : requerida("TERVALON_TEST_PGTEMPLATE");
  // Program name, process and counter keep parallel runs apart: tst-agenda in process 4120 gets
  // t_tstagenda_4120_0, then t_tstagenda_4120_1. Hyphens are removed from the program name.
  ajustes_.base = QStringLiteral("t_%1_%2_%3")
                      .arg(QCoreApplication::applicationName().toLower().remove(QLatin1Char('-')))
                      .arg(QCoreApplication::applicationPid())
                      .arg(contador.fetchAndAddRelaxed(1));
  ejecutaAdmin(
      QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(ajustes_.base, plantilla));
  // ejecutaComoPrueba rebuilds this same name from the program's database to find the connection;
  // change the prefix in both places.
  conexionPropia_ = QStringLiteral("prueba-") + ajustes_.base;
  plat::BaseDeDatos::abreConexion(conexionPropia_, ajustes_);
}

BaseDePrueba::~BaseDePrueba() {
  plat::BaseDeDatos::cierraTodo();
  // FORCE ends sessions still attached, which would otherwise block the drop. An exception leaving
  // a destructor would end the process, so a failed drop is ignored and the database stays on the
  // server.
  try {
    ejecutaAdmin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(ajustes_.base));
  } catch (...) {
  }
}

plat::AjustesConexion BaseDePrueba::ajustesPublicos(const QString& base) {
  plat::AjustesConexion a = ajustesServidor();
  a.base = base;
  a.usuario = QStringLiteral("tv_publico");
  a.clave = requerida("TERVALON_TEST_PUBLICO_CLAVE");
  return a;
}

// The file is written first and the store's settings are then added to that same path; only
// afterwards does TERVALON_CONFIG point to it. The file lives in dir_, so the path is good only
// while this object exists.
QString BaseDePrueba::escribeAjustesDelPrograma() {
  const QString ruta = dir_.filePath(QStringLiteral("tervalon.ini"));
  QString error;
  if (!ajustesPublicos(ajustes_.base).escribe(ruta, &error))
    throw std::runtime_error(error.toStdString());
  // The program reaches the test FTP server over TLS, as a clinic's.
  FtpDePrueba::escribeAjustesDelAlmacen(ruta);
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
  return ruta;
}

void BaseDePrueba::conectaComoPublico() {
  escribeAjustesDelPrograma();
  plat::BaseDeDatos::abre(ajustesPublicos(ajustes_.base));
}

void BaseDePrueba::conectaPrograma(const QString& login) {
  conectaComoPublico();
  if (!login.isEmpty())
    entraComo(login);
  else
    entraComoMedicoDemo();
}

void BaseDePrueba::creaCuenta(const QString& login, const QString& red, int nivel) {
  sql(QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                     "VALUES (?, ?, 1) ON CONFLICT DO NOTHING"),
      {red, login});
  sql(QStringLiteral("INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro) "
                     "SELECT ?, ?, '' WHERE NOT EXISTS (SELECT 1 FROM centros_de_salud "
                     "WHERE rda_nombre = ?)"),
      {red, red, red});
  sql(QStringLiteral("INSERT INTO usuarios(login, nombre, clave, oculta_campos) "
                     "VALUES (?, upper(split_part(?, '@', 1)), '', 0)"),
      {login, login});
  sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                     "rda_aceptado, rda_activo, rda_fecha_aceptacion) "
                     "VALUES (?, ?, ?, 1, 1, current_date)"),
      {login, red, nivel});
  sql(QStringLiteral("INSERT INTO parametros_de_usuarios(login) VALUES (?) ON CONFLICT DO NOTHING"),
      {login});
}

// Does nothing if the program is disconnected, is on another database or already has an account's
// role, so an earlier login is kept. Without the demo doctor's row the public connection stays.
void BaseDePrueba::entraComoMedicoDemo() {
  if (!plat::BaseDeDatos::hayConexion() || plat::BaseDeDatos::ajustes().base != ajustes_.base ||
      !tv::sesion().ingreso.rolBD.isEmpty())
    return;
  if (valor(QStringLiteral("SELECT count(*) FROM usuarios WHERE login = 'medico@demo.cl'"))
          .toInt() == 1)
    entraComo(QStringLiteral("medico@demo.cl"));
}

// Logins are matched in lower case. Those outside the table share one default password, and
// entraComo tells demo accounts from the rest by comparing with it.
QString claveDePrueba(const QString& login) {
  static const QHash<QString, QString> demo = {
      {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
      {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
      {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")}};
  return demo.value(login.toLower(), QStringLiteral("Prueba.2026"));
}

namespace {

QSqlQuery ejecutaComoPrueba(const QString& sql, const QVariantList& parametros) {
  if (!plat::BaseDeDatos::hayConexion())
    throw std::runtime_error("preparación: el programa no está conectado");
  const QString base = plat::BaseDeDatos::ajustes().base;
  // The test's own connection of BaseDePrueba on that database.
  const QString nombre = QStringLiteral("prueba-") + base;
  // The false stops Qt from opening the connection by itself, so a closed one is seen as closed
  // and reopened below with the superuser's settings.
  QSqlDatabase db = QSqlDatabase::database(nombre, false);
  if (!db.isValid() || !db.isOpen()) {
    // The test's superuser on the program's own server.
    plat::AjustesConexion a = plat::BaseDeDatos::ajustes();
    a.usuario = BaseDePrueba::ajustesServidor().usuario;
    // The copied settings carry the password of whichever role the program is using, which doesn't
    // belong to the superuser.
    a.clave.clear();
    db = plat::BaseDeDatos::abreConexion(nombre, a);
  }
  QSqlQuery q(db);
  // Without values, as one plain statement: a function's or a table's definition too.
  bool ok = parametros.isEmpty() ? q.exec(sql) : q.prepare(sql);
  if (ok && !parametros.isEmpty()) {
    for (const auto& p : parametros) q.addBindValue(p);
    ok = q.exec();
  }
  // As the program's own statements fail, so a test may expect the refusal.
  if (!ok) throw plat::BaseDeDatos::errorDe(q.lastError(), sql, db);
  return q;
}

}  // namespace

// The count is meaningful for INSERT, UPDATE and DELETE; Qt leaves it undefined for a SELECT.
int ejecutaPrueba(const QString& sql, const QVariantList& parametros) {
  return ejecutaComoPrueba(sql, parametros).numRowsAffected();
}

// First column of the first row; no rows gives an invalid QVariant.
QVariant escalarPrueba(const QString& sql, const QVariantList& parametros) {
  QSqlQuery q = ejecutaComoPrueba(sql, parametros);
  return q.next() ? q.value(0) : QVariant();
}

// Works in two stages. As superuser it reads the account's role and networks and makes sure its
// password is the known one; then it reopens the program's connection as that role and fills in
// the session. Errors are kept in a string and thrown only after the temporary connection is
// removed, before the program's own connection is touched.
void entraComo(const QString& login) {
  if (!plat::BaseDeDatos::hayConexion())
    throw std::runtime_error("entraComo: el programa no está conectado");
  // The test's superuser on the program's own server and database.
  plat::AjustesConexion a = plat::BaseDeDatos::ajustes();
  a.usuario = BaseDePrueba::ajustesServidor().usuario;
  a.clave.clear();
  const QString nombre = QStringLiteral("prueba-entra-") + a.base;
  QString rol;
  QString error;
  QStringList redes;
  {
    QSqlDatabase db = plat::BaseDeDatos::abreConexion(nombre, a);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rol, con_clave FROM usuarios WHERE login = ?"));
    q.addBindValue(login);
    if (!q.exec() || !q.next()) {
      error = QStringLiteral("no hay cuenta ") + login + QLatin1Char(' ') + q.lastError().text();
    } else {
      rol = q.value(0).toString();
      // The session's network is one the login entered: the one already chosen when it is
      // his, else his first.
      QSqlQuery r(db);
      r.prepare(
          QStringLiteral("SELECT rda_nombre FROM redes_de_atencion_usuario WHERE login = ? "
                         "ORDER BY rda_nombre"));
      r.addBindValue(login);
      if (r.exec())
        while (r.next()) redes << r.value(0).toString();
      const bool demo = claveDePrueba(login) != QLatin1String("Prueba.2026");
      // A demo account that already has a password keeps it; one without, or any other login, gets
      // it written on each call, so the connection below can rely on claveDePrueba.
      if (!demo || !q.value(1).toBool()) {
        // Through the account trigger, as every password reaches a login role.
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"));
        u.addBindValue(plat::BaseDeDatos::verificadorClave(claveDePrueba(login), db));
        u.addBindValue(login);
        if (!u.exec()) error = u.lastError().text();
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
  if (!error.isEmpty()) throw std::runtime_error(("entraComo: " + error).toStdString());
  // Server, port and database stay as they were; only role and password change.
  plat::AjustesConexion comoUsuario = plat::BaseDeDatos::ajustes();
  comoUsuario.usuario = rol;
  comoUsuario.clave = claveDePrueba(login);
  plat::BaseDeDatos::abre(comoUsuario);
  tv::Sesion& s = tv::sesion();
  s.ingreso.gLogin = login;
  s.ingreso.rolBD = rol;
  s.ingreso.claveBD = comoUsuario.clave;
  // Compared without regard to case: a session on Norte stays there if the login has norte, but
  // moves to este if it has only este and sur. With no networks, the session's value is left
  // alone.
  if (!redes.isEmpty() && !redes.contains(s.ingreso.red, Qt::CaseInsensitive))
    s.ingreso.red = redes.first();
}

// Reopens the connection under the same name if something closed it, so callers should ask for it
// each time and not keep a copy.
QSqlDatabase BaseDePrueba::conexion() {
  QSqlDatabase db = QSqlDatabase::database(conexionPropia_, false);
  if (!db.isOpen()) db = plat::BaseDeDatos::abreConexion(conexionPropia_, ajustes_);
  return db;
}

// Without values the text goes as a plain statement, which lets PostgreSQL accept several
// separated by semicolons; with values it is prepared and must be a single one.
void BaseDePrueba::sql(const QString& sentencia, const QVariantList& parametros) {
  QSqlQuery q(conexion());
  bool ok = parametros.isEmpty() ? q.exec(sentencia) : q.prepare(sentencia);
  if (ok && !parametros.isEmpty()) {
    for (const auto& p : parametros) q.addBindValue(p);
    ok = q.exec();
  }
  if (!ok) throw std::runtime_error((sentencia + ": " + q.lastError().text()).toStdString());
}

// Prepared even without values, so unlike sql it takes one statement only.
QVariant BaseDePrueba::valor(const QString& consulta, const QVariantList& parametros) {
  QSqlQuery q(conexion());
  bool ok = q.prepare(consulta);
  for (const auto& p : parametros) q.addBindValue(p);
  if (!ok || !q.exec())
    throw std::runtime_error((consulta + ": " + q.lastError().text()).toStdString());
  return q.next() ? q.value(0) : QVariant();
}

// Tries a real login with the account's role, under a connection name of its own. An unknown
// login, or one without a role, is false without trying.
bool BaseDePrueba::aceptaClave(const QString& login, const QString& clave) {
  const QString rol =
      valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login}).toString();
  if (rol.isEmpty()) return false;
  plat::AjustesConexion a = ajustes_;
  a.usuario = rol;
  a.clave = clave;
  return plat::BaseDeDatos::aceptaAjustes(a, QStringLiteral("prueba-clave-") + ajustes_.base);
}

void BaseDePrueba::cortaSesionesDelPrograma() {
  // Each other session on this database is told to end and given up to 10 seconds to do so;
  // pg_backend_pid leaves out the one running this query. The count is not used.
  valor(
      QStringLiteral("SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                     "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
}

// Asks every 10 ms whether another session on this database is waiting for a lock. The check comes
// before the clock is read, so even 0 milliseconds gives one look.
bool BaseDePrueba::esperaSesionBloqueada(int milisegundos) {
  QElapsedTimer reloj;
  reloj.start();
  do {
    if (valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                             "current_database() AND pid <> pg_backend_pid() AND "
                             "wait_event_type = 'Lock'"))
            .toInt() > 0)
      return true;
    QThread::msleep(10);
  } while (reloj.elapsed() < milisegundos);
  return false;
}

}  // namespace prueba
