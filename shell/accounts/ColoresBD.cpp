/*
 * Reads the colour profile names and one profile's row, and writes a user's chosen profile
 * together with the automatic dashboard flag.
 */
#include "shell/accounts/ColoresBD.h"

#include "comunes/ComunesBD.h"

namespace tv {

plat::Filas ColoresBD::Perfiles() {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT colfor_nombre FROM vcolores_formularios ORDER BY colfor_nombre ASC"));
}

// The same reading the shared colouring routine makes.
plat::Filas ColoresBD::Perfil(const QString& nombre) { return ComunesBD::PerfilDeColores(nombre); }

void ColoresBD::GrabaPerfilUsuario(const QString& login, const QString& perfil, bool dashboard) {
  // The values bind to the ? marks in order, and the flag is stored as 1 or 0.
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = ?, "
                     "parusu_mostrar_dashboard_automaticamente = ? WHERE login = ?"),
      {perfil, dashboard ? 1 : 0, login});
}

}  // namespace tv
