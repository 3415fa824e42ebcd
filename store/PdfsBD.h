#pragma once
#include <QDateTime>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the PDF store sends: the login's PDF albums, the patient's documents and their rows.
class PdfsBD {
 public:
  struct NuevoPdf {
    qint64 ficha = 0;
    QString grupo;
    QDateTime fecha;
    QString pdf;  // the file's name on the store
    QString login;
    qint64 largo = 0;
    QString origen;  // the file the user chose
    QString copiaLocal;
    QString momento;  // "yyyy/MM/dd HH:mm:ss"
    QString carpeta;  // par_ruta_pdfs
  };

  // The login's PDF albums (grupo_de_pdfs), by name.
  static plat::Filas Albumes(const QString& login);
  // The record's documents, newest first, of one album or (empty album) of all.
  static plat::Filas Lista(qint64 ficha, const QString& album);
  // One document by its id (no row when it is gone).
  static plat::Filas Detalle(qint64 id);
  static qint64 Graba(const NuevoPdf& p);
  static bool Elimina(qint64 id);
  // The largest PDF, in bytes (pdf_tamano_maximo).
  static QVariant TamanoMaximo();
};

}  // namespace tv
