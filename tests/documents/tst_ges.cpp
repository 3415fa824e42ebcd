// GES notices: the catalogue search appends to the record, the notice form's checks, the
// stored notice with its 24 values, its printed form read back from the PDF, and the history
// with its spreadsheet.
#include <QProcess>
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/FRagregaGES.h"
#include "documents/FRconstanciaGES.h"
#include "documents/FRhistorialGES.h"
#include "documents/FRimprimirGES.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"
#include "tests/support/TextoDePdf.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRagregaGES;
using tv::FRconstanciaGES;
using tv::FRhistorialGES;
using tv::FRimprimirGES;

namespace {

// The demo patient with two stored GES problems: hypertension (not oncological) and breast
// cancer (oncological); grid rows 1 and 2 of the notice form.
void conProblemas() {
  // Each call saves one GES problem for the demo patient: 21 is the hypertension one and 8 the
  // breast cancer one. Tests call this before opening the notice form and then pick problems by
  // grid position, so a change in this list or its order shifts what rows 1 and 2 mean.
  for (int codigo : {21, 8})
    BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabagespaciente(0, ?, ?, 1)"),
                          {numeroFichaDemo(), codigo});
}

// Setting the row from code stands in for the user's selection, so the click handler is called by
// hand afterwards. The row has to be set first, since the handler is meant to act on the row just
// chosen.
void eligeFila(FRconstanciaGES* w, int fila) {
  w->FGHges->setRow(fila);
  w->FGHges_Click();
}

// The escritorio stand-in: nothing opens during the tests.
struct SinEscritorio {
  // The handler captures this object's address, so the object must stay in place for as long as
  // the handler is installed. Each path requested is kept in abiertos for the test to compare.
  SinEscritorio() {
    plat::Escritorio::setManejador([this](const QUrl& u) {
      abiertos << u.toLocalFile();
      return true;
    });
  }
  // Removing the handler here stops it from outliving the list it writes to, including when a
  // failed check leaves the test early.
  ~SinEscritorio() { plat::Escritorio::setManejador(nullptr); }
  QStringList abiertos;
};

}  // namespace

// Qt Test runs the private slots, and a slot ending in _data supplies the rows for the test of the
// same name. Each test builds its own database and opens the record before the form under test,
// because that form takes its values from the open record.
class TstGES : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init before each test function and before each data row, and cleanup after it
  // even when a check has failed, so forms and session values from one row do not reach the next.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void buscaYAgregaALaFicha();
  void previsionDeLaFicha_data();
  void previsionDeLaFicha();
  void telefonosDeLaFicha_data();
  void telefonosDeLaFicha();
  void chequeosDelFormulario_data();
  void chequeosDelFormulario();
  void grabaImprimeYListaLaConstancia();
  void grabacionRechazadaNoImprime();
};

