#pragma once
#include <QListWidget>

#include "reports/FRinforme.h"

namespace tv {

// "Pacientes por Ocupación": the consultations between two dates of patients whose occupation
// contains any of the chosen ones.
class FRpacientesXocupacionPrevisionyFechas : public FRinforme {
  Q_OBJECT
 public:
  explicit FRpacientesXocupacionPrevisionyFechas(QWidget* parent = nullptr);

  CONTROL(QGroupBox, FrameOcupacion);
  CONTROL(QListWidget, LBocupaciones);
  CONTROL(plat::FlexGrid, FGHpacientes);

  void BOprocesar_Click() override;
  void LlenaOcupaciones();
  void ArmaConsultaOcupaciones();
  plat::FlexGrid* grilla() const override { return FGHpacientes; }

 protected:
  void ArmaGrillaReporte() override;
  QString terceraLinea() const override;
  void reiniciaPropio() override { LlenaOcupaciones(); }
  std::vector<plat::Sentencia> LecturasPropias() const override {
    return {InformesBD::OcupacionesSql(LBrda->text())};
  }
};

}  // namespace tv
