// Overbooking and moving a reservation from the waiting list: the list opens the two dialogs,
// which read its centre, professional, day and selected row themselves.
#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {

void FRlistaEspera::BOsobreCupo_Click() {
  AbreFormulario(QStringLiteral("FRsobreCupo"), QStringLiteral("FRsobreCupo"));
}

void FRlistaEspera::BOmuevePaciente_Click() {
  const int fila = filaSeleccionada();
  if (fila <= 0) return;
  const int estado = ValorEntero(FGHconsultas->texto(fila, colCodigoEstado));
  sesion().reserva.gIdListaEspera = ValorEntero(FGHconsultas->texto(fila, colId));
  if (estado == 2 || estado == 3 || estado == 7) {
    plat::Dialogos::mensaje(
        QStringLiteral("El actual estado de la reserva activa no permite cambiar la hora de "
                       "reserva"));
    return;
  }
  AbreFormulario(QStringLiteral("FRmuevePaciente"), QStringLiteral("FRmuevePaciente"));
}

}  // namespace tv
