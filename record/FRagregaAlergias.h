#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Agregando Alérgias del paciente": searches the allergy catalogue while the user types and
// appends the chosen allergy to the record's allergy grid, to be stored with the record.
class FRagregaAlergias : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRagregaAlergias(QWidget* parent = nullptr);
  void Form_Load() override;

  void TXbuscado_Change();
  void FGHbuscado_Click();
  void FGHbuscado_DblClick();
  void BOagregar_Click();
  void BOsalir_Click();

  CONTROLES(QLabel, Label1, Label2);
  CONTROL(QLineEdit, TXbuscado);
  CONTROL(plat::FlexGrid, FGHbuscado);
  CONTROLES(QPushButton, BOagregar, BOsalir);

 private:
  void Busca();
  int filaElegida_ = 0;
};

}  // namespace tv
