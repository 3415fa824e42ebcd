#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventana.h"

namespace tv {

// " Asignación de Rol de Usuario": finds an account of the current network by RUT, creates or
// updates it, gives its login exactly the permission rows of a role, or takes it out of the
// network. No stored password is ever shown: the password box only sets a new one.
class FRusuarios : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRusuarios(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOtraeCampos_Click();
  void BOgrabar_Click();
  void BOcancelar_Click();
  void BOeliminar_Click();
  void BOsalir_Click();
  void TXdv_Enter();

  void LlenaRoles();
  void TraeCamposUsuario();
  void LimpiaUsuario();

  CONTROL(QGroupBox, Frame1);
  CONTROL(QLabel, Label1);
  CONTROL(QLineEdit, TXrut);
  CONTROL(QLabel, Label5);
  CONTROL(QLineEdit, TXdv);
  CONTROL(QPushButton, BOtraeCampos);
  CONTROL(QLabel, Label13);
  CONTROL(QLineEdit, TXnombre);
  CONTROL(QLabel, Label3);
  CONTROL(QLineEdit, TXlogin);
  CONTROL(QLabel, Label2);
  CONTROL(QLineEdit, TXpassword);
  CONTROL(QLabel, Label7);
  CONTROL(QComboBox, CBroles);
  CONTROL(QCheckBox, CHocultaCampos);
  CONTROLES(QPushButton, BOgrabar, BOcancelar, BOeliminar, BOsalir);

 private:
  // Answers the server's verdict (see UsuariosBD::GrabaUsuarioYRol), -1 when not run.
  int GrabaUsuario(const QString& hashClave);
  int RutNumero() const;
  void VaciaCuenta();

  // The level of the current login in this window, read once at load (null: no row).
  QVariant nivel_;
  // The account shown came from the database (its login and name are locked).
  bool cuentaExistente_ = false;
};

}  // namespace tv
