#pragma once
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the main window's system messages.
class FRmenuMensajesBD {
 public:
  // The system's unanswered notices to the login (those the server wrote as such), newest
  // first.
  static plat::Filas MensajesPendientes(const QString& login);
  // Stores a message; answers its id (0 when nothing was stored).
  static qint64 GrabaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                             const QString& de, const QString& para, int leido, qint64 idRespuesta);
  // Marks the login's message idMensaje as answered by idRespuesta.
  static void MarcaMensajeRespondido(qint64 idRespuesta, qint64 idMensaje, const QString& login);
  // Admits the login into the network when aprobador created it; answers the rows admitted.
  static int ApruebaUsuarioEnRed(const QString& aprobador, const QString& login, const QString& red,
                                 const QDate& fecha);
};

}  // namespace tv
