// The record's document tab: a set started from the demo doctor's lists, each kind of
// document issued (its text, its stored items, its record-log rows and what the sheet is
// handed), each issue kept and the record's save storing nothing twice, a store the database
// refuses opening no sheet, the refusals before issuing, the budget's money format and total,
// the marks and the cell editor, and the set that starts by itself.
#include <QtTest>

#include "catalogues/FRfichaCirugia.h"
#include "comunes/Pesos.h"
#include "comunes/Sesion.h"
#include "documents/PanelDocumentos.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PermisosObservados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;
using tv::PanelDocumentos;

namespace {

// The leading blank is part of the value, because expected log rows are built as action, name and
// this constant. A prescription item without a medicine therefore reads "GRABA Receta ", then "
// 9876543-3", with two blanks in a row.
const QString kRut = QStringLiteral(" 9876543-3");
// Must match a name in the demo doctor's surgery list letter for letter, accent included:
// eligeCirugia looks it up with findText, which answers -1 for an unknown name, and the combo
// would then have no selection.
const QString kHernia = QStringLiteral("HERNIOPLASTÍA INGUINAL");
const QString kParacetamol = QStringLiteral("PARACETAMOL 500 MG COMPRIMIDO");
const QString kClinica = QStringLiteral("CLÍNICA SANTA MARÍA");

// The demo doctor's own medicines and clinic (the demo gives him none).
void listasDelDoctor(BaseDePrueba& base) {
  base.sql(QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre) VALUES "
                          "('medico@demo.cl', ?), ('medico@demo.cl', 'AMOXICILINA 500 MG')"),
           {kParacetamol});
  base.sql(QStringLiteral("INSERT INTO set_clinicas (setcli_login, setcli_nombre) VALUES "
                          "('medico@demo.cl', ?)"),
           {kClinica});
}

// The doctor's lists, then the record on the demo patient's consultation of 2 October 2024,
// 11:15, with a set started by "Consulta".
FRfichaMedica2024* fichaConSet(BaseDePrueba& base) {
  // The lists go into the database before the set is started, because starting it is what fills
  // the tab's combos and grids. Rows added afterwards would not be in the set these tests work on.
  listasDelDoctor(base);
  FRfichaMedica2024* w = fichaDemo();
  w->BOnuevoSET_Click();
  return w;
}

// The handler is called explicitly because Qt reports no index change when the same entry is set
// again. This way choosing a surgery a second time really runs the choice twice, which
// presupuestoYTotal relies on.
void eligeCirugia(PanelDocumentos* p, const QString& nombre) {
  p->CBcirugiaSET->setCurrentIndex(p->CBcirugiaSET->findText(nombre));
  p->CBcirugiaSET_Click();
}

// The click handlers take no argument and work on the grid's current cell, so the cell has to be
// set first. Column 2 holds the "SI"/"NO" mark and row 0 the headings, so useful rows start at 1.
// The member pointer lets the exam and imaging grids share this helper.
void marca(plat::FlexGrid* g, int fila, void (PanelDocumentos::*click)(), PanelDocumentos* p) {
  g->setCurrentCell(fila, 2);
  (p->*click)();
}

// The tab made ready for the document of print button i.
void prepara(PanelDocumentos* p, int i) {
  // The cases follow the indices of BOimprimirSET. A set must already be in course, as the grids
  // and the surgery combo are empty without one. Call it once per set for cases 0 and 6: a second
  // call would click the same marks again and switch them off.
  switch (i) {
    case 0:
      // Rows 2 and 5 are not adjacent, so the test also shows that the unmarked rows between them
      // are left out. The document lists the marked ones in grid order.
      marca(p->FGexaSET, 2, &PanelDocumentos::FGexaSET_Click, p);
      marca(p->FGexaSET, 5, &PanelDocumentos::FGexaSET_Click, p);
      break;
    case 1:
      // setChecked does not emit clicked(), so the handler that follows the box has to be called
      // by hand. The same goes for the control box in case 4.
      p->CHecgSET->setChecked(true);
      p->CHecgSET_Click();
      p->TXglosaECG->setPlainText(QStringLiteral("Reposo previo"));
      break;
    case 2:
      // The surgery comes first because its choice brings its own data into the tab. The "8 horas"
      // of fasting in the expected order is not typed here; it comes from the chosen surgery.
      eligeCirugia(p, kHernia);
      p->CBclinicaSET->setCurrentText(kClinica);
      p->TXfechaCirugiaSET->setDate(QDate(2024, 11, 5));
      p->TXhoraCirugiaSET->setTime(QTime(8, 30));
      p->TXindCirSET->setPlainText(QStringLiteral("Llevar exámenes"));
      break;
    case 3:
      p->CBmedSET[0]->setCurrentText(kParacetamol);
      p->CBposologiaSET[0]->setCurrentText(QStringLiteral("1 comprimido cada 8 horas"));
      p->CBplazoSET[0]->setCurrentText(QStringLiteral("por 5 días"));
      p->TXglosaRecetaSET[2]->setText(QStringLiteral("Reposo relativo"));
      break;
    case 4:
      p->CHcontrolSET->setChecked(true);
      p->CHcontrolSET_Click();
      p->TXfechaControlSET->setDate(QDate(2024, 10, 20));
      // The line break is a bare "\n" on purpose: both the printed text and the stored item are
      // expected to hold it as "\r\n".
      p->TXcontrolSET->setPlainText(QStringLiteral("Traer carnet\nen ayunas"));
      break;
    // The budget and the surgery detail both need a chosen surgery, so they share a preparation.
    // The date shows only in the detail's text; the budget's has none.
    case 5:
    case 7:
      eligeCirugia(p, kHernia);
      p->TXfechaCirugiaSET->setDate(QDate(2024, 11, 5));
      break;
    case 6:
      marca(p->FGevalSET, 1, &PanelDocumentos::FGevalSET_Click, p);
      break;
  }
}

