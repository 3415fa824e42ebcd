#include "tests/support/BaseDePrueba.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <stdexcept>

#include "platform/db/BaseDeDatos.h"

namespace prueba {
namespace {

QString requerida(const char* variable) {
  const QString v = qEnvironmentVariable(variable);
  if (v.isEmpty())
    throw std::runtime_error(std::string("falta la variable ") + variable +
                             ": corra las pruebas con scripts/test");
  return v;
}

void ejecutaAdmin(const QString& sql) {
  static QAtomicInt n;
  const QString nombre = QStringLiteral("prueba-admin-%1").arg(n.fetchAndAddRelaxed(1));
  {
    QSqlDatabase db = plat::BaseDeDatos::abreConexion(nombre, BaseDePrueba::ajustesServidor());
    QString error;
    for (int intento = 0; intento < 20; ++intento) {
      QSqlQuery q(db);
      if (q.exec(sql)) {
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
  ajustes_.base = QStringLiteral("t_%1_%2_%3")
                      .arg(QCoreApplication::applicationName().toLower().remove(QLatin1Char('-')))
                      .arg(QCoreApplication::applicationPid())
                      .arg(contador.fetchAndAddRelaxed(1));
  ejecutaAdmin(
      QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(ajustes_.base, plantilla));
  conexionPropia_ = QStringLiteral("prueba-") + ajustes_.base;
  plat::BaseDeDatos::abreConexion(conexionPropia_, ajustes_);
}

BaseDePrueba::~BaseDePrueba() {
  plat::BaseDeDatos::cierraTodo();
  try {
    ejecutaAdmin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(ajustes_.base));
  } catch (...) {
  }
}

QString BaseDePrueba::escribeAjustesDelPrograma() {
  const QString ruta = dir_.filePath(QStringLiteral("tervalon.ini"));
  QString error;
  if (!ajustes_.escribe(ruta, &error)) throw std::runtime_error(error.toStdString());
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
  return ruta;
}

void BaseDePrueba::conectaPrograma() {
  escribeAjustesDelPrograma();
  plat::BaseDeDatos::abre(ajustes_);
}

QSqlDatabase BaseDePrueba::conexion() {
  QSqlDatabase db = QSqlDatabase::database(conexionPropia_, false);
  if (!db.isOpen()) db = plat::BaseDeDatos::abreConexion(conexionPropia_, ajustes_);
  return db;
}

void BaseDePrueba::sql(const QString& sentencia, const QVariantList& parametros) {
  QSqlQuery q(conexion());
  bool ok = parametros.isEmpty() ? q.exec(sentencia) : q.prepare(sentencia);
  if (ok && !parametros.isEmpty()) {
    for (const auto& p : parametros) q.addBindValue(p);
    ok = q.exec();
  }
  if (!ok) throw std::runtime_error((sentencia + ": " + q.lastError().text()).toStdString());
}

QVariant BaseDePrueba::valor(const QString& consulta, const QVariantList& parametros) {
  QSqlQuery q(conexion());
  bool ok = q.prepare(consulta);
  for (const auto& p : parametros) q.addBindValue(p);
  if (!ok || !q.exec())
    throw std::runtime_error((consulta + ": " + q.lastError().text()).toStdString());
  return q.next() ? q.value(0) : QVariant();
}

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
  valor(
      QStringLiteral("SELECT count(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                     "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
}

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
