/*
 * Prints a widget by recording its drawing and replaying it on the default printer or, when there
 * is none, into a PDF. While drawing, an Ocultos guard keeps the given widgets off the output.
 * ImprimeHoja makes the page the size of the sheet and asks where to save the PDF, whereas
 * ImprimeVentana shrinks the window to fit the page and writes to the temporary folder unasked. A
 * finished PDF goes to EntregaPdfImpreso, and it stays on disk whether or not it could be opened.
 */
#include "comunes/ImprimeVentana.h"

#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QWidget>

#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/dialogs/ListaDeArchivos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"

namespace tv {
namespace {

const QString kSinVisor = QStringLiteral(
    "No hay impresora instalada: el documento impreso quedó en %1, pero no se pudo abrir: este "
    "equipo no tiene un programa que muestre archivos PDF. Cópielo a un equipo con impresora o "
    "con un visor de PDF para imprimirlo.");

// Shows again what it hid, also when printing throws.
class Ocultos {
 public:
  // Only widgets not already hidden are noted, so the destructor never reveals one that was hidden
  // before. Null entries are skipped, and a widget listed twice is noted once, since it is already
  // hidden the second time.
  explicit Ocultos(const QList<QWidget*>& ws) {
    for (QWidget* w : ws)
      if (w && !w->isHidden()) {
        w->hide();
        ocultos_ << w;
      }
  }
  ~Ocultos() {
    for (QWidget* w : ocultos_) w->show();
  }

