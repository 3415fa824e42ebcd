#pragma once
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Agregando patologías GES del paciente": the GES catalogue narrowed while the user types;
// the chosen problem is appended to the clinical record's GES grid, which stores it with the
// record.
class FRagregaGES : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRagregaGES(QWidget* parent = nullptr);
  void Form_Load() override;

  void BuscaGES();
  void FGHbuscado_Click();
  void BOagregar_Click();
  void BOsalir_Click();

  CONTROL(QLineEdit, TXbuscado);
  CONTROL(plat::FlexGrid, FGHbuscado);
  CONTROLES(QPushButton, BOagregar, BOsalir);

 private:
  int fila_ = 0;
};

}  // namespace tv
