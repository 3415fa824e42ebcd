// The record's side of the waiting list's reservations: the payment-history dialog after a
// patient is loaded, and the centre a handed-over reservation is checked against.
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/FRcomoTeHaPagadoElcliente.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {

void FRfichaMedica2024::MuestraComoHaPagadoElCliente() {
  plat::Ventanas::muestraModal(plat::Ventanas::de<FRcomoTeHaPagadoElcliente>());
}

int FRfichaMedica2024::ReservaDeOrigen() const {
  const QString marcador = TXformulario->text();
  const bool entregada = marcador == OrigenListaEspera() || marcador == OrigenReservasHoy();
  return entregada ? sesion().reserva.gIdListaEspera : 0;
}

qint64 FRfichaMedica2024::centroDeLaReserva() const {
  // The list sits below this window while its patient is here, on the centre it shows.
  if (TXformulario->text() == OrigenListaEspera() && plat::Ventanas::cargada<FRlistaEspera>())
    return NumeroInicial(plat::Ventanas::de<FRlistaEspera>()->COcentros->codigoTexto());
  return NumeroInicial(sesion().ingreso.centroCodigo);
}

}  // namespace tv
