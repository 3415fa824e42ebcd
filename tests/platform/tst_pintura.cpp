// The program's painting set-up draws the same pixels as the platform's style: a group box
// drawn in strips, with opaque controls inside it leaving holes in what it paints, as the
// record's coloured labels do; a grid's cells with their texts laid out once.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QtTest>

#include "platform/grid/FlexGrid.h"
#include "platform/windows/Pintura.h"

class TstPintura : public QObject {
  Q_OBJECT
 private slots:
  void mismosPixelesQueElEstiloDeLaPlataforma();
  void grillaConLosMismosPixeles();
  void rotulosConLosMismosPixeles();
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

void TstPintura::grillaConLosMismosPixeles() {
  // With the platform's style and then with the program's, every column narrowed in turn; the
  // second paint draws from the layouts kept by the first.
  for (int vez = 0; vez < 2; ++vez) {
    if (vez == 0)
      QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    else
      plat::PreparaPintura();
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
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  const QImage deQt = pintaRotulos();
  const QImage hojaDeQt = pintaEnHoja();
  plat::PreparaPintura();
  QVERIFY(QApplication::style()->inherits("QProxyStyle"));
  QVERIFY(pintaRotulos() == deQt);
  QVERIFY(pintaEnHoja() == hojaDeQt);
}

QTEST_MAIN(TstPintura)
#include "tst_pintura.moc"
