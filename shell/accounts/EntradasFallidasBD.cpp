/*
 * Builds the failed-login query for one network, with the moment already formatted as day-first
 * text, and runs that same statement in DeLaRed.
 */
#include "shell/accounts/EntradasFallidasBD.h"

namespace tv {

plat::Sentencia EntradasFallidasBD::DeLaRedSql(const QString& red) {
  return {
      QStringLiteral("SELECT to_char(momento, 'DD/MM/YYYY HH24:MI:SS') AS momento, login, "
                     "nombre, direccion, intentos, motivo FROM tv_entradas_fallidas_de_la_red(?)"),
      {red}};
}

plat::Filas EntradasFallidasBD::DeLaRed(const QString& red) {
  return plat::BaseDeDatos::consulta(DeLaRedSql(red));
}

}  // namespace tv
