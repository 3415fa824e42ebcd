#pragma once
#include <QWidget>

namespace tv {

// Enter as Tab: moves the focus from the window's focused control to the next one in its tab
// order whose name marks it as a button, text, combo or check field ("BO", "TX", "CO", "CB",
// "CH") and that is enabled; other controls and disabled fields are passed over. A field on a
// tab page that is not shown brings its page to the front. After the last field the focus
// wraps to the first, as Tab does; with no such field anywhere it stays where it is.
void PasaAlSiguienteControl(QWidget* ventana);

}  // namespace tv
