// The SET editor and its two neighbours: the list tabs (add, rename, delete, a name the login
// already has refused), the surgeries with amounts written with thousands dots, the print
// defaults, the MAI exam search and the exam results of a patient.
#include <QtTest>

#include "catalogues/FRbuscarExamenesSET.h"
#include "catalogues/FRfichaCirugia.h"
#include "catalogues/FRresultadoExamenesSET.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "tests/catalogues/ListaDePrueba.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace listas_prueba;
using tv::FRfichaCirugia;
using tv::ListaSet;

namespace {

// A second login whose rows are stored beside the doctor's, often under the same name, to show
// that the editor's changes stay within the login in use.
const QString kOtro = QStringLiteral("admin@demo.cl");

// Names the table and the two columns of a list that holds just a login and a name. The pointers
// are to string literals, so a copy stays valid for the whole run.
struct TablaSimple {
  const char* tabla;
  const char* login;
  const char* nombre;
};

// Any list other than Posologias gets the exams table, so call this, guardados() and guarda() only
// with Posologias or Examenes. Medicines, clinics and surgeries have queries of their own in their
// tests.
TablaSimple tablaDe(ListaSet l) {
  return l == ListaSet::Posologias ? TablaSimple{"set_posologias", "setpos_login", "setpos_nombre"}
                                   : TablaSimple{"set_examenes", "setexa_login", "setexa_nombre"};
}

// What a login's list stores, in name order, read by the test's own connection.
QStringList guardados(ListaSet l, const QString& login) {
  const TablaSimple t = tablaDe(l);
  // The names of table and columns go in through arg(), since they cannot be bound; the login is
  // bound. The names are joined with '|', so a test name must not contain that character.
  const QString filas =
      escalarPrueba(QStringLiteral("SELECT string_agg(%1, '|' ORDER BY %1) FROM %2 WHERE %3 = ?")
                        .arg(QString::fromLatin1(t.nombre), QString::fromLatin1(t.tabla),
                             QString::fromLatin1(t.login)),
                    {login})
          .toString();
  // With no rows string_agg gives null, which becomes an empty text. Splitting that would give a
  // list with one empty name, so the empty case is answered apart.
  return filas.isEmpty() ? QStringList() : filas.split(QLatin1Char('|'));
}

// Stores the row behind the editor's back, without its checks. A window that is already open does
// not show it until it reads its list again.
void guarda(ListaSet l, const QString& login, const QString& nombre) {
  const TablaSimple t = tablaDe(l);
  ejecutaPrueba(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                    .arg(QString::fromLatin1(t.tabla), QString::fromLatin1(t.login),
                         QString::fromLatin1(t.nombre)),
                {login, nombre});
}

// Row 0 is the header, which lets 0 mean "not found". This overload looks in column 1 of a plain
// grid; the one shared by the personal-list tests looks in column 3 of its window's grid.
int filaDe(const plat::FlexGrid* g, const QString& nombre) {
  for (int r = 1; r < g->Rows(); ++r)
    if (g->texto(r, 1) == nombre) return r;
  return 0;
}

// Gives the names in the order of the rows, so comparing the result checks the order shown as well
// as the content.
QStringList grilla(const plat::FlexGrid* g) {
  QStringList t;
  for (int r = 1; r < g->Rows(); ++r) t << g->texto(r, 1);
  return t;
}

// Grilla_Click takes no row, so the cell has to be made current first. A name that is not in the
// grid marks the test as failed but returns only from this helper, and the caller goes on.
void clic(FRfichaCirugia* w, FRfichaCirugia::Pestana& p, const QString& nombre) {
  const int fila = filaDe(p.grilla, nombre);
  QVERIFY2(fila > 0, qPrintable(nombre));
  p.grilla->setCurrentCell(fila, 1);
  w->Grilla_Click(p);
}

// "nuevo:X", "renombra:A>B", "elimina:A", "clicNuevo:A>B" (a row clicked, then "Nuevo").
void aplica(FRfichaCirugia* w, FRfichaCirugia::Pestana& p, const QString& paso) {
  // The order is what comes before the first ':', and the rest is split at '>'.
  // "clicNuevo:GLICEMIA>TSH" gives the order clicNuevo, a = GLICEMIA and b = TSH, while "nuevo:"
  // gives an empty a. A name used in a step may contain ':' but not '>'.
  const QString orden = paso.section(QLatin1Char(':'), 0, 0);
  const QString arg = paso.section(QLatin1Char(':'), 1);
  const QString a = arg.section(QLatin1Char('>'), 0, 0);
  const QString b = arg.section(QLatin1Char('>'), 1);
  if (orden == QLatin1String("nuevo")) {
    w->Nuevo(p);
    p.nombre->setText(a);
  } else if (orden == QLatin1String("renombra")) {
    clic(w, p, a);
    w->Editar(p);
    // Editing must bring the clicked name into the field before it is overwritten; otherwise the
    // step would no longer be a rename of that row.
    QCOMPARE(p.nombre->text(), a);
    p.nombre->setText(b);
  } else if (orden == QLatin1String("clicNuevo")) {
    clic(w, p, a);
    w->Nuevo(p);
    p.nombre->setText(b);
  } else if (orden == QLatin1String("elimina")) {
    clic(w, p, a);
    w->Eliminar(p);
    // Deleting takes effect by itself, so this branch leaves before the save that the other three
    // share.
    return;
  } else {
    QFAIL(qPrintable(paso));
  }
  w->Grabar(p);
}

// The demo network without the demo doctor's SET lists, so that each test states its own.
void cargaDemoSinSet(BaseDePrueba& base) {
  // The demo content has to be loaded before the tables are emptied. The deletes have no WHERE, so
  // the lists of all logins go, not just the doctor's.
  agenda_prueba::cargaDemo(base);
  for (const char* t : {"set_examenes", "set_evaluacion", "set_posologias", "set_plazos",
                        "set_cirugias", "set_parametros", "set_medicamentos", "set_clinicas"})
    base.sql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
}

// The doctor logs in before the window is opened, because the editor shows the lists of the login
// in use. Rows that a test wants to see in the grids at once must be stored before this call.
FRfichaCirugia* abreEditor() {
  entraComoMedico();
  return plat::Ventanas::de<FRfichaCirugia>();
}

}  // namespace

