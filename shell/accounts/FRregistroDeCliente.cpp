/*
 * Registers a new user from one form and writes the account in a single transaction.
 * BOgrabar_Click runs the checks in a fixed order: blank boxes, the password rules, then the
 * e-mail, RUT and network checks that ask the server. Those checks also prepare the write:
 * ValidacionRUT leaves rutNumero and rutDigito, and ValidacionRedDeAtencion sets pideUnion_, so
 * GrabaCuenta must run after them. Inside the transaction CreaUsuario reports through
 * resultadoCreaUsuario, and the remaining rows are written only when it is 0.
 */
#include "shell/accounts/FRregistroDeCliente.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/EnterComoTab.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "shell/accounts/CuentasBD.h"
#include "shell/accounts/ReglasClave.h"

namespace tv {
namespace {

void mensaje(const QString& texto) { plat::Dialogos::mensaje(texto); }

// The number a text starts with (0 when it starts with none).
qint64 numeroInicial(const QString& texto) {
  // Reading stops at the first character that is not a digit, so "12345678-5" gives 12345678. The
  // cap of 18 digits keeps the value within a qint64, whose largest number has 19.
  qsizetype i = 0;
  while (i < texto.size() && texto.at(i).isDigit() && i < 18) ++i;
  return texto.left(i).toLongLong();
}

// The RUT typed without hyphen: at most this many characters.
constexpr int kLargoRut = 10;

}  // namespace

FRregistroDeCliente::FRregistroDeCliente(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Registro de clientes"));
  kit::marco(Frame1, QStringLiteral("Registro de Cliente - K52"));
  TXrut->setMaxLength(kLargoRut + 1);  // with the hyphen put in on leaving
  for (QLineEdit* c : {TXcontrasena, TXcontrasenaR}) {
    c->setEchoMode(QLineEdit::Password);
    c->setMaxLength(kLargoMaximoClave);
  }
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  Anuncio1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(plat::twips(960)));

  auto* g = new QGridLayout(Frame1);
  int fila = 0;
  // Each call fills the next grid row, so the order of the calls is the order on screen. The
  // labels are created without a parent; the grid hands them to Frame1, which then owns them.
  auto agrega = [&](const QString& etiqueta, QWidget* control, const QString& nota = {}) {
    g->addWidget(new QLabel(etiqueta), fila, 0);
    g->addWidget(control, fila, 1);
    if (!nota.isEmpty()) {
      auto* n = new QLabel(nota);
      n->setWordWrap(true);
      g->addWidget(n, fila, 2);
    }
    ++fila;
  };
  agrega(QStringLiteral("E-mail:"), TXemail);
  agrega(QStringLiteral("RUT:"), TXrut, QStringLiteral("Sin punto de guión."));
  agrega(QStringLiteral("Nombre completo:"), TXnombre);
  agrega(QStringLiteral("Contraseña:"), TXcontrasena);
  agrega(QStringLiteral("Repetir contraseña:"), TXcontrasenaR);
  agrega(QStringLiteral("Especialidad:"), CBespecialidades);
  agrega(QStringLiteral("Red de atención:"), TXrda,
         QStringLiteral("(Red de atención: Se refiere al nombre coloquial del centro médico o "
                        "cualquier identificador para el trabajo profesional en grupo, "
                        "compartiendo fichas de paciente)."));
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);

  auto* botones = kit::filaDeBotones({BOgrabar, BOsalir});
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Anuncio1, 0, Qt::AlignTop);
  arriba->addWidget(Frame1, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addLayout(botones);
  resize(plat::twips(10500), plat::twips(5400));

  // Each call places its second control right after its first, so the pairs form one chain and
  // must stay in this sequence.
  setTabOrder(TXemail, TXrut);
  setTabOrder(TXrut, TXnombre);
  setTabOrder(TXnombre, TXcontrasena);
  setTabOrder(TXcontrasena, TXcontrasenaR);
  setTabOrder(TXcontrasenaR, CBespecialidades);
  setTabOrder(CBespecialidades, TXrda);
  setTabOrder(TXrda, BOgrabar);
  setTabOrder(BOgrabar, BOsalir);

  // The two buttons are left out, so the Enter handling in eventFilter applies only to the boxes.
  for (QWidget* w : std::initializer_list<QWidget*>{TXemail, TXrut, TXnombre, TXcontrasena,
                                                    TXcontrasenaR, CBespecialidades, TXrda})
    w->installEventFilter(this);
  connect(BOgrabar, &QPushButton::clicked, this, &FRregistroDeCliente::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRregistroDeCliente::BOsalir_Click);
}

