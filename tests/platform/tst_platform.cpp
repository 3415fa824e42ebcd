#include <QAbstractItemView>
#include <QChartView>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "platform/db/Migrador.h"
#include "platform/graficos/VistaDeGrafico.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Idioma.h"
#include "platform/windows/Twips.h"
#include "tests/support/AnchosVistos.h"
#include "tests/support/BaseDePrueba.h"

using prueba::BaseDePrueba;

namespace {

// Counts the events of one kind an object receives while it is installed on it.
struct Eventos : QObject {
  explicit Eventos(QEvent::Type t = QEvent::Paint) : tipo(t) {}
  QEvent::Type tipo;
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == tipo) ++n;
    return false;
  }
};

}  // namespace

class TstPlatform : public QObject {
  Q_OBJECT
 private slots:
  void migradorEnBaseVaciaYActual();
  void migradorRechazaBaseMasNueva();
  void migradorDeshaceArchivoFallido();
  void migradorAplicaArchivoIntermedioQueFalta();
  void errorDeSentenciaEs40002YColumnasSinMayusculas();
  void textoSinCaracteresDeControl();
  void filasPorNombre();
  void flexGrid();
  void anchosComoLaVista();
  void celdasFijas();
  void columnaQueCedeSigueAlAnchoDeLaGrilla();
  void tamanoDeDisenoComoPiso();
  void comboCodigo();
  void comboCodigoEnSuLayout();
  void graficoSinActivacion();
  void textosDeQtEnEspanol();
};

void TstPlatform::migradorEnBaseVaciaYActual() {
  BaseDePrueba base(BaseDePrueba::Plantilla::Vacia);
  QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("mig"), base.ajustes());
  const auto todas = plat::Migrador::delPrograma();
  QVERIFY(todas.size() >= 2);
  QCOMPARE(todas.first().version, 1);

  auto r = plat::Migrador::aplica(db, todas);
  QVERIFY2(r.ok, qPrintable(r.error));
  QCOMPARE(r.versionAnterior, 0);
  QCOMPARE(r.versionActual, todas.last().version);
  QCOMPARE(r.aplicadas.size(), todas.size());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM vparametros_sistema")).toInt(), 1);

  // A second run on a current database applies nothing.
  r = plat::Migrador::aplica(db, todas);
  QVERIFY(r.ok);
  QVERIFY(r.aplicadas.isEmpty());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM esquema_version")).toInt(),
           todas.size());
}

void TstPlatform::migradorRechazaBaseMasNueva() {
  BaseDePrueba base;
  QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("mig2"), base.ajustes());
  base.sql(QStringLiteral("INSERT INTO esquema_version(version, nombre) VALUES (9999, 'futura')"));
  const auto r = plat::Migrador::aplica(db, plat::Migrador::delPrograma());
  QVERIFY(!r.ok);
  QVERIFY2(r.error.contains(QStringLiteral("más nuevo")), qPrintable(r.error));
}

void TstPlatform::migradorDeshaceArchivoFallido() {
  BaseDePrueba base(BaseDePrueba::Plantilla::Vacia);
  QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("mig3"), base.ajustes());
  const QList<plat::Migrador::Migracion> lista = {
      {1, QStringLiteral("uno"), QStringLiteral("CREATE TABLE a(x int);")},
      {2, QStringLiteral("dos"),
       QStringLiteral("CREATE TABLE b(x int); SELECT * FROM no_existe; CREATE TABLE c(x int);")}};
  const auto r = plat::Migrador::aplica(db, lista);
  QVERIFY(!r.ok);
  // The error is the failing statement's own, also in the middle of the file.
  QVERIFY2(r.error.contains(QStringLiteral("no_existe")), qPrintable(r.error));
  QCOMPARE(r.versionActual, 1);
  // The failed file left nothing behind: table b does not exist, version stays at 1.
  QVERIFY(base.valor(QStringLiteral("SELECT to_regclass('b') IS NULL")).toBool());
  QCOMPARE(base.valor(QStringLiteral("SELECT max(version) FROM esquema_version")).toInt(), 1);
}

