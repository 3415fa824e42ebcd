#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the patient search, in one place. Each looks only at the patients of
// the given care network; the typed text is bound, never part of the statement. A search that
// lists patients is recorded in the access log (who, when, what was searched).
class BuscarPacienteBD {
 public:
  // The text anywhere in the name, first 100 by name.
  static plat::Filas PorPalabra(const QString& palabra, const QString& red);
  // The two surnames as one piece of the name, first 120 by name.
  static plat::Filas PorApellidos(const QString& apellidos, const QString& red);
  static plat::Filas PorRut(int rut, const QString& red);
};

}  // namespace tv
