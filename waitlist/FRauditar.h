#pragma once
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "PACIENTES CON HORAS MÉDICAS DUPLICADAS": the patients of the login's network who hold more
// than one reservation on one day, most reservations first.
class FRauditar : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRauditar(QWidget* parent = nullptr);

  void Form_Load() override;

  void LlenaCasos();
  void BOsalir_Click();

  CONTROL(QGroupBox, Frame1);  // "EVENTUALES DUPLICIDADES DE DIA:"
  CONTROL(QDateEdit, TXfecha);
  CONTROL(plat::FlexGrid, FGcasos);
  CONTROL(QPushButton, BOsalir);
};

}  // namespace tv
