#pragma once
#include <QLineEdit>
#include <QRadioButton>

#include "reports/FRinforme.h"

namespace tv {

// "Pacientes con Licencia Médica": the consultations taken to carry a sick leave, from the
// certificates recorded in the record or from abbreviations in the anamnesis and indications.
class FRpacientesConLicenciaMedica : public FRinforme {
  Q_OBJECT
 public:
  explicit FRpacientesConLicenciaMedica(QWidget* parent = nullptr);

  CONTROL(QLineEdit, TXabreviaturas);
  CONTROLES(QRadioButton, OPanamnesis, OPboton);
  CONTROL(plat::FlexGrid, FGHpacientes);

  // Each abbreviation its own item (the period after "l.medica" is a comma here).
  static QString AbreviaturasPorOmision();
  // Blanks next to a comma go, blanks inside an abbreviation become "%"; then the items.
  static QString NormalizaAbreviaturas(QString texto);

  void BOprocesar_Click() override;
  void BuscaLicenciasEnAnamnesis();
  void BuscaLicenciasRegistradas();
  plat::FlexGrid* grilla() const override { return FGHpacientes; }

 protected:
  void ArmaGrillaReporte() override;
  QString terceraLinea() const override;
  void reiniciaPropio() override;

 private:
  void muestra(const std::optional<plat::FilasConColumnas>& r);
};

}  // namespace tv
