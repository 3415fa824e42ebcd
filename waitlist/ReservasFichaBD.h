#pragma once
#include <QSqlDatabase>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the record-side reservation dialogs send: today's reservations of the patient on screen
// and their link to the new attention, and the payment forms of his reservations with the
// adoption of one as the record's usual form.
class ReservasFichaBD {
 public:
  // Today's reservations of the patient with the login's professional at the centre, not yet
  // attended: ID, FECHA, HORA ("hh:mm"), PACIENTE, PROFESIONAL, ESTADO, FORMA DE PAGO, MOTIVO.
  static plat::Filas ReservasDeHoy(QSqlDatabase db, const QString& login, qint64 centro, qint64 rut,
                                   qint64 ficha, const QString& nombre);
  // Links the reservation to the patient's new attention (state 3, the patient's identity); a
  // reservation that no longer exists changes nothing. The database refuses one of another
  // network, centre, patient or day.
  static void VinculaReserva(qint64 id, const QString& red, qint64 centro, qint64 ficha, qint64 rut,
                             const QString& vrut, const QString& nombre);

  // The patient's reservations with the payment form of each, newest first: FECHA, HORA,
  // FORMA DE PAGO, Actualizacion_prevision (the record's last payment-form update), CODIGO.
  static plat::Filas FormasDePagoUsadas(QSqlDatabase db, qint64 rut, qint64 ficha,
                                        qint64 profesional);
  // The form adopted as the record's usual one, with its change-log row.
  // Answers the record's version after the change.
  static int AdoptaFormaDePago(qint64 ficha, qint64 codigo, const QString& red,
                               const QString& login);
};

}  // namespace tv
