#pragma once
#include <QComboBox>
#include <QListWidget>

#include "reports/FRcuadroDeAtencionesmedicas.h"
#include "reports/FRinforme.h"

namespace tv {

// "Resumen de Diagnósticos": the logged-in professional's consultations of one year whose
// diagnosis contains any of the chosen ones, by payment form and month.
class FRcuadroDeDiagnosticos : public FRinforme {
  Q_OBJECT
 public:
  explicit FRcuadroDeDiagnosticos(QWidget* parent = nullptr);

  CONTROL(QComboBox, CBaños);
  CONTROL(QGroupBox, FrameDiagnostico);
  CONTROL(QListWidget, LBdiagnosticos);
  CONTROL(plat::FlexGrid, FGcuadro);

  void BOprocesar_Click() override;
  void LlenaAnosConConsultas();
  void LlenaDiagnosticosDelMedico();
  void ArmaCuadroMensual();
  void ArmaCuadroDiagnosticos();
  plat::FlexGrid* grilla() const override { return FGcuadro; }

 protected:
  void ArmaGrillaReporte() override { ArmaCuadroMensual(); }
  std::vector<plat::Sentencia> LecturasPropias() const override {
    return {LecturaDeFormasDePagoDelLogin()};
  }
  QString terceraLinea() const override;
  void cargaPropia() override;
  std::vector<plat::Sentencia> LecturasDeLaCarga() const override;

 private:
  // The years of the session's professional at the session's centre.
  plat::Sentencia AnosConConsultasSql() const;
};

// The chosen texts of a multiple-choice list; nullopt when none is chosen (no condition).
std::optional<QStringList> Elegidos(const QListWidget* lista);

}  // namespace tv
