#include "platform/windows/Pintura.h"

#include <QApplication>
#include <QCache>
#include <QGroupBox>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOption>
#include <QTextLayout>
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

  // A caption (label, button, box title) on one line is drawn from its text laid out once for
  // its font, as the painter lays it out: the painter shaped every caption again at every
  // paint, a hundred of them in the record. The pen is the platform style's.
  void drawItemText(QPainter* p, const QRect& r, int flags, const QPalette& pal, bool enabled,
                    const QString& text, QPalette::ColorRole role) const override {
    if (text.isEmpty()) return;
    const Rotulo* rotulo =
        sencillo(p, r, flags, text) ? rotuloDe(text, p, direccion(p, flags)) : nullptr;
    if (!rotulo) {
      QProxyStyle::drawItemText(p, r, flags, pal, enabled, text, role);
      return;
    }
    const QPen antes = p->pen();
    if (role != QPalette::NoRole) p->setPen(QPen(pal.brush(role), antes.widthF()));
    if (p->pen().style() != Qt::NoPen) dibuja(*rotulo, p, r, flags);
    p->setPen(antes);
  }

  void drawPrimitive(PrimitiveElement pe, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override {
    if (pe == PE_PanelButtonCommand && o) {
      const auto* b = qstyleoption_cast<const QStyleOptionButton*>(o);
      const QString clave = QStringLiteral("tv-boton-%1").arg(b ? int(b->features) : -1);
      const auto dibuja = [&](const QStyleOption* en, QPainter* q) {
        QProxyStyle::drawPrimitive(pe, en, q, w);
      };
      if (!(b ? copiaGuardada(*b, p, clave, dibuja) : copiaGuardada(*o, p, clave, dibuja)))
        QProxyStyle::drawPrimitive(pe, o, p, w);
      return;
    }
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

  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                          const QWidget* w) const override {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(o);
    const auto* giro = qstyleoption_cast<const QStyleOptionSpinBox*>(o);
    if (!(cc == CC_ComboBox && combo) && !(cc == CC_SpinBox && giro)) {
      QProxyStyle::drawComplexControl(cc, o, p, w);
      return;
    }
    QString clave =
        QStringLiteral("tv-cc%1-%2-%3").arg(cc).arg(o->subControls).arg(o->activeSubControls);
    if (combo)
      clave += QStringLiteral("-%1%2").arg(combo->editable).arg(combo->frame);
    else
      clave += QStringLiteral("-%1-%2-%3")
                   .arg(giro->buttonSymbols)
                   .arg(giro->stepEnabled)
                   .arg(giro->frame);
    const auto dibuja = [&](const QStyleOptionComplex* en, QPainter* q) {
      QProxyStyle::drawComplexControl(cc, en, q, w);
    };
    if (!(combo ? copiaGuardada(*combo, p, clave, dibuja) : copiaGuardada(*giro, p, clave, dibuja)))
      QProxyStyle::drawComplexControl(cc, o, p, w);
  }

 private:
  struct Rotulo {
    QTextLayout texto;
    qreal ancho = 0;   // its natural width
    qreal avance = 0;  // what the line advances
    qreal alto = 0;
  };
  // The painter's font is measured at its device's resolution (a sheet printed, a screen),
  // which the font's comparison does not tell apart.
  struct ClaveDeRotulo {
    QString texto;
    QFont fuente;
    int resolucion;
    Qt::LayoutDirection direccion;
    bool operator==(const ClaveDeRotulo&) const = default;
    friend size_t qHash(const ClaveDeRotulo& c, size_t semilla) {
      return qHashMulti(semilla, c.texto, c.fuente, c.resolucion, int(c.direccion));
    }
  };

  // The direction the painter lays a text out in.
  static Qt::LayoutDirection direccion(const QPainter* p, int flags) {
    return flags & Qt::TextForceLeftToRight ? Qt::LeftToRight : p->layoutDirection();
  }

  // What the painter lays out on one line with no more than its alignment: no wrapping, tabs,
  // line breaks, mnemonics, length variants, decorations or blanks at either end, not right to
  // left, on a plain transform (tabs expanded or not: there are none).
  static bool sencillo(const QPainter* p, const QRect& r, int flags, const QString& text) {
    constexpr int kOtras = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced |
                           Qt::AlignJustify | Qt::TextForceRightToLeft | Qt::TextDontPrint;
    if ((flags & kOtras) || !p->isActive() || !p->device() ||
        direccion(p, flags) == Qt::RightToLeft || p->transform().type() > QTransform::TxScale ||
        r.width() <= 0)
      return false;
    const QFont& f = p->font();
    if (f.underline() || f.overline() || f.strikeOut()) return false;
    if (text.front() == QLatin1Char(' ') || text.back() == QLatin1Char(' ')) return false;
    for (const QChar c : text)
      if (c.unicode() < 0x20 || c == QLatin1Char('&') || c.unicode() == 0x9c ||
          c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return false;
    return true;
  }

  static const Rotulo* rotuloDe(const QString& text, const QPainter* p, Qt::LayoutDirection dir) {
    static QCache<ClaveDeRotulo, Rotulo> rotulos(2048);
    const QFont& fuente = p->font();
    ClaveDeRotulo clave{text, fuente, p->device()->logicalDpiY(), dir};
    if (const Rotulo* r = rotulos.object(clave)) return r->alto > 0 ? r : nullptr;
    auto* r = new Rotulo;
    QTextOption opcion;
    opcion.setTextDirection(dir);
    opcion.setAlignment(Qt::AlignLeft);
    r->texto.setText(text);
    r->texto.setFont(fuente);
    r->texto.setTextOption(opcion);
    r->texto.setCacheEnabled(true);
    r->texto.beginLayout();
    QTextLine linea = r->texto.createLine();
    if (linea.isValid()) {
      linea.setLineWidth(0x01000000);
      linea.setPosition(QPointF(0, 0));
    }
    const bool otra = r->texto.createLine().isValid();
    r->texto.endLayout();
    if (linea.isValid() && !otra) {
      r->ancho = linea.naturalTextWidth();
      r->avance = linea.horizontalAdvance();
      r->alto = linea.ascent() + linea.descent();
    }
    const bool sirve = r->alto > 0;
    rotulos.insert(std::move(clave), r);
    return sirve ? r : nullptr;
  }

  // Placed as the painter places a text in its rectangle; one that does not fit is drawn by
  // the painter, which clips it.
  static void dibuja(const Rotulo& rotulo, QPainter* p, const QRect& r, int flags) {
    const int a = QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags));
    qreal y = 0;
    if (a & Qt::AlignBottom) {
      y = r.height() - rotulo.alto;
    } else if (a & Qt::AlignVCenter) {
      y = (r.height() - rotulo.alto) / 2;
      const qreal escala = p->transform().m22();
      if (escala != 0) y = -qRound(-y * escala) / escala;
    }
    qreal x = 0;
    if (a & Qt::AlignRight) {
      x = r.width() - rotulo.ancho;
    } else if (a & Qt::AlignHCenter) {
      x = (r.width() - rotulo.ancho) / 2;
      const qreal escala = p->transform().m11();
      if (escala != 0) x = qRound(x * escala) / escala;
    }
    const QRectF limites(r.x() + x, r.y() + y, rotulo.ancho, rotulo.alto);
    if (!(flags & Qt::TextDontClip) && !QRectF(r).contains(limites)) {
      p->drawText(r, flags, rotulo.texto.text());
      return;
    }
    x = 0;
    if (a & Qt::AlignRight)
      x = r.width() - rotulo.avance;
    else if (a & Qt::AlignHCenter)
      x = (r.width() - rotulo.avance) / 2;
    rotulo.texto.lineAt(0).draw(p, QPointF(r.x() + x, r.y() + y));
  }

  // A number for the colours a palette holds, in every group and role (the same for palettes
  // alike), or 0 for one with a gradient or a texture. The platform style keeps the images of
  // buttons, combo boxes and number fields by their palette's identity, and each window gives
  // its controls palettes of their own: it drew every one of them again at each opening.
  int colores(const QPalette& paleta) const {
    if (const int* n = porPaleta_.object(paleta.cacheKey())) return *n;
    QByteArray c;
    c.reserve(int(QPalette::NColorGroups) * int(QPalette::NColorRoles) * 10);
    int n = 0;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const QBrush& b = paleta.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r));
        // The role that names none holds no brush.
        if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush) {
          c.clear();
          g = QPalette::NColorGroups;
          break;
        }
        const QRgba64 v = b.color().rgba64();
        c.append(reinterpret_cast<const char*>(&v), sizeof v);
        c.append(char(b.color().spec()));
        c.append(char(b.style()));
      }
    if (!c.isEmpty()) {
      auto i = porColores_.constFind(c);
      n = i != porColores_.cend() ? i.value()
                                  : porColores_.insert(c, int(porColores_.size()) + 1).value();
    }
    porPaleta_.insert(paleta.cacheKey(), new int(n));
    return n;
  }

  // A control the platform style draws from an image of its own, kept by what tells it apart
  // (its colours instead of its palette's identity) and copied where it goes as the style
  // copies its image: the same pixels. False where it is to be drawn as before: a painter that
  // is not the screen's or the pixmaps', that blends, fades, scales or turns, a pixel ratio
  // other than the images' own, colours that are not plain, or an image too big to keep. The
  // platform style draws the control from a copy of its option moved to the image's origin.
  template <class Opcion, class Dibuja>
  bool copiaGuardada(const Opcion& o, QPainter* p, const QString& clave,
                     const Dibuja& dibuja) const {
    if (o.rect.isEmpty() || !p->isActive() || !p->paintEngine() ||
        p->paintEngine()->type() != QPaintEngine::Raster || p->opacity() != 1.0 ||
        p->compositionMode() != QPainter::CompositionMode_SourceOver)
      return false;
    if (p->worldTransform().type() > QTransform::TxTranslate) return false;
    const qreal razon = p->device()->devicePixelRatioF();
    if (razon != qApp->devicePixelRatio()) return false;
    const int paleta = colores(o.palette);
    if (paleta == 0) return false;
    const QSize pixeles = (QSizeF(o.rect.size()) * razon).toSize();
    if (qint64(pixeles.width()) * pixeles.height() * 4 >
        qint64(QPixmapCache::cacheLimit()) * 1024 / 16)
      return false;
    const QString completa = clave + QStringLiteral("-%1-%2-%3x%4-%5-%6-%7")
                                         .arg(uint(o.state))
                                         .arg(int(o.direction))
                                         .arg(o.rect.width())
                                         .arg(o.rect.height())
                                         .arg(razon)
                                         .arg(int(p->renderHints()))
                                         .arg(paleta);
    QPixmap copia;
    if (!QPixmapCache::find(completa, &copia)) {
      QImage imagen(pixeles, QImage::Format_ARGB32_Premultiplied);
      imagen.setDevicePixelRatio(razon);
      imagen.fill(0);
      QPainter q(&imagen);
      q.setRenderHints(p->renderHints());
      Opcion enOrigen = o;
      enOrigen.rect = QRect(QPoint(0, 0), o.rect.size());
      dibuja(&enOrigen, &q);
      q.end();
      copia = QPixmap::fromImage(std::move(imagen));
      QPixmapCache::insert(completa, copia);
    }
    p->drawPixmap(o.rect.topLeft(), copia);
    return true;
  }

  mutable QCache<qint64, int> porPaleta_{1024};
  mutable QHash<QByteArray, int> porColores_;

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

