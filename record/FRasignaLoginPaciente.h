#pragma once
#include <QGroupBox>
#include <QLabel>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Asigna profesional creador de la ficha:": a non-doctor picks, with a double click, the
// professional of the network whose attention opens the record being created.
class FRasignaLoginPaciente : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRasignaLoginPaciente(QWidget* parent = nullptr);
  void Form_Load() override;
  void Form_Activate() override;

  void FGHbuscado_Click();
  void FGHbuscado_DblClick();

  CONTROL(QGroupBox, Frame1);
  CONTROL(plat::FlexGrid, FGHbuscado);
  CONTROL(QLabel, LBaviso);

 private:
  void LlenaProfesionalesDeLaRed();
};

}  // namespace tv
