/*
 * Declares the static calls that list colour profiles, read one by name and save a user's choice.
 */
#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The colour window's statements.
class ColoresBD {
 public:
  static plat::Filas Perfiles();
  static plat::Filas Perfil(const QString& nombre);
  static void GrabaPerfilUsuario(const QString& login, const QString& perfil, bool dashboard);
};

}  // namespace tv
