/*
 * Opens a URL through the replaceable handler when one is set, otherwise through Qt's desktop
 * services, and returns that answer.
 */
#include "platform/dialogs/Escritorio.h"

#include <QDesktopServices>

namespace plat {
namespace {
Escritorio::Manejador& manejador() {
  static Escritorio::Manejador m;
  return m;
}
}  // namespace

bool Escritorio::abre(const QUrl& url) {
  if (manejador()) return manejador()(url);
  return QDesktopServices::openUrl(url);
}

void Escritorio::setManejador(Manejador m) { manejador() = std::move(m); }

}  // namespace plat
