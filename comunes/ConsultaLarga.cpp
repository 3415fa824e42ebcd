#include "comunes/ConsultaLarga.h"

#include <QAtomicInt>
#include <QEventLoop>
#include <QMutex>
#include <QProgressDialog>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>

#include <libpq-fe.h>

#include <exception>
#include <limits>
#include <memory>

#include "comunes/Conexion.h"

namespace tv {
namespace {

using plat::BaseDeDatos;

PGconn* pgDe(const QSqlDatabase& db) {
  if (!db.driver()) return nullptr;
  const QVariant h = db.driver()->handle();
  if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
    return nullptr;
  return *static_cast<PGconn* const*>(h.data());
}

// The connection kept for the long queries, by its name among the program's connections, and
// the shared connection it goes with: when that one is replaced (another login, a
// reconnection) this one is closed and the next run opens another with the new settings.
// Between runs it belongs to the window's thread, so that closing every connection closes it
// too; during a run, to the run's thread.
struct Guardada {
  QString nombre;
  QString principal;
};

Guardada& guardada() {
  static Guardada g;
  return g;
}

void olvida(Guardada& g) {
  if (!g.nombre.isEmpty() && QSqlDatabase::contains(g.nombre)) {
    QSqlDatabase::database(g.nombre, false).close();
    QSqlDatabase::removeDatabase(g.nombre);
  }
  g.nombre.clear();
  g.principal.clear();
}

// One statement on a thread of its own, on the kept connection (handed to the thread for the
// run) or on a new one the thread opens; either way the connection goes back to the window's
// thread when the run ends.
struct Corrida {
  QSqlDatabase conexion;  // the kept connection; invalid when the run opens one
  QString nombre;         // the connection's name
  plat::AjustesConexion ajustes;
  QString sql;
  QVariantList parametros;
  QThread* ventana = nullptr;

  QMutex mutex;
  PGcancel* cancelador = nullptr;
  bool pedidaCancelacion = false;

  // Read once the thread ended.
  bool cancelada = false;
  bool abierta = false;
  plat::FilasConColumnas filas;
  std::exception_ptr error;

  // Asks the server to stop the statement; a statement already over is not touched (the
  // server ignores a cancel that finds its process waiting for the next statement).
  void cancela() {
    QMutexLocker l(&mutex);
    pedidaCancelacion = true;
    if (cancelador) {
      char texto[256];
      PQcancel(cancelador, texto, sizeof texto);
    }
  }

  void corre() {
    try {
      QSqlDatabase c = conexion.isValid() ? conexion : BaseDeDatos::abreConexion(nombre, ajustes);
      struct Devuelve {
        QSqlDatabase& c;
        QThread* a;
        ~Devuelve() { c.driver()->moveToThread(a); }
      } devuelve{c, ventana};
      {
        QMutexLocker l(&mutex);
        if (PGconn* pg = pgDe(c)) cancelador = PQgetCancel(pg);
        cancelada = pedidaCancelacion;
      }
      struct Suelta {
        Corrida& r;
        ~Suelta() {
          QMutexLocker l(&r.mutex);
          if (r.cancelador) PQfreeCancel(r.cancelador);
          r.cancelador = nullptr;
        }
      } suelta{*this};
      if (!cancelada) {
        try {
          filas = BaseDeDatos::consultaConColumnas(c, sql, parametros);
          // A cancel that reached the server between two statements finds nothing to stop;
          // the user asked for no result all the same.
          QMutexLocker l(&mutex);
          cancelada = pedidaCancelacion;
        } catch (const plat::ErrorPrograma& e) {
          QMutexLocker l(&mutex);
          // The server stopped the statement because the user asked it to.
          if (pedidaCancelacion && e.estadoSql() == QLatin1String("57014"))
            cancelada = true;
          else
            error = std::current_exception();
        }
      }
      abierta = c.isOpen();
    } catch (...) {
      error = std::current_exception();
    }
  }
};

bool conexionPerdida(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const plat::ErrorPrograma& x) {
    return x.conexionPerdida();
  } catch (...) {
    return false;
  }
}

}  // namespace

QString TextoConsultaLarga() { return QStringLiteral("Procesando...."); }

std::optional<plat::FilasConColumnas> ConsultaLarga(QWidget* ventana, const QString& sql,
                                                    const QVariantList& parametros) {
  std::optional<plat::FilasConColumnas> resultado;
  ConReintento(
      [&] {
        Guardada& g = guardada();
        const QString principal = BaseDeDatos::conexion().connectionName();
        if (!g.nombre.isEmpty() && (g.principal != principal || !QSqlDatabase::contains(g.nombre) ||
                                    !QSqlDatabase::database(g.nombre, false).isOpen()))
          olvida(g);
        Corrida corrida;
        corrida.sql = sql;
        corrida.parametros = parametros;
        corrida.ventana = QThread::currentThread();
        if (g.nombre.isEmpty()) {
          static QAtomicInt contador;
          corrida.nombre = QStringLiteral("informes:%1").arg(contador.fetchAndAddRelaxed(1) + 1);
          corrida.ajustes = BaseDeDatos::ajustes();
        } else {
          corrida.nombre = g.nombre;
          corrida.conexion = QSqlDatabase::database(g.nombre, false);
        }
        std::unique_ptr<QThread> hilo(QThread::create([&corrida] { corrida.corre(); }));
        if (corrida.conexion.isValid()) corrida.conexion.driver()->moveToThread(hilo.get());

        QProgressDialog espera(TextoConsultaLarga(), QStringLiteral("Cancelar"), 0, 0, ventana);
        espera.setObjectName(QStringLiteral("ConsultaLarga"));
        espera.setWindowModality(Qt::WindowModal);
        espera.setAutoClose(false);
        espera.setAutoReset(false);
        // Shown only when the wait is long enough to be noticed.
        espera.setMinimumDuration(std::numeric_limits<int>::max());
        QTimer muestra;
        muestra.setSingleShot(true);
        QObject::connect(&muestra, &QTimer::timeout, &espera, &QProgressDialog::show);
        muestra.start(400);
        QEventLoop bucle;
        // Queued to this thread: a run that ends before exec() still stops the loop.
        QObject::connect(hilo.get(), &QThread::finished, &bucle, &QEventLoop::quit,
                         Qt::QueuedConnection);
        QObject::connect(&espera, &QProgressDialog::canceled, &espera,
                         [&corrida] { corrida.cancela(); });
        hilo->start();
        bucle.exec();
        hilo->wait();
        espera.hide();

        corrida.conexion = QSqlDatabase();
        g.nombre = corrida.nombre;
        g.principal = principal;
        if (!corrida.abierta || conexionPerdida(corrida.error)) olvida(g);
        if (corrida.error) std::rethrow_exception(corrida.error);
        if (corrida.cancelada) return;
        resultado = std::move(corrida.filas);
      },
      Transaccion::Ninguna);
  return resultado;
}

}  // namespace tv
