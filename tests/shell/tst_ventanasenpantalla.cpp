// Every window of the program as a clinic sees it on a 1366×768 laptop screen at 100 % zoom:
// opened by each demo user who may open it, with the demo data and a year of the doctor's work,
// every tab page shown in turn, and again in its fullest everyday state (a record with fifty
// consultations, the waiting list while booking, each report over a year of rows).
// A window must lie inside the screen, and every control it shows must lie inside its window
// (or inside the part of it that scrolls), be at least as large as its content needs (a grid's
// columns included) and cover no other control. What a user reads must be whole: every grid
// shows its titles and three rows, and its columns side by side when they fit the screen;
// every button is in sight without scrolling; a chart's labels are not cut short.
// With TERVALON_CAPTURAS set to a folder, each window is saved there as a PNG as it is checked.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QValueAxis>
#include <QXYSeries>
#include <QtTest>

#include <cmath>

#include "agenda/FRagendaSemanal.h"
#include "agenda/FRprofesionales.h"
#include "catalogues/FRlistaPersonal.h"
#include "comunes/AbreFormulario.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "documents/FRconstanciaGES.h"
#include "documents/FRexamenesVaresco.h"
#include "documents/FRimprimirGES.h"
#include "nutrition/FRnutricionales.h"
#include "nutrition/FRtablas.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/windows/Pantalla.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "reports/FRinforme.h"
#include "shell/FRmenu.h"
#include "shell/accounts/FRexplorador.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "waitlist/FRbuscarpaciente.h"
#include "waitlist/FRlistaEspera.h"

using namespace prueba;

