#pragma once
#include <QString>

namespace tv {

// The deletion of a patient record: one database function, one transaction.
class EliminaFichaBD {
 public:
  enum class Resultado { Eliminada = 0, SinAutorizacion = 1, NoExiste = 2 };
  // Deletes every row of the record in the network (the logs keep theirs, the waiting list
  // keeps its bookings without the record number) and logs the deletion with its reason.
  // The login must be a superuser of the network; the database checks it. Started from a
  // reservation open for editing, the deletion writes under that reservation's lock (reserva
  // and edicion; 0 for none), which another user's lock on the patient's bookings refuses.
  static Resultado EliminaFicha(int ficha, const QString& motivo, const QString& login,
                                const QString& red, int reserva = 0, qint64 edicion = 0);
};

}  // namespace tv
