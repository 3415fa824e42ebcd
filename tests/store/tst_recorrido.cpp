// The demo doctor's day with the stores, through the program's own doors: he logs in, opens
// the record of the demo patient, scans a page from SANE's test device into an album and adds
// a PDF, sees both, deletes them; then backs up his records from the main menu, downloads the
// backup and deletes it.
#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/FRmenu.h"
#include "store/EditorDeAlbumes.h"
#include "store/FRdescargaFichasRespaldadas.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRdigitalizacionPDFs.h"
#include "store/FRrespaldoFichas.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

// Plays one long session in which each step needs the state left by the one before: login, record,
// backup, download, deletion. Handlers registered by dialog name do the clicking and leave counts
// and text in local variables, which the test checks after the window that led to them has closed.
// The database and the local folder of the test FTP server are then inspected directly, so a
// deletion must show in both places and not just on screen.
class TstRecorrido : public QObject {
  Q_OBJECT
 private slots:
  void elDiaDelDoctor();
};

void TstRecorrido::elDiaDelDoctor() {
  QTemporaryDir datos, sane, origen, descargas;
  qputenv("XDG_DATA_HOME", datos.filePath(QStringLiteral("datos")).toLocal8Bit());
  QFile dll(sane.filePath(QStringLiteral("dll.conf")));
  QVERIFY(dll.open(QIODevice::WriteOnly));
  // SANE loads the backends named in dll.conf. Listing just "test" keeps real scanners of the
  // machine out of the run, and closing the file flushes the line before SANE reads it.
  dll.write("test\n");
  dll.close();
  // Must be set before the first scan, since SANE looks up its configuration directory when it
  // starts.
  qputenv("SANE_CONFIG_DIR", sane.path().toLocal8Bit());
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
    QPdfWriter w(pdf);
    QPainter p(&w);
    p.drawText(QPointF(500, 1000), QStringLiteral("Informe de ecografía"));
  }

  DialogosGuionados dialogos;
  dialogos.respondeEntrada(QStringLiteral("test"));
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("medico@demo.cl"));
  m->txtPassword->setText(QStringLiteral("Medico.2026"));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  m->Form_Activate();  // as when the main window shows: the system parameters read
  // The program now runs as the doctor's own login role.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = "
                                     "(SELECT rol FROM usuarios WHERE login = 'medico@demo.cl')"))
                   .toInt() > 0,
           true);

  ModalesGuionados modales;
  int imagenes = -1, pdfs = -1;
  QString textoPdf;
  modales.al(QStringLiteral("FRdigitalizacionImagenes"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRdigitalizacionImagenes*>(d);
    w->CBtipoImagen->setCurrentText(QStringLiteral("Exámenes escaneados"));
    w->BOescaner->click();
    w->BOver->click();
    // The grid's heading row is discounted: one stored image makes two rows and gives 1. It is
    // counted before the deletion below.
    imagenes = w->FGimagenes->Rows() - 1;
    // -2 tells a listed image that was not displayed from a handler that never ran, which leaves
    // -1.
    if (w->imagenMostrada().isNull()) imagenes = -2;
    w->BOborraImagen->click();
    w->BOsalir->click();
    return int(QDialog::Rejected);
  });
  modales.al(QStringLiteral("FRdigitalizacionPDFs"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRdigitalizacionPDFs*>(d);
    w->CBtipoPDF->setCurrentText(QStringLiteral("Informes"));
    w->CommonDialog1 = [&](const QString&) { return pdf; };
    w->BOagregarPDF->click();
    pdfs = w->FGPDFs->Rows() - 1;
    // Page numbers start at 0. The text is copied out while the document is still loaded, ahead of
    // the deletion.
    textoPdf = w->documento()->getAllText(0).text();
    w->BOeliminarPDF->click();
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
  int fichas = 0;
  modales.al(QStringLiteral("FRrespaldoFichas"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRrespaldoFichas*>(d);
    // Clears the centre and then calls the handler directly, so the form has taken in the empty
    // choice before processing starts.
    w->CBcentros->setCurrentIndex(-1);
    w->CBcentros_Click();
    w->BOprocesar->click();
    return int(QDialog::Rejected);
  });
  modales.al(QStringLiteral("FRdescargaFichasRespaldadas"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRdescargaFichasRespaldadas*>(d);
    w->carpetaDescargas = descargas.path();
    // One handler serves both openings of this dialog, told apart by the download folder. At the
    // first it is empty, so the backup is downloaded; at the second it holds those files, so the
    // backup is deleted. If no single backup is listed at the first opening, nothing is
    // downloaded, fichas stays 0 and the check after the trigger fails.
    if (w->BOdescargar->isEnabled() && w->CBrespaldos->count() == 1 &&
        QDir(descargas.path()).isEmpty()) {
      w->BOdescargar->click();
      fichas = QDir(descargas.path()).entryList(QDir::Files).size();
    } else {
      w->BOeliminar->click();
    }
    w->BOsalir->click();
    return int(QDialog::Rejected);
  });
  tv::AbreFormulario(QStringLiteral("FRfichaMedica2024"), QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(imagenes, 1);
  QCOMPARE(pdfs, 1);
  QVERIFY(textoPdf.contains(QStringLiteral("ecografía")));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM detalle_imagenes")).toInt(), 0);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM detalle_pdfs")).toInt(), 0);
  // isEmpty also counts subfolders, so a leftover folder fails this as a leftover file would.
  QVERIFY(QDir(ftp.carpetaLocal() + QStringLiteral("/imagenes")).isEmpty());
  QVERIFY(QDir(ftp.carpetaLocal() + QStringLiteral("/pdfs")).isEmpty());

  m->RespaldodeInformacion->trigger();
  m->Descargarfichasrespaldadas->trigger();
  QVERIFY(fichas > 0);
  // Has to be checked between the two openings, because the second one empties this folder.
  QCOMPARE(QDir(ftp.carpetaLocal() + QStringLiteral("/respaldos")).entryList(QDir::Files).size(),
           fichas);
  m->Descargarfichasrespaldadas->trigger();
  QVERIFY(QDir(ftp.carpetaLocal() + QStringLiteral("/respaldos")).entryList(QDir::Files).isEmpty());
  // The backup's row outlives its files and carries the mark 1. Had the row been removed, the
  // value would be null and convert to 0.
  QCOMPARE(base.valor(QStringLiteral("SELECT ficgen_borrado FROM fichas_generadas WHERE "
                                     "ficgen_motivo = 'R'"))
               .toInt(),
           1);
  // Messages from the whole session accumulate in this list, so the test looks for this one among
  // them instead of comparing the list.
  QVERIFY2(dialogos.textos().contains(QStringLiteral("Fin de proceso.")),
           qPrintable(dialogos.textos().join(QStringLiteral(" | "))));
  // The temporary directory it names is removed when the function returns.
  qunsetenv("SANE_CONFIG_DIR");
}

QTEST_MAIN(TstRecorrido)
#include "tst_recorrido.moc"
