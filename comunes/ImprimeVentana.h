#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QWidget;

namespace tv {

// Prints a window's image as it shows now: on the default printer, or, on a workstation
// without one, into a PDF file in the temporary folder, handed on by EntregaPdfImpreso. The
// controls given are hidden while the image is taken and shown again whatever happens. The
// image keeps its text (it is drawn, not photographed) and is scaled down to fit the page.
// Answers the PDF's path, or an empty text when it went to a printer. A file that cannot be
// written throws plat::ErrorPrograma (kErrorArchivo) whose text tells the user.
QString ImprimeVentana(QWidget* ventana, const QList<QWidget*>& ocultos = {});

// What printing a sheet of paper did.
struct HojaImpresa {
  bool impresa = false;  // false: the user gave up choosing the PDF file
  QString pdf;           // the PDF written, empty when a printer took it
  explicit operator bool() const { return impresa; }
};

// Prints a widget that is a sheet of paper of the given size in twips (1440 to the inch) at
// that size, one to one: on the default printer, or, on a workstation without one, into a PDF
// file the user chooses (EligeArchivoPdf), handed on by EntregaPdfImpreso. The controls given
// are hidden while it is drawn and shown again whatever happens. A file or printer that fails
// throws plat::ErrorPrograma (kErrorArchivo) whose text tells the user.
HojaImpresa ImprimeHoja(QWidget* hoja, const QSize& twips, const QList<QWidget*>& ocultos = {},
                        const QString& nombreSugerido = {});

// What every print does with the PDF it wrote for want of a printer: the desktop's viewer
// opens it; when nothing can, the user is told where the file is, to print it elsewhere.
// Answers whether the viewer opened it.
bool EntregaPdfImpreso(const QString& ruta);

// The dialog that asks where to write a PDF (object name "DialogoArchivoPdf", shown through
// the window registry so that tests can answer it). Empty when the user cancels.
QString EligeArchivoPdf(QWidget* padre, const QString& nombreSugerido);

}  // namespace tv
