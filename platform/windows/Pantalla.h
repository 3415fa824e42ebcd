#pragma once
#include <QWidget>

class QTableView;

namespace plat {

// A widget inside a frameless scroll area that fills the window: the window's content goes on
// it, so a window larger than the screen scrolls instead of running off its edges.
QWidget* contenidoDesplazable(QWidget* ventana);

// Keeps a window inside the available area of its screen: a larger one is made smaller (its
// content then scrolls, when it sits on a contenidoDesplazable) and moved so that its title
// and edges stay visible.
// It also grows the window (never shrinks it), as far as the screen allows, until each grid it
// shows has its columns side by side and the rows below its titles its "filasVisibles"
// property asks for (kFilasMinimas when it has none).
void ajustaAPantalla(QWidget* ventana);

// Rows a grid shows below its titles at the least.
constexpr int kFilasMinimas = 3;

// Grows the window that holds the grid, as far as the screen allows, until the grid shows all
// its columns side by side and `filas` rows below its titles (kFilasMinimas at the least; fewer
// when it has fewer). Room the grid's layout does not hand to the grid is not taken: the
// window keeps the size that helped. Never shrinks the window. A window on view, grown here or
// by its layout, is kept whole on the screen.
void creceParaGrilla(QTableView* grilla, int filas = kFilasMinimas);

}  // namespace plat