// A window's layouts settle before it paints. A change deep in a window (a text set, a box
// filled) lays it out again through a chain of posted requests, one level of widgets at each
// turn of the event loop, while the window's repaint, posted at low priority, came at the end
// of the first turn: the window was drawn with its layout half done, and drawn again whole once
// the outer levels moved.
class AsientaAntesDePintar : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) {
      ++entregadas_;
    } else if (e->type() == QEvent::UpdateRequest && !asentando_) {
      const QScopedValueRollback<bool> enCurso(asentando_, true);
      // Each turn delivers the requests posted before it; a window is only so many levels deep.
      for (int nivel = 0; nivel < 64; ++nivel) {
        const quint64 antes = entregadas_;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (entregadas_ == antes) break;
      }
    }
    return false;
  }

 private:
  quint64 entregadas_ = 0;
  bool asentando_ = false;
};

}  // namespace

void PreparaPintura() {
  static QPointer<AsientaAntesDePintar> asienta;
  if (!asienta) {
    asienta = new AsientaAntesDePintar(qApp);
    qApp->installEventFilter(asienta);
  }
  // The program runs its own work on threads of its own; Qt's image scaling and conversion
  // share this pool and keep working on its one thread.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
  const QString base = QApplication::style() ? QApplication::style()->name() : QString();
  if (base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
    QApplication::setStyle(new EstiloDelPrograma(base));
}

}  // namespace plat
