/*
 * Uploads one local file to the file server with connection values the user can edit, and confirms
 * that it arrived. Form_Load turns away anyone but a superuser and fills the fields from the
 * session. The accept button passes the two paths to SubirFTP, which validates them, runs the
 * transfer off the window's thread and reports the outcome in a message.
 */
#include "store/FRftp.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/ftp/FueraDelHilo.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

using plat::Dialogos;

}  // namespace

FRftp::FRftp(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Traspaso de información"));
  kit::marco(FrameParametros, QStringLiteral("Parámetros de conexión:"));
  TXpassword->setEchoMode(QLineEdit::Password);
  auto* parametros = new QFormLayout(FrameParametros);
  parametros->addRow(kit::etiqueta(QStringLiteral("Host:")), TXhost);
  parametros->addRow(kit::etiqueta(QStringLiteral("Usuario:")), TXusuario);
  parametros->addRow(kit::etiqueta(QStringLiteral("Password:")), TXpassword);
  auto* rutas = new QFormLayout;
  rutas->addRow(kit::etiqueta(QStringLiteral("Origen:")), TXorigen);
  rutas->addRow(kit::etiqueta(QStringLiteral("Destino:")), TXdestino);
  kit::boton(BOaceptar, QStringLiteral("Aceptar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(FrameParametros);
  v->addLayout(rutas);
  v->addStretch(1);
  v->addLayout(kit::filaDeBotones({BOaceptar, BOsalir}));
  resize(plat::twips(8000), plat::twips(4200));
  connect(BOaceptar, &QPushButton::clicked, this, &FRftp::BOaceptar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRftp::BOsalir_Click);
}

void FRftp::Form_Load() {
  // The level of this window's own permission row: a superuser's only.
  if (sesion().ingreso.gNivelUsuario != QLatin1String("SUPERUSUARIO")) {
    Dialogos::mensaje(MensajeSinAutorizacion(), QMessageBox::Ok, QMessageBox::Information);
    Unload();
    return;
  }
  // The entered network's own store; the password is typed.
  TXhost->setText(sesion().parametros.gServidorFTP);
  TXusuario->setText(sesion().parametros.gUsuarioFTP);
  // The password field starts empty at each load, so an earlier entry is not reused.
  TXpassword->clear();
  TXorigen->clear();
  TXdestino->setText(QStringLiteral("imagenes/LOGOK52FULL.jpg"));
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRftp::BOaceptar_Click() { SubirFTP(TXorigen->text(), TXdestino->text()); }

void FRftp::BOsalir_Click() { Unload(); }

bool FRftp::SubirFTP(const QString& origen, const QString& destino) {
  // The checks go from local to remote: source file, destination, then host. Each one tells the
  // user and returns false before any connection is tried. A folder given as the origin fails here
  // too, because isFile() is false for it.
  if (!QFileInfo(origen).isFile()) {
    Dialogos::mensaje(QStringLiteral("No existe el archivo de origen ") + origen);
    return false;
  }
  if (destino.trimmed().isEmpty()) {
    Dialogos::mensaje(QStringLiteral("Falta el destino en el servidor."));
    return false;
  }
  // The connection comes from the fields as they stand now, not from the session, so the user's
  // edits take effect.
  const plat::DestinoArchivos d = DestinoFTP(TXhost->text(), TXusuario->text(), TXpassword->text());
  if (d.base.isEmpty()) {
    Dialogos::mensaje(QStringLiteral("Falta el servidor (Host)."));
    return false;
  }
  // One transfer at a time: the window keeps painting while it runs.
  BOaceptar->setEnabled(false);
  // The lambda holds copies of the destination and both paths and touches no widget, because it
  // runs outside the window's thread.
  const ResultadoFTP r = plat::fueraDelHilo<ResultadoFTP>([d, origen, destino] {
    const plat::AlmacenArchivos almacen(d);
    ResultadoFTP subida = almacen.sube(origen, destino);
    // Success needs two answers: the upload went through, and the server lists the file
    // afterwards. The second result replaces the first, so a failed query is also reported as a
    // failed transfer.
    if (subida) subida = almacen.existe(destino);
    if (subida && !subida.existe)
      subida = ResultadoFTP::falla(QStringLiteral("El archivo no quedó en el servidor."));
    return subida;
  });
  // Enabled again before the result is examined, so the user can retry after a failure.
  BOaceptar->setEnabled(true);
  if (r)
    Dialogos::mensaje(QStringLiteral("Archivo traspasado a ") + destino);
  else
    Dialogos::mensaje(QStringLiteral("No se pudo traspasar el archivo. ") + r.error,
                      QMessageBox::Ok, QMessageBox::Warning);
  return bool(r);
}

}  // namespace tv
