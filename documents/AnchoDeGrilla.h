#pragma once
#include <QScreen>
#include <QScrollBar>

#include "platform/grid/FlexGrid.h"
#include "platform/windows/Twips.h"

namespace tv {

// A grid as wide as its shown columns beside its scroll bar, so that they read side by side:
// never narrower than designed, never wider than the screen leaves it (its window's borders
// and margins aside).
inline void anchoParaColumnas(plat::FlexGrid* g, int twipsDiseno) {
  int ancho = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < g->columnCount(); ++c)
    if (!g->isColumnHidden(c)) ancho += g->columnWidth(c);
  if (const QScreen* s = g->screen()) ancho = qMin(ancho, s->availableGeometry().width() - 60);
  plat::fijaAncho(g, qMax(twipsDiseno, plat::aTwips(ancho) + 15));
}

}  // namespace tv
