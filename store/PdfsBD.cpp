/*
 * Holds the SQL for the PDF store: albums, document lists, single documents, registration,
 * deletion and the size limit. As with the images, values are bound by position and only database
 * rows are touched, not the files.
 */
#include "store/PdfsBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas PdfsBD::Albumes(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT grupo_de_pdfs FROM grupos_pdfs WHERE login = ? "
                     "ORDER BY grupo_de_pdfs ASC"),
      {login});
}

plat::Filas PdfsBD::Lista(qint64 ficha, const QString& album) {
  // With an empty album the documents of all albums come back. Equal dates are ordered by the
  // higher id first.
  if (album.isEmpty())
    return BaseDeDatos::consulta(
        QStringLiteral("SELECT * FROM vdetalle_pdfs WHERE ficha_paciente = ? "
                       "ORDER BY fecha_pdf DESC, idpdf DESC"),
        {ficha});
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vdetalle_pdfs WHERE ficha_paciente = ? AND grupo_de_pdfs = ? "
                     "ORDER BY fecha_pdf DESC, idpdf DESC"),
      {ficha, album});
}

plat::Filas PdfsBD::Detalle(qint64 id) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vdetalle_pdfs WHERE idpdf = ?"), {id});
}

qint64 PdfsBD::Graba(const NuevoPdf& p) {
  // Eleven values fill the placeholders in order, with 'PDF' and 0 fixed in the text; there is no
  // note, unlike an image.
  return BaseDeDatos::escalar(
             QStringLiteral(
                 "SELECT sp_grabadetallepdfs(?, ?, ?, ?, ?, ?, 'PDF', ?, ?, ?, ?, 0, ?)"),
             {p.ficha, p.grupo, p.fecha, p.pdf, p.login, p.largo, p.origen, int(p.origen.size()),
              p.copiaLocal, p.momento, p.carpeta})
      .toLongLong();
}

bool PdfsBD::Elimina(qint64 id) {
  return BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM detalle_pdfs WHERE idpdf = ?"), {id}) > 0;
}

QVariant PdfsBD::TamanoMaximo() {
  // Returned as a QVariant without conversion, so the caller can still tell a missing value from a
  // number.
  return BaseDeDatos::escalar(QStringLiteral("SELECT pdf_tamano_maximo FROM parametros_sintonia"));
}

}  // namespace tv
