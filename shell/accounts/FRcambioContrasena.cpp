/*
 * Lets the logged-in user replace the password. Grabar reads the user's row, has the server test
 * the current password for that row's role, compares the two new entries and checks that the new
 * one is acceptable. Only then does it derive the verifier and store it through CuentasBD. A step
 * that fails returns early and leaves the window open with the typed text; success closes it.
 */
#include "shell/accounts/FRcambioContrasena.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "shell/accounts/CuentasBD.h"
#include "shell/accounts/ReglasClave.h"

namespace tv {
namespace {}

FRcambioContrasena::FRcambioContrasena(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("CAMBIO DE CONTRASEÑA DE USUARIO"));
  // The same limit as at registration, so every account can type its password here.
  for (QLineEdit* c : {TXactual, TXnueva, TXnueva2}) {
    c->setEchoMode(QLineEdit::Password);
    c->setMaxLength(kLargoMaximoClave);
  }
  kit::boton(BOgrabar, QStringLiteral("&Grabar"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogResetButton).pixmap(plat::twips(720)));

  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("Contraseña actual:"), TXactual);
  f->addRow(QStringLiteral("Ingrese nueva contraseña:"), TXnueva);
  f->addRow(QStringLiteral("Re-ingrese nueva contraseña:"), TXnueva2);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Image1, 0, Qt::AlignTop);
  arriba->addLayout(f, 1);
  auto* botones = kit::filaDeBotones({BOgrabar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addLayout(botones);
  resize(plat::twips(6000), plat::twips(2600));
  setTabOrder(TXactual, TXnueva);
  setTabOrder(TXnueva, TXnueva2);
  setTabOrder(TXnueva2, BOgrabar);
  setTabOrder(BOgrabar, BOsalir);

  connect(BOgrabar, &QPushButton::clicked, this, &FRcambioContrasena::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRcambioContrasena::BOsalir_Click);
}

void FRcambioContrasena::Form_Load() {
  // The registry names windows after their classes; the program knows this one by this name.
  setObjectName(QStringLiteral("FRcambioContraseña"));
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRcambioContrasena::BOgrabar_Click() {
  const QString login = sesion().ingreso.gLogin;
  plat::Filas usuario;
  // A failed read leaves here, so the empty result tested next can only mean that no row has this
  // login.
  if (!ConReintento([&] { usuario = CuentasBD::Usuario(login); }, Transaccion::Ninguna)) return;
  if (usuario.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("USUARIO NO EXISTE EN EL SISTEMA"));
    return;
  }
  // The server checks the current password, as it does at "Entrar".
  if (!ClaveAceptadaPorServidor(usuario.texto(QStringLiteral("rol")), TXactual->text())) {
    plat::Dialogos::mensaje(QStringLiteral("LA CONTRASEÑA ACTUAL INGRESADA NO ES LA CORRECTA"));
    return;
  }
  // The comparison is exact and case-sensitive. It comes before the acceptability test, so an
  // entry and a blank are reported as different, while two blanks pass on to ClaveAceptable.
  if (TXnueva->text() != TXnueva2->text()) {
    plat::Dialogos::mensaje(
        QStringLiteral("LA NUEVA CONTRASEÑA INGRESADA NO ES IDENTICA EN AMBOS CASILLEROS"));
    return;
  }
  if (!ClaveAceptable(TXnueva->text())) {
    plat::Dialogos::mensaje(QStringLiteral("LA NUEVA CONTRASEÑA NO PUEDE QUEDAR EN BLANCO"));
    return;
  }
  // Only this derived value goes to the database. An empty one means it could not be made, and
  // storing it would wipe out the hash in use.
  const QString verificador = plat::BaseDeDatos::verificadorClave(TXnueva->text());
  if (verificador.isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("No se pudo guardar la nueva contraseña."),
                            QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  // The session is touched only after this succeeds, or it would reconnect with a password that
  // was not stored. It is also left alone when it is connected under a role other than this
  // user's.
  if (!ConReintento([&] { CuentasBD::CambiaClave(login, verificador); }, Transaccion::Una)) return;
  // A later reconnection logs in with the new password.
  if (sesion().ingreso.rolBD == usuario.texto(QStringLiteral("rol")))
    sesion().ingreso.claveBD = TXnueva->text();
  Unload();
}

void FRcambioContrasena::BOsalir_Click() { Unload(); }

}  // namespace tv
