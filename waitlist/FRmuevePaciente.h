#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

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

  QGroupBox* Frame1;  // "Usted moverá esta reserva:"
  QLabel* LBcorr;
  QLabel* LBhora;
  QLabel* LBnombre;
  QGroupBox* Frame2;  // "Nueva hora:"
  QDateEdit* TXfecha;
  QComboBox* COhoras;
  QPushButton* BOgrabar;
  QPushButton* BOsalir;
};

}  // namespace tv
