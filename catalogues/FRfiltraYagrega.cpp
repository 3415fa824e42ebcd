/*
 * Runs a dialog that lists catalogue rows, lets the user mark some and hands them to a list
 * window. A subclass calls arma from its constructor; Form_Load then fills the filters and makes
 * the first listing, and each later filter choice queries again. The marks live in column 0 of the
 * grid and their count lives as text in LBseleccionados, so code that changes one must change the
 * other. BOagregar_Click walks the grid for marks, asks the subclass to turn each marked row into
 * a name and codes, and closes the dialog.
 */
#include "catalogues/FRfiltraYagrega.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogues/FRlistaPersonal.h"
#include "catalogues/ListasPersonalesBD.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Excel.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

// Marks are both written and recognised by this exact text.
const QString kSi = QStringLiteral("Sí");

}  // namespace

FRfiltraYagrega::FRfiltraYagrega(QWidget* parent) : plat::Ventana(parent) {}

// Meant to run once per dialog, since it installs the window's layout. It loads no data.
void FRfiltraYagrega::arma(const Diseno& d, plat::FlexGrid* grilla,
                           const QList<QPair<QComboBox*, QString>>& filtros) {
  d_ = d;
  grilla_ = grilla;
  setWindowTitle(d.titulo);
  if (filtros.isEmpty()) {
    FrameFiltros->hide();
  } else {
    auto* f = new QGridLayout(kit::marco(FrameFiltros, QStringLiteral("Filtros:")));
    for (int i = 0; i < filtros.size(); ++i) {
      QComboBox* c = filtros[i].first;
      auto* marco = new QGroupBox(filtros[i].second);
      kit::enColumna(marco, {c});
      c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
      c->setMinimumContentsLength(18);
      // Three filters to a row: the fourth, i = 3, lands in row 1, column 0.
      f->addWidget(marco, i / 3, i % 3);
      // The activated signal comes from a user's choice and not from setCurrentIndex, so filling
      // the combos starts no query.
      connect(c, &QComboBox::activated, this, &FRfiltraYagrega::LlenaGrilla);
    }
  }
  CHseleccion->setText(QStringLiteral("Marcar todo como seleccionado"));
  kit::etiqueta(LBayuda, d.ayuda);
  TXleyenda->setReadOnly(true);
  TXleyenda->setVisible(d.columnaDescripcion > 0);
  for (QLabel* l : {LBseleccionados, LBtotal}) {
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(plat::twips(900));
  }
  auto* cuentas = new QHBoxLayout;
  cuentas->addWidget(CHseleccion);
  cuentas->addStretch(1);
  cuentas->addWidget(kit::etiqueta(QStringLiteral("Seleccionados:")));
  cuentas->addWidget(LBseleccionados);
  cuentas->addWidget(kit::etiqueta(QStringLiteral("Total general:")));
  cuentas->addWidget(LBtotal);
  auto* g = kit::enColumna(kit::marco(FrameGrilla, d.marcoGrilla), {LBayuda, grilla_});
  g->addLayout(cuentas);
  g->addWidget(TXleyenda);
  kit::boton(BOagregar, QStringLiteral("Agregar"));
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(FrameFiltros);
  v->addWidget(FrameGrilla, 1);
  v->addLayout(kit::filaDeBotones({BOagregar, BOexcel, BOsalir}));
  resize(plat::twips(17000), plat::twips(10000));

  connect(grilla_, &QTableWidget::cellClicked, this, [this] { Grilla_Click(); });
  // With clicked rather than toggled, the setChecked(false) in LlenaGrilla doesn't set off the
  // handler.
  connect(CHseleccion, &QCheckBox::clicked, this, &FRfiltraYagrega::CHseleccion_Click);
  connect(BOagregar, &QPushButton::clicked, this, &FRfiltraYagrega::BOagregar_Click);
  connect(BOexcel, &QPushButton::clicked, this, &FRfiltraYagrega::BOexcel_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRfiltraYagrega::BOsalir_Click);
}

void FRfiltraYagrega::Form_Load() {
  // Stays false when the load fails, which keeps LlenaGrilla idle until a later load succeeds.
  listo_ = false;
  if (!ConReintento(
          [this] {
            AplicaColores(this);
            LlenaFiltros();
          },
          Transaccion::Ninguna))
    return;
  listo_ = true;
  LlenaGrilla();
}

// Positions count the blank entry as 0, so 1 is the first value. With 17 values the combo has 18
// entries, position 18 is out of range and the blank entry stays selected.
void FRfiltraYagrega::LlenaFiltro(QComboBox* c, const QStringList& valores,
                                  std::optional<int> posicion) {
  c->clear();
  c->addItem(QString());
  c->addItems(valores);
  // A catalogue shorter than the position leaves the filter open.
  if (posicion && *posicion < c->count()) c->setCurrentIndex(*posicion);
}