// Each case fills a base of its own, opens the windows and calls their click handlers directly,
// then compares three things: what is stored, what the controls show and which messages were
// given.
class TstEditorSet : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void listaSimple_data();
  void listaSimple();
  void medicamentos();
  void clinicas();
  void cirugias();
  void impresion();
  void buscaExamenesMAI();
  void resultados();
  void abiertoDesdeResultados();
  void refrescaLaFichaSoloConSetEnCurso();
};

// Each row gives the list, the steps, the names stored at the end and the messages. The expected
// names include the two that listaSimple() stores first: HEMOGRAMA and GLICEMIA, or "1 diaria" and
// "1 c/12 hrs". The list travels as an int, so the enum needs no metatype of its own.
void TstEditorSet::listaSimple_data() {
  QTest::addColumn<int>("lista");
  QTest::addColumn<QStringList>("pasos");
  QTest::addColumn<QStringList>("guardados");
  QTest::addColumn<QStringList>("mensajes");
  const int exa = int(ListaSet::Examenes), pos = int(ListaSet::Posologias);
  QTest::newRow("agrega") << exa << QStringList{"nuevo:PERFIL LIPÍDICO"}
                          << QStringList{"GLICEMIA", "HEMOGRAMA", "PERFIL LIPÍDICO"}
                          << QStringList{};
  // The apostrophes must be stored as plain text and not end a string in the statement. The new
  // name sorts between the other two.
  QTest::newRow("agrega con comilla")
      << pos << QStringList{"nuevo:1 c/8 hrs 'con comida'"}
      << QStringList{"1 c/12 hrs", "1 c/8 hrs 'con comida'", "1 diaria"} << QStringList{};
  QTest::newRow("agrega uno que ya tiene")
      << exa << QStringList{"nuevo:HEMOGRAMA"} << QStringList{"GLICEMIA", "HEMOGRAMA"}
      << QStringList{"Ya existe !!!"};
  QTest::newRow("renombra") << exa << QStringList{"renombra:GLICEMIA>GLICEMIA EN AYUNAS"}
                            << QStringList{"GLICEMIA EN AYUNAS", "HEMOGRAMA"} << QStringList{};
  QTest::newRow("renombra a uno que ya tiene")
      << pos << QStringList{"renombra:1 diaria>1 c/12 hrs"} << QStringList{"1 c/12 hrs", "1 diaria"}
      << QStringList{"Ya existe !!!"};
  // Saving a name unchanged must not count the row as a duplicate of itself, so no message is
  // expected.
  QTest::newRow("renombra sin cambio") << exa << QStringList{"renombra:HEMOGRAMA>HEMOGRAMA"}
                                       << QStringList{"GLICEMIA", "HEMOGRAMA"} << QStringList{};
  QTest::newRow("elimina") << pos << QStringList{"elimina:1 diaria"} << QStringList{"1 c/12 hrs"}
                           << QStringList{};
  // "Nuevo" after a click is a new entry, never a rename of the row clicked.
  QTest::newRow("clic y nuevo agrega")
      << exa << QStringList{"clicNuevo:GLICEMIA>TSH"} << QStringList{"GLICEMIA", "HEMOGRAMA", "TSH"}
      << QStringList{};
  // The only row that ends with the "Revise" message, on which listaSimple() takes its separate
  // path.
  QTest::newRow("vacío") << exa << QStringList{"nuevo:"} << QStringList{"GLICEMIA", "HEMOGRAMA"}
                         << QStringList{"Revise la información !"};
}

void TstEditorSet::listaSimple() {
  QFETCH(int, lista);
  QFETCH(QStringList, pasos);
  QFETCH(QStringList, guardados);
  QFETCH(QStringList, mensajes);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  const ListaSet l = ListaSet(lista);
  // The names are stored out of alphabetical order, so the first comparison of the grid with the
  // stored list also shows that the grid is sorted.
  const QStringList propios = l == ListaSet::Examenes ? QStringList{"HEMOGRAMA", "GLICEMIA"}
                                                      : QStringList{"1 diaria", "1 c/12 hrs"};
  for (const QString& n : propios) guarda(l, kMedico, n);
  // The other login gets the first of the same names. A rename or delete that looked at the name
  // alone would change this row too.
  guarda(l, kOtro, propios.first());
  auto* w = abreEditor();
  FRfichaCirugia::Pestana& p = w->pestana(l);
  // The leading :: is needed because the fetched column named guardados hides the function of the
  // same name inside this test.
  QCOMPARE(grilla(p.grilla), ::guardados(l, kMedico));
  QCOMPARE(p.grilla->texto(0, 1), QStringLiteral("Nómina:"));
  for (const QString& paso : pasos) aplica(w, p, paso);
  QCOMPARE(::guardados(l, kMedico), guardados);
  QCOMPARE(::guardados(l, kOtro), QStringList{propios.first()});
  // The whole list of messages is compared, so a row that expects none also fails on an unexpected
  // one.
  QCOMPARE(dialogos.textos(), mensajes);
  // An empty name leaves the editor waiting for a correction. A duplicate name, by contrast, ends
  // the edit like a successful save and goes through the checks below.
  if (mensajes == QStringList{"Revise la información !"}) {
    // Nothing changed: still typing.
    QVERIFY(p.grabar->isEnabled() && p.nombre->isEnabled());
    return;
  }
  // Back to browsing the list read again, the detail empty and disabled.
  QCOMPARE(grilla(p.grilla), guardados);
  QVERIFY(p.grilla->isEnabled() && !p.nombre->isEnabled() && p.nombre->text().isEmpty());
  QVERIFY(p.nueva->isEnabled() && !p.grabar->isEnabled() && !p.eliminar->isEnabled() &&
          !p.editar->isEnabled());
}

