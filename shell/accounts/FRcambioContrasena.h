#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "CAMBIO DE CONTRASEÑA DE USUARIO": the logged-in user proves the current password and sets
// a new one; only its hash is stored.
class FRcambioContrasena : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRcambioContrasena(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOgrabar_Click();
  void BOsalir_Click();

  CONTROLES(QLineEdit, TXactual, TXnueva, TXnueva2);
  CONTROLES(QPushButton, BOgrabar, BOsalir);
  CONTROL(QLabel, Image1);
};

}  // namespace tv
