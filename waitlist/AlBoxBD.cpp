/*
 * Binds the eight values in the order of the function's parameters and returns its single result
 * as an int, whose meaning is left to the caller.
 */
#include "waitlist/AlBoxBD.h"

#include "platform/db/BaseDeDatos.h"

namespace tv {

int AlBoxBD::CambiaEstadoAEnElBox(int ficha, const QString& red, const QDate& fecha,
                                  const QString& hora, int profesional, const QString& nivel,
                                  int id, const QString& nombre) {
  return plat::BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_cambiaestadoaenelbox(?, ?, ?, ?, ?, ?, ?, ?)"),
             {ficha, red, fecha, hora, profesional, nivel, id, nombre})
      .toInt();
}

}  // namespace tv