// The stored items: "kind|name|clarification|glosa", in the order they were stored.
QStringList items() {
  // In SQL, joining with || gives NULL as soon as one part is NULL, and that would arrive here as
  // an empty string. Comparing with "Receta|||Reposo relativo" therefore also proves that the
  // blank columns are stored as empty text and not as NULL. Ordering by set_id gives the order of
  // storing.
  QStringList r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(
           QStringLiteral("SELECT set_tipo || '|' || set_nombre || '|' || set_aclaracion || '|' "
                          "|| set_glosa FROM set_paciente ORDER BY set_id")))
    r << f.value(0).toString();
  return r;
}

// Counts over the whole table, whatever the issue or consultation, so two issues of a two-item
// prescription give 4.
int itemsDe(const QString& tipo) {
  return cuenta(QStringLiteral("SELECT count(*) FROM set_paciente WHERE set_tipo = ?"), {tipo});
}

}  // namespace

// The class has no fields: each test, and each data row, builds its own database, scripted dialogs
// and record as locals, so no case depends on what another one left.
class TstPestanaDocumentos : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init and cleanup around every data row as well as every plain test. The
  // program's state shared through tv::sesion() is thus reset between the rows of one table too.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
  // Renaming one without the other leaves the test without its table, and QFETCH then fails.
  void emiteCadaTipo_data();
  void emiteCadaTipo();
  void cadaEmisionSeGuardaYLaGrabacionNoRepite();
  void almacenRechazadoNoAbreHoja();
  void grabacionConDocumentoRechazadoNoGuardaLaConsulta();
  void rechazosAntesDeEmitir_data();
  void rechazosAntesDeEmitir();
  void formatoDePesos_data();
  void formatoDePesos();
  void presupuestoYTotal_data();
  void presupuestoYTotal();
  void marcasYEdicionDeCeldas();
  void setAutomatico();
  void listasSetDelUsuarioDeLaSesion();
  void plazosPorSuNumero_data();
  void plazosPorSuNumero();
  void siguenAlPacienteCargado();
};

void TstPestanaDocumentos::emiteCadaTipo_data() {
  // "indice" is the print button, "texto" the exact text handed to the sheet, "guardados" the
  // stored items in the form given by items(), "log" the record-log rows in order and "hoja" the
  // document type the sheet is told.
  QTest::addColumn<int>("indice");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QStringList>("guardados");
  QTest::addColumn<QStringList>("log");
  QTest::addColumn<QString>("hoja");
  const QString e = QStringLiteral("GRABA Orden de Examen ");
  // Each marked exam becomes one item and one log row, while the text is a single document with
  // one name per line. The clarification is the mark itself, "SI", and the note is a full stop
  // because exams carry none.
  QTest::newRow("exámenes") << 0 << "PERFIL BIOQUÍMICO\r\nHEMOGLOBINA GLICOSILADA\r\n"
                            << QStringList{"Orden de Examen|PERFIL BIOQUÍMICO|SI|.",
                                           "Orden de Examen|HEMOGLOBINA GLICOSILADA|SI|."}
                            << QStringList{e + "PERFIL BIOQUÍMICO" + kRut,
                                           e + "HEMOGLOBINA GLICOSILADA" + kRut}
                            << "Examenes";
  QTest::newRow("ECG") << 1 << "\r\nElectrocardiograma\r\n\r\nReposo previo\r\n"
                       << QStringList{"Orden de ECG|Orden de ECG|SI|Reposo previo"}
                       << QStringList{"GRABA Orden de ECG" + kRut} << "ECG";
  // The expected text fixes the formats: the date is padded (05-11-2024) but the hour is not (8:30
  // for QTime(8, 30)). The clinic, date and hour appear only in the text; the item keeps the
  // surgery, the fasting and the instructions.
  QTest::newRow("orden de cirugía")
      << 2
      << "\r\nHospitalización en : CLÍNICA SANTA MARÍA\r\nFecha  de  Cirugía : 05-11-2024\r\n"
         "Hora   de  Cirugía : 8:30\r\nCirugía Planificada: HERNIOPLASTÍA INGUINAL\r\n"
         "             Ayuno : 8 horas\r\nIndicaciones Generales: \r\nLlevar exámenes"
      << QStringList{"Orden de Cirugia|HERNIOPLASTÍA INGUINAL|8 horas|Llevar exámenes"}
      << QStringList{"GRABA Orden de Cirugia HERNIOPLASTÍA INGUINAL" + kRut} << "Orden cirugia";
  // Line 0 coded, line 2 only a free text: the second item has no medicine, and its log row
  // ends in the blank.
  QTest::newRow("receta")
      << 3
      << "PARACETAMOL 500 MG COMPRIMIDO\r\n1 comprimido cada 8 horas, por 5 días.\r\n"
         "Reposo relativo\r\n\r\n"
      << QStringList{"Receta|PARACETAMOL 500 MG COMPRIMIDO|1 comprimido cada 8 horas / por 5 "
                     "días|",
                     "Receta|||Reposo relativo"}
      << QStringList{"GRABA Receta PARACETAMOL 500 MG COMPRIMIDO" + kRut, "GRABA Receta " + kRut}
      << "Receta";
  // The item's clarification holds the appointment's date and its note the instructions, with the
  // line break already turned into "\r\n".
  QTest::newRow("control")
      << 4
      << "\r\nFecha de Control: 20-10-2024\r\n\r\nCitación a Control\r\n\r\nTraer carnet\r\nen "
         "ayunas\r\n"
      << QStringList{"Citacion a Control|Control|20-10-2024|Traer carnet\r\nen ayunas"}
      << QStringList{"GRABA Citacion a ControlCONTROL" + kRut} << "Control";
  // One budget stores two kinds of item, four costs and then six bank details, all under a single
  // issue. The label is the item's name and the value its clarification. The total is stored as an
  // item of its own: 900.000 + 1.200.000 + 180.000 = 2.280.000.
  const QString c = QStringLiteral("GRABA Costos de Cirugia ");
  const QString b = QStringLiteral("GRABA Datos Bancarios ");
  QTest::newRow("presupuesto")
      << 5
      << "Honorarios Médicos Quirúrgicos:\t\t$900.000\r\nCosto estimado clínica:\t\t$1.200.000\r\n"
         "Prótesis:\t\t$180.000\r\nCosto Total:\t\t$2.280.000\r\n\r\nDATOS BANCARIOS\r\n"
         "Cuenta Corriente\r\nBanco del Estado de Chile\r\n000123456789\r\nJUAN PÉREZ SOTO\r\n"
         "12345678-5\r\nmedico@demo.cl\r\n"
      << QStringList{"Costos de Cirugia|Honorarios Médicos Quirúrgicos:|$900.000|.",
                     "Costos de Cirugia|Costo estimado clínica:|$1.200.000|.",
                     "Costos de Cirugia|Prótesis:|$180.000|.",
                     "Costos de Cirugia|Costo Total:|$2.280.000|.",
                     "Datos Bancarios|Tipo:|Cuenta Corriente|.",
                     "Datos Bancarios|Banco:|Banco del Estado de Chile|.",
                     "Datos Bancarios|Número:|000123456789|.",
                     "Datos Bancarios|Titular:|JUAN PÉREZ SOTO|.",
                     "Datos Bancarios|RUT:|12345678-5|.",
                     "Datos Bancarios|E-mail:|medico@demo.cl|."}
      << QStringList{c + "Honorarios Médicos Quirúrgicos:" + kRut,
                     c + "Costo estimado clínica:" + kRut,
                     c + "Prótesis:" + kRut,
                     c + "Costo Total:" + kRut,
                     b + "Tipo:" + kRut,
                     b + "Banco:" + kRut,
                     b + "Número:" + kRut,
                     b + "Titular:" + kRut,
                     b + "RUT:" + kRut,
                     b + "E-mail:" + kRut}
      << "Presupuesto";
  QTest::newRow("imagenología")
      << 6 << "\r\nRADIOGRAFÍA DE TÓRAX AP Y LATERAL\r\nTraer exámenes anteriores."
      << QStringList{"Orden para Evaluacion|RADIOGRAFÍA DE TÓRAX AP Y LATERAL|SI|Traer exámenes "
                     "anteriores."}
      << QStringList{"GRABA Orden para Evaluacion RADIOGRAFÍA DE TÓRAX AP Y LATERAL" + kRut}
      << "Imagenologia";
  // The text shows seven values but only six items are expected: the surgery's date is printed and
  // not stored as an item. Only the code and the date are printed with their labels; the other
  // values are indented by 13 blanks.
  const QString d = QStringLiteral("GRABA Detalles de Cirugia ");
  const QString blancos(13, QLatin1Char(' '));
  QTest::newRow("detalle de cirugía")
      << 7
      << "\r\nCódigo:\t1802003\r\n\r\nFecha  :\t05-11-2024\r\n\r\n" + blancos +
             "Ambulatoria\r\n\r\n" + blancos + "Raquídea\r\n\r\n" + blancos +
             "Pabellón de cirugía mayor ambulatoria\r\n\r\n" + blancos +
             "Cirujano, ayudante, anestesista\r\n\r\n" + blancos + "FONASA e ISAPRE\r\n\r\n"
      << QStringList{"Detalles de Cirugia|Código:|1802003|.",
                     "Detalles de Cirugia|Hospitalización:|Ambulatoria|.",
                     "Detalles de Cirugia|Anestesia:|Raquídea|.",
                     "Detalles de Cirugia|Pabellón:|Pabellón de cirugía mayor ambulatoria|.",
                     "Detalles de Cirugia|Equipo:|Cirujano, ayudante, anestesista|.",
                     "Detalles de Cirugia|Previsión:|FONASA e ISAPRE|."}
      << QStringList{d + "Código:" + kRut,   d + "Hospitalización:" + kRut, d + "Anestesia:" + kRut,
                     d + "Pabellón:" + kRut, d + "Equipo:" + kRut,          d + "Previsión:" + kRut}
      << "Detalle cirugia";
}

