#include "tests/support/FtpDePrueba.h"

#include <QDir>
#include <QUuid>

#include <stdexcept>

namespace prueba {
namespace {
QString requerida(const char* v) {
  const QString s = qEnvironmentVariable(v);
  if (s.isEmpty()) throw std::runtime_error(std::string("falta ") + v + ": corra scripts/test");
  return s;
}
}  // namespace

FtpDePrueba::FtpDePrueba() {
  carpeta_ = QStringLiteral("p") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  if (!QDir().mkpath(carpetaLocal())) throw std::runtime_error("no se pudo crear la carpeta FTP");
}

FtpDePrueba::~FtpDePrueba() { QDir(carpetaLocal()).removeRecursively(); }

QString FtpDePrueba::urlBase() const { return requerida("TERVALON_TEST_FTP_URL"); }
QString FtpDePrueba::carpeta() const { return carpeta_; }
QString FtpDePrueba::carpetaLocal() const {
  return requerida("TERVALON_TEST_FTP_ROOT") + QLatin1Char('/') + carpeta_;
}
QString FtpDePrueba::usuario() const { return requerida("TERVALON_TEST_FTP_USER"); }
QString FtpDePrueba::clave() const { return requerida("TERVALON_TEST_FTP_PASS"); }

}  // namespace prueba
