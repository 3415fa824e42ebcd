#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The roles window's statements. Writing ones check the administrator's level on the server.
class UsuariosBD {
 public:
  static plat::Sentencia RolesSql();
  static plat::Filas Roles();
  static plat::Sentencia CuentaPorRutSql(int rut, const QString& red);
  static plat::Filas CuentaPorRut(int rut, const QString& red);
  enum Resultado { Hecho = 0, SinAutorizacion = 1, LoginAjeno = 2, FaltaClave = 3 };
  // Creates or updates the account and rebuilds its permission rows from the role's detail
  // rows, in one transaction. An empty hash keeps an existing account's password.
  static int GrabaUsuarioYRol(const QString& admin, const QString& red, const QString& login,
                              int rut, const QString& dv, const QString& nombre,
                              const QString& hashClave, bool ocultaCampos, const QString& rol);
  // Takes the login out of the network (and drops the account when in no other network).
  static int EliminaUsuario(const QString& admin, const QString& red, const QString& login);
};

}  // namespace tv
