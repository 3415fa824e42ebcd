#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the professional search, in one place.
class BuscaProfesionalesBD {
 public:
  // The professionals with a user account of the given network whose name holds the text
  // (bound, taken literally), one row per user of the same RUT, by name.
  static plat::Filas PorNombre(const QString& texto, const QString& red);
};

}  // namespace tv
