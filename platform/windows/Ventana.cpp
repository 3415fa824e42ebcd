#include "platform/windows/Ventana.h"

#include <QKeyEvent>

#include "platform/windows/Ventanas.h"

namespace plat {

Ventana::Ventana(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Ventana::Unload() { Ventanas::descarga(this); }

// The title-bar close unloads the window, as every window of the system does.
void Ventana::reject() { Unload(); }

void Ventana::keyPressEvent(QKeyEvent* e) {
  // Escape does not close a window unless the window itself says so.
  if (e->key() == Qt::Key_Escape) {
    e->ignore();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace plat
