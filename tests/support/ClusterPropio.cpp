/*
 * Runs a private PostgreSQL server by calling pg-cluster.sh with a data directory and a port, and
 * psql once for the first setup. The constructor fixes both values before the first start, and
 * later stops and starts reuse them, so connection settings handed out earlier still lead to the
 * same server. A failing command throws with what it wrote to standard error, except in the
 * destructor.
 */
#include "tests/support/ClusterPropio.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QUuid>

#include <stdexcept>

namespace prueba {
namespace {

// Listening on port 0 makes the system pick an unused one. The socket closes on return, because
// the server must bind that same number itself.
int puertoLibre() {
  QTcpServer s;
  if (!s.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("sin puerto libre");
  return s.serverPort();
}

}  // namespace

ClusterPropio::ClusterPropio() {
  dir_ = QStringLiteral("/tmp/tvpg-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  puerto_ = puertoLibre();
  inicia();
  QProcess p;
  // Each -c is sent on its own: CREATE DATABASE cannot run inside a transaction block, and \c must
  // stand apart from SQL. The GRANT comes after \c because it has to act on the public schema of
  // "prueba", not on that of "postgres".
  p.start(
      qEnvironmentVariable("TERVALON_PGBIN", QStringLiteral("/usr/lib/postgresql/15/bin")) +
          QStringLiteral("/psql"),
      {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
       QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(puerto_),
       QStringLiteral("-U"), QStringLiteral("tervalon"), QStringLiteral("-d"),
       QStringLiteral("postgres"), QStringLiteral("-c"), QStringLiteral("CREATE DATABASE prueba"),
       QStringLiteral("-c"), QStringLiteral("CREATE ROLE programa LOGIN"), QStringLiteral("-c"),
       QStringLiteral("\\c prueba"), QStringLiteral("-c"),
       QStringLiteral("GRANT USAGE, CREATE ON SCHEMA public TO programa")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    throw std::runtime_error(("psql: " + p.readAllStandardError()).toStdString());
}

ClusterPropio::~ClusterPropio() {
  try {
    // The server is stopped before its files are removed. Errors are swallowed because an
    // exception leaving a destructor would end the whole test program.
    script({QStringLiteral("stop"), dir_});
  } catch (...) {
  }
  QDir(dir_).removeRecursively();
}

void ClusterPropio::script(const QStringList& args) {
  const QString scripts = qEnvironmentVariable("TERVALON_SCRIPTS");
  if (scripts.isEmpty()) throw std::runtime_error("falta TERVALON_SCRIPTS: corra scripts/test");
  QProcess p;
  p.start(scripts + QStringLiteral("/pg-cluster.sh"), args);
  // waitForFinished is false both when the script could not start and when it runs past 60
  // seconds.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error(
        ("pg-cluster.sh " + args.join(' ') + ": " + p.readAllStandardError()).toStdString());
}

void ClusterPropio::detiene() { script({QStringLiteral("stop"), dir_}); }
void ClusterPropio::inicia() { script({QStringLiteral("start"), dir_, QString::number(puerto_)}); }

plat::AjustesConexion ClusterPropio::ajustes() const {
  plat::AjustesConexion a;
  a.servidor = QStringLiteral("127.0.0.1");
  a.puerto = puerto_;
  a.base = QStringLiteral("prueba");
  a.usuario = QStringLiteral("tervalon");
  return a;
}

plat::AjustesConexion ClusterPropio::ajustesDelPrograma() const {
  plat::AjustesConexion a = ajustes();
  a.usuario = QStringLiteral("programa");
  return a;
}

}  // namespace prueba
