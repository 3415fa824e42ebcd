#include "platform/windows/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace plat {
namespace {
double escala() {
  const QScreen* s = QGuiApplication::primaryScreen();
  const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? dpi / 96.0 : 1.0;
}
}  // namespace

int twips(int n) { return static_cast<int>(std::lround(n / 15.0 * escala())); }
int aTwips(int pixeles) { return static_cast<int>(std::lround(pixeles * 15.0 / escala())); }

}  // namespace plat
