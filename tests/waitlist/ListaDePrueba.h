#pragma once
// What the waiting-list tests share: the session a login leaves for the list, the list opened
// on the demo doctor, and finding a reservation's row.
#include <QDate>
#include <QString>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "waitlist/FRlistaEspera.h"

namespace lista_prueba {

using agenda_prueba::sesionDeLaLista;

// The list opened on a day with the demo doctor chosen, its timer off.
inline tv::FRlistaEspera* abreListaConDoctorDemo(const QDate& dia) {
  auto* w = plat::Ventanas::de<tv::FRlistaEspera>();
  w->Timer1->setEnabled(false);
  w->TXfecha->setDate(dia);
  w->COdoctor->seleccionaCodigo(agenda_prueba::codigoDemo());
  w->COdoctor_Foco();
  return w;
}

// The grid row of a reservation; 0 when the list does not show it.
inline int filaDe(tv::FRlistaEspera* w, int id) {
  for (int f = 1; f < w->FGHconsultas->Rows(); ++f)
    if (w->FGHconsultas->texto(f, tv::FRlistaEspera::colId) == QString::number(id)) return f;
  return 0;
}

// Clicks the grid row of a reservation.
inline int clicEn(tv::FRlistaEspera* w, int id) {
  const int f = filaDe(w, id);
  if (f) w->FGHconsultas_Click(f);
  return f;
}

}  // namespace lista_prueba
