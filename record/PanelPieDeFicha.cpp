#include "record/PanelPieDeFicha.h"

#include <QHBoxLayout>

namespace tv {

PanelPieDeFicha::PanelPieDeFicha(QWidget* parent) : QWidget(parent) {
  kit::marco(FrameNuevaAtencion, QStringLiteral("Nueva Atención:"));
  kit::boton(BOnuevo, QStringLiteral("Crear"));
  kit::boton(BOabortar, QStringLiteral("Abortar"));
  auto* hn = new QHBoxLayout(FrameNuevaAtencion);
  hn->addWidget(BOnuevo);
  hn->addWidget(BOabortar);
  kit::marco(Frame7, QStringLiteral("Licencia:"));
  kit::boton(BOlicencia, QStringLiteral("Licencia"));
  (new QHBoxLayout(Frame7))->addWidget(BOlicencia);
  kit::marco(FrameDigitalizacion, QStringLiteral("Digitalización:"));
  kit::boton(BOimagenes, QStringLiteral("Imágenes"));
  kit::boton(BOpdfS, QStringLiteral("PDF's"));
  auto* hd = new QHBoxLayout(FrameDigitalizacion);
  hd->addWidget(BOimagenes);
  hd->addWidget(BOpdfS);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(FrameNuevaAtencion);
  h->addWidget(Frame7);
  h->addWidget(FrameDigitalizacion);
  h->addStretch();
}

}  // namespace tv
