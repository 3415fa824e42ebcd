#pragma once

#include <QSize>

class QWidget;

namespace plat {

// Sizes in the program are given in twips (1/1440 inch): 15 twips are one pixel at 96 dpi,
// scaled by the screen's logical dpi.
int twips(int n);
// The other way round, for reading a size back.
int aTwips(int pixeles);

// A size fixed in the design, in twips, as a floor: the widget keeps that width, height or
// size, but never less than its content needs (its minimum size hint; for a one-line box also
// the height of its line). A larger font, more rows or a longer text make it grow instead of
// being cut off; it follows whenever its content changes.
void fijaAncho(QWidget* w, int twipsAncho);
void fijaAlto(QWidget* w, int twipsAlto);
void fijaTamano(QWidget* w, int twipsAncho, int twipsAlto);

// What a control needs to show its content whole: its minimum size hint, and for a one-line
// box (line edit, combo, spin or date box) the height of its line.
QSize tamanoNecesario(const QWidget* w);

}  // namespace plat
