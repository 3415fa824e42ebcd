#pragma once

#include <QtGlobal>

class QValueAxis;

namespace plat {

// An axis of whole numbers (counts, or values read to the unit): it starts at `minimo`, ends at
// the first round mark at or above `maximo` and marks every step of 1, 2 or 5 times a power of
// ten, at most `intervalos` of them, so that no mark falls between two whole numbers and every
// bar or point meets the mark of its value.
void ejeEntero(QValueAxis* eje, qreal minimo, qreal maximo, int intervalos = 5);

// The step ejeEntero marks for that range.
qreal pasoEntero(qreal minimo, qreal maximo, int intervalos);

}  // namespace plat
