/*
 * Turns design sizes in twips into pixels and holds widgets to them as fixed sizes that give way
 * to larger content. The setters at the end find or create one helper object per widget, store the
 * design size in it and apply it at once. From then on the helper filters the widget's events and
 * recomputes the size by itself.
 */
#include "platform/windows/Twips.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace plat {
namespace {
double escala() {
  const QScreen* s = QGuiApplication::primaryScreen();
  const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

// Keeps a widget at its design size grown to its content: recomputed when its layout asks
// again (content shown, hidden or changed) and when its font or style changes.
class TamanoDeDiseno : public QObject {
  static constexpr const char* kNombre = "tvTamanoDeDiseno";

 public:
  explicit TamanoDeDiseno(QWidget* w) : QObject(w), w_(w) {
    setObjectName(kNombre);
    w->installEventFilter(this);
  }

  // The helper is a child of its widget, so repeated calls share one and it is destroyed with the
  // widget.
  static TamanoDeDiseno* de(QWidget* w) {
    for (QObject* o : w->children())
      if (o->objectName() == kNombre)
        if (auto* t = dynamic_cast<TamanoDeDiseno*>(o)) return t;
    return new TamanoDeDiseno(w);
  }

  // Resetting the applied size to -1 keeps the next pass from taking the old fixed width for one
  // set from outside.
  void setAncho(int twipsAncho) { ancho_ = {twips(twipsAncho), -1}; }
  void setAlto(int twipsAlto) { alto_ = {twips(twipsAlto), -1}; }

  void aplica() {
    // Fixing a size can bring events back here through the filter; the flag stops that recursion.
    if (ajustando_) return;
    ajustando_ = true;
    const QSize necesita = tamanoNecesario(w_);
    if (ancho_.base >= 0) {
      const int a = ancho_.fija(w_->minimumWidth(), w_->maximumWidth(), necesita.width());
      if (w_->minimumWidth() != a || w_->maximumWidth() != a) w_->setFixedWidth(a);
    }
    if (alto_.base >= 0) {
      const int h = alto_.fija(w_->minimumHeight(), w_->maximumHeight(), necesita.height());
      if (w_->minimumHeight() != h || w_->maximumHeight() != h) w_->setFixedHeight(h);
    }
    ajustando_ = false;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == w_) {
      switch (e->type()) {
        case QEvent::LayoutRequest:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::Show:
          aplica();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(o, e);
  }

 private:
  // One dimension: the design's pixels, and what was last applied. A size someone else fixed
  // since (the window's zoom) becomes the design.
  struct Medida {
    int base = -1;
    int aplicada = -1;
    int fija(int minimo, int maximo, int necesita) {
      // With base 100 and content needing 130, 130 is applied; if the widget is then found fixed
      // at 150, base becomes 150. Content that shrinks lets the size fall back to base, not below.
      if (aplicada >= 0 && minimo == maximo && minimo != aplicada) base = minimo;
      aplicada = qMax(base, necesita);
      return aplicada;
    }
  };

  QWidget* w_;
  Medida ancho_;
  Medida alto_;
  bool ajustando_ = false;
};

}  // namespace

// At 120 dpi, 1500 twips give 125 pixels. Rounding loses the remainder: at 96 dpi, 20 twips become
// 1 pixel, which reads back as 15.
int twips(int n) { return static_cast<int>(std::lround(n / 15.0 * escala())); }
int aTwips(int pixeles) { return static_cast<int>(std::lround(pixeles * 15.0 / escala())); }

QSize tamanoNecesario(const QWidget* w) {
  // A widget without a hint reports -1 by -1, raised here to zero.
  QSize s = w->minimumSizeHint().expandedTo(QSize(0, 0));
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
      qobject_cast<const QAbstractSpinBox*>(w))
    s.setHeight(qMax(s.height(), w->sizeHint().height()));
  return s;
}

void fijaAncho(QWidget* w, int twipsAncho) {
  auto* t = TamanoDeDiseno::de(w);
  t->setAncho(twipsAncho);
  t->aplica();
}

void fijaAlto(QWidget* w, int twipsAlto) {
  auto* t = TamanoDeDiseno::de(w);
  t->setAlto(twipsAlto);
  t->aplica();
}

void fijaTamano(QWidget* w, int twipsAncho, int twipsAlto) {
  auto* t = TamanoDeDiseno::de(w);
  t->setAncho(twipsAncho);
  t->setAlto(twipsAlto);
  t->aplica();
}

}  // namespace plat
