#pragma once
#include <QLayout>
#include <QScreen>
#include <QScrollBar>

#include "platform/grid/FlexGrid.h"
#include "platform/windows/Pantalla.h"
#include "platform/windows/Twips.h"

namespace tv {

// A grid as wide as its shown columns beside its scroll bar, so that they read side by side:
// never narrower than designed, never wider than the screen leaves it (its window's borders
// and margins aside).
inline void anchoParaColumnas(plat::FlexGrid* g, int twipsDiseno) {
  int ancho = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < g->columnCount(); ++c)
    if (!g->isColumnHidden(c)) ancho += g->columnWidth(c);
  // What stands beside the grid in its window keeps its room.
  const QWidget* w = g->window();
  const int alLado = w && w != g ? qMax(0, w->sizeHint().width() - g->width()) : 0;
  if (const QScreen* s = g->screen())
    ancho = qMin(ancho, s->availableGeometry().width() - 60 - alLado);
  plat::fijaAncho(g, qMax(twipsDiseno, plat::aTwips(ancho) + 15));
  // A window already shown that grew with its grid stays on the screen.
  if (w && w != g && w->isVisible()) {
    auto* v = const_cast<QWidget*>(w);
    if (v->layout()) v->layout()->activate();
    plat::ajustaAPantalla(v);
  }
}

}  // namespace tv
