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
  plat::Filas usuario;
  if (!ConReintento([&] { usuario = CuentasBD::UsuarioProfesional(email); }, Transaccion::Ninguna))
    return;
  if (usuario.vacia()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Ese correo electrónico no está en nuestros registros de usuario."));
    return;
  }
  Nombre_profesional = usuario.texto(QStringLiteral("Nombre_profesional"));
  EnviaEnlaceDeRecuperacion();
}

QString FRrecuperaContrasena::TraeRedesDelUsuario() {
  const plat::Filas f = CuentasBD::RedesActivas(TXemail->text());
  QStringList redes;
  for (int i = 0; i < f.size(); ++i) redes << f.texto(i, QStringLiteral("rda_nombre"));
  return redes.join(QStringLiteral(", "));
}

void FRrecuperaContrasena::EnviaEnlaceDeRecuperacion() {
  bool sinParametros = false;
  QString solicitud;
  const bool hecho = ConReintento(
      [&] {
        sinParametros = false;
        const plat::Filas p = CuentasBD::ServidorDeRestablecimiento();
        const QString servidor =
            p.vacia() ? QString() : p.texto(QStringLiteral("par_ip_servidor_php"));
        const QString ruta = p.vacia() ? QString() : p.texto(QStringLiteral("par_ruta_php"));
        paginaCorreo =
            paginaDelServidor(servidor, ruta, QStringLiteral("Varios/MailResetPass.php"));
        const QUrl restablecer =
            paginaDelServidor(servidor, ruta, QStringLiteral("Varios/ResetPass.php"));
        if (paginaCorreo.isEmpty() || restablecer.isEmpty()) {
          sinParametros = true;
          return;
        }
        redesDelUsuario = TraeRedesDelUsuario();
        paginaRestablecer =
            restablecer.toString() + QStringLiteral("?TOKEN=") + QString::fromLatin1(kMarcaToken);
        mensajeCompuesto =
            QStringLiteral("Hola ") + Nombre_profesional +
            QStringLiteral(", te ayudaremos a recuperar tu cuenta.") +
            QStringLiteral(" Haz click en el siguiente enlace para restablecer tu contraseña.") +
            QStringLiteral(".Ten en cuenta que este enlace expira en 24 horas. ") +
            paginaRestablecer;
        if (!redesDelUsuario.isEmpty())
          mensajeCompuesto += QStringLiteral(
                                  " . Te recordamos que tu red de Atención registrada "
                                  "es : ") +
                              redesDelUsuario;
        solicitud = CuentasBD::RegistraRecuperacion(TXemail->text(), mensajeCompuesto);
      },
      Transaccion::Una);
  if (!hecho) return;
  if (sinParametros) {
    plat::Dialogos::mensaje(QStringLiteral(
        "No se pudo acceder a los parámetros del sistema. Informe a soporte TERVALON."));
    Unload();
    return;
  }
  // The page gets the request's reference only; it mails the link to the account's address.
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("SOLICITUD"), solicitud);
  paginaCorreo.setQuery(q);
  if (!plat::Escritorio::abre(paginaCorreo))
    qWarning().noquote() << "no se pudo abrir la página de recuperación";
}

void FRrecuperaContrasena::BOsalir_Click() { Unload(); }

}  // namespace tv
