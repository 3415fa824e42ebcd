/*
 * Holds the SQL for the image store: it lists albums and images, registers new ones, and changes
 * or deletes their rows. Values are bound to placeholders and never pasted into the text. Only
 * rows are touched here; the image files are not.
 */
#include "store/ImagenesBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas ImagenesBD::Albumes(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT grupo_de_imagenes FROM vgrupos_imagenes WHERE login = ? "
                     "ORDER BY grupo_de_imagenes ASC"),
      {login});
}

plat::Filas ImagenesBD::Lista(qint64 ficha, const QString& album) {
  // An empty album means no album filter. Both queries break ties on the date by the higher id, so
  // images of the same day keep a fixed order.
  if (album.isEmpty())
    return BaseDeDatos::consulta(
        QStringLiteral("SELECT * FROM vdetalle_imagenes WHERE ficha_paciente = ? "
                       "ORDER BY fecha_imagen DESC, idimagen DESC"),
        {ficha});
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vdetalle_imagenes WHERE ficha_paciente = ? "
                     "AND grupo_de_imagenes = ? ORDER BY fecha_imagen DESC, idimagen DESC"),
      {ficha, album});
}

qint64 ImagenesBD::Graba(const NuevaImagen& i) {
  // The twelve values follow the placeholders by position, while 'JPG' and 0 are fixed in the
  // text. The value after origen is its length in characters: "C:/a.jpg" gives 8.
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_grabadetalleimagenes(?, ?, ?, ?, ?, ?, ?, 'JPG', ?, ?, ?, "
                            "?, 0, ?)"),
             {i.ficha, i.grupo, i.fecha, i.imagen, i.login, i.largo, i.nota, i.origen,
              int(i.origen.size()), i.copiaLocal, i.momento, i.carpeta})
      .toLongLong();
}

void ImagenesBD::GrabaNota(qint64 id, const QString& nota) {
  BaseDeDatos::ejecuta(QStringLiteral("UPDATE detalle_imagenes SET nota = ? WHERE idimagen = ?"),
                       {nota, id});
}

bool ImagenesBD::Elimina(qint64 id) {
  // False when no row has this id, for instance because it was already deleted.
  return BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM detalle_imagenes WHERE idimagen = ?"),
                              {id}) > 0;
}

void ImagenesBD::ActualizaLargo(const QString& imagen, qint64 largo) {
  // Matched by file name and not by id, so every row that points to that file gets the new size.
  BaseDeDatos::ejecuta(QStringLiteral("UPDATE detalle_imagenes SET largo = ? WHERE imagen = ?"),
                       {largo, imagen});
}

}  // namespace tv
