#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the album editors, for the image albums or the PDF albums.
class AlbumesBD {
 public:
  enum class Tipo { Imagenes, Pdfs };
  // The login's albums (id, nombre), by name.
  static plat::Filas Lista(Tipo t, const QString& login);
  // How many of the login's files are filed in the album.
  static qint64 Archivos(Tipo t, const QString& album, const QString& login);
  // Whether the login has an album of that name.
  static bool Existe(Tipo t, const QString& album, const QString& login);
  static void Inserta(Tipo t, const QString& login, const QString& album);
  static void Elimina(Tipo t, qint64 id);
  static void Renombra(Tipo t, qint64 id, const QString& nuevo);
};

}  // namespace tv