namespace {

const QSize kPantalla(1366, 768);

struct Usuario {
  QString login, clave;
};

const QList<Usuario> kUsuarios = {
    {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
    {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
    {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")}};

// The patient of the demo data with an allergy and a GES problem on record, and a person of the
// master register without a record.
const QString kRutConAlergia = QStringLiteral("9876543-3");
const QString kRutSinFicha = QStringLiteral("15333444-7");

QString nombreDe(const QWidget* w) {
  const QString n = w->objectName();
  return QString::fromLatin1(w->metaObject()->className()) +
         (n.isEmpty() ? QString() : QStringLiteral(" ") + n);
}

// Parts that Qt builds inside a control (a combo's editor, a table's headers, a tab bar's
// buttons) are the control's business, not the window's.
bool esInterno(const QWidget* w, const QWidget* ventana) {
  if (w->objectName().startsWith(QLatin1String("qt_"))) return true;
  if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QTabBar*>(w)) return true;
  for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
        qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTextEdit*>(p) ||
        qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QGraphicsView*>(p) ||
        qobject_cast<const QFileDialog*>(p))
      return true;
  }
  return false;
}

// One line of text: its height is the one its font needs; any other control needs at least its
// minimum size. With textosEnteros, a box also shows its whole text.
QString tamanoInsuficiente(const QWidget* w, bool textosEnteros) {
  const QSize t = w->size();
  const bool unaLinea = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
                        qobject_cast<const QAbstractSpinBox*>(w);
  QSize necesita = w->minimumSizeHint();
  if (unaLinea) necesita.setHeight(qMax(necesita.height(), w->sizeHint().height()));
  // A combo shows its chosen entry whole, whatever it held when it was first shown; a box
  // shows the text it holds (the demo data's texts are short).
  if (auto* c = qobject_cast<const QComboBox*>(w); c && textosEnteros)
    necesita = necesita.expandedTo(plat::tamanoParaTexto(c, c->currentText()));
  if (auto* e = qobject_cast<const QLineEdit*>(w);
      e && textosEnteros && e->echoMode() == QLineEdit::Normal) {
    const QMargins m = e->textMargins();
    const int marco = e->hasFrame() ? 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    necesita.setWidth(qMax(necesita.width(), e->fontMetrics().horizontalAdvance(e->text()) + 2 * 2 +
                                                 m.left() + m.right() + marco + 1));
  }
  if (!necesita.isValid()) return {};
  if (t.width() >= necesita.width() && t.height() >= necesita.height()) return {};
  return QStringLiteral("%1 mide %2×%3 y necesita %4×%5")
      .arg(nombreDe(w))
      .arg(t.width())
      .arg(t.height())
      .arg(necesita.width())
      .arg(necesita.height());
}

// The content of a scroll area: what lies on it is reached by scrolling.
bool esContenidoDesplazado(const QWidget* w) {
  const QWidget* v = w->parentWidget();
  auto* area = v ? qobject_cast<const QScrollArea*>(v->parentWidget()) : nullptr;
  return area && area->widget() == w;
}

// Inside each container up to the window, or up to a scrolled content.
QString fueraDeLaVentana(const QWidget* w, const QWidget* ventana) {
  if (esContenidoDesplazado(w)) return {};
  QRect r = w->geometry();
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (!p->rect().contains(r))
      return QStringLiteral("%1 sale de %2 (%3,%4 %5×%6 en %7×%8)")
          .arg(nombreDe(w), nombreDe(p))
          .arg(r.x())
          .arg(r.y())
          .arg(r.width())
          .arg(r.height())
          .arg(p->width())
          .arg(p->height());
    if (p == ventana || esContenidoDesplazado(p)) break;
    r.translate(p->pos());
  }
  return {};
}

// A grid's column shows its title and cells whole.
QStringList columnasAngostas(const QTableView* t) {
  QStringList problemas;
  for (int c = 0; c < t->model()->columnCount(); ++c) {
    if (t->isColumnHidden(c) || t->columnWidth(c) == 0) continue;
    const int necesita = static_cast<const QAbstractItemView*>(t)->sizeHintForColumn(c);
    if (t->columnWidth(c) < necesita)
      problemas << QStringLiteral("la columna %1 de %2 mide %3 y necesita %4")
                       .arg(c)
                       .arg(nombreDe(t))
                       .arg(t->columnWidth(c))
                       .arg(necesita);
  }
  return problemas;
}

// Rows a grid shows at the least below its titles.
constexpr int kFilasVisibles = 3;
// The widest grid a window can give its columns on the screen (the window's borders and
// margins aside): columns that add up to more scroll sideways whatever the window does.
const int kAnchoUtil = kPantalla.width() - 80;
// What a window manager's borders take from a window as wide as the screen.
constexpr int kMarcoAncho = 16;

// A grid shows its titles and three rows, and (with columnasEnteras) all its columns when they
// fit the screen; when they do not, its window is as wide as the screen lets it be. The
// program's grid keeps its titles in row 0, inside the cells.
QStringList grillaApretada(const QTableView* t, const QWidget* ventana, bool columnasEnteras) {
  QStringList problemas;
  const int fila = t->verticalHeader()->defaultSectionSize();
  const bool titulosEnCeldas = !t->horizontalHeader()->isVisible() && t->model()->rowCount() > 0;
  // A short table that is read whole (its window says so) shows all its rows.
  int filas = kFilasVisibles;
  if (t->property("todasLasFilas").toBool())
    filas = qMax(filas, t->model()->rowCount() - (titulosEnCeldas ? 1 : 0));
  int alto = filas * fila;
  if (titulosEnCeldas) alto += t->rowHeight(0);
  if (t->viewport()->height() < alto)
    problemas << QStringLiteral(
                     "la grilla %1 muestra %2 px de alto y necesita %3 para sus títulos "
                     "y %4 filas")
                     .arg(nombreDe(t))
                     .arg(t->viewport()->height())
                     .arg(alto)
                     .arg(filas);
  if (!columnasEnteras) return problemas;
  int ancho = 0;
  for (int c = 0; c < t->model()->columnCount(); ++c)
    if (!t->isColumnHidden(c)) ancho += t->columnWidth(c);
  const int anchoMaximo = ventana->screen()->availableGeometry().width() - kMarcoAncho;
  if (ancho > t->viewport()->width() && (ancho <= kAnchoUtil || ventana->width() < anchoMaximo))
    problemas << QStringLiteral(
                     "la grilla %1 corta sus columnas: suman %2 px y se ven %3 en una "
                     "ventana de %4")
                     .arg(nombreDe(t))
                     .arg(ancho)
                     .arg(t->viewport()->width())
                     .arg(ventana->width());
  return problemas;
}

// A button is in sight: inside the window and inside what each scrolling area around it shows
// without being scrolled.
QString botonFueraDeVista(const QAbstractButton* b, const QWidget* ventana) {
  const QRect r(b->mapTo(ventana, QPoint(0, 0)), b->size());
  QRect vista = ventana->rect();
  for (const QWidget* p = b->parentWidget(); p && p != ventana; p = p->parentWidget())
    if (auto* a = qobject_cast<const QAbstractScrollArea*>(p))
      vista &= QRect(a->viewport()->mapTo(ventana, QPoint(0, 0)), a->viewport()->size());
  if (vista.contains(r)) return {};
  return QStringLiteral("el botón %1 «%2» no se ve sin desplazar (%3,%4 %5×%6; se ve %7,%8 %9×%10)")
      .arg(nombreDe(b), b->text())
      .arg(r.x())
      .arg(r.y())
      .arg(r.width())
      .arg(r.height())
      .arg(vista.x())
      .arg(vista.y())
      .arg(vista.width())
      .arg(vista.height());
}

// The text a chart's item writes, and the part of the scene the letters take.
QString textoDe(const QGraphicsItem* i, QRectF* zona) {
  if (auto* t = qgraphicsitem_cast<const QGraphicsTextItem*>(i)) {
    const QString texto = t->toPlainText();
    const qreal margen = t->document()->documentMargin();
    *zona = t->mapRectToScene(t->boundingRect().adjusted(margen, margen, -margen, -margen));
    return texto;
  }
  if (auto* s = qgraphicsitem_cast<const QGraphicsSimpleTextItem*>(i)) {
    *zona = s->sceneBoundingRect();
    return s->text();
  }
  return {};
}

// The values an axis marks: with a format of whole numbers, counts, they must be whole, or
// the labels repeat ("0, 0, 0, 1") and the bars do not meet their marks.
QStringList marcasNoEnteras(const QString& grafico, const QValueAxis* eje) {
  const QString formato = eje->labelFormat();
  if (!formato.contains(QLatin1Char('d')) && !formato.contains(QLatin1Char('i'))) return {};
  QList<qreal> marcas;
  if (eje->tickType() == QValueAxis::TicksDynamic && eje->tickInterval() > 0) {
    const qreal paso = eje->tickInterval();
    qreal v = eje->tickAnchor() + std::ceil((eje->min() - eje->tickAnchor()) / paso) * paso;
    for (; v <= eje->max() + 1e-9 && marcas.size() < 1000; v += paso) marcas << v;
  } else {
    for (int k = 0; k < eje->tickCount(); ++k)
      marcas << eje->min() + k * (eje->max() - eje->min()) / qMax(1, eje->tickCount() - 1);
  }
  for (qreal v : marcas)
    if (std::abs(v - std::round(v)) > 1e-6)
      return {QStringLiteral("el gráfico %1 marca %2 en un eje de números enteros")
                  .arg(grafico)
                  .arg(v)};
  return {};
}

// A chart writes its titles and axis labels whole, each apart from the others, with one axis
// on each side: one with no room for them cuts them to "..." or leaves them out, and axes
// drawn again over old ones write their labels twice, one over the other.
QStringList rotulosCortados(const QGraphicsView* v) {
  QStringList problemas;
  if (!v->scene()) return problemas;
  QList<std::pair<QString, QRectF>> vistos;
  for (const QGraphicsItem* i : v->scene()->items()) {
    QRectF zona;
    const QString texto = textoDe(i, &zona);
    if (texto.trimmed().isEmpty()) continue;
    if (!i->isVisible()) {
      // Left out by the chart itself: its container is on view.
      if (i->parentItem() && i->parentItem()->isVisible())
        problemas
            << QStringLiteral("el gráfico %1 no muestra el rótulo «%2»").arg(nombreDe(v), texto);
      continue;
    }
    if (texto.contains(QLatin1String("...")) || texto.contains(QChar(0x2026)))
      problemas << QStringLiteral("el gráfico %1 corta el rótulo «%2»").arg(nombreDe(v), texto);
    for (const auto& [otro, suZona] : vistos)
      if (zona.adjusted(1, 1, -1, -1).intersects(suZona.adjusted(1, 1, -1, -1)))
        problemas << QStringLiteral("el gráfico %1 escribe «%2» sobre «%3»")
                         .arg(nombreDe(v), texto, otro);
    vistos.append({texto, zona});
  }
  if (auto* vista = qobject_cast<const QChartView*>(v)) {
    const QChart* grafico = vista->chart();
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
      if (grafico->axes(o).size() > 1)
        problemas << QStringLiteral("el gráfico %1 tiene %2 ejes %3")
                         .arg(nombreDe(v))
                         .arg(grafico->axes(o).size())
                         .arg(o == Qt::Horizontal ? QStringLiteral("horizontales")
                                                  : QStringLiteral("verticales"));
    for (const QAbstractAxis* e : grafico->axes())
      if (auto* valores = qobject_cast<const QValueAxis*>(e))
        problemas << marcasNoEnteras(nombreDe(v), valores);
  }
  return problemas;
}

// Every entry of a main window's menu bar is in sight: a bar too narrow for them all hides the
// last ones behind its extension button.
QStringList menuCortado(QWidget* ventana) {
  auto* principal = qobject_cast<QMainWindow*>(ventana);
  if (!principal || !principal->menuWidget()) return {};
  const QMenuBar* barra = principal->menuBar();
  const auto* extension = barra->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  QStringList problemas;
  for (QAction* a : barra->actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    const QRect r = barra->actionGeometry(a);
    if (r.isEmpty() || !barra->rect().contains(r) ||
        (extension && extension->isVisible() && r.intersects(extension->geometry())))
      problemas << QStringLiteral("la entrada «%1» del menú no cabe en la barra de %2 px")
                       .arg(a->text())
                       .arg(barra->width());
  }
  return problemas;
}

// Controls side by side in one container never cover each other.
QStringList encimados(const QList<QWidget*>& visibles) {
  QStringList problemas;
  for (int i = 0; i < visibles.size(); ++i)
    for (int j = i + 1; j < visibles.size(); ++j) {
      const QWidget* a = visibles[i];
      const QWidget* b = visibles[j];
      if (a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
        problemas << QStringLiteral("%1 y %2 se cubren").arg(nombreDe(a), nombreDe(b));
    }
  return problemas;
}

// With textosEnteros every text is read whole: a box's, a grid's cells. Without, longer texts
// may be cut inside their control, but never at the cost of the window's own layout.
QStringList revisaVisibles(QWidget* ventana, bool textosEnteros) {
  QStringList problemas;
  QList<QWidget*> visibles;
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow() || esInterno(w, ventana)) continue;
    visibles << w;
    for (const QString& p : {tamanoInsuficiente(w, textosEnteros), fueraDeLaVentana(w, ventana)})
      if (!p.isEmpty()) problemas << p;
    if (auto* t = qobject_cast<const QTableView*>(w)) {
      if (textosEnteros) problemas << columnasAngostas(t);
      problemas << grillaApretada(t, ventana, textosEnteros);
    }
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
      if (const QString p = botonFueraDeVista(static_cast<QAbstractButton*>(w), ventana);
          !p.isEmpty())
        problemas << p;
    if (auto* g = qobject_cast<const QGraphicsView*>(w)) problemas << rotulosCortados(g);
  }
  return problemas << encimados(visibles);
}

