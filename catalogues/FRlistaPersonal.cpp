/*
 * Runs a personal list as a batch editor: rows are loaded, renamed, added and marked for deletion
 * in memory, and one save writes the changes. The visible grid holds the current state and the
 * hidden twin the marker to go back to, so both need the same rows at the same indexes. The
 * pending counts live as numbers in their labels and must move with the markers, since
 * BOgrabar_Click does nothing while all three are zero. A derived constructor calls arma first;
 * Form_Load then fills the grids through Llena.
 */
#include "catalogues/FRlistaPersonal.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Excel.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

// Markers are compared as text. "No" and an empty marker are not the same: the first belongs to a
// stored row, the second to a row begun by hand and not yet accepted.
const QString kNo = QStringLiteral("No");
const QString kAgregar = QStringLiteral("Agregar");
const QString kActualizar = QStringLiteral("Actualizar");
const QString kEliminar = QStringLiteral("Eliminar");

// Columns of both grids.
constexpr int kId = 1;
constexpr int kNombre = 3;
constexpr int kCodigo = 4;
constexpr int kCodigo2 = 5;
constexpr int kMarca = 6;
// The widths in Diseno stop at column 6, so this column gets none from Llena, only its heading.
constexpr int kOrigen = 7;

QLabel* marcoDeValor(QLabel* l) {
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(plat::twips(1200));
  return l;
}

}  // namespace

// The grids are members of the derived window and do not exist yet while this constructor runs, so
// the layout has to wait for arma.
FRlistaPersonal::FRlistaPersonal(QWidget* parent) : plat::Ventana(parent) {}

