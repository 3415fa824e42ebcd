#pragma once
#include <QDate>
#include <QStringList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The summary of a day's list that the waiting list exports, read on a connection of its own.
class ResumenListaBD {
 public:
  // The columns as the database names them, also for a day without rows.
  using Resumen = plat::FilasConColumnas;
  static Resumen ListaDeEsperaResumida(int centro, int profesional, const QDate& dia);
};

}  // namespace tv
