#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Cambio de hora médica": moves the reservation selected on the waiting list to another free
// hour of the same professional and centre, on the list's day or another one.
class FRmuevePaciente : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRmuevePaciente(QWidget* parent = nullptr);

  void Form_Load() override;

  void LlenaHorasDisponibles();
  void TXfecha_Change();
  void BOgrabar_Click();
  void BOsalir_Click();

  CONTROL(QGroupBox, Frame1);  // "Usted moverá esta reserva:"
  CONTROLES(QLabel, LBcorr, LBhora, LBnombre);
  CONTROL(QGroupBox, Frame2);  // "Nueva hora:"
  CONTROL(QDateEdit, TXfecha);
  CONTROL(QComboBox, COhoras);
  CONTROLES(QPushButton, BOgrabar, BOsalir);
};

}  // namespace tv