// The page of each tab widget that holds w, up to the window, is made the current one.
void muestraPaginasHasta(QWidget* w, QWidget* ventana) {
  for (QWidget* p = w; p && p != ventana; p = p->parentWidget()) {
    auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget());
    auto* tabs = pila ? qobject_cast<QTabWidget*>(pila->parentWidget()) : nullptr;
    if (tabs) tabs->setCurrentWidget(p);
  }
}

// What a user sees: the window once its pending layout work is done.
void asienta() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
  }
}

// The whole window, then each page of each of its tab widgets.
QStringList revisa(QWidget* ventana, bool textosEnteros = true) {
  asienta();
  QStringList problemas;
  const QRect pantalla = ventana->screen()->availableGeometry();
  if (!pantalla.contains(ventana->frameGeometry()))
    problemas << QStringLiteral("la ventana ocupa %1,%2 %3×%4, fuera de la pantalla %5×%6")
                     .arg(ventana->x())
                     .arg(ventana->y())
                     .arg(ventana->width())
                     .arg(ventana->height())
                     .arg(pantalla.width())
                     .arg(pantalla.height());
  // Scrolling is downwards only: sideways the content fits the window.
  for (QScrollArea* area : ventana->findChildren<QScrollArea*>())
    if (area->widget() && area->isVisible() && area->widget()->width() > area->viewport()->width())
      problemas << QStringLiteral("%1 se desplaza a los lados: contenido de %2 en %3")
                       .arg(nombreDe(area))
                       .arg(area->widget()->width())
                       .arg(area->viewport()->width());
  problemas << menuCortado(ventana);
  problemas << revisaVisibles(ventana, textosEnteros);
  for (QTabWidget* tabs : ventana->findChildren<QTabWidget*>()) {
    const int antes = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i)) continue;
      muestraPaginasHasta(tabs, ventana);
      if (!tabs->isVisible()) break;
      tabs->setCurrentIndex(i);
      asienta();
      problemas << revisaVisibles(ventana, textosEnteros);
    }
    tabs->setCurrentIndex(antes);
  }
  problemas.removeDuplicates();
  return problemas;
}

