#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/windows/Ventana.h"

namespace tv {

// "SOBRECUPO": adds an overbooking hour (0 minutes) at a typed time to the day, centre and
// professional that the waiting list shows, so that the hour can then be booked.
class FRsobreCupo : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRsobreCupo(QWidget* parent = nullptr);

  void Form_Load() override;

  void BOgrabar_Click();
  void BOsalir_Click();

  QLabel* Label1;  // "Hora:"
  QLineEdit* TXhora;
  QLabel* Label2;  // the format hint
  QPushButton* BOgrabar;
  QPushButton* BOsalir;
};

}  // namespace tv
