#pragma once
#include "catalogues/FRfiltraYagrega.h"

namespace tv {

// The establishments of one comuna; what the list stores is left out.
class FRfiltraYagregaClinicasPorComuna : public FRfiltraYagrega {
  Q_OBJECT
 public:
  explicit FRfiltraYagregaClinicasPorComuna(QWidget* parent = nullptr);
  void LlenaComunasClinicas();

  CONTROL(plat::FlexGrid, FGHclinicas);
  CONTROL(QComboBox, CBcomuna);

 protected:
  void LlenaFiltros() override;
  plat::FilasConColumnas Consulta() override;
  Agregado fila(int r) const override;
  FRlistaPersonal* lista() const override;
  QPushButton* botonFuente() const override;
  QStringList titulosExcel() const override;
};

}  // namespace tv
