#pragma once
#include "catalogues/FRfiltraYagrega.h"

namespace tv {

// The CENABAST products of one laboratory or supplier; what the list stores is left out.
class FRfiltraYagregaMedicamentosPorLaboratorio : public FRfiltraYagrega {
  Q_OBJECT
 public:
  explicit FRfiltraYagregaMedicamentosPorLaboratorio(QWidget* parent = nullptr);
  void LlenaLaboratorios();

  CONTROL(plat::FlexGrid, FGHmedicamentos);
  CONTROL(QComboBox, CBlaboratorio);

 protected:
  void LlenaFiltros() override;
  plat::FilasConColumnas Consulta() override;
  Agregado fila(int r) const override;
  FRlistaPersonal* lista() const override;
  QPushButton* botonFuente() const override;
  QStringList titulosExcel() const override;
};

}  // namespace tv
