#pragma once
#include <QString>

namespace tv {

// The remember-me file: the network and the login, one per line. The password never goes
// into the file: it is kept in the operating system's credential store.
class Recordarme {
 public:
  struct Datos {
    QString red;
    QString login;
    QString clave;
  };
  // qv.txt in the program's folder of local data.
  static QString ruta();
  // nullopt-like: false when there is no file. Missing lines read as empty texts; a file that
  // cannot be read counts as absent.
  static bool lee(Datos* datos);
  // Replaces the file; the password goes to the credential store (a store that is not
  // available only means the password is not remembered).
  static bool graba(const Datos& datos);
  static void borra();
};

}  // namespace tv
