#include "platform/seguridad/CredencialesOS.h"

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QTimer>

namespace plat {
namespace {

const QString kServicio = QStringLiteral("tervalon");

CredencialesOS::Almacen& almacen() {
  static CredencialesOS::Almacen a;
  return a;
}

// Runs a keychain job to its end, with a time limit so a hung store cannot freeze start-up.
bool espera(QKeychain::Job& job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  job.setAutoDelete(false);
  job.start();
  loop.exec();
  return job.error() == QKeychain::NoError;
}

}  // namespace

bool CredencialesOS::guarda(const QString& clave, const QString& secreto) {
  if (almacen().guarda) return almacen().guarda(clave, secreto);
  QKeychain::WritePasswordJob job(kServicio);
  job.setInsecureFallback(false);
  job.setKey(clave);
  job.setTextData(secreto);
  return espera(job);
}

std::optional<QString> CredencialesOS::lee(const QString& clave) {
  if (almacen().lee) return almacen().lee(clave);
  QKeychain::ReadPasswordJob job(kServicio);
  job.setInsecureFallback(false);
  job.setKey(clave);
  if (!espera(job)) return std::nullopt;
  return job.textData();
}

bool CredencialesOS::borra(const QString& clave) {
  if (almacen().borra) return almacen().borra(clave);
  QKeychain::DeletePasswordJob job(kServicio);
  job.setInsecureFallback(false);
  job.setKey(clave);
  return espera(job);
}

void CredencialesOS::setAlmacen(Almacen a) { almacen() = std::move(a); }

}  // namespace plat
