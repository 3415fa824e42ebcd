#pragma once
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/db/Protocolo.h"

namespace tv {

// What the overbooking window sends.
class SobreCupoBD {
 public:
  // Adds the 0-minute hour; false when that professional already has an hour at that start
  // at that centre on that day (nothing written).
  static bool GrabaSobreCupo(int centro, int profesional, const QDate& dia, const QTime& hora,
                             const QString& login);
  static plat::Sentencia GrabaSobreCupoSql(int centro, int profesional, const QDate& dia,
                                           const QTime& hora, const QString& login);
};

}  // namespace tv