// Medicines are known by their id: "Nuevo" after a click adds one (it never renames the one
// clicked), a rename to a name the login has is refused, and "Eliminar" takes the one clicked.
void TstEditorSet::medicamentos() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  guardaMedicamento(kMedico, QStringLiteral("PARACETAMOL"));
  guardaMedicamento(kMedico, QStringLiteral("IBUPROFENO"));
  guardaMedicamento(kOtro, QStringLiteral("PARACETAMOL"));
  auto* w = abreEditor();
  auto& p = w->pestana(ListaSet::Medicamentos);
  QCOMPARE(p.grilla->texto(0, 0), QStringLiteral("ID"));
  // The click must fill the id and "Nuevo" must empty it: the typed name is then a third medicine
  // beside PARACETAMOL and not a new name for it.
  clic(w, p, QStringLiteral("PARACETAMOL"));
  QVERIFY(!w->LBid->text().isEmpty());
  w->BOnuevaM_Click();
  QVERIFY(w->LBid->text().isEmpty());
  w->TXnomM->setText(QStringLiteral("LOSARTÁN"));
  w->BOgrabarM_Click();
  // The two zeros are the generic and commercial codes. The query skips nulls when joining, so a
  // null code would leave a shorter text such as "LOSARTÁN|0".
  QCOMPARE(medicamentosDe(kMedico),
           (QStringList{"IBUPROFENO|0|0", "LOSARTÁN|0|0", "PARACETAMOL|0|0"}));
  clic(w, p, QStringLiteral("IBUPROFENO"));
  w->BOeditarM_Click();
  w->TXnomM->setText(QStringLiteral("PARACETAMOL"));
  w->BOgrabarM_Click();
  QCOMPARE(dialogos.textos(), QStringList{"Ya existe !!!"});
  // The refused rename ended the edit, so the row is clicked and "Editar" pressed again before the
  // second attempt.
  clic(w, p, QStringLiteral("IBUPROFENO"));
  w->BOeditarM_Click();
  w->TXnomM->setText(QStringLiteral("IBUPROFENO 400 MG"));
  w->BOgrabarM_Click();
  clic(w, p, QStringLiteral("LOSARTÁN"));
  // Here the delete comes after "Editar"; in listaSimple() it comes straight after the click. Both
  // orders have to work.
  w->BOeditarM_Click();
  w->BOeliminarM_Click();
  QCOMPARE(medicamentosDe(kMedico), (QStringList{"IBUPROFENO 400 MG|0|0", "PARACETAMOL|0|0"}));
  QCOMPARE(grilla(p.grilla), (QStringList{"IBUPROFENO 400 MG", "PARACETAMOL"}));
  QCOMPARE(medicamentosDe(kOtro), QStringList{"PARACETAMOL|0|0"});
}

