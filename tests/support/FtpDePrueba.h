#pragma once
#include <QString>

namespace prueba {

// The FTP server that scripts/test starts, with a folder of the test's own inside it.
class FtpDePrueba {
 public:
  FtpDePrueba();
  ~FtpDePrueba();
  QString urlBase() const;       // ftp://127.0.0.1:PORT/
  QString carpeta() const;       // the test's folder, relative to the server's root
  QString carpetaLocal() const;  // the same folder on this machine's disk
  QString usuario() const;
  QString clave() const;

 private:
  QString carpeta_;
};

}  // namespace prueba
