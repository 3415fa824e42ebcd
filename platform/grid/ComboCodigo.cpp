#include "platform/grid/ComboCodigo.h"

namespace plat {

bool ComboCodigo::seleccionaCodigo(const QVariant& c) {
  for (int i = 0; i < count(); ++i) {
    if (itemData(i).toString() == c.toString()) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace plat
