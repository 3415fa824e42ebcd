// The main window's system messages: at each tick the unanswered messages of the system to the
// user are put to him as questions, and a Yes to a join request admits the requester into the
// network. Every statement of these steps is here.
#include <QDateTime>
#include <QDebug>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "shell/FRmenu.h"

namespace tv {
namespace {

plat::Filas MensajesPendientes(const QString& login) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM mensajes WHERE men_de = 'sistema' AND men_para = ? AND "
                     "men_leido = 0 AND men_id_respuesta = 0 AND men_cuerpo IS NOT NULL "
                     "ORDER BY men_fecha DESC, men_hora DESC, men_id DESC"),
      {login});
}

// Only a login whose password was checked: a login remembered in the file or merely typed is
// not yet the user, and must not answer (nor approve) anything in his name.
bool loginCompleto() {
  const Sesion& s = sesion();
  return !s.gLogin.isEmpty() && !s.usuId.isEmpty();
}

}  // namespace

void FRmenu::LeeMensajesDelSistema() {
  if (!loginCompleto()) return;
  idMensajeActual = 0;
  plat::Filas pendientes;
  if (!ConReintento([&] { pendientes = MensajesPendientes(sesion().gLogin); },
                    Transaccion::Ninguna))
    return;
  for (int i = 0; i < pendientes.size(); ++i) {
    const QString pregunta = pendientes.texto(i, QStringLiteral("men_cuerpo"));
    const qint64 id = pendientes.valor(i, QStringLiteral("men_id")).toLongLong();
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
                       sesion().gLogin, QStringLiteral("sistema"), 1, 0);
          if (idMensajeNuevo <= 0) return;
          MarcaMensajeRespondido(idMensajeNuevo);
          if (si) ApruebaUsuarioenRedDeAtencion(solicitante);
        }))
      return;
  }
}

void FRmenu::GrabaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                          const QString& de, const QString& para, int leido, qint64 idRespuesta) {
  idMensajeNuevo = 0;
  const plat::Filas f = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_grabamensaje(?, ?, ?, ?, ?, ?, ?)"),
      {fecha, QTime(hora.hour(), hora.minute()), cuerpo, de, para, leido, idRespuesta});
  if (!f.vacia()) idMensajeNuevo = f.valor(QStringLiteral("nuevo_ID")).toLongLong();
}

void FRmenu::MarcaMensajeRespondido(qint64 idRespuesta) {
  // Only a message addressed to this user is his to mark.
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE mensajes SET men_id_respuesta = ?, men_leido = 1 "
                     "WHERE men_id = ? AND men_para = ?"),
      {idRespuesta, idMensajeActual, sesion().gLogin});
}

void FRmenu::ApruebaUsuarioenRedDeAtencion(const QString& login) {
  // The database admits the login only when this user created the network. The login parsed
  // from the request ends with its blank.
  const int aceptados = plat::BaseDeDatos::escalar(
                            QStringLiteral("SELECT sp_apruebausuarioenred(?, ?, ?, ?)"),
                            {sesion().gLogin, login.trimmed(), sesion().red, QDate::currentDate()})
                            .toInt();
  if (aceptados == 0 && !login.trimmed().isEmpty())
    qWarning().noquote() << "no se admitió" << login.trimmed() << "en" << sesion().red;
}

}  // namespace tv
