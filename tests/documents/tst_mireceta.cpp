// The printable sheet: a document of the record printed on the professional's sheet and read
// back from the PDF, the log row only for a print that happened, the layout stored and read
// back to the twip, the logo stored on the file store only when it changed, and a body too long
// for its box told before printing.
#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/FRexploraLogo.h"
#include "documents/FRmiReceta.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Twips.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"
#include "tests/support/TextoDePdf.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRmiReceta;

namespace {

struct SinEscritorio {
  SinEscritorio() {
    plat::Escritorio::setManejador([](const QUrl&) { return true; });
  }
  ~SinEscritorio() { plat::Escritorio::setManejador(nullptr); }
};

// The file dialog of a print without a printer, answered with this path (or cancelled).
void respondePdf(ModalesGuionados& modales, const QString& ruta) {
  modales.al(QStringLiteral("DialogoArchivoPdf"), [ruta](QDialog* d) {
    if (ruta.isEmpty()) return int(QDialog::Rejected);
    static_cast<QFileDialog*>(d)->selectFile(ruta);
    return int(QDialog::Accepted);
  });
}

// A mouse event as the window system delivers it to an element.
void raton(QWidget* w, QEvent::Type tipo, const QPoint& p, Qt::MouseButtons botones) {
  QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)),
                tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botones, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

QImage cuadro(const QColor& c, int ancho, int alto) {
  QImage img(ancho, alto, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

// The doctor's login and professional row as an account made without a RUT leaves them: 0.
void quitaRut(BaseDePrueba& base) {
  base.sql(
      QStringLiteral("UPDATE profesionales SET rut_profesional = 0, vrut_profesional = '' "
                     "WHERE email_profesional = 'medico@demo.cl'"));
  base.sql(QStringLiteral("UPDATE usuarios SET rut = 0, dv = '' WHERE login = 'medico@demo.cl'"));
}

// The pictures a PDF holds (poppler's list, its two title lines left out).
int imagenesDelPdf(const QString& ruta) {
  QProcess p;
  p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return -1;
  return int(QString::fromUtf8(p.readAllStandardOutput())
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                 .size()) -
         2;
}

QStringList imagenesEnElServidor(const FtpDePrueba& ftp) {
  return QDir(ftp.carpetaLocal() + QStringLiteral("/imagenes")).entryList(QDir::Files);
}

}  // namespace

class TstMiReceta : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void imprimeElDocumentoDeLaFicha();
  void membreteSegunLosDatosDelProfesional_data();
  void membreteSegunLosDatosDelProfesional();
  void hojaSinLogoTelefonoNiRut();
  void disposicionGrabadaYLeidaAlTwip();
  void logoSeSubeSoloCuandoCambia();
  void cuerpoLargoAvisaAntesDeImprimir();

 private:
  // The demo network with the doctor's letterhead, the session's rows and stores.
  void prepara(BaseDePrueba& base, FtpDePrueba* ftp = nullptr);
  FRmiReceta* abreHoja(const QString& origen, const QString& texto = {});
  QTemporaryDir tmp_;
};

void TstMiReceta::prepara(BaseDePrueba& base, FtpDePrueba* ftp) {
  base.conectaPrograma();
  cargaDemo(base);
  base.sql(QStringLiteral(
      "UPDATE profesionales SET rcm = '4455-6', domicilio_profesional = 'Los Leones 120, "
      "Providencia', fono_profesional = '222334455', celular_profesional = '+56 9 8765 4321' "
      "WHERE email_profesional = 'medico@demo.cl'"));
  agenda_prueba::entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  tv::Sesion& s = tv::sesion();
  s.parametros.gRutaTemporal = tmp_.path();
  if (ftp) {
    s.parametros.gServidorFTP = ftp->urlBase() + ftp->carpeta() + QLatin1Char('/');
    s.parametros.gUsuarioFTP = ftp->usuario();
    s.parametros.gClaveFTP = ftp->clave();
  }
}

FRmiReceta* TstMiReceta::abreHoja(const QString& origen, const QString& texto) {
  tv::Sesion& s = tv::sesion();
  s.parametros.gRsParametrosSistema =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  s.parametros.gRsParametrosSintonia =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sintonia"));
  s.catalogos.gRsUsuario = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vusuarios WHERE login = ? AND rda_nombre = 'Red Demo'"),
      {s.ingreso.gLogin});
  s.documento.gFormularioOrigenReceta = origen;
  s.documento.gTextoAImprimir = texto;
  s.documento.gTipoDocumento = QStringLiteral("Receta");
  s.documento.fecha = QDate(2024, 10, 2);
  auto* h = abre<FRmiReceta>();
  h->show();
  return h;
}

