#pragma once
#include "catalogues/FRlistaPersonal.h"

namespace tv {

// "Mi lista de medicamentos": the medicines the professional prescribes, added by hand or from
// the CENABAST catalogue (by classification or by laboratory).
class FRmiListadeMedicamentos : public FRlistaPersonal {
  Q_OBJECT
 public:
  explicit FRmiListadeMedicamentos(QWidget* parent = nullptr);
  void LlenaMisMedicamentos() { Llena(); }
  void BOcenabast_Click();
  void BOlaboratorio_Click();

  CONTROLES(plat::FlexGrid, FGHmedicamentos, FGHmedicamentosI);
  CONTROLES(QPushButton, BOcenabast, BOlaboratorio);
};

}  // namespace tv
