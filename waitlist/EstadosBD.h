#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the waiting list sends for the states of a reservation and for its edit lock.
class EstadosBD {
 public:
  // Confirmation and its withdrawal; true when written, false when the state the reservation
  // has by now does not allow it.
  static bool ConfirmaReserva(int id);
  static plat::Sentencia ConfirmaReservaSql(int id);
  static bool DesconfirmaReserva(int id);
  // The state by the arrival time, after a save; an edited reservation's under its lock.
  static plat::Sentencia CambiaEstadoEnSalaDeEsperaSql(int id, qint64 edicion);
  static plat::Sentencia CambiaEstadoHoraReservadaSql(int id, qint64 edicion);
  // 1 deleted, 0 gone or no longer in the state shown, -1 being edited.
  static int BorraReserva(int id, int estadoVisto);

  // Takes the edit lock (taking over the stale ones): idedicion > 0 when taken; idedicion 0
  // with the holder, tiempo and espera of the lock that refuses; no row when there is no such
  // reservation.
  static plat::Filas TomaEdicion(int id, const QString& login);
  static void FinDeEdicion(qint64 idEdicion);
  static plat::Sentencia FinDeEdicionSql(qint64 idEdicion);
  // login_paciente of a record.
  static plat::Filas LoginPacienteDeFicha(int ficha);
};

}  // namespace tv
