// The personal lists: every pending change marked and counted in the grid, stored by "Grabar"
// in one transaction in the grid's order, and nothing stored when any statement fails.
#include <QTemporaryDir>
#include <QtTest>

#include "catalogues/FRmiListaDeClinicas.h"
#include "catalogues/FRmiListadeFormasDePago.h"
#include "catalogues/FRmiListadeMedicamentos.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "tests/catalogues/ListaDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace listas_prueba;
using tv::FRmiListadeMedicamentos;

namespace {

// A second login that owns rows of its own. The tests read its list back after the doctor's saves
// to show that a change under one login leaves the other's rows as they were.
const QString kOtro = QStringLiteral("admin@demo.cl");

// Moving the current cell in code does not count as a click, so the click handler is called by
// hand. The legend is read from the form straight after this.
void elige(tv::FRlistaPersonal* w, int fila) {
  w->grilla()->setCurrentCell(fila, 1);
  w->Grilla_Click();
}

// Runs one step written as "order:argument". Only the first colon splits the text, so
// "renombra:PARACETAMOL>OTRO" gives the order "renombra" and the argument "PARACETAMOL>OTRO". The
// form's own handlers are called directly, in the order a user would trigger them.
void aplica(FRmiListadeMedicamentos* w, const QString& paso) {
  const QString orden = paso.section(QLatin1Char(':'), 0, 0);
  const QString arg = paso.section(QLatin1Char(':'), 1);
  if (orden == QLatin1String("crea")) {
    w->BOcrearUno_Click();
    w->TXnombre->setText(arg);
    w->BOaceptar_Click();
  } else if (orden == QLatin1String("catalogo")) {
    // The two codes are fixed here, which is why every row of the table that takes LOSARTAN from
    // the catalogue expects "LOSARTAN|100105|2000107" once stored.
    w->AgregaDesdeCatalogo(arg, QStringLiteral("100105"), QStringLiteral("2000107"),
                           QStringLiteral("Cenabast"));
  } else if (orden == QLatin1String("elimina")) {
    // The row is looked up by the name the grid shows now. A step that follows a rename must
    // therefore use the new name, as "elimina:OTRO" does after "renombra:PARACETAMOL>OTRO".
    w->grilla()->setCurrentCell(filaDe(w, arg), 1);
    w->Grilla_KeyDown(Qt::Key_Delete);
  } else if (orden == QLatin1String("renombra")) {
    // The text before ">" finds the row and the text after it is the new name.
    w->grilla()->setCurrentCell(filaDe(w, arg.section(QLatin1Char('>'), 0, 0)), 1);
    w->BOeditar_Click();
    w->TXnombre->setText(arg.section(QLatin1Char('>'), 1));
    w->BOaceptar_Click();
  } else {
    // QFAIL records the failure and returns from this helper only; the caller's loop still goes on
    // to its next step.
    QFAIL(qPrintable(paso));
  }
}

// The rows are stored before the form is opened, so that it loads them as already saved. The grid
// orders them by name: IBUPROFENO is row 1 and PARACETAMOL row 2, whatever the order of insertion.
// The other login gets the same name and code as the doctor, so a save that matched by name alone
// would show up there. A connected database with the demo data must exist first.
FRmiListadeMedicamentos* abreConDosMedicamentos() {
  entraComoMedico();
  guardaMedicamento(kMedico, QStringLiteral("PARACETAMOL"), 100101);
  guardaMedicamento(kMedico, QStringLiteral("IBUPROFENO"), 100102);
  guardaMedicamento(kOtro, QStringLiteral("PARACETAMOL"), 100101);
  return plat::Ventanas::de<FRmiListadeMedicamentos>();
}

}  // namespace

// Each test connects a database of its own and loads the demo data before it enters as the doctor.
// Tests that look at messages create the scripted dialogs before the form is used, so that nothing
// said is missed.
class TstListasPersonales : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls init and cleanup around each row of a data table as well as around each plain
  // test, so one sequence of steps does not start from what the previous one left.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void grabaSecuencias_data();
  void grabaSecuencias();
  void fallaAMitadNoDejaNada();
  void soloFilasDelLogin();
  void suprimirSeleccionYVuelta();
  void formaDePagoEnUsoNoSeElimina();
  void leyendaYExcel();
};

