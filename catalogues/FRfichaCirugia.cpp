/*
 * Edits the lists of a login's SET, one tab per list, with a further tab for printing. Each list
 * tab is described by a Pestana that gathers its grid, fields and buttons, so the same methods
 * serve them all and branch only where a list differs. A tab is either browsing, with the grid
 * visible, or in Nuevo or Editar, with the grid hidden and the fields enabled; whether the delete
 * button is enabled tells a new entry from an edited one when saving. A completed change reloads
 * the tab and then refreshes the record window if it has a set in progress.
 */
#include "catalogues/FRfichaCirugia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogues/FRbuscarExamenesSET.h"
#include "catalogues/FRresultadoExamenesSET.h"
#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Pesos.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

namespace {

// MarcaFila paints the chosen row with kElegida and the other entries with kFilas.
const QColor kFilas(237, 30, 121);
const QColor kElegida(192, 192, 255);
// The window's designed width, twips.
constexpr int kAnchoVentana = 17000;

// Read from the session at each call, so no copy of the login is kept in the window.
const QString& login() { return sesion().ingreso.gLogin; }

}  // namespace

FRfichaCirugia::FRfichaCirugia(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(
      QStringLiteral("PARÁMETROS DEL SET CON EL QUE TRABAJA FRECUENTEMENTE EL "
                     "PROFESIONAL"));
  // The initialisers follow the order of Pestana's members: list, grid, name field, all fields,
  // labels to clear, required fields, the six buttons, column width and left alignment. The
  // required fields leave out TXcod, TXpro and TXpaq, so a surgery can be saved without codes,
  // prosthesis or package.
  cir_ = {ListaSet::Cirugias,
          FGcirugias,
          TXnom,
          {TXnom, TXcod, TXhos, TXane, TXpab, TXequ, TXpre, TXayu, TXhon, TXcli, TXpro, TXpaq},
          {},
          {TXnom, TXhos, TXane, TXpab, TXequ, TXpre, TXayu, TXhon, TXcli},
          BOnueva,
          BOeditar,
          BOcancelar,
          BOgrabar,
          BOeliminar,
          BOsalir,
          6000,
          false};
  // The width of 15000 is above half of kAnchoVentana (8500), so armaPestanaLista gives this tab
  // its wide layout; the other lists, at 6500 or less, get the side-by-side one.
  exa_ = {ListaSet::Examenes, FGexamenes,  TXnomE,    {TXnomE},    {},       {TXnomE}, BOnuevaE,
          BOeditarE,          BOcancelarE, BOgrabarE, BOeliminarE, BOsalirE, 15000,    true};
  // LBid is not among the labels to clear, so LimpiaDetalle leaves it alone and Nuevo empties it
  // itself.
  med_ = {ListaSet::Medicamentos,
          FGmedicamentos,
          TXnomM,
          {TXnomM},
          {},
          {TXnomM},
          BOnuevaM,
          BOeditarM,
          BOcancelarM,
          BOgrabarM,
          BOeliminarM,
          BOsalirM,
          6500,
          false};
  pos_ = {ListaSet::Posologias,
          FGposologias,
          TXnomP,
          {TXnomP},
          {},
          {TXnomP},
          BOnuevaP,
          BOeditarP,
          BOcancelarP,
          BOgrabarP,
          BOeliminarP,
          BOsalirP,
          5000,
          true};
  pla_ = {ListaSet::Plazos, FGplazos,     TXnomPL,    {TXnomPL},    {},        {TXnomPL}, BOnuevaPL,
          BOeditarPL,       BOcancelarPL, BOgrabarPL, BOeliminarPL, BOsalirPL, 5000,      true};
  eva_ = {ListaSet::Evaluaciones,
          FGevaluaciones,
          TXnomEV,
          {TXnomEV},
          {},
          {TXnomEV},
          BOnuevaEV,
          BOeditarEV,
          BOcancelarEV,
          BOgrabarEV,
          BOeliminarEV,
          BOsalirEV,
          5000,
          true};
  // The three labels hold the id and codes of the clinic on show. LimpiaDetalle clears them, so a
  // new clinic does not carry over the id of the one seen before, which GrabaSimple would read.
  cli_ = {ListaSet::Clinicas,
          FGclinicas,
          TXnomCL,
          {TXnomCL},
          {LBidCL, LBcodigoCL, LBcodigoAntiguoCL},
          {TXnomCL},
          BOnuevaCL,
          BOeditarCL,
          BOcancelarCL,
          BOgrabarCL,
          BOeliminarCL,
          BOsalirCL,
          5000,
          true};

  kit::boton(BObuscarExamenes, QStringLiteral("Buscar"),
             QStringLiteral("Buscar exámenes en el catálogo MAI"));
  kit::boton(BOresultados, QStringLiteral("Resultados"),
             QStringLiteral("Resultados de exámenes del paciente de la ficha"));
  BOgrilla->hide();  // pressed by the exam search only
  const QString nombre = QStringLiteral("Nombre:");
  // The order of the tabs matters: Form_Load finds the exams by their index, 1, so a tab inserted
  // before them would change which one it shows.
  SSTab1->addTab(armaPestanaCirugias(), QStringLiteral("Cirugías"));
  SSTab1->addTab(armaPestanaLista(exa_, FrameExamen, QStringLiteral("Detalle de Exámen:"),
                                  {{nombre, TXnomE}}, {BObuscarExamenes, BOresultados}),
                 QStringLiteral("Exámenes"));
  SSTab1->addTab(armaPestanaLista(med_, FrameMedicamento, QStringLiteral("Detalle de Medicamento:"),
                                  {{QStringLiteral("ID:"), LBid}, {nombre, TXnomM}}),
                 QStringLiteral("Medicamentos"));
  SSTab1->addTab(armaPestanaLista(pos_, FramePosologia, QStringLiteral("Detalle de la Posología:"),
                                  {{nombre, TXnomP}}),
                 QStringLiteral("Posologías"));
  SSTab1->addTab(
      armaPestanaLista(pla_, FramePlazo, QStringLiteral("Detalle del Plazo:"), {{nombre, TXnomPL}}),
      QStringLiteral("Plazos"));
  SSTab1->addTab(
      armaPestanaLista(eva_, FrameEvaluacion, QStringLiteral("Detalle de la Imagenología"),
                       {{nombre, TXnomEV}}),
      QStringLiteral("Imagenología"));
  SSTab1->addTab(
      armaPestanaLista(cli_, FrameClinica, QStringLiteral("Detalle de la Clínica u Hospital:"),
                       {{QStringLiteral("ID:"), LBidCL},
                        {nombre, TXnomCL},
                        {QStringLiteral("Código:"), LBcodigoCL},
                        {QStringLiteral("Código antiguo:"), LBcodigoAntiguoCL}}),
      QStringLiteral("Clínicas"));
  SSTab1->addTab(armaPestanaImpresion(), QStringLiteral("Impresión"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(SSTab1);
  resize(plat::twips(kAnchoVentana), plat::twips(9500));

  // Runs once the seven descriptions are filled, since conecta takes the grid and buttons from
  // them.
  for (Pestana* p : {&cir_, &exa_, &med_, &pos_, &pla_, &eva_, &cli_}) conecta(*p);
  connect(BObuscarExamenes, &QPushButton::clicked, this, &FRfichaCirugia::BObuscarExamenes_Click);
  connect(BOgrilla, &QPushButton::clicked, this, &FRfichaCirugia::BOgrilla_Click);
  connect(BOresultados, &QPushButton::clicked, this, &FRfichaCirugia::BOresultados_Click);
  connect(BOeditarIM, &QPushButton::clicked, this, &FRfichaCirugia::BOeditarIM_Click);
  connect(BOgrabarIM, &QPushButton::clicked, this, &FRfichaCirugia::BOgrabarIM_Click);
  connect(BOsalirIM, &QPushButton::clicked, this, &FRfichaCirugia::BOsalir_Click);
}

// The lambdas keep the address of p, so it must be one of the window's own members, which last as
// long as the window; a temporary Pestana would leave them a dangling pointer.
void FRfichaCirugia::conecta(Pestana& p) {
  Pestana* q = &p;
  connect(p.grilla, &QTableWidget::cellClicked, this, [this, q] { Grilla_Click(*q); });
  connect(p.nueva, &QPushButton::clicked, this, [this, q] { Nuevo(*q); });
  connect(p.editar, &QPushButton::clicked, this, [this, q] { Editar(*q); });
  connect(p.cancelar, &QPushButton::clicked, this, [this, q] { Cancelar(*q); });
  connect(p.grabar, &QPushButton::clicked, this, [this, q] { Grabar(*q); });
  connect(p.eliminar, &QPushButton::clicked, this, [this, q] { Eliminar(*q); });
  // Leaving the exams tab may also have to update the results window, so it has its own handler.
  if (q == &exa_)
    connect(p.salir, &QPushButton::clicked, this, &FRfichaCirugia::BOsalirE_Click);
  else
    connect(p.salir, &QPushButton::clicked, this, &FRfichaCirugia::BOsalir_Click);
}

// Builds a list's page from its Pestana: filas gives the rows of the detail as caption and widget,
// and extras the buttons placed between Eliminar and Salir. The width of the name column decides
// between two arrangements.
QWidget* FRfichaCirugia::armaPestanaLista(Pestana& p, QGroupBox* marco, const QString& titulo,
                                          const QList<QPair<QString, QWidget*>>& filas,
                                          const QList<QPushButton*>& extras) {
  auto* pagina = new QWidget;
  kit::boton(p.nueva,
             p.lista == ListaSet::Cirugias ? QStringLiteral("Nueva") : QStringLiteral("Nuevo"));
  kit::boton(p.editar, QStringLiteral("Editar"));
  kit::boton(p.cancelar, QStringLiteral("Cancelar"));
  kit::boton(p.grabar, QStringLiteral("Grabar"));
  kit::boton(p.eliminar, QStringLiteral("Eliminar"));
  kit::boton(p.salir, QStringLiteral("Salir"));
  auto* detalle = new QGridLayout(kit::marco(marco, titulo));
  for (int i = 0; i < filas.size(); ++i) {
    detalle->addWidget(kit::etiqueta(filas[i].first), i, 0);
    // A QLabel here shows a value that is not typed, such as an id; the frame and the minimum
    // width keep its place visible while it is empty.
    if (auto* l = qobject_cast<QLabel*>(filas[i].second)) {
      l->setFrameShape(QFrame::StyledPanel);
      l->setMinimumWidth(plat::twips(1500));
    }
    detalle->addWidget(filas[i].second, i, 1);
  }
  detalle->setColumnStretch(1, 1);
  detalle->setRowStretch(filas.size(), 1);
  auto* botones = new QVBoxLayout;
  for (QPushButton* b : {p.nueva, p.editar, p.cancelar, p.grabar, p.eliminar})
    botones->addWidget(b);
  for (QPushButton* b : extras) botones->addWidget(b);
  botones->addStretch(1);
  botones->addWidget(p.salir);
  // A name column nearly as wide as the window (the exams' long names) gets the page's whole
  // width: the detail and the buttons go below it, in one row.
  if (p.ancho > kAnchoVentana / 2) {
    auto* fila = new QHBoxLayout;
    fila->addWidget(marco, 1);
    auto* acciones = new QGridLayout;
    QList<QPushButton*> todos = {p.nueva, p.editar, p.cancelar, p.grabar, p.eliminar};
    todos << extras << p.salir;
    // Four buttons to a row: the exams have eight, so Salir, at index 7, lands in row 1, column 3.
    for (int i = 0; i < todos.size(); ++i) acciones->addWidget(todos[i], i / 4, i % 4);
    fila->addLayout(acciones);
    auto* v = new QVBoxLayout(pagina);
    v->addWidget(p.grilla, 1);
    v->addLayout(fila);
    if (p.lista == ListaSet::Examenes) fila->addWidget(BOgrilla);
    return pagina;
  }
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(marco);
  derecha->addStretch(1);
  auto* h = new QHBoxLayout(pagina);
  h->addWidget(p.grilla, 3);
  h->addLayout(derecha, 2);
  h->addLayout(botones);
  if (p.lista == ListaSet::Examenes) h->addWidget(BOgrilla);
  return pagina;
}

// Surgeries have twelve fields, so the page is laid out here and not by armaPestanaLista: the
// detail, the fasting type and the costs stand one below another between the grid and the buttons.
QWidget* FRfichaCirugia::armaPestanaCirugias() {
  auto* pagina = new QWidget;
  auto filas = [](QGroupBox* marco, const QString& titulo,
                  const QList<QPair<QString, QLineEdit*>>& campos) {
    auto* g = new QGridLayout(kit::marco(marco, titulo));
    for (int i = 0; i < campos.size(); ++i) {
      g->addWidget(kit::etiqueta(campos[i].first), i, 0);
      g->addWidget(campos[i].second, i, 1);
    }
    g->setColumnStretch(1, 1);
  };
  filas(FrameDetalleCirugia, QStringLiteral("Detalle de Cirugia:"),
        {{QStringLiteral("Nombre:"), TXnom},
         {QStringLiteral("Códigos:"), TXcod},
         {QStringLiteral("Hospitalización:"), TXhos},
         {QStringLiteral("Anestesia:"), TXane},
         {QStringLiteral("Pabellón:"), TXpab},
         {QStringLiteral("Equipo:"), TXequ},
         {QStringLiteral("Previsión:"), TXpre}});
  filas(FrameCostosCirugia, QStringLiteral("Costos de Cirugía:"),
        {{QStringLiteral("Honorarios Médico Quirúrgicos:"), TXhon},
         {QStringLiteral("Costo estimado de clínica:"), TXcli},
         {QStringLiteral("Prótesis:"), TXpro},
         {QStringLiteral("Paquete:"), TXpaq}});
  // GrabaCirugia passes these three through PesosDeTexto; TXpaq is left out because it is saved as
  // plain text.
  for (QLineEdit* t : {TXhon, TXcli, TXpro})
    t->setToolTip(QStringLiteral("En pesos; se aceptan puntos de miles (1.500.000)"));
  auto* ayuno = new QHBoxLayout;
  ayuno->addWidget(kit::etiqueta(QStringLiteral("Tipo de Ayuno:")));
  ayuno->addWidget(TXayu, 1);
  auto* medio = new QVBoxLayout;
  medio->addWidget(FrameDetalleCirugia);
  medio->addLayout(ayuno);
  medio->addWidget(FrameCostosCirugia);
  medio->addStretch(1);
  kit::boton(BOnueva, QStringLiteral("Nueva"));
  kit::boton(BOeditar, QStringLiteral("Editar"));
  kit::boton(BOcancelar, QStringLiteral("Cancelar"));
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* botones = new QVBoxLayout;
  for (QPushButton* b : {BOnueva, BOeditar, BOcancelar, BOgrabar, BOeliminar})
    botones->addWidget(b);
  botones->addStretch(1);
  botones->addWidget(BOsalir);
  auto* h = new QHBoxLayout(pagina);
  h->addWidget(FGcirugias, 3);
  h->addLayout(medio, 3);
  h->addLayout(botones);
  return pagina;
}

// Clinicas leaves the switch and reaches the last return, so a reference is returned on every
// path. A list added to ListaSet without a case here would get the clinics' tab.
FRfichaCirugia::Pestana& FRfichaCirugia::pestana(ListaSet l) {
  switch (l) {
    case ListaSet::Cirugias:
      return cir_;
    case ListaSet::Examenes:
      return exa_;
    case ListaSet::Medicamentos:
      return med_;
    case ListaSet::Posologias:
      return pos_;
    case ListaSet::Plazos:
      return pla_;
    case ListaSet::Evaluaciones:
      return eva_;
    case ListaSet::Clinicas:
      break;
  }
  return cli_;
}

void FRfichaCirugia::Form_Load() {
  // When the colours cannot be applied, loading stops here and no list is read.
  if (!ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  // The search button appears when a new exam is started, in Nuevo.
  BObuscarExamenes->hide();
  for (Pestana* p : {&cir_, &exa_, &med_, &pos_, &pla_, &eva_, &cli_}) {
    // ArmaGrilla has to come before LlenaGrilla, which writes below the title row and does not
    // remove old rows when the list is empty.
    ArmaGrilla(*p);
    LlenaGrilla(*p);
    DeshabilitaDetalle(*p);
    // The browsing state: with no row chosen, a new entry is the one thing that can be started.
    // Grilla_Click enables Editar.
    for (QPushButton* b : {p->grabar, p->eliminar, p->cancelar, p->editar}) b->setEnabled(false);
    p->nueva->setEnabled(true);
  }
  CargaImpresion();
  // Sale clears this origin on the way out, so the restriction lasts for one opening of the
  // window.
  const bool soloExamenes = sesion().documento.gFormularioOrigenSet == OrigenResultados();
  // Opened from the results window, the editor shows the exams only, and gives no way back
  // to the results window it came from.
  for (int i = 0; i < SSTab1->count(); ++i) SSTab1->setTabVisible(i, !soloExamenes || i == 1);
  if (soloExamenes) SSTab1->setCurrentIndex(1);
  BOresultados->setVisible(!soloExamenes);
}

// Cuts the grid down to its title row. Column 0 has no width: for medicines and clinics it carries
// the id that Grilla_Click reads back.
void FRfichaCirugia::ArmaGrilla(Pestana& p) {
  plat::FlexGrid* g = p.grilla;
  g->clearContents();
  g->setRows(1);
  g->setCols(2);
  g->setColWidth(0, 0);
  g->setColWidth(1, p.ancho);
  if (p.lista == ListaSet::Medicamentos) g->setTexto(0, 0, QStringLiteral("ID"));
  g->setTexto(0, 1, QStringLiteral("Nómina:"));
}

// Expects a grid just reset by ArmaGrilla. If the read fails, the grid keeps only its titles.
void FRfichaCirugia::LlenaGrilla(Pestana& p) {
  plat::Filas filas;
  if (!ConReintento([&] { filas = SetBD::Lista(p.lista, login()); }, Transaccion::Ninguna)) return;
  plat::FlexGrid* g = p.grilla;
  for (int i = 0; i < filas.size(); ++i) {
    // Entry i goes in row i + 1, below the titles, so the grid needs i + 2 rows: the first entry
    // makes it 2.
    g->setRows(i + 2);
    if (p.lista == ListaSet::Medicamentos || p.lista == ListaSet::Clinicas)
      g->setTexto(i + 1, 0, filas.texto(i, QStringLiteral("id")));
    g->setTexto(i + 1, 1, filas.texto(i, QStringLiteral("nombre")));
    if (p.alIzquierda)
      if (QTableWidgetItem* it = g->item(i + 1, 1))
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

// Repaints all the entries, which also removes the colour from the row chosen before. The title
// row is not touched.
void FRfichaCirugia::MarcaFila(Pestana& p) {
  plat::FlexGrid* g = p.grilla;
  if (g->Rows() < 2) return;
  {
    // Holds back painting while the cells change; the block ends it before the current cell is
    // moved.
    const plat::FlexGrid::SinPintar sinPintar(g);
    for (int r = 1; r < g->Rows(); ++r)
      for (int c = 0; c < g->Cols(); ++c) {
        // QTableWidget has no item for a cell never written, and the background is set on the
        // item, so an empty text creates it first.
        if (!g->item(r, c)) g->setTexto(r, c, QString());
        g->item(r, c)->setBackground(r == p.filaSeleccionada ? kElegida : kFilas);
      }
  }
  // The chosen row may be 0, after Nuevo, or beyond a list that has since become shorter. Moving
  // the current cell does not emit cellClicked, so Grilla_Click is not run again.
  if (p.filaSeleccionada >= 1 && p.filaSeleccionada < g->Rows())
    g->setCurrentCell(p.filaSeleccionada, 1);
}

// Clears fields and labels but not the chosen row or the enabled state, which the callers handle.
void FRfichaCirugia::LimpiaDetalle(Pestana& p) {
  for (QWidget* w : p.campos)
    if (auto* t = qobject_cast<QLineEdit*>(w)) t->clear();
  for (QLabel* l : p.etiquetas) l->clear();
}

void FRfichaCirugia::HabilitaDetalle(Pestana& p) {
  for (QWidget* w : p.campos) w->setEnabled(true);
}

void FRfichaCirugia::DeshabilitaDetalle(Pestana& p) {
  for (QWidget* w : p.campos) w->setEnabled(false);
}

// Shows the chosen entry as the database has it now, not as the grid was filled. The fields are
// not enabled here; that is left to Editar.
void FRfichaCirugia::Grilla_Click(Pestana& p) {
  const int fila = p.grilla->Row();
  if (fila < 1) return;  // the title row is no entry
  // Kept because Editar hides the grid, and GrabaSimple and Eliminar later take the stored name
  // from this row.
  p.filaSeleccionada = fila;
  p.editar->setEnabled(true);
  MarcaFila(p);
  // Cleared before reading, so that a failed read or a vanished entry does not leave the previous
  // one's data on screen.
  LimpiaDetalle(p);
  const QString nombre = p.grilla->texto(fila, 1);
  const qint64 id = NumeroInicial(p.grilla->texto(fila, 0));
  if (p.lista == ListaSet::Cirugias) {
    std::optional<CirugiaSet> c;
    if (!ConReintento([&] { c = SetBD::Cirugia(login(), nombre); }, Transaccion::Ninguna)) return;
    // An empty optional means that the surgery was removed after the grid was loaded.
    if (!c) {
      plat::Dialogos::mensaje(QStringLiteral("Esa Cirugía ya no existe !!!"));
      return;
    }
    TXnom->setText(c->nombre);
    TXcod->setText(c->codigos);
    TXhos->setText(c->hospitalizacion);
    TXane->setText(c->anestesia);
    TXpab->setText(c->pabellon);
    TXequ->setText(c->equipo);
    TXpre->setText(c->prevision);
    TXayu->setText(c->ayuno);
    // Amounts are shown as bare digits, 1500000 and not 1.500.000.
    TXhon->setText(QString::number(c->honorarios));
    TXcli->setText(QString::number(c->clinica));
    TXpro->setText(QString::number(c->protesis));
    TXpaq->setText(c->paquete);
    return;
  }
  plat::Filas f;
  if (!ConReintento([&] { f = SetBD::Entrada(p.lista, login(), nombre, id); },
                    Transaccion::Ninguna))
    return;
  if (f.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("Ya no existe !!!"));
    return;
  }
  p.nombre->setText(f.texto(QStringLiteral("nombre")));
  if (p.lista == ListaSet::Medicamentos) LBid->setText(f.texto(QStringLiteral("id")));
  if (p.lista == ListaSet::Clinicas) {
    LBidCL->setText(f.texto(QStringLiteral("id")));
    LBcodigoCL->setText(f.texto(QStringLiteral("codigo")));
    LBcodigoAntiguoCL->setText(f.texto(QStringLiteral("codigo_antiguo")));
  }
}

// Hides the grid so that no row can be chosen while the new entry is typed. Cancelar brings it
// back, whether the user gives up or the save is done.
void FRfichaCirugia::Nuevo(Pestana& p) {
  p.grilla->setEnabled(false);
  p.grilla->hide();
  LimpiaDetalle(p);
  HabilitaDetalle(p);
  // A new entry is nobody's rename: the row last clicked and its id are forgotten.
  p.filaSeleccionada = 0;
  if (p.lista == ListaSet::Medicamentos) LBid->clear();
  p.editar->setEnabled(false);
  p.nueva->setEnabled(false);
  p.cancelar->setEnabled(true);
  p.grabar->setEnabled(true);
  // More than a matter of display: GrabaSimple and GrabaCirugia take a disabled delete button to
  // mean a new entry.
  p.eliminar->setEnabled(false);
  if (p.lista == ListaSet::Examenes) BObuscarExamenes->show();
  p.nombre->setFocus();
}

// Works on the entry Grilla_Click loaded, so the fields are enabled without being cleared and the
// chosen row is kept.
void FRfichaCirugia::Editar(Pestana& p) {
  p.grilla->setEnabled(false);
  p.grilla->hide();
  HabilitaDetalle(p);
  p.nueva->setEnabled(false);
  p.cancelar->setEnabled(true);
  p.grabar->setEnabled(true);
  // This also marks the save as an edit; see GrabaSimple and GrabaCirugia.
  p.eliminar->setEnabled(true);
  if (p.lista == ListaSet::Cirugias) {
    // A stored surgery keeps its name: another name is another surgery.
    TXnom->setEnabled(false);
    // The first field that can still be changed, now that the name is disabled. HabilitaDetalle
    // enabled them all, so the name has to be disabled after it.
    TXcod->setFocus();
  } else {
    p.nombre->setFocus();
  }
}

// Returns the tab to browsing with a freshly read list. The chosen row number is not reset and may
// now point to another entry, but Editar stays disabled until a click sets it anew.
void FRfichaCirugia::Cancelar(Pestana& p) {
  LimpiaDetalle(p);
  DeshabilitaDetalle(p);
  ArmaGrilla(p);
  LlenaGrilla(p);
  p.nueva->setEnabled(true);
  for (QPushButton* b : {p.editar, p.cancelar, p.grabar, p.eliminar}) b->setEnabled(false);
  p.grilla->setEnabled(true);
  p.grilla->show();
}

// The editor's own list is reloaded first, then the record window's copy of the same list.
void FRfichaCirugia::TerminaCambio(Pestana& p) {
  Cancelar(p);
  RefrescaFicha(p.lista);
}

void FRfichaCirugia::Grabar(Pestana& p) {
  // The first empty required field stops the save before the database is reached. Only the absence
  // of characters is tested, not what the text says.
  for (QLineEdit* t : p.requeridos)
    if (t->text().isEmpty()) {
      plat::Dialogos::mensaje(QStringLiteral("Revise la información !"));
      return;
    }
  // Both functions answer whether the tab should go back to browsing, which is not quite whether
  // something was stored: GrabaSimple also answers true for a repeated name.
  const bool hecho = p.lista == ListaSet::Cirugias ? GrabaCirugia() : GrabaSimple(p);
  // A refused save keeps what was typed, to be corrected.
  if (hecho) TerminaCambio(p);
}

// The lists other than surgeries. Answers false when the database refused the work (what was
// typed stays on screen); a name the login already has is told and the tab goes back to browse.
bool FRfichaCirugia::GrabaSimple(Pestana& p) {
  // An edit needs the delete button enabled and a chosen row that exists; otherwise the entry is
  // taken as new and viejo stays empty.
  const bool edicion =
      p.eliminar->isEnabled() && p.filaSeleccionada >= 1 && p.filaSeleccionada < p.grilla->Rows();
  const QString viejo = edicion ? p.grilla->texto(p.filaSeleccionada, 1) : QString();
  const QString nuevo = p.nombre->text();
  bool repetido = false;
  const bool ok = ConReintento([&] {
    // Set again inside the work, so that if it is run more than once, the answer of an earlier run
    // does not remain.
    repetido = false;
    switch (p.lista) {
      // An id of 0 stands for a new medicine. An edit that leaves the name as it was writes
      // nothing.
      case ListaSet::Medicamentos: {
        const qint64 id = edicion ? NumeroInicial(LBid->text()) : 0;
        repetido = SetBD::Existe(p.lista, login(), nuevo, id);
        if (!repetido && !(edicion && viejo == nuevo))
          SetBD::GrabaMedicamento(login(), id, viejo, nuevo);
        break;
      }
      // The id comes from the label, which LimpiaDetalle empties for a new clinic. Unlike the
      // medicines, an unchanged name is still saved.
      case ListaSet::Clinicas: {
        const qint64 id = NumeroInicial(LBidCL->text());
        repetido = SetBD::Existe(p.lista, login(), nuevo, id);
        if (!repetido)
          SetBD::GrabaClinica(login(), id, nuevo, NumeroInicial(LBcodigoCL->text()),
                              LBcodigoAntiguoCL->text());
        break;
      }
      // Exams, posologies, terms and evaluations are known by name alone. Agrega and Renombra
      // answer false for a name already there; an edit that keeps the name calls neither and ends
      // as done.
      default:
        if (!edicion)
          repetido = !SetBD::Agrega(p.lista, login(), nuevo);
        else if (viejo != nuevo)
          repetido = !SetBD::Renombra(p.lista, login(), viejo, nuevo);
        break;
    }
  });
  if (!ok) return false;
  if (repetido) plat::Dialogos::mensaje(QStringLiteral("Ya existe !!!"));
  return true;
}

// Unlike GrabaSimple, answers false for a repeated name too, so Grabar leaves the tab as it is.
bool FRfichaCirugia::GrabaCirugia() {
  const bool edicion = BOeliminar->isEnabled();
  // The values follow the order of CirugiaSet's members. Nearly all are texts, so two of them
  // swapped would compile and be stored in each other's place.
  const CirugiaSet c{TXnom->text(),
                     TXcod->text(),
                     TXhos->text(),
                     TXane->text(),
                     TXpab->text(),
                     TXequ->text(),
                     TXpre->text(),
                     TXayu->text(),
                     PesosDeTexto(TXhon->text()),
                     PesosDeTexto(TXcli->text()),
                     PesosDeTexto(TXpro->text()),
                     TXpaq->text()};
  bool repetido = false;
  const bool ok = ConReintento([&] {
    // The name field is disabled during an edit, so c carries the stored name and the update
    // cannot meet a duplicate.
    if (edicion) {
      SetBD::ActualizaCirugia(login(), c);
      repetido = false;
    } else {
      repetido = !SetBD::AgregaCirugia(login(), c);
    }
  });
  if (!ok) return false;
  if (!repetido) return true;
  // Twelve fields typed for nothing would be a loss: they stay, for another name.
  plat::Dialogos::mensaje(QStringLiteral("Ya existe !!!"));
  return false;
}

// Deletes the entry being edited, each list by its own key. The name is taken from the grid and
// not from the field: if "A" is on its way to becoming "B", it is "A" that is deleted.
void FRfichaCirugia::Eliminar(Pestana& p) {
  const int fila = p.filaSeleccionada;
  const QString nombre =
      fila >= 1 && fila < p.grilla->Rows() ? p.grilla->texto(fila, 1) : QString();
  const bool ok = ConReintento([&] {
    switch (p.lista) {
      case ListaSet::Cirugias:
        // The surgery's name field cannot be edited at this point, so it still holds the stored
        // name.
        SetBD::EliminaCirugia(login(), TXnom->text());
        break;
      case ListaSet::Medicamentos:
        SetBD::EliminaMedicamento(login(), nombre);
        break;
      case ListaSet::Clinicas:
        SetBD::EliminaClinica(login(), NumeroInicial(LBidCL->text()));
        break;
      default:
        SetBD::Elimina(p.lista, login(), nombre);
        break;
    }
  });
  // After a failure the tab stays in editing with its data.
  if (ok) TerminaCambio(p);
}

// Reloads in the open record window just the list that changed. Where that window has a grid for
// the list, the grid is rebuilt before it is filled.
void FRfichaCirugia::RefrescaFicha(ListaSet l) {
  // No record window, no set in progress: the record reads the lists when it starts one.
  auto* f = plat::Ventanas::existente<FRfichaMedica2024>();
  if (!f || f->BOnuevoSET->isEnabled()) return;
  switch (l) {
    case ListaSet::Cirugias:
      f->ArmaGrillaCirugiaSET();
      f->LlenaGrillaCirugiaSET();
      break;
    case ListaSet::Examenes:
      f->ArmaGrillaExaSET();
      f->LlenaGrillaExaSET();
      break;
    case ListaSet::Medicamentos:
      f->LlenaMedicamentos();
      break;
    case ListaSet::Posologias:
      f->Llenaposologia();
      break;
    case ListaSet::Plazos:
      f->LlenaPlazo();
      break;
    case ListaSet::Evaluaciones:
      f->ArmaGrillaEvalSET();
      f->LlenaGrillaEvalSET();
      break;
    case ListaSet::Clinicas:
      f->LlenaClinicas();
      break;
  }
}

void FRfichaCirugia::BObuscarExamenes_Click() {
  AbreFormulario<FRbuscarExamenesSET>(QStringLiteral("FRbuscarExamenesSET"));
}

// Also called directly by FRbuscarExamenesSET after it adds exams. Reloads the rows and leaves
// buttons and fields alone.
void FRfichaCirugia::BOgrilla_Click() {
  ArmaGrilla(exa_);
  LlenaGrilla(exa_);
}

void FRfichaCirugia::BOresultados_Click() {
  // A record number of 0 means that no patient's record is open.
  if (sesion().gPacienteFicha.ficha == 0) {
    plat::Dialogos::mensaje(
        QStringLiteral("Los resultados de exámenes son de un paciente: abra primero su ficha."));
    return;
  }
  // Checked before Sale, so that a user without permission keeps the editor open.
  if (!TienePermiso(QStringLiteral("FRresultadoExamenesSET"))) return;
  // The results window takes the editor's place: its "Parámetros" opens the editor again, on
  // the exams alone.
  Sale();
  AbreFormulario<FRresultadoExamenesSET>(QStringLiteral("FRresultadoExamenesSET"));
}

void FRfichaCirugia::BOsalirE_Click() {
  // The origin has to be tested before Sale, which clears it. The results window then reloads its
  // exams, to include what was changed here.
  if (sesion().documento.gFormularioOrigenSet == OrigenResultados())
    if (auto* r = plat::Ventanas::existente<FRresultadoExamenesSET>()) r->BOllenaExamenes_Click();
  Sale();
}

// The common way out. Clearing the origin makes the next opening show all the tabs, unless the
// results window sets it again.
void FRfichaCirugia::Sale() {
  sesion().documento.gFormularioOrigenSet.clear();
  Unload();
}

// Dismissing the window goes through Sale as well; otherwise the origin would remain and the next
// opening would show the exams alone.
void FRfichaCirugia::reject() { Sale(); }

}  // namespace tv
