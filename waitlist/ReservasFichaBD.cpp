/*
 * Finds today's reservations and past payment forms of a patient, and writes the choice made from
 * them: the link to the attention or the adopted payment form. The two reads run on the connection
 * the caller passes in, while the two writes name none and leave it to BaseDeDatos.
 */
#include "waitlist/ReservasFichaBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas ReservasFichaBD::ReservasDeHoy(QSqlDatabase db, const QString& login, qint64 centro,
                                           qint64 rut, qint64 ficha, const QString& nombre) {
  return BaseDeDatos::consulta(
      db, QStringLiteral("SELECT * FROM sp_verificaposiblereservahoraria(?, ?, ?, ?, ?)"),
      {login, centro, rut, ficha, nombre});
}

void ReservasFichaBD::VinculaReserva(qint64 id, const QString& red, qint64 centro, qint64 ficha,
                                     qint64 rut, const QString& vrut, const QString& nombre) {
  // The result is dropped, so a caller cannot tell from the return whether a reservation was
  // linked or had already gone.
  BaseDeDatos::consulta(
      QStringLiteral("SELECT sp_vinculareservadelpacientehoy(?, ?, ?, ?, ?, ?, ?)"),
      {id, red, centro, ficha, rut, vrut, nombre});
}

plat::Filas ReservasFichaBD::FormasDePagoUsadas(QSqlDatabase db, qint64 rut, qint64 ficha,
                                                qint64 profesional) {
  return BaseDeDatos::consulta(db,
                               QStringLiteral("SELECT * FROM sp_comohapagadoelpaciente(?, ?, ?)"),
                               {rut, ficha, profesional});
}

int ReservasFichaBD::AdoptaFormaDePago(qint64 ficha, qint64 codigo, const QString& red,
                                       const QString& login) {
  // The single value returned is the record's version; NULL or non-numeric text would read as 0.
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_actualizaprevisionfichadesdereservas(?, ?, ?, ?)"),
             {ficha, codigo, red, login})
      .toInt();
}

}  // namespace tv