void TstPestanaDocumentos::emiteCadaTipo() {
  QFETCH(int, indice);
  QFETCH(QString, texto);
  QFETCH(QStringList, guardados);
  QFETCH(QStringList, log);
  QFETCH(QString, hoja);
  // Declared first so that it is destroyed last: C++ destroys locals in reverse order, and the
  // scripted dialogs and observers below go before the database does.
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  PanelDocumentos* p = w->documentos();
  QVERIFY(p->SETenCurso());
  prepara(p, indice);
  // Forgets whatever was told while the record was opened and the set prepared, so the check after
  // the click concerns the issue alone.
  dialogos.limpia();
  PermisosObservados permisos;
  ModalesGuionados modales;  // the sheet, where the program has it, closed at once
  // A Qt button ignores click() while it is disabled, so this line also depends on the preparation
  // having enabled the button. If it had not, nothing would be stored and the comparison of the
  // items would fail.
  w->BOimprimirSET[indice]->click();

  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(items(), guardados);
  // items() shows neither patient, date nor author. Counting again with those three conditions and
  // expecting the same number proves that every stored row belongs to this consultation and this
  // doctor.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM set_paciente WHERE set_fecha_consulta = "
                                 "'2024-10-02 11:15:00' AND set_login = 'medico@demo.cl' AND "
                                 "set_ficha_paciente = ?"),
                  {numeroFichaDemo()}),
           guardados.size());
  // One issue, every item of it with the text the sheet was handed.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(DISTINCT set_emision) FROM set_paciente WHERE "
                                 "set_texto = ?"),
                  {texto}),
           1);
  // IS DISTINCT FROM treats NULL as a different value, whereas <> would skip rows without a text.
  // Zero here means that no item lacks the text, which the count above could not show.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM set_paciente WHERE set_texto IS DISTINCT "
                                 "FROM ?"),
                  {texto}),
           0);
  QCOMPARE(acciones(QStringLiteral("GRABA ")), log);
  // The hand-over, then the sheet asked for by its name.
  const tv::Sesion::Documento& h = tv::sesion().documento;
  // The sheet receives its document through these shared session fields and not through arguments,
  // so they are read after the click, exactly as the issue left them.
  QCOMPARE(h.gFormularioOrigenReceta, QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(h.gTextoAImprimir, texto);
  QCOMPARE(h.gTipoDocumento, hoja);
  QCOMPARE(h.fecha, QDate(2024, 10, 2));
  // The two values are those of the last permission lookup, login and form name. Finding
  // FRmiReceta there shows that the sheet was asked for, without needing the sheet itself to stay
  // open.
  QCOMPARE(permisos.ultimaConsulta(),
           (QVariantList{QStringLiteral("medico@demo.cl"), QStringLiteral("FRmiReceta")}));
  // The set stays as it was, the button is back.
  QVERIFY(!w->BOimprimirSET[indice]->isHidden());
  QVERIFY(p->SETenCurso());
}