void FRregistroDeCliente::Form_Load() {
  LlenaEspecialidades();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRregistroDeCliente::LlenaEspecialidades() {
  plat::Filas f;
  // A failed read leaves the list empty, and BOgrabar_Click then refuses to go on for lack of a
  // speciality.
  ConReintento([&] { f = CuentasBD::Especialidades(); }, Transaccion::Ninguna);
  CBespecialidades->clear();
  for (int i = 0; i < f.size(); ++i)
    CBespecialidades->addItem(f.texto(i, QStringLiteral("esp_nombre")));
  // The first speciality is preselected, so the check for a blank one fails only when none could
  // be loaded.
  if (CBespecialidades->count() > 0) CBespecialidades->setCurrentIndex(0);
}

// Returning true swallows the event before the box sees it. The focus and mouse branches only run
// their handler and let the event continue, so the box still behaves normally.
bool FRregistroDeCliente::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      PasaAlSiguienteControl(this);
      return true;
    }
    // Keys without text, such as the arrows, pass untouched, and Backspace is exempt because it
    // does carry a control character. Of the rest only digits and a capital K get in; a typed
    // hyphen is refused because TXrut_LostFocus puts it in.
    if (o == TXrut && !k->text().isEmpty() && k->key() != Qt::Key_Backspace) {
      const QChar c = k->text().at(0);
      if (!QStringLiteral("0123456789K").contains(c)) return true;
      QString sinGuion = TXrut->text();
      sinGuion.remove(QLatin1Char('-'));
      // The limit counts the characters without the hyphen, so a box already formatted on leaving
      // has the same room as a fresh one. With text selected the key replaces it instead of adding
      // to it, so it is let through.
      if (sinGuion.size() >= kLargoRut && !TXrut->hasSelectedText()) return true;
    }
  } else if (e->type() == QEvent::FocusOut && o == TXrut) {
    TXrut_LostFocus();
  } else if ((e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) &&
             o == TXnombre) {
    // A mouse press counts as well as gaining the focus, so clicking a box that already has the
    // focus offers the name again while it is still empty.
    TXnombre_GotFocus();
  }
  return plat::Ventana::eventFilter(o, e);
}

// Any hyphen is taken out before the new one goes in, so leaving the box repeatedly or editing a
// formatted RUT never doubles it. For "123456785" the size is 9, the hyphen goes in at position 8
// and the box shows "12345678-5". A single character gets no hyphen, and ValidacionRUT later
// rejects it.
void FRregistroDeCliente::TXrut_LostFocus() {
  QString t = TXrut->text();
  t.remove(QLatin1Char('-'));
  if (t.size() >= 2) t.insert(t.size() - 1, QLatin1Char('-'));
  TXrut->setText(t);
}

// Acts only on an empty name box, so a name already typed is not replaced. When the lookup fails
// or finds nobody, the box stays empty for the user to fill in.
void FRregistroDeCliente::TXnombre_GotFocus() {
  if (!TXnombre->text().isEmpty()) return;
  sesion().conexion.gIntentosReconexion = 0;
  // Numbers up to and including 1000001 are not looked up and give no message. An empty RUT box
  // counts as 0 and ends here too.
  if (numeroInicial(TXrut->text()) <= 1000001) return;
  const qsizetype guion = TXrut->text().indexOf(QLatin1Char('-'));
  if (guion < 0) {
    mensaje(QStringLiteral("Rut Incorrecto"));
    TXrut->setFocus();
    return;
  }
  const qint64 rut = numeroInicial(TXrut->text().left(guion));
  plat::Filas f;
  if (!ConReintento([&] { f = CuentasBD::NombreEnMaestro(rut); }, Transaccion::Ninguna)) return;
  if (!f.vacia()) TXnombre->setText(f.texto(QStringLiteral("mae_nombre")));
}

