/*
 * Picks a round whole step for a chart axis and stretches the axis to end on a mark.
 */
#include "platform/graficos/EjeEntero.h"

#include <QValueAxis>

#include <cmath>

namespace plat {

qreal pasoEntero(qreal minimo, qreal maximo, int intervalos) {
  const qreal largo = qMax<qreal>(1, maximo - minimo);
  intervalos = qMax(1, intervalos);
  for (qreal potencia = 1;; potencia *= 10)
    for (qreal factor : {1, 2, 5}) {
      // For 0 to 37 in 5 intervals, steps 1, 2 and 5 need 37, 19 and 8; 10 needs 4 and is chosen,
      // so the axis ends at 40.
      const qreal paso = factor * potencia;
      if (std::ceil(largo / paso) <= intervalos) return paso;
    }
}

void ejeEntero(QValueAxis* eje, qreal minimo, qreal maximo, int intervalos) {
  minimo = std::floor(minimo);
  const qreal paso = pasoEntero(minimo, maximo, intervalos);
  // At least one step, so equal ends still give a range.
  const qreal tope = minimo + qMax<qreal>(1, std::ceil((maximo - minimo) / paso)) * paso;
  eje->setLabelFormat(QStringLiteral("%d"));
  eje->setTickType(QValueAxis::TicksDynamic);
  eje->setTickAnchor(minimo);
  eje->setTickInterval(paso);
  eje->setMinorTickCount(0);
  eje->setRange(minimo, tope);
}

}  // namespace plat
