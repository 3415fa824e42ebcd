#pragma once
#include <QString>

namespace plat {

// Password hashes: Argon2id in the PHP-compatible text form ("$argon2id$v=19$...").
class Claves {
 public:
  // Hashes with the interactive cost (about a tenth of a second). Empty on failure.
  static QString hash(const QString& clave);
  // Constant-time check of a password against a stored hash; false for anything malformed.
  static bool verifica(const QString& clave, const QString& hashGuardado);
  // Tests and the demo loader may lower the cost to the minimum the library accepts.
  static void setCostoMinimo(bool minimo);
};

}  // namespace plat
