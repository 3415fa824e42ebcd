// Boxes for whole numbers (counts, minutes, amounts, codes) take digits only, typed or pasted:
// a letter never reaches the value that the program reads as 0.
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

#include "agenda/FRagendaMedica.h"
#include "agenda/FRdia.h"
#include "agenda/FRprofesionales.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/FRlistaEspera.h"

namespace {

// Gives back a factory instead of a window: a data row then holds only the recipe, and the window
// is built inside the test that uses it. T needs a default constructor, and whoever calls the
// factory owns the result.
template <class T>
std::function<QWidget*()> ventana() {
  return [] { return new T; };
}

}  // namespace

class TstCajasNumericas : public QObject {
  Q_OBJECT
 private slots:
  void soloDigitos_data();
  void soloDigitos();
};

void TstCajasNumericas::soloDigitos_data() {
  QTest::addColumn<std::function<QWidget*()>>("crea");
  QTest::addColumn<QString>("caja");
  QTest::addColumn<QString>("tecleado");
  QTest::addColumn<QString>("queda");
  QTest::newRow("cantidad de consultas") << ventana<tv::FRdia>() << "TXamCantidad"
                                         << "1a2"
                                         << "12";
  QTest::newRow("duración en minutos") << ventana<tv::FRdia>() << "TXpmDuracion"
                                       << "2o min0"
                                       << "20";
  QTest::newRow("duración de una hora") << ventana<tv::FRagendaMedica>() << "TXduracion"
                                        << "15 min"
                                        << "15";
  // The currency sign and the thousands point are dropped one by one, so "$25.000" leaves 25000.
  QTest::newRow("valor") << ventana<tv::FRlistaEspera>() << "TXvalor"
                         << "$25.000"
                         << "25000";
  QTest::newRow("código de prestación") << ventana<tv::FRlistaEspera>() << "TXcodPres"
                                        << "10l001"
                                        << "10001";
  QTest::newRow("ficha") << ventana<tv::FRlistaEspera>() << "TXficha"
                         << "N° 42"
                         << "42";
  QTest::newRow("gestaciones") << ventana<tv::FRfichaMedica2024>() << "TXgestaciones"
                               << "dos2"
                               << "2";
  QTest::newRow("código del profesional") << ventana<tv::FRprofesionales>() << "TXcodigo"
                                          << "7b"
                                          << "7";
}

void TstCajasNumericas::soloDigitos() {
  QFETCH(std::function<QWidget*()>, crea);
  QFETCH(QString, caja);
  QFETCH(QString, tecleado);
  QFETCH(QString, queda);
  // Frees the window even when a failed check returns early from the test.
  std::unique_ptr<QWidget> w(crea());
  auto* e = w->findChild<QLineEdit*>(caja);
  QVERIFY(e);
  // Empties whatever the window put in the box at creation, so the comparison sees only the typed
  // keys.
  e->clear();
  // Each character arrives as its own key event and is judged alone: "2o min0" loses five
  // characters and keeps 2 and 0.
  QTest::keyClicks(e, tecleado);
  QCOMPARE(e->text(), queda);
  // Pasted text with a letter is refused whole; digits are taken.
  e->clear();
  // Unlike the keys above, the text goes in as one piece. The check below fits each row because
  // every typed sample holds at least one character that is not a digit.
  e->insert(tecleado);
  QCOMPARE(e->text(), QString());
  e->insert(queda);
  QCOMPARE(e->text(), queda);
}

QTEST_MAIN(TstCajasNumericas)
#include "tst_cajasnumericas.moc"
