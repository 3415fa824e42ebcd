/*
 * Gives blocking calls over a credential store that answers asynchronously. Each call goes to an
 * injected store function if there is one; otherwise it starts a job and waits in a local event
 * loop until the answer or the time limit. The job and the waiting call share their state through
 * shared pointers, because the job may outlive the call.
 */
#include "platform/seguridad/CredencialesOS.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace plat {
namespace {

const QString kServicio = QStringLiteral("tervalon");
constexpr int kEsperaNormal = 5000;

// Process-wide settings: almacen replaces whole calls, while fabrica replaces only the jobs and
// keeps the waiting and its time limit.
struct Estado {
  CredencialesOS::Almacen almacen;
  CredencialesOS::Fabrica fabrica;
  int espera = kEsperaNormal;
};

Estado& estado() {
  static Estado e;
  return e;
}

// A QtKeychain job: it is kept until the store answers, however long that takes.
class TrabajoKeychain : public CredencialesOS::Trabajo {
 public:
  TrabajoKeychain(CredencialesOS::Operacion op, const QString& clave, const QString& secreto) {
    switch (op) {
      case CredencialesOS::Operacion::Guarda: {
        auto* j = new QKeychain::WritePasswordJob(kServicio, this);
        j->setTextData(secreto);
        job_ = j;
        break;
      }
      case CredencialesOS::Operacion::Lee:
        job_ = new QKeychain::ReadPasswordJob(kServicio, this);
        break;
      case CredencialesOS::Operacion::Borra:
        job_ = new QKeychain::DeletePasswordJob(kServicio, this);
        break;
    }
    // The job is a child of this object and its result is read in the handler below, so it must
    // not delete itself.
    job_->setAutoDelete(false);
    // Without this refusal, QtKeychain could fall back to storing the password in plain text.
    job_->setInsecureFallback(false);
    job_->setKey(clave);
    connect(job_, &QKeychain::Job::finished, this, [this] {
      // Null for writes and deletions, which then answer with an empty secret.
      const auto* lectura = qobject_cast<QKeychain::ReadPasswordJob*>(job_);
      emit terminado(job_->error() == QKeychain::NoError,
                     lectura ? lectura->textData() : QString());
      // Deferred, since this runs inside a signal of the child job.
      deleteLater();
    });
  }
  void inicia() override { job_->start(); }

 private:
  QKeychain::Job* job_ = nullptr;
};

CredencialesOS::Trabajo* nuevoTrabajo(CredencialesOS::Operacion op, const QString& clave,
                                      const QString& secreto) {
  // Also serves the removal of a late write, so an injected factory receives that Borra too.
  if (estado().fabrica) return estado().fabrica(op, clave, secreto);
  return new TrabajoKeychain(op, clave, secreto);
}

struct Respuesta {
  bool ok = false;
  QString secreto;
};

// Runs a request with a time limit, so a store that does not answer cannot freeze the login.
// The request belongs to no one: it ends (and goes) by itself even after the wait is over.
std::optional<Respuesta> corre(CredencialesOS::Operacion op, const QString& clave,
                               const QString& secreto = {}) {
  CredencialesOS::Trabajo* t = nuevoTrabajo(op, clave, secreto);
  // On the heap, because the handler may run after this function has returned.
  auto respuesta = std::make_shared<std::optional<Respuesta>>();
  auto abandonado = std::make_shared<bool>(false);
  QEventLoop loop;
  // Turns null when the loop leaves the stack, so a late answer cannot reach it.
  QPointer<QEventLoop> enEspera(&loop);
  QObject::connect(t, &CredencialesOS::Trabajo::terminado, t, [=](bool ok, const QString& s) {
    if (!*abandonado) {
      *respuesta = Respuesta{ok, s};
      if (enEspera) enEspera->quit();
      return;
    }
    // Written after the caller was told it was not: taken back.
    if (op == CredencialesOS::Operacion::Guarda && ok)
      nuevoTrabajo(CredencialesOS::Operacion::Borra, clave, {})->inicia();
  });
  // The loop is the timer's context: if the answer comes first, the timer goes with the loop.
  // Other events of the program are still handled during the wait.
  QTimer::singleShot(estado().espera, &loop, &QEventLoop::quit);
  t->inicia();
  // A job may answer within inicia(); its quit() would come before exec() and be lost, making the
  // call wait out the whole limit.
  if (!*respuesta) loop.exec();
  if (!*respuesta) *abandonado = true;
  // Empty means no answer in time, unlike an answer whose ok is false.
  return *respuesta;
}

}  // namespace

bool CredencialesOS::guarda(const QString& clave, const QString& secreto) {
  if (estado().almacen.guarda) return estado().almacen.guarda(clave, secreto);
  const auto r = corre(Operacion::Guarda, clave, secreto);
  return r && r->ok;
}

std::optional<QString> CredencialesOS::lee(const QString& clave) {
  if (estado().almacen.lee) return estado().almacen.lee(clave);
  const auto r = corre(Operacion::Lee, clave);
  // Both a timeout and a refusal give nullopt; a stored empty password gives an empty string.
  if (!r || !r->ok) return std::nullopt;
  return r->secreto;
}

bool CredencialesOS::borra(const QString& clave) {
  if (estado().almacen.borra) return estado().almacen.borra(clave);
  const auto r = corre(Operacion::Borra, clave);
  return r && r->ok;
}

void CredencialesOS::setAlmacen(Almacen a) { estado().almacen = std::move(a); }

void CredencialesOS::setFabrica(Fabrica f) { estado().fabrica = std::move(f); }

void CredencialesOS::setEspera(int milisegundos) {
  estado().espera = milisegundos > 0 ? milisegundos : kEsperaNormal;
}

}  // namespace plat
