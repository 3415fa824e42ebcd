// Windows larger than the screen: their content scrolls inside a window that fits, grows the
// window as far as the screen allows, and keeps where the user scrolled to. A window that grows
// while shown stays on the screen. The file dialog's list speaks Spanish whatever the desktop's
// locale.
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/dialogs/ListaDeArchivos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Pantalla.h"
#include "tests/support/AnchosVistos.h"

class TstPantalla : public QObject {
  Q_OBJECT
 private slots:
  void ventanaMasGrandeQueLaPantalla();
  void ventanaQueCreceConSuGrillaSigueEnPantalla();
  void contenidoAnchoCreceSinEncoger();
  void listaDeArchivosEnEspanol();
};

void TstPantalla::ventanaMasGrandeQueLaPantalla() {
  QDialog d;
  auto* v = new QVBoxLayout(plat::contenidoDesplazable(&d));
  auto* alto = new QWidget;
  const QRect util = d.screen()->availableGeometry();
  alto->setMinimumSize(util.width() / 2, util.height() * 2);
  v->addWidget(alto);
  auto* extra = new QWidget;
  extra->setMinimumSize(util.width() * 2, 50);
  extra->hide();
  v->addWidget(extra);
  d.resize(util.width() / 3, util.height() / 3);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  plat::ajustaAPantalla(&d);
  QVERIFY(d.width() <= util.width() && d.height() <= util.height());

  auto* area = d.findChild<QScrollArea*>();
  QVERIFY(area);
  QScrollBar* barra = area->verticalScrollBar();
  QVERIFY(barra->maximum() > 0);
  barra->setValue(barra->maximum() / 2);
  QTest::qWait(100);
  QCOMPARE(barra->value(), barra->maximum() / 2);

  // A frame shown grows the window up to the screen, never beyond; the scroll stays.
  const int ancho = d.width();
  const int posicion = barra->value();
  d.move(util.right() + 1 - d.width(), util.top());  // touching the right edge
  extra->show();
  QTest::qWait(100);
  QVERIFY(d.width() > ancho);
  QVERIFY(d.width() <= util.width());
  QVERIFY2(d.geometry().right() <= util.right(), "grown off the screen");
  QCOMPARE(barra->value(), posicion);

  // Placed partly off the screen (centred over a narrower parent), it is brought back whole.
  d.move(util.right() - d.width() / 2, util.top() + 10);
  plat::ajustaAPantalla(&d);
  QVERIFY2(d.geometry().right() <= util.right(), qPrintable(QString::number(d.x())));
  QVERIFY(d.x() >= util.left());
}

// A window already shown, touching the screen's right edge, whose grid needs more room: grown
// by the grid's wider columns, or by its layout asking for more on the way, it is kept whole on
// the screen.
void TstPantalla::ventanaQueCreceConSuGrillaSigueEnPantalla() {
  QDialog d;
  auto* h = new QHBoxLayout(&d);
  auto* grilla = new QTableWidget(3, 2);
  auto* lado = new QWidget;
  lado->setFixedWidth(200);
  h->addWidget(grilla, 1);
  h->addWidget(lado);
  const QRect util = d.screen()->availableGeometry();
  d.resize(util.width() / 3, util.height() / 2);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  const auto alBorde = [&] { d.move(util.right() + 1 - d.width() - 8, util.top()); };
  alBorde();

  grilla->setColumnWidth(0, util.width() / 3);
  plat::creceParaGrilla(grilla);
  QVERIFY(d.width() > util.width() / 3);
  QVERIFY2(d.frameGeometry().right() <= util.right(), qPrintable(QString::number(d.x())));

  alBorde();
  const int antes = d.width();
  grilla->setMinimumWidth(grilla->width() + 40);
  grilla->setColumnWidth(1, 80);
  plat::creceParaGrilla(grilla);
  QVERIFY(d.width() > antes);
  QVERIFY2(d.frameGeometry().right() <= util.right(), qPrintable(QString::number(d.x())));
  QVERIFY(d.x() >= util.left());
}

// A shown window narrower than its content (the waiting list's rows of buttons: the content
// scrolls), whose grid, with a column that gives way, needs more room: the window grows as far
// as the screen allows and never shrinks on the way (each size a shown window takes is drawn
// whole).
void TstPantalla::contenidoAnchoCreceSinEncoger() {
  QDialog d;
  auto* v = new QVBoxLayout(plat::contenidoDesplazable(&d));
  auto* grilla = new plat::FlexGrid;
  v->addWidget(grilla);
  auto* botones = new QWidget;
  const QRect util = d.screen()->availableGeometry();
  botones->setMinimumSize(util.width(), 30);
  v->addWidget(botones);
  grilla->setCols(4);
  grilla->setRows(4);
  grilla->setColumnaQueCede(3);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  d.resize(util.width() / 2, util.height() / 2);
  QTest::qWait(100);

  prueba::AnchosVistos anchos(&d);
  const int antes = d.width();
  QCOMPARE(antes, util.width() / 2);
  // Columns wider together than the screen.
  for (int c = 1; c < 4; ++c)
    grilla->setTexto(1, c, QString(util.width() / 20 * c, QLatin1Char('M')));
  QTRY_VERIFY(d.width() > antes);
  QTest::qWait(100);
  QVERIFY(d.width() <= util.width());
  int anterior = antes;
  for (int w : anchos.vistos) {
    QVERIFY2(w >= anterior, qPrintable(QStringLiteral("anchos: %1 → %2").arg(anterior).arg(w)));
    anterior = w;
  }
}

void TstPantalla::listaDeArchivosEnEspanol() {
  const QLocale anterior;
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Chile));
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
  QFile f(dir.filePath(QStringLiteral("hoja.pdf")));
  QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(2048, 'x')) == 2048);
  f.close();

  QFileDialog d;
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  plat::ListaDeArchivosEnEspanol(&d);
  d.setViewMode(QFileDialog::Detail);
  d.setDirectory(dir.path());
  d.show();
  QTreeView* lista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  QVERIFY(lista);
  QAbstractItemModel* m = lista->model();
  QTRY_COMPARE(m->rowCount(lista->rootIndex()), 2);
  QMap<QString, QStringList> filas;
  for (int r = 0; r < 2; ++r) {
    QStringList columnas;
    for (int c = 1; c <= 3; ++c) columnas << m->index(r, c, lista->rootIndex()).data().toString();
    filas.insert(m->index(r, 0, lista->rootIndex()).data().toString(), columnas);
  }
  const QLocale es;
  const QString fecha = es.toString(QFileInfo(f).lastModified(), QLocale::ShortFormat);
  QCOMPARE(filas.value(QStringLiteral("carpeta")).mid(1, 1), QStringList{"Carpeta"});
  QCOMPARE(filas.value(QStringLiteral("hoja.pdf")),
           (QStringList{es.formattedDataSize(2048), QStringLiteral("Archivo pdf"), fecha}));
  QLocale::setDefault(anterior);
}

QTEST_MAIN(TstPantalla)
#include "tst_pantalla.moc"
