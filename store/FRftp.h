#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Traspaso de información": one local file uploaded to the file server with the connection
// values shown (which the user may change). Only a superuser reaches it, from the about
// window; the password is never shown: the user types it.
class FRftp : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRftp(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOaceptar_Click();
  void BOsalir_Click();
  // Uploads the origin to the destination with the window's connection values and tells the
  // user the outcome; answers whether the file is on the server.
  bool SubirFTP(const QString& origen, const QString& destino);

  CONTROL(QGroupBox, FrameParametros);
  CONTROLES(QLineEdit, TXhost, TXusuario, TXpassword, TXorigen, TXdestino);
  CONTROLES(QPushButton, BOaceptar, BOsalir);
};

}  // namespace tv
