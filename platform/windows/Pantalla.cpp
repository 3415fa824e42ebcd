#include "platform/windows/Pantalla.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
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

void coloca(QWidget* ventana);
bool creceHastaMostrar(QTableView* grilla, int filas);

// What the grid's viewport lacks to show every column and `filas` rows below its titles, with
// the scroll bars it would still need.
QSize faltaEnGrilla(const QTableView* g, int filas) {
  if (!g->model()) return {0, 0};
  const QHeaderView* h = g->horizontalHeader();
  const QHeaderView* v = g->verticalHeader();
  const int fila = v->defaultSectionSize();
  // The program's grid keeps its titles in row 0, inside the cells.
  const bool titulosEnCeldas = h->isHidden();
  const int titulos = titulosEnCeldas ? (g->model()->rowCount() > 0 ? g->rowHeight(0) : fila)
                                      : h->sizeHint().height();
  const int datos = v->length() - (titulosEnCeldas ? titulos : 0);
  const qint64 pedidas = qint64(qMax(filas, kFilasMinimas)) * fila;
  const int alto = titulos + int(qMax<qint64>(kFilasMinimas * fila, qMin<qint64>(datos, pedidas)));
  const int ancho = h->length() + (v->isHidden() ? 0 : v->sizeHint().width());
  const int barra = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
  const int todoAlto = v->length() + (titulosEnCeldas ? 0 : titulos);
  const QSize hay = g->maximumViewportSize();
  const QSize maximo = tamanoMaximo(g->window());
  // Rows beyond what the screen lets the window show scroll: their bar takes its width.
  const int margenAlto = maximo.height() - g->window()->height();
  const bool barraVertical = (todoAlto > alto || alto - hay.height() > margenAlto) &&
                             g->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  const bool barraHorizontal = ancho > maximo.width();
  return QSize(qMax(0, ancho + (barraVertical ? barra : 0) - hay.width()),
               qMax(0, alto + (barraHorizontal ? barra : 0) - hay.height()));
}

// The part of the grid its window shows: its ancestors clip it (a window's content may be
// wider than the window and scroll).
QSize parteVisible(const QWidget* grilla) {
  QRect r = grilla->rect();
  for (const QWidget* w = grilla; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
    r = r.translated(w->pos()) & w->parentWidget()->rect();
  return r.size();
}

void activa(QWidget* ventana) {
  if (QLayout* l = ventana->layout()) l->activate();
  // Scroll areas lay out their content apart.
  for (QScrollArea* a : ventana->findChildren<QScrollArea*>())
    if (a->widget() && a->widget()->layout()) a->widget()->layout()->activate();
}

// The grids a window shows as its own (not the parts of a calendar or a file dialog).
QList<QTableView*> grillasDe(QWidget* ventana) {
  QList<QTableView*> grillas;
  for (QTableView* g : ventana->findChildren<QTableView*>()) {
    if (!g->isVisibleTo(ventana)) continue;
    bool propia = true;
    for (QWidget* p = g->parentWidget(); p && p != ventana && propia; p = p->parentWidget())
      propia = !qobject_cast<QCalendarWidget*>(p) && !qobject_cast<QFileDialog*>(p) &&
               !qobject_cast<QAbstractItemView*>(p);
    if (propia) grillas << g;
  }
  return grillas;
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
  const QSize maximo = tamanoMaximo(ventana);
  if (maximo.width() <= 0 || maximo.height() <= 0) return;
  // The size showing would give a window nobody sized: it is placed by that size.
  if (!ventana->isVisible() && !ventana->testAttribute(Qt::WA_Resized)) ventana->adjustSize();
  if (ventana->size() != ventana->size().boundedTo(maximo))
    ventana->resize(ventana->size().boundedTo(maximo));
  for (QTableView* g : grillasDe(ventana)) {
    const QVariant filas = g->property("filasVisibles");
    creceHastaMostrar(g, filas.isValid() ? filas.toInt() : kFilasMinimas);
  }
  coloca(ventana);
}

void creceParaGrilla(QTableView* grilla, int filas) {
  creceHastaMostrar(grilla, filas);
  // Grown here, or by its layout asking for more room on the way (which moves no window):
  // a window on view is kept whole on the screen.
  if (grilla->window()->isVisible()) coloca(grilla->window());
}

namespace {

void coloca(QWidget* ventana) {
  const QRect util = ventana->screen()->availableGeometry();
  const QSize tamano = ventana->size();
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

bool creceHastaMostrar(QTableView* grilla, int filas) {
  QWidget* ventana = grilla->window();
  if (!ventana || ventana == grilla) return false;
  const QSize maximo = tamanoMaximo(ventana);
  if (maximo.width() <= 0 || maximo.height() <= 0) return false;
  activa(ventana);
  QSize falta = faltaEnGrilla(grilla, filas);
  bool crecio = false;
  for (int i = 0; i < 4 && falta != QSize(0, 0); ++i) {
    const QSize antes = ventana->size();
    const QSize deseado = (antes + falta).boundedTo(maximo).expandedTo(antes);
    if (deseado == antes) break;
    const QSize vistaAntes = parteVisible(grilla);
    ventana->resize(deseado);
    activa(ventana);
    const QSize ahora = faltaEnGrilla(grilla, filas);
    const QSize vista = parteVisible(grilla);
    // Growth the layout gave to others than the grid is given back. Growth that shows more of
    // the grid stays, though it lacks as much as before (a column that gives way took the room,
    // or the window's content is wider than the window and scrolled): given back, the window
    // would shrink and grow again, drawn whole each time.
    QSize util = deseado;
    if (ahora.width() >= falta.width() && vista.width() <= vistaAntes.width())
      util.setWidth(antes.width());
    if (ahora.height() >= falta.height() && vista.height() <= vistaAntes.height())
      util.setHeight(antes.height());
    if (util != deseado) {
      ventana->resize(util);
      activa(ventana);
    }
    if (util == antes) break;
    crecio = true;
    falta = faltaEnGrilla(grilla, filas);
  }
  return crecio;
}

}  // namespace

}  // namespace plat
