/*
 * Runs one statement on a worker thread. inicia starts corre, which opens a connection, publishes
 * a cancel handle, runs the statement, stores the outcome and emits terminada; resultado then
 * returns or rethrows it. The mutex guards what cancela and corre share.
 */
#include "platform/db/ConsultaEnHilo.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>

#include <libpq-fe.h>

namespace plat {
namespace {

PGconn* pgDe(const QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
    return nullptr;
  return *static_cast<PGconn* const*>(h.data());
}

}  // namespace

ConsultaEnHilo::ConsultaEnHilo(const AjustesConexion& ajustes, const QString& sql,
                               const QVariantList& parametros, QObject* parent)
    : QObject(parent), ajustes_(ajustes), sql_(sql), parametros_(parametros) {}

ConsultaEnHilo::~ConsultaEnHilo() {
  // corre uses this object's members, so the thread must end before they are destroyed.
  if (hilo_) {
    cancela();
    hilo_->wait();
  }
}

void ConsultaEnHilo::inicia() {
  hilo_.reset(QThread::create([this] { corre(); }));
  hilo_->start();
}

void ConsultaEnHilo::cancela() {
  QMutexLocker l(&mutex_);
  pedidaCancelacion_ = true;
  if (cancelador_) {
    char error[256];
    PQcancel(static_cast<PGcancel*>(cancelador_), error, sizeof error);
  }
}

FilasConColumnas ConsultaEnHilo::resultado() const {
  QMutexLocker l(&mutex_);
  if (error_) std::rethrow_exception(error_);
  return filas_;
}

void ConsultaEnHilo::corre() {
  static QAtomicInt contador;
  // Numbered names (hilo:0, hilo:1) keep simultaneous runs from replacing each other's connection.
  const QString nombre = QStringLiteral("hilo:%1").arg(contador.fetchAndAddRelaxed(1));
  FilasConColumnas filas;
  std::exception_ptr error;
  bool cancelada = false;
  try {
    QSqlDatabase db = BaseDeDatos::abreConexion(nombre, ajustes_);
    {
      QMutexLocker l(&mutex_);
      if (PGconn* c = pgDe(db)) cancelador_ = PQgetCancel(c);
      // A cancellation asked for while the connection was opening found no handle to use; it is
      // honoured here by skipping the statement.
      cancelada = pedidaCancelacion_;
    }
    if (!cancelada) {
      try {
        filas = BaseDeDatos::consultaConColumnas(db, sql_, parametros_);
      } catch (const ErrorPrograma& e) {
        QMutexLocker l(&mutex_);
        // The server stopped the statement because the user asked it to.
        if (pedidaCancelacion_ && e.estadoSql() == QLatin1String("57014"))
          cancelada = true;
        else
          error = std::current_exception();
      }
    }
    {
      // Freed under the lock, since cancela may be using it; afterwards cancela only sets its
      // flag.
      QMutexLocker l(&mutex_);
      if (cancelador_) PQfreeCancel(static_cast<PGcancel*>(cancelador_));
      cancelador_ = nullptr;
    }
    db.close();
  } catch (...) {
    error = std::current_exception();
  }
  // Outside the try, where db no longer exists: Qt wants no live copies on removal.
  QSqlDatabase::removeDatabase(nombre);
  {
    // Stored before the signal, for its receivers. A cancelled statement leaves no error, so
    // resultado gives empty rows.
    QMutexLocker l(&mutex_);
    filas_ = std::move(filas);
    error_ = error;
    cancelada_ = cancelada;
  }
  emit terminada();
}

}  // namespace plat
