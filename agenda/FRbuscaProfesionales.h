#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// Finds professionals of the network by part of the name while the user types and hands the
// one double-clicked to the professional window.
class FRbuscaProfesionales : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRbuscaProfesionales(QWidget* parent = nullptr);

  void Form_Load() override;
  void Form_Activate() override;

  void TXpalabra_Change();
  void FGprofesionales_DblClick();
  void BOsalir_Click();

  static constexpr const char* kClaveOculta = "**********";

  CONTROL(QGroupBox, Frame1);
  CONTROL(QLabel, Label1);
  CONTROL(QLineEdit, TXpalabra);
  CONTROL(plat::FlexGrid, FGprofesionales);
  CONTROL(QPushButton, BOsalir);

 private:
  void ArmaGrilla(int filas = 1);
};

}  // namespace tv
