/*
 * Carries out the database side of answering a system notice, one parameterised statement per
 * step: the pending notices are read, the answer is stored, its new id is written on the notice,
 * and a yes to a join request admits the requester.
 */
#include "shell/FRmenuMensajesBD.h"

namespace tv {

// men_id settles the order of notices that share a date and an hour.
plat::Filas FRmenuMensajesBD::MensajesPendientes(const QString& login) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM mensajes WHERE men_de = 'sistema' AND men_tipo > 0 AND "
                     "men_para = ? AND men_leido = 0 AND men_id_respuesta = 0 AND "
                     "men_cuerpo IS NOT NULL "
                     "ORDER BY men_fecha DESC, men_hora DESC, men_id DESC"),
      {login});
}

qint64 FRmenuMensajesBD::GrabaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                                      const QString& de, const QString& para, int leido,
                                      qint64 idRespuesta) {
  // The hour is cut to the minute: 14:37:52 is passed as 14:37:00.
  const plat::Filas f = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_grabamensaje(?, ?, ?, ?, ?, ?, ?)"),
      {fecha, QTime(hora.hour(), hora.minute()), cuerpo, de, para, leido, idRespuesta});
  // FRmenu takes 0 as not stored and then leaves the notice unmarked.
  return f.vacia() ? 0 : f.valor(QStringLiteral("nuevo_ID")).toLongLong();
}

void FRmenuMensajesBD::MarcaMensajeRespondido(qint64 idRespuesta, qint64 idMensaje,
                                              const QString& login) {
  // Setting both columns takes the notice out of MensajesPendientes, which wants both at 0.
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE mensajes SET men_id_respuesta = ?, men_leido = 1 "
                     "WHERE men_id = ? AND men_para = ?"),
      {idRespuesta, idMensaje, login});
}

int FRmenuMensajesBD::ApruebaUsuarioEnRed(const QString& aprobador, const QString& login,
                                          const QString& red, const QDate& fecha) {
  return plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_apruebausuarioenred(?, ?, ?, ?)"),
                                    {aprobador, login, red, fecha})
      .toInt();
}

}  // namespace tv
