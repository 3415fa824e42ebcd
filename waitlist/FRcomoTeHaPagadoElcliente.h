#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Cómo te ha pagado el paciente": shown by the record after a patient is loaded. When the
// patient's reservations show a payment form newer than the record's last payment-form update,
// it lists them, and a double click adopts one as the record's usual payment form; otherwise
// it closes itself as it becomes active.
class FRcomoTeHaPagadoElcliente : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRcomoTeHaPagadoElcliente(QWidget* parent = nullptr);
  void Form_Load() override;
  void Form_Activate() override;

  void LlenaFormasDePagoUsadas();
  void FGHbuscado_Click();
  void FGHbuscado_DblClick();
  void BOsalir_Click();

  CONTROL(QLabel, LBaviso);
  CONTROL(QGroupBox, Frame1);  // "Historial de reservas horarias del paciente:"
  CONTROL(plat::FlexGrid, FGHbuscado);
  CONTROL(QPushButton, BOsalir);
};

}  // namespace tv