// Issuing the prescription twice keeps both issues, each with its items; saving the
// consultation then stores nothing of it again (it stands as last issued), but stores what
// was composed and never issued (a marked exam), in the consultation's own transaction, and
// clears the set.
void TstPestanaDocumentos::cadaEmisionSeGuardaYLaGrabacionNoRepite() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  PanelDocumentos* p = w->documentos();
  ModalesGuionados hoja;
  prepara(p, 3);
  w->BOimprimirSET[3]->click();
  p->TXglosaRecetaSET[2]->setText(QStringLiteral("Reposo absoluto"));
  w->BOimprimirSET[3]->click();
  QCOMPARE(
      items(),
      (QStringList{"Receta|PARACETAMOL 500 MG COMPRIMIDO|1 comprimido cada 8 horas / por 5 días|",
                   "Receta|||Reposo relativo",
                   "Receta|PARACETAMOL 500 MG COMPRIMIDO|1 comprimido cada 8 horas / por 5 días|",
                   "Receta|||Reposo absoluto"}));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(DISTINCT set_emision) FROM set_paciente")), 2);
  marca(p->FGexaSET, 1, &PanelDocumentos::FGexaSET_Click, p);
  // The name is read before the save, because a successful save empties the grid and the cell
  // would no longer be there to compare with.
  const QString examen = p->FGexaSET->texto(1, 1);
  dialogos.limpia();
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("La grabación fue un éxito!")});
  QCOMPARE(itemsDe(QStringLiteral("Receta")), 4);
  QCOMPARE(items().filter(QStringLiteral("Orden de Examen|")),
           QStringList{QStringLiteral("Orden de Examen|") + examen + QStringLiteral("|SI|.")});
  // The prefix includes the medicine's name, so the rows of the free-text items are left out: one
  // match per issue makes 2. A third would mean that the save had logged the prescription again.
  QCOMPARE(acciones(QStringLiteral("GRABA Receta PARACETAMOL")).size(), 2);
  // The exam order is kept with the text it would print.
  QCOMPARE(escalarPrueba(QStringLiteral("SELECT set_texto FROM set_paciente WHERE set_tipo = "
                                        "'Orden de Examen'"))
               .toString(),
           examen + QStringLiteral("\r\n"));
  // The set is over: lists empty, buttons ready for the next one.
  QVERIFY(!p->SETenCurso());
  QCOMPARE(p->CBmedSET[0]->count(), 0);
  // Rows() counts the heading row, so 1 means a grid with no exams.
  QCOMPARE(p->FGexaSET->Rows(), 1);
}

// The database refuses an item: the error is shown once, nothing of the document is kept or
// logged, and no sheet is asked for.
void TstPestanaDocumentos::almacenRechazadoNoAbreHoja() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // The trigger refuses only items with an empty name. The prescription prepared below has a named
  // item first and an unnamed one second, so the first passes and the second fails. An empty table
  // afterwards proves that the whole document is undone and not just the refused row.
  base.sql(QStringLiteral(
      "CREATE FUNCTION rechaza_item() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
      "NEW.set_nombre = '' THEN RAISE EXCEPTION 'ítem rechazado'; END IF; RETURN NEW; END $$"));
  base.sql(
      QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON set_paciente FOR EACH ROW "
                     "EXECUTE FUNCTION rechaza_item()"));
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  prepara(w->documentos(), 3);
  dialogos.limpia();
  // Created right before the click, so the lookups made while opening the record are not in its
  // list and an empty list means that the issue never got as far as asking for the sheet.
  PermisosObservados permisos;
  w->BOimprimirSET[3]->click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos()[0].contains(QStringLiteral("ítem rechazado")));
  QCOMPARE(items(), QStringList());
  QCOMPARE(acciones(QStringLiteral("GRABA ")), QStringList());
  QVERIFY(permisos.vistos().isEmpty());
  // The hand-over fields are still blank, so the session is filled only after the store has
  // succeeded. Otherwise a sheet opened later could show a document that was never kept.
  QCOMPARE(tv::sesion().documento.gTextoAImprimir, QString());
  QVERIFY(!w->BOimprimirSET[3]->isHidden());
  QCOMPARE(w->TXglosaRecetaSET[2]->text(), QStringLiteral("Reposo relativo"));
}

// The consultation and its set's documents are one save: a document the database refuses
// leaves the consultation as it was stored, and the screen as it was typed.
void TstPestanaDocumentos::grabacionConDocumentoRechazadoNoGuardaLaConsulta() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Unlike the trigger of the previous test, this one refuses every insert, so a single marked
  // exam is enough to make the save fail.
  base.sql(QStringLiteral(
      "CREATE FUNCTION rechaza_item() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
      "EXCEPTION 'documento rechazado'; END $$"));
  base.sql(
      QStringLiteral("CREATE TRIGGER rechaza BEFORE INSERT ON set_paciente FOR EACH ROW "
                     "EXECUTE FUNCTION rechaza_item()"));
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  PanelDocumentos* p = w->documentos();
  // Reads the stored value straight from the table each time it is called, which lets the same
  // consultation be compared before and after the failed save.
  const auto anamnesis = [] {
    return escalarPrueba(QStringLiteral("SELECT anamnesis FROM consultas_paciente WHERE "
                                        "fecha_consulta = '2024-10-02 11:15:00'"))
        .toString();
  };
  const QString antes = anamnesis();
  // The mark is what gives the save a document to store. Without it nothing would be inserted into
  // set_paciente, the trigger would not fire and the consultation would be saved normally.
  marca(p->FGexaSET, 1, &PanelDocumentos::FGexaSET_Click, p);
  w->TXanamnesis->setPlainText(QStringLiteral("Cambio con su orden de exámenes"));
  dialogos.limpia();
  w->BOgrabar_Click();
  // Exactly one message, the database's error: the usual success message must not follow it.
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos()[0].contains(QStringLiteral("documento rechazado")));
  QCOMPARE(anamnesis(), antes);
  QCOMPARE(items(), QStringList());
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("Cambio con su orden de exámenes"));
  QVERIFY(p->SETenCurso());
  // The mark is still there along with the typed text, so the doctor can save again without
  // composing the set a second time.
  QCOMPARE(p->FGexaSET->texto(1, 2), QStringLiteral("SI"));
}

