#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Historial de reservas de un paciente": the reservations of every date of the patients of
// the login's network whose name holds the typed text, and their export to a workbook.
class FRubicaPaciente : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRubicaPaciente(QWidget* parent = nullptr);

  void Form_Load() override;

  void TXpalabra_Change();
  void BuscaHistorialPaciente();
  void BOexcel_Click();
  void BOsalir_Click();

  // The search starts at this many characters.
  static constexpr int kMinimo = 3;

  CONTROL(QGroupBox, Frame1);  // "Búsqueda de pacientes en la lista de espera histórica"
  CONTROL(QLabel, Label1);     // "Apellidos del Paciente:"
  CONTROL(QLineEdit, TXpalabra);
  CONTROL(plat::FlexGrid, FGHpaciente);
  CONTROLES(QPushButton, BOexcel, BOsalir);
};

}  // namespace tv
