#pragma once
#include <QListWidget>

#include "reports/FRinforme.h"

namespace tv {

// "Pacientes por Diagnóstico": the consultations between two dates whose diagnosis contains
// any of the chosen ones, optionally of one payment form.
class FRpacientesXdiagnostico : public FRinforme {
  Q_OBJECT
 public:
  explicit FRpacientesXdiagnostico(QWidget* parent = nullptr);

  CONTROL(QGroupBox, FrameDiagnostico);
  CONTROL(QListWidget, LBdiagnosticos);
  CONTROL(plat::FlexGrid, FGHatenciones);

  void BOprocesar_Click() override;
  void LlenaDiagnosticosDelMedico();
  void ArmaConsultaDiagnosticos();
  plat::FlexGrid* grilla() const override { return FGHatenciones; }

 protected:
  void ArmaGrillaReporte() override;
  QString terceraLinea() const override;
  void cargaPropia() override { LlenaDiagnosticosDelMedico(); }
  std::vector<plat::Sentencia> LecturasDeLaCarga() const override {
    return {DiagnosticosDelMedicoSql()};
  }

 private:
  // Every year's diagnoses of the session's professional.
  plat::Sentencia DiagnosticosDelMedicoSql() const;
};

}  // namespace tv
