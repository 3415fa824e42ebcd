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

  CONTROLES(plat::FlexGrid, FGHclinicas, FGHclinicasI);
  CONTROLES(QPushButton, BOminsal, BOcomuna);
};

}  // namespace tv
