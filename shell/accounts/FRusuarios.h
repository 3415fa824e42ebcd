#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <optional>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventana.h"
#include "shell/accounts/PanelEntradasFallidas.h"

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
  CONTROLES(QLabel, Label1, Label5, Label13, Label3, Label2, Label7);
  CONTROLES(QLineEdit, TXrut, TXdv, TXnombre, TXlogin, TXpassword);
  CONTROLES(QPushButton, BOtraeCampos, BOgrabar, BOcancelar, BOeliminar, BOsalir);
  CONTROL(QComboBox, CBroles);
  CONTROL(QCheckBox, CHocultaCampos);
  // The network's failed logins, for its administrator.
  PanelEntradasFallidas* const panelEntradasFallidas = new PanelEntradasFallidas(this);

 private:
  // Answers the server's verdict (see UsuariosBD::GrabaUsuarioYRol), -1 when not run.
  int GrabaUsuario(const QString& hashClave);
  int RutNumero() const;
  void VaciaCuenta();

  // The level of the current login in this window, read once at load (null: no row).
  std::optional<int> nivel_;
  // The account shown came from the database (its login and name are locked).
  bool cuentaExistente_ = false;
};

}  // namespace tv
