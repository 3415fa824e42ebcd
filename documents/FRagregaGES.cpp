/*
 * Searches the GES catalogue as the user types and hands the chosen row to the open clinical
 * record window. Form_Load and each change of the search text go through BuscaGES, which refills
 * the grid and selects its first result; a double click or BOagregar then passes code, name and
 * third column to AgregaGES and closes the window. Nothing is written to the database here.
 */
#include "documents/FRagregaGES.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "documents/AnchoDeGrilla.h"
#include "documents/GESBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

FRagregaGES::FRagregaGES(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Agregando patologías GES del paciente"));
  TXbuscado->setMaxLength(50);
  FGHbuscado->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGHbuscado->setSelectionBehavior(QAbstractItemView::SelectRows);
  plat::fijaTamano(FGHbuscado, 12800, 4500);
  kit::boton(BOagregar, QStringLiteral("Agregar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* busca = new QHBoxLayout;
  busca->addWidget(kit::etiqueta(QStringLiteral("¿Qué patología GES buscas ?")));
  busca->addWidget(TXbuscado, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(busca);
  v->addWidget(FGHbuscado, 1);
  v->addWidget(kit::etiqueta(QStringLiteral("Doble Click para seleccionar")));
  v->addLayout(kit::filaDeBotones({BOagregar, BOsalir}));
  // Connected to textChanged, so each keystroke runs a query; clearing the box searches again with
  // an empty text.
  connect(TXbuscado, &QLineEdit::textChanged, this, [this] { BuscaGES(); });
  connect(FGHbuscado, &QTableWidget::cellClicked, this, [this] { FGHbuscado_Click(); });
  // Qt sends cellClicked for the first press of a double click, so the row is already picked and
  // coloured when BOagregar_Click reads it.
  connect(FGHbuscado, &QTableWidget::cellDoubleClicked, this, [this] { BOagregar_Click(); });
  connect(BOagregar, &QPushButton::clicked, this, &FRagregaGES::BOagregar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRagregaGES::BOsalir_Click);
}

void FRagregaGES::Form_Load() {
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  BuscaGES();
}

void FRagregaGES::BuscaGES() {
  plat::FilasConColumnas r;
  const QString texto = TXbuscado->text();
  // When the read fails, the grid keeps its earlier results.
  if (!ConReintento([&] { r = GESBD::BuscaGES(texto); }, Transaccion::Ninguna)) return;
  FGHbuscado->hide();
  FGHbuscado->llena(r.filas, r.columnas);
  FGHbuscado->setTexto(0, 1, QStringLiteral("Código GES"));
  FGHbuscado->show();
  int c = 0;
  // Widths go by column position; the 0 leaves the leading column without width. They must be set
  // before anchoParaColumnas, which adds them up.
  for (int a : {0, 780, 11000, 680}) FGHbuscado->setColWidth(c++, a);
  anchoParaColumnas(FGHbuscado, 12800);
  // The first result is the current row until the user picks another.
  fila_ = 0;
  // Row 0 holds the titles, so the first result is row 1 and exists only when there is more than
  // one row.
  if (FGHbuscado->Rows() > 1) FGHbuscado->setRow(1);
}

void FRagregaGES::FGHbuscado_Click() {
  fila_ = FGHbuscado->Row();
  ColoreaGrilla(FGHbuscado, fila_);
  if (fila_ >= 1) FGHbuscado->setCurrentCell(fila_, 1);
}

void FRagregaGES::BOagregar_Click() {
  const int r = FGHbuscado->Row();
  // Without a result row there is nothing to add: an empty line would reach the record.
  if (r < 1 || r >= FGHbuscado->Rows() || FGHbuscado->texto(r, 1).isEmpty()) {
    plat::Dialogos::mensaje(
        QStringLiteral("No hay una patología GES elegida: busca una y selecciónala."));
    return;
  }
  // Without an open record window nothing is added and this one just closes.
  if (auto* ficha = plat::Ventanas::existente<FRfichaMedica2024>())
    ficha->AgregaGES(FGHbuscado->texto(r, 1), FGHbuscado->texto(r, 2), FGHbuscado->texto(r, 3));
  Unload();
}

void FRagregaGES::BOsalir_Click() { Unload(); }

}  // namespace tv