void FRlistaPersonal::arma(const Diseno& d, plat::FlexGrid* grilla, plat::FlexGrid* gemela,
                           const QList<QPushButton*>& fuentes) {
  d_ = d;
  grilla_ = grilla;
  gemela_ = gemela;
  // Kept so that a successful save can enable them again.
  fuentes_ = fuentes;
  setWindowTitle(d.titulo);
  grilla_->setToolTip(d.ayudaGrilla);
  grilla_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Lets eventFilter see the Delete key before the grid does.
  grilla_->installEventFilter(this);
  gemela_->hide();
  kit::enColumna(kit::marco(Frame1, d.marcoLista), {grilla_});

  kit::boton(BOcrearUno, d.crearUno);
  auto* desde =
      kit::enColumna(kit::marco(FrameAgregarDesde, QStringLiteral("Agregar desde:")), {BOcrearUno});
  for (QPushButton* b : fuentes) desde->addWidget(b);
  desde->addStretch(1);

  kit::boton(BOanterior, QStringLiteral("Anterior"));
  kit::boton(BOsiguiente, QStringLiteral("Siguiente"));
  kit::boton(BOaceptar, QStringLiteral("Aceptar"));
  kit::boton(BOcancelar, QStringLiteral("Cancelar"));
  auto* ficha = new QGridLayout(kit::marco(FrameAgregarUno, d.marcoEdicion));
  ficha->addWidget(kit::etiqueta(QStringLiteral("ID:")), 0, 0);
  ficha->addWidget(marcoDeValor(LBid), 0, 1);
  ficha->addWidget(kit::etiqueta(QStringLiteral("Login:")), 0, 2);
  ficha->addWidget(marcoDeValor(LBlogin), 0, 3);
  ficha->addWidget(kit::etiqueta(d.etiquetaNombre), 1, 0);
  ficha->addWidget(TXnombre, 1, 1, 1, 3);
  if (!d.etiquetaCodigo.isEmpty()) {
    ficha->addWidget(kit::etiqueta(d.etiquetaCodigo), 2, 0);
    ficha->addWidget(marcoDeValor(LBcodigo), 2, 1);
    ficha->addWidget(kit::etiqueta(d.etiquetaCodigo2), 2, 2);
    ficha->addWidget(marcoDeValor(LBcodigoComercial), 2, 3);
  } else {
    // Hidden rather than left out, because BOcrearUno_Click and BOeditar_Click write to these
    // labels whether or not the window shows codes.
    LBcodigo->hide();
    LBcodigoComercial->hide();
  }
  ficha->addLayout(kit::filaDeBotones({BOanterior, BOsiguiente, BOaceptar, BOcancelar}), 3, 0, 1,
                   4);
  ficha->setColumnStretch(3, 1);
  TXnombre->setMinimumWidth(plat::twips(4500));

  auto* totales = new QGridLayout(kit::marco(Frame3, QStringLiteral("Totales:")));
  const QList<QPair<QString, QLabel*>> contadores = {
      {QStringLiteral("Agregados pendientes de grabar:"), LBagregados},
      {QStringLiteral("Por eliminar:"), LBeliminados},
      {QStringLiteral("Por actualizar:"), LBactualizados},
      {d.etiquetaTotal, LBtotal}};
  for (int i = 0; i < contadores.size(); ++i) {
    totales->addWidget(kit::etiqueta(contadores[i].first), i, 0);
    totales->addWidget(marcoDeValor(contadores[i].second), i, 1);
  }

  kit::etiqueta(LBleyenda, d.leyenda);
  kit::etiqueta(Label9, d.aviso);
  Label9->setWordWrap(true);
  TXleyenda->setReadOnly(true);
  TXleyenda->setVisible(d.conLeyenda);
  kit::boton(BOeditar, QStringLiteral("Editar"));
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));

  auto* medio = new QHBoxLayout;
  medio->addWidget(FrameAgregarDesde);
  medio->addWidget(FrameAgregarUno, 1);
  medio->addWidget(Frame3);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1, 1);
  v->addWidget(LBleyenda);
  v->addWidget(TXleyenda);
  v->addLayout(medio);
  v->addWidget(Label9);
  v->addLayout(kit::filaDeBotones({BOeditar, BOexcel, BOgrabar, BOsalir}));
  resize(plat::twips(16500), plat::twips(10500));

  connect(BOcrearUno, &QPushButton::clicked, this, &FRlistaPersonal::BOcrearUno_Click);
  connect(BOeditar, &QPushButton::clicked, this, &FRlistaPersonal::BOeditar_Click);
  connect(BOaceptar, &QPushButton::clicked, this, &FRlistaPersonal::BOaceptar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRlistaPersonal::BOcancelar_Click);
  connect(BOanterior, &QPushButton::clicked, this, &FRlistaPersonal::BOanterior_Click);
  connect(BOsiguiente, &QPushButton::clicked, this, &FRlistaPersonal::BOsiguiente_Click);
  connect(BOexcel, &QPushButton::clicked, this, &FRlistaPersonal::BOexcel_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRlistaPersonal::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRlistaPersonal::BOsalir_Click);
  connect(grilla_, &QTableWidget::cellClicked, this, [this] { Grilla_Click(); });
  connect(grilla_, &QTableWidget::cellDoubleClicked, this, [this] { BOeditar_Click(); });
}

bool FRlistaPersonal::eventFilter(QObject* o, QEvent* e) {
  if (o == grilla_ && e->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
    Grilla_KeyDown(Qt::Key_Delete);
    // Swallows the key, so the grid does not process it as well.
    return true;
  }
  return plat::Ventana::eventFilter(o, e);
}