void TstPestanaDocumentos::rechazosAntesDeEmitir_data() {
  // "campo" names the field of the record that is altered before the click and "valor" what is put
  // in it. An empty "campo" alters nothing and leaves the tab as the set started, to reach the
  // refusals about missing content.
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<int>("indice");
  QTest::addColumn<QString>("mensaje");
  const QString rol =
      QStringLiteral("USTED NO TIENE ROL DE USUARIO MÉDICO !. NO PUEDE GRABAR NI IMPRIMIR EL SET.");
  QTest::newRow("ficha nueva")
      << "TXfichaRDA"
      << "0" << 3
      << "Usted está ingresando una Ficha Nueva, primero Grábela, luego podrá imprimir en el SET";
  QTest::newRow("rol con mayúscula") << "LBrol"
                                     << "Médico" << 3 << rol;
  // No exam is marked in this row, yet the expected message is the one about the role. This fixes
  // the order of the checks: the role is looked at before the content.
  QTest::newRow("secretaria") << "LBrol"
                              << "secretaria" << 0 << rol;
  // This case changes two fields, as the test also sets the role to "Superusuario". That role gets
  // past the role check, so the refusal comes from the user code differing from the document's
  // author.
  QTest::newRow("Superusuario de otro profesional")
      << "LBcodigoUsuario"
      << "999" << 3
      << "Este documento del SET lo creó otro profesional, y no puedes imprimirlo no grabarlo.";
  QTest::newRow("sin exámenes marcados")
      << ""
      << "" << 0 << "Debe seleccionar al menos un exámen para imprimir la Orden de exámenes !";
  QTest::newRow("receta vacía") << ""
                                << "" << 3 << "Revise medicamento, posología y plazo de consumo. !";
  QTest::newRow("sin imagenología") << ""
                                    << "" << 6 << "No ha seleccionado exámen de evaluación !";
}

void TstPestanaDocumentos::rechazosAntesDeEmitir() {
  QFETCH(QString, campo);
  QFETCH(QString, valor);
  QFETCH(int, indice);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  // The prescription is completed only where another field is the reason for the refusal. With an
  // empty one, a missing check on that field could go unnoticed behind the refusal for lack of
  // content.
  if (indice == 3 && !campo.isEmpty()) prepara(w->documentos(), 3);
  if (campo == QLatin1String("TXfichaRDA")) w->TXfichaRDA->setText(valor);
  if (campo == QLatin1String("LBrol")) w->LBrol->setText(valor);
  if (campo == QLatin1String("LBcodigoUsuario")) {
    w->LBrol->setText(QStringLiteral("Superusuario"));
    w->LBcodigoUsuario->setText(valor);
  }
  // The count takes in the whole record log and not only the "GRABA" rows, so a refused issue may
  // not leave any trace there at all.
  const int log = cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente"));
  dialogos.limpia();
  PermisosObservados permisos;
  w->BOimprimirSET[indice]->click();
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QCOMPARE(items(), QStringList());
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")), log);
  QVERIFY(permisos.vistos().isEmpty());
  QVERIFY(!w->BOimprimirSET[indice]->isHidden());
}

void TstPestanaDocumentos::formatoDePesos_data() {
  // The values sit on both sides of each thousands separator: 500 has none, 1000 has the first and
  // 1000000000 has three. The negative case fixes the sign before the "$", as in "-$1.500".
  QTest::addColumn<qint64>("pesos");
  QTest::addColumn<QString>("texto");
  QTest::newRow("cero") << qint64(0) << "$0";
  QTest::newRow("menos de mil") << qint64(500) << "$500";
  QTest::newRow("mil") << qint64(1000) << "$1.000";
  QTest::newRow("millones") << qint64(1234567) << "$1.234.567";
  QTest::newRow("mil millones") << qint64(1000000000) << "$1.000.000.000";
  QTest::newRow("negativo") << qint64(-1500) << "-$1.500";
}

void TstPestanaDocumentos::formatoDePesos() {
  QFETCH(qint64, pesos);
  QFETCH(QString, texto);
  QCOMPARE(tv::FormatoPesos(pesos), texto);
  // Reads the text back, so each row checks both directions: for instance 1234567 gives
  // "$1.234.567" and that gives 1234567 again.
  QCOMPARE(tv::PesosDeTexto(texto), pesos);
}

void TstPestanaDocumentos::presupuestoYTotal_data() {
  QTest::addColumn<qint64>("honorarios");
  QTest::addColumn<qint64>("clinica");
  QTest::addColumn<qint64>("protesis");
  QTest::addColumn<QStringList>("celdas");
  // A cost of zero still keeps its row, shown as "$0", and adds nothing: 1.500.000 + 250.000 + 0 =
  // 1.750.000.
  QTest::newRow("con prótesis en cero")
      << qint64(1500000) << qint64(250000) << qint64(0)
      << QStringList{"$1.500.000", "$250.000", "$0", "$1.750.000"};
  QTest::newRow("bajo mil") << qint64(500) << qint64(0) << qint64(0)
                            << QStringList{"$500", "$0", "$0", "$500"};
  // Adding 1 to 999.999.999 carries through every digit and lengthens the total by one group,
  // which tests the sum and the separators together.
  QTest::newRow("total de mil millones")
      << qint64(999999999) << qint64(1) << qint64(0)
      << QStringList{"$999.999.999", "$1", "$0", "$1.000.000.000"};
}

