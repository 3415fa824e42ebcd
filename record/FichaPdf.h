#pragma once
#include <QString>

namespace tv {

// The one renderer of a patient's record to PDF: the patient's data, allergies, GES problems
// and every consultation, newest first, with its vital signs and its five texts, as an A4
// document with selectable text. It knows no window: "a PDF" in the record uses it, and so
// can any other caller that has a record number.
class FichaPdf {
 public:
  struct Resultado {
    bool hecho = false;
    QString motivo;  // why nothing usable was written (in Spanish, for the user)
    qint64 bytes = 0;
  };

  // Writes the record of that number in the session's network to the file at ruta (created
  // or replaced, readable by its owner only). Database errors go through the retry protocol
  // (or to the caller's, when it runs inside one).
  static Resultado Genera(qint64 ficha, const QString& ruta);

  // A new empty file for a record's PDF in the temporary folder (the session's, else the
  // system's), under a name nobody can guess and readable by its owner only. Empty with the
  // reason in motivo when it cannot be made.
  static QString ArchivoTemporal(QString* motivo);
};

}  // namespace tv