// Stops at the first problem, with one message at a time. The local checks come before those that
// need the server, and the window closes only once GrabaCuenta has finished.
void FRregistroDeCliente::BOgrabar_Click() {
  auto falla = [](const QString& texto, QWidget* foco) {
    mensaje(texto);
    if (foco) foco->setFocus();
  };
  // An earlier attempt may have agreed to a join request and then stopped. Without this reset the
  // request could go out for a network typed afterwards.
  pideUnion_ = false;
  if (TXemail->text().isEmpty()) return falla(QStringLiteral("Error en el E-mail"), TXemail);
  if (TXrut->text().isEmpty()) return falla(QStringLiteral("Error en el RUT"), TXrut);
  if (TXnombre->text().isEmpty()) return falla(QStringLiteral("Error en el Nombre"), TXnombre);
  if (TXcontrasena->text().isEmpty())
    return falla(QStringLiteral("Error en la contraseña"), TXcontrasena);
  // The repetition must be the same password, not only present.
  if (TXcontrasenaR->text().isEmpty() || TXcontrasenaR->text() != TXcontrasena->text())
    return falla(QStringLiteral("Error en la confirmación de contraseña"), TXcontrasenaR);
  if (CBespecialidades->currentText().isEmpty())
    return falla(QStringLiteral("Error en la especialidad"), nullptr);
  if (TXrda->text().isEmpty()) return falla(QStringLiteral("Error en la red de atención"), nullptr);
  if (!ClaveAceptable(TXcontrasena->text()))
    return falla(QStringLiteral("Error en la contraseña"), TXcontrasena);
  // These three show their own messages, so only the focus is set here. The network check comes
  // last because it may ask the user a question, which makes sense only once the rest is accepted.
  if (!ValidacionEmail()) return TXemail->setFocus();
  if (!ValidacionRUT()) return TXrut->setFocus();
  if (!ValidacionRedDeAtencion()) return TXrda->setFocus();

  // Only the SCRAM verifier reaches the server; it becomes the new login role's password.
  const QString hashClave = plat::BaseDeDatos::verificadorClave(TXcontrasena->text());
  // An empty verifier means none could be made; going on would send the account without a
  // password.
  if (hashClave.isEmpty()) return falla(QStringLiteral("Error en la contraseña"), TXcontrasena);
  if (!GrabaCuenta(hashClave)) return;  // connection lost: nothing was written
  // CreaUsuario looks the login and RUT up again inside the transaction, so either can turn out to
  // be taken even though the earlier checks passed. The window closes in both outcomes.
  if (resultadoCreaUsuario == 1 || resultadoCreaUsuario == 2)
    mensaje(
        QStringLiteral("El E-mail o RUT ingresado ya está en uso en el sistema. Si se trata de "
                       "Usted, entonces intente usar la opción recuperación de contraseña"));
  else
    mensaje(QStringLiteral("Su cuenta de usuario ha sido creada exitosamente !"));
  Unload();
}

// True means only that the block ran to its end, not that an account exists: a login or RUT in use
// also returns true with nothing written. The caller must look at resultadoCreaUsuario as well.
bool FRregistroDeCliente::GrabaCuenta(const QString& hashClave) {
  const QDate hoy = QDate::currentDate();
  return ConReintento(
      [&] {
        CreaUsuario(TXemail->text(), rutNumero, rutDigito, TXnombre->text(), hashClave, 0,
                    QStringLiteral("médico"), hoy, 1);
        // Leaves before the first write, so no network or parameter row appears without its user.
        if (resultadoCreaUsuario != 0) return;
        // The e-mail serves both the network and its professional. The form does not ask for an
        // address, telephones or rcm, so fixed texts fill those places. This call is made whether
        // the network is new or the user asked to join it.
        CreaRedDeAtencionYprofesional(TXrda->text(), TXemail->text(), hoy, TXnombre->text(),
                                      rutNumero, rutDigito, QStringLiteral("No informada"),
                                      TXemail->text(), QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("."), CBespecialidades->currentText(), 1);
        CreaParametrosUsuario();
        GrabaRutasPorDefecto();
        // The request goes only together with the account it asks for.
        if (pideUnion_) GrabaMensaje(TXrda->text());
      },
      Transaccion::Una);
}

