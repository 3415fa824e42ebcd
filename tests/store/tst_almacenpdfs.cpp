// The PDF store: documents stored through the real FTP server and through file://, the size
// limit, an upload the server refuses, the viewer, printing, deletion, and another network's
// user who reaches none of it.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "store/FRdigitalizacionPDFs.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using almacen_prueba::Almacen;
using almacen_prueba::Destino;

// Drives the PDF window by its own buttons and checks each outcome in the store's folder, the rows
// of detalle_pdfs and log_ficha_paciente, and the texts shown to the user. Each test creates the
// database and the store, prepares the doctor and calls apunta() before abreAlmacen() opens the
// window, because the clicks work on that state. Declaring the metatype lets Destino travel as a
// test data column.
Q_DECLARE_METATYPE(almacen_prueba::Destino)

namespace {

// Coordinates are in the writer's own units, 1200 per inch by default, so (500, 1000) puts the
// text about 0.4 inches across and 0.8 down.
QString pdfDePrueba(const QString& carpeta, const QString& nombre, const QString& texto) {
  const QString ruta = QDir(carpeta).filePath(nombre);
  QPdfWriter w(ruta);
  QPainter p(&w);
  p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
  p.drawText(QPointF(500, 1000), texto);
  // Ending the painter completes the file on disk; callers measure its size and upload it
  // afterwards.
  p.end();
  return ruta;
}

int cuenta(BaseDePrueba& base, const QString& sql, const QVariantList& p = {}) {
  return base.valor(sql, p).toInt();
}

// The groups go into the table before the window is requested, since one of them is then selected
// by its text. The file dialog is replaced by a function that answers with the chosen path,
// captured by value because it is called after this function has returned.
tv::FRdigitalizacionPDFs* abreAlmacen(BaseDePrueba& base, const QString& elegido) {
  base.sql(
      QStringLiteral("INSERT INTO grupos_pdfs (login, grupo_de_pdfs) VALUES "
                     "('medico@demo.cl', 'Exámenes'), ('medico@demo.cl', 'Informes')"));
  auto* w = plat::Ventanas::de<tv::FRdigitalizacionPDFs>();
  w->CBtipoPDF->setCurrentText(QStringLiteral("Exámenes"));
  w->CommonDialog1 = [elegido](const QString&) { return elegido; };
  return w;
}

}  // namespace

class TstAlmacenPdfs : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this before each test function and again before each data row, so "ftp" and
  // "file" both start from a reset program.
  void init() { reiniciaPrograma(); }
  void guardaMuestraImprimeYElimina_data();
  void guardaMuestraImprimeYElimina();
  void limiteDeTamano();
  void subidaRechazadaNoDejaFila();
  void otraRedNoAlcanzaLosArchivos();

 private:
  // Shared by all the tests of the object; the printed copy is also looked for here.
  QTemporaryDir tmp_;
};

void TstAlmacenPdfs::guardaMuestraImprimeYElimina_data() {
  QTest::addColumn<Destino>("destino");
  QTest::newRow("ftp") << Destino::Ftp;
  QTest::newRow("file") << Destino::Archivo;
}

// The steps form a chain: printing and deleting act on the document that the first click stored.
void TstAlmacenPdfs::guardaMuestraImprimeYElimina() {
  QFETCH(Destino, destino);
  BaseDePrueba base;
  Almacen a{destino, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  QTemporaryDir origen;
  const QString pdf = pdfDePrueba(origen.path(), QStringLiteral("hemograma.pdf"),
                                  QStringLiteral("Hemograma normal"));
  auto* w = abreAlmacen(base, pdf);
  w->BOagregarPDF_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  const QStringList archivos = a.en(QStringLiteral("pdfs"));
  // A failed QCOMPARE returns from the test, so first() is reached only when there is exactly one
  // file.
  QCOMPARE(archivos.size(), 1);
  const QString nombre = archivos.first();
  QVERIFY(nombre.startsWith(QStringLiteral("pdf_")) && !nombre.contains(QLatin1Char(',')));
  QCOMPARE(QFileInfo(a.archivo(QStringLiteral("pdfs/") + nombre)).size(), QFileInfo(pdf).size());
  // The row must carry the stored file's name and the source's size in bytes, which ties table,
  // store and original together.
  QCOMPARE(cuenta(base,
                  QStringLiteral("SELECT count(*) FROM detalle_pdfs WHERE pdf = ? AND largo = ? "
                                 "AND grupo_de_pdfs = 'Exámenes' AND login = 'medico@demo.cl'"),
                  {nombre, QFileInfo(pdf).size()}),
           1);
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE accion = ?"),
                  {QStringLiteral("GRABA PDF ID %1 9876543-3").arg(w->ultimoGrabado())}),
           1);

  // The refresh after the add shows the newest document in the viewer.
  QCOMPARE(w->FGPDFs->Rows(), 2);
  // Row 0 is there even with no documents: one document gives 2 rows, and after the deletion 1
  // remains.
  QCOMPARE(w->FGPDFs->texto(1, 0), QStringLiteral("ACTIVO"));
  QCOMPARE(w->documento()->status(), QPdfDocument::Status::Ready);
  QVERIFY(w->documento()->getAllText(0).text().contains(QStringLiteral("Hemograma")));

  // Without a printer the pages go to a PDF file, read back; it goes to the desktop's viewer,
  // and with none the user is told where it is.
  QStringList entregados;
  // Returning false plays a desktop with no viewer. The handler holds a reference to the local
  // list, so it is removed right after the click, before any check that could leave the test
  // early.
  plat::Escritorio::setManejador([&](const QUrl& u) {
    entregados << u.toLocalFile();
    return false;
  });
  w->BOimprimirPDF_Click();
  plat::Escritorio::setManejador(nullptr);
  QCOMPARE(dialogos.textos().size(), 1);
  const QString impreso = QDir(tmp_.path()).filePath(QStringLiteral("impreso_") + nombre);
  QCOMPARE(entregados, QStringList{impreso});
  QVERIFY2(dialogos.textos().first().contains(impreso), qPrintable(dialogos.textos().first()));
  QVERIFY(QFileInfo::exists(impreso));
  QCOMPARE(QPdfDocument().load(impreso), QPdfDocument::Error::None);

  dialogos.limpia();
  // Kept before the deletion, because the log entry checked afterwards names this id.
  const qint64 id = w->ultimoGrabado();
  w->BOeliminarPDF_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_pdfs")), 0);
  QVERIFY(a.en(QStringLiteral("pdfs")).isEmpty());
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE accion = ?"),
                  {QStringLiteral("ELIMINA PDF ID %1 9876543-3").arg(id)}),
           1);
  QCOMPARE(w->FGPDFs->Rows(), 1);
  // With the list empty, the same button only shows a message.
  w->BOeliminarPDF_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No puedes eliminar porque NO existen PDFs !!!")});
}

