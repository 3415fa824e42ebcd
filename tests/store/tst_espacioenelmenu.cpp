// The main window's storage figures follow what the doctor stores and deletes in the record's
// image and PDF stores, without "Recalcular espacio": he logs in through the menu, opens the
// demo patient's record, adds an image and a PDF and deletes the PDF; the figures of the menu
// read, at each step, the bytes the store holds.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/FRmenu.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRdigitalizacionPDFs.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

// Runs the program's windows without a user: handlers keyed by dialog name act on each dialog as
// it opens, and the readings they take are compared once the record has closed. The menu stays
// loaded meanwhile, so a handler can read its labels right after each store or delete. The
// handlers must be registered before the record is opened, because its own handler clicks the
// buttons that bring up the image and PDF dialogs.
class TstEspacioEnElMenu : public QObject {
  Q_OBJECT
 private slots:
  void cifrasSiguenAlAlmacen();
};

void TstEspacioEnElMenu::cifrasSiguenAlAlmacen() {
  QTemporaryDir datos, origen;
  qputenv("XDG_DATA_HOME", datos.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  plat::Escritorio::setManejador([](const QUrl&) { return true; });
  reiniciaPrograma();

  BaseDePrueba base;
  FtpDePrueba ftp;
  cargaRedDemo(base);
  preparaAlmacenDelMedico(base, ftp, origen.path());
  base.escribeAjustesDelPrograma();
  const QString pdf = origen.filePath(QStringLiteral("informe.pdf"));
  {
    // The inner block destroys the painter and then the writer, so the PDF is complete on disk
    // before it is stored and measured.
    QPdfWriter w(pdf);
    QPainter p(&w);
    p.drawText(QPointF(500, 1000), QStringLiteral("Informe de ecografía"));
  }
  const QString foto = origen.filePath(QStringLiteral("radiografia.png"));
  {
    QImage imagen(400, 300, QImage::Format_RGB32);
    imagen.fill(Qt::darkGray);
    QVERIFY(imagen.save(foto));
  }

  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("medico@demo.cl"));
  m->txtPassword->setText(QStringLiteral("Medico.2026"));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  m->Form_Activate();
  QCOMPARE(m->LBbytesImagenes->text(), QStringLiteral("0 Bytes"));
  QCOMPARE(m->LBbytesPDFs->text(), QStringLiteral("0 Bytes"));
  // Drops the six characters of " Bytes": "1234 Bytes" gives 1234. If what remains is not a plain
  // number, the conversion gives 0.
  const auto bytes = [](QLabel* l) { return l->text().chopped(6).toLongLong(); };
  const auto almacenados = [&](const QString& tabla) {
    // A sum over no rows is NULL in SQL; coalesce makes it 0, the value expected once the PDF is
    // gone.
    return base.valor(QStringLiteral("SELECT coalesce(sum(largo), 0) FROM ") + tabla).toLongLong();
  };
  // The total is the sum of the four figures shown.
  const auto total = [&] {
    return bytes(m->LBbytesImagenes) + bytes(m->LBbytesPDFs) + bytes(m->LBbytesRespaldos) +
           bytes(m->LBbytesFichas);
  };

  ModalesGuionados modales;
  // None of the expected values is -1, so a handler that never ran, or an image that was not
  // stored, fails the comparisons, even those that expect 0.
  qint64 conImagen = -1, imagenEnTotal = -1, conPdf = -1, sinPdf = -1;
  modales.al(QStringLiteral("FRdigitalizacionImagenes"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRdigitalizacionImagenes*>(d);
    w->CBtipoImagen->setCurrentText(QStringLiteral("Exámenes escaneados"));
    if (w->GrabaNuevaImagen(foto)) {
      conImagen = bytes(m->LBbytesImagenes);
      // Gives 0 when the used-space label agrees with the four figures at this moment; a label
      // still at its old value would give a negative number.
      imagenEnTotal = bytes(m->LBespacioUsado) - total();
    }
    w->BOsalir->click();
    return int(QDialog::Rejected);
  });
  modales.al(QStringLiteral("FRdigitalizacionPDFs"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRdigitalizacionPDFs*>(d);
    w->CBtipoPDF->setCurrentText(QStringLiteral("Informes"));
    w->CommonDialog1 = [&](const QString&) { return pdf; };
    w->BOagregarPDF->click();
    conPdf = bytes(m->LBbytesPDFs);
    w->BOeliminarPDF->click();
    sinPdf = bytes(m->LBbytesPDFs);
    w->BOsalir->click();
    return int(QDialog::Rejected);
  });
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* ficha = static_cast<tv::FRfichaMedica2024*>(d);
    ficha->TXrut->setText(QStringLiteral("9876543-3"));
    ficha->BOaceptar_Click();
    ficha->BOimagenes->click();
    ficha->BOpdfS->click();
    return int(QDialog::Rejected);
  });
  tv::AbreFormulario(QStringLiteral("FRfichaMedica2024"), QStringLiteral("FRfichaMedica2024"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join(QStringLiteral(" | "))));
  // Only the PDF was deleted, so the image's rows are still there to compare with the figure read
  // while its dialog was open.
  const qint64 imagen = almacenados(QStringLiteral("detalle_imagenes"));
  QVERIFY(imagen > 0);
  QCOMPARE(conImagen, imagen);
  QCOMPARE(imagenEnTotal, 0);
  // Measured on the source file, because the PDF's row has already been deleted by now.
  QCOMPARE(conPdf, QFileInfo(pdf).size());
  QCOMPARE(sinPdf, 0);
  QCOMPARE(almacenados(QStringLiteral("detalle_pdfs")), 0);
}

QTEST_MAIN(TstEspacioEnElMenu)
#include "tst_espacioenelmenu.moc"
