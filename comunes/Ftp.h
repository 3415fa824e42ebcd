#pragma once
#include <QString>

#include "platform/ftp/AlmacenArchivos.h"

namespace tv {

// The program's file store: the entered network's own, read at "Entrar" and kept in the
// session: the base URL gServidorFTP (ftp:// or ftps:// for a clinic's server, file:// for this
// machine, "~" standing for the user's home) with gUsuarioFTP and gClaveFTP. Remote paths are
// relative to the base, e.g. UneRutaRemota(par_ruta_imagenes, name).
//
// Each routine runs its transfer off the window thread while the window keeps painting, and
// reports every failure in its result (ok false, error for the user).
using ResultadoFTP = plat::ResultadoArchivos;

// Whether exactly that file is there (result.existe when result.ok).
ResultadoFTP ExisteArchivoFTP(const QString& rutaRemota);
ResultadoFTP SubeArchivoFTP(const QString& archivoLocal, const QString& rutaRemota);
ResultadoFTP BajaArchivoFTP(const QString& rutaRemota, const QString& archivoLocal);

// Runs one command line of the stores, in place of an external FTP client and its script:
//   put <local> <remote>      get <remote> [<local>]
//   mget <pattern>            mdelete <pattern>        delete <remote>
// Arguments holding spaces go between double quotes. Patterns use * and ? on the file names
// of one folder ("respaldos/respaldo_12*.pdf"); mget and a get without a local name write into
// carpetaLocal. Nothing is written to disk but the files themselves, and no shell is involved.
// result.nombres lists the files the command touched.
ResultadoFTP EjecutaComandoFTP(const QString& comando, const QString& carpetaLocal = {});

// A folder parameter and a file name joined with one "/".
QString UneRutaRemota(const QString& carpeta, const QString& nombre);

// How the program speaks to an ftp:// store, from the [almacen] group of the settings file:
//   ftp_sin_tls=true   the server is plain FTP (account and files in the clear); otherwise
//                      TLS is required and a server without it is refused
//   certificado=PATH   a PEM file vouching for the server's certificate (relative to the
//                      settings file's folder, "~" the user's home); empty: the system's
struct AjustesDelAlmacen {
  bool ftpSinTls = false;
  QString certificado;  // absolute, or empty
};
// Reads the given settings file (by default the program's); a missing file or group gives
// the defaults: TLS required, the system's certificates.
AjustesDelAlmacen LeeAjustesDelAlmacen(const QString& rutaAjustes = {});

// The store as the session names it.
plat::DestinoArchivos DestinoFTP();
// A store named the same way by other values (a server, its user and password); the
// settings file says how to speak to it.
plat::DestinoArchivos DestinoFTP(const QString& servidor, const QString& usuario,
                                 const QString& clave);

}  // namespace tv
