#include "waitlist/SobreCupoBD.h"

#include "platform/db/BaseDeDatos.h"

namespace tv {

bool SobreCupoBD::GrabaSobreCupo(int centro, int profesional, const QDate& dia, const QTime& hora,
                                 const QString& login) {
  return plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_grabasobrecupo(?, ?, ?, ?, ?)"),
                                    {centro, profesional, dia, hora, login})
             .toInt() > 0;
}

}  // namespace tv
