#include "platform/windows/Pintura.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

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
    // The frame stretches its image over the whole box, which redrawn at every paint was a
    // third of a record's repaint: drawn once for its size and copied as it is, strip by strip.
    // A frame too big for Qt's pixmap cache to keep is drawn as before.
    const QPixmap marco = marcoDe(pe, o, p, w);
    if (marco.isNull()) {
      enFranjas(pe, o, p, w);
      return;
    }
    const qreal r = marco.devicePixelRatio();
    for (int y = o->rect.top(); y <= o->rect.bottom(); y += kFranja) {
      const QRect franja(o->rect.left(), y, o->rect.width(),
                         std::min(kFranja, o->rect.bottom() - y + 1));
      const QRectF en(franja.translated(-o->rect.topLeft()));
      p->drawPixmap(QRectF(franja), marco,
                    QRectF(en.x() * r, en.y() * r, en.width() * r, en.height() * r));
    }
  }

 private:
  // The platform's frame, drawn strip by strip: a fill of more rows than a strip goes to Qt's
  // pool.
  void enFranjas(PrimitiveElement pe, const QStyleOption* o, QPainter* p, const QWidget* w) const {
    for (int y = o->rect.top(); y <= o->rect.bottom(); y += kFranja) {
      p->save();
      p->setClipRect(QRect(o->rect.left(), y, o->rect.width(), kFranja), Qt::IntersectClip);
      QProxyStyle::drawPrimitive(pe, o, p, w);
      p->restore();
    }
  }

  // The frame of a box drawn once and kept, or none (the caller draws it as before). What moves
  // the frame within the box: its size, the title's line (none for a box without title or
  // check mark), the screen's pixel ratio and the painter's hints.
  QPixmap marcoDe(PrimitiveElement pe, const QStyleOption* o, QPainter* p, const QWidget* w) const {
    const auto* caja = qobject_cast<const QGroupBox*>(w);
    const bool sinLinea = caja && !caja->isCheckable() && caja->title().isEmpty();
    const qreal razon = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    // At a fractional ratio a box starts between pixels, and a copy would not be the same
    // pixels as drawing it there.
    if (razon != std::round(razon)) return {};
    const QString clave = QStringLiteral("tv-marco-%1x%2-%3-%4-%5-%6")
                              .arg(o->rect.width())
                              .arg(o->rect.height())
                              .arg(sinLinea ? 0 : o->fontMetrics.height())
                              .arg(pixelMetric(PM_ExclusiveIndicatorHeight, o, w))
                              .arg(razon)
                              .arg(int(p->renderHints()));
    QPixmap marco;
    if (QPixmapCache::find(clave, &marco)) return marco;
    const QSize pixeles = (QSizeF(o->rect.size()) * razon).toSize();
    // Kept only where a few such frames fit in the cache; otherwise each paint would draw one
    // anew and copy it.
    if (qint64(pixeles.width()) * pixeles.height() * 4 >
        qint64(QPixmapCache::cacheLimit()) * 1024 / 4)
      return {};
    marco = QPixmap(pixeles);
    marco.setDevicePixelRatio(razon);
    marco.fill(Qt::transparent);
    QPainter q(&marco);
    q.setRenderHints(p->renderHints());
    QStyleOption en = *o;
    en.rect = QRect(QPoint(0, 0), o->rect.size());
    enFranjas(pe, &en, &q, w);
    q.end();
    QPixmapCache::insert(clave, marco);
    return marco;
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