// Clinics are known by their id: the detail shows its codes, a rename keeps them, a rename to a
// name the login has is refused, "Eliminar" takes the clinic of that id only.
void TstEditorSet::clinicas() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  const QString inserta = QStringLiteral(
      "INSERT INTO set_clinicas (setcli_login, setcli_nombre, establecimientocodigo, "
      "establecimientocodigoantiguo) VALUES (?, ?, ?, ?)");
  ejecutaPrueba(inserta, {kMedico, QStringLiteral("CLÍNICA SANTA MARÍA"), 113180, 13180});
  ejecutaPrueba(inserta, {kMedico, QStringLiteral("CLÍNICA ALEMANA"), 113150, 13150});
  // The other login has the same clinic with the same codes, so only the id and the login tell the
  // two rows apart when one is deleted.
  ejecutaPrueba(inserta, {kOtro, QStringLiteral("CLÍNICA ALEMANA"), 113150, 13150});
  // Joins the clinics of a login into one text in name order, which lets one comparison check
  // names, codes and the number of rows together.
  auto clinicas = [](const QString& login) {
    return escalarPrueba(QStringLiteral("SELECT string_agg(concat_ws('|', setcli_nombre, "
                                        "establecimientocodigo, establecimientocodigoantiguo), "
                                        "'/' ORDER BY setcli_nombre) FROM set_clinicas WHERE "
                                        "setcli_login = ?"),
                         {login})
        .toString();
  };
  auto* w = abreEditor();
  auto& p = w->pestana(ListaSet::Clinicas);
  clic(w, p, QStringLiteral("CLÍNICA SANTA MARÍA"));
  QCOMPARE(w->LBcodigoCL->text(), QStringLiteral("113180"));
  QCOMPARE(w->LBcodigoAntiguoCL->text(), QStringLiteral("13180"));
  w->BOeditarCL_Click();
  w->TXnomCL->setText(QStringLiteral("CLÍNICA ALEMANA"));
  w->BOgrabarCL_Click();
  QCOMPARE(dialogos.textos(), QStringList{"Ya existe !!!"});
  clic(w, p, QStringLiteral("CLÍNICA SANTA MARÍA"));
  w->BOeditarCL_Click();
  w->TXnomCL->setText(QStringLiteral("CLÍNICA SANTA MARÍA PROVIDENCIA"));
  w->BOgrabarCL_Click();
  w->BOnuevaCL_Click();
  // "Nueva" has to empty the codes as well as the id. If 113180 and 13180 stayed, the hospital
  // added next could be stored with the codes of the clinic clicked before; it must get 0 and 0.
  QVERIFY(w->LBidCL->text().isEmpty() && w->LBcodigoCL->text().isEmpty());
  w->TXnomCL->setText(QStringLiteral("HOSPITAL DEL SALVADOR"));
  w->BOgrabarCL_Click();
  clic(w, p, QStringLiteral("CLÍNICA ALEMANA"));
  w->BOeditarCL_Click();
  w->BOeliminarCL_Click();
  // The renamed clinic keeps 113180 and 13180, the new one has zeros, and the doctor's ALEMANA is
  // gone while the other login's remains.
  QCOMPARE(
      clinicas(kMedico),
      QStringLiteral("CLÍNICA SANTA MARÍA PROVIDENCIA|113180|13180/HOSPITAL DEL SALVADOR|0|0"));
  QCOMPARE(clinicas(kOtro), QStringLiteral("CLÍNICA ALEMANA|113150|13150"));
  // The messages were never cleared in this test, so this repeats the earlier list on purpose:
  // nothing after the refused rename gave a new one.
  QCOMPARE(dialogos.textos(), QStringList{"Ya existe !!!"});
}

void TstEditorSet::cirugias() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  auto* w = abreEditor();
  auto& p = w->pestana(ListaSet::Cirugias);
  // Fills the whole form. Six text fields get the end of their own object name in capitals, so
  // TXayu holds "AYU"; a value stored in the wrong column would then be visible. Codes and package
  // are emptied, as they are optional.
  auto llena = [&](const QString& nombre, const QString& honorarios, const QString& clinica,
                   const QString& protesis) {
    w->TXnom->setText(nombre);
    w->TXcod->clear();
    for (QLineEdit* t : {w->TXhos, w->TXane, w->TXpab, w->TXequ, w->TXpre, w->TXayu})
      t->setText(t->objectName().mid(2).toUpper());
    w->TXhon->setText(honorarios);
    w->TXcli->setText(clinica);
    w->TXpro->setText(protesis);
    w->TXpaq->clear();
  };
  // Gives the surgery as one text, or an empty one when it is not stored. An empty column keeps
  // its separator, so the leading and trailing '|' in the expected values stand for no codes and
  // no package.
  auto guardada = [&](const QString& nombre) {
    return escalarPrueba(QStringLiteral("SELECT concat_ws('|', setcir_codigos, setcir_ayuno, "
                                        "setcir_honorarios, setcir_clinica, setcir_protesis, "
                                        "setcir_paquete) FROM set_cirugias WHERE setcir_login = "
                                        "? AND setcir_nombre = ?"),
                         {kMedico, nombre})
        .toString();
  };
  // A required field empty: told, nothing stored, the fields kept.
  w->BOnueva_Click();
  QVERIFY(!w->BOeditar->isEnabled() && w->TXnom->isEnabled());
  llena(QStringLiteral("COLECISTECTOMÍA"), QStringLiteral("1.500.000"), QString(), QString());
  w->BOgrabar_Click();
  // Only the empty clinic amount is at fault: codes, prosthesis and package are empty too, and
  // still are when the next save succeeds.
  QCOMPARE(dialogos.textos(), QStringList{"Revise la información !"});
  QVERIFY(guardada(QStringLiteral("COLECISTECTOMÍA")).isEmpty());
  // Amounts with thousands dots or digits only; codes, prosthesis and package may be empty.
  w->TXcli->setText(QStringLiteral("2350000"));
  // The messages add up until they are cleared. Without this, the earlier refusal would still be
  // in the list when the next save is expected to give none.
  dialogos.limpia();
  w->BOgrabar_Click();
  QVERIFY(dialogos.textos().isEmpty());
  // "1.500.000" is stored as 1500000, the amount without dots as it was typed, and the empty
  // prosthesis as 0.
  QCOMPARE(guardada(QStringLiteral("COLECISTECTOMÍA")), QStringLiteral("|AYU|1500000|2350000|0|"));
  QCOMPARE(grilla(p.grilla), QStringList{"COLECISTECTOMÍA"});
  // A new surgery with a stored name is refused; what was typed stays to be renamed.
  w->BOnueva_Click();
  llena(QStringLiteral("COLECISTECTOMÍA"), QStringLiteral("900.000"), QStringLiteral("1"),
        QStringLiteral("$150.000"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{"Ya existe !!!"});
  QCOMPARE(guardada(QStringLiteral("COLECISTECTOMÍA")), QStringLiteral("|AYU|1500000|2350000|0|"));
  QCOMPARE(w->TXhon->text(), QStringLiteral("900.000"));
  QVERIFY(w->BOgrabar->isEnabled());
  // Only the name is changed. The other fields still hold what the refused save left in them,
  // including "$150.000", which is stored as 150000.
  w->TXnom->setText(QStringLiteral("HERNIOPLASTÍA"));
  dialogos.limpia();
  w->BOgrabar_Click();
  QCOMPARE(guardada(QStringLiteral("HERNIOPLASTÍA")), QStringLiteral("|AYU|900000|1|150000|"));
  // A click shows the surgery; "Editar" keeps the name and changes the rest.
  clic(w, p, QStringLiteral("COLECISTECTOMÍA"));
  // The stored amount is shown without dots, a form that the save accepts as well, so it can be
  // saved again untouched.
  QCOMPARE(w->TXhon->text(), QStringLiteral("1500000"));
  QVERIFY(!w->TXhon->isEnabled());
  w->BOeditar_Click();
  // A surgery's name stays locked while editing, unlike that of a medicine or a clinic, so
  // changing a surgery cannot make its name clash with another.
  QVERIFY(!w->TXnom->isEnabled() && w->TXhon->isEnabled() && w->BOeliminar->isEnabled());
  w->TXcod->setText(QStringLiteral("1802003"));
  w->TXhon->setText(QStringLiteral("1.750.000"));
  w->BOgrabar_Click();
  QCOMPARE(guardada(QStringLiteral("COLECISTECTOMÍA")),
           QStringLiteral("1802003|AYU|1750000|2350000|0|"));
  clic(w, p, QStringLiteral("HERNIOPLASTÍA"));
  w->BOeditar_Click();
  w->BOeliminar_Click();
  QCOMPARE(grilla(p.grilla), QStringList{"COLECISTECTOMÍA"});
  QVERIFY(dialogos.textos().isEmpty());
  // Gone meanwhile (another workstation): told at the click.
  ejecutaPrueba(QStringLiteral("DELETE FROM set_cirugias"));
  // The grid was not read again after the delete, so it still lists the surgery and the click can
  // find its row. The click must look for the surgery in the database, and not rely on the grid.
  clic(w, p, QStringLiteral("COLECISTECTOMÍA"));
  QCOMPARE(dialogos.textos(), QStringList{"Esa Cirugía ya no existe !!!"});
  QVERIFY(w->TXnom->text().isEmpty() && w->BOeditar->isEnabled());
}

