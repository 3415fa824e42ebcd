#include "shell/accounts/MensajesBD.h"

namespace tv {

plat::Filas MensajesBD::UsuariosMensajeria(const QString& login, const QString& red) {
  return plat::BaseDeDatos::consulta(plat::BaseDeDatos::conexionExtra(QStringLiteral("FRmensajes")),
                                     QStringLiteral("SELECT * FROM sp_usuariosmensajeria(?, ?)"),
                                     {login, red});
}

plat::Filas MensajesBD::TraeMensajes(const QString& login, const QString& otro) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT men_id, men_fecha, men_de, men_cuerpo FROM sp_trae_mensajes(?, ?)"),
      {login, otro});
}

int MensajesBD::EnviaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                             const QString& de, const QString& para, const QString& red) {
  // The sender is the session's login and the addressee must be one the network offers him,
  // so nobody writes as "sistema" or to a stranger.
  return plat::BaseDeDatos::ejecuta(
      QStringLiteral(
          "INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido, "
          "men_id_respuesta) "
          "SELECT CAST(? AS date), CAST(? AS time), CAST(? AS text), CAST(? AS text), "
          "CAST(? AS text), 0, 0 "
          "WHERE EXISTS (SELECT 1 FROM sp_usuariosmensajeria(?, ?) u "
          "WHERE lower(u.login) = lower(CAST(? AS text)))"),
      {fecha, QTime(hora.hour(), hora.minute()), cuerpo, de, para, de, red, para});
}

}  // namespace tv
