#include "comunes/ConsultaLarga.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMutex>
#include <QProgressDialog>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>

#include <libpq-fe.h>

#include <exception>
#include <functional>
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

QString nuevoNombre() {
  static QAtomicInt contador;
  return QStringLiteral("informes:%1").arg(contador.fetchAndAddRelaxed(1) + 1);
}

// The kept connection still serves the shared one it was opened with.
bool vigente(const Guardada& g, const QString& principal) {
  return !g.nombre.isEmpty() && g.principal == principal && QSqlDatabase::contains(g.nombre) &&
         QSqlDatabase::database(g.nombre, false).isOpen();
}

// The connection opened ahead on a thread of its own (at most one at a time): the thread
// hands it to the window's thread once open, and it becomes the kept one when taken.
struct Preparada {
  QThread* hilo = nullptr;
  QString nombre;
  QString principal;
  bool abierta = false;  // written by the thread, read once it ended
};

Preparada& preparada() {
  static Preparada p;
  return p;
}

// Takes what the ended thread opened: kept where no other connection is and it goes with the
// shared connection of now (another login since then gets none of it), closed otherwise.
void tomaPreparada() {
  Preparada& p = preparada();
  if (!p.hilo) return;
  p.hilo->wait();
  delete p.hilo;
  p.hilo = nullptr;
  Guardada& g = guardada();
  const QString principal =
      BaseDeDatos::hayConexion() ? BaseDeDatos::conexion().connectionName() : QString();
  if (p.abierta && !principal.isEmpty() && p.principal == principal && !vigente(g, principal) &&
      QSqlDatabase::contains(p.nombre)) {
    olvida(g);
    g.nombre = p.nombre;
    g.principal = principal;
  } else if (QSqlDatabase::contains(p.nombre)) {
    QSqlDatabase::database(p.nombre, false).close();
    QSqlDatabase::removeDatabase(p.nombre);
  }
  p = Preparada{};
}

// Runs the window's events until the thread ends or the user gives up: the progress box shows
// once the wait is long enough to be noticed, and its "Cancelar" calls cancela, which says
// whether to stop waiting at once (true) or to go on until the thread ends.
void espera(QWidget* ventana, QThread* hilo, const std::function<bool()>& cancela) {
  QProgressDialog espera(TextoConsultaLarga(), QStringLiteral("Cancelar"), 0, 0, ventana);
  espera.setObjectName(QStringLiteral("ConsultaLarga"));
  espera.setWindowModality(Qt::WindowModal);
  espera.setAutoClose(false);
  espera.setAutoReset(false);
  espera.setMinimumDuration(std::numeric_limits<int>::max());
  QTimer muestra;
  muestra.setSingleShot(true);
  QObject::connect(&muestra, &QTimer::timeout, &espera, &QProgressDialog::show);
  muestra.start(400);
  QEventLoop bucle;
  // Queued to this thread: a thread that ends before exec() still stops the loop.
  QObject::connect(hilo, &QThread::finished, &bucle, &QEventLoop::quit, Qt::QueuedConnection);
  QObject::connect(&espera, &QProgressDialog::canceled, &espera, [&] {
    if (cancela()) bucle.quit();
  });
  if (!hilo->isFinished()) bucle.exec();
  espera.hide();
}

}  // namespace

QString TextoConsultaLarga() { return QStringLiteral("Procesando...."); }

std::optional<plat::FilasConColumnas> ConsultaLarga(QWidget* ventana, const QString& sql,
                                                    const QVariantList& parametros) {
  std::optional<plat::FilasConColumnas> resultado;
  ConReintento(
      [&] {
        // A connection still being opened ahead is waited for as the run itself would be;
        // given up, the opening goes on and serves the next run.
        if (Preparada& p = preparada(); p.hilo) {
          bool dejada = false;
          espera(ventana, p.hilo, [&] { return dejada = true; });
          if (dejada && !p.hilo->isFinished()) return;
          tomaPreparada();
        }
        Guardada& g = guardada();
        const QString principal = BaseDeDatos::conexion().connectionName();
        if (!g.nombre.isEmpty() && !vigente(g, principal)) olvida(g);
        Corrida corrida;
        corrida.sql = sql;
        corrida.parametros = parametros;
        corrida.ventana = QThread::currentThread();
        if (g.nombre.isEmpty()) {
          corrida.nombre = nuevoNombre();
          corrida.ajustes = BaseDeDatos::ajustes();
        } else {
          corrida.nombre = g.nombre;
          corrida.conexion = QSqlDatabase::database(g.nombre, false);
        }
        std::unique_ptr<QThread> hilo(QThread::create([&corrida] { corrida.corre(); }));
        if (corrida.conexion.isValid()) corrida.conexion.driver()->moveToThread(hilo.get());
        hilo->start();
        // The statement goes on until the server stops it.
        espera(ventana, hilo.get(), [&corrida] {
          corrida.cancela();
          return false;
        });
        hilo->wait();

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

void PreparaConsultaLarga() {
  Preparada& p = preparada();
  if (p.hilo) {
    if (!p.hilo->isFinished()) return;
    tomaPreparada();
  }
  if (!BaseDeDatos::hayConexion()) return;
  const QString principal = BaseDeDatos::conexion().connectionName();
  Guardada& g = guardada();
  if (vigente(g, principal)) return;
  // Nothing closes every connection, nor the program ends, while one is still being opened.
  static const bool esperada = [] {
    BaseDeDatos::antesDeCerrarTodo(&tomaPreparada);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &tomaPreparada);
    return true;
  }();
  Q_UNUSED(esperada);
  olvida(g);
  p.nombre = nuevoNombre();
  p.principal = principal;
  p.hilo = QThread::create([nombre = p.nombre, ajustes = BaseDeDatos::ajustes(),
                            destino = QThread::currentThread(), abierta = &p.abierta] {
    try {
      QSqlDatabase c = BaseDeDatos::abreConexion(nombre, ajustes);
      *abierta = c.isOpen();
      c.driver()->moveToThread(destino);
    } catch (...) {
      // Not opened: the run opens its own and says why where it cannot.
    }
  });
  p.hilo->start();
}

}  // namespace tv