// The lookup comes before the format test, so an address already registered gets the advice to
// recover its password. A failed lookup also returns false, which stops the save.
bool FRregistroDeCliente::ValidacionEmail() {
  sesion().conexion.gIntentosReconexion = 0;
  bool registrado = false;
  if (!ConReintento([&] { registrado = CuentasBD::LoginRegistrado(TXemail->text()); },
                    Transaccion::Ninguna))
    return false;
  const QString email = TXemail->text();
  if (registrado) {
    mensaje(QStringLiteral("El e-mail ") + email +
            QStringLiteral(" ya está registrado, intente con otro E-mail. Si la casilla de correo "
                           "es suya, entonces intente recuperar su contraseña con la opción "
                           "correcta del sistema."));
    return false;
  }
  // A blank would let the login stand for another one in the join request's first word.
  bool conBlanco = false;
  for (const QChar c : email)
    if (c.isSpace()) conBlanco = true;
  if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.')) || conBlanco) {
    mensaje(QStringLiteral("Formato incorrecto del e-mail."));
    return false;
  }
  return true;
}

// For "12345678-5" the hyphen is at position 8, rutNumero becomes 12345678 and rutDigito "5". Both
// fields stay set for GrabaCuenta. False covers a bad format, a wrong digit, a RUT in use and a
// failed lookup alike.
bool FRregistroDeCliente::ValidacionRUT() {
  const QString texto = TXrut->text();
  const qsizetype guion = texto.indexOf(QLatin1Char('-'));
  if (guion < 0) {
    mensaje(QStringLiteral(
        "Formato de RUT incorrecto, debe escribirlo sin puntos, pero usando guión."));
    return false;
  }
  rutNumero = numeroInicial(texto.left(guion));
  rutDigito = texto.mid(guion + 1, 1);
  bool resultado = true;
  // No exception for large numbers here: every registered RUT carries its true digit.
  const bool cabe = rutNumero <= std::numeric_limits<qint32>::max();
  // The size is tested first because the digit routine takes a qint32: anything above 2147483647
  // would change value in the cast and be checked as another number.
  if (!cabe || DigitoRut(qint32(rutNumero)) != rutDigito) {
    mensaje(QStringLiteral("El RUT es incorrecto."));
    resultado = false;
  }
  bool usuario = false;
  bool profesional = false;
  if (!ConReintento(
          [&] {
            // Reading the whole text stops at the hyphen, so this is the same number as rutNumero.
            // A wrong check digit does not skip these lookups; it is returned only at the end.
            usuario = CuentasBD::UsuarioConRut(numeroInicial(texto));
            // Professionals are searched only when no user has the RUT, so at most one of the two
            // messages below appears.
            profesional = !usuario && CuentasBD::ProfesionalConRut(rutNumero);
          },
          Transaccion::Ninguna))
    return false;
  if (usuario) {
    mensaje(
        QStringLiteral("El RUT de usuario ingresado ya está registrado en el sistema. Si el "
                       "RUT es correcto, entonces intente recuperar su contraseña con la "
                       "opción correcta del sistema."));
    return false;
  }
  if (profesional) {
    mensaje(
        QStringLiteral("El RUT de profesional ingresado ya está registrado en el sistema. Si "
                       "el RUT es correcto, entonces intente recuperar su contraseña con la "
                       "opción correcta del sistema."));
    return false;
  }
  return resultado;
}