void TstMiReceta::imprimeElDocumentoDeLaFicha() {
  BaseDePrueba base;
  prepara(base);
  DialogosGuionados dialogos;
  SinEscritorio escritorio;
  tv::FRfichaMedica2024* ficha = fichaDemo();
  const QString nombre = ficha->TXnombre->text().trimmed().toUpper();
  QVERIFY(!nombre.isEmpty());
  FRmiReceta* h = abreHoja(QStringLiteral("FRfichaMedica2024"),
                           QStringLiteral("Paracetamol 500 mg\r\n1 comprimido cada 8 horas"));
  QVERIFY(h->modoImpresion());
  QVERIFY(h->FrameLogo->isHidden() && h->BOgrabar->isHidden() && h->CHomitirFecha->isHidden());
  QVERIFY(h->BOimprimir->isVisible() && h->Label1->isVisible() && h->BOsalir->isVisible());
  QCOMPARE(h->LBfecha->text(), QStringLiteral("miércoles, octubre 02 2024"));

  // The user gives up choosing the file: nothing printed, nothing logged.
  {
    ModalesGuionados modales;
    respondePdf(modales, {});
    h->BOimprimir_Click();
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("DialogoArchivoPdf")});
    QVERIFY(h->ultimoPdf().isEmpty());
    QVERIFY(acciones(QStringLiteral("IMPRIME ORDEN")).isEmpty());
  }

  const QString ruta = tmp_.filePath(QStringLiteral("receta.pdf"));
  ModalesGuionados modales;
  respondePdf(modales, ruta);
  h->BOimprimir_Click();
  QCOMPARE(h->ultimoPdf(), ruta);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  const QString papel = textoDelPdf(ruta, true);
  for (const QString& se :
       {QStringLiteral("Dr. JUAN PÉREZ SOTO"), QStringLiteral("RUT: 12345678-5 | RCM: 4455-6"),
        QStringLiteral("T: 222334455 | M: +56 9 8765 4321 | medico@demo.cl"), nombre,
        QStringLiteral("RUT: 9.876.543-3"), QStringLiteral("PARACETAMOL 500 MG"),
        QStringLiteral("1 COMPRIMIDO CADA 8 HORAS"), QStringLiteral("Rp.:"),
        QStringLiteral("miércoles, octubre 02 2024")})
    QVERIFY2(papel.contains(se), qPrintable(se + QStringLiteral(" no está en: ") + papel));
  for (const QString& no : {QStringLiteral("Imprimir"), QStringLiteral("Salir"),
                            QStringLiteral("Personalización"), QStringLiteral("Mouse")})
    QVERIFY2(!papel.contains(no), qPrintable(no));
  // One page of the sheet's own size (8670 × 12810 twips = 433.5 × 640.5 points, which a PDF
  // page takes in whole points).
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {ruta});
  QVERIFY(info.waitForFinished(20000));
  const QString datos = QString::fromUtf8(info.readAllStandardOutput()).simplified();
  QVERIFY2(datos.contains(QStringLiteral("Pages: 1 ")), qPrintable(datos));
  QVERIFY2(datos.contains(QStringLiteral("Page size: 434 x 641 pts")), qPrintable(datos));

  // The chrome is back and one row was logged, for the record's patient.
  QVERIFY(h->BOsalir->isVisible() && h->FrameMandosPrincipales->isVisible());
  QCOMPARE(h->FrameMembrete->frameShape(), QFrame::Box);
  QCOMPARE(acciones(QStringLiteral("IMPRIME ORDEN")),
           QStringList{QStringLiteral("IMPRIME ORDEN 9876543-3")});

  // The same sheet opened from the menu prints without a log row.
  FRmiReceta* menu = abreHoja(QStringLiteral("FRmenu"));
  QVERIFY(!menu->modoImpresion() && menu->BOgrabar->isVisible() && menu->FrameLogo->isVisible());
  QVERIFY(menu->LBmedicamentos->toPlainText().isEmpty());
  ModalesGuionados otra;
  respondePdf(otra, tmp_.filePath(QStringLiteral("prueba.pdf")));
  menu->BOimprimir_Click();
  QVERIFY(QFileInfo::exists(tmp_.filePath(QStringLiteral("prueba.pdf"))));
  QCOMPARE(acciones(QStringLiteral("IMPRIME ORDEN")).size(), 1);
}

