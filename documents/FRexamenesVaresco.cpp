/*
 * Shows a patient's exam orders on a fixed sheet of check boxes and lets the doctor compose, save
 * and delete them. A click on an exam type, a group or a past order stores a query in consulta_
 * and a mode in modo_, clears the sheet and has LlenaExamenesOrden lay the rows out by group. Each
 * slot of the sheet shares its index with a row of the hidden grid FGexamenes, and saving reads
 * the catalogue data of the ticked exams from there. A past order locks the sheet until a new
 * order is started.
 */
#include "documents/FRexamenesVaresco.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "documents/ExamenesVarescoBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

// The history list shows dates in this format and FGHfechas_Click parses them back with it, so it
// must keep the seconds: the date read back is part of the key used to find or delete an order.
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Turns a database value into cell text: null gives an empty string, and a date and time gets a
// fixed year-first form that does not depend on Qt's default conversion.
QString texto(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return v.toString();
}

// A grid of one visible column under its title.
void preparaLista(plat::FlexGrid* g, const QString& titulo) {
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setCols(2);
  g->setTitulos({titulo});
  // Column 0 has no width; the rows added to these lists carry an empty first cell for it, and the
  // value sits in column 1.
  g->setColWidth(0, 0);
  g->setColWidth(1, 2500);
}

}  // namespace

FRexamenesVaresco::FRexamenesVaresco(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("ORDEN DE EXÁMENES"));
  construye();
}

