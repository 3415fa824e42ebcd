// A box the kit makes writable is the box setEditable(true) makes: the same line edit, sizes,
// pixels, completion and list once opened, and what is typed is never added; only its popup
// list waits until the box is first opened. In Fusion and in the program's own style.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyleFactory>
#include <QtTest>

#include "comunes/Controles.h"
#include "platform/windows/Pintura.h"

class TstControles : public QObject {
  Q_OBJECT
 private slots:
  void escribibleComoEditable_data();
  void escribibleComoEditable();
};

void TstControles::escribibleComoEditable_data() {
  QTest::addColumn<bool>("delPrograma");
  QTest::newRow("Fusion") << false;
  QTest::newRow("estilo del programa") << true;
}

void TstControles::escribibleComoEditable() {
  QFETCH(bool, delPrograma);
  if (delPrograma)
    plat::PreparaPintura();
  else
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QWidget ventana;
  auto* fila = new QHBoxLayout(&ventana);
  // The window's first field takes the focus, so that neither box shows a text cursor.
  auto* primero = new QLineEdit;
  fila->addWidget(primero);
  auto* nuestra = new QComboBox;
  auto* deQt = new QComboBox;
  // Enough entries that the opened list scrolls, one longer than the boxes.
  QStringList entradas;
  for (int i = 0; i < 40; ++i) entradas << QStringLiteral("GRUPO %1 RH+").arg(i);
  entradas << QStringLiteral("UN GRUPO CON UN NOMBRE MUCHO MÁS LARGO QUE LOS DEMÁS");
  for (QComboBox* c : {nuestra, deQt}) {
    c->addItems(entradas);
    fila->addWidget(c);
  }
  QCOMPARE(tv::kit::escribible(nuestra), nuestra);
  deQt->setEditable(true);
  deQt->setInsertPolicy(QComboBox::NoInsert);

  // Qt's builds its popup list at once; the kit's has none until it is opened.
  QVERIFY(!deQt->findChildren<QAbstractItemView*>().isEmpty());
  QVERIFY(nuestra->findChildren<QAbstractItemView*>().isEmpty());

  QLineEdit* edicion = nuestra->lineEdit();
  QVERIFY(edicion);
  QCOMPARE(nuestra->insertPolicy(), QComboBox::NoInsert);
  QCOMPARE(nuestra->focusPolicy(), deQt->focusPolicy());
  QCOMPARE(edicion->palette(), deQt->lineEdit()->palette());
  QCOMPARE(edicion->hasFrame(), deQt->lineEdit()->hasFrame());
  QCOMPARE(edicion->text(), deQt->lineEdit()->text());
  QVERIFY(edicion->completer() && deQt->lineEdit()->completer());
  QCOMPARE(edicion->completer()->completionMode(), deQt->lineEdit()->completer()->completionMode());
  QCOMPARE(nuestra->sizeHint(), deQt->sizeHint());
  QCOMPARE(nuestra->minimumSizeHint(), deQt->minimumSizeHint());
  // Made writable again, it keeps its line edit.
  tv::kit::escribible(nuestra);
  QCOMPARE(nuestra->lineEdit(), edicion);

  ventana.show();
  QVERIFY(QTest::qWaitForWindowExposed(&ventana));
  primero->setFocus();
  QCOMPARE(nuestra->size(), deQt->size());
  QCOMPARE(nuestra->grab().toImage(), deQt->grab().toImage());

  // Opened, the same list: its entries, its scroll bar and its size.
  for (QComboBox* c : {nuestra, deQt}) c->showPopup();
  QAbstractItemView* lista = nuestra->view();
  QVERIFY(lista->isVisible() && deQt->view()->isVisible());
  QCOMPARE(lista->model()->rowCount(), entradas.size());
  QCOMPARE(lista->verticalScrollBarPolicy(), deQt->view()->verticalScrollBarPolicy());
  QCOMPARE(lista->window()->size(), deQt->view()->window()->size());
  for (QComboBox* c : {nuestra, deQt}) c->hidePopup();

  // What is typed over the whole text completes an entry or stays in the box, never in the list.
  for (QComboBox* c : {nuestra, deQt}) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(c, QStringLiteral("GRUPO 7"));
    QTest::keyClick(c->lineEdit(), Qt::Key_Return);
    QCOMPARE(c->count(), entradas.size());
  }
  QCOMPARE(nuestra->currentText(), deQt->currentText());
  QCOMPARE(nuestra->currentIndex(), deQt->currentIndex());
}

QTEST_MAIN(TstControles)
#include "tst_controles.moc"
