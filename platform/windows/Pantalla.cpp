#include "platform/windows/Pantalla.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace plat {
namespace {

// Room for a window manager's title bar and borders, unknown before the window is shown.
constexpr int kMarcoAncho = 16;
constexpr int kMarcoAlto = 40;

// The largest window the available area of its screen shows whole.
QSize tamanoMaximo(const QWidget* ventana) {
  const QScreen* pantalla = ventana->screen();
  if (!pantalla) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QRect util = pantalla->availableGeometry();
  return QSize(util.width() - kMarcoAncho, util.height() - kMarcoAlto);
}

// Asks for the whole content, as the window did before it scrolled; the screen's size is
// imposed when the window is shown.
class AreaDesplazable : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override {
    const QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(f, f);
  }

 protected:
  // Content that grows (a frame shown) grows the window as it did without the scroll area,
  // as far as the screen allows; beyond that it scrolls.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == widget() && e->type() == QEvent::LayoutRequest && window()->isVisible()) {
      QWidget* v = window();
      const QSize falta = (sizeHint() - size()).expandedTo(QSize(0, 0));
      // Only a real growth: resizing to what the screen allows already would relayout the
      // content again and again (and put its scroll position back at the top each time).
      const QSize deseado = (v->size() + falta).boundedTo(tamanoMaximo(v));
      if (deseado != v->size()) {
        v->resize(deseado);
        ajustaAPantalla(v);  // grown to the right or downwards: kept on the screen
      }
    }
    return QScrollArea::eventFilter(o, e);
  }
};

}  // namespace

QWidget* contenidoDesplazable(QWidget* ventana) {
  auto* area = new AreaDesplazable(ventana);
  area->setObjectName(QStringLiteral("AreaDesplazable"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  auto* contenido = new QWidget;
  contenido->setObjectName(QStringLiteral("Contenido"));
  area->setWidget(contenido);
  auto* v = new QVBoxLayout(ventana);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(area);
  return contenido;
}

void ajustaAPantalla(QWidget* ventana) {
  const QScreen* pantalla = ventana->screen();
  if (!pantalla) return;
  const QRect util = pantalla->availableGeometry();
  const QSize maximo = tamanoMaximo(ventana);
  if (maximo.width() <= 0 || maximo.height() <= 0) return;
  // The size showing would give a window nobody sized: it is placed by that size.
  if (!ventana->isVisible() && !ventana->testAttribute(Qt::WA_Resized)) ventana->adjustSize();
  const QSize tamano = ventana->size().boundedTo(maximo);
  if (tamano != ventana->size()) ventana->resize(tamano);
  QPoint p = ventana->pos();
  if (!ventana->isVisible()) {
    // Placed here rather than by the dialog's own centring, which does not keep a window
    // nearly as wide as the screen inside it: centred over its parent, as a dialog is.
    const QWidget* padre = ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr;
    const QRect sobre = padre && padre->isVisible() ? padre->frameGeometry() : util;
    p = sobre.center() - QPoint(tamano.width() / 2, tamano.height() / 2);
  }
  p.setX(qMin(p.x(), util.right() + 1 - tamano.width() - kMarcoAncho / 2));
  p.setY(qMin(p.y(), util.bottom() + 1 - tamano.height() - kMarcoAlto));
  p.setX(qMax(p.x(), util.left()));
  p.setY(qMax(p.y(), util.top()));
  if (p != ventana->pos() || !ventana->isVisible()) ventana->move(p);
}

}  // namespace plat