void TstEditorSet::impresion() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  ejecutaPrueba(QStringLiteral("DELETE FROM set_parametros WHERE setpar_login = ?"), {kMedico});
  auto* w = abreEditor();
  // No row yet: empty defaults, nothing chosen.
  QVERIFY(w->TXimagenologia->toPlainText().isEmpty() && w->TXcontrol->toPlainText().isEmpty());
  QVERIFY(w->CBnuevoSet->currentText().isEmpty());
  // The list offers two choices even though none is selected; the save further down depends on the
  // user having picked or typed one.
  QCOMPARE(w->CBnuevoSet->count(), 2);
  QVERIFY(!w->TXcirugia->isEnabled() && !w->BOgrabarIM->isEnabled());
  w->BOeditarIM_Click();
  w->TXimagenologia->setPlainText(QStringLiteral("Se solicita evaluación"));
  w->TXcirugia->setPlainText(QStringLiteral("Régimen cero desde las 22 horas"));
  w->BOgrabarIM_Click();
  QCOMPARE(dialogos.textos(), QStringList{"Falta indicar que hará con el Botón Nuevo SET"});
  // The refused save must not leave a row holding just the two texts.
  QCOMPARE(agenda_prueba::cuenta(QStringLiteral("SELECT count(*) FROM set_parametros")), 0);
  // Rows are joined with '/', so a second row for the login would show as an extra part and fail
  // the comparison. This is how the test sees that saving twice updates the row.
  auto fila = [] {
    return escalarPrueba(QStringLiteral("SELECT string_agg(concat_ws('|', "
                                        "setpar_textoevaluacion, setpar_indicacionescirugia, "
                                        "setpar_indicacionescontrol, setpar_nuevo_set_automatico), "
                                        "'/') FROM set_parametros WHERE setpar_login = ?"),
                         {kMedico})
        .toString();
  };
  // The texts typed before the refusal are still in their fields, so choosing the first entry,
  // "SI", is enough to complete the save. The empty control text shows as "||".
  w->CBnuevoSet->setCurrentIndex(0);
  w->BOgrabarIM_Click();
  QCOMPARE(fila(), QStringLiteral("Se solicita evaluación|Régimen cero desde las 22 horas||SI"));
  // Saved again, still editing: one row, updated.
  QVERIFY(w->BOgrabarIM->isEnabled() && w->TXcontrol->isEnabled());
  // The box takes typed text as well as its own entries. The lower-case "si" must be stored and
  // shown again as typed, not turned into the entry "SI".
  w->CBnuevoSet->setEditText(QStringLiteral("si"));
  w->TXcontrol->setPlainText(QStringLiteral("Control en 7 días"));
  w->BOgrabarIM_Click();
  QCOMPARE(fila(),
           QStringLiteral(
               "Se solicita evaluación|Régimen cero desde las 22 horas|Control en 7 días|si"));
  // The next opening shows what was stored.
  w->BOsalir_Click();
  // A window marked for later deletion goes only when that event is delivered, and no event loop
  // is running here. Delivering it by hand makes the next request build a new window that reads
  // the stored row; the old pointer must not be used after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = plat::Ventanas::de<FRfichaCirugia>();
  QCOMPARE(w->TXcontrol->toPlainText(), QStringLiteral("Control en 7 días"));
  QCOMPARE(w->CBnuevoSet->currentText(), QStringLiteral("si"));
}