// The search narrows while typing, takes "%" and "_" literally, and adds the chosen row (the
// first one when the user did not move) to the record's grid; with no result it refuses.
void TstGES::buscaYAgregaALaFicha() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* ficha = fichaDemo();
  // The row count before any addition is the baseline for proving that the refused attempt leaves
  // the grid alone.
  const int antes = ficha->FGHges->Rows();
  auto* w = abre<FRagregaGES>();
  const int todos = cuenta(QStringLiteral("SELECT count(*) FROM problemas_ges"));
  // Rows() counts the heading row too, so an empty search shows the whole catalogue plus one. The
  // same offset applies to the other grid counts in these tests.
  QCOMPARE(w->FGHbuscado->Rows(), todos + 1);
  w->TXbuscado->setText(QStringLiteral("cáncer de"));
  // The expected count comes from the catalogue table itself, so the test does not depend on how
  // many cancer problems it holds. The check after it demands at least two matches, so that the
  // comparison means something.
  QCOMPARE(w->FGHbuscado->Rows(),
           1 + cuenta(QStringLiteral("SELECT count(*) FROM problemas_ges WHERE "
                                     "nombre_ges ILIKE '%cáncer de%'")));
  QVERIFY(w->FGHbuscado->Rows() > 2);
  QCOMPARE(w->FGHbuscado->ColWidth(0), 0);
  // Passed through as wildcards, "%" or "_" would match every non-empty name, and a bare quote
  // would break SQL built by joining text. One row means just the heading is left, which holds as
  // long as no catalogue name contains these characters.
  for (const QString& comodin : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("'")}) {
    w->TXbuscado->setText(comodin);
    QCOMPARE(w->FGHbuscado->Rows(), 1);
  }
  // Nothing to add: told, and the record's grid untouched.
  w->BOagregar_Click();
  // The last search text was the quote, so the grid is empty at this click. The user gets one
  // message and the search form stays loaded for another try.
  QCOMPARE(dialogos.textos().size(), 1);
  QCOMPARE(ficha->FGHges->Rows(), antes);
  QVERIFY(plat::Ventanas::cargada<FRagregaGES>());

  // Two rows are the heading and a single match. No row is selected before adding, so this
  // exercises the default to the first result.
  w->TXbuscado->setText(QStringLiteral("MAMA"));
  QCOMPARE(w->FGHbuscado->Rows(), 2);
  w->BOagregar_Click();
  // A successful addition unloads the search form, so w must not be used after this point. The
  // test opens the form again before the second addition.
  QVERIFY(!plat::Ventanas::cargada<FRagregaGES>());
  const int r = ficha->FGHges->Rows() - 1;
  QCOMPARE(ficha->FGHges->texto(r, 1), QStringLiteral("8"));
  QCOMPARE(ficha->FGHges->texto(r, 2),
           QStringLiteral("CÁNCER DE MAMA EN PERSONAS DE 15 AÑOS Y MÁS"));
  QCOMPARE(ficha->FGHges->texto(r, 4), QStringLiteral("Sí"));
  // The same problem again is a second row.
  w = abre<FRagregaGES>();
  // Since r is the index of the last row, the grid had r + 1 rows. A duplicate makes that r + 2:
  // with r = 1, it goes from 2 rows to 3.
  w->TXbuscado->setText(QStringLiteral("MAMA"));
  w->BOagregar_Click();
  QCOMPARE(ficha->FGHges->Rows(), r + 2);
}

// The payment form is preset from the first six letters of the record's usual one, as
// written.
void TstGES::previsionDeLaFicha_data() {
  // The comparison is case sensitive: "FONASA B" gives "FONASA" and presets that option, while
  // "Fonasa tramo A" gives "Fonasa" and presets neither. A private patient also leaves both
  // options clear.
  QTest::addColumn<QString>("prevision");
  QTest::addColumn<bool>("fonasa");
  QTest::addColumn<bool>("isapre");
  QTest::newRow("FONASA B") << "FONASA B" << true << false;
  QTest::newRow("ISAPRE BANMÉDICA") << "ISAPRE BANMÉDICA" << false << true;
  QTest::newRow("Fonasa en minúsculas") << "Fonasa tramo A" << false << false;
  QTest::newRow("PARTICULAR") << "PARTICULAR" << false << false;
}

void TstGES::previsionDeLaFicha() {
  QFETCH(QString, prevision);
  QFETCH(bool, fonasa);
  QFETCH(bool, isapre);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  tv::FRfichaMedica2024* ficha = fichaDemo();
  // The text under test is added as a new last entry and then selected by position. This must
  // happen before the notice form opens, because the form takes its preset from the record as it
  // loads.
  ficha->COprevisiones->agrega(prevision, 999);
  ficha->COprevisiones->setCurrentIndex(ficha->COprevisiones->count() - 1);
  auto* w = abre<FRconstanciaGES>();
  QCOMPARE(w->OPfonasa->isChecked(), fonasa);
  QCOMPARE(w->OPisapre->isChecked(), isapre);
}

// The record's two phones, separated only when both are there.
void TstGES::telefonosDeLaFicha_data() {
  QTest::addColumn<QString>("telefono1");
  QTest::addColumn<QString>("telefono2");
  QTest::addColumn<QString>("muestra");
  QTest::newRow("los dos") << "+56 9 3333 4444"
                           << "22 555 1234"
                           << "+56 9 3333 4444/ 22 555 1234";
  QTest::newRow("solo el primero") << "+56 9 3333 4444"
                                   << ""
                                   << "+56 9 3333 4444";
  // A first phone made of a single space counts as missing, so neither the space nor the "/ "
  // separator may appear before the second phone.
  QTest::newRow("solo el segundo") << " "
                                   << "22 555 1234"
                                   << "22 555 1234";
  QTest::newRow("ninguno") << ""
                           << ""
                           << "";
}

