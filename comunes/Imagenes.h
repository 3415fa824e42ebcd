#pragma once
#include <QImage>
#include <QLabel>
#include <QString>

namespace tv {

// Writes the picture as a JPEG file of the given quality (0 to 100). A picture that cannot be
// written raises plat::ErrorPrograma number 5.
void GuardaImagenJPG(const QImage& imagen, const QString& archivo, int calidad);

// What storing a picture produced. The name is set only once the file is verified on the
// store, so a caller keeps it with its record only then; it is empty when nothing was stored.
struct ImagenGrabada {
  QString archivoLocal;  // the temporary JPEG written for the upload
  QString nombre;        // "imagen_<id>.jpg"
  QString ruta;          // its path on the file store
  qint64 bytes = 0;      // the temporary JPEG's size
  explicit operator bool() const { return !nombre.isEmpty(); }
};

// Stores the picture of an image control on the file store: a temporary JPEG of quality 80 in
// the temporary folder, checked against the tuning parameter imagen_tamano_maximo (bytes;
// compared in KiB), uploaded as "imagen_<id>.jpg" into the images folder. Too large: the size
// message, nothing uploaded. A failed upload is told to the user. Handles its own errors.
ImagenGrabada GrabaImagen(const QLabel* control);
ImagenGrabada GrabaImagen(const QImage& imagen);
// The same for a picture read from a file: a file that cannot be read as an image is told
// ("Formato de imagen incorrecta en archivo de origen", gNumeroError 481) and nothing is
// stored; a missing file ends it without a message.
ImagenGrabada GrabaImagen(const QString& archivoOrigen);

}  // namespace tv
