/*
 * Exports grids to Excel workbooks, reads each file back and compares its cells, fonts, column
 * widths and the time the export took. A test fills a FlexGrid, calls ExportaGrillaAExcel and
 * passes the returned path to LeeLibro, whose JSON gives each cell as an array of value, bold,
 * font name and font size. The three titles take rows 1 to 3, so grid row r lands in sheet row r +
 * 4, and grid column c, counted from 1, in the c-th letter. initTestCase has to run first, since
 * it sets the output folder and the handler that records opened addresses.
 */
#include <QElapsedTimer>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

#include "comunes/Excel.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/grid/FlexGrid.h"
#include "tests/support/LibroDePrueba.h"

namespace {

// Each text names its own place, so a cell read back shows where it came from: row 0 gives "T2"
// for column 2, and row 3, column 10 gives "f3c10".
void llena(plat::FlexGrid* g, int filas, int columnas) {
  g->setCols(columnas);
  g->setRows(filas);
  for (int f = 0; f < filas; ++f)
    for (int c = 0; c < columnas; ++c)
      g->setTexto(f, c,
                  f == 0 ? QStringLiteral("T%1").arg(c) : QStringLiteral("f%1c%2").arg(f).arg(c));
}

}  // namespace

class TstExcel : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  // The handler captures this object, so it is removed before the object goes away.
  void cleanupTestCase() { plat::Escritorio::setManejador(nullptr); }
  void hojaLeidaCeldaACelda();
  void grillasConAnchosYArial9_data();
  void grillasConAnchosYArial9();
  void grillasMinimas();
  void diezMilFilasEnMenosDeUnSegundo();

 private:
  // Lives as long as the test object, so every exported workbook stays readable until the end.
  QTemporaryDir tmp_;
  // Grows with every export in any test; a test that checks it clears it first.
  QList<QUrl> abiertas_;
};

void TstExcel::initTestCase() {
  tv::sesion().parametros.gRutaTemporal = tmp_.path();
  // Nothing is launched: the test sees what the desktop would have opened.
  plat::Escritorio::setManejador([this](const QUrl& u) {
    abiertas_ << u;
    return true;
  });
}

void TstExcel::hojaLeidaCeldaACelda() {
  plat::FlexGrid g;
  // A name that is neither of the two in grillasConAnchosYArial9_data, so this grid gets the
  // default font.
  g.setObjectName(QStringLiteral("FGHcualquiera"));
  g.setCols(4);
  g.setRows(3);
  const QStringList titulos = {QStringLiteral("fija"), QStringLiteral("RUT"),
                               QStringLiteral("Nombre"), QStringLiteral("Valor")};
  for (int c = 0; c < 4; ++c) g.setTexto(0, c, titulos[c]);
  // Column 0 holds text in both rows so that its absence from the sheet can be checked.
  g.setTexto(1, 0, QStringLiteral("oculta"));
  g.setTexto(1, 1, QStringLiteral("12345678-5"));
  g.setTexto(1, 2, QStringLiteral("Ñuñoa & <Cía>"));
  g.setTexto(1, 3, QStringLiteral("15000"));
  g.setTexto(2, 1, QStringLiteral("007"));
  g.setTexto(2, 3, QStringLiteral("12.5"));
  abiertas_.clear();
  const QString ruta =
      tv::ExportaGrillaAExcel(&g, QStringLiteral("Lista de espera"), QStringLiteral("Centro Demo"),
                              QStringLiteral("01-02-2026"));
  // One export opens exactly one address, that of the file it returned.
  QCOMPARE(abiertas_, QList<QUrl>{QUrl::fromLocalFile(ruta)});
  QVERIFY(ruta.startsWith(tmp_.path()));
  const QJsonObject c = prueba::LeeLibro(ruta)[QStringLiteral("celdas")].toObject();
  auto valor = [&](const char* celda) {
    return c[QLatin1String(celda)].toArray().at(0).toVariant();
  };
  auto negrita = [&](const char* celda) {
    return c[QLatin1String(celda)].toArray().at(1).toBool();
  };
  QCOMPARE(valor("A1").toString(), QStringLiteral("Lista de espera"));
  QCOMPARE(valor("A2").toString(), QStringLiteral("Centro Demo"));
  QCOMPARE(valor("A3").toString(), QStringLiteral("01-02-2026"));
  QVERIFY(negrita("A1") && negrita("A2") && negrita("A3"));
  // Row 0 of the grid in row 4, column 1 in column A; column 0 nowhere.
  QCOMPARE(valor("A4").toString(), QStringLiteral("RUT"));
  QCOMPARE(valor("C4").toString(), QStringLiteral("Valor"));
  QVERIFY(!negrita("A4"));
  QCOMPARE(valor("A5").toString(), QStringLiteral("12345678-5"));
  QCOMPARE(valor("B5").toString(), QStringLiteral("Ñuñoa & <Cía>"));
  QCOMPARE(valor("C5").toDouble(), 15000.0);
  // The zeros have to survive, so this cell must be text: as a number it would read 7.
  QCOMPARE(valor("A6").toString(), QStringLiteral("007"));
  QCOMPARE(valor("C6").toDouble(), 12.5);
  // Three titles, three headings, three cells of grid row 1 and two of row 2.
  QCOMPARE(c.size(), 3 + 3 + 3 + 2);  // B6 was empty
  // Three exported columns end at C, so a D would mean that column 0 had been exported too.
  for (const QString& k : c.keys()) {
    QVERIFY2(!k.startsWith(QLatin1Char('D')), qPrintable(k));
    const QString v = c[k].toArray().at(0).toString();
    QVERIFY(v != QStringLiteral("fija") && v != QStringLiteral("oculta"));
  }
  // Any other grid keeps the workbook's default font.
  QCOMPARE(c[QStringLiteral("A5")].toArray().at(2).toString(), QStringLiteral("Calibri"));

  // A second export is a workbook of its own.
  const QString otra = tv::ExportaGrillaAExcel(&g, QString(), QString(), QString());
  // Two exports of one grid must not share a path, or the second would overwrite a workbook that
  // may still be open.
  QVERIFY(otra != ruta);
  QCOMPARE(abiertas_.size(), 2);
}