void TstGES::telefonosDeLaFicha() {
  QFETCH(QString, telefono1);
  QFETCH(QString, telefono2);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  tv::FRfichaMedica2024* ficha = fichaDemo();
  // The phones are typed into the open record without saving it, so the label is built from what
  // the record shows on screen.
  ficha->TXtelefono1->setText(telefono1);
  ficha->TXtelefono2->setText(telefono2);
  auto* w = abre<FRconstanciaGES>();
  // QTEST compares the label with the "muestra" value of the current data row.
  QTEST(w->LBtelefonoPaciente->text(), "muestra");
}

// An empty mensaje means the form must be accepted. Most failing rows differ from the complete one
// in a single respect, so the message expected points to one check.
void TstGES::chequeosDelFormulario_data() {
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<QString>("run");
  QTest::addColumn<QString>("telefono");
  QTest::addColumn<bool>("prevision");
  QTest::addColumn<int>("problema");  // grid row chosen: 0 none, 1 general, 2 oncological
  QTest::addColumn<bool>("etapa");
  QTest::addColumn<bool>("atencion");
  QTest::addColumn<bool>("correo");
  QTest::addColumn<QString>("otros");
  QTest::addColumn<QString>("mensaje");
  QTest::newRow("completa") << ""
                            << ""
                            << "" << true << 1 << false << true << true << ""
                            << "";
  QTest::newRow("solo otros medios") << ""
                                     << ""
                                     << "" << true << 1 << false << true << false << "WhatsApp"
                                     << "";
  // One ticked stage is enough for an oncological problem, while a general problem must have none.
  // The rows "oncológico sin etapa" and "etapa sin oncológico" cover the two mismatches.
  QTest::newRow("oncológico con una etapa") << ""
                                            << ""
                                            << "" << true << 2 << true << true << true << ""
                                            << "";
  QTest::newRow("nombre sin RUN")
      << "Juana"
      << ""
      << "223344" << true << 1 << false << true << true << ""
      << "El Rut de la otra persona notificada tiene un error. Escribiste un nombre y se espera "
         "un RUT correcto.";
  // This RUN is valid, so the missing name is what gets reported. With a wrong digit and no name,
  // as in "RUN con dígito errado", the invalid RUN is reported instead, so that check takes
  // precedence.
  QTest::newRow("RUN sin nombre")
      << ""
      << "1234567-4"
      << "" << true << 1 << false << true << true << ""
      << "Te falta ingresar el nombre de la persona que recibirá la notificación, es decir, del "
         "representante.";
  const QString runInvalido =
      QStringLiteral("El RUT del representante que recibe la notificación no es válido");
  // The modulo 11 digit of 1234567 is 4: the weighted sum is 14+18+20+20+18+14+2 = 106, the
  // remainder is 7, and 11 - 7 = 4. Ending it in 5 must therefore be refused.
  QTest::newRow("RUN con dígito errado")
      << ""
      << "1234567-5"
      << "" << true << 1 << false << true << true << "" << runInvalido;
  // The digit is correct here: 8+9+8+5 = 30, the remainder is 8, and 11 - 8 = 3. The refusal is
  // therefore about length, and "123456-0" in a later row, with 8 characters, is accepted.
  QTest::newRow("RUN de 6 caracteres")
      << ""
      << "1234-3"
      << "" << true << 1 << false << true << true << "" << runInvalido;
  QTest::newRow("sin previsión") << ""
                                 << ""
                                 << "" << false << 1 << false << true << true << ""
                                 << "Te falta seleccionar previsión.";
  QTest::newRow("sin problema") << ""
                                << ""
                                << "" << true << 0 << false << true << true << ""
                                << "Revisa el nombre del Problema de Salud GES.";
  QTest::newRow("oncológico sin etapa")
      << ""
      << ""
      << "" << true << 2 << false << true << true << ""
      << "Revisa los CheckList del Problema de Salud GES oncológico, no tienes ninguno activado";
  QTest::newRow("etapa sin oncológico") << ""
                                        << ""
                                        << "" << true << 1 << true << true << true << ""
                                        << "Revisa el Problema de Salud GES oncológico";
  QTest::newRow("sin tipo de atención") << ""
                                        << ""
                                        << "" << true << 1 << false << false << true << ""
                                        << "Te falta indicar tipo de atención.";
  QTest::newRow("sin medio")
      << ""
      << ""
      << "" << true << 1 << false << true << false << ""
      << "Revisa medio de notificación al paciente, tienes que seleccionar al menos uno.";
  // Name and RUN are both right, so the missing phone is the one thing left to complain about.
  QTest::newRow("representante sin contacto")
      << "Juana"
      << "1234567-4"
      << "" << true << 1 << false << true << true << ""
      << "Has escrito nombre de persona que tomó conocimiento y te falta completar información "
         "de esta.";
  // The weighted sum for 123456 is 77, which leaves remainder 0 and gives the digit 0. This row
  // covers that special case as well as a short RUN that is still accepted.
  QTest::newRow("representante completo") << "Juana"
                                          << "123456-0"
                                          << "223344" << true << 1 << false << true << true << ""
                                          << "";
  QTest::newRow("RUN con puntos") << "Juana"
                                  << "12.345.678-5"
                                  << "223344" << true << 1 << false << true << true << ""
                                  << "";
  // Modulo 11 gives 7 for 80000001 (2 + 24 = 26, remainder 4, 11 - 4 = 7), yet the 9 must be
  // accepted. Numbers of this kind are exempt from the digit check, and applying it to them would
  // make this row fail.
  QTest::newRow("RUN provisorio con dígito errado")
      << "Juana"
      << "80000001-9"
      << "223344" << true << 1 << false << true << true << ""
      << "";
}