void TstPlatform::migradorAplicaArchivoIntermedioQueFalta() {
  BaseDePrueba base(BaseDePrueba::Plantilla::Vacia);
  QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("mig4"), base.ajustes());
  const plat::Migrador::Migracion uno{1, QStringLiteral("uno"),
                                      QStringLiteral("CREATE TABLE a(x int);")};
  const plat::Migrador::Migracion dos{2, QStringLiteral("dos"),
                                      QStringLiteral("CREATE TABLE b(x int);")};
  const plat::Migrador::Migracion tres{3, QStringLiteral("tres"),
                                       QStringLiteral("CREATE TABLE c(x int);")};
  QVERIFY(plat::Migrador::aplica(db, {uno, tres}).ok);
  // A file that arrived later with a lower number still runs, once.
  const auto r = plat::Migrador::aplica(db, {uno, dos, tres});
  QVERIFY2(r.ok, qPrintable(r.error));
  QCOMPARE(r.aplicadas, QStringList{QStringLiteral("0002_dos")});
  QVERIFY(base.valor(QStringLiteral("SELECT to_regclass('b') IS NOT NULL")).toBool());
  QCOMPARE(r.versionActual, 3);
}

void TstPlatform::errorDeSentenciaEs40002YColumnasSinMayusculas() {
  BaseDePrueba base;
  plat::BaseDeDatos::abre(base.ajustes());
  const auto f =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT 7 AS codigo_profesional, ? AS nombre"),
                                  {QStringLiteral("O'Brien; --")});
  QCOMPARE(f.valor(QStringLiteral("CODIGO_PROFESIONAL")).toInt(), 7);
  QCOMPARE(f.texto(QStringLiteral("Nombre")), QStringLiteral("O'Brien; --"));
  try {
    plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tabla_que_no_existe"));
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.numero(), plat::kErrorBaseDeDatos);
  }
  try {
    f.valor(QStringLiteral("no_esta"));
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QVERIFY(e.numero() != plat::kErrorBaseDeDatos);
  }
}

void TstPlatform::textoSinCaracteresDeControl() {
  BaseDePrueba base;
  plat::BaseDeDatos::abre(base.ajustes());
  // A NUL would cut the statement short on its way to the server; tab and line breaks stay.
  const QString pegado = QStringLiteral("ab") + QChar(0) + QStringLiteral("c") + QChar(1) +
                         QStringLiteral("\td\r\ne") + QChar(0x1f) + QChar(0x7f);
  const auto f =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT ?::text AS t, ? AS n"), {pegado, 7});
  QCOMPARE(f.texto(QStringLiteral("t")), QStringLiteral("abc\td\r\ne") + QChar(0x7f));
  QCOMPARE(f.valor(QStringLiteral("n")).toInt(), 7);
  // A refused statement leaves the connection up; only a lost one says so.
  try {
    plat::BaseDeDatos::consulta(QStringLiteral("SELECT 1/0"));
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.estadoSql(), QStringLiteral("22012"));
    QVERIFY(!e.conexionPerdida());
  }
  base.cortaSesionesDelPrograma();
  try {
    plat::BaseDeDatos::consulta(QStringLiteral("SELECT 1"));
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.numero(), plat::kErrorBaseDeDatos);
    QVERIFY(e.conexionPerdida());
  }
}

