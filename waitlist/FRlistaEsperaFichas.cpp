// The list's ways to the reservation history, to the patients booked twice on a day and to
// the deletion of the record shown in the booking.
#include "comunes/AbreFormulario.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {

void FRlistaEspera::BOubica_Click() {
  AbreFormulario(QStringLiteral("FRubicaPaciente"), QStringLiteral("FRubicaPaciente"));
}

void FRlistaEspera::BOauditar_Click() {
  AbreFormulario(QStringLiteral("FRauditar"), QStringLiteral("FRauditar"));
}

void FRlistaEspera::BOeliminaFicha_Click() {
  if (ValorEntero(TXficha->text()) <= 0) {
    plat::Dialogos::mensaje(
        QStringLiteral("La reserva no tiene una ficha de paciente que se pueda eliminar."));
    return;
  }
  AbreFormulario(QStringLiteral("FReliminar"), QStringLiteral("FReliminar"));
}

void FRlistaEspera::BOeliminaDatos_Click() {
  // The booking on screen showed the deleted record: it closes as "Cancelar" closes it (the
  // edit lock ends), which empties its fields and refreshes the list.
  LimpiaReserva();
  BOcancelar_Click();
}

}  // namespace tv
