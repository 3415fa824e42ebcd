#pragma once
#include <QDialog>

#include "platform/windows/Formulario.h"

namespace plat {

// A window of the system other than the main one: shown modally, unloaded when closed.
class Ventana : public QDialog, public Formulario {
  Q_OBJECT
 public:
  explicit Ventana(QWidget* parent = nullptr);
  // Closes the window and drops it from the registry; the next touch creates it again.
  void Unload();
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace plat
