#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Recuperación de contraseña de registro TERVALON": records a recovery request for a known
// address and opens the reset server's mail page, which e-mails the reset link to that
// address. The server writes the message itself, and the link's token is made when the mail
// is sent, so the requester neither writes the message nor sees the token or the account's
// name.
class FRrecuperaContrasena : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRrecuperaContrasena(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOenviar_Click();
  void BOsalir_Click();

  CONTROL(QGroupBox, Frame1);
  CONTROL(QLineEdit, TXemail);
  CONTROL(QLabel, Label1);
  CONTROLES(QPushButton, BOenviar, BOsalir);

  // Window state.
  QUrl paginaCorreo;

 private:
  void EnviaEnlaceDeRecuperacion();
};

}  // namespace tv
