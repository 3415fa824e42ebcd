// The main window's system messages: at each tick the unanswered notices the server wrote to
// the user are put to him as questions, and a Yes to a join request admits the requester into
// the network.
#include <QDateTime>
#include <QDebug>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "shell/FRmenu.h"
#include "shell/FRmenuMensajesBD.h"

namespace tv {
namespace {

// Only a login whose password was checked: a login remembered in the file or merely typed is
// not yet the user, and must not answer (nor approve) anything in his name.
// The kind the server gives a join request.
constexpr int kSolicitudDeUnion = 1;

bool loginCompleto() {
  const Sesion& s = sesion();
  return !s.ingreso.gLogin.isEmpty() && !s.ingreso.usuId.isEmpty();
}

}  // namespace

void FRmenu::LeeMensajesDelSistema() {
  if (!loginCompleto()) return;
  idMensajeActual = 0;
  plat::Filas pendientes;
  if (!ConReintento(
          [&] { pendientes = FRmenuMensajesBD::MensajesPendientes(sesion().ingreso.gLogin); },
          Transaccion::Ninguna))
    return;
  for (int i = 0; i < pendientes.size(); ++i) {
    const QString pregunta = pendientes.texto(i, QStringLiteral("men_cuerpo"));
    const qint64 id = pendientes.valor(i, QStringLiteral("men_id")).toLongLong();
    // Only a join request names someone to admit.
    const bool union_ =
        pendientes.valor(i, QStringLiteral("men_tipo")).toInt() == kSolicitudDeUnion;
    const qsizetype blanco = pregunta.indexOf(QLatin1Char(' '));
    const QString solicitante = blanco < 0 ? QString() : pregunta.left(blanco + 1);
    const QMessageBox::StandardButton r =
        plat::Dialogos::mensaje(pregunta, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (r != QMessageBox::Yes && r != QMessageBox::No) continue;  // asked again next tick
    const bool si = r == QMessageBox::Yes;
    // The answer, its mark and the admission go together: a retry after a lost connection
    // stores one answer, not two.
    if (!ConReintento([&] {
          idMensajeActual = id;
          const QDateTime ahora = QDateTime::currentDateTime();
          GrabaMensaje(ahora.date(), ahora.time(), si ? QStringLiteral("SI") : QStringLiteral("NO"),
                       sesion().ingreso.gLogin, QStringLiteral("sistema"), 1, 0);
          if (idMensajeNuevo <= 0) return;
          MarcaMensajeRespondido(idMensajeNuevo);
          if (si && union_) ApruebaUsuarioenRedDeAtencion(solicitante);
        }))
      return;
  }
}

void FRmenu::GrabaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                          const QString& de, const QString& para, int leido, qint64 idRespuesta) {
  idMensajeNuevo = 0;
  idMensajeNuevo =
      FRmenuMensajesBD::GrabaMensaje(fecha, hora, cuerpo, de, para, leido, idRespuesta);
}

void FRmenu::MarcaMensajeRespondido(qint64 idRespuesta) {
  // Only a message addressed to this user is his to mark.
  FRmenuMensajesBD::MarcaMensajeRespondido(idRespuesta, idMensajeActual, sesion().ingreso.gLogin);
}

void FRmenu::ApruebaUsuarioenRedDeAtencion(const QString& login) {
  // The database admits the login only when this user created the network. The login parsed
  // from the request ends with its blank.
  const int aceptados = FRmenuMensajesBD::ApruebaUsuarioEnRed(
      sesion().ingreso.gLogin, login.trimmed(), sesion().ingreso.red, QDate::currentDate());
  if (aceptados == 0 && !login.trimmed().isEmpty())
    qWarning().noquote() << "no se admitió" << login.trimmed() << "en" << sesion().ingreso.red;
}

}  // namespace tv
