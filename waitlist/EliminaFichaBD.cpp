/*
 * Makes two database calls whose order matters: the reservation's edit is put in use first, so
 * that the deletion after it runs under that edit, and the deletion's code is then turned into a
 * Resultado.
 */
#include "waitlist/EliminaFichaBD.h"

#include "platform/db/BaseDeDatos.h"

namespace tv {

EliminaFichaBD::Resultado EliminaFichaBD::EliminaFicha(int ficha, const QString& motivo,
                                                       const QString& login, const QString& red,
                                                       int reserva, qint64 edicion) {
  plat::BaseDeDatos::escalar(QStringLiteral("SELECT usa_edicion_de_reserva(?, ?)"),
                             {reserva, edicion});
  const int r =
      plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_eliminafichapaciente(?, ?, ?, ?)"),
                                 {ficha, motivo, login, red})
          .toInt();
  switch (r) {
    case 0:
      return Resultado::Eliminada;
    case 1:
      return Resultado::SinAutorizacion;
    // Takes 2 and any other unexpected code.
    default:
      return Resultado::NoExiste;
  }
}

}  // namespace tv