// Each letterhead line shows what the professional has, with a separator only between two
// data: no " | M: " without a phone, no "RUT: 0-" for a login without a RUT.
void TstMiReceta::membreteSegunLosDatosDelProfesional_data() {
  QTest::addColumn<QString>("fono");
  QTest::addColumn<QString>("celular");
  QTest::addColumn<QString>("rcm");
  QTest::addColumn<bool>("sinRut");
  QTest::addColumn<QString>("linea3");
  QTest::addColumn<QString>("linea5");
  QTest::newRow("todo") << "222"
                        << "999"
                        << "77" << false << "RUT: 12345678-5 | RCM: 77"
                        << "T: 222 | M: 999 | medico@demo.cl";
  QTest::newRow("sin teléfono") << ""
                                << "999"
                                << "" << false << "RUT: 12345678-5"
                                << "M: 999 | medico@demo.cl";
  QTest::newRow("sin celular") << "222"
                               << ""
                               << "" << false << "RUT: 12345678-5"
                               << "T: 222 | medico@demo.cl";
  QTest::newRow("solo correo") << ""
                               << ""
                               << "" << false << "RUT: 12345678-5"
                               << "medico@demo.cl";
  QTest::newRow("sin RUT, con RCM") << ""
                                    << ""
                                    << "77" << true << "RCM: 77"
                                    << "medico@demo.cl";
  QTest::newRow("sin RUT ni RCM") << "222"
                                  << ""
                                  << "" << true << ""
                                  << "T: 222 | medico@demo.cl";
}