// Windows the registry does not open by name, opened by the windows of the tour.
const QStringList kAbiertasDesdeOtras = {QStringLiteral("FRdia"), QStringLiteral("FRvisorPdf"),
                                         QStringLiteral("FRasignaLoginPaciente"),
                                         QStringLiteral("FRimprimirGES")};

// What a window shows in everyday use, beyond its first look: a patient in the record (then a
// new consultation, which offers today's reservations, and the record as a PDF; at the
// secretary's level a new patient, whose first doctor she picks), a day's hours in the
// calendar, a day of the professional's week.
void usoDiario(QDialog* d, const std::function<void()>& revisaDeNuevo) {
  if (auto* ficha = qobject_cast<tv::FRfichaMedica2024*>(d)) {
    ficha->TXrut->setText(kRutConAlergia);
    ficha->BOaceptar_Click();
    revisaDeNuevo();
    if (ficha->BOnuevo->isVisibleTo(ficha)) {
      ficha->BOnuevo_Click();
      revisaDeNuevo();
      ficha->BOimprimir_Click();
    } else {
      ficha->BOcancelar_Click();
      ficha->TXrut->setText(kRutSinFicha);
      ficha->BOaceptar_Click();
      revisaDeNuevo();
    }
  } else if (auto* prof = qobject_cast<tv::FRprofesionales*>(d)) {
    if (prof->FGhorarios->Rows() < 2) return;
    prof->FGhorarios->setRow(1);
    prof->FGhorarios_DblClick();
  } else if (auto* lista = qobject_cast<tv::FRlistaEspera*>(d)) {
    // The month of the professional chosen in the list, then a booking: the booking frame
    // opens and the patient is found by his RUT.
    lista->BOsemana_Click();
    if (lista->COhoras->count() == 0) return;
    lista->COhoras->setCurrentIndex(0);
    lista->BOnueva_Click();
    revisaDeNuevo();
    lista->TXrut->setText(QStringLiteral("98765433"));
    lista->BOaceptar_Click();
    revisaDeNuevo();
  } else if (auto* tablas = qobject_cast<tv::FRtablas*>(d)) {
    // The longest list, its values in the grid.
    tablas->FGtablas->setCurrentCell(4, 1);
    tablas->FGtablas_Click();
    revisaDeNuevo();
  } else if (auto* personal = qobject_cast<tv::FRlistaPersonal*>(d)) {
    // A row begun by hand: the edit frame open below the list.
    personal->BOcrearUno_Click();
    revisaDeNuevo();
  } else if (auto* orden = qobject_cast<tv::FRexamenesVaresco*>(d)) {
    // The sheet filled with the catalogue of a type.
    if (orden->FGHtipos->Rows() < 2) return;
    orden->FGHtipos->setRow(orden->FGHtipos->Rows() - 1);
    orden->FGHtipos_Click();
    revisaDeNuevo();
  } else if (qobject_cast<tv::FRconstanciaGES*>(d)) {
    // The printed form, as a save shows it over the notice.
    plat::Ventanas::muestraModal(plat::Ventanas::de<tv::FRimprimirGES>());
  } else if (auto* nutricion = qobject_cast<tv::FRnutricionales*>(d)) {
    nutricion->BOcompararAlimentacion_Click();
    revisaDeNuevo();
  } else if (auto* informe = qobject_cast<tv::FRinforme*>(d)) {
    // A report processed over the demo data, its grid filled.
    if (!informe->BOprocesar->isVisibleTo(informe)) return;
    informe->TXfechaDesde->setDate(QDate(2024, 1, 1));
    informe->BOprocesar_Click();
    revisaDeNuevo();
  } else if (auto* semana = qobject_cast<tv::FRagendaSemanal*>(d)) {
    const QDate hoy = QDate::currentDate();
    for (int f = 1; f < semana->FGHdias->Rows(); ++f)
      for (int c = 1; c < semana->FGHdias->Cols(); ++c)
        if (semana->FGHdias->texto(f, c).left(2).trimmed() == QString::number(hoy.day())) {
          semana->FGHdias->setCurrentCell(f, c);
          semana->FGHdias_Click(f, c);
          revisaDeNuevo();
          return;
        }
  }
}

