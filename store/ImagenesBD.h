#pragma once
#include <QDateTime>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the image store sends: the login's albums, the patient's images and their rows.
class ImagenesBD {
 public:
  // One image as sp_grabadetalleimagenes registers it.
  struct NuevaImagen {
    qint64 ficha = 0;
    QString grupo;
    QDateTime fecha;
    QString imagen;  // the file's name on the store
    QString login;
    qint64 largo = 0;  // bytes of the stored JPEG
    QString nota;
    QString origen;  // the picture file it was made from
    QString copiaLocal;
    QString momento;  // "yyyy/MM/dd HH:mm:ss"
    QString carpeta;  // par_ruta_imagenes
  };

  // The login's albums (grupo_de_imagenes), by name.
  static plat::Filas Albumes(const QString& login);
  // The record's images, newest first, of one album or (empty album) of all.
  static plat::Filas Lista(qint64 ficha, const QString& album);
  // The id of the new row.
  static qint64 Graba(const NuevaImagen& i);
  static void GrabaNota(qint64 id, const QString& nota);
  // Answers whether a row went.
  static bool Elimina(qint64 id);
  // A file replaced on the store under its name keeps its row; its size follows.
  static void ActualizaLargo(const QString& imagen, qint64 largo);
};

}  // namespace tv
