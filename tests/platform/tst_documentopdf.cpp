// The paginated PDF writer read back with poppler: a section's head never split from its first
// text wherever the page ends, long text flowing over pages whole, the footer on every page,
// and a device that cannot be written refused.
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/pdf/DocumentoPdf.h"

namespace {

// The text of each page.
QStringList paginas(const QString& ruta, int n) {
  QStringList l;
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // These helpers return values, so the QVERIFY macros, which return nothing on failure, can't be
  // used here; qFatal ends the whole run instead.
  if (pdftotext.isEmpty()) qFatal("pdftotext no está instalado (poppler-utils)");
  for (int i = 1; i <= n; ++i) {
    QProcess p;
    // Each page gets its own run, with the same number as first and last page and "-" sending the
    // text to standard output. The text of page i therefore lands at l[i - 1].
    p.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                        QString::number(i), QStringLiteral("-l"), QString::number(i), ruta,
                        QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("pdftotext falló");
    l << QString::fromUtf8(p.readAllStandardOutput());
  }
  return l;
}

// Zero-based index of the first page containing the text, or -1 when no page does.
int pagina(const QStringList& l, const QString& texto) {
  for (int i = 0; i < l.size(); ++i)
    if (l[i].contains(texto)) return i;
  return -1;
}

}  // namespace

class TstDocumentoPdf : public QObject {
  Q_OBJECT
 private slots:
  void cabezaYPrimerTextoJuntos_data();
  void cabezaYPrimerTextoJuntos();
  void textoLargoEnVariasPaginas();
  void destinoQueNoSeEscribe();

 private:
  // Shared by the tests and the data rows, so each PDF needs its own name: c20.pdf, c22.pdf,
  // largo.pdf.
  QTemporaryDir tmp_;
};

void TstDocumentoPdf::cabezaYPrimerTextoJuntos_data() {
  QTest::addColumn<int>("relleno");
  // Enough fillers to walk the head over the whole foot of the first page.
  for (int n = 20; n <= 48; n += 2) QTest::newRow(qPrintable(QString::number(n))) << n;
}

void TstDocumentoPdf::cabezaYPrimerTextoJuntos() {
  QFETCH(int, relleno);
  plat::DocumentoPdf d;
  for (int i = 0; i < relleno; ++i) d.html += QStringLiteral("<p>Relleno %1</p>").arg(i);
  // An author line, a table and a subheading stand between CABEZA and PRIMERO, so keeping the pair
  // together means moving the whole group, not just one heading with its next paragraph.
  d.html += QStringLiteral(
      "<h3>CABEZA</h3><p>autor</p><table border=\"1\"><tr><td>a</td><td>b</td></tr>"
      "<tr><td>c</td><td>d</td></tr></table><h4>Motivo</h4><p>PRIMERO</p>"
      "<h4>Otro título</h4><p>SEGUNDO</p><p>cola</p>");
  d.pie = QStringLiteral("Pie de prueba");
  const QString ruta = tmp_.filePath(QStringLiteral("c%1.pdf").arg(relleno));
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QString error;
  const int n = plat::escribeDocumentoPdf(&f, d, &error);
  // Closed before reading: pdftotext is another process and sees only what QFile has flushed to
  // disk.
  f.close();
  QVERIFY2(n >= 1, qPrintable(error));
  const QStringList l = paginas(ruta, n);
  QCOMPARE(pagina(l, QStringLiteral("CABEZA")), pagina(l, QStringLiteral("PRIMERO")));
  QCOMPARE(pagina(l, QStringLiteral("Otro título")), pagina(l, QStringLiteral("SEGUNDO")));
  // Fillers count from 0, so with 20 of them the last is "Relleno 19".
  QCOMPARE(pagina(l, QStringLiteral("Relleno %1").arg(relleno - 1)) >= 0, true);
}

void TstDocumentoPdf::textoLargoEnVariasPaginas() {
  plat::DocumentoPdf d;
  QStringList lineas;
  for (int i = 1; i <= 200; ++i) lineas << QStringLiteral("Línea número %1 ñandú").arg(i);
  // Line breaks inside a single paragraph, so the page has to end within a block and not between
  // two.
  d.html = QStringLiteral("<h1>Título</h1><p>") + lineas.join(QStringLiteral("<br/>")) +
           QStringLiteral("</p>");
  d.pie = QStringLiteral("PACIENTE DE PRUEBA — RUT 1-9");
  const QString ruta = tmp_.filePath(QStringLiteral("largo.pdf"));
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  const int n = plat::escribeDocumentoPdf(&f, d, nullptr);
  f.close();
  // Three pages give at least one in the middle, with text flowing both in and out.
  QVERIFY(n >= 3);
  const QStringList l = paginas(ruta, n);
  QCOMPARE(l.size(), n);
  for (int i = 0; i < n; ++i) {
    QVERIFY2(l[i].contains(d.pie), qPrintable(l[i]));
    QVERIFY(l[i].contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(n)));
  }
  // Every line once, in order, across the pages.
  const QString todo = l.join(QLatin1Char('\n'));
  qsizetype desde = 0;
  for (const QString& linea : lineas) {
    // The newline requires the line to end there. The search resumes after the previous match, so
    // a lost or misplaced line gives -1, which is below desde even at its initial 0.
    const qsizetype en = todo.indexOf(linea + QLatin1Char('\n'), desde);
    QVERIFY2(en >= desde, qPrintable(linea));
    desde = en + linea.size();
  }
}

void TstDocumentoPdf::destinoQueNoSeEscribe() {
  // Open, but only for reading, so the writer must report 0 pages and a reason.
  QBuffer b;
  QVERIFY(b.open(QIODevice::ReadOnly));
  QString error;
  QCOMPARE(plat::escribeDocumentoPdf(&b, plat::DocumentoPdf{}, &error), 0);
  QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TstDocumentoPdf)
#include "tst_documentopdf.moc"