// A column is found by its name in any case in every row, also among rows put together by
// hand whose columns are not in the same places.
void TstPlatform::filasPorNombre() {
  auto fila = [](const QStringList& nombres, const QVariantList& valores) {
    QSqlRecord r;
    for (int i = 0; i < nombres.size(); ++i) {
      r.append(QSqlField(nombres[i], valores[i].metaType()));
      r.setValue(i, valores[i]);
    }
    return r;
  };
  const plat::Filas f({fila({"a", "b"}, {1, 2}), fila({"b", "a"}, {3, 4}), fila({"A"}, {5})});
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    QCOMPARE(f.valor(0, QStringLiteral("A")).toInt(), 1);
    QCOMPARE(f.valor(1, QStringLiteral("a")).toInt(), 4);
    QCOMPARE(f.valor(1, QStringLiteral("B")).toInt(), 3);
    QCOMPARE(f.valor(2, QStringLiteral("a")).toInt(), 5);
    try {
      f.valor(2, QStringLiteral("b"));
      QFAIL("una columna que la fila no tiene");
    } catch (const plat::ErrorPrograma& e) {
      QCOMPARE(e.numero(), 3265);
    }
  }
  // A statement's rows, asked by names in other cases, row after row.
  BaseDePrueba base;
  plat::BaseDeDatos::abre(base.ajustes());
  const plat::Filas s = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM (VALUES (1, 'x'), (2, 'y'), (3, 'z')) v(id, Letra)"));
  const int letra = s.columna(QStringLiteral("LETRA"));
  QCOMPARE(letra, 1);
  QCOMPARE(s.columna(QStringLiteral("otra")), -1);
  for (int i = 0; i < s.size(); ++i) {
    QCOMPARE(s.valor(i, QStringLiteral("ID")).toInt(), i + 1);
    QCOMPARE(s.texto(i, QStringLiteral("letra")), QString(QChar(u'x' + i)));
    QCOMPARE(s.valor(i, letra).toString(), QString(QChar(u'x' + i)));
  }
  for (const auto& [fila, columna, numero] :
       {std::tuple{3, 0, 3021}, std::tuple{0, 2, 3265}, std::tuple{0, -1, 3265}}) {
    try {
      s.valor(fila, columna);
      QFAIL("fuera de las filas o de las columnas");
    } catch (const plat::ErrorPrograma& e) {
      QCOMPARE(e.numero(), numero);
    }
  }
}

void TstPlatform::flexGrid() {
  plat::FlexGrid g;
  BaseDePrueba base;
  plat::BaseDeDatos::abre(base.ajustes());
  g.llena(plat::BaseDeDatos::consulta(
              QStringLiteral("SELECT * FROM (VALUES (1, 'a'), (2, 'b')) v(id, letra) ORDER BY id")),
          {QStringLiteral("ID"), QStringLiteral("LETRA")});
  QCOMPARE(g.Rows(), 3);  // titles + 2 rows
  QCOMPARE(g.Cols(), 3);  // fixed column + 2
  QCOMPARE(g.texto(0, 1), QStringLiteral("ID"));
  QCOMPARE(g.texto(2, 1), QStringLiteral("2"));
  QCOMPARE(g.texto(2, 2), QStringLiteral("b"));
  g.setColWidth(2, 0);
  QVERIFY(g.isColumnHidden(2));
  QCOMPARE(g.ColWidth(2), 0);
  g.setColWidth(1, 1500);
  QCOMPARE(g.columnWidth(1), plat::twips(1500));
  QVERIFY(qAbs(g.ColWidth(1) - 1500) <= 15);
  g.setRow(2);
  QCOMPARE(g.Row(), 2);
  // A width of the design is the least: a column too narrow for its cells (an hour in 500
  // twips) widens to them, also for cells written later; a wide one keeps its width.
  g.setColWidth(2, 500);
  QVERIFY(g.columnWidth(2) >= plat::twips(500));
  g.setTexto(2, 2, QStringLiteral("10:30 RESERVADA POR SECRETARIA"));
  QCoreApplication::processEvents();
  QVERIFY2(g.columnWidth(2) >= g.fontMetrics().horizontalAdvance(g.texto(2, 2)),
           qPrintable(QString::number(g.columnWidth(2))));
  QCOMPARE(g.columnWidth(1), plat::twips(1500));
  g.limpia();
  QCOMPARE(g.Rows(), 1);
  QCOMPARE(g.texto(0, 1), QStringLiteral("ID"));

  // A shown grid repaints what is written in it, a cell at a time or a whole fill with its
  // updates held, and the new rows keep the fixed column's look.
  Eventos pinturas;
  g.resize(400, 200);
  g.show();
  QVERIFY(QTest::qWaitForWindowExposed(&g));
  g.viewport()->installEventFilter(&pinturas);
  QTest::qWait(30);
  pinturas.n = 0;
  g.setRows(3);
  g.setTexto(1, 1, QStringLiteral("uno"));
  QTest::qWait(30);
  QVERIFY(pinturas.n > 0);
  pinturas.n = 0;
  g.setTexto(1, 1, QStringLiteral("una"));
  QTest::qWait(30);
  QVERIFY(pinturas.n > 0);
  QCOMPARE(g.item(2, 0)->flags(), Qt::ItemIsEnabled);
  QCOMPARE(g.item(2, 0)->background(), g.palette().button());
  pinturas.n = 0;
  g.setUpdatesEnabled(false);
  g.setTexto(2, 1, QStringLiteral("dos"));
  g.setAlineacion(2, 1, Qt::AlignRight);
  g.setUpdatesEnabled(true);
  QTest::qWait(30);
  QVERIFY(pinturas.n > 0);
  QCOMPARE(g.item(2, 1)->textAlignment(), int(Qt::AlignRight));
  // The same text again is no change: nothing to repaint.
  pinturas.n = 0;
  g.setTexto(2, 1, QStringLiteral("dos"));
  QTest::qWait(30);
  QCOMPARE(pinturas.n, 0);
  // Blanked, the grid keeps its rows and their look, and shows the blanks.
  g.borraTextos();
  QTest::qWait(30);
  QVERIFY(pinturas.n > 0);
  QCOMPARE(g.Rows(), 3);
  QCOMPARE(g.texto(0, 1), QString());
  QCOMPARE(g.texto(2, 1), QString());
  QCOMPARE(g.item(2, 1)->textAlignment(), int(Qt::AlignRight));
  QVERIFY(g.item(0, 1)->font().bold());
  g.viewport()->removeEventFilter(&pinturas);

  // Refilled with its cells held, the grid paints its cells again once they are in, and
  // nothing around them: its titles and frame stay as painted. Held twice, only the outer hold
  // paints.
  Eventos celdas, marco, titulos;
  g.viewport()->installEventFilter(&celdas);
  g.installEventFilter(&marco);
  g.horizontalHeader()->viewport()->installEventFilter(&titulos);
  QTest::qWait(30);
  celdas.n = marco.n = titulos.n = 0;
  {
    const plat::FlexGrid::SinPintar fuera(&g);
    {
      const plat::FlexGrid::SinPintar dentro(&g);
      g.setTexto(1, 1, QStringLiteral("tres"));
    }
    QTest::qWait(30);
    QCOMPARE(celdas.n, 0);
    g.setTexto(2, 1, QStringLiteral("cuatro"));
  }
  QTest::qWait(30);
  QVERIFY(celdas.n > 0);
  QCOMPARE(marco.n, 0);
  QCOMPARE(titulos.n, 0);
  QCOMPARE(g.texto(1, 1), QStringLiteral("tres"));
  QCOMPARE(g.texto(2, 1), QStringLiteral("cuatro"));
}

