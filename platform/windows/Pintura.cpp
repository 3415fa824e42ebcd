#include "platform/windows/Pintura.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QThreadPool>

namespace plat {
namespace {

// Rows of one strip: a fill clipped to it stays under 96 spans even where the box's controls
// leave two holes in each of its rows.
constexpr int kFranja = 32;

class EstiloDelPrograma final : public QProxyStyle {
 public:
  explicit EstiloDelPrograma(const QString& base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement pe, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override {
    if (pe != PE_FrameGroupBox || !o || o->rect.height() < 3 * kFranja) {
      QProxyStyle::drawPrimitive(pe, o, p, w);
      return;
    }
    for (int y = o->rect.top(); y <= o->rect.bottom(); y += kFranja) {
      p->save();
      p->setClipRect(QRect(o->rect.left(), y, o->rect.width(), kFranja), Qt::IntersectClip);
      QProxyStyle::drawPrimitive(pe, o, p, w);
      p->restore();
    }
  }
};

}  // namespace

void PreparaPintura() {
  // The program runs its own work on threads of its own; Qt's image scaling and conversion
  // share this pool and keep working on its one thread.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  const QString base = QApplication::style() ? QApplication::style()->name() : QString();
  if (base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
    QApplication::setStyle(new EstiloDelPrograma(base));
}

}  // namespace plat
