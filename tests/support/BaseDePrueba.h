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
  // Writes a settings file for the program and points TERVALON_CONFIG at it.
  QString escribeAjustesDelPrograma();
  // Opens the program's shared connection on this database.
  void conectaPrograma();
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

 private:
  plat::AjustesConexion ajustes_;
  QTemporaryDir dir_;
  QString conexionPropia_;
};

}  // namespace prueba
