#include "shell/accounts/FRrecuperaContrasena.h"

#include <QHBoxLayout>
#include <QUrlQuery>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Twips.h"
#include "shell/accounts/CuentasBD.h"

namespace tv {
namespace {

// A page of the reset server: https only, server and path from the system parameters. Empty
// when the server's name does not make an address.
QUrl paginaDelServidor(const QString& servidor, const QString& ruta, const QString& pagina) {
  const QUrl url(QStringLiteral("https://") + servidor + QStringLiteral("/") + ruta + pagina,
                 QUrl::StrictMode);
  if (servidor.isEmpty() || !url.isValid() || url.host().isEmpty()) return {};
  return url;
}

}  // namespace

FRrecuperaContrasena::FRrecuperaContrasena(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Recuperación de contraseña de registro TERVALON"));
  kit::marco(Frame1, QStringLiteral("Ingreso correo electrónico con el que se registró:"));
  kit::etiqueta(Label1, QStringLiteral("Se le enviará un link de recuperación al correo "
                                       "electrónico que usted indique."));
  Label1->setWordWrap(true);
  kit::boton(BOenviar, QStringLiteral("Enviar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));

  auto* f = new QVBoxLayout(Frame1);
  f->addWidget(TXemail);
  auto* botones = kit::filaDeBotones({BOenviar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Label1);
  v->addLayout(botones);
  resize(plat::twips(6600), plat::twips(2700));

  connect(BOenviar, &QPushButton::clicked, this, &FRrecuperaContrasena::BOenviar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRrecuperaContrasena::BOsalir_Click);
}

void FRrecuperaContrasena::Form_Load() {
  // The registry names windows after their classes; the program knows this one by this name.
  setObjectName(QStringLiteral("FRrecuperaContraseña"));
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRrecuperaContrasena::BOenviar_Click() {
  const QString email = TXemail->text();
  if (!email.contains(QLatin1Char('@')) || !email.contains(QLatin1Char('.'))) {
    plat::Dialogos::mensaje(QStringLiteral("Formato incorrecto del e-mail."));
    return;
  }
  EnviaEnlaceDeRecuperacion();
}

// The server checks the address and writes the request with its own message; the window only
// learns whether the address is an account's, and opens the mail page.
void FRrecuperaContrasena::EnviaEnlaceDeRecuperacion() {
  QVariant solicitud;
  const bool hecho = ConReintento(
      [&] {
        const plat::Filas p = CuentasBD::ServidorDeRestablecimiento();
        const QString servidor =
            p.vacia() ? QString() : p.texto(QStringLiteral("par_ip_servidor_php"));
        const QString ruta = p.vacia() ? QString() : p.texto(QStringLiteral("par_ruta_php"));
        paginaCorreo =
            paginaDelServidor(servidor, ruta, QStringLiteral("Varios/MailResetPass.php"));
        solicitud = CuentasBD::RegistraRecuperacion(TXemail->text());
      },
      Transaccion::Una);
  if (!hecho) return;
  if (solicitud.isNull()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Ese correo electrónico no está en nuestros registros de usuario."));
    return;
  }
  if (solicitud.toString().isEmpty() || paginaCorreo.isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral(
        "No se pudo acceder a los parámetros del sistema. Informe a soporte TERVALON."));
    Unload();
    return;
  }
  // The page gets the request's reference only; it mails the link to the account's address.
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("SOLICITUD"), solicitud.toString());
  paginaCorreo.setQuery(q);
  if (!plat::Escritorio::abre(paginaCorreo))
    qWarning().noquote() << "no se pudo abrir la página de recuperación";
}

void FRrecuperaContrasena::BOsalir_Click() { Unload(); }

}  // namespace tv
