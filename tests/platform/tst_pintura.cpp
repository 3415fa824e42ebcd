// The program's painting set-up draws the same pixels as the platform's style: a group box
// drawn in strips, with opaque controls inside it leaving holes in what it paints, as the
// record's coloured labels do; a grid's cells with their texts laid out once, of one line or
// several; buttons, combo boxes and number fields copied from images kept by their colours.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/grid/FlexGrid.h"
#include "platform/windows/Pintura.h"

class TstPintura : public QObject {
  Q_OBJECT
 private slots:
  void mismosPixelesQueElEstiloDeLaPlataforma();
  void grillaConLosMismosPixeles();
  void grillaDeVariasLineas();
  void lineasComoLasDeLaVista();
  void rotulosConLosMismosPixeles();
  void controlesConLosMismosPixeles();
  void disposicionAsentadaAntesDePintar();
};

namespace {

struct Caja {
  QString titulo;
  bool marcable;
  QSize tamano;
  QPoint donde = {3, 5};
};

QImage pinta(const Caja& c) {
  QWidget ventana;
  auto* caja = new QGroupBox(c.titulo, &ventana);
  caja->setCheckable(c.marcable);
  caja->setGeometry(QRect(c.donde, c.tamano));
  for (int i = 0; i < 12; ++i) {
    auto* l = new QLabel(QStringLiteral("Etiqueta %1").arg(i), caja);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 200));
    l->setPalette(p);
    l->setGeometry(8 + (i % 3) * 130, 24 + (i / 3) * 37, 120, 22);
  }
  ventana.resize(c.tamano + QSize(10, 14) + QSize(c.donde.x(), c.donde.y()));
  return ventana.grab().toImage();
}

}  // namespace

void TstPintura::mismosPixelesQueElEstiloDeLaPlataforma() {
  QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
  // Taller and shorter than a strip's rows, heights that end mid-strip, with and without title
  // and check mark (they move the frame down); a frame drawn once for its size serves a box of
  // that size elsewhere, and one of that size whose title moves its frame gets its own.
  const QList<Caja> cajas = {{QStringLiteral("Identificación"), false, {420, 361}},
                             {QString(), false, {400, 200}},
                             {QStringLiteral("Con marca"), true, {390, 97}},
                             {QStringLiteral("Baja"), false, {300, 60}},
                             {QStringLiteral("Otra"), false, {420, 361}, {17, 40}},
                             {QString(), false, {420, 361}, {17, 40}}};
  QList<QImage> antes;
  for (const Caja& c : cajas) antes << pinta(c);
  plat::PreparaPintura();
  QVERIFY(QApplication::style()->inherits("QProxyStyle"));
  for (qsizetype i = 0; i < cajas.size(); ++i) {
    const QImage despues = pinta(cajas[i]);
    QCOMPARE(despues.size(), antes[i].size());
    QVERIFY2(despues == antes[i], qPrintable(QStringLiteral("caja %1").arg(i)));
  }
  // Frames too big for the pixmap cache to keep are drawn as before, with the same pixels.
  QPixmapCache::clear();
  const int limite = QPixmapCache::cacheLimit();
  QPixmapCache::setCacheLimit(1);
  for (qsizetype i = 0; i < cajas.size(); ++i)
    QVERIFY2(pinta(cajas[i]) == antes[i], qPrintable(QStringLiteral("sin caché, caja %1").arg(i)));
  QPixmapCache::setCacheLimit(limite);
}