void FRfiltraYagrega::LlenaGrilla() {
  if (!listo_) return;
  CHseleccion->setChecked(false);
  plat::FilasConColumnas filas;
  if (!ConReintento([&] { filas = Consulta(); }, Transaccion::Ninguna)) return;
  grilla_->hide();
  grilla_->llena(filas.filas, filas.columnas);
  grilla_->show();
  LBseleccionados->setText(QStringLiteral("0"));
  // Row 0 holds the headings, so 41 grid rows are 40 records.
  LBtotal->setText(QString::number(grilla_->Rows() - 1));
  grilla_->setTexto(0, 0, QStringLiteral("Selección"));
  for (int c = 0; c < d_.anchos.size(); ++c) grilla_->setColWidth(c, d_.anchos[c]);
}

void FRfiltraYagrega::cuentaSeleccion(int cambio) {
  // The label itself is the counter: "3" with a change of -1 becomes "2". It must therefore hold a
  // plain number.
  LBseleccionados->setText(QString::number(NumeroInicial(LBseleccionados->text()) + cambio));
}

void FRfiltraYagrega::Grilla_Click() {
  const int fila = grilla_->Row();
  // Ignores a grid with headings alone and a current row that is the heading.
  if (grilla_->Rows() < 2 || fila < 1) return;
  if (grilla_->texto(fila, 0) == kSi) {
    grilla_->setTexto(fila, 0, QString());
    cuentaSeleccion(-1);
  } else {
    grilla_->setTexto(fila, 0, kSi);
    cuentaSeleccion(1);
  }
  // The look-up follows marking and unmarking alike. The mark and count are already settled by
  // now, so a failed look-up keeps them and leaves the former description showing.
  if (d_.columnaDescripcion <= 0) return;
  const qint64 codigo = NumeroInicial(grilla_->texto(fila, d_.columnaDescripcion));
  std::optional<QString> texto;
  if (!ConReintento(
          [&] {
            texto = d_.descripcionMedicamento ? ListasPersonalesBD::DescripcionGenerico(codigo)
                                              : ListasPersonalesBD::GlosaEstablecimiento(codigo);
          },
          Transaccion::Ninguna))
    return;
  TXleyenda->setText(texto.value_or(QString()));
  // Setting the text leaves the cursor at its end; going back to 0 shows the start of a long
  // description.
  TXleyenda->setCursorPosition(0);
}

// Overwrites every mark, so the count is set outright instead of adjusted: 0 when clearing, and 25
// when marking a grid of 26 rows including the headings.
void FRfiltraYagrega::CHseleccion_Click() {
  LBseleccionados->setText(QStringLiteral("0"));
  const bool todos = CHseleccion->isChecked();
  const int filas = grilla_->Rows();
  {
    const plat::FlexGrid::SinPintar sinPintar(grilla_);
    for (int r = 1; r < filas; ++r) grilla_->setTexto(r, 0, todos ? kSi : QString());
  }
  if (todos) LBseleccionados->setText(QString::number(filas - 1));
}

// With no list window to receive the rows, the dialog just closes. The source button is disabled
// only once a marked row has been added.
void FRfiltraYagrega::BOagregar_Click() {
  if (d_.exigeSeleccion && NumeroInicial(LBseleccionados->text()) == 0) {
    plat::Dialogos::mensaje(QStringLiteral("No has seleccionado !"));
    return;
  }
  // Disabled before the loop so that another click can't append the same rows again.
  BOagregar->setEnabled(false);
  FRlistaPersonal* l = lista();
  if (l) {
    {
      const plat::FlexGrid::SinPintar sinPintar(l->grilla());
      for (int r = 1; r < grilla_->Rows(); ++r) {
        if (grilla_->texto(r, 0) != kSi) continue;
        const Agregado a = fila(r);
        l->AgregaDesdeCatalogo(a.nombre, a.codigo, a.codigo2, d_.origen);
        if (QPushButton* b = botonFuente()) b->setEnabled(false);
      }
    }
    l->ActualizaTotal();
  }
  Unload();
}

void FRfiltraYagrega::BOexcel_Click() {
  const QStringList t = titulosExcel();
  try {
    // value() gives an empty string for a missing title, so a subclass may return fewer than
    // three.
    ExportaGrillaAExcel(grilla_, t.value(0), t.value(1), t.value(2));
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

void FRfiltraYagrega::BOsalir_Click() { Unload(); }

}  // namespace tv
