#include "record/FRagregaAlergias.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {

using plat::twips;

FRagregaAlergias::FRagregaAlergias(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Agregando Alérgias del paciente"));
  kit::etiqueta(Label1, QStringLiteral("¿Qué alérgia buscas ?"));
  kit::etiqueta(Label2, QStringLiteral("Doble Click para seleccionar"));
  kit::boton(BOagregar, QStringLiteral("Agregar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Label1);
  arriba->addWidget(TXbuscado, 1);
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(Label2);
  abajo->addStretch();
  abajo->addWidget(BOagregar);
  abajo->addWidget(BOsalir);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addWidget(FGHbuscado, 1);
  v->addLayout(abajo);
  resize(twips(12600), twips(6000));
  connect(TXbuscado, &QLineEdit::textChanged, this, [this] { TXbuscado_Change(); });
  connect(FGHbuscado, &QTableWidget::cellClicked, this, [this] { FGHbuscado_Click(); });
  connect(FGHbuscado, &QTableWidget::cellDoubleClicked, this, [this] { FGHbuscado_DblClick(); });
  connect(BOagregar, &QPushButton::clicked, this, &FRagregaAlergias::BOagregar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRagregaAlergias::BOsalir_Click);
}

void FRagregaAlergias::Form_Load() {
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  Busca();
}

void FRagregaAlergias::TXbuscado_Change() { Busca(); }

void FRagregaAlergias::Busca() {
  plat::Filas f;
  if (!ConReintento([&] { f = FichaMedicaBD::BuscaAlergias(TXbuscado->text()); },
                    Transaccion::Ninguna))
    return;
  FGHbuscado->hide();
  FGHbuscado->llena(f, {QStringLiteral("Código"), QStringLiteral("Descripción")});
  FGHbuscado->show();
  const int anchos[] = {0, 800, 11000};
  for (int c = 0; c < 3; ++c) FGHbuscado->setColWidth(c, anchos[c]);
  // Until the user clicks another, the first row found is the one "Agregar" takes.
  filaElegida_ = FGHbuscado->Rows() > 1 ? 1 : 0;
  if (filaElegida_ > 0) FGHbuscado->setRow(filaElegida_);
}

void FRagregaAlergias::FGHbuscado_Click() {
  filaElegida_ = FGHbuscado->Row();
  ColoreaGrilla(FGHbuscado, filaElegida_);
  FGHbuscado->setRow(filaElegida_);
}

void FRagregaAlergias::FGHbuscado_DblClick() { BOagregar_Click(); }

void FRagregaAlergias::BOagregar_Click() {
  const int r = FGHbuscado->Row();
  // Nothing found: nothing to add; the user may search again or leave.
  if (r < 1 || FGHbuscado->texto(r, 1).isEmpty()) return;
  plat::Ventanas::de<FRfichaMedica2024>()->AgregaAlergia(FGHbuscado->texto(r, 1),
                                                         FGHbuscado->texto(r, 2));
  Unload();
}

void FRagregaAlergias::BOsalir_Click() { Unload(); }

}  // namespace tv