namespace {

// A grid of what the lists and reports show: titles, a fixed column, short and long texts,
// every alignment, accents, a coloured cell, the current row, a text wider than its column
// (elided), one that wraps, one with a line break, a narrow column and empty cells; enabled or
// not.
QImage pintaGrilla(bool delegadoDeQt, int columnaAngosta, bool habilitada = true) {
  plat::FlexGrid g;
  if (delegadoDeQt) g.setItemDelegate(new QStyledItemDelegate(&g));
  g.setCols(6);
  g.setRows(9);
  g.setTitulos({QStringLiteral("Fecha"), QStringLiteral("Nombre del paciente"),
                QStringLiteral("Estado"), QStringLiteral("Monto"), QStringLiteral("Nota")});
  const QStringList estados = {QStringLiteral("PENDIENTE"), QStringLiteral("HORA RESERVADA"),
                               QStringLiteral("ATENDIDO")};
  const Qt::Alignment alineaciones[] = {
      Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter,
      Qt::AlignLeft | Qt::AlignTop,     Qt::AlignRight | Qt::AlignBottom,  Qt::AlignHCenter};
  for (int f = 1; f < 9; ++f) {
    g.setTexto(f, 0, QString::number(f));
    g.setTexto(f, 1, QStringLiteral("%1/12/2026").arg(10 + f));
    g.setTexto(f, 2,
               f == 3 ? QStringLiteral("MARÍA JOSÉ ÍÑIGUEZ Ñuñoa Gómez")
                      : QStringLiteral("JUAN PÉREZ SOTO"));
    g.setTexto(f, 3, estados[f % 3]);
    g.setTexto(f, 4, QStringLiteral("$ %1").arg(f * 12500));
    for (int c = 1; c < 5; ++c) g.setAlineacion(f, c, alineaciones[(f + c) % 6]);
  }
  g.setTexto(4, 5, QStringLiteral("Control en dos semanas con exámenes de sangre y orina"));
  g.setTexto(5, 5, QStringLiteral("Primera línea\nsegunda"));
  g.setTexto(6, 5, QStringLiteral("  con blancos  "));
  g.setFondo(2, 3, QColor(255, 255, 160));
  g.setColWidth(5, 1800);
  g.resize(760, 330);
  g.setRow(2);
  g.setEnabled(habilitada);
  g.show();
  QCoreApplication::processEvents();
  // Long texts cut short (on one line and wrapped), and their column back to its texts' width.
  g.setColumnWidth(columnaAngosta, 40);
  g.setRowHeight(4, 48);
  return g.grab().toImage();
}

}  // namespace