void TstMiReceta::membreteSegunLosDatosDelProfesional() {
  QFETCH(QString, fono);
  QFETCH(QString, celular);
  QFETCH(QString, rcm);
  QFETCH(bool, sinRut);
  BaseDePrueba base;
  prepara(base);
  base.sql(QStringLiteral("UPDATE profesionales SET fono_profesional = ?, celular_profesional = "
                          "?, rcm = ? WHERE email_profesional = 'medico@demo.cl'"),
           {fono, celular, rcm});
  if (sinRut) quitaRut(base);
  DialogosGuionados dialogos;
  FRmiReceta* h = abreHoja(QStringLiteral("FRmenu"));
  QCOMPARE(h->LBheader1->text(), QStringLiteral("Dr. JUAN PÉREZ SOTO"));
  QCOMPARE(h->LBheader2->text(), QStringLiteral("MEDICINA GENERAL"));
  QTEST(h->LBheader3->text(), "linea3");
  QCOMPARE(h->LBheader4->text(), QStringLiteral("Los Leones 120, Providencia"));
  QTEST(h->LBheader5->text(), "linea5");
  QCOMPARE(h->LBfirma1->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(h->LBfirma2->text(), QStringLiteral("MEDICINA GENERAL"));
}

// A professional without logo, phone or RUT: the printed document, read back from the PDF,
// holds no picture (not the mark of the logo's place), no stray separator and no "RUT: 0-";
// the sheet arranged from the menu still marks the logo's place on screen, but does not print
// it either.
void TstMiReceta::hojaSinLogoTelefonoNiRut() {
  BaseDePrueba base;
  prepara(base);
  base.sql(
      QStringLiteral("UPDATE profesionales SET fono_profesional = '', rcm = '' WHERE "
                     "email_profesional = 'medico@demo.cl'"));
  quitaRut(base);
  DialogosGuionados dialogos;
  SinEscritorio escritorio;
  fichaDemo();
  FRmiReceta* h = abreHoja(QStringLiteral("FRfichaMedica2024"), QStringLiteral("Reposo"));
  QVERIFY(h->ImagenActual->pixmap().isNull());
  QString ruta;
  ModalesGuionados modales;
  modales.al(QStringLiteral("DialogoArchivoPdf"), [&ruta](QDialog* d) {
    static_cast<QFileDialog*>(d)->selectFile(ruta);
    return int(QDialog::Accepted);
  });
  ruta = tmp_.filePath(QStringLiteral("sin_datos.pdf"));
  h->BOimprimir_Click();
  QCOMPARE(h->ultimoPdf(), ruta);
  const QString papel = textoDelPdf(ruta, true);
  QVERIFY2(papel.contains(QStringLiteral("M: +56 9 8765 4321 | medico@demo.cl")),
           qPrintable(papel));
  QVERIFY2(papel.contains(QStringLiteral("REPOSO")), qPrintable(papel));
  for (const QString& no :
       {QStringLiteral("LOGO"), QStringLiteral("| M:"), QStringLiteral("RUT: 0-"),
        QStringLiteral("RUT: -"), QStringLiteral("RCM")})
    QVERIFY2(!papel.contains(no), qPrintable(no + QStringLiteral(" está en: ") + papel));
  QCOMPARE(imagenesDelPdf(ruta), 0);

  FRmiReceta* menu = abreHoja(QStringLiteral("FRmenu"));
  QVERIFY(!menu->ImagenActual->pixmap().isNull());
  ruta = tmp_.filePath(QStringLiteral("muestra.pdf"));
  menu->BOimprimir_Click();
  QCOMPARE(menu->ultimoPdf(), ruta);
  QCOMPARE(imagenesDelPdf(ruta), 0);
  QVERIFY(!menu->ImagenActual->pixmap().isNull());  // back on screen
  // A logo of the professional's prints as the picture it is.
  menu->PoneLogo(cuadro(Qt::darkBlue, 120, 90));
  ruta = tmp_.filePath(QStringLiteral("con_logo.pdf"));
  menu->BOimprimir_Click();
  QCOMPARE(menu->ultimoPdf(), ruta);
  QCOMPARE(imagenesDelPdf(ruta), 1);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
}

void TstMiReceta::disposicionGrabadaYLeidaAlTwip() {
  BaseDePrueba base;
  prepara(base);
  DialogosGuionados dialogos;
  FRmiReceta* h = abreHoja(QStringLiteral("FRmenu"));
  QCOMPARE(h->twipsDe(h->LBfecha), QRect(1800, 10800, 2415, 225));

  // The pointer rests on the frame, then drags it 20 px right and 10 px down: it moves by the
  // pointer's movement only, its lines with it.
  const QPoint linea1Antes = h->LBheader1->mapTo(h->Hoja, QPoint());
  raton(h->FrameMembrete, QEvent::MouseMove, {30, 30}, Qt::NoButton);
  raton(h->FrameMembrete, QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton);
  raton(h->FrameMembrete, QEvent::MouseMove, {50, 40}, Qt::LeftButton);
  const QRect membrete = h->twipsDe(h->FrameMembrete);
  QCOMPARE(membrete, QRect(2760 + plat::aTwips(20), plat::aTwips(10), 5055, 2175));
  QCOMPARE(h->LBheader1->mapTo(h->Hoja, QPoint()), linea1Antes + QPoint(20, 10));
  QCOMPARE(h->twipsDe(h->LBheader1), QRect(120, 240, 3975, 255));
  // Both buttons held do not drag.
  raton(h->FrameMembrete, QEvent::MouseMove, {80, 80}, Qt::LeftButton | Qt::RightButton);
  QCOMPARE(h->twipsDe(h->FrameMembrete), membrete);

  // A place that is no whole number of pixels survives the save.
  h->ponTwips(h->LBfecha, QRect(1807, 10313, 2415, 225));
  h->CHomitirFecha->click();
  QVERIFY(h->LBfecha->isHidden());
  h->UpDownAncho_Change(1);
  h->UpDownAlto_Change(-1);
  QCOMPARE(h->twipsDe(h->ImagenActual), QRect(240, 120, 2275, 2030));

  h->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa")});
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM mi_receta")), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM detalle_mi_receta")), 37);
  QCOMPARE(enteroPrueba(QStringLiteral("SELECT mr_omitir_fecha FROM mi_receta WHERE login = "
                                       "'medico@demo.cl'")),
           1);
  // A second save updates the same rows.
  h->ponTwips(h->LBrp, QRect(400, 3400, 375, 360));
  h->BOgrabar_Click();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM detalle_mi_receta")), 37);
  QCOMPARE(enteroPrueba(QStringLiteral("SELECT dmr_control_left FROM detalle_mi_receta WHERE "
                                       "dmr_control_name = 'LBrp'")),
           400);

  // Reopened in either mode: the same places, the date still omitted.
  for (const QString& origen : {QStringLiteral("FRmenu"), QStringLiteral("FRfichaMedica2024")}) {
    FRmiReceta* otra = abreHoja(origen, QStringLiteral("x"));
    QCOMPARE(otra->twipsDe(otra->LBfecha), QRect(1807, 10313, 2415, 225));
    QCOMPARE(otra->twipsDe(otra->FrameMembrete), membrete);
    QCOMPARE(otra->twipsDe(otra->LBrp), QRect(400, 3400, 375, 360));
    QCOMPARE(otra->twipsDe(otra->ImagenActual), QRect(240, 120, 2275, 2030));
    QCOMPARE(otra->LBfecha->pos(), QPoint(plat::twips(1807), plat::twips(10313)));
    QCOMPARE(otra->LBheader1->mapTo(otra->Hoja, QPoint()), linea1Antes + QPoint(20, 10));
    QVERIFY(otra->CHomitirFecha->isChecked() && otra->LBfecha->isHidden());
  }

  // The logo's size arrows stop at 10 twips going down.
  FRmiReceta* otra = abreHoja(QStringLiteral("FRmenu"));
  otra->ponTwips(otra->ImagenActual, QRect(240, 120, 10, 15));
  otra->UpDownAncho_Change(-1);
  otra->UpDownAlto_Change(-1);
  QCOMPARE(otra->twipsDe(otra->ImagenActual).size(), QSize(10, 5));
}

