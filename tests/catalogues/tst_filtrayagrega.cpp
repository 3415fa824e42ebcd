// The filter-and-add dialogs over the demo catalogues: what each lists for its filters, the
// marks and their counter, and "Agregar" appending the marked rows to the list that opened it.
#include <QTemporaryDir>
#include <QtTest>

#include "catalogues/FRfiltraYagregaClinicas.h"
#include "catalogues/FRfiltraYagregaClinicasPorComuna.h"
#include "catalogues/FRfiltraYagregaFormasDePago.h"
#include "catalogues/FRfiltraYagregaMedicamentos.h"
#include "catalogues/FRfiltraYagregaMedicamentosPorLaboratorio.h"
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
using plat::Ventanas;

namespace {

// Makes the cell current first and then calls the handler by hand, because the handler is given no
// row or column of its own. Row 0 is the header, so data rows start at 1.
void clic(tv::FRfiltraYagrega* d, int fila, int col = 2) {
  d->grilla()->setCurrentCell(fila, col);
  d->Grilla_Click();
}

// Reads from row 1 to leave out the header, so a grid holding only its header gives an empty list.
QStringList columna(const plat::FlexGrid* g, int col) {
  QStringList c;
  for (int r = 1; r < g->Rows(); ++r) c << g->texto(r, col);
  return c;
}

// Keeps the order of the entries and includes the blank one at index 0, which leaves a filter
// open.
QStringList entradas(const QComboBox* c) {
  QStringList e;
  for (int i = 0; i < c->count(); ++i) e << c->itemText(i);
  return e;
}

// Chooses a filter entry as the user does.
void eligeFiltro(tv::FRfiltraYagrega* d, QComboBox* c, int i) {
  // In Qt, setCurrentIndex does not emit activated, which is kept for the user's own choice, so
  // the signal is emitted by hand after the index is in place. An entry that findText does not
  // find arrives here as -1 and leaves the box with nothing chosen.
  c->setCurrentIndex(i);
  emit c->activated(i);
  Q_UNUSED(d);
}

}  // namespace

// Each test loads its own demo database, enters as the doctor, opens a list and then the dialog
// that feeds it, marks rows and checks what "Agregar" leaves in the list. The list has to be open
// first, since it receives the rows. Whatever is needed from the dialog's grid is copied before a
// successful "Agregar", because the dialog's pointer must not be used once it has closed.
class TstFiltraYAgrega : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls init before each test and cleanup after it, even when a failed check returns
  // early, so windows and session do not pass from one test to the next.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void medicamentosMarcasYAgregar();
  void porLaboratorio();
  void minsalExigeSeleccion();
  void porComuna();
  void formasDePagoHastaGrabar();
};