void FRlistaPersonal::Form_Load() {
  // If the colours cannot be applied, the load ends here and the list is not read.
  if (!ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  FrameAgregarUno->hide();
  Llena();
}

void FRlistaPersonal::Llena() {
  plat::FilasConColumnas filas;
  // A failed read returns before either grid is touched, so the rows on screen keep their markers.
  if (!ConReintento([&] { filas = ListasPersonalesBD::Lista(d_.lista, sesion().ingreso.gLogin); },
                    Transaccion::Ninguna))
    return;
  for (plat::FlexGrid* g : {grilla_, gemela_}) {
    // Filling both grids from the same rows keeps their indexes aligned and resets the twin's
    // markers to the stored state.
    g->llena(filas.filas, filas.columnas);
    g->setTexto(0, kOrigen, QStringLiteral("Origen"));
  }
  for (int c = 0; c < d_.anchos.size(); ++c) grilla_->setColWidth(c, d_.anchos[c]);
  ActualizaTotal();
}

// Row 0 is the heading: a grid of 13 rows gives a total of 12.
void FRlistaPersonal::ActualizaTotal() { LBtotal->setText(QString::number(grilla_->Rows() - 1)); }

void FRlistaPersonal::cuenta(QLabel* contador, int cambio) {
  // The label's text is the counter itself: with "3" showing, a change of -1 writes "2".
  contador->setText(QString::number(NumeroInicial(contador->text()) + cambio));
}

// Gives null for "No" and for an empty marker, which are not pending changes. A caller that may
// hold one of these has to test the result.
QLabel* FRlistaPersonal::contadorDe(const QString& marca) const {
  if (marca == kAgregar) return LBagregados;
  if (marca == kEliminar) return LBeliminados;
  if (marca == kActualizar) return LBactualizados;
  return nullptr;
}

// Counts the row under the marker it has now, so it must run after the marker has been set. A row
// given back to "No" adds nothing.
void FRlistaPersonal::SumaPendienteFila(int fila) {
  if (QLabel* c = contadorDe(grilla_->texto(fila, kMarca))) cuenta(c, 1);
}

// Reads the twin's row of the same index: "No" for a stored row, "Agregar" for one not saved yet.
// A row beyond the twin's end gets an empty marker.
void FRlistaPersonal::RestauraEstadoFila(int fila) {
  grilla_->setTexto(fila, kMarca,
                    fila < gemela_->Rows() ? gemela_->texto(fila, kMarca) : QString());
}

// Grows both grids to keep them aligned. The new row's marker is empty, which tells
// BOaceptar_Click that it is new; until it is accepted BOgrabar_Click passes it over.
void FRlistaPersonal::BOcrearUno_Click() {
  grilla_->setRows(grilla_->Rows() + 1);
  gemela_->setRows(gemela_->Rows() + 1);
  filaEdicion_ = grilla_->Rows() - 1;
  FrameAgregarUno->show();
  LBid->clear();
  TXnombre->clear();
  LBcodigo->clear();
  LBcodigoComercial->clear();
  LBlogin->setText(sesion().ingreso.gLogin);
}

void FRlistaPersonal::BOeditar_Click() {
  const int fila = grilla_->Row();
  // Below 1 there is only the heading, which cannot be edited.
  if (fila < 1) return;
  filaEdicion_ = fila;
  LBid->setText(grilla_->texto(fila, kId));
  LBlogin->setText(grilla_->texto(fila, 2));
  TXnombre->setText(grilla_->texto(fila, kNombre));
  LBcodigo->setText(grilla_->texto(fila, kCodigo));
  LBcodigoComercial->setText(grilla_->texto(fila, kCodigo2));
  FrameAgregarUno->show();
}

void FRlistaPersonal::BOaceptar_Click() {
  const int fila = filaEdicion_;
  // A save reloads the grid without closing the edit frame, so the remembered row may lie past the
  // new end.
  if (fila >= 1 && fila < grilla_->Rows()) {
    const QString nombre = TXnombre->text();
    const QString marca = grilla_->texto(fila, kMarca);
    if (marca.isEmpty()) {
      // A row begun with "Crear uno" and accepted for the first time.
      for (plat::FlexGrid* g : {grilla_, gemela_}) {
        g->setTexto(fila, kNombre, nombre);
        // A name typed by hand comes with no catalogue code, so both codes are set to "0".
        g->setTexto(fila, kCodigo, QStringLiteral("0"));
        g->setTexto(fila, kCodigo2, QStringLiteral("0"));
        g->setTexto(fila, kMarca, kAgregar);
      }
      cuenta(LBagregados, 1);
    } else if (grilla_->texto(fila, kNombre) != nombre) {
      // A row not stored yet stays to be added under its new name; a stored one is updated.
      const QString nueva = gemela_->texto(fila, kMarca) == kAgregar ? kAgregar : kActualizar;
      grilla_->setTexto(fila, kNombre, nombre);
      if (nueva == kAgregar) gemela_->setTexto(fila, kNombre, nombre);
      // Counts move only when the marker changes. A stored row renamed once goes from "No" to
      // "Actualizar" and adds 1 to the updates; renamed again, it adds nothing. A stored row
      // marked "Eliminar" takes 1 from the deletions and adds 1 to the updates.
      if (nueva != marca) {
        if (QLabel* antes = contadorDe(marca)) cuenta(antes, -1);
        grilla_->setTexto(fila, kMarca, nueva);
        cuenta(contadorDe(nueva), 1);
      }
    }
  }
  TXnombre->clear();
  BOcancelar_Click();
}

void FRlistaPersonal::BOcancelar_Click() { FrameAgregarUno->hide(); }

void FRlistaPersonal::BOanterior_Click() {
  // Row 1 is the first list row, so going back stops there. The grid's row is moved first because
  // BOeditar_Click reads it to fill the frame and to set filaEdicion_.
  if (filaEdicion_ <= 1) return;
  grilla_->setRow(filaEdicion_ - 1);
  BOeditar_Click();
}

void FRlistaPersonal::BOsiguiente_Click() {
  // The last row is Rows() - 1: with 6 rows, editing row 5 goes no further.
  if (filaEdicion_ >= grilla_->Rows() - 1) return;
  grilla_->setRow(filaEdicion_ + 1);
  BOeditar_Click();
}

void FRlistaPersonal::Grilla_KeyDown(int tecla) {
  if (tecla != Qt::Key_Delete) return;
  // The selection runs from where it was begun to where it ended (the current cell); one made
  // upwards marks nothing.
  const int fin = grilla_->currentRow();
  if (fin < 1) return;
  int inicio = fin;
  // Dragging from row 3 down to 6 leaves fin at 6, the bottom of the range, so inicio becomes 3
  // and four rows are handled. Dragging from 6 up to 3 leaves fin at 3 and inicio at 6, so the
  // loop below does not run.
  for (const QTableWidgetSelectionRange& r : grilla_->selectedRanges())
    if (r.topRow() <= fin && fin <= r.bottomRow())
      inicio = fin == r.bottomRow() ? r.topRow() : r.bottomRow();
  for (int fila = qMax(inicio, 1); fila <= fin; ++fila) {
    if (d_.lista == ListaPersonal::FormasDePago) {
      qint64 enUso = 0;
      const qint64 id = NumeroInicial(grilla_->texto(fila, kId));
      // If this query fails the whole pass ends, and rows already handled keep their new markers.
      // A payment form in use is only skipped, and the rows after it still get their turn.
      if (!ConReintento([&] { enUso = FormaDePagoEnUso(QStringLiteral("set_formasdepago"), id); },
                        Transaccion::Ninguna))
        return;
      if (enUso >= 1) {
        plat::Dialogos::mensaje(QStringLiteral("No se puede eliminar ") +
                                grilla_->texto(fila, kNombre) +
                                QStringLiteral(" porque tiene registros asociados."));
        continue;
      }
    }
    const QString marca = grilla_->texto(fila, kMarca);
    // A second Delete undoes the first. For an unsaved row the marker goes back to "Agregar", the
    // deletions drop from 1 to 0 and the additions rise from 0 to 1.
    if (marca == kEliminar) {
      RestauraEstadoFila(fila);
      cuenta(LBeliminados, -1);
      SumaPendienteFila(fila);
    } else if (marca == kAgregar || marca == kActualizar || marca == kNo) {
      grilla_->setTexto(fila, kMarca, kEliminar);
      // "No" has no counter, so contadorDe would give null for it; the other two markers each have
      // one to lower.
      if (marca != kNo) cuenta(contadorDe(marca), -1);
      SumaPendienteFila(fila);
    }
  }
}

void FRlistaPersonal::MuestraLeyenda() {
  const int fila = grilla_->Row();
  // Fewer than 2 rows means the heading alone, with no code to look up.
  if (!d_.conLeyenda || grilla_->Rows() < 2 || fila < 1) return;
  const qint64 codigo = NumeroInicial(grilla_->texto(fila, kCodigo));
  std::optional<QString> texto;
  if (!ConReintento(
          [&] {
            texto = d_.lista == ListaPersonal::Medicamentos
                        ? ListasPersonalesBD::DescripcionGenerico(codigo)
                        : ListasPersonalesBD::GlosaEstablecimiento(codigo);
          },
          Transaccion::Ninguna))
    return;
  // A code without a text empties the box, so the text of the row clicked before does not stay on
  // show.
  TXleyenda->setText(texto.value_or(QString()));
  // Brings the start of a long text into view.
  TXleyenda->setCursorPosition(0);
}

void FRlistaPersonal::Grilla_Click() {
  ColoreaGrilla(grilla_, grilla_->Row());
  MuestraLeyenda();
}

void FRlistaPersonal::BOexcel_Click() {
  const Sesion& s = sesion();
  // With no user record loaded, the title is still written, with the name left blank.
  const QString usuario = s.catalogos.gRsUsuario.vacia()
                              ? QString()
                              : s.catalogos.gRsUsuario.texto(QStringLiteral("nombre"));
  const QString titulo2 = QStringLiteral("Centro de Salud: ") + s.ingreso.centroNombre +
                          QStringLiteral(" Profesional: ") + usuario + QStringLiteral(" Fecha: ") +
                          QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
  // Only ErrorPrograma is turned into a message; an exception of another type passes on to the
  // caller.
  try {
    ExportaGrillaAExcel(grilla_, d_.tituloExcel, titulo2, QString());
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

void FRlistaPersonal::BOgrabar_Click() {
  // The counters, not the grid, decide whether there is something to save, so a marker changed
  // without its counter could be missed here.
  if (NumeroInicial(LBagregados->text()) == 0 && NumeroInicial(LBeliminados->text()) == 0 &&
      NumeroInicial(LBactualizados->text()) == 0)
    return;
  QList<CambioDeLista> cambios;
  for (int fila = 1; fila < grilla_->Rows(); ++fila) {
    const QString marca = grilla_->texto(fila, kMarca);
    CambioDeLista c;
    if (marca == kAgregar)
      c.tipo = CambioDeLista::Tipo::Agregar;
    else if (marca == kActualizar)
      c.tipo = CambioDeLista::Tipo::Actualizar;
    else if (marca == kEliminar)
      c.tipo = CambioDeLista::Tipo::Eliminar;
    else
      continue;
    c.id = NumeroInicial(grilla_->texto(fila, kId));
    // A row never stored has nothing to delete or rename.
    if (c.tipo != CambioDeLista::Tipo::Agregar && c.id == 0) continue;
    c.nombre = grilla_->texto(fila, kNombre);
    c.codigo1 = NumeroInicial(grilla_->texto(fila, kCodigo));
    c.codigo2 = NumeroInicial(grilla_->texto(fila, kCodigo2));
    cambios << c;
  }
  // On failure the markers and counters stay as they are, so the user can press "Grabar" again.
  if (!ConReintento([&] { ListasPersonalesBD::Graba(d_.lista, cambios, sesion().ingreso.gLogin); }))
    return;
  // Reading the list back replaces the pending markers with those of the stored rows. Llena leaves
  // the counters alone, which is why they are cleared below.
  Llena();
  plat::Dialogos::mensaje(QStringLiteral("Grabación exitosa"));
  for (QLabel* l : {LBagregados, LBeliminados, LBactualizados}) l->clear();
  for (QPushButton* b : fuentes_) b->setEnabled(true);
}

void FRlistaPersonal::AgregaDesdeCatalogo(const QString& nombre, const QString& codigo,
                                          const QString& codigo2, const QString& origen) {
  // Rows() before growing is the index of the new row: 5 rows give index 5 and a new size of 6.
  // Only the added counter moves here; LBtotal changes when ActualizaTotal is called.
  const int fila = grilla_->Rows();
  for (plat::FlexGrid* g : {grilla_, gemela_}) {
    g->setRows(fila + 1);
    g->setTexto(fila, kNombre, nombre);
    g->setTexto(fila, kCodigo, codigo);
    g->setTexto(fila, kCodigo2, codigo2);
    g->setTexto(fila, kMarca, kAgregar);
    g->setTexto(fila, kOrigen, origen);
  }
  cuenta(LBagregados, 1);
}

void FRlistaPersonal::BOsalir_Click() { Unload(); }

}  // namespace tv