// The costs as stored, shown as money with their total; another doctor's surgery of the same
// name is not his; the total is gone once the set is cleared, so the budget cannot be issued on
// it.
void TstPestanaDocumentos::presupuestoYTotal() {
  QFETCH(qint64, honorarios);
  QFETCH(qint64, clinica);
  QFETCH(qint64, protesis);
  QFETCH(QStringList, celdas);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // The decoy has the same name and a fee of 77. If the costs were looked up by name alone, its
  // "$77" could show up in the grid in place of the doctor's own figure.
  base.sql(QStringLiteral("INSERT INTO set_cirugias (setcir_login, setcir_nombre, "
                          "setcir_honorarios) VALUES ('admin@demo.cl', ?, 77)"),
           {kHernia});
  base.sql(QStringLiteral("UPDATE set_cirugias SET setcir_honorarios = ?, setcir_clinica = ?, "
                          "setcir_protesis = ? WHERE setcir_login = 'medico@demo.cl' AND "
                          "setcir_nombre = ?"),
           {honorarios, clinica, protesis, kHernia});
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  PanelDocumentos* p = w->documentos();
  eligeCirugia(p, kHernia);
  // Chosen twice, the same grid.
  eligeCirugia(p, kHernia);
  QStringList vistas;
  for (int r = 1; r <= 4; ++r) vistas << p->FGccSET->texto(r, 2);
  QCOMPARE(vistas, celdas);
  QCOMPARE(p->FGccSET->texto(4, 1), QStringLiteral("Costo Total:"));
  // The total is kept as a double, and the cast gives QCOMPARE two operands of the same type.
  // Whole amounts of this size are held exactly, so no rounding enters the comparison.
  QCOMPARE(p->CostoTotalCirugia, double(honorarios + clinica + protesis));
  QCOMPARE(p->TXayunoSET->text(), QStringLiteral("8 horas"));
  for (int i : {2, 5, 6, 7}) QVERIFY(w->BOimprimirSET[i]->isEnabled());

  p->LimpiaSET();
  QCOMPARE(p->CostoTotalCirugia, 0.0);
  // The button has to be enabled for the next step to mean anything: a disabled one would ignore
  // the click, and the refusal must come from the check on the total.
  QVERIFY(w->BOimprimirSET[5]->isEnabled());
  dialogos.limpia();
  w->BOimprimirSET[5]->click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Los costos de cirugía son $0 !. Usted debe completar los Parámetros del SET")});
  QCOMPARE(items(), QStringList());
}

// Marks switch only in their column and only during a set; a cost edited in place is shown as
// money and counted in the total; the total row and the detail's labels open no editor.
void TstPestanaDocumentos::marcasYEdicionDeCeldas() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  PanelDocumentos* p = w->documentos();
  dialogos.limpia();

  plat::FlexGrid* g = p->FGexaSET;
  const QString nombre = g->texto(3, 1);
  marca(g, 3, &PanelDocumentos::FGexaSET_Click, p);
  QCOMPARE(g->texto(3, 2), QStringLiteral("SI"));
  marca(g, 3, &PanelDocumentos::FGexaSET_Click, p);
  QCOMPARE(g->texto(3, 2), QStringLiteral("NO"));
  // A text that is neither mark turns into "NO", so a damaged cell can never become a marked exam
  // with one click.
  g->setTexto(4, 2, QStringLiteral("??"));
  marca(g, 4, &PanelDocumentos::FGexaSET_Click, p);
  QCOMPARE(g->texto(4, 2), QStringLiteral("NO"));
  // With the current cell in the name column the same handler must change nothing, neither the
  // name nor the mark beside it.
  g->setCurrentCell(3, 1);
  p->FGexaSET_Click();
  QCOMPARE(g->texto(3, 1), nombre);
  QCOMPARE(g->texto(3, 2), QStringLiteral("NO"));

  // No surgery chosen yet: the budget and the detail say so and open nothing.
  p->FGccSET->setCurrentCell(1, 2);
  p->FGccSET_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos()[0].startsWith(QStringLiteral("Usted debe seleccionar Una Cirugía")));
  // isHidden tells whether the editor itself was hidden, whereas isVisible would also be false
  // when the tab holding it is not the one on screen.
  QVERIFY(p->TXedicion->isHidden());

  eligeCirugia(p, kHernia);
  p->FGccSET->setCurrentCell(2, 2);
  p->FGccSET_Click();
  QVERIFY(!p->TXedicion->isHidden());
  QCOMPARE(p->TXedicion->text(), QStringLiteral("$1.200.000"));
  // Typed without the "$", to show that the cell is formatted again on leaving the editor. The
  // total follows: 900.000 + 1.000.000 + 180.000 = 2.080.000.
  p->TXedicion->setText(QStringLiteral("1.000.000"));
  QTest::keyClick(p->TXedicion, Qt::Key_Return);
  QVERIFY(p->TXedicion->isHidden());
  QCOMPARE(p->FGccSET->texto(2, 2), QStringLiteral("$1.000.000"));
  QCOMPARE(p->FGccSET->texto(4, 2), QStringLiteral("$2.080.000"));
  QCOMPARE(p->CostoTotalCirugia, 2080000.0);
  // Row 4 is the total, which is calculated from the three rows above. An editor there would allow
  // a figure that does not match its parts.
  p->FGccSET->setCurrentCell(4, 2);
  p->FGccSET_Click();
  QVERIFY(p->TXedicion->isHidden());

  p->FGcirugiaSET->setCurrentCell(3, 1);
  p->FGcirugiaSET_Click();
  QVERIFY(p->TXedicion->isHidden());
  p->FGcirugiaSET->setCurrentCell(3, 2);
  p->FGcirugiaSET_Click();
  QVERIFY(!p->TXedicion->isHidden());
  p->TXedicion->setText(QStringLiteral("General"));
  // Called directly instead of through the Return key: this is the step that writes the editor's
  // text into its cell. It leaves FilaEdicionSET at 0, the heading row, which stands for no cell
  // being edited.
  p->EditaCeldaSET();
  QCOMPARE(p->FGcirugiaSET->texto(3, 2), QStringLiteral("General"));
  QCOMPARE(p->FilaEdicionSET, 0);

  // Without a set the lists say how to begin, and the ECG box governs nothing.
  p->LimpiaSET();
  QVERIFY(!p->SETenCurso());
  dialogos.limpia();
  p->FGevalSET_Click();
  p->CHecgSET->setChecked(true);
  p->CHecgSET_Click();
  // Two actions but one message: the click on the list tells the user how to begin, while the ECG
  // box stays silent and simply leaves its button disabled.
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos()[0].startsWith(QStringLiteral("Para comenzar, Usted debe presionar")));
  QVERIFY(!w->BOimprimirSET[1]->isEnabled());
  // The control box governs its inputs in any state.
  p->CHcontrolSET->setChecked(true);
  p->CHcontrolSET_Click();
  QVERIFY(w->BOimprimirSET[4]->isEnabled() && p->TXcontrolSET->isEnabled());
}

