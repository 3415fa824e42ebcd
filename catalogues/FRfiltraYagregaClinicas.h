#pragma once
#include "catalogues/FRfiltraYagrega.h"

namespace tv {

// The health ministry's register of establishments by type, SEREMI or health service and kind of
// health system.
class FRfiltraYagregaClinicas : public FRfiltraYagrega {
  Q_OBJECT
 public:
  explicit FRfiltraYagregaClinicas(QWidget* parent = nullptr);
  void LlenaTiposEstablecimiento();
  void LlenaSeremis();
  void LlenaTiposSistemaSalud();

  CONTROL(plat::FlexGrid, FGHclinicas);
  CONTROLES(QComboBox, CBtipo, CBseremi, CBtipoSistemaSalud);

 protected:
  void LlenaFiltros() override;
  plat::FilasConColumnas Consulta() override;
  Agregado fila(int r) const override;
  FRlistaPersonal* lista() const override;
  QPushButton* botonFuente() const override;
  QStringList titulosExcel() const override;
};

}  // namespace tv