void TstExcel::grillasConAnchosYArial9_data() {
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<QList<double>>("anchos");  // A..J; 0 = default
  QTest::newRow("resumen") << QStringLiteral("FGHresumenListaDeEspera")
                           << QList<double>{10, 5, 7, 25, 11, 14, 10, 0, 16, 0};
  QTest::newRow("selectiva") << QStringLiteral("FGHlistaDeEsperaSelectiva")
                             << QList<double>{5, 7, 25, 15, 17, 14, 8, 14, 10, 3};
}

void TstExcel::grillasConAnchosYArial9() {
  QFETCH(QString, nombre);
  QFETCH(QList<double>, anchos);
  plat::FlexGrid g;
  g.setObjectName(nombre);
  // Eleven grid columns, because column 0 is dropped and the ten left fill A to J, matching the
  // ten widths.
  llena(&g, 4, 11);
  const QJsonObject libro = prueba::LeeLibro(tv::ExportaGrillaAExcel(
      &g, QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")));
  const QJsonObject a = libro[QStringLiteral("anchos")].toObject();
  for (int i = 0; i < anchos.size(); ++i) {
    const QString col(QChar('A' + i));
    // A 0 in the table means no width is required, so the column may be missing from the JSON.
    if (anchos[i] == 0) continue;
    QVERIFY2(a.contains(col), qPrintable(col));
    // The writer adds the cell padding to the character count.
    QVERIFY2(qAbs(a[col].toDouble() - anchos[i]) < 1.0,
             qPrintable(QStringLiteral("%1: %2").arg(col).arg(a[col].toDouble())));
  }
  const QJsonObject c = libro[QStringLiteral("celdas")].toObject();
  for (const QString& k : c.keys()) {
    const QJsonArray v = c[k].toArray();
    QCOMPARE(v.at(2).toString(), QStringLiteral("Arial"));
    QCOMPARE(v.at(3).toDouble(), 9.0);
    // Bold belongs to the titles alone; the headings in row 4 are plain.
    QCOMPARE(v.at(1).toBool(),
             k == QLatin1String("A1") || k == QLatin1String("A2") || k == QLatin1String("A3"));
  }
  // Sheet row 7 is grid row 3, and J is grid column 10.
  QCOMPARE(c[QStringLiteral("J7")].toArray().at(0).toString(), QStringLiteral("f3c10"));
}

void TstExcel::grillasMinimas() {
  plat::FlexGrid soloTitulos;
  llena(&soloTitulos, 1, 3);
  QJsonObject libro = prueba::LeeLibro(
      tv::ExportaGrillaAExcel(&soloTitulos, QStringLiteral("t"), QString(), QString()));
  // Empty titles keep their rows: the headings still land in row 4.
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 4);
  QCOMPARE(
      libro[QStringLiteral("celdas")].toObject()[QStringLiteral("B4")].toArray().at(0).toString(),
      QStringLiteral("T2"));

  plat::FlexGrid unaColumna;
  // The single column is column 0, which is never exported, so only the titles remain.
  llena(&unaColumna, 5, 1);
  libro = prueba::LeeLibro(tv::ExportaGrillaAExcel(&unaColumna, QStringLiteral("a"),
                                                   QStringLiteral("b"), QStringLiteral("c")));
  QCOMPARE(libro[QStringLiteral("celdas")].toObject().keys(),
           (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
}

void TstExcel::diezMilFilasEnMenosDeUnSegundo() {
  plat::FlexGrid g;
  g.setObjectName(QStringLiteral("FGHresumenListaDeEspera"));
  // One heading row and 10000 data rows; ten of the eleven columns are exported, so 100000 data
  // cells.
  llena(&g, 10001, 11);
  // The processor time the export takes: on a machine busy with other work the wall clock
  // measures the others too.
  const auto cpu = [] {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    // Both parts become milliseconds: 1 s and 250000000 ns give 1250.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  };
  QElapsedTimer t;
  t.start();
  const qint64 antes = cpu();
  const QString ruta =
      tv::ExportaGrillaAExcel(&g, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
  const qint64 ms = cpu() - antes;
  // Wall time is only reported; the limit applies to processor time.
  qInfo("10000 filas x 10 columnas: %lld ms de procesador, %lld ms de reloj", ms, t.elapsed());
  QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
  // Reading back comes after the measurement, as filling the grid came before it, so neither
  // counts.
  const QJsonObject libro = prueba::LeeLibro(ruta);
  // Four rows come before the data, so grid row 10000 is sheet row 10004.
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 4 + 10000);
  QCOMPARE(libro[QStringLiteral("celdas")]
               .toObject()[QStringLiteral("J10004")]
               .toArray()
               .at(0)
               .toString(),
           QStringLiteral("f10000c10"));
}

QTEST_MAIN(TstExcel)
#include "tst_excel.moc"