// Each row starts from the two medicines of abreConDosMedicamentos. The marks are those seen
// before saving, in grid order with new rows last; the stored list is sorted by name. So ASPIRINA
// is third among the marks but first among the stored rows.
void TstListasPersonales::grabaSecuencias_data() {
  QTest::addColumn<QStringList>("pasos");
  QTest::addColumn<QStringList>("marcasAntes");  // of the rows the steps touched, in grid order
  QTest::addColumn<QStringList>("guardadas");
  QTest::addColumn<bool>("graba");  // something was pending: the save ran and told so
  // The stored form is "name|code|code", as medicamentosDe returns it. A medicine typed by hand
  // has 0 in both codes.
  const QString ibu = QStringLiteral("IBUPROFENO|100102|0");
  const QString para = QStringLiteral("PARACETAMOL|100101|0");
  QTest::newRow("agrega a mano") << QStringList{"crea:ASPIRINA"}
                                 << QStringList{"No", "No", "Agregar"}
                                 << QStringList{"ASPIRINA|0|0", ibu, para} << true;
  QTest::newRow("agrega del catálogo")
      << QStringList{"catalogo:LOSARTAN"} << QStringList{"No", "No", "Agregar"}
      << QStringList{ibu, "LOSARTAN|100105|2000107", para} << true;
  // The apostrophe is stored as a dot, so D'ONOFRIO comes back as D.ONOFRIO.
  QTest::newRow("comilla") << QStringList{"crea:D'ONOFRIO"} << QStringList{"No", "No", "Agregar"}
                           << QStringList{"D.ONOFRIO|0|0", ibu, para} << true;
  // Both additions are marked and counted, yet one row is stored: four grid rows before saving
  // become three after it.
  QTest::newRow("mismo nombre dos veces") << QStringList{"crea:ASPIRINA", "crea:ASPIRINA"}
                                          << QStringList{"No", "No", "Agregar", "Agregar"}
                                          << QStringList{"ASPIRINA|0|0", ibu, para} << true;
  // The stored PARACETAMOL wins: it keeps code 100101 instead of the 0 of the hand-made one. The
  // save still reports success, because a change was pending.
  QTest::newRow("nombre ya guardado")
      << QStringList{"crea:PARACETAMOL"} << QStringList{"No", "No", "Agregar"}
      << QStringList{ibu, para} << true;
  // A rename changes the name only; the code 100101 stays with the row.
  QTest::newRow("actualiza") << QStringList{"renombra:PARACETAMOL>PARACETAMOL 1 G"}
                             << QStringList{"No", "Actualizar"}
                             << QStringList{ibu, "PARACETAMOL 1 G|100101|0"} << true;
  QTest::newRow("elimina") << QStringList{"elimina:IBUPROFENO"} << QStringList{"Eliminar", "No"}
                           << QStringList{para} << true;
  // Delete works as a switch: the second press takes the mark off, which leaves nothing pending
  // and so no message.
  QTest::newRow("elimina dos veces") << QStringList{"elimina:IBUPROFENO", "elimina:IBUPROFENO"}
                                     << QStringList{"No", "No"} << QStringList{ibu, para} << false;
  // A row that was never stored is marked for deletion, not dropped from the grid. The save runs
  // and reports success, although the table ends as it began.
  QTest::newRow("agrega y elimina")
      << QStringList{"crea:ASPIRINA", "elimina:ASPIRINA"} << QStringList{"No", "No", "Eliminar"}
      << QStringList{ibu, para} << true;
  // Taking back the deletion of a row not yet stored returns it to "Agregar", not to "No";
  // otherwise the addition would be lost.
  QTest::newRow("del catálogo y elimina dos veces")
      << QStringList{"catalogo:LOSARTAN", "elimina:LOSARTAN", "elimina:LOSARTAN"}
      << QStringList{"No", "No", "Agregar"} << QStringList{ibu, "LOSARTAN|100105|2000107", para}
      << true;
  // The deletion replaces the update, and the row stored as PARACETAMOL goes although the grid
  // calls it OTRO.
  QTest::newRow("actualiza y elimina") << QStringList{"renombra:PARACETAMOL>OTRO", "elimina:OTRO"}
                                       << QStringList{"No", "Eliminar"} << QStringList{ibu} << true;
  // Here the second press leads to "No", not back to "Actualizar": the rename is no longer pending
  // and PARACETAMOL stays stored under its old name.
  QTest::newRow("actualiza y elimina dos veces")
      << QStringList{"renombra:PARACETAMOL>OTRO", "elimina:OTRO", "elimina:OTRO"}
      << QStringList{"No", "No"} << QStringList{ibu, para} << false;
  // A name changed again before it was ever stored is still to be added, once.
  QTest::newRow("aceptar sobre una agregada")
      << QStringList{"crea:ASPRINA", "renombra:ASPRINA>ASPIRINA"}
      << QStringList{"No", "No", "Agregar"} << QStringList{"ASPIRINA|0|0", ibu, para} << true;
  // The grid's order: the stored row is deleted before the same name is added again.
  QTest::newRow("elimina y agrega el mismo nombre")
      << QStringList{"elimina:PARACETAMOL", "crea:PARACETAMOL"}
      << QStringList{"No", "Eliminar", "Agregar"} << QStringList{ibu, "PARACETAMOL|0|0"} << true;
}

