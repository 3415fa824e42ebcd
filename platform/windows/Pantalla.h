#pragma once
#include <QWidget>

namespace plat {

// A widget inside a frameless scroll area that fills the window: the window's content goes on
// it, so a window larger than the screen scrolls instead of running off its edges.
QWidget* contenidoDesplazable(QWidget* ventana);

// Keeps a window inside the available area of its screen: a larger one is made smaller (its
// content then scrolls, when it sits on a contenidoDesplazable) and moved so that its title
// and edges stay visible.
void ajustaAPantalla(QWidget* ventana);

}  // namespace plat
