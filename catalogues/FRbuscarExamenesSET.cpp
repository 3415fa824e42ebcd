/*
 * Lets the user pick a MAI group, then a subgroup, and adds the marked services to the login's SET
 * exams. Each choice resets what depends on it: a new group refills the subgroups and empties the
 * grid, and a new subgroup fills the grid. The grid itself holds the marks, as SI or NO in its
 * last column, and BOcargar_Click reads them back from there. After saving, it also brings the
 * exams tab of an open FRfichaCirugia up to date.
 */
#include "catalogues/FRbuscarExamenesSET.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "catalogues/ExamenesSetBD.h"
#include "catalogues/FRfichaCirugia.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"

namespace tv {

namespace {
// These texts are both what the user sees and the state of the mark: saving compares the cell with
// kSi.
const QString kSi = QStringLiteral("SI");
const QString kNo = QStringLiteral("NO");
}  // namespace

FRbuscarExamenesSET::FRbuscarExamenesSET(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Buscar exámenes"));
  kit::boton(BOcargar, QStringLiteral("Grabar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  FGexamenes->setToolTip(
      QStringLiteral("Haga click en las celdas bajo SELECCIONAR para marcar o desmarcar"));
  FGexamenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* arriba = new QGridLayout;
  arriba->addWidget(kit::etiqueta(QStringLiteral("Grupo:")), 0, 0);
  arriba->addWidget(CBgrupos, 0, 1);
  arriba->addWidget(kit::etiqueta(QStringLiteral("Sub grupo:")), 1, 0);
  arriba->addWidget(CBsubgrupos, 1, 1);
  arriba->setColumnStretch(1, 1);
  kit::enColumna(
      kit::marco(Frame1,
                 QStringLiteral("Seleccione sus exámenes de uso frecuente en consulta médica:")),
      {FGexamenes});
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addWidget(Frame1, 1);
  v->addLayout(kit::filaDeBotones({BOcargar, BOsalir}));
  resize(plat::twips(14500), plat::twips(8500));
  // QComboBox emits activated only when the user chooses an item, so filling a combo from code
  // does not run these handlers.
  connect(CBgrupos, &QComboBox::activated, this, &FRbuscarExamenesSET::CBgrupos_Click);
  connect(CBsubgrupos, &QComboBox::activated, this, &FRbuscarExamenesSET::CBsubgrupos_Click);
  connect(FGexamenes, &QTableWidget::cellClicked, this, &FRbuscarExamenesSET::FGexamenes_Click);
  connect(BOcargar, &QPushButton::clicked, this, &FRbuscarExamenesSET::BOcargar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRbuscarExamenesSET::BOsalir_Click);
}

void FRbuscarExamenesSET::Form_Load() {
  ArmaGrillaPrestaciones();
  LlenaGruposMAI();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// The list is cleared only after a successful read, so a failed one leaves the combo as it was.
void FRbuscarExamenesSET::LlenaGruposMAI() {
  plat::Filas f;
  if (!ConReintento([&] { f = ExamenesSetBD::GruposMAI(); }, Transaccion::Ninguna)) return;
  CBgrupos->clear();
  for (int i = 0; i < f.size(); ++i)
    CBgrupos->agrega(f.texto(i, QStringLiteral("glosa")), f.valor(i, QStringLiteral("grupo")));
  // QComboBox selects the first item added to an empty list; -1 undoes that, so that the user has
  // to choose a group.
  CBgrupos->setCurrentIndex(-1);
  // Called directly because setCurrentIndex does not emit activated.
  LlenaSubgruposMAI();
}

void FRbuscarExamenesSET::LlenaSubgruposMAI() {
  CBsubgrupos->clear();
  const qint64 grupo = CBgrupos->codigo().toLongLong();
  plat::Filas f;
  if (!ConReintento([&] { f = ExamenesSetBD::SubgruposMAI(grupo); }, Transaccion::Ninguna)) return;
  for (int i = 0; i < f.size(); ++i)
    CBsubgrupos->agrega(f.texto(i, QStringLiteral("glosa")),
                        f.valor(i, QStringLiteral("sub_grupo")));
  CBsubgrupos->setCurrentIndex(-1);
}

void FRbuscarExamenesSET::CBgrupos_Click() {
  LlenaSubgruposMAI();
  // The services on show belong to the former group, so the grid stays empty until a subgroup is
  // chosen.
  ArmaGrillaPrestaciones();
}

// Leaves just the title row, row 0. Column 0 has no width, column 1 holds the name and column 2
// the mark; the other methods rely on these positions.
void FRbuscarExamenesSET::ArmaGrillaPrestaciones() {
  FGexamenes->clearContents();
  FGexamenes->setRows(1);
  FGexamenes->setCols(3);
  FGexamenes->setColWidth(0, 0);
  FGexamenes->setColWidth(1, 11000);
  FGexamenes->setColWidth(2, 1500);
  FGexamenes->setTexto(0, 1, QStringLiteral("NOMBRE DEL EXAMEN"));
  FGexamenes->setTexto(0, 2, QStringLiteral("SELECCIONAR"));
}

void FRbuscarExamenesSET::LlenaPrestacionesMAI() {
  ArmaGrillaPrestaciones();
  const qint64 grupo = CBgrupos->codigo().toLongLong();
  const qint64 subgrupo = CBsubgrupos->codigo().toLongLong();
  QStringList nombres;
  if (!ConReintento([&] { nombres = ExamenesSetBD::PrestacionesMAI(grupo, subgrupo); },
                    Transaccion::Ninguna))
    return;
  // Every service starts marked, so saving without a click adds the whole subgroup; the user
  // unmarks what is not wanted.
  for (const QString& n : nombres) FGexamenes->agregaFila({QString(), n, kSi});
}

void FRbuscarExamenesSET::FGexamenes_Click() {
  const int fila = FGexamenes->currentRow();
  // Clicks on the title row or outside the mark column change nothing.
  if (fila < 1 || FGexamenes->currentColumn() != 2) return;
  FGexamenes->setTexto(fila, 2, FGexamenes->texto(fila, 2) == kSi ? kNo : kSi);
}

void FRbuscarExamenesSET::BOcargar_Click() {
  QStringList marcados;
  // Starts at 1 to pass over the titles.
  for (int r = 1; r < FGexamenes->Rows(); ++r)
    if (FGexamenes->texto(r, 2) == kSi) marcados << FGexamenes->texto(r, 1);
  const QString login = sesion().ingreso.gLogin;
  int agregados = 0;
  // On failure the window stays open with its marks, so the user can save again.
  if (!ConReintento([&] { agregados = ExamenesSetBD::AgregaExamenes(login, marcados); })) return;
  // Counted are the exams really added: one the list already had is neither added nor counted.
  plat::Dialogos::mensaje(QStringLiteral("Se grabaron ") + QString::number(agregados) +
                          QStringLiteral(" nuevos exámenes al SET habitual de ") + login);
  // The editor hides its exam grid while an entry is being typed, so the grid is shown again
  // before BOgrilla_Click reloads it.
  if (auto* editor = plat::Ventanas::existente<FRfichaCirugia>()) {
    editor->FGexamenes->setEnabled(true);
    editor->FGexamenes->show();
    editor->BOgrabarE->setEnabled(true);
    editor->BOcancelarE->setEnabled(true);
    editor->BOgrilla_Click();
  }
  BOsalir_Click();
}

}  // namespace tv
