#include "comunes/ConsultaLarga.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>

#include <exception>
#include <functional>
#include <limits>
#include <utility>

#include "comunes/Conexion.h"

namespace tv {
namespace {

using plat::BaseDeDatos;

// The connection kept for the long queries, by its name among the program's connections, and
// the shared connection it goes with: when that one is replaced (another login, a
// reconnection) this one is closed and the next run opens another with the new settings.
// It belongs to the window's thread, which runs its statements without waiting for them, so
// that closing every connection closes it too.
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
  bool abierta = false;      // written by the thread, read once it ended
  std::exception_ptr error;  // likewise: why it did not open
};

Preparada& preparada() {
  static Preparada p;
  return p;
}

// Takes what the ended thread opened: kept where no other connection is and it goes with the
// shared connection of now (another login since then gets none of it), closed otherwise.
// Answers why it did not open, when it was opened for the shared connection of now.
std::exception_ptr tomaPreparada() {
  Preparada& p = preparada();
  if (!p.hilo) return {};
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
  const std::exception_ptr error = p.principal == principal ? p.error : std::exception_ptr();
  p = Preparada{};
  return error;
}

// The window's events run while a statement or an opening is awaited: the progress box shows
// once the wait is long enough to be noticed, and its "Cancelar" calls cancela, which says
// whether to stop waiting at once (true) or to go on until the work ends (termina()).
class Espera {
 public:
  explicit Espera(QWidget* ventana)
      : caja_(TextoConsultaLarga(), QStringLiteral("Cancelar"), 0, 0, ventana) {
    caja_.setObjectName(QStringLiteral("ConsultaLarga"));
    caja_.setWindowModality(Qt::WindowModal);
    caja_.setAutoClose(false);
    caja_.setAutoReset(false);
    caja_.setMinimumDuration(std::numeric_limits<int>::max());
  }
  void termina() {
    terminada_ = true;
    bucle_.quit();
  }
  // The work ends when the thread does (told through the event loop, so a thread that ends
  // before the wait begins still ends it).
  void terminaCon(QThread* hilo) {
    QObject::connect(
        hilo, &QThread::finished, &bucle_, [this] { termina(); }, Qt::QueuedConnection);
  }
  void corre(const std::function<bool()>& cancela, const std::function<bool()>& terminada) {
    QTimer muestra;
    muestra.setSingleShot(true);
    QObject::connect(&muestra, &QTimer::timeout, &caja_, &QProgressDialog::show);
    muestra.start(400);
    const QMetaObject::Connection c =
        QObject::connect(&caja_, &QProgressDialog::canceled, &bucle_, [&] {
          if (cancela()) bucle_.quit();
        });
    if (!terminada_ && !terminada()) bucle_.exec();
    QObject::disconnect(c);
    caja_.hide();
  }

 private:
  QProgressDialog caja_;
  QEventLoop bucle_;
  bool terminada_ = false;
};

}  // namespace

QString TextoConsultaLarga() { return QStringLiteral("Procesando...."); }

std::optional<plat::FilasConColumnas> ConsultaLarga(QWidget* ventana, const QString& sql,
                                                    const QVariantList& parametros,
                                                    const std::function<void()>& mientras) {
  std::optional<plat::FilasConColumnas> resultado;
  bool hecho = !mientras;
  ConReintento(
      [&] {
        // The kept connection, or one opened ahead (the one on its way, or one begun now),
        // waited for as the run itself would be; given up, the opening goes on and serves the
        // next run. One opened ahead for another login is closed, and one opened for this one.
        Guardada& g = guardada();
        const QString principal = BaseDeDatos::conexion().connectionName();
        for (int vez = 0; vez < 2 && !vigente(g, principal); ++vez) {
          PreparaConsultaLarga();
          Preparada& p = preparada();
          if (!p.hilo) break;
          bool dejada = false;
          Espera e(ventana);
          e.terminaCon(p.hilo);
          e.corre([&] { return dejada = true; }, [&] { return p.hilo->isFinished(); });
          if (dejada && !p.hilo->isFinished()) return;
          if (const std::exception_ptr error = tomaPreparada()) std::rethrow_exception(error);
        }
        if (!vigente(g, principal))
          throw plat::ErrorPrograma(plat::kErrorSinConexion,
                                    QStringLiteral("No hay conexión con la base de datos."));
        // The statement runs on the window's thread, its answer heard as the window's events
        // run; it goes on until the server stops it.
        Espera e(ventana);
        bool pedida = false;
        plat::ConsultaEnCurso consulta(QSqlDatabase::database(g.nombre, false), sql, parametros,
                                       [&e] { e.termina(); });
        if (!std::exchange(hecho, true)) mientras();
        e.corre(
            [&] {
              pedida = true;
              consulta.cancela();
              return false;
            },
            [&] { return consulta.terminada(); });
        try {
          resultado = consulta.toma();
        } catch (const plat::ErrorPrograma& x) {
          if (x.conexionPerdida()) olvida(g);
          // The server stopped the statement because the user asked it to.
          if (pedida && x.estadoSql() == QLatin1String("57014")) return;
          throw;
        }
        // A cancel that came once the statement was over finds nothing to stop; the user asked
        // for no result all the same.
        if (pedida) resultado.reset();
      },
      Transaccion::Ninguna);
  // A run that never sent its statement still owes the window its own work.
  if (!hecho) mientras();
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
  p.hilo =
      QThread::create([nombre = p.nombre, ajustes = BaseDeDatos::ajustes(),
                       destino = QThread::currentThread(), abierta = &p.abierta, error = &p.error] {
        try {
          QSqlDatabase c = BaseDeDatos::abreConexion(nombre, ajustes);
          *abierta = c.isOpen();
          c.driver()->moveToThread(destino);
        } catch (...) {
          // Not opened: the run that waits for it says why.
          *error = std::current_exception();
        }
      });
  p.hilo->start();
}

}  // namespace tv