// A column's width is what the table view's own measure of its cells gives, whatever the
// texts: the grid lays out only the cells that may be the widest.
void TstPlatform::anchosComoLaVista() {
  const QStringList nombres = {"ANA", "LUIS", "MARÍA JOSÉ", "ÑUÑOA", "WAWA", "TOMÁS", "AVELINO"};
  const QStringList apellidos = {"SOTO", "ROJAS", "HERNÁNDEZ", "O'HIGGINS", "VALDÉS", "PÉREZ"};
  for (const bool corta : {false, true}) {
    plat::FlexGrid g;
    g.setCols(4);
    g.setTitulos(
        {QStringLiteral("Nombre del paciente"), QStringLiteral("Texto"), QStringLiteral("N")});
    for (int c = 1; c < 4; ++c) g.setColWidth(c, 10);
    if (corta) g.setColumnaQueCede(1);
    int n = 0;
    for (const QString& a : nombres)
      for (const QString& b : apellidos)
        for (const QString& c : apellidos)
          g.agregaFila({QString(), a + ' ' + b + ' ' + c, QString(), QString::number(++n)});
    const QStringList raros = {QStringLiteral("AVAVAVAV To Ty WAWA fi fl ffi"),
                               QStringLiteral("corto   "),
                               QStringLiteral("uno\nla segunda línea, más larga que la primera"),
                               QStringLiteral("a\tb\tc"),
                               QStringLiteral("😀 sonrisa 😀"),
                               QStringLiteral("e\u0301e\u0301e\u0301 acentos sueltos"),
                               QString()};
    for (int i = 0; i < raros.size(); ++i) g.setTexto(1 + i, 2, raros[i]);
    // The column's widest text twice in a row: the second still counts once the first changes.
    g.setTexto(15, 2, QStringLiteral("REPETIDA ").repeated(14));
    g.setTexto(16, 2, QStringLiteral("REPETIDA ").repeated(14));
    // Larger or bold cells, and a hidden row with the longest text of all.
    QFont grande = g.font();
    grande.setPointSize(grande.pointSize() * 2);
    g.item(5, 1)->setFont(grande);
    // A short text in a font large enough to be the column's widest.
    QFont enorme = g.font();
    enorme.setPointSize(enorme.pointSize() * 10);
    g.setTexto(7, 1, QStringLiteral("MMMM"));
    g.item(7, 1)->setFont(enorme);
    QFont negrita = g.font();
    negrita.setBold(true);
    g.item(9, 3)->setFont(negrita);
    g.agregaFila({QString(), QStringLiteral("OCULTA ").repeated(30)});
    g.setRowHidden(g.Rows() - 1, true);
    // A tick, a size asked for (on a text the column shows plain above them) and a cell put in
    // by hand (not one the grid made): each is measured as the view measures it.
    g.setTexto(3, 3, QStringLiteral("1"));
    g.item(3, 3)->setCheckState(Qt::Checked);
    g.setTexto(11, 3, QStringLiteral("1"));
    g.item(11, 3)->setData(Qt::SizeHintRole, QSize(plat::twips(3000), 20));
    g.setItem(13, 2, new QTableWidgetItem(QStringLiteral("PUESTA A MANO ").repeated(8)));
    // Unshown, shown, and once more after the grid's font changed and a cell with it (the
    // widths of texts already laid out are the old font's).
    for (const int paso : {0, 1, 2}) {
      if (paso == 1) {
        g.resize(600, 300);
        g.show();
      } else if (paso == 2) {
        QFont otra = g.font();
        otra.setPointSize(otra.pointSize() + 3);
        g.setFont(otra);
        g.setTexto(g.Rows() - 2, 3, QStringLiteral("x"));
        // Texts changed on the cells themselves: the widest now, and a number.
        g.item(6, 1)->setText(QStringLiteral("CAMBIADO ").repeated(12));
        g.item(4, 2)->setData(Qt::EditRole, 123456789);
        g.item(15, 2)->setText(QStringLiteral("corta"));
      }
      QCoreApplication::processEvents();
      for (int c = 1; c < 4; ++c) {
        const int vista = static_cast<const QAbstractItemView&>(g).sizeHintForColumn(c);
        if (corta && c == 1) continue;  // the column that gives way follows the grid
        QVERIFY2(g.columnWidth(c) == qMax(plat::twips(10), vista),
                 qPrintable(QStringLiteral("columna %1, paso %2: %3 en vez de %4")
                                .arg(c)
                                .arg(paso)
                                .arg(g.columnWidth(c))
                                .arg(vista)));
      }
    }
  }
}

