/*
 * Writes record-log rows for the patient held in the session and counts records by payment form,
 * both through ComunesBD.
 */
#include "comunes/LogFicha.h"

#include <QDateTime>

#include "comunes/ComunesBD.h"
#include "comunes/ValorNumerico.h"
#include "platform/db/BaseDeDatos.h"

namespace tv {

void GrabaLogFicha(const QString& accion) {
  const Sesion& s = sesion();
  const Sesion::PacienteFicha& p = s.gPacienteFicha;
  QDateTime ahora = QDateTime::currentDateTime();
  // Drops the milliseconds: 10:15:30.987 is logged as 10:15:30.
  ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  ComunesBD::GrabaLogFicha(s.ingreso.gLogin, ahora, s.ingreso.gNombreComputador, p.ficha,
                           accion + QLatin1Char(' ') + QString::number(NumeroInicial(p.rut)) +
                               QLatin1Char('-') + p.vrut);
}

qint64 FormaDePagoEnUso(const QString& tabla, qint64 id) {
  // The query receives only the id, so a wrong table name has to be stopped here.
  if (tabla != QLatin1String("set_formasdepago"))
    throw plat::ErrorPrograma(plat::kErrorTipo,
                              QStringLiteral("FormaDePagoEnUso no conoce la tabla %1.").arg(tabla));
  return ComunesBD::FichasConFormaDePago(id);
}

}  // namespace tv
