#include "shell/accounts/ColoresBD.h"

namespace tv {

plat::Filas ColoresBD::Perfiles() {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT colfor_nombre FROM vcolores_formularios ORDER BY colfor_nombre ASC"));
}

plat::Filas ColoresBD::Perfil(const QString& nombre) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vcolores_formularios WHERE colfor_nombre = ?"), {nombre});
}

void ColoresBD::GrabaPerfilUsuario(const QString& login, const QString& perfil, bool dashboard) {
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = ?, "
                     "parusu_mostrar_dashboard_automaticamente = ? WHERE login = ?"),
      {perfil, dashboard ? 1 : 0, login});
}

}  // namespace tv