// Data that makes the windows show what a working day shows, and the windows opened from
// others show themselves: free hours today, and the record's patient has a reservation today,
// paid in another way than his record says.
void preparaDatos(BaseDePrueba& base) {
  // Bookable hours today, whatever day the tests run.
  base.sql(QStringLiteral(
      "INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, hora_medica, "
      "minutos_de_duracion, dia_atencion) "
      "SELECT c.codigo_centro, p.codigo_profesional, current_date, h, 15, "
      "nombre_dia_atencion(current_date) "
      "FROM centros_de_salud c, profesionales p, "
      "unnest(ARRAY['10:30', '11:00', '11:15', '11:30']::time[]) h "
      "WHERE c.rda_nombre = 'Red Demo' AND p.email_profesional = 'medico@demo.cl' "
      "ON CONFLICT DO NOTHING"));
  base.sql(
      QStringLiteral("UPDATE ficha_paciente SET actualizacion_prevision = current_date - 30 "
                     "WHERE rut_paciente = 9876543"));
  base.sql(QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "ficha_paciente, nombre_paciente, rut, vrut, codigo_estado, motivo, codigo_prevision) "
      "SELECT c.codigo_centro, p.codigo_profesional, current_date, '10:30', 0, "
      "'PEDRO SILVA MORALES', 9876543, '3', 1, 'Control', (SELECT id FROM set_formasdepago "
      "WHERE setfdp_login = 'medico@demo.cl' AND setfdp_nombre = 'ISAPRE' ORDER BY id LIMIT 1) "
      "FROM centros_de_salud c, profesionales p "
      "WHERE c.rda_nombre = 'Red Demo' AND p.email_profesional = 'medico@demo.cl'"));
  // A year of the doctor's work: the record's patient seen every week (his record then holds
  // fifty consultations more), and the three patients of the demo booked and attended every
  // week, each with his own payment form, so that every report has a row a month or more.
  base.sql(QStringLiteral(
      "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
      "codigo_centro, rut_paciente, vrut_paciente, nombre_paciente, login, temperatura_axilar, "
      "presion_arterial, pulso, saturometria, peso, talla, imc, motivo, anamnesis, "
      "examen_fisico, diagnostico, indicaciones) "
      "SELECT f.ficha_paciente, (current_date - 7 * s) + time '09:30', p.codigo_profesional, "
      "c.codigo_centro, f.rut_paciente, f.vrut_paciente, f.nombre_paciente, 'medico@demo.cl', "
      "'36.5', '130/85', '72', '98', 80 + s % 7, 175, round((80 + s % 7) / 3.0625, 2), "
      "'CONTROL DE PRESIÓN ARTERIAL', 'SIN CEFALEA NI DOLOR TORÁCICO.', 'PA 130/85.', "
      "(ARRAY['HIPERTENSIÓN ARTERIAL ETAPA 1.', 'DIABETES MELLITUS TIPO 2 SIN "
      "COMPLICACIONES.', 'LUMBAGO MECÁNICO AGUDO.'])[1 + s % 3], "
      "'LOSARTÁN 50 MG CADA 12 HORAS. CONTROL EN UNA SEMANA.' "
      "FROM generate_series(1, 50) s, ficha_paciente f, profesionales p, centros_de_salud c "
      "WHERE f.rut_paciente = 9876543 AND f.rda_nombre = 'Red Demo' "
      "AND p.email_profesional = 'medico@demo.cl' "
      "AND c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA' ON CONFLICT DO NOTHING"));
  base.sql(QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "ficha_paciente, nombre_paciente, rut, vrut, codigo_estado, motivo, codigo_prevision, "
      "valor) "
      "SELECT c.codigo_centro, p.codigo_profesional, current_date - 7 * s, h.hora, "
      "f.ficha_paciente, f.nombre_paciente, f.rut_paciente, f.vrut_paciente, 4, 'Control', "
      "f.codigo_prevision, 25000 + 5000 * (s % 4) "
      "FROM generate_series(1, 52) s, profesionales p, centros_de_salud c, "
      "(VALUES (9876543, time '08:00'), (14222333, time '08:15'), (11222333, time '08:30')) "
      "AS h(rut, hora) JOIN ficha_paciente f ON f.rut_paciente = h.rut "
      "AND f.rda_nombre = 'Red Demo' "
      "WHERE p.email_profesional = 'medico@demo.cl' "
      "AND c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA' ON CONFLICT DO NOTHING"));
  // A network where the secretary also opens the record, at her level (the patient part only).
  base.sql(QStringLiteral(
      "INSERT INTO profesionales (rut_profesional, vrut_profesional, nombre_profesional, "
      "tratamiento_profesional, email_profesional, especialidad) VALUES (15555555, '6', "
      "'MARÍA GONZÁLEZ ROJAS', 'Sra.', 'secretaria@demo.cl', 'MEDICINA GENERAL')"));
  base.sql(QStringLiteral(
      "INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional, login) SELECT "
      "'Red Demo', codigo_profesional, email_profesional FROM profesionales WHERE "
      "email_profesional = 'secretaria@demo.cl'"));
  base.sql(
      QStringLiteral("INSERT INTO permisos (login, nombre_formulario, codigo_nivel) VALUES "
                     "('secretaria@demo.cl', 'FRfichaMedica2024', 3)"));
  // Two professionals with hours: whoever is not a doctor picks a new record's first doctor.
  base.sql(QStringLiteral(
      "INSERT INTO horario_profesionales (codigo_centro, codigo_profesional, dia_atencion, "
      "amcantidad_atenciones, amduracion_atencion, amdesde, amhasta) "
      "SELECT c.codigo_centro, p.codigo_profesional, 'MARTES', 4, 30, '09:00', '11:00' "
      "FROM centros_de_salud c, profesionales p "
      "WHERE c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA' "
      "AND p.email_profesional = 'secretaria@demo.cl'"));
}

}  // namespace

class TstVentanasEnPantalla : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cadaVentanaCabeYSeLee_data();
  void cadaVentanaCabeYSeLee();
  void laAlergiaDelPacienteSeVe();
  void laFichaConTextosLargosCabe();
  void elGraficoDelImcSeLeeTrasGrabar();
  void laFichaTrasCancelarCabeYQuedaVacia();
  void laBusquedaPorRutNoEnsanchaLaVentana();

 private:
  void entra(BaseDePrueba& base, const Usuario& u);
  void recorre(const QString& ventana, const Usuario& u);
  QTemporaryDir datos_;
  // Windows seen in the tour, each with the users who saw it and what was wrong.
  QHash<QString, QStringList> vistaPor_;
  QHash<QString, QStringList> problemas_;
};

