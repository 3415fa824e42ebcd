#pragma once
#include "reports/FRinforme.h"

namespace tv {

// "Pacientes por Previsión": the logged-in professional's consultations of one payment form.
class FRpacientesXprevision : public FRinforme {
  Q_OBJECT
 public:
  explicit FRpacientesXprevision(QWidget* parent = nullptr);

  CONTROLES(QLabel, LBprofesional, LBprofesionalC, LBtotal);
  CONTROL(plat::FlexGrid, FGHpacientes);

  void BOprocesar_Click() override;
  void BuscaPacientesPorPrevision();
  plat::FlexGrid* grilla() const override { return FGHpacientes; }

 protected:
  void ArmaGrillaReporte() override;
  QString terceraLinea() const override;
  void reiniciaPropio() override;
  void cargaPropia() override;
};

}  // namespace tv
