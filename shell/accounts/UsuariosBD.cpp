/*
 * Builds and runs the statements for roles and accounts. The two lookups keep their SQL in a
 * separate Sentencia, which a caller can take without running it; the two writes each call one
 * server function and return its integer answer.
 */
#include "shell/accounts/UsuariosBD.h"

namespace tv {

plat::Sentencia UsuariosBD::RolesSql() {
  return {QStringLiteral("SELECT nombre_rol FROM roles ORDER BY nombre_rol ASC"), {}};
}

plat::Filas UsuariosBD::Roles() { return plat::BaseDeDatos::consulta(RolesSql()); }

plat::Sentencia UsuariosBD::CuentaPorRutSql(int rut, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traeusuarioporrut(?, ?)"), {rut, red}};
}

plat::Filas UsuariosBD::CuentaPorRut(int rut, const QString& red) {
  return plat::BaseDeDatos::consulta(CuentaPorRutSql(rut, red));
}

int UsuariosBD::GrabaUsuarioYRol(const QString& admin, const QString& red, const QString& login,
                                 int rut, const QString& dv, const QString& nombre,
                                 const QString& hashClave, bool ocultaCampos, const QString& rol) {
  // Values are bound by position, so this list must follow the order of the question marks. The
  // flag is the eighth, sent as 1 or 0 and cast to smallint.
  return plat::BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_grabausuariorol(?, ?, ?, ?, ?, ?, ?, ?::smallint, ?)"),
             {admin, red, login, rut, dv, nombre, hashClave, ocultaCampos ? 1 : 0, rol})
      .toInt();
}

int UsuariosBD::EliminaUsuario(const QString& admin, const QString& red, const QString& login) {
  return plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_eliminausuariodelared(?, ?, ?)"),
                                    {admin, red, login})
      .toInt();
}

}  // namespace tv