void TstGES::chequeosDelFormulario() {
  QFETCH(QString, nombre);
  QFETCH(QString, run);
  QFETCH(QString, telefono);
  QFETCH(bool, prevision);
  QFETCH(int, problema);
  QFETCH(bool, etapa);
  QFETCH(bool, atencion);
  QFETCH(bool, correo);
  QFETCH(QString, otros);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  fichaDemo();
  conProblemas();
  auto* w = abre<FRconstanciaGES>();
  // The heading and the two stored problems, which confirms that the row numbers used by the data
  // table exist.
  QCOMPARE(w->FGHges->Rows(), 3);
  // Saving stays disabled until a problem is chosen. The checks are called directly further down,
  // so the row without a problem can still be tested.
  QVERIFY(!w->BOgrabar->isEnabled());
  // The problem is chosen before the boxes are set, because choosing a row clears the stage ticks
  // of the previous one.
  if (problema > 0) eligeFila(w, problema);
  w->OPfonasa->setChecked(prevision);
  if (!prevision) {
    // Qt does not let the checked button of an auto-exclusive group be unchecked, so exclusivity
    // is turned off first. Otherwise the payment form preset from the record could remain and the
    // "sin previsión" row would not test anything.
    w->OPfonasa->setAutoExclusive(false);
    w->OPfonasa->setChecked(false);
    w->OPisapre->setChecked(false);
  }
  w->CHtratamientoOnco->setChecked(etapa);
  w->CHpresencial->setChecked(atencion);
  w->CHcorreoElectronicoNoti->setChecked(correo);
  w->TXotrosNoti->setText(otros);
  w->TXnombreOtraPersona->setText(nombre);
  w->TXrutOtraPersona->setText(run);
  w->TXtelefonoOtraPersona->setText(telefono);
  QCOMPARE(w->TodoCorrecto(), mensaje.isEmpty());
  QCOMPARE(w->mensajePendiente(), mensaje);
}