// Applies the steps, checks marks and counters, saves, then compares the table, the messages and
// the reloaded grid with the row's expectations.
void TstListasPersonales::grabaSecuencias() {
  QFETCH(QStringList, pasos);
  QFETCH(QStringList, marcasAntes);
  QFETCH(QStringList, guardadas);
  QFETCH(bool, graba);
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreConDosMedicamentos();
  QCOMPARE(marcas(w), (QStringList{"No", "No"}));
  for (const QString& p : pasos) aplica(w, p);
  QCOMPARE(marcas(w), marcasAntes);
  // Each pending marker counted once.
  QCOMPARE(qMax<qint64>(0, w->LBagregados->text().toLongLong()),
           qint64(marcasAntes.count(QStringLiteral("Agregar"))));
  // An empty label converts to 0, and qMax turns a negative number into 0, so with nothing pending
  // the exact text of the counter does not matter here.
  QCOMPARE(qMax<qint64>(0, w->LBeliminados->text().toLongLong()),
           qint64(marcasAntes.count(QStringLiteral("Eliminar"))));
  QCOMPARE(qMax<qint64>(0, w->LBactualizados->text().toLongLong()),
           qint64(marcasAntes.count(QStringLiteral("Actualizar"))));
  // Disabled by hand so that the later check proves the save enabled it again.
  w->BOcenabast->setEnabled(false);
  w->BOgrabar_Click();
  QCOMPARE(medicamentosDe(kMedico), guardadas);
  QCOMPARE(medicamentosDe(kOtro), QStringList{"PARACETAMOL|100101|0"});
  QCOMPARE(dialogos.textos(), graba ? QStringList{"Grabación exitosa"} : QStringList{});
  // With nothing pending the save does no work, so there is no reloaded grid to check.
  if (!graba) return;
  // The grid now has one row per stored medicine, all unmarked, so duplicates and deleted rows
  // have gone from it.
  QCOMPARE(marcas(w), QStringList(guardadas.size(), QStringLiteral("No")));
  QCOMPARE(w->LBtotal->text(), QString::number(guardadas.size()));
  QVERIFY(w->LBagregados->text().isEmpty() && w->LBeliminados->text().isEmpty() &&
          w->LBactualizados->text().isEmpty());
  QVERIFY(w->BOcenabast->isEnabled());
  // Nothing pending any more: a second "Grabar" sends and tells nothing.
  dialogos.limpia();
  w->BOgrabar_Click();
  QVERIFY(dialogos.textos().isEmpty());
}

