#pragma once
#include <QString>

namespace tv {

// The reservation the waiting list's last row action worked on: its grid row, its id and its
// hour, and the row the vital-signs window reads. Other windows read them after the list
// wrote them.
inline int gFilaListaEspera = 0;
inline double gIdListaEspera = 0;
inline QString gHoraListaEspera;
inline int gFilaSignosVitales = 0;
// The list's day as 'yyyy-mm-dd', written before each save of a reservation.
inline QString gFecha;

}  // namespace tv
