#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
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

  CONTROL(QLabel, Label1);  // "Hora:"
  CONTROL(QLineEdit, TXhora);
  CONTROL(QLabel, Label2);  // the format hint
  CONTROLES(QPushButton, BOgrabar, BOsalir);
};

}  // namespace tv
