/*
 * Shows, adds, edits and deletes the exam results of one patient. The grid doubles as the store
 * for editing: loading fills it with ids and full result texts, and clicking a row copies them
 * into the detail frame without another query. LBid decides what a save does, since a blank id
 * inserts and a positive one updates. After a save or delete the grid is read again and
 * AjustaBotonesResultado returns the window to its resting state, which also blanks LBid for the
 * next new result.
 */
#include "catalogues/FRresultadoExamenesSET.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogues/ExamenesSetBD.h"
#include "catalogues/FRfichaCirugia.h"
#include "catalogues/SetBD.h"
#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/FechasGuardables.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

namespace {
// Used both to write the date into the grid and to parse it back on a click, so the two must stay
// the same: 7 March 2024 is shown as 07-03-2024 and read back as that day.
const QString kFormatoFecha = QStringLiteral("dd-MM-yyyy");
const QString& login() { return sesion().ingreso.gLogin; }
}  // namespace

FRresultadoExamenesSET::FRresultadoExamenesSET(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("RESULTADO DE EXAMENES DEL SET"));
  kit::boton(BOparametros, QStringLiteral("Parámetros"),
             QStringLiteral("Agregar exámenes a su SET"));
  kit::boton(BOnuevo, QStringLiteral("Nuevo"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  kit::boton(BOllenaExamenes, QStringLiteral("Llena Exámenes"));
  BOllenaExamenes->hide();  // pressed by the SET editor only
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOcancelar, QStringLiteral("Cancelar"));
  fechaGuardable(kit::fecha(TXfecha));
  kit::memo(TXresultado);
  LBficha->setMinimumWidth(plat::twips(1200));
  LBid->setMinimumWidth(plat::twips(1200));
  for (QLabel* l : {LBficha, LBid}) l->setFrameShape(QFrame::StyledPanel);
  FGfechas->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(kit::etiqueta(QStringLiteral("Ficha:")));
  arriba->addWidget(LBficha);
  arriba->addWidget(LBnombre, 1);
  arriba->addWidget(BOparametros);
  arriba->addWidget(BOnuevo);
  arriba->addWidget(BOsalir);
  arriba->addWidget(BOllenaExamenes);
  auto* d =
      new QGridLayout(kit::marco(FrameDetalle, QStringLiteral("Detalle del Resultado de Examen")));
  d->addWidget(kit::etiqueta(QStringLiteral("ID:")), 0, 0);
  d->addWidget(LBid, 0, 1, Qt::AlignLeft);
  d->addWidget(kit::etiqueta(QStringLiteral("Fecha:")), 1, 0);
  d->addWidget(TXfecha, 1, 1, Qt::AlignLeft);
  d->addWidget(kit::etiqueta(QStringLiteral("Examen:")), 2, 0);
  d->addWidget(CBexamenes, 2, 1);
  d->addWidget(kit::etiqueta(QStringLiteral("Resultado:")), 3, 0, Qt::AlignTop);
  d->addWidget(TXresultado, 3, 1);
  d->addLayout(kit::filaDeBotones({BOgrabar, BOeliminar, BOcancelar}), 4, 0, 1, 2);
  d->setColumnStretch(1, 1);
  d->setRowStretch(3, 1);
  auto* medio = new QHBoxLayout;
  medio->addWidget(FGfechas, 1);
  medio->addWidget(FrameDetalle, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addLayout(medio, 1);
  resize(plat::twips(15500), plat::twips(7500));

  connect(BOparametros, &QPushButton::clicked, this, &FRresultadoExamenesSET::BOparametros_Click);
  connect(BOnuevo, &QPushButton::clicked, this, &FRresultadoExamenesSET::BOnuevo_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRresultadoExamenesSET::BOsalir_Click);
  connect(BOllenaExamenes, &QPushButton::clicked, this,
          &FRresultadoExamenesSET::BOllenaExamenes_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRresultadoExamenesSET::BOgrabar_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRresultadoExamenesSET::BOeliminar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRresultadoExamenesSET::BOcancelar_Click);
  connect(FGfechas, &QTableWidget::cellClicked, this, &FRresultadoExamenesSET::FGfechas_Click);
}

// The patient number is copied from the session once, so later loads and inserts stay with the
// patient shown in LBficha even if the session moves to another record.
void FRresultadoExamenesSET::Form_Load() {
  ficha_ = sesion().gPacienteFicha.ficha;
  LBficha->setText(FRfichaMedica2024::TextoFicha(ficha_));
  // The name comes from the record window when one is open; otherwise the label is left as it is.
  if (auto* f = plat::Ventanas::existente<FRfichaMedica2024>())
    LBnombre->setText(f->TXnombre->text());
  // Must run before LlenaExamenesSET: it enables BOnuevo, which LlenaExamenesSET then disables if
  // the login has no exams to choose from.
  AjustaBotonesResultado();
  LlenaExamenesSET();
  LlenaResultadosExamenes();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// The resting state: detail hidden and cleared, only the top buttons usable. Clearing LBid matters
// most, because a leftover id would turn the next new result into an update of an old one. The
// exam chosen in CBexamenes is kept.
void FRresultadoExamenesSET::AjustaBotonesResultado() {
  FrameDetalle->hide();
  LBid->clear();
  TXfecha->setDate(QDate::currentDate());
  TXresultado->clear();
  BOgrabar->setEnabled(false);
  BOeliminar->setEnabled(false);
  BOcancelar->setEnabled(false);
  BOnuevo->setEnabled(true);
  BOparametros->setEnabled(true);
}

void FRresultadoExamenesSET::LlenaExamenesSET() {
  plat::Filas f;
  // A failed query leaves the combo and the buttons untouched; only a query that succeeds with no
  // rows counts as an empty list.
  if (!ConReintento([&] { f = SetBD::Lista(ListaSet::Examenes, login()); }, Transaccion::Ninguna))
    return;
  if (f.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("NO EXISTEN EXAMENES, ENTRE A PARÁMETROS Y AGRÉGELOS"));
    BOnuevo->setEnabled(false);
    return;
  }
  // Cleared first because BOllenaExamenes can run this again on a filled combo, which would
  // otherwise list each exam twice.
  CBexamenes->clear();
  for (int i = 0; i < f.size(); ++i) CBexamenes->addItem(f.texto(i, QStringLiteral("nombre")));
}

// Prepares the grid for the given number of results plus a title row: 3 results give 4 rows, with
// the titles in row 0 and the results in rows 1 to 3.
void FRresultadoExamenesSET::ArmaGrillaResultados(int filas) {
  FGfechas->clearContents();
  FGfechas->setRows(filas + 1);
  if (filas == 0) return;  // nothing to list, not even titles
  FGfechas->setCols(4);
  // ID and RESULTADO get width 0 because they are carried for FGfechas_Click rather than for
  // display. The column order is shared with LlenaResultadosExamenes and FGfechas_Click, which
  // address the columns by number.
  const QList<QPair<QString, int>> columnas = {{QStringLiteral("ID"), 0},
                                               {QStringLiteral("FECHA"), 1200},
                                               {QStringLiteral("EXAMEN"), 6000},
                                               {QStringLiteral("RESULTADO"), 0}};
  for (int c = 0; c < columnas.size(); ++c) {
    FGfechas->setTexto(0, c, columnas[c].first);
    FGfechas->setColWidth(c, columnas[c].second);
  }
}

void FRresultadoExamenesSET::LlenaResultadosExamenes() {
  plat::Filas f;
  const qint64 numero = ficha();
  if (!ConReintento([&] { f = ExamenesSetBD::Resultados(login(), numero); }, Transaccion::Ninguna))
    return;
  // The grid is rebuilt only after the query succeeded, so a failure keeps the previous rows on
  // screen. Query row i goes to grid row i + 1, below the titles.
  ArmaGrillaResultados(f.size());
  for (int i = 0; i < f.size(); ++i) {
    FGfechas->setTexto(i + 1, 0, f.texto(i, QStringLiteral("set_id")));
    FGfechas->setTexto(
        i + 1, 1, f.valor(i, QStringLiteral("set_fecha_examen")).toDate().toString(kFormatoFecha));
    FGfechas->setTexto(i + 1, 2, f.texto(i, QStringLiteral("set_examen")));
    FGfechas->setTexto(i + 1, 3, f.texto(i, QStringLiteral("set_resultado")));
  }
}

// Relies on AjustaBotonesResultado having blanked the detail: this method clears nothing itself,
// and the empty LBid is what makes BOgrabar_Click insert.
void FRresultadoExamenesSET::BOnuevo_Click() {
  FrameDetalle->show();
  BOgrabar->setEnabled(true);
  BOeliminar->setEnabled(false);
  BOcancelar->setEnabled(true);
  BOnuevo->setEnabled(false);
}

void FRresultadoExamenesSET::FGfechas_Click() {
  const int fila = FGfechas->currentRow();
  // Only a row holding a result opens; the title row and an empty grid hold none.
  if (fila < 1 || NumeroInicial(FGfechas->texto(fila, 0)) <= 0) return;
  // From here on the id in LBid makes BOgrabar_Click update this row and gives BOeliminar_Click
  // its target. BOnuevo is disabled below so that a new result cannot start while that id is still
  // set.
  LBid->setText(FGfechas->texto(fila, 0));
  TXfecha->setDate(QDate::fromString(FGfechas->texto(fila, 1), kFormatoFecha));
  CBexamenes->setCurrentText(FGfechas->texto(fila, 2));
  TXresultado->setPlainText(FGfechas->texto(fila, 3));
  FrameDetalle->show();
  BOgrabar->setEnabled(true);
  BOeliminar->setEnabled(true);
  BOcancelar->setEnabled(true);
  BOnuevo->setEnabled(false);
  BOparametros->setEnabled(false);
}

void FRresultadoExamenesSET::BOgrabar_Click() {
  const QString examen = CBexamenes->currentText();
  const QString resultado = TXresultado->toPlainText();
  if (examen.isEmpty() || resultado.isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("DEBE INGRESAR TODA LA INFORMACIÓN"));
    return;
  }
  // Blank text gives 0, meaning a new result. The values are read from the controls before the
  // lambda, so if it runs more than once it sends the same data.
  const qint64 id = NumeroInicial(LBid->text());
  const QDate fecha = TXfecha->date();
  const qint64 numero = ficha();
  // Starts at 1 because the insert branch reports no count; only an update that matched no row can
  // bring it to 0 and cause the message below.
  int cambiadas = 1;
  if (!ConReintento([&] {
        if (id == 0)
          ExamenesSetBD::AgregaResultado(login(), numero, fecha, examen, resultado);
        else
          cambiadas = ExamenesSetBD::ActualizaResultado(login(), id, fecha, examen, resultado);
      }))
    return;
  // Deleted meanwhile (at another workstation): said, not taken for a save.
  if (cambiadas == 0) plat::Dialogos::mensaje(QStringLiteral("Ya no existe !!!"));
  LlenaResultadosExamenes();
  AjustaBotonesResultado();
}

// Reached with an id from the grid, since only FGfechas_Click enables BOeliminar. If the delete
// fails, the detail stays open with its contents.
void FRresultadoExamenesSET::BOeliminar_Click() {
  const qint64 id = NumeroInicial(LBid->text());
  if (!ConReintento([&] { ExamenesSetBD::EliminaResultado(login(), id); })) return;
  LlenaResultadosExamenes();
  AjustaBotonesResultado();
}

void FRresultadoExamenesSET::BOparametros_Click() {
  // The origin is stored in the session before the form opens, so it is already in place when
  // FRfichaCirugia starts.
  sesion().documento.gFormularioOrigenSet = FRfichaCirugia::OrigenResultados();
  AbreFormulario<FRfichaCirugia>(QStringLiteral("FRfichaCirugia"));
}

}  // namespace tv
