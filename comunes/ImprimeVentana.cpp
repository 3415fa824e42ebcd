#include "comunes/ImprimeVentana.h"

#include <QDir>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QWidget>

#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Escritorio.h"

namespace tv {
namespace {

// Shows again what it hid, also when printing throws.
class Ocultos {
 public:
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
  QList<QWidget*> ocultos_;
};

void dibuja(QWidget* ventana, QPrinter& impresora) {
  QPicture imagen;
  {
    QPainter p(&imagen);
    ventana->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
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
  const double ancho = ventana->width() * escalaX, alto = ventana->height() * escalaY;
  const double f = qMin(1.0, qMin(pagina.width() / ancho, pagina.height() / alto));
  p.scale(f, f);
  p.drawPicture(0, 0, imagen);
  p.end();
}

}  // namespace

QString ImprimeVentana(QWidget* ventana, const QList<QWidget*>& ocultos) {
  Ocultos guarda(ocultos);
  const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
  if (!predeterminada.isNull()) {
    QPrinter impresora(predeterminada, QPrinter::HighResolution);
    dibuja(ventana, impresora);
    return {};
  }
  const QString carpeta = sesion().parametros.gRutaTemporal.isEmpty()
                              ? QDir::tempPath()
                              : sesion().parametros.gRutaTemporal;
  const QString ruta = QDir(carpeta).filePath(QStringLiteral("impresion_") + GeneraIdUnico() +
                                              QStringLiteral(".pdf"));
  QPrinter impresora(QPrinter::HighResolution);
  impresora.setOutputFormat(QPrinter::PdfFormat);
  impresora.setOutputFileName(ruta);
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
  plat::Escritorio::abre(QUrl::fromLocalFile(ruta));
  return ruta;
}

}  // namespace tv
