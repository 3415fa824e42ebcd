#pragma once
#include <QString>

#include "platform/ftp/AlmacenArchivos.h"
#include "tests/support/BaseDePrueba.h"

namespace prueba {

// A care network's own account on the test FTP server: its URL is the account's whole
// world, the folder tree on this machine's disk that nothing else opens.
struct CuentaDeRed {
  QString url;  // ftp://127.0.0.1:PORT/
  QString usuario;
  QString clave;
  QString carpetaLocal;
};

// The FTP server that scripts/test starts, with a folder of the test's own inside it. It
// speaks only over TLS, with a certificate of the run's own.
class FtpDePrueba {
 public:
  // The server's network accounts: 1 and 2, each shut in its own folder tree.
  static CuentaDeRed cuentaDeRed(int n);
  // The PEM file that vouches for the server.
  static QString certificado();
  // The store of an account (below carpeta, if given), reached over TLS with that certificate.
  static plat::DestinoArchivos destinoDe(const CuentaDeRed& cuenta, const QString& carpeta = {});
  // Writes the [almacen] group of a settings file: TLS with the server's certificate.
  static void escribeAjustesDelAlmacen(const QString& rutaAjustes);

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

// Gives the network that account as its own store (as tervalon-admin almacen does).
void fijaAlmacenDeRed(BaseDePrueba& base, const QString& red, const CuentaDeRed& cuenta);

// The demo network's store on this server, the demo doctor's albums "Exámenes escaneados"
// (images) and "Informes" (PDFs), and `temporal` as the folder the program copies files in.
void preparaAlmacenDelMedico(BaseDePrueba& base, const FtpDePrueba& ftp, const QString& temporal);

}  // namespace prueba
