/*
 * Adds an overbooked hour through one database function and reduces its numeric answer to success
 * or failure.
 */
#include "waitlist/SobreCupoBD.h"

#include "platform/db/BaseDeDatos.h"

namespace tv {

bool SobreCupoBD::GrabaSobreCupo(int centro, int profesional, const QDate& dia, const QTime& hora,
                                 const QString& login) {
  // Only a positive answer counts as added; 0, a negative number or NULL, which toInt turns into
  // 0, gives false.
  return plat::BaseDeDatos::escalar(GrabaSobreCupoSql(centro, profesional, dia, hora, login))
             .toInt() > 0;
}

plat::Sentencia SobreCupoBD::GrabaSobreCupoSql(int centro, int profesional, const QDate& dia,
                                               const QTime& hora, const QString& login) {
  return {QStringLiteral("SELECT sp_grabasobrecupo(?, ?, ?, ?, ?)"),
          {centro, profesional, dia, hora, login}};
}

}  // namespace tv
