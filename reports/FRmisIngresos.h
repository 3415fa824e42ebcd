#pragma once
#include <QCheckBox>
#include <QComboBox>

#include "reports/FRinforme.h"

namespace tv {

// "Mis Ingresos": the logged-in professional's income of one year, by payment form and month.
// The amounts stay numbers in the grid (and in the workbook); only the screen shows them with
// thousands separators.
class FRmisIngresos : public FRinforme {
  Q_OBJECT
 public:
  explicit FRmisIngresos(QWidget* parent = nullptr);

  CONTROLES(QLabel, LBnombre, LBcodigo);
  CONTROL(QComboBox, COperiodos);
  CONTROL(QCheckBox, CHestado);
  CONTROL(plat::FlexGrid, FGrecaudaciones);

  void Form_Load() override;
  void Form_Activate() override;
  void BOprocesar_Click() override {}
  void LlenaMisIngresos();
  plat::FlexGrid* grilla() const override { return FGrecaudaciones; }

  static QString FormatoMonto(const QVariant& v, const QLocale& l);

 protected:
  void ArmaGrillaReporte() override {}
  QString terceraLinea() const override;
};

}  // namespace tv