namespace {

// The platform's own Fusion style, or the program's painting set-up over it.
void ponEstilo(bool delPrograma) {
  if (delPrograma)
    plat::PreparaPintura();
  else
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace

void TstPintura::grillaConLosMismosPixeles() {
  // With the platform's style and then with the program's, every column narrowed in turn; the
  // second paint draws from the layouts kept by the first.
  for (int vez = 0; vez < 2; ++vez) {
    ponEstilo(vez == 1);
    for (int angosta = 1; angosta <= 5; ++angosta) {
      const bool habilitada = angosta != 3;
      const QImage deQt = pintaGrilla(true, angosta, habilitada);
      for (int pintada = 0; pintada < 2; ++pintada)
        QVERIFY2(pintaGrilla(false, angosta, habilitada) == deQt,
                 qPrintable(QStringLiteral("estilo %1, columna %2, pintada %3")
                                .arg(vez)
                                .arg(angosta)
                                .arg(pintada)));
    }
  }
}

namespace {

// Cells of several lines, as the month's calendar shows its days: line breaks as the program
// writes them, words wrapped, a tab; in rows just tall enough for their lines, a pixel short,
// with half of the last line showing and with room to spare, in every vertical alignment.
QImage pintaVariasLineas(bool delegadoDeQt) {
  plat::FlexGrid g;
  if (delegadoDeQt) g.setItemDelegate(new QStyledItemDelegate(&g));
  const QStringList textos = {
      QStringLiteral("16\r\n\r\nDisponibles: 12\r\nReservadas: 3"),
      QStringLiteral("Control en dos semanas con exámenes de sangre"),
      QStringLiteral("Primera línea\nsegunda"),
      QStringLiteral("Uno\tdos\ntres"),
      QStringLiteral("A\nB\nC\nD"),
      QStringLiteral("Párrafo") + QChar(QChar::ParagraphSeparator) + QStringLiteral("otro")};
  const int altos[] = {18, 33, 34, 35, 41, 50, 51, 58, 67, 90};
  const Qt::Alignment alineaciones[] = {Qt::AlignLeft | Qt::AlignBottom,
                                        Qt::AlignLeft | Qt::AlignVCenter,
                                        Qt::AlignRight | Qt::AlignTop, Qt::AlignCenter};
  // Every height with every alignment, a text to each column.
  g.setCols(7);
  g.setRows(41);
  for (int f = 1; f <= 40; ++f) {
    g.setRowHeight(f, altos[(f - 1) / 4]);
    for (int c = 1; c < 7; ++c) {
      g.setTexto(f, c, textos[c - 1]);
      g.setAlineacion(f, c, alineaciones[(f - 1) % 4]);
    }
  }
  for (int c = 1; c < 7; ++c) g.setColumnWidth(c, 60 + 23 * c);
  g.resize(900, 2150);
  g.show();
  QCoreApplication::processEvents();
  g.grab();
  return g.grab().toImage();
}

}  // namespace

void TstPintura::grillaDeVariasLineas() {
  for (int vez = 0; vez < 2; ++vez) {
    ponEstilo(vez == 1);
    QVERIFY2(pintaVariasLineas(false) == pintaVariasLineas(true),
             qPrintable(QStringLiteral("estilo %1").arg(vez)));
  }
}

// The grid's lines are the table view's: the same pixels as a table of the same cells that Qt
// draws, painted whole and by parts of its area, scrolled, with hidden rows and columns and
// rows of other heights, in the platform's style and in the program's.
void TstPintura::lineasComoLasDeLaVista() {
  for (int vez = 0; vez < 2; ++vez) {
    ponEstilo(vez == 1);
    plat::FlexGrid grilla;
    QTableWidget tabla;
    const QList<QTableWidget*> ambas = {&grilla, &tabla};
    const auto iguala = [&] {
      for (QTableWidget* t : ambas) {
        for (int c = 0; c < t->columnCount(); ++c) t->setColumnWidth(c, 40 + 13 * c);
        t->resize(420, 300);
      }
      QCoreApplication::processEvents();
    };
    for (QTableWidget* t : ambas) {
      t->setItemDelegate(new QStyledItemDelegate(t));
      t->horizontalHeader()->hide();
      t->verticalHeader()->hide();
      t->setSelectionBehavior(QAbstractItemView::SelectRows);
      t->setSelectionMode(QAbstractItemView::SingleSelection);
      t->setRowCount(40);
      t->setColumnCount(7);
      for (int f = 0; f < 40; ++f) {
        t->setRowHeight(f, 18 + (f % 3) * 5);
        for (int c = 0; c < 7; ++c)
          t->setItem(f, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(f).arg(c)));
      }
      t->item(3, 2)->setBackground(QColor(255, 255, 160));
      t->setColumnHidden(3, true);
      t->setRowHidden(5, true);
      t->setCurrentCell(2, 1);
      t->show();
    }
    QCoreApplication::processEvents();
    iguala();
    for (int paso = 0; paso < 3; ++paso) {
      if (paso == 1)
        for (QTableWidget* t : ambas) {
          t->verticalScrollBar()->setValue(7);
          t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
        }
      if (paso == 2)
        for (QTableWidget* t : ambas) t->setEnabled(false);
      QCoreApplication::processEvents();
      const auto enPartes = [](QTableWidget* t) {
        QImage i(t->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::white);
        t->viewport()->render(&i, QPoint(), QRegion(13, 17, 150, 91) + QRegion(201, 120, 97, 70));
        return i;
      };
      QVERIFY2(grilla.grab().toImage() == tabla.grab().toImage(),
               qPrintable(QStringLiteral("estilo %1, paso %2").arg(vez).arg(paso)));
      QVERIFY2(enPartes(&grilla) == enPartes(&tabla),
               qPrintable(QStringLiteral("por partes: estilo %1, paso %2").arg(vez).arg(paso)));
    }
  }
}

namespace {

// The captions of a window: labels in every alignment, in other fonts, disabled, too long for
// their place, with blanks, accents, a mnemonic and a line break; buttons, check and radio
// buttons, a box's title and tabs.
QImage pintaRotulos() {
  QWidget ventana;
  auto* g = new QGridLayout(&ventana);
  const Qt::Alignment alineaciones[] = {
      Qt::AlignLeft | Qt::AlignVCenter,   Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter,
      Qt::AlignLeft | Qt::AlignTop,       Qt::AlignRight | Qt::AlignBottom,  Qt::AlignHCenter,
      Qt::AlignLeading | Qt::AlignBottom, Qt::AlignTrailing | Qt::AlignTop};
  const QStringList textos = {QStringLiteral("Nombre del paciente:"),
                              QStringLiteral("JUAN PÉREZ SOTO"),
                              QStringLiteral("Ñuñoa"),
                              QStringLiteral("Fecha"),
                              QStringLiteral("12.345.678-5"),
                              QStringLiteral("Forma pago habitual:"),
                              QStringLiteral("  con blancos "),
                              QStringLiteral("Dos\nlíneas")};
  for (int i = 0; i < 8; ++i) {
    auto* l = new QLabel(textos[i]);
    l->setAlignment(alineaciones[i]);
    l->setMinimumSize(150 + 7 * i, 21 + 3 * i);
    if (i == 2) l->setEnabled(false);
    if (i == 3) {
      QFont f = l->font();
      f.setBold(true);
      f.setPointSizeF(f.pointSizeF() * 1.4);
      l->setFont(f);
    }
    g->addWidget(l, i / 2, i % 2);
  }
  auto* larga = new QLabel(QStringLiteral("Un texto mucho más largo que el lugar que tiene"));
  larga->setFixedWidth(90);
  g->addWidget(larga, 4, 0);
  auto* subrayada = new QLabel(QStringLiteral("Subrayada"));
  QFont f = subrayada->font();
  f.setUnderline(true);
  subrayada->setFont(f);
  g->addWidget(subrayada, 4, 1);
  g->addWidget(new QPushButton(QStringLiteral("Aceptar")), 5, 0);
  g->addWidget(new QPushButton(QStringLiteral("&Salir")), 5, 1);
  auto* apagado = new QPushButton(QStringLiteral("Grabar"));
  apagado->setEnabled(false);
  g->addWidget(apagado, 6, 0);
  g->addWidget(new QCheckBox(QStringLiteral("Recordar contraseña")), 6, 1);
  g->addWidget(new QRadioButton(QStringLiteral("Masculino")), 7, 0);
  auto* caja = new QGroupBox(QStringLiteral("Identificación"));
  auto* dentro = new QVBoxLayout(caja);
  dentro->addWidget(new QLabel(QStringLiteral("Dentro de la caja")));
  g->addWidget(caja, 7, 1);
  auto* pestanas = new QTabWidget;
  pestanas->addTab(new QWidget, QStringLiteral("Consulta Activa"));
  pestanas->addTab(new QWidget, QStringLiteral("Emisión de documentos"));
  pestanas->setMinimumHeight(60);
  g->addWidget(pestanas, 8, 0, 1, 2);
  ventana.resize(420, 520);
  // Painted twice: the second from the layouts the first kept.
  ventana.grab();
  return ventana.grab().toImage();
}

// Captions drawn by the style on the screen's resolution and then on a sheet of 300 dpi, with
// the same font: the sheet's painter measures it at its own resolution.
QImage pintaEnHoja() {
  const QStringList textos = {QStringLiteral("Nombre del paciente:"), QStringLiteral("Ñuñoa"),
                              QStringLiteral("12.345.678-5")};
  const Qt::Alignment alineaciones[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                        Qt::AlignRight | Qt::AlignBottom};
  QPixmap pantalla(400, 120);
  QImage hoja(1200, 360, QImage::Format_ARGB32_Premultiplied);
  hoja.setDotsPerMeterX(11811);
  hoja.setDotsPerMeterY(11811);
  for (QPaintDevice* d :
       {static_cast<QPaintDevice*>(&pantalla), static_cast<QPaintDevice*>(&hoja)}) {
    QPainter p(d);
    p.fillRect(QRect(0, 0, d->width(), d->height()), Qt::white);
    p.setFont(QApplication::font());
    for (int i = 0; i < 3; ++i)
      QApplication::style()->drawItemText(&p, QRect(10, 10 + 100 * i, 1100, 90), alineaciones[i],
                                          QApplication::palette(), true, textos[i],
                                          QPalette::WindowText);
  }
  return hoja;
}

}  // namespace

void TstPintura::rotulosConLosMismosPixeles() {
  ponEstilo(false);
  const QImage deQt = pintaRotulos();
  const QImage hojaDeQt = pintaEnHoja();
  ponEstilo(true);
  QVERIFY(QApplication::style()->inherits("QProxyStyle"));
  QVERIFY(pintaRotulos() == deQt);
  QVERIFY(pintaEnHoja() == hojaDeQt);
}

namespace {

// The controls a form holds, as the windows colour them (each window gives its controls
// palettes of their own): buttons plain, default, flat, checked, disabled and coloured; fields
// plain, disabled, read-only, frameless, with focus and coloured; combo boxes plain, editable,
// disabled and frameless; a date and a number field. Two windows alike, each painted twice:
// the second window and the second paint from what the first kept.
QImage pintaControles() {
  QImage todo;
  for (int ventanaN = 0; ventanaN < 2; ++ventanaN) {
    QWidget ventana;
    auto* g = new QGridLayout(&ventana);
    QPalette amarilla = ventana.palette();
    amarilla.setColor(QPalette::Button, QColor(255, 255, 160));
    amarilla.setColor(QPalette::Base, QColor(220, 255, 220));
    auto boton = [&](const QString& t, int f, int c) {
      auto* b = new QPushButton(t);
      g->addWidget(b, f, c);
      return b;
    };
    boton(QStringLiteral("Aceptar"), 0, 0)->setDefault(true);
    boton(QStringLiteral("Salir"), 0, 1)->setPalette(amarilla);
    boton(QStringLiteral("Grabar"), 0, 2)->setEnabled(false);
    boton(QStringLiteral("Plano"), 0, 3)->setFlat(true);
    auto* marcado = boton(QStringLiteral("Semana"), 1, 0);
    marcado->setCheckable(true);
    marcado->setChecked(true);
    boton(QStringLiteral("Un botón ancho"), 1, 1)->setMinimumWidth(230);
    auto campo = [&](int f, int c) {
      auto* l = new QLineEdit(QStringLiteral("JUAN PÉREZ"));
      g->addWidget(l, f, c);
      return l;
    };
    campo(2, 0);
    campo(2, 1)->setEnabled(false);
    campo(2, 2)->setReadOnly(true);
    campo(2, 3)->setFrame(false);
    campo(3, 0)->setPalette(amarilla);
    auto* enfocado = campo(3, 1);
    campo(3, 2)->setMinimumWidth(300);
    auto combo = [&](int f, int c) {
      auto* x = new QComboBox;
      x->addItems({QStringLiteral("FONASA"), QStringLiteral("ISAPRE")});
      g->addWidget(x, f, c);
      return x;
    };
    combo(4, 0);
    combo(4, 1)->setEditable(true);
    combo(4, 2)->setEnabled(false);
    combo(4, 3)->setFrame(false);
    combo(5, 0)->setPalette(amarilla);
    auto* fecha = new QDateEdit(QDate(2026, 12, 16));
    fecha->setCalendarPopup(true);
    g->addWidget(fecha, 5, 1);
    g->addWidget(new QDateEdit(QDate(2026, 12, 16)), 5, 2);
    g->addWidget(new QSpinBox, 5, 3);
    ventana.resize(760, 260);
    ventana.show();
    ventana.activateWindow();
    enfocado->setFocus();
    QCoreApplication::processEvents();
    ventana.grab();
    const QImage esta = ventana.grab().toImage();
    if (ventanaN == 0)
      todo = esta;
    else if (esta != todo)
      return {};
  }
  return todo;
}

// The same controls drawn through the style on an image, in states a window seldom shows
// (focus from the keyboard, under the mouse, pressed), at an offset, on a painter moved by
// whole and by half pixels and on one that fades.
QImage pintaEstados() {
  QImage imagen(QSize(640, 420) * qApp->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
  imagen.setDevicePixelRatio(qApp->devicePixelRatio());
  imagen.fill(QColor(240, 240, 230));
  QPainter p(&imagen);
  QStyle* estilo = QApplication::style();
  const QStyle::State estados[] = {
      QStyle::State_Enabled,
      QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange,
      QStyle::State_Enabled | QStyle::State_MouseOver,
      QStyle::State_Enabled | QStyle::State_Sunken,
      QStyle::State_Enabled | QStyle::State_On,
      QStyle::State_None};
  for (int i = 0; i < 6; ++i) {
    for (int vez = 0; vez < 3; ++vez) {
      p.save();
      if (vez == 1) p.translate(0, 140);
      if (vez == 2) {
        p.translate(0.5, 280.5);
        p.setOpacity(i % 2 ? 0.6 : 1.0);
      }
      QStyleOptionButton b;
      b.palette = QApplication::palette();
      b.state = estados[i];
      b.rect = QRect(7 + 100 * i, 3, 90, 28);
      b.features = i == 2 ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
      estilo->drawPrimitive(QStyle::PE_PanelButtonCommand, &b, &p);
      QStyleOptionFrame f;
      f.palette = b.palette;
      f.state = estados[i];
      f.rect = QRect(7 + 100 * i, 37, 90, 24);
      f.lineWidth = i == 4 ? 0 : 1;
      estilo->drawPrimitive(QStyle::PE_PanelLineEdit, &f, &p);
      QStyleOptionComboBox c;
      c.palette = b.palette;
      c.state = estados[i];
      c.rect = QRect(7 + 100 * i, 67, 90, 26);
      c.editable = i == 1 || i == 3;
      c.subControls = QStyle::SC_All;
      c.activeSubControls = i == 3 ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
      estilo->drawComplexControl(QStyle::CC_ComboBox, &c, &p);
      QStyleOptionSpinBox s;
      s.palette = b.palette;
      s.state = estados[i];
      s.rect = QRect(7 + 100 * i, 99, 90, 26);
      s.subControls = QStyle::SC_All;
      s.stepEnabled = i == 2 ? QAbstractSpinBox::StepUpEnabled
                             : QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
      s.activeSubControls = i == 3 ? QStyle::SC_SpinBoxUp : QStyle::SC_None;
      estilo->drawComplexControl(QStyle::CC_SpinBox, &s, &p);
      p.restore();
    }
  }
  p.end();
  return imagen;
}

}  // namespace

void TstPintura::controlesConLosMismosPixeles() {
  ponEstilo(false);
  const QImage deQt = pintaControles();
  const QImage estadosDeQt = pintaEstados();
  QVERIFY(!deQt.isNull());
  ponEstilo(true);
  QVERIFY(QApplication::style()->inherits("QProxyStyle"));
  for (int vez = 0; vez < 2; ++vez) {
    const QImage nuestra = pintaControles();
    QVERIFY2(!nuestra.isNull(), "dos ventanas iguales pintadas distinto");
    QVERIFY2(nuestra == deQt, qPrintable(QStringLiteral("ventana, vez %1").arg(vez)));
    QVERIFY2(pintaEstados() == estadosDeQt, qPrintable(QStringLiteral("estados, vez %1").arg(vez)));
  }
}

// A text made longer deep in a window is painted once its window is laid out again, at every
// level: never first at its old width, then again once the outer levels gave it room.
void TstPintura::disposicionAsentadaAntesDePintar() {
  plat::PreparaPintura();
  QWidget ventana;
  auto* zona = new QWidget;
  auto* marco = new QGroupBox(QStringLiteral("Identificación"));
  auto* fila = new QWidget;
  auto* etiqueta = new QLabel(QStringLiteral("Nombre"));
  auto* vecina = new QLabel(QStringLiteral("RUT"));
  auto* enFila = new QHBoxLayout(fila);
  enFila->addWidget(etiqueta);
  enFila->addWidget(vecina);
  (new QVBoxLayout(marco))->addWidget(fila);
  auto* enZona = new QHBoxLayout(zona);
  enZona->addWidget(marco);
  enZona->addStretch(1);
  (new QVBoxLayout(&ventana))->addWidget(zona);
  ventana.resize(900, 200);
  ventana.show();
  QVERIFY(QTest::qWaitForWindowExposed(&ventana));
  QTest::qWait(50);

  struct Registro : QObject {
    QStringList visto;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) visto << QStringLiteral("tamaño");
      if (e->type() == QEvent::Paint) visto << QStringLiteral("pintura");
      return false;
    }
  } registro;
  etiqueta->installEventFilter(&registro);
  const int antes = etiqueta->width();
  etiqueta->setText(QStringLiteral("Nombre completo del paciente, como figura en su cédula"));
  QTRY_VERIFY(etiqueta->width() > antes);
  QTest::qWait(50);
  QCOMPARE(registro.visto.value(0), QStringLiteral("tamaño"));
  QVERIFY2(registro.visto.lastIndexOf(QStringLiteral("tamaño")) <
               registro.visto.indexOf(QStringLiteral("pintura")),
           qPrintable(registro.visto.join(u' ')));
}

QTEST_MAIN(TstPintura)
#include "tst_pintura.moc"