// Tests both sides of the limit, which is in bytes although the message speaks of KiloBytes: a
// 9000-byte file is refused at 8999 and accepted at 9000.
void TstAlmacenPdfs::limiteDeTamano() {
  BaseDePrueba base;
  Almacen a{Destino::Archivo, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  QTemporaryDir origen;
  const QString pdf = pdfDePrueba(origen.path(), QStringLiteral("x.pdf"), QStringLiteral("x"));
  const qint64 tamano = QFileInfo(pdf).size();
  DialogosGuionados dialogos;
  auto* w = abreAlmacen(base, pdf);
  // Changed with the window already open, so the click has to use the current value.
  base.sql(QStringLiteral("UPDATE parametros_sintonia SET pdf_tamano_maximo = ?"), {tamano - 1});
  w->BOagregarPDF_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("El archivo PDF mide ")));
  QVERIFY(dialogos.textos().first().endsWith(QStringLiteral(" KiloBytes.")));
  QVERIFY(a.en(QStringLiteral("pdfs")).isEmpty());

  dialogos.limpia();
  base.sql(QStringLiteral("UPDATE parametros_sintonia SET pdf_tamano_maximo = ?"), {tamano});
  w->BOagregarPDF_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_pdfs")), 1);

  // No album, no add; a cancelled dialog changes nothing.
  w->CBtipoPDF->setCurrentIndex(0);
  w->BOagregarPDF_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Primero debes seleccionar un grupo de PDF's para que quede clasificado.")});
  w->CBtipoPDF->setCurrentText(QStringLiteral("Informes"));
  w->CommonDialog1 = [](const QString&) { return QString(); };
  w->BOagregarPDF_Click();
  // Still the one message from the missing group: texts pile up until limpia(), and cancelling
  // added none.
  QCOMPARE(dialogos.textos().size(), 1);
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_pdfs")), 1);
  QVERIFY(w->FrameMandosPrincipales->isEnabled());
}

void TstAlmacenPdfs::subidaRechazadaNoDejaFila() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  // Set after apunta(), so the wrong password is the one in force when the upload starts.
  tv::sesion().parametros.gClaveFTP = QStringLiteral("equivocada");
  QTemporaryDir origen;
  DialogosGuionados dialogos;
  auto* w =
      abreAlmacen(base, pdfDePrueba(origen.path(), QStringLiteral("y.pdf"), QStringLiteral("y")));
  w->BOagregarPDF_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(
      QStringLiteral("No se pudo guardar el PDF en el servidor de archivos.")));
  // A refused upload must leave neither a document row nor a log entry claiming it was saved.
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_pdfs")), 0);
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE accion "
                                       "LIKE 'GRABA PDF%'")),
           0);
}

void TstAlmacenPdfs::otraRedNoAlcanzaLosArchivos() {
  BaseDePrueba base;
  Almacen a{Destino::Archivo, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  QTemporaryDir origen;
  DialogosGuionados dialogos;
  auto* w =
      abreAlmacen(base, pdfDePrueba(origen.path(), QStringLiteral("z.pdf"), QStringLiteral("z")));
  w->BOagregarPDF_Click();
  // Shows that the document exists, so the zero counts below mean hidden rows and not an empty
  // table.
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_pdfs")), 1);
  const QString otro = almacen_prueba::creaOtraRed(base);
  QCOMPARE(almacen_prueba::filasComo(base, otro, QStringLiteral("SELECT 1 FROM vdetalle_pdfs")), 0);
  QCOMPARE(almacen_prueba::filasComo(base, otro, QStringLiteral("SELECT 1 FROM grupos_pdfs")), 0);
  // The same query finds the row for its owner, so the view itself works.
  QCOMPARE(almacen_prueba::filasComo(base, QStringLiteral("medico@demo.cl"),
                                     QStringLiteral("SELECT 1 FROM vdetalle_pdfs")),
           1);
}

// The Q_OBJECT class is defined in a .cpp, so its moc file is included after it.
QTEST_MAIN(TstAlmacenPdfs)
#include "tst_almacenpdfs.moc"
