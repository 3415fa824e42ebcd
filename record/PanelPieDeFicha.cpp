/*
 * Builds the foot of the record: the buttons get their texts, each titled frame takes its own
 * buttons in a row, and a grid places the frames. No signal is connected here, so what a press
 * does is up to the panel's owner.
 */
#include "record/PanelPieDeFicha.h"

#include <QGridLayout>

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
  // Under the list of past consultations, in its narrow column.
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 0, 0, 0);
  // Spans both columns, as the two frames below take one each.
  g->addWidget(FrameNuevaAtencion, 0, 0, 1, 2);
  g->addWidget(Frame7, 1, 0);
  g->addWidget(FrameDigitalizacion, 1, 1);
}

}  // namespace tv
