#include "record/AccionesFichaBD.h"

#include "platform/db/BaseDeDatos.h"

namespace tv {

QVariant AccionesFichaBD::TomaRutFicticio() {
  return plat::BaseDeDatos::escalar(QStringLiteral("SELECT sp_tomarutficticio()"));
}

}  // namespace tv