// A trigger makes the last of three statements fail, which shows that the two before it are undone
// as well.
void TstListasPersonales::fallaAMitadNoDejaNada() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  // Only the name FALLA raises an error; any other row passes through unchanged, so the rename in
  // the same save succeeds.
  base.sql(QStringLiteral(
      "CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.setmed_nombre = 'FALLA' THEN RAISE EXCEPTION 'nombre imposible'; END IF; "
      "RETURN NEW; END $$"));
  base.sql(
      QStringLiteral("CREATE TRIGGER falla BEFORE INSERT OR UPDATE ON set_medicamentos "
                     "FOR EACH ROW EXECUTE FUNCTION falla()"));
  DialogosGuionados dialogos;
  auto* w = abreConDosMedicamentos();
  const QStringList antes = medicamentosDe(kMedico);
  // In the grid's order: a delete and a rename that work, then an insert the server refuses.
  aplica(w, QStringLiteral("elimina:IBUPROFENO"));
  aplica(w, QStringLiteral("renombra:PARACETAMOL>PARACETAMOL 1 G"));
  aplica(w, QStringLiteral("crea:FALLA"));
  w->BOgrabar_Click();
  QCOMPARE(medicamentosDe(kMedico), antes);
  // One message for the whole save, not one per change. Its wording is left open except that it
  // must not announce success.
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(!dialogos.textos().first().contains(QLatin1String("exitosa")));
  // What was marked is still there to correct and save again.
  QCOMPARE(marcas(w), (QStringList{"Eliminar", "Actualizar", "Agregar"}));
  QCOMPARE(w->LBagregados->text(), QStringLiteral("1"));
  QCOMPARE(w->LBeliminados->text(), QStringLiteral("1"));
  QCOMPARE(w->LBactualizados->text(), QStringLiteral("1"));
}

// A rename or a delete names the row by its id and the session's login: another login's row is
// never touched, whatever id the grid holds.
void TstListasPersonales::soloFilasDelLogin() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  entraComoMedico();
  guardaMedicamento(kOtro, QStringLiteral("AJENO"));
  const qint64 ajeno = agenda_prueba::cuenta(
      QStringLiteral("SELECT id FROM set_medicamentos WHERE setmed_nombre = 'AJENO'"));
  tv::CambioDeLista cambia{tv::CambioDeLista::Tipo::Actualizar, ajeno, QStringLiteral("MIO"), 0, 0};
  tv::CambioDeLista borra{tv::CambioDeLista::Tipo::Eliminar, ajeno, QString(), 0, 0};
  // Called directly, without the form, because the doctor's grid would not offer another login's
  // row. The id is real but belongs to kOtro, so neither the rename nor the delete may find it.
  tv::ListasPersonalesBD::Graba(tv::ListaPersonal::Medicamentos, {cambia, borra}, kMedico);
  QCOMPARE(medicamentosDe(kOtro), QStringList{"AJENO|0|0"});
  // As the doctor's own login role the server decides the login, whatever the program names.
  const QString rol =
      base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {kMedico}).toString();
  QSqlQuery q(base.conexion());
  // From here on the statements of this connection run with the doctor's rights. A role name
  // cannot be a bound value in this statement, so it is joined to the text.
  QVERIFY(q.exec(QStringLiteral("SET SESSION AUTHORIZATION ") + rol));
  QVERIFY(q.prepare(QStringLiteral("SELECT count(*) FROM sp_mis_medicamentos('admin@demo.cl')")));
  QVERIFY(q.exec() && q.next());
  QCOMPARE(q.value(0).toInt(), 0);
  QVERIFY(q.prepare(QStringLiteral("DELETE FROM set_medicamentos WHERE id = ?")));
  q.addBindValue(ajeno);
  QVERIFY(q.exec());
  // The delete runs without error but matches no row, unlike the one on the national catalogue
  // below, which the server refuses outright.
  QCOMPARE(q.numRowsAffected(), 0);
  // The national catalogues are read by every user and changed by none.
  QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM minsal_establecimientos_de_salud")));
  QVERIFY(q.next() && q.value(0).toInt() > 0);
  QVERIFY(!q.exec(QStringLiteral("DELETE FROM cenabast_medicamentos")));
  // Gives the connection its first role back.
  QSqlQuery(base.conexion()).exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
}

