#pragma once
#include <QString>
#include <QStringList>

namespace plat {

// Where the program's files live: a URL base (ftp:// or ftps:// for a clinic's server,
// file:// for a folder of this machine) and, for a server, its user and password. The
// password stays in memory: it goes to libcurl and nowhere else.
struct DestinoArchivos {
  QString base;
  QString usuario;
  QString clave;
  // An ftp:// server is spoken to only over TLS (AUTH TLS before the account goes out, the
  // files encrypted too) unless this says that server is plain FTP.
  bool ftpSinTls = false;
  // A PEM file with the certificate(s) that vouch for the server; empty: the system's.
  QString certificado;
};

// The outcome of one operation. ok is false when it did not happen; error then says why in
// words for the user (never with the password).
struct ResultadoArchivos {
  bool ok = true;
  int codigo = 0;  // libcurl's code, or 0
  QString error;
  bool existe = false;  // existe(): the answer, meaningful when ok
  QStringList nombres;  // lista(): names in the folder; commands: the files they touched
  explicit operator bool() const { return ok; }
  static ResultadoArchivos falla(const QString& texto, int codigo = 0) {
    ResultadoArchivos r;
    r.ok = false;
    r.codigo = codigo;
    r.error = texto;
    return r;
  }
};

// The file store. Remote paths are relative to the base ("imagenes/imagen_1.jpg"), "/"
// separated; anything that could name a place outside the base (a "..", an absolute path, a
// drive or scheme, a backslash, a control character, also percent-encoded) is refused. Every call
// blocks its thread: windows call it through fueraDelHilo. Safe to use from several threads at
// once.
class AlmacenArchivos {
 public:
  explicit AlmacenArchivos(DestinoArchivos destino);

  ResultadoArchivos sube(const QString& local, const QString& remoto) const;
  // The local file appears only when the whole file arrived.
  ResultadoArchivos baja(const QString& remoto, const QString& local) const;
  // An exact answer for the name (not a guess from a listing).
  ResultadoArchivos existe(const QString& remoto) const;
  // File names in a folder ("" = the base); a missing folder lists nothing.
  ResultadoArchivos lista(const QString& carpeta) const;
  ResultadoArchivos borra(const QString& remoto) const;

  // The URL a remote path names (for messages and tests).
  QString url(const QString& remoto) const;

 private:
  bool esLocal() const;
  QString rutaLocalDe(const QString& remoto) const;
  DestinoArchivos d_;
};

}  // namespace plat