void TstVentanasEnPantalla::initTestCase() {
  QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kPantalla);
  QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  plat::Escritorio::setManejador([](const QUrl&) { return true; });
  reiniciaPrograma();  // the window registry filled
  // The tour: every window opened by name by every user, and whatever it opens in turn.
  for (const QString& v : tv::Formularios::nombres())
    for (const Usuario& u : kUsuarios) recorre(v, u);
  for (const Usuario& u : kUsuarios) recorre(QStringLiteral("FRmenu"), u);
}

void TstVentanasEnPantalla::entra(BaseDePrueba& base, const Usuario& u) {
  cargaRedDemo(base);
  preparaDatos(base);
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(u.login);
  m->txtPassword->setText(u.clave);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  // The files the windows write for the desktop to open (a record's PDF) stay in the test's
  // folder.
  tv::sesion().parametros.gRutaTemporal = datos_.path();
}

void TstVentanasEnPantalla::recorre(const QString& ventana, const Usuario& u) {
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, u);
  auto anota = [&](QWidget* w, const QString& momento) {
    const QStringList vistos = revisa(w);
    if (const QString dir = qEnvironmentVariable("TERVALON_CAPTURAS"); !dir.isEmpty()) {
      QString nombre = w->objectName() + QLatin1Char('-') +
                       u.login.section(QLatin1Char('@'), 0, 0) +
                       QString(momento).replace(QLatin1Char(' '), QLatin1Char('-'));
      for (int n = 2; QFile::exists(QDir(dir).filePath(nombre + QStringLiteral(".png"))); ++n)
        nombre = nombre.section(QLatin1Char('~'), 0, 0) + QLatin1Char('~') + QString::number(n);
      w->grab().save(QDir(dir).filePath(nombre + QStringLiteral(".png")));
    }
    for (const QString& p : vistos)
      problemas_[w->objectName()] << u.login + momento + QStringLiteral(": ") + p;
  };
  if (ventana == QLatin1String("FRmenu")) {
    auto* m = plat::Ventanas::de<tv::FRmenu>();
    m->show();
    anota(m, {});
    // The doctor's dashboard, drawn at the login and again by every later filling.
    if (u.login == kUsuarios.first().login) {
      m->CHdashboard->setChecked(true);
      anota(m, QStringLiteral(" con el dashboard"));
      m->DashBoard();
      m->CBanos_Click();
      anota(m, QStringLiteral(" con el dashboard dibujado de nuevo"));
    }
    vistaPor_[ventana] << u.login;
    reiniciaPrograma();
    return;
  }
  ModalesGuionados modales;
  for (const QString& n : tv::Formularios::nombres() + kAbiertasDesdeOtras)
    modales.al(n, [&](QDialog* d) {
      // As the program shows a window: fitted to the screen, then shown.
      plat::ajustaAPantalla(d);
      d->show();
      anota(d, {});
      usoDiario(d, [&] { anota(d, QStringLiteral(" en uso")); });
      vistaPor_[d->objectName()] << u.login;
      d->hide();
      return int(QDialog::Rejected);
    });
  if (ventana == QLatin1String("FRexplorador"))
    plat::Ventanas::de<tv::FRexplorador>()->LBobjetivo->setText(QStringLiteral("IMÁGENES"));
  tv::AbreFormulario(ventana, ventana);
  reiniciaPrograma();
}

void TstVentanasEnPantalla::cadaVentanaCabeYSeLee_data() {
  QTest::addColumn<QString>("ventana");
  for (const QString& n : tv::Formularios::nombres() + kAbiertasDesdeOtras)
    QTest::newRow(qPrintable(n)) << n;
  QTest::newRow("FRmenu") << QStringLiteral("FRmenu");
}

void TstVentanasEnPantalla::cadaVentanaCabeYSeLee() {
  QFETCH(QString, ventana);
  QVERIFY2(vistaPor_.contains(ventana), "ningún usuario de la red de demostración la vio");
  QStringList p = problemas_.value(ventana);
  p.removeDuplicates();
  if (!p.isEmpty()) QFAIL(qPrintable(p.join(QLatin1Char('\n'))));
}

// Opens the record as a user does, shown on the laptop's screen, loads the patient of `rut` and
// runs `prueba` on it before it closes.
void abreFicha(const QString& rut, const std::function<void(tv::FRfichaMedica2024*)>& prueba) {
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRfichaMedica2024*>(d);
    plat::ajustaAPantalla(d);
    d->show();
    w->TXrut->setText(rut);
    w->BOaceptar_Click();
    asienta();
    prueba(w);
    return int(QDialog::Rejected);
  });
  tv::AbreFormulario(QStringLiteral("FRfichaMedica2024"), QStringLiteral("FRfichaMedica2024"));
}

void TstVentanasEnPantalla::laAlergiaDelPacienteSeVe() {
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kUsuarios.first());
  bool vista = false;
  abreFicha(kRutConAlergia, [&](tv::FRfichaMedica2024* w) {
    plat::FlexGrid* g = w->FGHalergias;
    [&] {
      QVERIFY(g->isVisible());
      QCOMPARE(g->Rows(), 2);
      QCOMPARE(g->texto(1, 2), QStringLiteral("PENICILINA Y DERIVADOS"));
      const QRect celda = g->visualItemRect(g->item(1, 2));
      const QRect area = g->viewport()->rect();
      QVERIFY2(area.top() <= celda.top() && celda.bottom() <= area.bottom() &&
                   celda.left() < area.right(),
               qPrintable(QStringLiteral("la alergia ocupa %1,%2 %3×%4 en %5×%6")
                              .arg(celda.x())
                              .arg(celda.y())
                              .arg(celda.width())
                              .arg(celda.height())
                              .arg(area.width())
                              .arg(area.height())));
      vista = true;
    }();
  });
  QVERIFY(vista);
}