void TstFiltraYAgrega::medicamentosMarcasYAgregar() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  // Stored before either window opens, so that the dialog's first fill already has a generic to
  // leave out.
  guardaMedicamento(kMedico, QStringLiteral("LOSARTAN"), 100105);
  auto* lista = Ventanas::de<tv::FRmiListadeMedicamentos>();
  auto* d = Ventanas::de<tv::FRfiltraYagregaMedicamentos>();
  // Opened on the canasta at position 2, the other filters open; the stored generic left out.
  QCOMPARE(d->CBcanasta->currentIndex(), 2);
  QCOMPARE(d->CBcanasta->currentText(), QStringLiteral("CANASTA CARDIOVASCULAR"));
  // The order matters further on: index 0 is the open filter and index 1, DISPOSITIVO MEDICO, is
  // chosen by position.
  QCOMPARE(entradas(d->CBtipo), (QStringList{"", "DISPOSITIVO MEDICO", "FARMACO"}));
  for (QComboBox* c : {d->CBtipo, d->CBclasificacion, d->CBonu, d->CBprogramaMinisterial})
    QCOMPARE(c->currentText(), QString());
  QCOMPARE(d->grilla()->texto(0, 0), QStringLiteral("Selección"));
  QCOMPARE(d->grilla()->texto(0, 1), QStringLiteral("Código genérico (ZGEN)"));
  // The rows come sorted by description, and the clicks below rely on it: row 1 is the ACIDO
  // ACETILSALICILICO and row 3 the ENALAPRIL.
  QCOMPARE(columna(d->grilla(), 2),
           (QStringList{"ACIDO ACETILSALICILICO 100 MG COMPRIMIDO",
                        "ATORVASTATINA 20 MG COMPRIMIDO", "ENALAPRIL 10 MG COMPRIMIDO",
                        "FUROSEMIDA 40 MG COMPRIMIDO", "HIDROCLOROTIAZIDA 50 MG COMPRIMIDO",
                        "INSULINA NPH 100 UI/ML", "METFORMINA 850 MG COMPRIMIDO"}));
  QCOMPARE(d->LBtotal->text(), QStringLiteral("7"));
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("0"));

  // A click marks and shows the description, a second one unmarks.
  clic(d, 1);
  // The mark is the text "Sí" in column 0, and an unmarked row has that cell empty.
  QCOMPARE(d->grilla()->texto(1, 0), QStringLiteral("Sí"));
  QCOMPARE(d->TXleyenda->text(), QStringLiteral("Antiagregante plaquetario."));
  clic(d, 1);
  QCOMPARE(d->grilla()->texto(1, 0), QString());
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("0"));
  // Select all, one taken back, none.
  d->CHseleccion->setChecked(true);
  // setChecked does not count as a click in Qt, so the handler is called after it, once the box
  // has its new state.
  d->CHseleccion_Click();
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("7"));
  // Row 3 is already marked by select-all, so this click takes it back: 7 - 1 = 6. Clearing
  // everything afterwards must still end at 0, although one row was already unmarked.
  clic(d, 3);
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("6"));
  QCOMPARE(d->grilla()->texto(3, 0), QString());
  d->CHseleccion->setChecked(false);
  d->CHseleccion_Click();
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("0"));
  QVERIFY(!columna(d->grilla(), 0).contains(QStringLiteral("Sí")));

  // Another filter refills: every mark dropped, the box unticked.
  d->CHseleccion->setChecked(true);
  d->CHseleccion_Click();
  eligeFiltro(d, d->CBcanasta, 0);
  QVERIFY(!d->CHseleccion->isChecked());
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("0"));
  // With every filter open the dialog offers 29 rows, the figure that the check after saving
  // starts from.
  QCOMPARE(d->LBtotal->text(), QStringLiteral("29"));
  eligeFiltro(d, d->CBtipo, 1);
  QCOMPARE(columna(d->grilla(), 2), QStringList{"JERINGA DESECHABLE 3 ML"});
  clic(d, 1);  // a code without a description row
  QCOMPARE(d->TXleyenda->text(), QString());
  // The filters add up, so the type is opened again before choosing a classification; otherwise
  // both would apply.
  eligeFiltro(d, d->CBtipo, 0);
  eligeFiltro(d, d->CBclasificacion,
              d->CBclasificacion->findText(QStringLiteral("ANTIDEPRESIVOS")));
  QCOMPARE(d->LBtotal->text(), QStringLiteral("2"));
  clic(d, 2);
  QCOMPARE(d->TXleyenda->text(),
           QStringLiteral("Inhibidor selectivo de la recaptación de serotonina."));
  clic(d, 2);
  // A filter without rows: clicks and select-all change nothing.
  eligeFiltro(d, d->CBonu, d->CBonu->findText(QStringLiteral("A02BC01")));
  // CBclasificacion still stands at ANTIDEPRESIVOS, so this empty result is for both filters
  // together. Only the header row remains, which is why the click goes to row 0.
  QCOMPARE(d->LBtotal->text(), QStringLiteral("0"));
  clic(d, 0);
  d->CHseleccion->setChecked(true);
  d->CHseleccion_Click();
  QCOMPARE(d->LBseleccionados->text(), QStringLiteral("0"));
  // Opening this filter again brings back the two antidepressants, the rows marked next.
  eligeFiltro(d, d->CBonu, 0);

  // Two marked rows appended in the dialog's order to both grids of the list.
  clic(d, 2);
  // Marked from the bottom up on purpose: the rows must be appended in grid order, 1 and then 2,
  // whatever the order of the clicks.
  clic(d, 1);
  const QStringList nombres = {d->grilla()->texto(1, 2), d->grilla()->texto(2, 2)};
  const QStringList codigos = {d->grilla()->texto(1, 1), d->grilla()->texto(2, 1)};
  // Rows() counts the header, so the old count is also the index of the first new row. With antes
  // = 2 the new rows are 2 and 3, and the total without the header is 3, that is antes + 1.
  const int antes = lista->grilla()->Rows();
  d->BOagregar_Click();
  QVERIFY(!Ventanas::cargada<tv::FRfiltraYagregaMedicamentos>());
  QCOMPARE(lista->grilla()->Rows(), antes + 2);
  QCOMPARE(lista->gemela()->Rows(), antes + 2);
  for (int i = 0; i < 2; ++i)
    for (const plat::FlexGrid* g : {lista->grilla(), lista->gemela()}) {
      // Both grids must hold the same row at the same index. Column 5 stays at "0" because this
      // dialog gives only the generic code, while the laboratory one fills it.
      const int r = antes + i;
      QCOMPARE(g->texto(r, 3), nombres[i]);
      QCOMPARE(g->texto(r, 4), codigos[i]);
      QCOMPARE(g->texto(r, 5), QStringLiteral("0"));
      QCOMPARE(g->texto(r, 6), QStringLiteral("Agregar"));
      QCOMPARE(g->texto(r, 7), QStringLiteral("Cenabast"));
      QCOMPARE(g->texto(r, 1), QString());
    }
  QCOMPARE(lista->LBagregados->text(), QStringLiteral("2"));
  QCOMPARE(lista->LBtotal->text(), QString::number(antes + 1));
  // While its rows wait to be saved, the button of the dialog they came from stays disabled and
  // the other remains available. "Grabar" enables it again.
  QVERIFY(!lista->BOcenabast->isEnabled());
  QVERIFY(lista->BOlaboratorio->isEnabled());

  // Saved, they are the doctor's, and the dialog no longer offers them.
  lista->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{"Grabación exitosa"});
  QCOMPARE(agenda_prueba::cuenta(
               QStringLiteral("SELECT count(*) FROM set_medicamentos WHERE setmed_login = ? AND "
                              "setmed_nombre IN (?, ?) AND \"Código genérico (ZGEN)\" IN (?, ?)"),
               {kMedico, nombres[0], nombres[1], codigos[0], codigos[1]}),
           2);
  QVERIFY(lista->BOcenabast->isEnabled());
  auto* otra = Ventanas::de<tv::FRfiltraYagregaMedicamentos>();
  eligeFiltro(otra, otra->CBcanasta, 0);
  // The two rows just saved are now left out as well: 29 - 2 = 27.
  QCOMPARE(otra->LBtotal->text(), QStringLiteral("27"));
  // "Agregar" with no mark closes and leaves the list as it was.
  const int filas = lista->grilla()->Rows();
  otra->BOagregar_Click();
  QVERIFY(!Ventanas::cargada<tv::FRfiltraYagregaMedicamentos>());
  QCOMPARE(lista->grilla()->Rows(), filas);
  QVERIFY(lista->BOcenabast->isEnabled());
}

