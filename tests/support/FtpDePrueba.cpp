/*
 * Gives a test its own folder on an FTP server that is described by environment variables, and
 * points the program's settings file and database at such stores. The variables are read again at
 * every call; the object itself keeps just the folder name, from which both the remote and the
 * local path are built.
 */
#include "tests/support/FtpDePrueba.h"

#include <QDir>
#include <QSettings>
#include <QUuid>

#include <stdexcept>

namespace prueba {
namespace {
// Unset and empty count the same: either throws, naming the variable.
QString requerida(const char* v) {
  const QString s = qEnvironmentVariable(v);
  if (s.isEmpty()) throw std::runtime_error(std::string("falta ") + v + ": corra scripts/test");
  return s;
}
}  // namespace

// For n = 1 this reads TERVALON_TEST_FTP_RED1_USER, _PASS and _HOME. The URL is shared by the
// accounts, so the login decides which tree is seen.
CuentaDeRed FtpDePrueba::cuentaDeRed(int n) {
  const QByteArray v = "TERVALON_TEST_FTP_RED" + QByteArray::number(n) + '_';
  return {requerida("TERVALON_TEST_FTP_URL"), requerida((v + "USER").constData()),
          requerida((v + "PASS").constData()), requerida((v + "HOME").constData())};
}

QString FtpDePrueba::certificado() { return requerida("TERVALON_TEST_FTP_CA"); }

// The folder is appended with no separator, so the account's URL has to end in '/'.
plat::DestinoArchivos FtpDePrueba::destinoDe(const CuentaDeRed& c, const QString& carpeta) {
  return {c.url + carpeta, c.usuario, c.clave, false, certificado()};
}

void FtpDePrueba::escribeAjustesDelAlmacen(const QString& rutaAjustes) {
  QSettings s(rutaAjustes, QSettings::IniFormat);
  s.setValue(QStringLiteral("almacen/certificado"), certificado());
  // Forces the write now, so that status() reports a file that could not be written.
  s.sync();
  if (s.status() != QSettings::NoError)
    throw std::runtime_error("no se pudo escribir el certificado en los ajustes");
}

// The network is looked up by name, so an unknown name selects no row and nothing is stored,
// without an error. A second call for the same network replaces its URL, user and password. A null
// user or password is stored as ''.
void fijaAlmacenDeRed(BaseDePrueba& base, const QString& red, const CuentaDeRed& cuenta) {
  base.sql(QStringLiteral("INSERT INTO almacenes_de_red (rda_id, alm_url, alm_usuario, alm_clave) "
                          "SELECT rda_id, ?, coalesce(?, ''), coalesce(?, '') FROM "
                          "redes_de_atencion WHERE rda_nombre = ? "
                          "ON CONFLICT (rda_id) DO UPDATE SET alm_url = EXCLUDED.alm_url, "
                          "alm_usuario = EXCLUDED.alm_usuario, alm_clave = EXCLUDED.alm_clave"),
           {cuenta.url, cuenta.usuario, cuenta.clave, red});
}

void preparaAlmacenDelMedico(BaseDePrueba& base, const FtpDePrueba& ftp, const QString& temporal) {
  // Has no WHERE: every row of parametros_sistema gets this folder.
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_ruta_temp = ?"), {temporal});
  fijaAlmacenDeRed(base, QStringLiteral("Red Demo"),
                   {ftp.urlBase() + ftp.carpeta(), ftp.usuario(), ftp.clave(), ftp.carpetaLocal()});
  base.sql(
      QStringLiteral("INSERT INTO grupos_imagenes (login, grupo_de_imagenes) VALUES "
                     "('medico@demo.cl', 'Exámenes escaneados')"));
  base.sql(
      QStringLiteral("INSERT INTO grupos_pdfs (login, grupo_de_pdfs) VALUES "
                     "('medico@demo.cl', 'Informes')"));
}

FtpDePrueba::FtpDePrueba() {
  carpeta_ = QStringLiteral("p") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  // Created directly on disk, not over FTP, so it exists before the program first connects.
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
