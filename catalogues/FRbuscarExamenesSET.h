#pragma once
#include <QGroupBox>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Buscar exámenes": the services of a MAI group and subgroup, each marked to be added to the
// login's SET exams; "Grabar" adds the marked ones the list lacks and refreshes the SET
// editor's exam grid.
class FRbuscarExamenesSET : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRbuscarExamenesSET(QWidget* parent = nullptr);
  void Form_Load() override;

  void LlenaGruposMAI();
  void LlenaSubgruposMAI();
  void ArmaGrillaPrestaciones();
  void LlenaPrestacionesMAI();

  void CBgrupos_Click();
  void CBsubgrupos_Click() { LlenaPrestacionesMAI(); }
  void FGexamenes_Click();
  void BOcargar_Click();
  void BOsalir_Click() { Unload(); }

  CONTROL(plat::ComboCodigo, CBgrupos);
  CONTROL(plat::ComboCodigo, CBsubgrupos);
  CONTROL(QGroupBox, Frame1);
  CONTROL(plat::FlexGrid, FGexamenes);
  CONTROLES(QPushButton, BOcargar, BOsalir);
};

}  // namespace tv
