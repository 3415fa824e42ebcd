#pragma once
#include "reports/FRinforme.h"

namespace tv {

// "Pacientes por Previsión": the logged-in professional's consultations of one payment form.
class FRpacientesXprevision : public FRinforme {
  Q_OBJECT
 public:
  explicit FRpacientesXprevision(QWidget* parent = nullptr);

  CONTROL(QLabel, LBprofesional);
  CONTROL(QLabel, LBprofesionalC);
  CONTROL(plat::FlexGrid, FGHpacientes);
  CONTROL(QLabel, LBtotal);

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
