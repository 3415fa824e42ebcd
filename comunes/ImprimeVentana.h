#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace tv {

// Prints a window's image as it shows now: on the default printer, or, on a workstation
// without one, into a PDF file in the temporary folder that the desktop then opens. The
// controls given are hidden while the image is taken and shown again whatever happens. The
// image keeps its text (it is drawn, not photographed) and is scaled down to fit the page.
// Answers the PDF's path, or an empty text when it went to a printer. A file that cannot be
// written throws plat::ErrorPrograma (kErrorArchivo) whose text tells the user.
QString ImprimeVentana(QWidget* ventana, const QList<QWidget*>& ocultos = {});

}  // namespace tv
