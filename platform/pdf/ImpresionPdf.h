#pragma once
#include <QString>

class QPdfDocument;
class QWidget;

namespace plat {

struct ResultadoImpresion {
  bool impreso = false;  // sent to a printer or written to the file
  QString archivo;       // the PDF written when the machine has no printer
  QString error;         // why nothing was printed ("" when the user cancelled)
};

// Prints every page of a PDF document: through the print dialog on a printer, or, on a machine
// without printers, into the given PDF file.
ResultadoImpresion ImprimePdf(QPdfDocument& documento, const QString& archivoSinImpresora,
                              QWidget* padre);

}  // namespace plat
