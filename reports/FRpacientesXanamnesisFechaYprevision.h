#pragma once
#include <QLineEdit>

#include "reports/FRinforme.h"

namespace tv {

// "Pacientes por Anamnésis": the consultations whose anamnesis or indications contain a text.
class FRpacientesXanamnesisFechaYprevision : public FRinforme {
  Q_OBJECT
 public:
  explicit FRpacientesXanamnesisFechaYprevision(QWidget* parent = nullptr);

  CONTROL(QLineEdit, TXanamnesis);
  CONTROL(plat::FlexGrid, FGpacientes);

  void BOprocesar_Click() override;
  void BuscaConsultasPorAnamnesis();
  plat::FlexGrid* grilla() const override { return FGpacientes; }

 protected:
  void ArmaGrillaReporte() override;
  QString terceraLinea() const override;
};

}  // namespace tv