void TstEditorSet::buscaExamenesMAI() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  // This exam is also in the catalogue group searched below, which makes it the duplicate that the
  // load has to skip.
  guarda(ListaSet::Examenes, kMedico, QStringLiteral("TIROESTIMULANTE (TSH)"));
  auto* editor = abreEditor();
  editor->BOnuevaE_Click();
  QVERIFY(!editor->BObuscarExamenes->isHidden());
  auto* w = plat::Ventanas::de<tv::FRbuscarExamenesSET>();
  // The search opens with no group chosen, no subgroups and only the header row in the grid.
  QCOMPARE(w->CBgrupos->currentIndex(), -1);
  QCOMPARE(w->CBsubgrupos->count(), 0);
  QCOMPARE(w->FGexamenes->Rows(), 1);
  // The index is set and the handler then called by hand, in the order of a user's click. A text
  // missing from the box gives -1, which would leave no group chosen.
  w->CBgrupos->setCurrentIndex(w->CBgrupos->findText(QStringLiteral("EXÁMENES DE LABORATORIO")));
  w->CBgrupos_Click();
  QVERIFY(w->CBsubgrupos->findText(QStringLiteral("HORMONAS")) >= 0);
  w->CBsubgrupos->setCurrentIndex(w->CBsubgrupos->findText(QStringLiteral("HORMONAS")));
  w->CBsubgrupos_Click();
  QCOMPARE(grilla(w->FGexamenes), (QStringList{"GONADOTROFINA CORIÓNICA, SUBUNIDAD BETA",
                                               "TIROESTIMULANTE (TSH)", "TIROXINA LIBRE (T4L)"}));
  // The exams found start marked, so a user takes marks away rather than adding them.
  for (int r = 1; r < w->FGexamenes->Rows(); ++r)
    QCOMPARE(w->FGexamenes->texto(r, 2), QStringLiteral("SI"));
  // A click on the name changes no mark; on the mark it toggles.
  w->FGexamenes->setCurrentCell(1, 1);
  w->FGexamenes_Click();
  QCOMPARE(w->FGexamenes->texto(1, 2), QStringLiteral("SI"));
  // The current column decides what a click does. Row 1 goes to "NO", which leaves two of the
  // three marked: TIROESTIMULANTE, already in the list, and TIROXINA, which is new.
  w->FGexamenes->setCurrentCell(1, 2);
  w->FGexamenes_Click();
  QCOMPARE(w->FGexamenes->texto(1, 2), QStringLiteral("NO"));
  // Two marked, one of them already in the list: one added, and the message counts one.
  w->BOcargar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{"Se grabaron 1 nuevos exámenes al SET habitual de medico@demo.cl"});
  QCOMPARE(guardados(ListaSet::Examenes, kMedico),
           (QStringList{"TIROESTIMULANTE (TSH)", "TIROXINA LIBRE (T4L)"}));
  // Loading closes the search window, so w is not used again until a new one is asked for below.
  QVERIFY(!plat::Ventanas::cargada<tv::FRbuscarExamenesSET>());
  // The editor's exam list read again, shown, "Grabar" and "Cancelar" enabled.
  QCOMPARE(grilla(editor->FGexamenes), guardados(ListaSet::Examenes, kMedico));
  QVERIFY(editor->FGexamenes->isEnabled() && editor->BOgrabarE->isEnabled() &&
          editor->BOcancelarE->isEnabled());
  // Another group empties the list; nothing marked adds nothing.
  dialogos.limpia();
  w = plat::Ventanas::de<tv::FRbuscarExamenesSET>();
  w->CBgrupos->setCurrentIndex(
      w->CBgrupos->findText(QStringLiteral("PROCEDIMIENTOS DE GASTROENTEROLOGÍA")));
  w->CBgrupos_Click();
  // This group has no subgroups, and choosing it also takes away any exams shown, so the load that
  // follows has nothing to add.
  QCOMPARE(w->CBsubgrupos->count(), 0);
  QCOMPARE(w->FGexamenes->Rows(), 1);
  w->BOcargar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{"Se grabaron 0 nuevos exámenes al SET habitual de medico@demo.cl"});
}

