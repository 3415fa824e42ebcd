/*
 * Holds the Spanish weekday and month names as two fixed lists, each built on the first call and
 * returned by reference.
 */
#include "agenda/Calendario.h"

namespace tv {

const QStringList& DiasDeLaSemana() {
  static const QStringList dias = {QStringLiteral("LUNES"),     QStringLiteral("MARTES"),
                                   QStringLiteral("MIERCOLES"), QStringLiteral("JUEVES"),
                                   QStringLiteral("VIERNES"),   QStringLiteral("SABADO"),
                                   QStringLiteral("DOMINGO")};
  return dias;
}

// The position is the month number minus one: ENERO is 0 and DICIEMBRE 11, so reordering would
// shift the month that a list index stands for.
const QStringList& MesesDelAno() {
  static const QStringList meses = {
      QStringLiteral("ENERO"),   QStringLiteral("FEBRERO"),   QStringLiteral("MARZO"),
      QStringLiteral("ABRIL"),   QStringLiteral("MAYO"),      QStringLiteral("JUNIO"),
      QStringLiteral("JULIO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SEPTIEMBRE"),
      QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};
  return meses;
}

}  // namespace tv
