/*
 * Lets an administrator look up, create, change and delete the accounts of the network of the
 * session, one RUT at a time. Form_Load reads the level that decides what is allowed and keeps it
 * in nivel_. TraeCamposUsuario then fetches the account and sets cuentaExistente_, which decides
 * whether login and name are locked and whether a blank password is accepted. Saving and deleting
 * are enabled only after a fetch; each is one transaction on the server, and success returns the
 * window to its empty state through LimpiaUsuario.
 */
#include "shell/accounts/FRusuarios.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include <vector>

#include "comunes/Colores.h"
#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "shell/accounts/EntradasFallidasBD.h"
#include "shell/accounts/UsuariosBD.h"

namespace tv {
namespace {

// Shown in the role list for an account that has no role.
const QString kNoAsignado = QStringLiteral("No asignado");
const QString kSinAutorizacion =
    QStringLiteral("No tiene autorización para manipular los datos, contácte a su administrador");

void informa(const QString& texto) {
  plat::Dialogos::mensaje(texto, QMessageBox::Ok, QMessageBox::Information);
}

}  // namespace

// ---- Window ----------------------------------------------------------------------------

FRusuarios::FRusuarios(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral(" Asignación de Rol de Usuario"));
  kit::marco(Frame1, QStringLiteral("Identificación del Usuario:"));
  kit::etiqueta(Label1, QStringLiteral("RUT:"));
  // Digits only, and few enough to stay a whole number.
  TXrut->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), TXrut));
  kit::etiqueta(Label5, QStringLiteral(" -"));
  TXdv->setMaxLength(1);
  BOtraeCampos->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  kit::etiqueta(Label13, QStringLiteral("Nombre:"));
  kit::etiqueta(Label3, QStringLiteral("Login:"));
  kit::etiqueta(Label2, QStringLiteral("Clave:"));
  TXpassword->setEchoMode(QLineEdit::Password);
  TXpassword->setPlaceholderText(QStringLiteral("(sin cambios)"));
  kit::etiqueta(Label7, QStringLiteral("Rol de Usuario:"));
  CHocultaCampos->setText(QStringLiteral("Ocultar Campos Clínicos de la Ficha Médica"));
  BOgrabar->setText(QStringLiteral("&Grabar"));
  BOcancelar->setText(QStringLiteral("&Cancelar"));
  BOeliminar->setText(QStringLiteral("&Eliminar"));
  BOsalir->setText(QStringLiteral("&Salir"));
  // In a dialog Enter would press an auto-default button. Here Enter in a box moves on to the next
  // one, so no button may react to it.
  for (QPushButton* b : {BOtraeCampos, BOgrabar, BOcancelar, BOeliminar, BOsalir})
    b->setAutoDefault(false);

  auto* g = new QGridLayout(Frame1);
  g->addWidget(Label1, 0, 0);
  auto* rut = new QHBoxLayout;
  rut->addWidget(TXrut, 3);
  rut->addWidget(Label5);
  rut->addWidget(TXdv, 1);
  rut->addWidget(BOtraeCampos);
  g->addLayout(rut, 0, 1);
  g->addWidget(Label13, 1, 0);
  g->addWidget(TXnombre, 1, 1);
  g->addWidget(Label3, 2, 0);
  g->addWidget(TXlogin, 2, 1);
  g->addWidget(Label2, 3, 0);
  g->addWidget(TXpassword, 3, 1);
  g->addWidget(Label7, 4, 0);
  g->addWidget(CBroles, 4, 1);
  g->addWidget(CHocultaCampos, 5, 0, 1, 2);
  auto* botones = kit::filaDeBotones({BOgrabar, BOcancelar, BOeliminar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(panelEntradasFallidas);
  v->addLayout(botones);
  resize(plat::twips(6600), plat::twips(4200));

  // Enter walks through the boxes in order; on the check digit it also fetches the account, since
  // the RUT is then complete.
  connect(TXrut, &QLineEdit::returnPressed, this, [this] { TXdv->setFocus(); });
  connect(TXdv, &QLineEdit::returnPressed, this, &FRusuarios::TXdv_Enter);
  connect(TXnombre, &QLineEdit::returnPressed, this, [this] { TXlogin->setFocus(); });
  connect(TXlogin, &QLineEdit::returnPressed, this, [this] { TXpassword->setFocus(); });
  connect(TXpassword, &QLineEdit::returnPressed, this, [this] { CBroles->setFocus(); });
  connect(BOtraeCampos, &QPushButton::clicked, this, &FRusuarios::BOtraeCampos_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRusuarios::BOgrabar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRusuarios::BOcancelar_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRusuarios::BOeliminar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRusuarios::BOsalir_Click);
}

void FRusuarios::Form_Load() {
  // What follows the level goes in one round trip.
  const plat::Anticipadas alcance;
  ConReintento(
      [this] {
        // The level must be known before the batch is put together, because it decides whether the
        // failed logins are asked for. No level counts as 0. The test is for more than 3, so level
        // 3 does not pass and level 4 does.
        nivel_ = ComunesBD::NivelEnFormulario(sesion().ingreso.gLogin, QStringLiteral("FRusuarios"),
                                              sesion().ingreso.red);
        // The server answers the network's failed logins to its administrator only.
        const bool administra = nivel_.value_or(0) > 3;
        // The batch holds the reads used further on by LlenaRoles, the failed-login panel and
        // AplicaColores. A read added to or removed from one of them needs the same change here to
        // stay in the round trip.
        std::vector<plat::Sentencia> vuelo = {UsuariosBD::RolesSql()};
        if (administra) vuelo.push_back(EntradasFallidasBD::DeLaRedSql(sesion().ingreso.red));
        vuelo.push_back(LecturaDeColores(this));
        plat::BaseDeDatos::anticipaSinEsperar(vuelo);
        LlenaRoles();
        if (administra) panelEntradasFallidas->Llena(sesion().ingreso.red);
      },
      Transaccion::Ninguna);
  // No account has been fetched yet; TraeCamposUsuario enables the buttons.
  BOgrabar->setEnabled(false);
  BOcancelar->setEnabled(false);
  BOeliminar->setEnabled(false);
  // Comes after the batch that already asked for the colours, and while alcance is still alive,
  // since it lasts until this method returns.
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// Adds to whatever the list holds, so a refill must clear it first, as TraeCamposUsuario does.
void FRusuarios::LlenaRoles() {
  const plat::Filas roles = UsuariosBD::Roles();
  for (int i = 0; i < roles.size(); ++i)
    CBroles->addItem(roles.texto(i, QStringLiteral("nombre_rol")));
}

// The validator allows at most nine digits, so the largest value, 999999999, fits an int. An empty
// box gives 0.
int FRusuarios::RutNumero() const { return TXrut->text().toInt(); }

// A filled name usually means an account was found, whose login and name are locked, so the
// password is the next box to type in. Otherwise entry starts at the name.
void FRusuarios::TXdv_Enter() {
  TraeCamposUsuario();
  if (!TXnombre->text().isEmpty())
    TXpassword->setFocus();
  else
    TXnombre->setFocus();
}

void FRusuarios::BOtraeCampos_Click() { TraeCamposUsuario(); }

// Forgets the account but leaves the RUT, its digit and the role list, because TraeCamposUsuario
// calls it while the RUT just typed must stay. With cuentaExistente_ false, a password is required
// again.
void FRusuarios::VaciaCuenta() {
  TXlogin->clear();
  TXpassword->clear();
  TXnombre->clear();
  CHocultaCampos->setChecked(false);
  TXlogin->setEnabled(true);
  TXnombre->setEnabled(true);
  cuentaExistente_ = false;
}

// Looks the RUT up and puts the window in one of two states, new or existing account. If the read
// fails it returns before touching the account boxes or the buttons.
void FRusuarios::TraeCamposUsuario() {
  plat::Filas cuenta;
  if (!ConReintento(
          [&] {
            // These are the same two reads made just below, asked for together; their arguments
            // must match those of the calls that use them.
            const plat::Anticipadas ambas(
                {UsuariosBD::RolesSql(),
                 UsuariosBD::CuentaPorRutSql(RutNumero(), sesion().ingreso.red)});
            // Clearing also removes the role that an earlier fetch added at the end of the list.
            CBroles->clear();
            LlenaRoles();
            // Only accounts of the administrator's own network.
            cuenta = UsuariosBD::CuentaPorRut(RutNumero(), sesion().ingreso.red);
          },
          Transaccion::Ninguna))
    return;
  // Rewrites the box with the number actually searched for, so "00123" becomes "123". An empty box
  // stays empty instead of showing 0.
  if (TXrut->text().isEmpty() == false) TXrut->setText(QString::number(RutNumero()));
  if (cuenta.vacia()) {
    // What a previous fetch put in the window is another person's: it must not be saved
    // under this RUT.
    if (cuentaExistente_) VaciaCuenta();
    // What was typed for a new account stays in the boxes, since they are emptied only when they
    // held an existing one.
    informa(QStringLiteral("Usuario nuevo"));
    BOeliminar->setEnabled(false);
    BOgrabar->setEnabled(true);
    BOcancelar->setEnabled(true);
    return;
  }
  TXlogin->setText(cuenta.texto(QStringLiteral("Login")));
  // The stored password is never shown; typing one here replaces it.
  TXpassword->clear();
  TXnombre->setText(cuenta.texto(QStringLiteral("nombre")));
  // Only a stored 1 ticks the box; a null converts to 0 and leaves it clear.
  CHocultaCampos->setChecked(cuenta.valor(QStringLiteral("Oculta_campos")).toInt() == 1);
  const QVariant rol = cuenta.valor(QStringLiteral("Nombre_rol"));
  if (!rol.isNull()) {
    // The account's role is added at the end and selected there, not searched for, so it shows
    // even when the list of roles lacks it. A role that is in the list therefore appears twice.
    CBroles->addItem(rol.toString());
    CBroles->setCurrentIndex(CBroles->count() - 1);
  } else {
    CBroles->addItem(kNoAsignado);
    CBroles->setCurrentIndex(CBroles->count() - 1);
    plat::Dialogos::mensaje(QStringLiteral("Este usuario no tiene un rol asignado !"));
  }
  BOeliminar->setEnabled(true);
  BOgrabar->setEnabled(true);
  BOcancelar->setEnabled(true);
  // An account without a login is treated as new: its login can be typed and a password is
  // required.
  cuentaExistente_ = !TXlogin->text().isEmpty();
  if (cuentaExistente_) {
    // The login identifies the account when saving and deleting, so it cannot be edited once
    // fetched. VaciaCuenta unlocks both boxes.
    TXlogin->setEnabled(false);
    TXnombre->setEnabled(false);
  }
}

// Checks the level, then the boxes, then makes the verifier, and only after that calls the server.
// The server judges the permission again and can still answer SinAutorizacion.
void FRusuarios::BOgrabar_Click() {
  if (nivel_.value_or(0) <= 3) {
    informa(kSinAutorizacion);
    return;
  }
  struct Falta {
    bool falta;
    const char* texto;
    QWidget* foco;
  };
  // All the conditions are worked out at once and the first true one is reported, so the order of
  // the rows is the order of the messages.
  const Falta faltas[] = {
      {TXrut->text().isEmpty(), "Ingrese rut", TXrut},
      {TXdv->text().isEmpty(), "Falta digito verificador", TXdv},
      {TXlogin->text().isEmpty(), "Falta login", TXlogin},
      // An existing account keeps its password when none is typed.
      {!cuentaExistente_ && TXpassword->text().isEmpty(), "Falta la clave", TXpassword},
      {CBroles->currentText().isEmpty(), "Falta asignar Rol de Usuario", CBroles},
  };
  for (const Falta& f : faltas) {
    if (f.falta) {
      informa(QString::fromUtf8(f.texto));
      f.foco->setFocus();
      return;
    }
  }
  // Stays empty when no password was typed. Only an existing account gets this far that way,
  // because the table above stops a new one.
  QString hashClave;
  if (!TXpassword->text().isEmpty()) {
    // Only the SCRAM verifier reaches the server; it becomes the login role's password.
    hashClave = plat::BaseDeDatos::verificadorClave(TXpassword->text());
    if (hashClave.isEmpty()) {
      plat::Dialogos::mensaje(QStringLiteral("No se pudo proteger la clave. Inténtalo nuevamente."),
                              QMessageBox::Ok, QMessageBox::Warning);
      return;
    }
  }
  // Only success empties the window; after the other answers the typed data stays so it can be
  // corrected and saved again.
  switch (GrabaUsuario(hashClave)) {
    case UsuariosBD::Hecho:
      informa(QStringLiteral("Privilegios asignados con éxito"));
      LimpiaUsuario();
      break;
    case UsuariosBD::SinAutorizacion:
      informa(kSinAutorizacion);
      break;
    case UsuariosBD::LoginAjeno:
      informa(QStringLiteral("Ese login pertenece a otra cuenta de usuario"));
      TXlogin->setFocus();
      break;
    case UsuariosBD::FaltaClave:
      informa(QStringLiteral("Falta la clave"));
      TXpassword->setFocus();
      break;
    default:
      break;
  }
}

// The account and its permission rows (the role's detail rows, exactly) are written together
// on the server, so a failure leaves neither half behind.
int FRusuarios::GrabaUsuario(const QString& hashClave) {
  // Remains -1 when the call does not complete, and BOgrabar_Click then adds no message of its own
  // and keeps the boxes as they are.
  int r = -1;
  ConReintento(
      [&] {
        const Sesion& s = sesion();
        r = UsuariosBD::GrabaUsuarioYRol(s.ingreso.gLogin, s.ingreso.red, TXlogin->text(),
                                         RutNumero(), TXdv->text(), TXnombre->text(), hashClave,
                                         CHocultaCampos->isChecked(), CBroles->currentText());
      },
      Transaccion::Una);
  return r;
}

// The account is deleted by its login, not by the RUT in the box. The level is not tested here:
// the server receives who asks and for which network, and its answer decides.
void FRusuarios::BOeliminar_Click() {
  if (plat::Dialogos::mensaje(QStringLiteral("Si elimina al usuario, éste ya no tendrá acceso al "
                                             "sistema. ¿Desea continuar?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Question) != QMessageBox::Yes) {
    informa(QStringLiteral("Acción cancelada por el usuario"));
    return;
  }
  int r = -1;
  if (!ConReintento(
          [&] {
            const Sesion& s = sesion();
            r = UsuariosBD::EliminaUsuario(s.ingreso.gLogin, s.ingreso.red, TXlogin->text());
          },
          Transaccion::Una))
    return;
  if (r == UsuariosBD::SinAutorizacion) {
    informa(kSinAutorizacion);
    return;
  }
  // Any other answer gives no success message, yet the window is still emptied, so a new fetch is
  // needed to see how the account stands.
  if (r == UsuariosBD::Hecho)
    plat::Dialogos::mensaje(QStringLiteral("Usuario eliminado con exito"));
  LimpiaUsuario();
}

void FRusuarios::BOcancelar_Click() { LimpiaUsuario(); }

// Returns to the state before a fetch. The role list is left empty too and is filled again by the
// next TraeCamposUsuario, so every entry has to begin with a RUT lookup.
void FRusuarios::LimpiaUsuario() {
  TXrut->clear();
  TXdv->clear();
  VaciaCuenta();
  TXrut->setEnabled(true);
  TXdv->setEnabled(true);
  CBroles->clear();
  TXrut->setFocus();
  BOgrabar->setEnabled(false);
  BOeliminar->setEnabled(false);
  BOcancelar->setEnabled(false);
}

void FRusuarios::BOsalir_Click() { Unload(); }

}  // namespace tv
