/*
 * Creates the one session on first use; reset keeps its address.
 */
#include "comunes/Sesion.h"

namespace tv {

Sesion& Sesion::actual() {
  static Sesion s;
  return s;
}

void Sesion::reinicia() { actual() = Sesion(); }

}  // namespace tv
