#pragma once
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Historial de Constancias GES emitidas al paciente o su representante": the GES notices of
// the record's patient, exported to a spreadsheet.
class FRhistorialGES : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRhistorialGES(QWidget* parent = nullptr);
  void Form_Load() override;

  void LlenaHistorialGES();
  void BOexcel_Click();
  void BOsalir_Click();
  // The workbook the last export wrote (empty before any).
  const QString& ultimaPlanilla() const { return planilla_; }

  CONTROLES(QLabel, LBrda, LBfichaPaciente, LBnombrePaciente);
  CONTROL(plat::FlexGrid, FGHges);
  CONTROLES(QPushButton, BOexcel, BOsalir);

 private:
  qint64 ficha_ = 0;  // the record's patient, as LBfichaPaciente shows it
  QString planilla_;
};

}  // namespace tv
