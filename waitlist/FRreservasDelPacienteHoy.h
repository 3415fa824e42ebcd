#pragma once
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Reservas del paciente para el día de hoy": shown by the record when a new attention is
// started. When the patient has a reservation today with the logged-in professional at the
// current centre, it offers to link the attention to it ("Vincular"); otherwise it closes
// itself as it becomes active.
class FRreservasDelPacienteHoy : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRreservasDelPacienteHoy(QWidget* parent = nullptr);
  void Form_Load() override;
  void Form_Activate() override;

  void VerificaReservaDelDia();
  void BOvincular_Click();
  void BOsalir_Click();

  CONTROL(QLabel, LBaviso);
  CONTROL(plat::FlexGrid, FGHreservas);
  CONTROLES(QPushButton, BOvincular, BOsalir);
};

}  // namespace tv
