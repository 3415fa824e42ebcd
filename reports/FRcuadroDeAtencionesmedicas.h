#pragma once
#include "reports/FRinforme.h"

namespace tv {

// The login's payment forms, the rows of both cross tables; empty when they cannot be read.
QStringList TraeFormasDePagoDelLogin();
// Its statement, which both windows read ahead with their lists.
plat::Sentencia LecturaDeFormasDePagoDelLogin();

// "Resumen de Atenciones": one professional's consultations between two dates, by payment
// form and month.
class FRcuadroDeAtencionesmedicas : public FRinforme {
  Q_OBJECT
 public:
  explicit FRcuadroDeAtencionesmedicas(QWidget* parent = nullptr);

  CONTROL(plat::FlexGrid, FGcuadro);

  void BOprocesar_Click() override;
  void ArmaCuadroMensual();
  void LlenaCuadroAtenciones();
  plat::FlexGrid* grilla() const override { return FGcuadro; }

 protected:
  void ArmaGrillaReporte() override { ArmaCuadroMensual(); }
  std::vector<plat::Sentencia> LecturasPropias() const override {
    return {LecturaDeFormasDePagoDelLogin()};
  }
  QString terceraLinea() const override;
};

}  // namespace tv
