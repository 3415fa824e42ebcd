#pragma once
#include "catalogues/FRlistaPersonal.h"

namespace tv {

// "Mi lista de Clínicas": the clinics and hospitals the professional works with, added by hand
// or from the health ministry's register (by its filters or by comuna).
class FRmiListaDeClinicas : public FRlistaPersonal {
  Q_OBJECT
 public:
  explicit FRmiListaDeClinicas(QWidget* parent = nullptr);
  void LlenaMisClinicas() { Llena(); }
  void BOminsal_Click();
  void BOcomuna_Click();

  CONTROL(plat::FlexGrid, FGHclinicas);
  CONTROL(plat::FlexGrid, FGHclinicasI);
  CONTROL(QPushButton, BOminsal);
  CONTROL(QPushButton, BOcomuna);
};

}  // namespace tv
