#pragma once
#include "catalogues/FRlistaPersonal.h"

namespace tv {

// The payment forms and health systems the professional accepts, added by hand or from the
// system's payment forms; a form a patient's record holds is not deleted.
class FRmiListadeFormasDePago : public FRlistaPersonal {
  Q_OBJECT
 public:
  explicit FRmiListadeFormasDePago(QWidget* parent = nullptr);
  void LlenaMisFormasDepago() { Llena(); }
  void BOagregar_Click();

  CONTROLES(plat::FlexGrid, FGHformasDePago, FGHformasDePagoI);
  CONTROL(QPushButton, BOagregar);
};

}  // namespace tv
