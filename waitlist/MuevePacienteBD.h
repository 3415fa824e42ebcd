#pragma once
#include <QDate>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the window that moves a reservation sends.
class MuevePacienteBD {
 public:
  // The free hours of a day, column hora_medica as 'hh:mm'.
  static plat::Filas HorasDisponibles(int centro, int profesional, const QDate& dia);
  static plat::Sentencia HorasDisponiblesSql(int centro, int profesional, const QDate& dia);

  enum class Movida {
    Movida = 1,
    NoExiste = 0,
    EstadoNoPermite = 2,
    HoraTomada = 3,
    EnEdicion = 4
  };
  // Moves the reservation to that day and hour of its own professional and centre, checking
  // in the same step that it still exists, that no other user has it open for editing, that
  // it may move and that the hour is still free.
  static Movida MueveReserva(int id, const QDate& dia, const QString& hora);
  static plat::Sentencia MueveReservaSql(int id, const QDate& dia, const QString& hora);
};

}  // namespace tv
