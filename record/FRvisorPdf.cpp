/*
 * Shows the pages of a PDF in a window with paging and zoom buttons. The view and the window share
 * documento_, which Abre must load before there is a page to show. The paging buttons go through
 * irAPagina, which clamps the number and jumps, while scrolling reaches the window through the
 * navigator's signal. Both routes end in muestraPagina, which sets the page label and enables or
 * disables the paging buttons.
 */
#include "record/FRvisorPdf.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScreen>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "platform/windows/Twips.h"

namespace tv {

using plat::twips;

namespace {
constexpr qreal kPasoZoom = 1.25;
}

FRvisorPdf::FRvisorPdf(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Visor de PDF"));
  documento_ = new QPdfDocument(this);
  VisorPdf->setParent(this);
  VisorPdf->setDocument(documento_);
  VisorPdf->setPageMode(QPdfView::PageMode::MultiPage);
  VisorPdf->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  VisorPdf->setPageSpacing(twips(150));
  kit::boton(BOanterior, QStringLiteral("< Anterior"));
  kit::boton(BOsiguiente, QStringLiteral("Siguiente >"));
  kit::boton(BOalejar, QStringLiteral("Alejar (-)"));
  kit::boton(BOacercar, QStringLiteral("Acercar (+)"));
  kit::boton(BOajustar, QStringLiteral("Ajustar al ancho"));
  kit::boton(BOcerrar, QStringLiteral("Cerrar"));
  LBarchivo->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* barra = new QHBoxLayout;
  // The list mixes buttons and a label, so the casts give it the single type the loop needs.
  for (QWidget* w : {static_cast<QWidget*>(BOanterior), static_cast<QWidget*>(LBpagina),
                     static_cast<QWidget*>(BOsiguiente)})
    barra->addWidget(w);
  barra->addSpacing(twips(300));
  for (QWidget* w : {BOalejar, BOacercar, BOajustar}) barra->addWidget(w);
  barra->addStretch(1);
  barra->addWidget(BOcerrar);
  auto* v = new QVBoxLayout(this);
  v->addLayout(barra);
  v->addWidget(VisorPdf, 1);
  v->addWidget(LBarchivo);

  // A page and a half of A4 wide, but never more than the screen gives.
  QSize tamano(twips(13500), twips(10800));
  // Without a primary screen the size stays as asked. boundedTo limits width and height
  // separately: a free area of 1000 x 700 caps them at 920 and 644.
  if (const QScreen* s = QGuiApplication::primaryScreen())
    tamano = tamano.boundedTo(s->availableGeometry().size() * 0.92);
  resize(tamano);

  connect(BOanterior, &QPushButton::clicked, this, &FRvisorPdf::BOanterior_Click);
  connect(BOsiguiente, &QPushButton::clicked, this, &FRvisorPdf::BOsiguiente_Click);
  connect(BOalejar, &QPushButton::clicked, this, &FRvisorPdf::BOalejar_Click);
  connect(BOacercar, &QPushButton::clicked, this, &FRvisorPdf::BOacercar_Click);
  connect(BOajustar, &QPushButton::clicked, this, &FRvisorPdf::BOajustar_Click);
  connect(BOcerrar, &QPushButton::clicked, this, &FRvisorPdf::BOcerrar_Click);
  connect(VisorPdf->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
          &FRvisorPdf::muestraPagina);
}

void FRvisorPdf::Form_Load() {
  ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna);
}

// The old document is closed first, so after a failure archivo() is empty and no earlier pages
// remain. A file that loads but has no pages also counts as a failure.
bool FRvisorPdf::Abre(const QString& ruta, const QString& titulo, QString* motivo) {
  documento_->close();
  archivo_.clear();
  if (documento_->load(ruta) != QPdfDocument::Error::None || documento_->pageCount() < 1) {
    if (motivo)
      *motivo = QStringLiteral("No se pudo abrir el PDF %1.").arg(QDir::toNativeSeparators(ruta));
    documento_->close();
    return false;
  }
  archivo_ = ruta;
  setWindowTitle(titulo);
  LBarchivo->setText(QStringLiteral("Archivo: ") + QDir::toNativeSeparators(ruta));
  irAPagina(0);
  return true;
}

void FRvisorPdf::irAPagina(int pagina) {
  // With no pages the upper limit below would be -1, under the lower one.
  if (documento_->pageCount() < 1) return;
  // Pages count from 0, so with 10 pages a request for -1 gives 0 and one for 10 gives 9.
  pagina = qBound(0, pagina, documento_->pageCount() - 1);
  VisorPdf->pageNavigator()->jump(pagina, QPointF());
  // The navigator signals only a change of page, so a new file opened on the page already current
  // would keep the old count without this call.
  muestraPagina(pagina);
}

void FRvisorPdf::muestraPagina(int pagina) {
  const int total = documento_->pageCount();
  LBpagina->setText(QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(total));
  BOanterior->setEnabled(pagina > 0);
  BOsiguiente->setEnabled(pagina + 1 < total);
}

void FRvisorPdf::BOanterior_Click() { irAPagina(VisorPdf->pageNavigator()->currentPage() - 1); }

void FRvisorPdf::BOsiguiente_Click() { irAPagina(VisorPdf->pageNavigator()->currentPage() + 1); }

void FRvisorPdf::BOacercar_Click() {
  // The view uses the zoom factor only in Custom mode. The steps stop at 6.0: 5.0 x 1.25 = 6.25
  // becomes 6.0.
  VisorPdf->setZoomMode(QPdfView::ZoomMode::Custom);
  VisorPdf->setZoomFactor(qMin(VisorPdf->zoomFactor() * kPasoZoom, 6.0));
}

void FRvisorPdf::BOalejar_Click() {
  VisorPdf->setZoomMode(QPdfView::ZoomMode::Custom);
  VisorPdf->setZoomFactor(qMax(VisorPdf->zoomFactor() / kPasoZoom, 0.2));
}

void FRvisorPdf::BOajustar_Click() { VisorPdf->setZoomMode(QPdfView::ZoomMode::FitToWidth); }

void FRvisorPdf::BOcerrar_Click() { Unload(); }

}  // namespace tv