void TstEditorSet::resultados() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  const qint64 ficha = escalarPrueba(QStringLiteral("SELECT min(ficha_paciente) FROM "
                                                    "ficha_paciente"))
                           .toLongLong();
  const QString insert = QStringLiteral(
      "INSERT INTO set_resultado_examenes (set_login, set_ficha_paciente, set_fecha_examen, "
      "set_examen, set_resultado) VALUES (?, ?, ?, ?, ?) RETURNING set_id");
  // Two results that must not show: one of the same patient under another login, and one of this
  // login under the next patient number. The window has to filter by both. The returned id of the
  // first is used later.
  const qint64 ajeno =
      escalarPrueba(insert, {kOtro, ficha, QDate(2026, 3, 2), QStringLiteral("HEMOGRAMA"),
                             QStringLiteral("normal")})
          .toLongLong();
  escalarPrueba(insert, {kMedico, ficha + 1, QDate(2026, 3, 2), QStringLiteral("HEMOGRAMA"),
                         QStringLiteral("de otro paciente")});
  entraComoMedico();
  // The window is given no patient when it is opened; it takes the one in the session, so this
  // must be set first.
  tv::sesion().gPacienteFicha.ficha = ficha;
  // Without SET exams: told, and no new result can be begun.
  auto* w = plat::Ventanas::de<tv::FRresultadoExamenesSET>();
  QCOMPARE(dialogos.textos(), QStringList{"NO EXISTEN EXAMENES, ENTRE A PARÁMETROS Y AGRÉGELOS"});
  QVERIFY(!w->BOnuevo->isEnabled());
  QCOMPARE(w->FGfechas->Rows(), 1);
  // A click on an empty grid opens nothing.
  w->FGfechas->setCurrentCell(0, 1);
  w->FGfechas_Click();
  QVERIFY(w->FrameDetalle->isHidden());
  guarda(ListaSet::Examenes, kMedico, QStringLiteral("HEMOGRAMA"));
  guarda(ListaSet::Examenes, kMedico, QStringLiteral("PERFIL LIPÍDICO"));
  // The exams were stored while the window was open, so the box has to be filled again for the two
  // names to appear.
  w->BOllenaExamenes_Click();
  QCOMPARE(w->CBexamenes->count(), 2);
  w->BOcancelar_Click();
  dialogos.limpia();
  w->BOnuevo_Click();
  QVERIFY(w->FrameDetalle->isVisibleTo(w) && !w->BOeliminar->isEnabled());
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{"DEBE INGRESAR TODA LA INFORMACIÓN"});
  // Day and month differ, so the expected "05-11-2026" would show if they were swapped. The same
  // date must come back when the row is opened.
  w->TXfecha->setDate(QDate(2026, 11, 5));
  w->CBexamenes->setCurrentText(QStringLiteral("PERFIL LIPÍDICO"));
  w->TXresultado->setPlainText(QStringLiteral("Colesterol total 182 mg/dl"));
  w->BOgrabar_Click();
  QCOMPARE(w->FGfechas->Rows(), 2);
  QCOMPARE(w->FGfechas->texto(1, 1), QStringLiteral("05-11-2026"));
  QCOMPARE(w->FGfechas->texto(1, 2), QStringLiteral("PERFIL LIPÍDICO"));
  QVERIFY(w->FrameDetalle->isHidden() && w->BOnuevo->isEnabled());
  // The number is kept to show that saving an opened result changes its row and does not replace
  // it with a new one.
  const QString id = w->FGfechas->texto(1, 0);
  // Opened and saved again: changed in place, same number.
  w->FGfechas->setCurrentCell(1, 2);
  w->FGfechas_Click();
  QCOMPARE(w->LBid->text(), id);
  QCOMPARE(w->TXfecha->date(), QDate(2026, 11, 5));
  QVERIFY(!w->BOparametros->isEnabled() && w->BOeliminar->isEnabled());
  w->TXresultado->setPlainText(QStringLiteral("Colesterol total 190 mg/dl"));
  w->BOgrabar_Click();
  QCOMPARE(w->FGfechas->texto(1, 0), id);
  QCOMPARE(w->FGfechas->texto(1, 3), QStringLiteral("Colesterol total 190 mg/dl"));
  // Another login's result, whatever number the detail holds, is neither changed nor deleted.
  w->FGfechas->setCurrentCell(1, 2);
  w->FGfechas_Click();
  // The id label is overwritten by hand with the number of the other login's result. Saving and
  // deleting must therefore check the login as well as the number.
  w->LBid->setText(QString::number(ajeno));
  dialogos.limpia();
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{"Ya no existe !!!"});
  // The row is opened again before the delete is tried, so the attempt starts from a normal detail
  // with only its number changed.
  w->FGfechas->setCurrentCell(1, 2);
  w->FGfechas_Click();
  w->LBid->setText(QString::number(ajeno));
  w->BOeliminar_Click();
  QCOMPARE(escalarPrueba(QStringLiteral("SELECT set_resultado FROM set_resultado_examenes WHERE "
                                        "set_id = ?"),
                         {ajeno})
               .toString(),
           QStringLiteral("normal"));
  // The login's last result of this patient deleted: no text left, nothing to open.
  w->FGfechas->setCurrentCell(1, 2);
  // Opening the row again puts its real number back in the detail, so this delete reaches the
  // login's own result.
  w->FGfechas_Click();
  w->BOeliminar_Click();
  QCOMPARE(agenda_prueba::cuenta(QStringLiteral("SELECT count(*) FROM set_resultado_examenes "
                                                "WHERE set_ficha_paciente = ?"),
                                 {ficha}),
           0);
  QCOMPARE(w->FGfechas->Rows(), 1);
  QVERIFY(w->FGfechas->texto(0, 1).isEmpty());
}