// There are three outcomes. An unknown name returns true and the network will be created; a name
// found only by the wider second search is refused; an active network leads to the question of
// joining it.
bool FRregistroDeCliente::ValidacionRedDeAtencion() {
  plat::Filas activa;
  plat::Filas cualquiera;
  if (!ConReintento(
          [&] {
            activa = CuentasBD::Red(TXrda->text(), true);
            if (activa.vacia()) cualquiera = CuentasBD::Red(TXrda->text(), false);
          },
          Transaccion::Ninguna))
    return false;
  if (activa.vacia()) {
    if (cualquiera.vacia()) return true;
    mensaje(
        QStringLiteral("La red de atencion ya existe, pero sin profesionales activos ni "
                       "aceptados. Cambiele el nombre pues no puede usarla."));
    return false;
  }
  const QString pregunta =
      QStringLiteral("La red de atención ya existe. ") + QStringLiteral(", y fue creada por ") +
      activa.texto(QStringLiteral("nombre")) +
      QStringLiteral(
          ", ¿Desea que pidamos autorización a su creador para que usted se "
          "incorpore?") +
      QStringLiteral(
          ". Si usted presiona el botón SÍ, enviaremos un mensaje interno a quien creó "
          "la red de atención.") +
      QStringLiteral(" Si usted presióna el botón NO, deberá crear una red distinta");
  // Any answer other than Yes, including closing the box, counts as no and sends the user back to
  // choose another name.
  if (plat::Dialogos::mensaje(pregunta, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return false;
  // The request's text is the server's own, from the account it goes with.
  pideUnion_ = true;
  // Nothing has been sent yet: the flag only tells GrabaCuenta to add the request to its
  // transaction.
  return true;
}

void FRregistroDeCliente::GrabaMensaje(const QString& red) {
  nuevoIdMensaje = CuentasBD::SolicitudDeUnion(red);
}

// Tests the login before the RUT, so the result is 1 when both are in use. The value in clave is
// the verifier made by BOgrabar_Click, not the typed password.
void FRregistroDeCliente::CreaUsuario(const QString& login, qint64 rut, const QString& dv,
                                      const QString& nombre, const QString& clave, int ocultaCampos,
                                      const QString& rol, const QDate& fecha, int activo) {
  // Cleared on entry so that the code of an earlier attempt cannot make GrabaCuenta stop.
  resultadoCreaUsuario = 0;
  if (CuentasBD::UsuarioConLogin(login)) {
    resultadoCreaUsuario = 1;
    return;
  }
  if (CuentasBD::UsuarioConRut(rut)) {
    resultadoCreaUsuario = 2;
    return;
  }
  CuentasBD::InsertaUsuario(login, rut, dv, nombre, clave, ocultaCampos, rol, fecha, activo);
}

void FRregistroDeCliente::CreaRedDeAtencionYprofesional(
    const QString& red, const QString& email, const QDate& fecha, const QString& nombre, qint64 rut,
    const QString& dv, const QString& domicilio, const QString& emailProfesional,
    const QString& fono, const QString& celular, const QString& rcm, const QString& especialidad,
    int activo) {
  // The values go in by position, and many neighbours are plain strings, so the compiler would not
  // notice two of them swapped. Keep this order in step with the structure CuentasBD takes.
  CuentasBD::CreaRedDeAtencionYprofesional({red, email, fecha, nombre, rut, dv, domicilio,
                                            emailProfesional, fono, celular, rcm, especialidad,
                                            activo});
}

void FRregistroDeCliente::CreaParametrosUsuario() {
  CuentasBD::CreaParametrosLogin(TXemail->text());
}

// Both default folders start as the home folder of whoever is registering on this machine; the
// user can change them later in FRparametrosUsuario.
void FRregistroDeCliente::GrabaRutasPorDefecto() {
  const QString casa = QDir::homePath();
  CuentasBD::GrabaRutasPorDefecto(TXemail->text(), casa, casa);
}

void FRregistroDeCliente::BOsalir_Click() { Unload(); }

}  // namespace tv