void TstListasPersonales::suprimirSeleccionYVuelta() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  // Row 0 of the grid is the heading, so A to D are rows 1 to 4.
  for (const char* n : {"A", "B", "C", "D"}) guardaMedicamento(kMedico, QString::fromLatin1(n));
  auto* w = plat::Ventanas::de<FRmiListadeMedicamentos>();
  auto* g = w->grilla();
  // Made upwards (begun on row 3, ended on row 1, the current one): nothing.
  g->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 7), true);
  // NoUpdate moves the current cell and leaves the selection alone; a plain setCurrentCell would
  // shrink it to one cell. The current row tells the handler which end the selection finished on.
  g->setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
  w->Grilla_KeyDown(Qt::Key_Delete);
  QCOMPARE(marcas(w), (QStringList{"No", "No", "No", "No"}));
  // Made downwards (rows 2 to 4): every row.
  g->clearSelection();
  g->setRangeSelected(QTableWidgetSelectionRange(2, 0, 4, 7), true);
  g->setCurrentCell(4, 1, QItemSelectionModel::NoUpdate);
  w->Grilla_KeyDown(Qt::Key_Delete);
  QCOMPARE(marcas(w), (QStringList{"No", "Eliminar", "Eliminar", "Eliminar"}));
  QCOMPARE(w->LBeliminados->text(), QStringLiteral("3"));
  // The edit frame: a row begun and cancelled stays empty at the end, unmarked, uncounted.
  w->BOcrearUno_Click();
  QVERIFY(w->FrameAgregarUno->isVisibleTo(w));
  QCOMPARE(w->LBlogin->text(), kMedico);
  w->BOcancelar_Click();
  // Heading, four medicines and the cancelled empty row make 6. The twin grid must keep the same
  // number of rows, while the total counts only the 4 medicines.
  QCOMPARE(g->Rows(), 6);
  QCOMPARE(w->gemela()->Rows(), 6);
  QCOMPARE(w->LBtotal->text(), QStringLiteral("4"));
  g->setCurrentCell(5, 1);
  w->Grilla_KeyDown(Qt::Key_Delete);
  QCOMPARE(g->texto(5, 6), QString());
  // "Aceptar" with the name unchanged changes nothing; "Anterior" on the first row neither.
  g->setCurrentCell(1, 1);
  w->BOeditar_Click();
  QCOMPARE(w->TXnombre->text(), QStringLiteral("A"));
  w->BOanterior_Click();
  QCOMPARE(w->filaEdicion(), 1);
  // Moves on to row 2, which is marked for deletion. Accepting it with its name unchanged must
  // leave that mark in place.
  w->BOsiguiente_Click();
  QCOMPARE(w->TXnombre->text(), QStringLiteral("B"));
  w->BOaceptar_Click();
  // Only the first four marks are compared, which leaves out the empty row at the end.
  QCOMPARE(marcas(w).mid(0, 4), (QStringList{"No", "Eliminar", "Eliminar", "Eliminar"}));
  // Renaming a row marked for deletion takes back the deletion: it is an update now.
  g->setCurrentCell(2, 1);
  w->BOeditar_Click();
  w->TXnombre->setText(QStringLiteral("BE"));
  w->BOaceptar_Click();
  QCOMPARE(g->texto(2, 6), QStringLiteral("Actualizar"));
  // Row 2 moves from one counter to the other: deletions go from 3 to 2 and updates from 0 to 1.
  QCOMPARE(w->LBeliminados->text(), QStringLiteral("2"));
  QCOMPARE(w->LBactualizados->text(), QStringLiteral("1"));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstListasPersonales::formaDePagoEnUsoNoSeElimina() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  auto* w = plat::Ventanas::de<tv::FRmiListadeFormasDePago>();
  QCOMPARE(w->windowTitle(), QStringLiteral("Mis formas de pago y sistemas de salud en convenio:"));
  const int fonasa = filaDe(w, QStringLiteral("FONASA"));
  QVERIFY(fonasa > 0);
  // The demo patients hold all three of the doctor's forms; a form of nobody's goes.
  QCOMPARE(w->grilla()->texto(fonasa, 5), QStringLiteral("1"));
  w->BOcrearUno_Click();
  w->TXnombre->setText(QStringLiteral("CONVENIO EMPRESA"));
  w->BOaceptar_Click();
  auto* g = w->grilla();
  g->setRangeSelected(QTableWidgetSelectionRange(1, 0, g->Rows() - 1, 7), true);
  g->setCurrentCell(g->Rows() - 1, 1, QItemSelectionModel::NoUpdate);
  g->setRangeSelected(QTableWidgetSelectionRange(1, 0, g->Rows() - 1, 7), true);
  w->Grilla_KeyDown(Qt::Key_Delete);
  // One message for each refused row, in grid order. A refusal does not stop the loop: the fourth
  // row, which no patient uses, is still marked.
  QCOMPARE(dialogos.textos(),
           (QStringList{"No se puede eliminar FONASA porque tiene registros asociados.",
                        "No se puede eliminar ISAPRE porque tiene registros asociados.",
                        "No se puede eliminar PARTICULAR porque tiene registros asociados."}));
  QCOMPARE(marcas(w), (QStringList{"No", "No", "No", "Eliminar"}));
  dialogos.limpia();
  w->BOgrabar_Click();
  // The new form was marked for deletion before it was ever stored, so the save leaves the
  // doctor's three.
  QCOMPARE(agenda_prueba::cuenta(QStringLiteral(
               "SELECT count(*) FROM set_formasdepago WHERE setfdp_login = 'medico@demo.cl'")),
           3);
}