void TstMiReceta::logoSeSubeSoloCuandoCambia() {
  BaseDePrueba base;
  FtpDePrueba ftp;
  prepara(base, &ftp);
  DialogosGuionados dialogos;
  FRmiReceta* h = abreHoja(QStringLiteral("FRmenu"));
  auto filas = [] { return cuenta(QStringLiteral("SELECT count(*) FROM imagenes")); };

  // The default picture is never the professional's logo.
  h->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa")});
  QVERIFY(imagenesEnElServidor(ftp).isEmpty());
  QCOMPARE(filas(), 0);

  // A picture chosen in the chooser goes on the sheet; the save stores it once and the layout
  // holds its id at once.
  QTemporaryDir fotos;
  QVERIFY(cuadro(Qt::red, 300, 200).save(fotos.filePath(QStringLiteral("logo.jpg")), "JPG"));
  {
    ModalesGuionados modales;
    modales.al(QStringLiteral("FRexploraLogo"), [&](QDialog* d) {
      auto* x = static_cast<tv::FRexploraLogo*>(d);
      x->Explorador->setCarpeta(fotos.path());
      x->Explorador->elige(QStringLiteral("logo.jpg"));
      x->File1_Click();
      x->BOagregarImagen_Click();
      return int(QDialog::Accepted);
    });
    h->BOlogo_Click();
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRexploraLogo")});
  }
  QCOMPARE(h->ImagenActual->pixmap().size(), QSize(300, 200));
  dialogos.limpia();
  h->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa")});
  const QStringList subidas = imagenesEnElServidor(ftp);
  QCOMPARE(subidas.size(), 1);
  QCOMPARE(filas(), 1);
  const QString id = BaseDeDatos::escalar(QStringLiteral("SELECT id FROM imagenes")).toString();
  QCOMPARE(h->LBidLogo->text(), id);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT imv_imagen || '|' || imv_tipo || '|' || "
                                               "imv_descripcion FROM imagenes"))
               .toString(),
           subidas.first() + QStringLiteral("|logo|Logo de ") +
               tv::sesion().catalogos.gRsUsuario.texto(QStringLiteral("nombre")) +
               QStringLiteral(" - medico@demo.cl"));
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT dmr_control_value FROM detalle_mi_receta "
                                               "WHERE dmr_control_name = 'ImagenActual'"))
               .toString(),
           id);

  // Unchanged, it is not uploaded again.
  h->BOgrabar_Click();
  QCOMPARE(imagenesEnElServidor(ftp).size(), 1);
  QCOMPARE(filas(), 1);

  // The next opening fetches it from the store; "Borrar" and a save upload nothing and keep
  // the id, so the opening after shows it again.
  FRmiReceta* otra = abreHoja(QStringLiteral("FRmenu"));
  QCOMPARE(otra->LBidLogo->text(), id);
  QCOMPARE(otra->LBnombreImagen->text(), subidas.first());
  QCOMPARE(otra->ImagenActual->pixmap().size(), QSize(300, 200));
  otra->BOsinLogo_Click();
  QVERIFY(otra->ImagenActual->pixmap().isNull());
  otra->BOgrabar_Click();
  QCOMPARE(imagenesEnElServidor(ftp).size(), 1);
  otra = abreHoja(QStringLiteral("FRmenu"));
  QCOMPARE(otra->ImagenActual->pixmap().size(), QSize(300, 200));

  // Another picture replaces the file under the same id.
  otra->PoneLogo(cuadro(Qt::blue, 120, 80));
  otra->BOgrabar_Click();
  QCOMPARE(imagenesEnElServidor(ftp).size(), 2);
  QCOMPARE(filas(), 1);
  QCOMPARE(otra->LBidLogo->text(), id);
  QVERIFY(BaseDeDatos::escalar(QStringLiteral("SELECT imv_imagen FROM imagenes")).toString() !=
          subidas.first());

  // With "Omitir Logo" the logo is neither stored nor fetched.
  otra->PoneLogo(cuadro(Qt::green, 50, 50));
  otra->CHomitirLogo->click();
  otra->BOgrabar_Click();
  QCOMPARE(imagenesEnElServidor(ftp).size(), 2);
  otra = abreHoja(QStringLiteral("FRmenu"));
  QVERIFY(otra->ImagenActual->isHidden());
  QVERIFY(otra->LBnombreImagen->text().isEmpty());
  // Saved again while omitted, the layout keeps the logo's id: shown again, it is there.
  otra->BOgrabar_Click();
  otra->CHomitirLogo->click();
  QVERIFY(otra->ImagenActual->isVisible());
  otra->BOgrabar_Click();
  otra = abreHoja(QStringLiteral("FRmenu"));
  QCOMPARE(otra->LBidLogo->text(), id);
  QCOMPARE(otra->ImagenActual->pixmap().size(), QSize(120, 80));

  // A picture over the size limit: told, not stored; the layout is saved with the old id.
  base.sql(QStringLiteral("UPDATE parametros_sintonia SET imagen_tamano_maximo = 100"));
  otra = abreHoja(QStringLiteral("FRmenu"));
  otra->PoneLogo(cuadro(Qt::yellow, 200, 200));
  otra->ponTwips(otra->LBrp, QRect(500, 3500, 375, 360));
  dialogos.limpia();
  otra->BOgrabar_Click();
  QCOMPARE(dialogos.textos().size(), 2);
  QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("La imagen mide ")));
  QCOMPARE(dialogos.textos().last(),
           QStringLiteral("Se grabó la disposición de la hoja, pero no el logo."));
  QCOMPARE(imagenesEnElServidor(ftp).size(), 2);
  QCOMPARE(otra->LBidLogo->text(), id);
  QCOMPARE(enteroPrueba(QStringLiteral("SELECT dmr_control_left FROM detalle_mi_receta WHERE "
                                       "dmr_control_name = 'LBrp'")),
           500);
}