// "Resultados" leaves the editor for the results window, whose "Parámetros" opens the editor on
// its exams alone; leaving the exams tab refills the results window's exam list, and the
// editor opens whole again afterwards.
void TstEditorSet::abiertoDesdeResultados() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  guarda(ListaSet::Examenes, kMedico, QStringLiteral("HEMOGRAMA"));
  auto* editor = abreEditor();
  // Results are a patient's: none in the record, none to show.
  editor->BOresultados_Click();
  // With no patient in the session the button gives this message and the editor stays open, ready
  // for the second attempt below.
  QCOMPARE(dialogos.textos(),
           QStringList{"Los resultados de exámenes son de un paciente: abra primero su ficha."});
  QVERIFY(plat::Ventanas::cargada<FRfichaCirugia>());
  // Any number other than zero will do here: the test needs a patient to be set, not the patient's
  // data.
  tv::sesion().gPacienteFicha.ficha = 1;
  ModalesGuionados modales;
  // The checks inside the dialogs run only if those dialogs open. Without these two flags the test
  // would pass with neither of them shown.
  bool editorVisto = false, resultadosVistos = false;
  // Both scripts are registered before the click that starts the chain. That click opens the
  // results window, whose script presses "Parámetros"; the editor's script runs inside that call,
  // and control then returns to the results script.
  modales.al(QStringLiteral("FRresultadoExamenesSET"), [&](QDialog* d) -> int {
    auto* r = static_cast<tv::FRresultadoExamenesSET*>(d);
    resultadosVistos = true;
    // The checks return without a value when they fail, which a script returning int cannot do, so
    // they sit in an inner function. A failed check then leaves only that function, and the script
    // still goes on to close its window.
    [&] {
      QVERIFY(!plat::Ventanas::cargada<FRfichaCirugia>());
      QVERIFY(r->BOparametros->isEnabled());
      QCOMPARE(r->CBexamenes->count(), 1);
    }();
    r->BOparametros_Click();
    [&] {
      // The box goes from one exam to two within the click above: HEMOGRAMA, and the ORINA
      // COMPLETA added by the editor's script. The record of where the editor was opened from must
      // be empty again by then, or the next opening could be limited too.
      QCOMPARE(r->CBexamenes->count(), 2);
      QVERIFY(tv::sesion().documento.gFormularioOrigenSet.isEmpty());
    }();
    r->BOsalir_Click();
    return 0;
  });
  modales.al(QStringLiteral("FRfichaCirugia"), [&](QDialog* d) -> int {
    auto* w = static_cast<FRfichaCirugia*>(d);
    editorVisto = true;
    [&] {
      // Only the tab at index 1, the exams, may be visible, and "Resultados" is hidden, so the
      // user cannot open a second results window from here.
      for (int i = 0; i < w->SSTab1->count(); ++i) QCOMPARE(w->SSTab1->isTabVisible(i), i == 1);
      QVERIFY(w->BOresultados->isHidden());
      w->BOnuevaE_Click();
      w->TXnomE->setText(QStringLiteral("ORINA COMPLETA"));
      w->BOgrabarE_Click();
    }();
    w->BOsalirE_Click();
    return 0;
  });
  editor->BOresultados_Click();
  QVERIFY(resultadosVistos && editorVisto);
  // The closed editor has to be really gone before another is asked for; otherwise the tabs hidden
  // for the exams could still be those of the old window. The pointer named editor is not used
  // after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* w = plat::Ventanas::de<FRfichaCirugia>();
  for (int i = 0; i < w->SSTab1->count(); ++i) QVERIFY(w->SSTab1->isTabVisible(i));
  QVERIFY(!w->BOresultados->isHidden());
}

// A list saved or deleted in the editor shows in the record's document tab at once while a set
// is being composed there (its "Consulta" button disabled), and only then.
void TstEditorSet::refrescaLaFichaSoloConSetEnCurso() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinSet(base);
  DialogosGuionados dialogos;
  auto* ficha = ficha_prueba::abreFicha(kMedico, QStringLiteral("MEDICO"));
  auto* w = plat::Ventanas::de<FRfichaCirugia>();
  auto agrega = [&](const QString& nombre) {
    w->BOnuevaE_Click();
    w->TXnomE->setText(nombre);
    w->BOgrabarE_Click();
  };
  // The count is taken before the first save, so the check does not depend on how many rows the
  // record's grid starts with.
  const int antes = ficha->FGexaSET->Rows();
  // An enabled button stands for no set in progress: the exam is stored, but the record's grid
  // must not change.
  ficha->BOnuevoSET->setEnabled(true);
  agrega(QStringLiteral("HEMOGRAMA"));
  QCOMPARE(ficha->FGexaSET->Rows(), antes);
  // From here a set counts as in progress. The list is read again whole, so HEMOGRAMA, saved while
  // the grid was not following, appears together with GLICEMIA.
  ficha->BOnuevoSET->setEnabled(false);
  agrega(QStringLiteral("GLICEMIA"));
  // Sorts a copy of the names, so these checks look at the content and not at the order of the
  // record's grid.
  auto enFicha = [&] {
    QStringList t = grilla(ficha->FGexaSET);
    t.sort();
    return t;
  };
  QCOMPARE(enFicha(), (QStringList{"GLICEMIA", "HEMOGRAMA"}));
  // Also after a refused save and after a delete.
  ficha->FGexaSET->setRows(1);
  // The grid was just cut down to its header, so the two names can be back only if the refused
  // save filled it again.
  agrega(QStringLiteral("GLICEMIA"));
  QCOMPARE(dialogos.textos(), QStringList{"Ya existe !!!"});
  QCOMPARE(enFicha(), (QStringList{"GLICEMIA", "HEMOGRAMA"}));
  clic(w, w->pestana(ListaSet::Examenes), QStringLiteral("GLICEMIA"));
  w->BOeliminarE_Click();
  QCOMPARE(enFicha(), QStringList{"HEMOGRAMA"});
  // The print defaults reach the record whether or not a set is in progress.
  ficha->BOnuevoSET->setEnabled(true);
  w->BOeditarIM_Click();
  w->TXimagenologia->setPlainText(QStringLiteral("Evaluación por imagenología"));
  // A choice is needed for the save to go through: without one it is refused, as impresion()
  // shows, and no text would reach the record.
  w->CBnuevoSet->setCurrentIndex(1);
  w->BOgrabarIM_Click();
  QCOMPARE(ficha->TXobsEvalSET->toPlainText(), QStringLiteral("Evaluación por imagenología"));
}

// The generated .moc file is included at the end because the test class is declared in this source
// file and not in a header.
QTEST_MAIN(TstEditorSet)
#include "tst_editorset.moc"
