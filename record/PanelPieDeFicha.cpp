#include "record/PanelPieDeFicha.h"

#include <QHBoxLayout>

namespace tv {

PanelPieDeFicha::PanelPieDeFicha(QWidget* parent) : QWidget(parent) {
  kit::boton(BOnuevo, QStringLiteral("Crear"));
  kit::boton(BOabortar, QStringLiteral("Abortar"));
  kit::boton(BOlicencia, QStringLiteral("Licencia"));
  kit::boton(BOimagenes, QStringLiteral("Imágenes"));
  kit::boton(BOpdfS, QStringLiteral("PDF's"));
  kit::enFila(kit::marco(FrameNuevaAtencion, QStringLiteral("Nueva Atención:")),
              {BOnuevo, BOabortar});
  kit::enFila(kit::marco(Frame7, QStringLiteral("Licencia:")), {BOlicencia});
  kit::enFila(kit::marco(FrameDigitalizacion, QStringLiteral("Digitalización:")),
              {BOimagenes, BOpdfS});
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(FrameNuevaAtencion);
  h->addWidget(Frame7);
  h->addWidget(FrameDigitalizacion);
  h->addStretch();
}

}  // namespace tv