void TstFiltraYAgrega::porLaboratorio() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  auto* lista = Ventanas::de<tv::FRmiListadeMedicamentos>();
  auto* d = Ventanas::de<tv::FRfiltraYagregaMedicamentosPorLaboratorio>();
  QCOMPARE(d->CBlaboratorio->currentIndex(), 2);
  QCOMPARE(d->CBlaboratorio->currentText(), QStringLiteral("BD CHILE LTDA."));
  QCOMPARE(d->LBtotal->text(), QStringLiteral("1"));
  eligeFiltro(d, d->CBlaboratorio, d->CBlaboratorio->findText(QStringLiteral("BAYER S.A.")));
  QCOMPARE(columna(d->grilla(), 2),
           (QStringList{"ACTRON 400 MG X 10 CAPS", "ASPIRINA 100 MG X 30 COMP",
                        "MICROGYNON X 28 COMP"}));
  clic(d, 1);
  QCOMPARE(d->TXleyenda->text(), QStringLiteral("Antiinflamatorio no esteroidal."));
  // The export: the titles, then the grid from its header row, without the marks' column.
  QTemporaryDir carpeta;
  // The export is written to the session's temporary folder, pointed here at a directory that is
  // deleted when the test ends.
  tv::sesion().parametros.gRutaTemporal = carpeta.path();
  QString abierto;
  // Takes the place of opening the file on the desktop and keeps its path. The lambda holds a
  // reference to a local variable, so it is removed right after the export.
  plat::Escritorio::setManejador([&](const QUrl& u) {
    abierto = u.toLocalFile();
    return true;
  });
  d->BOexcel_Click();
  plat::Escritorio::setManejador(nullptr);
  const QJsonObject libro = LeeLibro(abierto);
  QCOMPARE(ValorCelda(libro, QStringLiteral("A1")),
           QStringLiteral("NÓMINA DE MEDICAMENTOS POR LABORATORIO / PROVEEDOR"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("A2")), QStringLiteral("BAYER S.A."));
  QCOMPARE(ValorCelda(libro, QStringLiteral("A3")),
           QStringLiteral("(No incluye los de la Lista Mis Medicamentos)"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("A4")), QStringLiteral("Nombre proveedor"));
  // Three title rows and the header push grid row n to sheet row n + 4, so row 1 is at 5 and row 3
  // at 7. Without the marks' column, grid column 2 becomes B.
  QCOMPARE(ValorCelda(libro, QStringLiteral("B5")), QStringLiteral("ACTRON 400 MG X 10 CAPS"));
  QCOMPARE(ValorCelda(libro, QStringLiteral("B7")), QStringLiteral("MICROGYNON X 28 COMP"));
  // The row marked before the export is still marked, so it is the one appended.
  d->BOagregar_Click();
  const int r = lista->grilla()->Rows() - 1;
  QCOMPARE(lista->grilla()->texto(r, 3), QStringLiteral("ACTRON 400 MG X 10 CAPS"));
  QCOMPARE(lista->grilla()->texto(r, 4), QStringLiteral("100102"));
  QCOMPARE(lista->grilla()->texto(r, 5), QStringLiteral("2000104"));
  QCOMPARE(lista->grilla()->texto(r, 7), QStringLiteral("Laboratorio"));
  QVERIFY(!lista->BOlaboratorio->isEnabled());
  QVERIFY(lista->BOcenabast->isEnabled());
}

