#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The user parameter window's statements.
class ParametrosUsuarioBD {
 public:
  static plat::Filas ParametrosDe(const QString& login);
  static void GrabaRutas(const QString& login, const QString& rutaImagenes,
                         const QString& rutaPDFs);
};

}  // namespace tv
