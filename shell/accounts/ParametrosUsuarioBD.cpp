/*
 * Reads a login's rows of parametros_de_usuarios and saves its two paths through a server
 * function.
 */
#include "shell/accounts/ParametrosUsuarioBD.h"

namespace tv {

plat::Filas ParametrosUsuarioBD::ParametrosDe(const QString& login) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"), {login});
}

void ParametrosUsuarioBD::GrabaRutas(const QString& login, const QString& rutaImagenes,
                                     const QString& rutaPDFs) {
  // The function is called through a SELECT, hence consulta; its result is not used.
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabaparametrosdeusuarios(?, ?, ?)"),
                              {login, rutaImagenes, rutaPDFs});
}

}  // namespace tv