// A record as a network that has worked for years holds it: names, an address and an
// occupation longer than the demo's, a consultation written by another professional with a long
// name (its fields are read-only for this doctor), the longest GES problems and no allergy.
// Lengths like these must not widen the window past the screen: the record still reads
// without scrolling sideways and every button is in sight.
void TstVentanasEnPantalla::laFichaConTextosLargosCabe() {
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kUsuarios.first());
  base.sql(QStringLiteral(
      "INSERT INTO profesionales (rut_profesional, vrut_profesional, nombre_profesional, "
      "email_profesional, especialidad) VALUES (16666666, '6', "
      "'LUIS HERNÁNDEZ BRAVO DE LA FUENTE 108', "
      "'luis.hernandez.bravo108@redclinica.generado.cl', 'MEDICINA INTERNA')"));
  base.sql(
      QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional) "
                     "SELECT 'Red Demo', codigo_profesional FROM profesionales WHERE "
                     "rut_profesional = 16666666"));
  base.sql(QStringLiteral(
      "INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, nombre_paciente, "
      "nombre_social, fecnac_paciente, sexo, direccion_paciente, comuna_paciente, "
      "telefono1_paciente, telefono2_paciente, email_paciente, codigo_ecivil, ocupacion_paciente, "
      "fecha_ingreso, codigo_tabaco, codigo_oh, reg_numero, grupo_sanguineo, login_paciente, "
      "codigo_prevision, ficha_historica, rda_ficha, antecedentes) "
      "SELECT 'Red Demo', 12345678, '5', 'JOSÉ LUIS CARRASCO SAAVEDRA DEL CAMPO', "
      "'JOSEFINA CARRASCO SAAVEDRA', date '1956-11-09', sexo, "
      "'PASAJE LOS AROMOS 247, VILLA LAS ARAUCARIAS DEL PARQUE', 'PEDRO AGUIRRE CERDA', "
      "'+56 9 9959 1248', '+56 2 2345 6789', 'jose.luis.carrasco.saavedra457@correo.cl', "
      "codigo_ecivil, 'ABOGADO(A) ESPECIALISTA EN DERECHO LABORAL', date '2026-05-10', "
      "codigo_tabaco, codigo_oh, reg_numero, 'A-', "
      "'luis.hernandez.bravo108@redclinica.generado.cl', codigo_prevision, "
      "'HISTÓRICA-2015-000457', 123458, 'APENDICECTOMÍA (2015).' "
      "FROM ficha_paciente WHERE rut_paciente = 9876543 AND rda_nombre = 'Red Demo'"));
  base.sql(QStringLiteral(
      "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
      "codigo_centro, rut_paciente, vrut_paciente, nombre_paciente, login, temperatura_axilar, "
      "presion_arterial, pulso, saturometria, peso, talla, imc, motivo, anamnesis, "
      "examen_fisico, diagnostico, indicaciones) "
      "SELECT f.ficha_paciente, timestamp '2026-05-20 12:10:00', p.codigo_profesional, "
      "c.codigo_centro, f.rut_paciente, f.vrut_paciente, f.nombre_paciente, "
      "'luis.hernandez.bravo108@redclinica.generado.cl', '37.6', '146/76', '78', '99%', 75.6, "
      "184, 22.33, 'DOLOR LUMBAR', 'CONTROL DE DIABETES MELLITUS TIPO 2; TRAE EXÁMENES.', "
      "'BUEN ESTADO GENERAL.', 'INFECCIÓN RESPIRATORIA ALTA', 'MANTENER TRATAMIENTO.' "
      "FROM ficha_paciente f, profesionales p, centros_de_salud c "
      "WHERE f.rut_paciente = 12345678 AND f.rda_nombre = 'Red Demo' "
      "AND p.rut_profesional = 16666666 AND c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"));
  // The longest problems of the catalogue.
  base.sql(QStringLiteral(
      "INSERT INTO ges_paciente (ficha_paciente, codigo_ges) "
      "SELECT f.ficha_paciente, g.codigo_ges FROM ficha_paciente f, "
      "(SELECT codigo_ges FROM problemas_ges ORDER BY length(nombre_ges) DESC LIMIT 3) g "
      "WHERE f.rut_paciente = 12345678 AND f.rda_nombre = 'Red Demo'"));
  QStringList problemas;
  abreFicha(QStringLiteral("12345678-5"), [&](tv::FRfichaMedica2024* w) {
    [&] {
      QCOMPARE(w->TXdireccion->text(),
               QStringLiteral("PASAJE LOS AROMOS 247, VILLA LAS ARAUCARIAS DEL PARQUE"));
      QCOMPARE(w->FGHges->Rows(), 4);
      QCOMPARE(w->FGHfechas->Rows(), 2);
      // The other professional's consultation on view.
      QCOMPARE(w->LBnombreProfesional->text(),
               QStringLiteral("LUIS HERNÁNDEZ BRAVO DE LA FUENTE 108"));
    }();
    captura(w, QStringLiteral("FRfichaMedica2024-textos-largos"));
    // Boxes and grids may cut what does not fit them: the window does not grow for it.
    problemas = revisa(w, false);
  });
  if (!problemas.isEmpty()) QFAIL(qPrintable(problemas.join(QLatin1Char('\n'))));
}