// "SI" in the print defaults starts a set by itself when the patient is loaded, and again
// after the consultation's save; the lists are filled, not left dead.
void TstPestanaDocumentos::setAutomatico() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Has to be set before the record is opened, since the set is started while the patient loads.
  // fichaDemo is used instead of fichaConSet so that no click on the new-set button can account
  // for the result.
  base.sql(QStringLiteral("UPDATE set_parametros SET setpar_nuevo_set_automatico = 'SI'"));
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaDemo();
  PanelDocumentos* p = w->documentos();
  QVERIFY(p->SETenCurso());
  QCOMPARE(w->LBfechaSET->text(), QStringLiteral("02-10-2024"));
  // The heading row plus 13 exams. The same number is expected after the save, which would fail
  // both if the lists stayed empty and if they were filled on top of the old ones.
  QCOMPARE(p->FGexaSET->Rows(), 14);
  // The three entries are the doctor's three surgeries, with none chosen. An automatic set must
  // not pick the first one, because choosing a surgery brings its costs and details with it.
  QVERIFY(p->CBcirugiaSET->count() == 3 && p->CBcirugiaSET->currentText().isEmpty());
  QVERIFY(w->BOimprimirSET[0]->isEnabled());
  w->BOgrabar_Click();
  QVERIFY(p->SETenCurso());
  QCOMPARE(p->FGexaSET->Rows(), 14);
}

// What the SET editor and the tab call, as the program's user: the login written and read is
// the session's whatever login is passed; a medicine is renamed only by its id and former name;
// a clinic's former code is read as its leading number; another login's lists stay unseen and
// an issued item cannot be written in another's name.
void TstPestanaDocumentos::listasSetDelUsuarioDeLaSesion() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // A surgery of another login, there only to be absent from what the procedure and the view
  // return below.
  base.sql(
      QStringLiteral("INSERT INTO set_cirugias (setcir_login, setcir_nombre) VALUES "
                     "('admin@demo.cl', 'AJENA')"));
  const auto escalar = [](const QString& sql, const QVariantList& v = {}) {
    return BaseDeDatos::escalar(sql, v);
  };
  // The arguments are login, id, former name and new name. An id of 0 with an empty former name
  // asks for a new medicine, and the answer is the id of the row written or found.
  const QString graba = QStringLiteral("SELECT sp_graba_set_medicamentos(?, ?, ?, ?)");
  const qint64 id =
      escalar(graba, {QStringLiteral("admin@demo.cl"), 0, QString(), QStringLiteral("D'ARCY")})
          .toLongLong();
  QCOMPARE(escalar(QStringLiteral("SELECT setmed_login || '|' || setmed_nombre FROM "
                                  "vset_medicamentos WHERE id = ?"),
                   {id})
               .toString(),
           QStringLiteral("medico@demo.cl|D.ARCY"));
  // The same name again is the same medicine; a rename needs the id and its former name.
  QCOMPARE(escalar(graba, {QString(), 0, QString(), QStringLiteral("D'ARCY")}).toLongLong(), id);
  QCOMPARE(escalar(graba, {QString(), id, QStringLiteral("D.ARCY"), QStringLiteral("DARCY 5")})
               .toLongLong(),
           id);
  // The id exists but the former name does not match it, so the row is left alone and another is
  // made. That leaves two medicines, "DARCY 5" and "NUEVO", as the count below confirms.
  QVERIFY(escalar(graba, {QString(), id, QStringLiteral("OTRO"), QStringLiteral("NUEVO")})
              .toLongLong() != id);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM set_medicamentos")), 2);

  const QString clinica = QStringLiteral("SELECT sp_graba_set_clinicas(?, ?, ?, ?, ?)");
  // The former code travels as text and is stored as a number: "12abc" gives 12, and the empty
  // text of the later update gives 0. That second call passes the id, so it changes the same row
  // and the table still holds one clinic.
  const qint64 cl =
      escalar(clinica, {0, QString(), kClinica, 113100, QStringLiteral("12abc")}).toLongLong();
  const QString vista = QStringLiteral(
      "SELECT setcli_nombre || '|' || establecimientocodigo || '|' || "
      "establecimientocodigoantiguo FROM vset_clinicas");
  QCOMPARE(escalar(vista).toString(), kClinica + QStringLiteral("|113100|12"));
  QCOMPARE(escalar(clinica, {cl, QString(), QStringLiteral("CLÍNICA NUEVA"), 200, QString()})
               .toLongLong(),
           cl);
  QCOMPARE(escalar(vista).toString(), QStringLiteral("CLÍNICA NUEVA|200|0"));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM set_clinicas")), 1);

  QStringList cirugias;
  for (const QSqlRecord& f :
       BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traesetcirugias('admin@demo.cl')")))
    cirugias << f.value(0).toString();
  QCOMPARE(cirugias, (QStringList{"ARTROSCOPÍA DE RODILLA", "COLECISTECTOMÍA LAPAROSCÓPICA",
                                  "HERNIOPLASTÍA INGUINAL"}));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM vset_cirugias")), 3);

  escalar(QStringLiteral("SELECT sp_grabasetpaciente(?, '2024-10-02 11:15:00', 'admin@demo.cl', "
                         "'Receta', 'X', '', '')"),
          {numeroFichaDemo()});
  QCOMPARE(escalarPrueba(QStringLiteral("SELECT set_login::text FROM set_paciente")).toString(),
           QStringLiteral("medico@demo.cl"));
  // Naming another author directly gives the row to the session's login all the same.
  BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, "
                     "set_tipo) VALUES (?, now(), 'admin@demo.cl', 'Receta')"),
      {numeroFichaDemo()});
  // By now there are two rows, one from the procedure and one from the plain insert. Joining the
  // distinct logins gives a single name only if both were given to the session's user; any other
  // would appear after a comma.
  QCOMPARE(escalarPrueba(QStringLiteral("SELECT string_agg(DISTINCT set_login::text, ',') FROM "
                                        "set_paciente"))
               .toString(),
           QStringLiteral("medico@demo.cl"));
}

