#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The failed logins of a network's accounts, as the server saw them: refused passwords (also
// those tried straight against a user's login role) and logins asked for without a login
// following. The server answers its administrator only.
class EntradasFallidasBD {
 public:
  static plat::Sentencia DeLaRedSql(const QString& red);
  static plat::Filas DeLaRed(const QString& red);
};

}  // namespace tv