void FRexamenesVaresco::construye() {
  auto* cabecera = new QHBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{kit::etiqueta(QStringLiteral("ID:")), LBid,
                                       LBfechaHoraConsulta, kit::etiqueta(QStringLiteral("Ficha:")),
                                       LBficha, LBpaciente, LBrut, LBedad, LBprofesional})
    cabecera->addWidget(w);
  cabecera->addStretch(1);
  LBdireccion->hide();
  kit::boton(BOaceptar, QStringLiteral("Grabar"));
  kit::boton(BOimprimir, QStringLiteral("Imprimir"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  for (QPushButton* b : {BOaceptar, BOimprimir, BOeliminar, BOsalir}) cabecera->addWidget(b);

  FGHfechas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGHfechas->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGHfechas->setCols(3);
  FGHfechas->setTitulos({QStringLiteral("HISTORIAL"), QStringLiteral("ID")});
  FGHfechas->setColWidth(0, 0);
  FGHfechas->setColWidth(1, 2000);
  // The order's id travels in this zero-width column; FGHfechas_Click reads it back from there.
  FGHfechas->setColWidth(2, 0);
  preparaLista(FGHtipos, QStringLiteral("Tipo de exámen"));
  preparaLista(FGHgrupos, QStringLiteral("GRUPOS"));
  kit::boton(BOnueva, QStringLiteral("Nueva orden"));
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(FGHfechas, 1);
  izquierda->addWidget(BOnueva);
  izquierda->addWidget(FGHtipos, 1);
  izquierda->addWidget(FGHgrupos, 1);
  for (plat::FlexGrid* g : {FGHfechas, FGHtipos, FGHgrupos}) plat::fijaAncho(g, 2900);

  // The sheet: four columns of 39 slots, each a check box with its code to the right.
  auto* hoja = new QGridLayout(FrameExamenes);
  hoja->setContentsMargins(4, 2, 4, 2);
  hoja->setVerticalSpacing(0);
  CHexamen.reserve(kCasillas);
  LBcodigo.reserve(kCasillas);
  for (int i = 0; i < kCasillas; ++i) {
    auto* ch = kit::crea<QCheckBox>(FrameExamenes, QStringLiteral("CHexamen"));
    auto* lb = kit::crea<QLabel>(FrameExamenes, QStringLiteral("LBcodigo"));
    ch->setProperty("indice", i);
    lb->setProperty("indice", i);
    CHexamen << ch;
    LBcodigo << lb;
    // Slots run down a column before moving right. With 39 rows, slot 40 falls in row 1 of the
    // second pair: its check box in grid column 2, its code in column 3.
    const int fila = i % kFilasPorColumna, columna = 2 * (i / kFilasPorColumna);
    hoja->addWidget(ch, fila, columna);
    hoja->addWidget(lb, fila, columna + 1);
    // clicked is emitted for the user's clicks and not for setChecked, so filling the sheet or
    // ticking a group from code does not run this handler again.
    connect(ch, &QCheckBox::clicked, this, [this, i] { CHexamen_Click(i); });
  }
  hoja->setRowStretch(kFilasPorColumna, 1);
  // The four pairs take grid columns 0 to 7; the empty column 8 absorbs the spare width and keeps
  // the codes next to their boxes.
  hoja->setColumnStretch(8, 1);
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setWidget(FrameExamenes);

  kit::marco(FrameImpresion, QStringLiteral("Imprimir órden de exámenes:"));
  kit::boton(BOimprimePagina, QStringLiteral("Imprimir Página"));
  kit::boton(BOsaleImpresion, QStringLiteral("Salir"));
  kit::enFila(FrameImpresion, {kit::etiqueta(QStringLiteral("Página:")), CBpagina,
                               kit::etiqueta(QStringLiteral("de:")), LBde,
                               kit::etiqueta(QStringLiteral("Líneas por Página:")),
                               CBlineasPorPagina, BOimprimePagina, BOsaleImpresion})
      ->addStretch(1);
  FrameImpresion->hide();
  FGexamenes->hide();

  auto* derecha = new QVBoxLayout;
  derecha->addWidget(FrameImpresion);
  derecha->addWidget(area, 1);
  auto* cuerpo = new QHBoxLayout;
  cuerpo->addLayout(izquierda);
  cuerpo->addLayout(derecha, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(cabecera);
  v->addLayout(cuerpo, 1);
  v->addWidget(FGexamenes);
  v->addWidget(LBdireccion);

  // cellClicked comes from the mouse, so setRow from code does not trigger these handlers;
  // MuestraPrimeraOrden therefore calls FGHfechas_Click itself.
  connect(FGHtipos, &QTableWidget::cellClicked, this, [this] { FGHtipos_Click(); });
  connect(FGHgrupos, &QTableWidget::cellClicked, this, [this] { FGHgrupos_Click(); });
  connect(FGHfechas, &QTableWidget::cellClicked, this, [this] { FGHfechas_Click(); });
  const QList<QPair<QPushButton*, void (FRexamenesVaresco::*)()>> acciones = {
      {BOaceptar, &FRexamenesVaresco::BOaceptar_Click},
      {BOeliminar, &FRexamenesVaresco::BOeliminar_Click},
      {BOnueva, &FRexamenesVaresco::BOnueva_Click},
      {BOimprimir, &FRexamenesVaresco::BOimprimir_Click},
      {BOimprimePagina, &FRexamenesVaresco::BOimprimePagina_Click},
      {BOsaleImpresion, &FRexamenesVaresco::BOsaleImpresion_Click},
      {BOsalir, &FRexamenesVaresco::BOsalir_Click}};
  for (const auto& [boton, accion] : acciones) connect(boton, &QPushButton::clicked, this, accion);
  // The page list follows the lines per page chosen.
  connect(CBlineasPorPagina, &QComboBox::currentIndexChanged, this,
          [this] { CalculaNumeroDePaginas(); });
  LimpiaExamenesOrden();
}

FRfichaMedica2024* FRexamenesVaresco::ficha() const {
  return plat::Ventanas::existente<FRfichaMedica2024>();
}

// A slot is a heading when its box and its code label hold the same text, as AgregaGrupoOrden
// writes them. An emptied slot is neither heading nor exam.
bool FRexamenesVaresco::EsTitulo(int i) const {
  return !CHexamen[i]->text().isEmpty() && CHexamen[i]->text() == LBcodigo[i]->text();
}

// An exam counts as one when its name and its code differ; selecting a group and saving both rely
// on this test.
bool FRexamenesVaresco::EsExamen(int i) const {
  return !CHexamen[i]->text().isEmpty() && CHexamen[i]->text() != LBcodigo[i]->text();
}

void FRexamenesVaresco::Form_Load() {
  // The colours, the exam types and the patient's orders in one flight; the lines of his
  // newest order follow it.
  const plat::Anticipadas alcance;
  const FRfichaMedica2024* f = ficha();
  // Sent ahead of the calls that read them below. The patient number comes from the record window
  // if it is open, otherwise from the one already held, the same choice LlenaDatosOrden makes.
  std::vector<plat::Sentencia> vuelo = {
      ExamenesVarescoBD::TiposExamenSql(),
      ExamenesVarescoBD::HistorialOrdenesSql(f ? f->NumeroFicha() : ficha_)};
  if (!sesion().parametros.gRsParametrosUsuario.vacia()) vuelo.push_back(LecturaDeColores(this));
  plat::BaseDeDatos::anticipaSinEsperar(vuelo);
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  LlenaDatosOrden();
}

void FRexamenesVaresco::LlenaDatosOrden() {
  modo_ = QStringLiteral("NUEVO");
  // If the record window is closed, the patient, consultation date and labels stay as they were.
  if (const FRfichaMedica2024* f = ficha()) {
    ficha_ = f->NumeroFicha();
    LBficha->setText(FRfichaMedica2024::TextoFicha(ficha_));
    LBrut->setText(f->RutPaciente() + QLatin1Char('-') + f->VrutPaciente());
    LBedad->setText(f->LBedad1->text());
    LBpaciente->setText(f->TXnombre->text());
    fechaConsulta_ = f->ConsultaActual();
    LBdireccion->setText(f->TXdireccion->text() + QLatin1Char(' ') + f->TXcomuna->text());
  }
  // This is the starting date for a new order; LlenaHistorialOrdenes replaces it when the patient
  // already has orders.
  fechaOrden_ = fechaConsulta_;
  LBfechaHoraConsulta->setText(fechaConsulta_.toString(kFormatoFecha));
  LBid->setText(QStringLiteral("Nuevo"));
  LBprofesional->setText(sesion().catalogos.gRsUsuario.vacia()
                             ? QString()
                             : sesion().catalogos.gRsUsuario.texto(QStringLiteral("nombre")));
  LlenaTiposExamen();
  LlenaHistorialOrdenes();
  // Hidden before the first order is shown, because FGHfechas_Click makes it visible again; a
  // patient without orders is left with nothing to delete.
  BOeliminar->hide();
  MuestraPrimeraOrden();
}

void FRexamenesVaresco::MuestraPrimeraOrden() {
  // One row means the headings alone, so there is no order to select.
  if (FGHfechas->Rows() < 2) return;
  FGHfechas->setRow(1);
  FGHfechas_Click();
}

void FRexamenesVaresco::LlenaTiposExamen() {
  plat::Filas f;
  // The old list is cleared after the read succeeds, so a failed read leaves it on screen.
  if (!ConReintento([&] { f = ExamenesVarescoBD::TiposExamen(); }, Transaccion::Ninguna)) return;
  FGHtipos->limpia();
  for (const QSqlRecord& r : f) FGHtipos->agregaFila({QString(), texto(r.value(0))});
}

void FRexamenesVaresco::LlenaHistorialOrdenes() {
  plat::Filas f;
  const qint64 n = ficha_;
  if (!ConReintento([&] { f = ExamenesVarescoBD::HistorialOrdenes(n); }, Transaccion::Ninguna))
    return;
  FGHfechas->limpia();
  for (const QSqlRecord& r : f)
    FGHfechas->agregaFila(
        {QString(), r.value(QStringLiteral("fecha_orden")).toDateTime().toString(kFormatoFecha),
         r.value(QStringLiteral("id_examen")).toString()});
  // Besides filling the list, this moves the window's date and id to an existing order. A caller
  // preparing a new order must set fechaOrden_ again afterwards, as BOnueva_Click does.
  if (!f.vacia()) {
    fechaOrden_ = f.valor(QStringLiteral("fecha_orden")).toDateTime();
    LBfechaHoraConsulta->setText(fechaOrden_.toString(kFormatoFecha));
    LBid->setText(f.texto(QStringLiteral("id_examen")));
  }
}

// Reads the groups of the type held in tipo_, which the caller must set first.
void FRexamenesVaresco::LlenaGruposVaresco() {
  plat::Filas f;
  const QString tipo = tipo_;
  if (!ConReintento([&] { f = ExamenesVarescoBD::GruposVaresco(tipo); }, Transaccion::Ninguna))
    return;
  FGHgrupos->limpia();
  for (const QSqlRecord& r : f) FGHgrupos->agregaFila({QString(), texto(r.value(0))});
}

void FRexamenesVaresco::FGHtipos_Click() {
  const int r = FGHtipos->Row();
  if (r < 1) return;
  LBid->clear();
  tipo_ = FGHtipos->texto(r, 1);
  grupo_.clear();
  // Remembered so that a later click on a group can select and colour this type again.
  filaTipo_ = r;
  ColoreaGrilla(FGHtipos, r);
  LlenaGruposVaresco();
  LimpiaExamenesOrden();
  const QString tipo = tipo_;
  // The query keeps its own copy of the type, so it can be run again on a retry and does not
  // follow later changes to tipo_.
  consulta_ = [tipo] { return ExamenesVarescoBD::ExamenesDeTipo(tipo); };
  // Set before the sheet is filled, since AgregaExamenOrden uses the mode to decide whether to
  // restore ticks.
  modo_ = QStringLiteral("NUEVO");
  LlenaExamenesOrden();
}

void FRexamenesVaresco::FGHgrupos_Click() {
  const int r = FGHgrupos->Row();
  if (r < 1) return;
  if (filaTipo_ >= 1) {
    FGHtipos->setRow(filaTipo_);
    ColoreaGrilla(FGHtipos, filaTipo_);
  }
  LBid->clear();
  grupo_ = FGHgrupos->texto(r, 1);
  LimpiaExamenesOrden();
  // The group is looked up within the type last clicked, the one whose groups the list shows.
  const QString tipo = tipo_, grupo = grupo_;
  consulta_ = [tipo, grupo] { return ExamenesVarescoBD::ExamenesDeGrupo(tipo, grupo); };
  modo_ = QStringLiteral("NUEVO");
  LlenaExamenesOrden();
}

void FRexamenesVaresco::FGHfechas_Click() {
  const int r = FGHfechas->Row();
  // Skips the heading row and a row without a date, which could not identify an order.
  if (r < 1 || FGHfechas->texto(r, 1).isEmpty()) return;
  filaHistorial_ = r;
  ColoreaGrilla(FGHfechas, r);
  // A stored order can be printed or deleted but not saved again, so the save button and the two
  // catalogue lists go away.
  BOaceptar->hide();
  BOeliminar->show();
  BOimprimir->show();
  FGHtipos->hide();
  FGHgrupos->hide();
  FrameImpresion->hide();
  LBfechaHoraConsulta->setText(FGHfechas->texto(r, 1));
  // From here on the window's date is that of the order shown; BOeliminar_Click uses it with the
  // id in LBid.
  fechaOrden_ = QDateTime::fromString(FGHfechas->texto(r, 1), kFormatoFecha);
  LBid->setText(FGHfechas->texto(r, 2));
  LimpiaExamenesOrden();
  // The order shown is this patient's order of that number and date, no other login's.
  const qint64 numero = NumeroInicial(LBid->text()), n = ficha_;
  const QDateTime fecha = fechaOrden_;
  consulta_ = [numero, n, fecha] { return ExamenesVarescoBD::LineasOrden(numero, n, fecha); };
  grupo_.clear();
  modo_ = QStringLiteral("HISTORIAL");
  LlenaExamenesOrden();
  // The ticks show what was stored and must not be changed; HabilitaOrdenExamenes unlocks the
  // sheet for a new order.
  FrameExamenes->setEnabled(false);
}

// Must run before a new fill, which writes just the slots it needs: after a sheet of 50 slots, one
// of 20 would otherwise keep 30 old ones, still ticked and ready to be saved. The empty text is
// what makes EsTitulo and EsExamen return false.
void FRexamenesVaresco::LimpiaExamenesOrden() {
  for (int i = 0; i < kCasillas; ++i) {
    CHexamen[i]->setText(QString());
    CHexamen[i]->setChecked(false);
    CHexamen[i]->hide();
    LBcodigo[i]->setText(QString());
    LBcodigo[i]->hide();
  }
}

void FRexamenesVaresco::LlenaExamenesOrden() {
  plat::Filas f;
  if (!consulta_ || !ConReintento([&] { f = consulta_(); }, Transaccion::Ninguna)) return;
  // An empty catalogue is told; the window stays (the program goes on).
  if (f.vacia()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Oooops, no hemos encontrado información sobre tipo de exámenes"));
    return;
  }
  indice_ = 0;
  // A start value that differs from the first row's group, so that the first row gets a heading.
  grupoPrevio_ = QStringLiteral("Z");
  FGexamenes->clear();
  FGexamenes->setRows(0);
  FGexamenes->setCols(f.fila(0).count() + 1);
  FGexamenes->setColWidth(5, 3500);
  // A heading is added whenever the group changes, so the rows must arrive sorted by group. Two
  // exams of group A and one of B give: slot 0 heading A, slots 1 and 2 its exams, slot 3 heading
  // B, slot 4 its exam, and indice_ ends at 5.
  for (const QSqlRecord& r : f) {
    // Rows beyond the last slot are left out of both the sheet and the grid, which keeps the slot
    // indexes in range.
    if (indice_ < kCasillas) {
      if (texto(r.value(QStringLiteral("grupo"))) != grupoPrevio_) {
        AgregaGrupoOrden(r);
        ++indice_;
      }
      // A group whose heading took the last slot has no room left for its exams.
      if (indice_ < kCasillas) AgregaExamenOrden(r);
    }
    ++indice_;
  }
}

void FRexamenesVaresco::AgregaGrupoOrden(const QSqlRecord& fila) {
  const QString grupo = texto(fila.value(QStringLiteral("grupo")));
  CHexamen[indice_]->show();
  // The code label is hidden but still gets the group's name, because equal texts are what mark
  // the slot as a heading.
  LBcodigo[indice_]->hide();
  CHexamen[indice_]->setText(grupo);
  LBcodigo[indice_]->setText(grupo);
  grupoPrevio_ = grupo;
  // The heading also takes a grid row, filled with its first exam's data, so that grid rows and
  // slots stay aligned.
  CopiaFilaExamen(fila);
}

void FRexamenesVaresco::AgregaExamenOrden(const QSqlRecord& fila) {
  CHexamen[indice_]->show();
  LBcodigo[indice_]->show();
  CHexamen[indice_]->setText(texto(fila.value(QStringLiteral("nombre_examen"))));
  LBcodigo[indice_]->setText(texto(fila.value(QStringLiteral("codigo_examen"))));
  // Catalogue rows stay unticked for the doctor to choose; the rows of a stored order bring their
  // tick in "activo".
  if (modo_ == QLatin1String("HISTORIAL"))
    CHexamen[indice_]->setChecked(fila.value(QStringLiteral("activo")).toInt() != 0);
  CopiaFilaExamen(fila);
}

// Writes the row at the slot's own index and the fields in query order from column 0, without the
// blank first column of the visible lists. BOaceptar_Click reads them back by position.
void FRexamenesVaresco::CopiaFilaExamen(const QSqlRecord& fila) {
  FGexamenes->setRows(indice_ + 1);
  for (int c = 0; c < fila.count(); ++c) FGexamenes->setTexto(indice_, c, texto(fila.value(c)));
}

void FRexamenesVaresco::CHexamen_Click(int indice) {
  // A click on a single exam changes nothing else. With headings in slots 0 and 3, ticking slot 0
  // ticks slots 1 and 2, and unticking it clears them.
  if (!EsTitulo(indice)) return;
  const bool marca = CHexamen[indice]->isChecked();
  // The walk stops at the next heading or empty slot, and never reaches the last two slots.
  for (int i = indice + 1; i < kCasillas - 2 && EsExamen(i); ++i) CHexamen[i]->setChecked(marca);
}

void FRexamenesVaresco::BOaceptar_Click() {
  OrdenExamenes orden;
  orden.fecha = fechaOrden_;
  orden.ficha = ficha_;
  for (int i = 0; i < kCasillas; ++i) {
    // Headings are skipped even when ticked; their exams count by their own ticks.
    if (!EsExamen(i) || !CHexamen[i]->isChecked()) continue;
    LineaOrdenExamenes l;
    // The line number is the slot, not a running count: ticking just the second exam under the
    // first heading stores 2.
    l.correlativo = i;
    // Takes the first nine fields by position, so the catalogue queries must keep the order of
    // their columns.
    for (int c = 0; c < 9; ++c) l.catalogo << FGexamenes->texto(i, c);
    orden.lineas << l;
  }
  // An order without exams would take a number that no order carries.
  if (orden.lineas.isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("Marca al menos un exámen antes de grabar la orden."));
    return;
  }
  int numero = 0;
  const QString login = sesion().ingreso.gLogin;
  // Reads pass Transaccion::Ninguna; saving and deleting leave ConReintento its default. On
  // failure the sheet and its ticks stay as they are.
  if (!ConReintento([&] { numero = ExamenesVarescoBD::GrabaOrden(orden, login); })) return;
  LBid->setText(QString::number(numero));
  // The history is read again so that the new order appears in it; its first row is then opened,
  // which also locks the sheet.
  LlenaHistorialOrdenes();
  MuestraPrimeraOrden();
  BOaceptar->hide();
  BOimprimir->show();
  BOeliminar->show();
}

void FRexamenesVaresco::BOeliminar_Click() {
  if (plat::Dialogos::mensaje(QStringLiteral("Realmente Quiere Eliminar el Examen ?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Information,
                              QStringLiteral("Mensaje de Alerta")) != QMessageBox::Yes)
    return;
  // The order is identified by number, patient and date together, the same key that loaded its
  // lines. They are copied before the reload below changes the label and the date.
  const qint64 numero = NumeroInicial(LBid->text()), n = ficha_;
  const QDateTime fecha = fechaOrden_;
  if (!ConReintento([&] { ExamenesVarescoBD::EliminaOrden(numero, n, fecha); })) return;
  LlenaDatosOrden();
  LlenaHistorialOrdenes();
  MuestraPrimeraOrden();
}

// Undoes what showing a past order did: brings the save button back and unlocks the sheet.
void FRexamenesVaresco::HabilitaOrdenExamenes() {
  BOaceptar->show();
  BOaceptar->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{FrameExamenes, FGHtipos, FGHgrupos, FGHfechas})
    w->setEnabled(true);
}

void FRexamenesVaresco::BOnueva_Click() {
  FGHgrupos->show();
  FGHtipos->show();
  LBid->setText(QStringLiteral("NUEVO"));
  LlenaTiposExamen();
  LlenaHistorialOrdenes();
  // The sheet starts empty; exams appear once a type or group is clicked.
  LimpiaExamenesOrden();
  HabilitaOrdenExamenes();
  BOeliminar->hide();
  BOimprimir->hide();
  FrameImpresion->hide();
  // Set after LlenaHistorialOrdenes, which puts an existing order's date here; the new order must
  // carry the consultation's date.
  fechaOrden_ = fechaConsulta_;
  LBfechaHoraConsulta->setText(fechaConsulta_.toString(kFormatoFecha));
}

void FRexamenesVaresco::BOsalir_Click() { Unload(); }

}  // namespace tv
