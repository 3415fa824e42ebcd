#pragma once
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the messages window, in one place.
class MensajesBD {
 public:
  // The users the login may write to in his network: login, then the text shown. On a
  // connection of its own, as a grid-bound list.
  static plat::Filas UsuariosMensajeria(const QString& login, const QString& red);
  // The conversation of the login with the other user, oldest first; reading it marks what the
  // other wrote to the login as read.
  static plat::Filas TraeMensajes(const QString& login, const QString& otro);
  // Stores a message from the login to another member of his network; answers the rows stored
  // (0 when the addressee is not offered to the login in that network).
  static int EnviaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                          const QString& de, const QString& para, const QString& red);
};

}  // namespace tv
