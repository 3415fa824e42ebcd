/*
 * Shows the GES notices issued for the patient of the open clinical record and exports them to a
 * spreadsheet. Loading copies the patient's details from the record window, then queries the
 * database by the record number held in ficha_ and fills the grid. The export works from the grid
 * and the header labels, not from a new query, so it holds what was last loaded.
 */
#include "documents/FRhistorialGES.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Excel.h"
#include "documents/AnchoDeGrilla.h"
#include "documents/GESBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

FRhistorialGES::FRhistorialGES(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(
      QStringLiteral("Historial de Constancias GES emitidas al paciente o su representante"));
  // The grid is for reading only; typing in a cell would otherwise change what the export writes.
  FGHges->setEditTriggers(QAbstractItemView::NoEditTriggers);
  plat::fijaTamano(FGHges, 13000, 3500);
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(kit::etiqueta(QStringLiteral("RDA:")));
  cabecera->addWidget(LBrda);
  cabecera->addSpacing(12);
  cabecera->addWidget(kit::etiqueta(QStringLiteral("Ficha:")));
  cabecera->addWidget(LBfichaPaciente);
  cabecera->addSpacing(12);
  cabecera->addWidget(kit::etiqueta(QStringLiteral("Paciente:")));
  cabecera->addWidget(LBnombrePaciente, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(cabecera);
  v->addWidget(FGHges, 1);
  v->addLayout(kit::filaDeBotones({BOexcel, BOsalir}));
  connect(BOexcel, &QPushButton::clicked, this, &FRhistorialGES::BOexcel_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRhistorialGES::BOsalir_Click);
}

void FRhistorialGES::Form_Load() {
  // Without an open record window the labels are left alone and ficha_ stays 0, and the query
  // below still runs with that number. The number must be set before LlenaHistorialGES, which
  // reads it.
  if (auto* f = plat::Ventanas::existente<FRfichaMedica2024>()) {
    LBrda->setText(f->LBrda->text());
    LBnombrePaciente->setText(f->TXnombre->text());
    ficha_ = f->NumeroFicha();
    LBfichaPaciente->setText(FRfichaMedica2024::TextoFicha(ficha_));
  }
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  LlenaHistorialGES();
}

void FRhistorialGES::LlenaHistorialGES() {
  plat::FilasConColumnas r;
  const qint64 ficha = ficha_;
  // The rows go into a local first, so a failed query leaves the grid as it was.
  if (!ConReintento([&] { r = GESBD::HistorialGES(ficha); }, Transaccion::Ninguna)) return;
  // Hidden while it is filled, so the rows are not drawn one by one.
  FGHges->hide();
  FGHges->llena(r.filas, r.columnas);
  FGHges->show();
  int c = 0;
  // Widths go to columns 0 to 5 in order. Column 0 gets no width, so its values are in the grid
  // but not in view.
  for (int a : {0, 2200, 2000, 2500, 8000, 500}) FGHges->setColWidth(c++, a);
  anchoParaColumnas(FGHges, 13000);
}

void FRhistorialGES::BOexcel_Click() {
  // The heading takes one row, so fewer than two rows means there is no notice to export.
  if (FGHges->Rows() < 2) {
    plat::Dialogos::mensaje(QStringLiteral("Sin información"));
    return;
  }
  // planilla_ changes only when the export returns; after an error it still names the previous
  // workbook.
  try {
    planilla_ =
        ExportaGrillaAExcel(FGHges, QStringLiteral("HISTORIAL DE CONSTANCIAS GES DEL PACIENTE"),
                            QStringLiteral("RDA: ") + LBrda->text(),
                            QStringLiteral("Paciente: ") + LBnombrePaciente->text() +
                                QStringLiteral(" Ficha: ") + LBfichaPaciente->text());
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

void FRhistorialGES::BOsalir_Click() { Unload(); }

}  // namespace tv