// The whole notice: an oncological problem after a general one, both attention types, only
// "other" means, a representative; stored with its 24 values and logged, the RUN then written
// with dots; the printed form carries the form's values and the legal texts, never the
// buttons, and each print is logged; saved again with the dotted RUN; listed and exported.
void TstGES::grabaImprimeYListaLaConstancia() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  SinEscritorio escritorio;
  QTemporaryDir temporal;
  // Temporary output goes to a folder that QTemporaryDir deletes when the test ends, so temporal
  // has to live until the PDF and the spreadsheet have been read.
  tv::sesion().parametros.gRutaTemporal = temporal.path();
  tv::FRfichaMedica2024* ficha = fichaDemo();
  // One phone only: the paper shows it with nothing after it.
  const QString telefono = QStringLiteral("+56 9 3333 4444");
  ficha->TXtelefono1->setText(telefono);
  ficha->TXtelefono2->clear();
  conProblemas();
  auto* w = abre<FRconstanciaGES>();
  QCOMPARE(w->LBrunPaciente->text(), QStringLiteral("9876543-3"));
  QCOMPARE(w->LBnombreCentro->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  // The general problem is chosen first on purpose, so that the later change to the oncological
  // one can show that nothing of it is left behind.
  eligeFila(w, 1);
  QVERIFY(w->BOgrabar->isEnabled());
  QCOMPARE(
      w->TXproblemaDeSaludGES->text(),
      QStringLiteral("HIPERTENSIÓN ARTERIAL PRIMARIA O ESENCIAL EN PERSONAS DE 15 AÑOS Y MÁS"));
  w->CHconfirmacion->setChecked(true);
  eligeFila(w, 2);
  // Changing the problem must clear both the name and the confirmation tick. A tick left over
  // would be stored with the wrong problem and would turn the second of the ten marks below into a
  // 1.
  QVERIFY(w->TXproblemaDeSaludGES->text().isEmpty() && !w->CHconfirmacion->isChecked());
  // isHidden() looks at each frame's own state, whereas isVisible() would also depend on the whole
  // form being on screen.
  QVERIFY(w->FrameProblemaSaludGES->isHidden() && !w->FrameProblemaSaludGESoncologico->isHidden());
  QCOMPARE(w->LBidGES->text(), QStringLiteral("8"));
  w->CHsospechaOnco->setChecked(true);
  w->CHtratamientoOnco->setChecked(true);
  w->OPisapre->setChecked(true);
  // The in-person box is not touched in this test, yet both attention types are printed and
  // stored, so the form opens with that one already ticked.
  w->CHteleconsulta->setChecked(true);
  // The quotes check that free text reaches the database unchanged, which is compared again after
  // the save.
  w->TXotrosNoti->setText(QStringLiteral("WhatsApp 'personal'"));
  w->TXnombreOtraPersona->setText(QStringLiteral("Juana Pérez"));
  w->TXrutOtraPersona->setText(QStringLiteral("1234567-4"));
  w->TXtelefonoOtraPersona->setText(QStringLiteral("+56 9 1234 5678"));

  QString pdf, textoEtiquetas;
  bool botonesDeVuelta = false;
  ModalesGuionados modales;
  // This runs while the print form is open inside the save. The form belongs to that moment, so
  // the callback copies out what the test needs and the comparisons are made after the save
  // returns.
  modales.al(QStringLiteral("FRimprimirGES"), [&](QDialog* d) {
    auto* imp = static_cast<FRimprimirGES*>(d);
    textoEtiquetas = imp->LBproblemaDeSaludGESoncologiico->text() + "|" +
                     imp->LBtratamientoGESoncologico->text() + "|" +
                     imp->LBsospechaGESoncologico->text() + "|" +
                     imp->LBetapificacionGESoncologico->text() + "|" +
                     imp->LBproblemaDeSaludGES->text() + "|" + imp->LBisapre->text() + "|" +
                     imp->LBfonasa->text() + "|" + imp->LBatencionPresencial->text() +
                     imp->LBteleconsulta->text() + "|" + imp->LBnotificoXcorreoElectronico->text() +
                     imp->LBnotificoXcartaCertificada->text() + "|" + imp->LBrunOtraPersona->text();
    // The form is really shown because isVisible() is false for buttons of a window that is not on
    // screen, which would spoil the check that they come back after printing.
    imp->resize(900, 1000);
    imp->show();
    imp->BOimprimir_Click();
    botonesDeVuelta = imp->BOimprimir->isVisible() && imp->BOsalir->isVisible();
    // The path is read before leaving the form, while the form that holds it is still available.
    pdf = imp->ultimoPdf();
    imp->BOsalir_Click();
    return int(QDialog::Accepted);
  });
  // The call returns after the scripted print form has closed, so the labels, the PDF path and the
  // button check are all filled in by the next line.
  w->BOgrabar_Click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRimprimirGES")});
  // Empty places between bars are boxes that must stay blank. After the problem come treatment X,
  // suspicion X, no staging, no general problem, Isapre X, no Fonasa, both attention types as XX,
  // neither mail nor letter, and the dotted RUN.
  QCOMPARE(textoEtiquetas,
           QStringLiteral("CÁNCER DE MAMA EN PERSONAS DE 15 AÑOS Y MÁS|X|X|||X||XX||1.234.567-4"));
  QVERIFY(botonesDeVuelta);

  // The 24 values, as stored.
  const plat::Filas c = BaseDeDatos::consulta(QStringLiteral("SELECT * FROM constancias_ges"));
  QCOMPARE(c.size(), 1);
  QCOMPARE(c.valor(QStringLiteral("codigo_centro")).toInt(), agenda_prueba::centroDemo());
  QCOMPARE(c.valor(QStringLiteral("ficha_paciente")).toInt(), numeroFichaDemo());
  QCOMPARE(c.texto(QStringLiteral("prevision")), QStringLiteral("ISAPRE"));
  QCOMPARE(c.valor(QStringLiteral("codigo_ges")).toInt(), 8);
  QStringList marcas;
  // The marks are joined in this order, so 1001001100 reads as suspicion and treatment on,
  // in-person and remote attention on, and the rest off. Changing the order of the names changes
  // the expected text.
  for (const char* m :
       {"sospecha", "confirmacion", "etapificacion", "tratamiento", "seguimiento", "rehabilitacion",
        "presencial", "teleconsulta", "notifica_correo", "notifica_carta"})
    marcas << c.texto(QLatin1String(m));
  QCOMPARE(marcas.join(QString()), QStringLiteral("1001001100"));
  // The notice carries the time of saving. Two minutes either way leave room for a slow run.
  QVERIFY(qAbs(c.valor(QStringLiteral("fecha_notificacion"))
                   .toDateTime()
                   .secsTo(QDateTime::currentDateTime())) < 120);
  QCOMPARE(c.texto(QStringLiteral("notifica_otros")), QStringLiteral("WhatsApp 'personal'"));
  QCOMPARE(c.texto(QStringLiteral("nombre_representante")), QStringLiteral("Juana Pérez"));
  // The RUN typed as one text is stored as a number and a separate check digit. The digit is text
  // because a RUN can also end in K.
  QCOMPARE(c.valor(QStringLiteral("rut_representante")).toInt(), 1234567);
  QCOMPARE(c.texto(QStringLiteral("dv_representante")), QStringLiteral("4"));
  QCOMPARE(c.texto(QStringLiteral("telefono_representante")), QStringLiteral("+56 9 1234 5678"));
  QCOMPARE(c.valor(QStringLiteral("id_representante")).toInt(), 0);
  QCOMPARE(acciones(QStringLiteral("GRABA CONSTANCIA GES")),
           QStringList{QStringLiteral("GRABA CONSTANCIA GES 9876543-3")});
  QCOMPARE(acciones(QStringLiteral("IMPRIME CONSTANCIA GES")),
           QStringList{QStringLiteral("IMPRIME CONSTANCIA GES 9876543-3")});
  // After saving, the form shows the RUN with dots and disables saving, so a second click cannot
  // store the same notice again until a problem is chosen once more.
  QCOMPARE(w->TXrutOtraPersona->text(), QStringLiteral("1.234.567-4"));
  QVERIFY(!w->BOgrabar->isEnabled());

  // The paper, read back from the PDF.
  QVERIFY(!pdf.isEmpty());
  // Printing asks for exactly one document to be opened, and it is the same PDF that the form
  // reports.
  QCOMPARE(escritorio.abiertos, QStringList{pdf});
  const QString papel = textoDelPdf(pdf);
  for (const QString& t :
       {QStringLiteral("Formulario de constancia información paciente GES"),
        QStringLiteral("(Artículo 24°, Ley 19.966)"), QStringLiteral("Datos del prestador"),
        QStringLiteral("CENTRO MÉDICO PROVIDENCIA"), QStringLiteral("9876543-3"),
        QStringLiteral("CÁNCER DE MAMA EN PERSONAS DE 15 AÑOS Y MÁS"),
        QStringLiteral("Juana Pérez"), QStringLiteral("1.234.567-4"),
        QStringLiteral("Informé Problema Salud GES"), QStringLiteral("Tomé conocimiento*"),
        QStringLiteral("Superintendencia de Salud.")})
    QVERIFY2(papel.contains(t), qPrintable(t + QStringLiteral(" ⟶ ") + papel.right(900)));
  // simplified() turns line breaks and repeated spaces into single spaces, so the legal text is
  // compared by its words and not by its layout.
  QVERIFY2(papel.contains(tv::FRimprimirGES::TextoConstancia().simplified()), qPrintable(papel));
  // The button captions must be absent from the paper, which together with botonesDeVuelta shows
  // that they are hidden for the print and then restored.
  QVERIFY(!papel.contains(QStringLiteral("Imprimir")) && !papel.contains(QStringLiteral("Salir")));
  QVERIFY2(papel.contains(telefono) && !papel.contains(telefono + QStringLiteral("/")),
           qPrintable(papel));

  // Saved again as it stands (the RUN with its dots) after choosing the row again.
  ModalesGuionados otra;
  // This time the print form is accepted at once without printing, since the second save is about
  // the stored row.
  otra.al(QStringLiteral("FRimprimirGES"), [](QDialog*) { return int(QDialog::Accepted); });
  // Choosing the row enables saving again but clears the stages, so one has to be ticked before
  // the oncological check can pass. The representative's details stay as they were.
  eligeFila(w, 2);
  w->CHtratamientoOnco->setChecked(true);
  w->BOgrabar_Click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  // Both rows match the same number and digit, which proves that "1.234.567-4" is read back as
  // 1234567 and 4 just like the undotted form.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM constancias_ges WHERE "
                                 "rut_representante = 1234567 AND dv_representante = '4'")),
           2);

  // The history lists both notices and exports them with its three titles.
  int filas = 0;
  QString problema, planilla;
  ModalesGuionados historial;
  // As with printing, the history form is used inside its callback, and the spreadsheet path is
  // taken right after the export that sets it.
  historial.al(QStringLiteral("FRhistorialGES"), [&](QDialog* d) {
    auto* h = static_cast<FRhistorialGES*>(d);
    filas = h->FGHges->Rows();
    problema = h->FGHges->texto(1, 4);
    h->BOexcel_Click();
    planilla = h->ultimaPlanilla();
    return int(QDialog::Accepted);
  });
  w->BOhistorial_Click();
  // One heading row and the two notices saved above.
  QCOMPARE(filas, 3);
  QCOMPARE(problema, QStringLiteral("CÁNCER DE MAMA EN PERSONAS DE 15 AÑOS Y MÁS"));
  const QJsonObject libro = LeeLibro(planilla);
  QCOMPARE(ValorCelda(libro, QStringLiteral("A1")),
           QStringLiteral("HISTORIAL DE CONSTANCIAS GES DEL PACIENTE"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("A2")), QStringLiteral("RDA: Red Demo"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("A3")),
           QStringLiteral("Paciente: ") + ficha->TXnombre->text() + QStringLiteral(" Ficha: ") +
               QString::number(numeroFichaDemo()));
  // The three titles take the first rows, and the notices fall in rows 5 and 6. Grid columns keep
  // their position, so column 4, the problem, becomes D.
  QCOMPARE(ValorCelda(libro, QStringLiteral("B5")), QStringLiteral("ISAPRE"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("D6")),
           QStringLiteral("CÁNCER DE MAMA EN PERSONAS DE 15 AÑOS Y MÁS"));
  QCOMPARE(historial.abiertas(), QStringList{QStringLiteral("FRhistorialGES")});
}

