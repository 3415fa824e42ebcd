#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include "platform/db/AjustesConexion.h"

namespace prueba {

// A fresh database for one test, copied from the migrated template that scripts/test
// prepares; dropped again when the object goes. Fails the test (throws) when the test server
// is not there: a test never skips for a missing service.
class BaseDePrueba {
 public:
  enum class Plantilla { Migrada, Vacia };
  explicit BaseDePrueba(Plantilla p = Plantilla::Migrada);
  ~BaseDePrueba();
  BaseDePrueba(const BaseDePrueba&) = delete;
  BaseDePrueba& operator=(const BaseDePrueba&) = delete;

  const plat::AjustesConexion& ajustes() const { return ajustes_; }
  const QString& nombre() const { return ajustes_.base; }
  // Writes a settings file for the program and points TERVALON_CONFIG at it: the public
  // login, as the installer writes it.
  QString escribeAjustesDelPrograma();
  // Opens the program's shared connection on this database with the settings file's public
  // login, as the program starts; with a login, then logs in as that account's own login role,
  // as "Entrar" leaves it (see entraComo). Without one, as the demo doctor when the demo
  // network is loaded (now or later, by the fixtures that load it).
  void conectaPrograma(const QString& login = QString());
  // An account for a test without the demo network, made as every account is (its login role
  // by the account trigger): its network when missing (with one centre named after it), an
  // accepted, active membership at that level, and its parameters.
  void creaCuenta(const QString& login, const QString& red = QStringLiteral("Red de Prueba"),
                  int nivel = 4);
  // Opens the program's shared connection as the settings file's public login only: the
  // program before "Entrar".
  void conectaComoPublico();
  // When the program is connected to this database as the public login and the demo network is
  // there, logs it in as the demo doctor: what most tests work as (see entraComo).
  void entraComoMedicoDemo();
  // The test's own connection to its database (superuser, not the program's).
  QSqlDatabase conexion();
  // Runs SQL as the test's own superuser (not through the program's connection).
  void sql(const QString& sentencia, const QVariantList& parametros = {});
  QVariant valor(const QString& consulta, const QVariantList& parametros = {});
  // Whether the server lets this login in with this password (its own login role, as
  // "Entrar" connects).
  bool aceptaClave(const QString& login, const QString& clave);
  // Ends, from the test's own connection, every other session on this database (the
  // program's among them), and waits until they are gone.
  void cortaSesionesDelPrograma();
  // Waits until another session on this database waits for a lock (a second workstation
  // blocked by the first); false when none did within the time.
  bool esperaSesionBloqueada(int milisegundos = 15000);

  // Settings of the test server itself (database "postgres").
  static plat::AjustesConexion ajustesServidor();
  // The public login of the settings file and its password (set by the test script as the
  // installer sets it).
  static plat::AjustesConexion ajustesPublicos(const QString& base);

 private:
  plat::AjustesConexion ajustes_;
  QTemporaryDir dir_;
  QString conexionPropia_;
};

// The program's connection logs in as this account's own login role (the server checks the
// password), with the session values "Entrar" sets for it (the login, and the role and password
// a reconnection uses). The account gets the test
// password first unless it is a demo account, whose password is known. Works on the database
// the program is connected to.
void entraComo(const QString& login);
// The password entraComo gives a login.
QString claveDePrueba(const QString& login);
// A test's own setup on the database the program is connected to, run as the test's superuser
// (not through the program's login, which may not write what a test prepares). Throw on error.
int ejecutaPrueba(const QString& sql, const QVariantList& parametros = {});
QVariant escalarPrueba(const QString& sql, const QVariantList& parametros = {});
inline int enteroPrueba(const QString& sql, const QVariantList& parametros = {}) {
  return escalarPrueba(sql, parametros).toInt();
}

}  // namespace prueba