void TstFiltraYAgrega::minsalExigeSeleccion() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  auto* lista = Ventanas::de<tv::FRmiListaDeClinicas>();
  auto* d = Ventanas::de<tv::FRfiltraYagregaClinicas>();
  // The SEREMI list is shorter than position 18: the filter stays open.
  QVERIFY(d->CBseremi->count() < 19);
  QCOMPARE(d->CBtipo->currentText(), QString());
  QCOMPARE(d->CBseremi->currentText(), QString());
  QCOMPARE(d->CBtipoSistemaSalud->currentText(), QString());
  QCOMPARE(d->LBtotal->text(), QStringLiteral("14"));
  QVERIFY(entradas(d->CBtipo).contains(QStringLiteral("No informada")));
  QVERIFY(entradas(d->CBtipoSistemaSalud).contains(QStringLiteral("No informado")));
  eligeFiltro(d, d->CBtipo, d->CBtipo->findText(QStringLiteral("No informada")));
  // "No informada" is a filter in its own right, unlike the blank entry: it gives one row where
  // the open filter gives 14.
  QCOMPARE(columna(d->grilla(), 2), QStringList{"LABORATORIO CLÍNICO SANTIAGO CENTRO"});
  eligeFiltro(d, d->CBtipo, d->CBtipo->findText(QStringLiteral("Hospital")));
  eligeFiltro(d, d->CBtipoSistemaSalud, d->CBtipoSistemaSalud->findText(QStringLiteral("Público")));
  QCOMPARE(d->LBtotal->text(), QStringLiteral("4"));
  // With no mark this dialog warns and stays open with its rows untouched, whereas the medicines
  // one simply closes.
  d->BOagregar_Click();
  QCOMPARE(dialogos.textos(), QStringList{"No has seleccionado !"});
  QVERIFY(Ventanas::cargada<tv::FRfiltraYagregaClinicas>());
  QCOMPARE(d->LBtotal->text(), QStringLiteral("4"));
  clic(d, 2);
  QCOMPARE(d->TXleyenda->text(), d->grilla()->texto(2, 2));
  const QString nombre = d->grilla()->texto(2, 2);
  d->BOagregar_Click();
  const int r = lista->grilla()->Rows() - 1;
  QCOMPARE(lista->grilla()->texto(r, 3), nombre);
  QCOMPARE(lista->grilla()->texto(r, 5), QStringLiteral("0"));
  QCOMPARE(lista->grilla()->texto(r, 7), QStringLiteral("Minsal"));
  QVERIFY(!lista->BOminsal->isEnabled());
  // The list shows the register's name of the clicked row.
  lista->grilla()->setCurrentCell(r, 1);
  lista->Grilla_Click();
  QCOMPARE(lista->TXleyenda->text(), nombre);
}

