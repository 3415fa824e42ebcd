#pragma once
#include "reports/FRinforme.h"

namespace tv {

// "Nómina de Atenciones": the attentions of one professional between two dates.
class FRatencionesMedicas : public FRinforme {
  Q_OBJECT
 public:
  explicit FRatencionesMedicas(QWidget* parent = nullptr);

  CONTROL(plat::FlexGrid, FGHatenciones);
  CONTROL(QLabel, LBtotales);

  void BOprocesar_Click() override;
  void LlenaGrillaAtenciones();
  plat::FlexGrid* grilla() const override { return FGHatenciones; }

 protected:
  void ArmaGrillaReporte() override;
  QString terceraLinea() const override;
};

}  // namespace tv