// The BMI chart is drawn again by each save of a consultation: after two, it still has one axis
// on each side and reads whole.
void TstVentanasEnPantalla::elGraficoDelImcSeLeeTrasGrabar() {
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kUsuarios.first());
  QStringList problemas;
  int grabadas = 0;
  abreFicha(kRutConAlergia, [&](tv::FRfichaMedica2024* w) {
    for (const QString& peso : {QStringLiteral("81"), QStringLiteral("79,5")}) {
      w->BOnuevo_Click();
      // Each its own second: the time is the consultation's key.
      w->TXhoraConsulta->setTime(QTime(7, 0, grabadas));
      w->TXpeso->setText(peso);
      w->TXtalla->setText(QStringLiteral("175"));
      w->TXmotivoConsulta->setPlainText(QStringLiteral("CONTROL"));
      w->TXanamnesis->setPlainText(QStringLiteral("SIN MOLESTIAS."));
      w->TXdiagnostico->setPlainText(QStringLiteral("HIPERTENSIÓN ARTERIAL ETAPA 1."));
      w->BOgrabar_Click();
      asienta();
      if (dialogos.textos().count(QStringLiteral("La grabación fue un éxito!")) == grabadas + 1)
        ++grabadas;
    }
    captura(w->GRimc, QStringLiteral("GRimc-tras-dos-grabaciones"));
    problemas = rotulosCortados(w->GRimc);
  });
  QVERIFY2(grabadas == 2, qPrintable(dialogos.textos().join(QLatin1Char('\n'))));
  if (!problemas.isEmpty()) QFAIL(qPrintable(problemas.join(QLatin1Char('\n'))));
}

// Points of the BMI chart's line as drawn (none before the chart's first drawing).
int puntosDelImc(const tv::FRfichaMedica2024* w) {
  for (const QAbstractSeries* s : w->GRimc->chart()->series())
    if (s->objectName() == QStringLiteral("serieIMC"))
      return int(static_cast<const QXYSeries*>(s)->count());
  return 0;
}

// "Cancelar" puts the record back to its empty state for the next patient: the coded boxes show
// their first entries, longer than the patient's, and the window still fits the laptop's screen;
// nothing of the patient left (the BMI chart, the sick leaves' count) is shown to the next one,
// also when the next one has no consultation that would draw them again.
void TstVentanasEnPantalla::laFichaTrasCancelarCabeYQuedaVacia() {
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kUsuarios.first());
  QStringList problemas;
  bool visto = false;
  abreFicha(kRutConAlergia, [&](tv::FRfichaMedica2024* w) {
    [&] {
      QVERIFY(puntosDelImc(w) > 0);
      QCOMPARE(w->BOlicencia->text(), QStringLiteral("LM (1)"));
      w->BOcancelar_Click();
      asienta();
      problemas << revisa(w);
      captura(w, QStringLiteral("FRfichaMedica2024-tras-cancelar"));
      QCOMPARE(w->COsexo->currentIndex(), 0);
      QCOMPARE(puntosDelImc(w), 0);
      QCOMPARE(w->BOlicencia->text(), QStringLiteral("LM"));
      QVERIFY(w->LBcentro->text().isEmpty());
      // A patient with the longest entry of every list: the window still fits; only the
      // habits' box may cut its entry's end.
      for (QComboBox* c :
           std::initializer_list<QComboBox*>{w->COsexo, w->COeCivil, w->COtabaco, w->COoh,
                                             w->COregiones, w->COprevisiones, w->COtiposDeSangre}) {
        int larga = 0;
        for (int i = 1; i < c->count(); ++i)
          if (c->fontMetrics().horizontalAdvance(c->itemText(i)) >
              c->fontMetrics().horizontalAdvance(c->itemText(larga)))
            larga = i;
        c->setCurrentIndex(larga);
      }
      problemas << revisa(w, false);
      captura(w, QStringLiteral("FRfichaMedica2024-entradas-largas"));
      QCOMPARE(w->COtabaco->lineEdit()->cursorPosition(), 0);
      w->BOcancelar_Click();
      w->TXrut->setText(kRutSinFicha);
      w->BOaceptar_Click();
      asienta();
      problemas << revisa(w);
      QCOMPARE(puntosDelImc(w), 0);
      QCOMPARE(w->BOlicencia->text(), QStringLiteral("LM"));
      visto = true;
    }();
  });
  problemas.removeDuplicates();
  if (!problemas.isEmpty()) QFAIL(qPrintable(problemas.join(QLatin1Char('\n'))));
  QVERIFY(visto);
}

// The patient search opens as wide as its search by RUT's ten columns ask, as far as the
// screen allows: the answer to a RUT does not widen the window on view.
void TstVentanasEnPantalla::laBusquedaPorRutNoEnsanchaLaVentana() {
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kUsuarios.at(1));
  ModalesGuionados modales;
  QStringList problemas;
  int antes = 0, despues = 0, filas = 0;
  modales.al(QStringLiteral("FRbuscarpaciente"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRbuscarpaciente*>(d);
    plat::ajustaAPantalla(d);
    d->show();
    asienta();
    antes = d->width();
    w->SSTab1->setCurrentIndex(2);
    w->TXrut->setText(kRutConAlergia.left(kRutConAlergia.indexOf(QLatin1Char('-'))));
    w->BObuscaRUT_Click();
    asienta();
    despues = d->width();
    filas = w->FGpaciente->Rows();
    problemas = revisa(d);
    return int(QDialog::Rejected);
  });
  tv::AbreFormulario(QStringLiteral("FRbuscarpaciente"), QStringLiteral("FRbuscarpaciente"));
  QCOMPARE(filas, 2);
  QCOMPARE(despues, antes);
  QCOMPARE(antes, kPantalla.width() - kMarcoAncho);
  if (!problemas.isEmpty()) QFAIL(qPrintable(problemas.join(QLatin1Char('\n'))));
}

// The screen of a laptop, whatever the machine that runs the tests.
int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("pantalla.json"));
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(QStringLiteral("{\"screens\": [{\"name\": \"laptop\", \"x\": 0, \"y\": 0, \"width\": %1, "
                         "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                         "\"dpr\": 1}]}")
              .arg(kPantalla.width())
              .arg(kPantalla.height())
              .toUtf8());
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication app(argc, argv);
  TstVentanasEnPantalla t;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&t, argc, argv);
}

#include "tst_ventanasenpantalla.moc"