 private:
  // Not owned: these widgets must outlive the guard, which calls show() on them when it ends.
  QList<QWidget*> ocultos_;
};

// Draws the window, or only the given part of it, from its top left corner.
void dibuja(QWidget* ventana, QPrinter& impresora, const QRect& parte = {}) {
  // Recording drawing commands instead of pixels lets text and lines come out at the printer's own
  // resolution.
  QPicture imagen;
  {
    // This painter lives in its own block because the recording must be finished before it is
    // replayed below.
    QPainter p(&imagen);
    // An empty region means the whole widget. Passing DrawChildren alone leaves out the window's
    // background, which would otherwise be printed too.
    ventana->render(&p, QPoint(), parte.isEmpty() ? QRegion() : QRegion(parte),
                    QWidget::DrawChildren);
  }
  QPainter p;
  if (!p.begin(&impresora))
    throw plat::ErrorPrograma(plat::kErrorArchivo,
                              QStringLiteral("No se pudo imprimir: la impresora no respondió."));
  // The picture is drawn at the printer's resolution; shrink it when it is wider or taller
  // than the page.
  const QRectF pagina = impresora.pageRect(QPrinter::DevicePixel);
  const double escalaX = double(impresora.logicalDpiX()) / ventana->logicalDpiX();
  const double escalaY = double(impresora.logicalDpiY()) / ventana->logicalDpiY();
  const QSize tamano = parte.isEmpty() ? ventana->size() : parte.size();
  const double ancho = tamano.width() * escalaX, alto = tamano.height() * escalaY;
  // A 960 by 480 pixel window at 96 dpi on a 1200 dpi printer is scaled by 12.5 to 12000 by 6000.
  // On a page 9600 wide and 12000 high f is 0.8. The limit of 1.0 keeps small windows from being
  // enlarged, and one factor for both axes keeps the proportions.
  const double f = qMin(1.0, qMin(pagina.width() / ancho, pagina.height() / alto));
  p.scale(f, f);
  p.drawPicture(0, 0, imagen);
  p.end();
}

// Falls back to the system's temporary folder when the session names none.
QString carpetaTemporal() {
  return sesion().parametros.gRutaTemporal.isEmpty() ? QDir::tempPath()
                                                     : sesion().parametros.gRutaTemporal;
}

// A page of the sheet's own size, without margins: the sheet lands on it one to one.
void hojaDelTamano(QPrinter& impresora, const QSize& twips) {
  // There are 1440 twips to the inch, so 12240 by 15840 twips make a page of 8.5 by 11 inches.
  // ExactMatch keeps Qt from replacing the size with a similar standard one.
  impresora.setPageSize(QPageSize(QSizeF(twips.width() / 1440.0, twips.height() / 1440.0),
                                  QPageSize::Inch, QString(), QPageSize::ExactMatch));
  impresora.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Makes the page rectangle cover the whole paper, so dibuja does not shrink the sheet to allow
  // for margins.
  impresora.setFullPage(true);
}

}  // namespace

// False means only that no program opened the file. The user has then been told where it is.
bool EntregaPdfImpreso(const QString& ruta) {
  if (plat::Escritorio::abre(QUrl::fromLocalFile(ruta))) return true;
  plat::Dialogos::mensaje(kSinVisor.arg(QDir::toNativeSeparators(ruta)), QMessageBox::Ok,
                          QMessageBox::Warning);
  return false;
}

QString EligeArchivoPdf(QWidget* padre, const QString& nombreSugerido) {
  QFileDialog d(padre, QStringLiteral("Guardar la hoja como PDF"));
  d.setObjectName(QStringLiteral("DialogoArchivoPdf"));
  // Qt's own dialog, so that every text is the program's Spanish.
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  plat::ListaDeArchivosEnEspanol(&d);
  d.setAcceptMode(QFileDialog::AcceptSave);
  d.setFileMode(QFileDialog::AnyFile);
  d.setNameFilter(QStringLiteral("Archivos PDF (*.pdf)"));
  d.setDefaultSuffix(QStringLiteral("pdf"));
  d.setLabelText(QFileDialog::LookIn, QStringLiteral("Guardar en:"));
  d.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre del archivo:"));
  d.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
  d.setLabelText(QFileDialog::Accept, QStringLiteral("Guardar"));
  d.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  d.setDirectory(QDir::homePath());
  // Done after the folder is set, so a suggestion without a path refers to the home folder.
  if (!nombreSugerido.isEmpty()) d.selectFile(nombreSugerido);
  if (plat::Ventanas::muestraModal(&d) != QDialog::Accepted) return {};
  const QStringList elegidos = d.selectedFiles();
  if (elegidos.isEmpty() || elegidos.first().isEmpty()) return {};
  QString ruta = elegidos.first();
  // The default suffix is added only to names without an extension, so "hoja.txt" arrives here
  // unchanged and becomes "hoja.txt.pdf".
  if (!ruta.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) ruta += QStringLiteral(".pdf");
  return ruta;
}

HojaImpresa ImprimeHoja(QWidget* hoja, const QSize& twips, const QList<QWidget*>& ocultos,
                        const QString& nombreSugerido) {
  // The paper: what lies beyond it on the widget is not printed.
  const QRect papel(0, 0, plat::twips(twips.width()), plat::twips(twips.height()));
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  if (!predeterminada.isNull()) {
    Ocultos guarda(ocultos);
    QPrinter impresora(predeterminada, QPrinter::HighResolution);
    hojaDelTamano(impresora, twips);
    dibuja(hoja, impresora, papel);
    return {true, {}};
  }
  // Asked before anything is hidden, so the sheet stays whole behind the dialog. Cancelling
  // returns an empty result with nothing written.
  const QString ruta = EligeArchivoPdf(hoja->window(), nombreSugerido);
  if (ruta.isEmpty()) return {};
  Ocultos guarda(ocultos);
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(ruta);
  hojaDelTamano(impresora, twips);
  impresora.setDocName(hoja->window()->windowTitle());
  try {
    dibuja(hoja, impresora, papel);
  } catch (const plat::ErrorPrograma&) {
    // Replaces dibuja's message about a printer that did not respond, which would mislead here,
    // with one naming the PDF.
    throw plat::ErrorPrograma(
        plat::kErrorArchivo,
        QStringLiteral("No se pudo escribir el PDF %1. Revisa que la carpeta exista y que se "
                       "pueda escribir en ella.")
            .arg(QDir::toNativeSeparators(ruta)));
  }
  // The answer is not needed: the sheet counts as printed once the PDF is written.
  EntregaPdfImpreso(ruta);
  return {true, ruta};
}

QString ImprimeVentana(QWidget* ventana, const QList<QWidget*>& ocultos) {
  // Placed first so that it covers both the printer and the PDF branch, and restores the widgets
  // when either one throws.
  Ocultos guarda(ocultos);
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  if (!predeterminada.isNull()) {
    QPrinter impresora(predeterminada, QPrinter::HighResolution);
    dibuja(ventana, impresora);
    // An empty path tells the caller that the output went to a printer and no file was made.
    return {};
  }
  const QString carpeta = carpetaTemporal();
  const QString ruta = QDir(carpeta).filePath(QStringLiteral("impresion_") + GeneraIdUnico() +
                                              QStringLiteral(".pdf"));
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(ruta);
  // No printer is there to supply a paper size, so Letter is set, and dibuja shrinks a larger
  // window to fit it.
  impresora.setPageSize(QPageSize(QPageSize::Letter));
  impresora.setDocName(ventana->windowTitle());
  try {
    dibuja(ventana, impresora);
  } catch (const plat::ErrorPrograma&) {
    throw plat::ErrorPrograma(
        plat::kErrorArchivo,
        QStringLiteral("No hay una impresora predeterminada y no se pudo escribir el PDF en la "
                       "carpeta %1. Revisa que la carpeta exista y que se pueda escribir en ella.")
            .arg(QDir::toNativeSeparators(carpeta)));
  }
  EntregaPdfImpreso(ruta);
  return ruta;
}

}  // namespace tv