// The fixed row and column keep their look however the rows come (many at once or one by
// one): titles in bold, the fixed cells not selectable and on the buttons' colour; the cells
// of the data selectable.
void TstPlatform::celdasFijas() {
  plat::FlexGrid g;
  g.setCols(3);
  g.setTitulos({QStringLiteral("A"), QStringLiteral("B")});
  g.setRows(4);
  g.agregaFila({QStringLiteral("5"), QStringLiteral("x"), QStringLiteral("y")});
  g.setTexto(2, 1, QStringLiteral("z"));
  QCOMPARE(g.Rows(), 5);
  for (int c = 0; c < g.Cols(); ++c) QVERIFY(g.item(0, c)->font().bold());
  for (int r = 1; r < g.Rows(); ++r) {
    const QTableWidgetItem* fija = g.item(r, 0);
    QVERIFY2(fija, qPrintable(QString::number(r)));
    QCOMPARE(fija->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(fija->background().color(), g.palette().button().color());
    QVERIFY(!fija->font().bold());
  }
  QCOMPARE(g.texto(4, 0), QStringLiteral("5"));
  QVERIFY(g.item(2, 1)->flags() & Qt::ItemIsSelectable);
  QVERIFY(g.item(4, 2)->flags() & Qt::ItemIsSelectable);
}

// A long text in the column that gives way: the columns stay side by side in a narrow grid
// (the text ends in "…"), never below the column's design, and the whole text comes back when
// the grid has room.
void TstPlatform::columnaQueCedeSigueAlAnchoDeLaGrilla() {
  plat::FlexGrid g;
  g.setCols(3);
  g.setTitulos({QStringLiteral("Fecha"), QStringLiteral("Profesional")});
  g.setColWidth(0, 0);
  g.setColWidth(1, 1500);
  g.setColWidth(2, 1500);
  g.setColumnaQueCede(2);
  g.agregaFila({QString(), QStringLiteral("20/05/2026"),
                QStringLiteral("LUIS HERNÁNDEZ BRAVO DE LA FUENTE 108 ").repeated(3)});
  const int texto = static_cast<const QAbstractItemView&>(g).sizeHintForColumn(2);
  g.resize(plat::twips(1500) + plat::twips(2500), 200);
  g.show();
  QCoreApplication::processEvents();
  const int otras = g.columnWidth(1);
  QCOMPARE(g.columnWidth(2), g.viewport()->width() - otras);
  QVERIFY(!g.horizontalScrollBar()->isVisible());
  // Narrower than the design leaves it: the design holds, the grid scrolls.
  g.resize(plat::twips(1500) + plat::twips(1000), 200);
  QCoreApplication::processEvents();
  QCOMPARE(g.columnWidth(2), plat::twips(1500));
  g.resize(otras + texto + 40, 200);
  QCoreApplication::processEvents();
  QCOMPARE(g.columnWidth(2), texto);
  QCOMPARE(g.columnWidth(1), otras);
}

void TstPlatform::tamanoDeDisenoComoPiso() {
  QGroupBox marco(QStringLiteral("Diagnóstico:"));
  auto* texto = new QPlainTextEdit;
  (new QVBoxLayout(&marco))->addWidget(texto);
  // Too low for the text box it holds: it gets what the box needs, and keeps it fixed.
  plat::fijaAlto(&marco, 300);
  QCOMPARE(marco.height(), marco.minimumSizeHint().height());
  QCOMPARE(marco.minimumHeight(), marco.maximumHeight());
  QVERIFY(texto->minimumSizeHint().height() < marco.height());
  // Higher than needed: the design's height.
  plat::fijaAlto(&marco, 3000);
  QCOMPARE(marco.height(), plat::twips(3000));
  // A height fixed by someone else since (the window's zoom) becomes the design, as long as
  // the content fits.
  marco.setFixedHeight(plat::twips(2700));
  QEvent cambio(QEvent::FontChange);
  QCoreApplication::sendEvent(&marco, &cambio);
  QCOMPARE(marco.height(), plat::twips(2700));
  marco.setFixedHeight(10);
  QCoreApplication::sendEvent(&marco, &cambio);
  QCOMPARE(marco.height(), marco.minimumSizeHint().height());
}

void TstPlatform::comboCodigo() {
  plat::ComboCodigo c;
  c.agrega(QStringLiteral("CENTRO A"), 10);
  c.agrega(QStringLiteral("CENTRO B"), 20);
  QCOMPARE(c.codigo().toInt(), 10);
  QVERIFY(c.seleccionaCodigo(20));
  QCOMPARE(c.currentText(), QStringLiteral("CENTRO B"));
  QVERIFY(!c.seleccionaCodigo(99));
  QCOMPARE(c.codigo().toInt(), 20);
  // It never gets less than its chosen entry needs, up to a quarter of the screen: a longer
  // entry does not widen its window further.
  const int cuarto = c.screen()->availableGeometry().width() / 4;
  c.agrega(QStringLiteral("LIBERTADOR GENERAL BERNARDO O'HIGGINS"), 6);
  QVERIFY(c.seleccionaCodigo(6));
  QVERIFY(c.minimumSizeHint().width() >
          qMin(cuarto - 1, c.fontMetrics().horizontalAdvance(c.currentText())));
  c.agrega(QStringLiteral("PLAN ").repeated(60), 7);
  QVERIFY(c.seleccionaCodigo(7));
  QVERIFY(c.minimumSizeHint().width() <= cuarto);
  QVERIFY(c.fontMetrics().horizontalAdvance(c.currentText()) > cuarto);
  QVERIFY(c.seleccionaCodigo(10));
  QVERIFY(c.minimumSizeHint().width() <
          c.fontMetrics().horizontalAdvance(QStringLiteral("LIBERTADOR GENERAL BERNARDO")));
  // An editable box narrower than its entries opens a list wide enough to read them whole.
  c.setEditable(true);
  c.setFixedWidth(80);
  c.show();
  c.showPopup();
  QVERIFY(c.view()->width() > c.view()->fontMetrics().horizontalAdvance(
                                  QStringLiteral("LIBERTADOR GENERAL BERNARDO O'HIGGINS")));
  c.hidePopup();

  // Many entries at once leave the box as one at a time does: the same texts and codes, the
  // first one chosen in a box that was empty, no more than the box takes.
  const QList<std::pair<QString, QVariant>> entradas = {
      {QStringLiteral("FONASA"), 3},
      {QStringLiteral("ISAPRE"), QVariant()},
      {QStringLiteral("FONASA"), 9},
      {QStringLiteral("PARTICULAR"), QStringLiteral("P")}};
  for (const int tope : {100, 3}) {
    plat::ComboCodigo una, varias;
    una.setMaxCount(tope);
    varias.setMaxCount(tope);
    for (const auto& [texto, codigo] : entradas) una.agrega(texto, codigo);
    varias.agregaVarias(entradas);
    QCOMPARE(varias.count(), una.count());
    QCOMPARE(varias.currentIndex(), una.currentIndex());
    for (int i = 0; i < una.count(); ++i) {
      QCOMPARE(varias.itemText(i), una.itemText(i));
      QCOMPARE(varias.codigo(i), una.codigo(i));
    }
    varias.agregaVarias(entradas);
    QCOMPARE(varias.count(), qMin(tope, 2 * int(entradas.size())));
    QCOMPARE(varias.itemText(varias.count() - 1),
             varias.count() > 4 ? QStringLiteral("PARTICULAR") : QStringLiteral("FONASA"));
  }

  // The room it asks for is Qt's own for the same entries, font and style, after whatever
  // changed them: a box that kept an earlier answer would cut the longest entry.
  plat::ComboCodigo medida;
  QComboBox qt;
  qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const auto iguales = [&](const char* paso) {
    QVERIFY2(medida.sizeHint() == qt.sizeHint(), paso);
  };
  iguales("empty");
  QList<std::pair<QString, QVariant>> muchas;
  for (int i = 0; i < 600; ++i) muchas.append(entradas[i % entradas.size()]);
  medida.agregaVarias(muchas);
  for (const auto& [texto, codigo] : muchas) qt.addItem(texto, codigo);
  iguales("600 entries of four names");
  const QString larga = QStringLiteral("CLÍNICA LIBERTADOR GENERAL BERNARDO O'HIGGINS");
  medida.setItemText(7, larga);
  qt.setItemText(7, larga);
  iguales("an entry's text changed");
  medida.removeItem(7);
  qt.removeItem(7);
  iguales("the longest entry removed");
  medida.agrega(QStringLiteral("MI"), 1);
  qt.addItem(QStringLiteral("MI"), 1);
  iguales("one more entry");
  QFont grande = medida.font();
  grande.setPointSize(grande.pointSize() + 6);
  medida.setFont(grande);
  qt.setFont(grande);
  iguales("a larger font");
  // Widths measured once are kept for the run, by font: a new box in the first font, with the
  // same names just measured in the larger one, still asks for Qt's room in its own.
  {
    plat::ComboCodigo otra;
    QComboBox suya;
    suya.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    otra.agregaVarias(muchas);
    for (const auto& [texto, codigo] : muchas) suya.addItem(texto, codigo);
    otra.setItemText(7, larga);
    suya.setItemText(7, larga);
    QCOMPARE(otra.sizeHint(), suya.sizeHint());
  }
  medida.setEditable(true);
  qt.setEditable(true);
  iguales("editable");
  medida.clear();
  qt.clear();
  iguales("cleared");
  medida.agregaVarias({{QStringLiteral("OTRA PREVISIÓN MÁS LARGA QUE LAS DEMÁS"), 1}});
  qt.addItem(QStringLiteral("OTRA PREVISIÓN MÁS LARGA QUE LAS DEMÁS"), 1);
  iguales("filled again");
  QPixmap punto(40, 40);
  punto.fill(Qt::red);
  medida.setIconSize(QSize(40, 40));
  qt.setIconSize(QSize(40, 40));
  medida.setItemIcon(0, QIcon(punto));
  qt.setItemIcon(0, QIcon(punto));
  iguales("an entry with an icon");
  medida.setIconSize(QSize(60, 60));
  qt.setIconSize(QSize(60, 60));
  iguales("a larger icon");
}

// A box in a layout has what the layout gives it while its entries change: it only asks for
// more room, and the layout answers. (A box that resized itself to its room after the
// change, as Qt's AdjustToContents does 20 ms later, drew itself and everything around it
// twice and had its window laid out again.)
void TstPlatform::comboCodigoEnSuLayout() {
  QWidget ventana;
  auto* fila = new QHBoxLayout(&ventana);
  auto* caja = new plat::ComboCodigo;
  fila->addWidget(caja);
  fila->addStretch(1);
  ventana.setFixedWidth(160);
  caja->agrega(QStringLiteral("FONASA"), 1);
  QCoreApplication::processEvents();
  // Shown, the window is laid out as it opens and not again after, and the box's list is
  // built only when it is opened.
  Eventos pedidos(QEvent::LayoutRequest);
  ventana.installEventFilter(&pedidos);
  ventana.show();
  QVERIFY(QTest::qWaitForWindowExposed(&ventana));
  QCoreApplication::processEvents();
  QCOMPARE(pedidos.n, 0);
  QVERIFY(caja->findChildren<QAbstractItemView*>().isEmpty());
  ventana.removeEventFilter(&pedidos);

  prueba::AnchosVistos anchos(caja);
  // Too narrow a window: the layout gives it all there is, once.
  caja->agregaVarias(
      {{QStringLiteral("INSTITUCIÓN DE SALUD PREVISIONAL DE LAS FUERZAS ARMADAS"), 2}});
  const QMargins m = fila->contentsMargins();
  const int hay = ventana.width() - m.left() - m.right();
  QTRY_COMPARE(caja->width(), hay);
  QTest::qWait(100);
  QVERIFY(caja->sizeHint().width() > hay);
  QCOMPARE(caja->width(), hay);
  QCOMPARE(anchos.vistos, QList<int>{hay});

  // With room to spare the layout gives it what it asks for, in one step.
  ventana.setFixedWidth(1200);
  QTRY_COMPARE(caja->width(), caja->sizeHint().width());
  anchos.vistos.clear();
  caja->agrega(QStringLiteral("INSTITUCIÓN DE SALUD PREVISIONAL DE LAS FUERZAS ARMADAS Y DE ORDEN"),
               3);
  QTRY_COMPARE(caja->width(), caja->sizeHint().width());
  QTest::qWait(100);
  QCOMPARE(anchos.vistos, QList<int>{caja->width()});
}

// A chart is not drawn again when its window loses the activation to a dialog and gets it
// back. Qt's own chart is (the first round shows the test sees it): that is what is saved.
void TstPlatform::graficoSinActivacion() {
  for (const bool sinActivacion : {false, true}) {
    QWidget ventana;
    auto* columna = new QVBoxLayout(&ventana);
    auto* vista = new QChartView;
    vista->chart()->setTitle(QStringLiteral("Evolución"));
    columna->addWidget(vista);
    if (sinActivacion) plat::sinActivacion(vista);
    ventana.resize(500, 400);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QTest::qWait(50);
    Eventos pinturas;
    vista->viewport()->installEventFilter(&pinturas);
    {
      QDialog dialogo(&ventana);
      dialogo.setModal(true);
      dialogo.resize(200, 100);
      dialogo.show();
      dialogo.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&dialogo));
      QTest::qWait(50);
    }
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QTest::qWait(50);
    if (sinActivacion)
      QCOMPARE(pinturas.n, 0);
    else
      QVERIFY(pinturas.n > 0);
  }
}

// Last: it changes the default locale of the whole test program.
void TstPlatform::textosDeQtEnEspanol() {
  QVERIFY(plat::InstalaIdiomaEspanol());
  QMessageBox caja(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("¿?"),
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QCOMPARE(caja.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sí"));
  QCOMPARE(caja.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')),
           QStringLiteral("Cancelar"));
  QCOMPARE(QLocale().monthName(12), QStringLiteral("diciembre"));
  QCOMPARE(QLocale().dayName(1, QLocale::ShortFormat).left(3), QStringLiteral("lun"));
  QCOMPARE(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
}

QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