void TstFiltraYAgrega::porComuna() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  // Inserted before the list opens, so that the list loads it and the dialog can leave out its
  // code.
  base.sql(
      QStringLiteral("INSERT INTO set_clinicas (setcli_login, setcli_nombre, "
                     "EstablecimientoCodigo) VALUES ('medico@demo.cl', 'SAN BORJA', 113100)"));
  auto* lista = Ventanas::de<tv::FRmiListaDeClinicas>();
  QCOMPARE(lista->LBtotal->text(), QStringLiteral("1"));
  auto* d = Ventanas::de<tv::FRfiltraYagregaClinicasPorComuna>();
  QCOMPARE(entradas(d->CBcomuna), (QStringList{"", "PROVIDENCIA", "SANTIAGO"}));
  QCOMPARE(d->CBcomuna->currentText(), QStringLiteral("SANTIAGO"));
  // Seven in Santiago, the one already stored left out.
  QCOMPARE(d->LBtotal->text(), QStringLiteral("6"));
  QVERIFY(!columna(d->grilla(), 4).contains(QStringLiteral("113100")));
  // The name is in column 1 in this dialog, not 2. Columns 1, 4 and 5 go to columns 3, 4 and 5 of
  // the list.
  clic(d, 1, 1);
  QVERIFY(d->TXleyenda->isHidden());
  const QStringList fila = {d->grilla()->texto(1, 1), d->grilla()->texto(1, 4),
                            d->grilla()->texto(1, 5)};
  d->BOagregar_Click();
  // The header is row 0 and the stored clinic row 1, so the added one is row 2.
  QCOMPARE(lista->grilla()->texto(2, 3), fila[0]);
  QCOMPARE(lista->grilla()->texto(2, 4), fila[1]);
  QCOMPARE(lista->grilla()->texto(2, 5), fila[2]);
  QCOMPARE(lista->grilla()->texto(2, 7), QStringLiteral("Comuna"));
  QCOMPARE(lista->LBtotal->text(), QStringLiteral("2"));
  lista->BOgrabar_Click();
  QCOMPARE(agenda_prueba::cuenta(
               QStringLiteral(
                   "SELECT count(*) FROM set_clinicas WHERE setcli_login = 'medico@demo.cl' AND "
                   "EstablecimientoCodigo = ?"),
               {fila[1].toLongLong()}),
           1);
}

void TstFiltraYAgrega::formasDePagoHastaGrabar() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  DialogosGuionados dialogos;
  entraComoMedico();
  auto* lista = Ventanas::de<tv::FRmiListadeFormasDePago>();
  auto* d = Ventanas::de<tv::FRfiltraYagregaFormasDePago>();
  QVERIFY(d->FrameFiltros->isHidden());
  // The doctor's FONASA, ISAPRE and PARTICULAR are left out.
  QCOMPARE(columna(d->grilla(), 2), (QStringList{"CAPREDENA", "DIPRECA", "SIN PREVISION"}));
  d->BOagregar_Click();
  QCOMPARE(dialogos.textos(), QStringList{"No has seleccionado !"});
  clic(d, 2);
  // Read before "Agregar" closes the dialog, to compare it later with the code saved in the table.
  const QString codigo = d->grilla()->texto(2, 1);
  d->BOagregar_Click();
  QVERIFY(!lista->BOagregar->isEnabled());
  const int r = lista->grilla()->Rows() - 1;
  QCOMPARE(lista->grilla()->texto(r, 3), QStringLiteral("DIPRECA"));
  QCOMPARE(lista->grilla()->texto(r, 7), QStringLiteral("Sistema"));
  lista->BOgrabar_Click();
  // The query selects the code itself, not a count, so this checks that the value saved is the one
  // the dialog showed.
  QCOMPARE(agenda_prueba::cuenta(
               QStringLiteral("SELECT setfdp_codigo FROM set_formasdepago WHERE setfdp_login = "
                              "'medico@demo.cl' AND setfdp_nombre = 'DIPRECA'")),
           codigo.toInt());
  QVERIFY(lista->BOagregar->isEnabled());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included here, after
// the definition.
QTEST_MAIN(TstFiltraYAgrega)
#include "tst_filtrayagrega.moc"