void TstMiReceta::cuerpoLargoAvisaAntesDeImprimir() {
  BaseDePrueba base;
  prepara(base);
  DialogosGuionados dialogos;
  SinEscritorio escritorio;
  fichaDemo();
  QStringList lineas;
  for (int i = 1; i <= 60; ++i) lineas << QStringLiteral("Indicación número %1").arg(i);
  FRmiReceta* h =
      abreHoja(QStringLiteral("FRfichaMedica2024"), lineas.join(QStringLiteral("\r\n")));
  QVERIFY(h->CuerpoDesborda());
  ModalesGuionados modales;
  respondePdf(modales, tmp_.filePath(QStringLiteral("larga.pdf")));
  dialogos.responde(QMessageBox::No);
  h->BOimprimir_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("El texto del documento es más largo que el espacio de la "
                                      "hoja y se imprimiría cortado. ¿Desea imprimirlo de todos "
                                      "modos?")});
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(acciones(QStringLiteral("IMPRIME ORDEN")).isEmpty());

  // Answered yes, it prints as it shows.
  dialogos.responde(QMessageBox::Yes);
  h->BOimprimir_Click();
  QVERIFY(QFileInfo::exists(tmp_.filePath(QStringLiteral("larga.pdf"))));
  QCOMPARE(acciones(QStringLiteral("IMPRIME ORDEN")).size(), 1);

  // A short body prints without a word.
  FRmiReceta* corta =
      abreHoja(QStringLiteral("FRfichaMedica2024"), lineas.mid(0, 10).join(QStringLiteral("\r\n")));
  QVERIFY(!corta->CuerpoDesborda());
}

QTEST_MAIN(TstMiReceta)
#include "tst_mireceta.moc"
