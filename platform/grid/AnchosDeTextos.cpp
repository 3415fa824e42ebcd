/*
 * Hands out one shared map per context, checking its size only on entry, so callers insert freely.
 */
#include "platform/grid/AnchosDeTextos.h"

namespace plat {

QHash<QString, int>& anchosDeTextos(const QString& contexto) {
  static QHash<QString, QHash<QString, int>> porContexto;
  QHash<QString, int>& anchos = porContexto[contexto];
  if (anchos.size() > 50000) anchos.clear();
  return anchos;
}

}  // namespace plat