void TstListasPersonales::leyendaYExcel() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  QTemporaryDir carpeta;
  tv::sesion().parametros.gRutaTemporal = carpeta.path();
  QString abierto;
  plat::Escritorio::setManejador([&](const QUrl& u) {
    // Keeps the path instead of opening the workbook in another program; returning true reports it
    // as opened.
    abierto = u.toLocalFile();
    return true;
  });
  entraComoMedico();
  // Set again after entering, so the export uses this folder whatever the login did to the
  // session's parameters.
  tv::sesion().parametros.gRutaTemporal = carpeta.path();
  guardaMedicamento(kMedico, QStringLiteral("PARACETAMOL"), 100101);
  guardaMedicamento(kMedico, QStringLiteral("AMOXICILINA"), 100104);  // no description row
  guardaMedicamento(kMedico, QStringLiteral("SULFATO FERROSO"), 100122);
  // Code 0 means there is no catalogue entry to look up, so the legend stays empty; a code without
  // a description gives "No informada" instead.
  guardaMedicamento(kMedico, QStringLiteral("HECHO A MANO"), 0);
  base.sql(
      QStringLiteral("UPDATE cenabast_medicamentos_descripcion SET "
                     "\"Descripción producto genérico\" = repeat('x', 1500) "
                     "WHERE \"Código genérico (ZGEN)\" = 100122"));
  auto* w = plat::Ventanas::de<FRmiListadeMedicamentos>();
  elige(w, filaDe(w, QStringLiteral("PARACETAMOL")));
  QCOMPARE(w->TXleyenda->text(), QStringLiteral("Analgésico y antipirético de uso oral."));
  elige(w, filaDe(w, QStringLiteral("AMOXICILINA")));
  QCOMPARE(w->TXleyenda->text(), QStringLiteral("No informada"));
  elige(w, filaDe(w, QStringLiteral("SULFATO FERROSO")));
  // The description was made 1500 characters long above; the legend shows the first 1024.
  QCOMPARE(w->TXleyenda->text(), QString(1024, QLatin1Char('x')));
  elige(w, filaDe(w, QStringLiteral("HECHO A MANO")));
  QCOMPARE(w->TXleyenda->text(), QString());

  w->BOexcel_Click();
  QVERIFY(!abierto.isEmpty());
  const QJsonObject libro = LeeLibro(abierto);
  QCOMPARE(ValorCelda(libro, QStringLiteral("A1")), QStringLiteral("MI LISTA DE MEDICAMENTOS"));
  const QString a2 = ValorCelda(libro, QStringLiteral("A2"));
  QVERIFY2(
      a2.startsWith(QStringLiteral("Centro de Salud: CENTRO MÉDICO PROVIDENCIA Profesional: ")),
      qPrintable(a2));
  // Row 4 holds the headings and the data starts on row 5, in the grid's order, so AMOXICILINA
  // comes first.
  QCOMPARE(ValorCelda(libro, QStringLiteral("C4")), QStringLiteral("Nombre del medicamento"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("G4")), QStringLiteral("Origen"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("C5")), QStringLiteral("AMOXICILINA"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("F5")), QStringLiteral("No"));
  QVERIFY(dialogos.textos().isEmpty());
  // The handler refers to local variables of this test, so it must be removed before they go out
  // of scope.
  plat::Escritorio::setManejador(nullptr);
}

QTEST_MAIN(TstListasPersonales)
#include "tst_listaspersonales.moc"
