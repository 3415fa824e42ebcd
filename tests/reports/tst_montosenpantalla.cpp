// What "Mis Ingresos" paints in its cells: the texts the real grid hands to the style when it
// draws, not a formatting routine called with a locale of the test's choosing.
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include "platform/windows/Idioma.h"
#include "platform/windows/Ventanas.h"
#include "reports/FRmisIngresos.h"
#include "tests/reports/InformesDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace informes_prueba;

namespace {

// Records the text of every cell the grid draws, by row and column.
class EstiloQueLee : public QProxyStyle {
 public:
  void drawControl(ControlElement e, const QStyleOption* o, QPainter* p,
                   const QWidget* w) const override {
    if (e == CE_ItemViewItem)
      if (const auto* v = qstyleoption_cast<const QStyleOptionViewItem*>(o))
        textos[{v->index.row(), v->index.column()}] = v->text;
    QProxyStyle::drawControl(e, o, p, w);
  }
  mutable QHash<QPair<int, int>, QString> textos;
};

}  // namespace

class TstMontosEnPantalla : public QObject {
  Q_OBJECT
 private slots:
  // The program's language and number format, as it sets them at start.
  void initTestCase() { QVERIFY(plat::InstalaIdiomaEspanol()); }
  void init() { prueba::reiniciaPrograma(); }
  void cleanup() {
    plat::Ventanas::descargaTodas();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void misIngresosConSeparadorDeMiles();
};

// The amounts of the demo doctor's year with the thousands dot as the screen shows them; the
// grid keeps the bare numbers (for the workbook) and the headings and names pass unchanged.
void TstMontosEnPantalla::misIngresosConSeparadorDeMiles() {
  prueba::BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  const Datos d = cargaDatos(base);
  entraComo(base, kMedico, d);
  auto* w = plat::Ventanas::de<tv::FRmisIngresos>();
  w->Form_Activate();
  plat::FlexGrid* g = w->FGrecaudaciones;
  QCOMPARE(g->texto(3, 14), QStringLiteral("110000"));
  auto* estilo = new EstiloQueLee;
  g->setStyle(estilo);
  w->resize(1366, 700);
  w->show();
  g->scrollToTop();
  for (int c = 0; c < g->Cols(); ++c) g->setColumnWidth(c, c == 1 ? 160 : 80);
  g->viewport()->grab();
  const QList<std::tuple<int, int, QString>> celdas = {
      {0, 2, "Enero"},   {0, 14, "TOT.ANUAL:"},    {1, 1, "FONASA"}, {1, 2, "50.000"},  {1, 3, ""},
      {1, 14, "70.000"}, {3, 1, "TOTAL MENSUAL:"}, {3, 2, "60.000"}, {3, 14, "110.000"}};
  for (const auto& [fila, col, texto] : celdas) {
    QVERIFY2(estilo->textos.contains({fila, col}),
             qPrintable(QStringLiteral("celda %1,%2 no dibujada").arg(fila).arg(col)));
    QCOMPARE(estilo->textos.value({fila, col}), texto);
  }
  g->setStyle(nullptr);
  delete estilo;
  prueba::captura(w, QStringLiteral("mis_ingresos"));
}

QTEST_MAIN(TstMontosEnPantalla)
#include "tst_montosenpantalla.moc"
