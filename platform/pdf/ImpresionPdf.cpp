/*
 * Prints a loaded PDF by rendering each page to an image and drawing it on a QPrinter. The printer
 * is set up first, by the dialog or as a PDF file, and one painter then serves all the pages.
 */
#include "platform/pdf/ImpresionPdf.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace plat {

ResultadoImpresion ImprimePdf(QPdfDocument& documento, const QString& archivoSinImpresora,
                              QWidget* padre) {
  ResultadoImpresion r;
  if (documento.status() != QPdfDocument::Status::Ready || documento.pageCount() == 0) {
    r.error = QStringLiteral("No hay un documento cargado para imprimir.");
    return r;
  }
  QPrinter impresora(QPrinter::HighResolution);
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(archivoSinImpresora);
    r.archivo = archivoSinImpresora;
  } else {
    QPrintDialog dialogo(&impresora, padre);
    // Cancelling leaves impreso false and error empty, which is how the caller tells it from a
    // failure.
    if (dialogo.exec() != QDialog::Accepted) return r;
  }
  QPainter p;
  if (!p.begin(&impresora)) {
    r.error = QStringLiteral("No se pudo iniciar la impresión.");
    return r;
  }
  // Capped at 300 to bound each image's memory: an A4 page of 595 by 842 points becomes about 2479
  // by 3508 pixels.
  const double dpi = qMin(impresora.resolution(), 300);
  for (int i = 0; i < documento.pageCount(); ++i) {
    if (i > 0) impresora.newPage();
    const QSizeF puntos = documento.pagePointSize(i);
    const QSize pixeles = (puntos * dpi / 72.0).toSize();
    QImage pagina(pixeles, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    // The renderer leaves the background transparent: laid over white.
    QPainter sobre(&pagina);
    sobre.drawImage(0, 0, documento.render(i, pixeles));
    sobre.end();
    const QRect area = p.viewport();
    // Fits the page into the printable area without distortion, whatever the printer's real
    // resolution.
    QSize ajustada = pixeles.scaled(area.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(area.topLeft(), ajustada), pagina);
  }
  p.end();
  r.impreso = true;
  return r;
}

}  // namespace plat