// The deadlines go by the value of their numbers, in the prescription's lists and in the SET
// editor alike.
void TstPestanaDocumentos::plazosPorSuNumero_data() {
  QTest::addColumn<QStringList>("guardados");
  QTest::addColumn<QStringList>("orden");
  // Sorted as plain text, "por 10 días" and "por 30 días" would come before "por 5 días", because
  // the digits would be compared one by one.
  QTest::newRow("días") << QStringList{"por 10 días", "por 3 días", "por 30 días", "por 5 días"}
                        << QStringList{"por 3 días", "por 5 días", "por 10 días", "por 30 días"};
  QTest::newRow("número al comienzo y sin número")
      << QStringList{"uso permanente", "10 días", "2 días", "en caso de dolor"}
      << QStringList{"2 días", "10 días", "en caso de dolor", "uso permanente"};
  // Both "1 vez cada" entries start with the same number, so the second number has to decide, 3
  // before 12. "Por" with a capital must not be set apart from "por".
  QTest::newRow("mayúsculas y dos números")
      << QStringList{"Por 2 semanas", "por 1 mes", "1 vez cada 12 días", "1 vez cada 3 días"}
      << QStringList{"1 vez cada 3 días", "1 vez cada 12 días", "por 1 mes", "Por 2 semanas"};
}

void TstPestanaDocumentos::plazosPorSuNumero() {
  QFETCH(QStringList, guardados);
  QFETCH(QStringList, orden);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Clears the demo's own deadlines, so that the lists hold just the row's values and can be
  // compared whole.
  base.sql(QStringLiteral("DELETE FROM set_plazos"));
  for (const QString& plazo : guardados)
    base.sql(QStringLiteral("INSERT INTO set_plazos (setpla_login, setpla_plazo) VALUES "
                            "('medico@demo.cl', ?)"),
             {plazo});
  DialogosGuionados dialogos;
  FRfichaMedica2024* w = fichaConSet(base);
  QStringList lista;
  // Blank entries of the combo are skipped: they are not stored deadlines and do not count for the
  // order.
  for (int i = 0; i < w->documentos()->CBplazoSET[0]->count(); ++i)
    if (!w->documentos()->CBplazoSET[0]->itemText(i).isEmpty())
      lista << w->documentos()->CBplazoSET[0]->itemText(i);
  QCOMPARE(lista, orden);
  auto* editor = abre<tv::FRfichaCirugia>();
  const plat::FlexGrid* g = editor->pestana(tv::ListaSet::Plazos).grilla;
  QStringList grilla;
  for (int r = 1; r < g->Rows(); ++r) grilla << g->texto(r, 1);
  QCOMPARE(grilla, orden);
}

// After the record moved from one patient to another, the tab issues and lists the documents
// of the patient loaded last; the number label only shows it, whatever it reads.
void TstPestanaDocumentos::siguenAlPacienteCargado() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  listasDelDoctor(base);
  DialogosGuionados dialogos;
  FRfichaMedica2024* w =
      ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->TXrut->setText(QStringLiteral("14222333-3"));
  w->BOaceptar_Click();
  const qint64 otra = w->NumeroFicha();
  // The two numbers must be real and different, or the counts per patient at the end would prove
  // nothing.
  QVERIFY(otra > 0 && otra != numeroFichaDemo());
  w->BOcancelar_Click();
  // Cancelling returns the number to 0, so between patients the record points to none and the
  // first one's number cannot linger.
  QCOMPARE(w->NumeroFicha(), 0);
  w->TXrut->setText(QStringLiteral("9876543-3"));
  w->BOaceptar_Click();
  QCOMPARE(w->NumeroFicha(), numeroFichaDemo());
  QCOMPARE(w->LBidSistema->text(), QString::number(numeroFichaDemo()));
  QCOMPARE(w->Abierta().consulta, QDateTime(QDate(2024, 10, 2), QTime(11, 15)));

  // The label is made to show the other patient on purpose. If the issue took the number from the
  // screen, the two prescription items would land on that patient and both counts below would be
  // wrong.
  w->LBidSistema->setText(QString::number(otra));
  PanelDocumentos* p = w->documentos();
  w->BOnuevoSET_Click();
  prepara(p, 3);
  ModalesGuionados hoja;
  w->BOimprimirSET[3]->click();
  const QString delPaciente =
      QStringLiteral("SELECT count(*) FROM set_paciente WHERE set_ficha_paciente = ?");
  QCOMPARE(cuenta(delPaciente, {numeroFichaDemo()}), 2);
  QCOMPARE(cuenta(delPaciente, {otra}), 0);
  QCOMPARE(acciones(QStringLiteral("GRABA Receta")).size(), 2);
  // The history is asked for with an empty label, so it can only list the right patient by using
  // the number kept by the record. The three rows are the heading and the two items.
  w->LBidSistema->clear();
  w->BOhistorial_Click();
  QCOMPARE(p->FGhistorialSET->Rows(), 3);
  QCOMPARE(p->FGhistorialSET->texto(1, 2), QStringLiteral("Receta"));
  QCOMPARE(dialogos.textos(), QStringList());
}

// The test class is declared in this .cpp, so the code that moc generates for its Q_OBJECT has to
// be included below it; without that line the program does not link.
QTEST_MAIN(TstPestanaDocumentos)
#include "tst_pestanadocumentos.moc"