// A notice the database refuses: the error shown once, nothing stored or logged, no printed
// form, "Grabar" usable again; a patient without notices has an empty history.
void TstGES::grabacionRechazadaNoImprime() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  fichaDemo();
  conProblemas();
  // The constraint makes the database itself refuse any notice sent by letter. The form's own
  // checks still pass, so the failure happens at the moment of storing.
  base.sql(
      QStringLiteral("ALTER TABLE constancias_ges ADD CONSTRAINT sin_cartas "
                     "CHECK (notifica_carta = 0)"));
  auto* w = abre<FRconstanciaGES>();
  eligeFila(w, 1);
  w->OPfonasa->setChecked(true);
  // This tick satisfies the form's demand for a means of notification and is also the value that
  // breaks the constraint.
  w->CHcartaCertificadaNoti->setChecked(true);
  // No dialog is scripted, but this must exist before the click so that a print form opened by
  // mistake would show up in its list.
  ModalesGuionados modales;
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(modales.abiertas().isEmpty());
  // The notice and its log entry go together: after a refusal neither may exist, or the log would
  // claim a save that did not happen.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM constancias_ges")), 0);
  QCOMPARE(acciones(QStringLiteral("GRABA CONSTANCIA GES")), QStringList());
  QVERIFY(w->BOgrabar->isEnabled());

  // The database error is cleared from the list so that the last check sees just the message from
  // the export.
  dialogos.limpia();
  auto* h = abre<FRhistorialGES>();
  // Only the heading is present, and exporting then answers with a message telling the user there
  // is no information.
  QCOMPARE(h->FGHges->Rows(), 1);
  h->BOexcel_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Sin información")});
}

// QTEST_MAIN supplies main() with the Qt application that the forms need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstGES)
#include "tst_ges.moc"
