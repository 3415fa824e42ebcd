#pragma once
#include "catalogues/FRfiltraYagrega.h"

namespace tv {

// Medicines of the CENABAST catalogue by five classifications, one row per generic product; what
// the list stores is left out.
class FRfiltraYagregaMedicamentos : public FRfiltraYagrega {
  Q_OBJECT
 public:
  explicit FRfiltraYagregaMedicamentos(QWidget* parent = nullptr);
  void LlenaTiposProducto();
  void LlenaClasificaciones();
  void LlenaClasifOnu();
  void LlenaCanastas();
  void LlenaProgramasMinisteriales();

  CONTROL(plat::FlexGrid, FGHmedicamentos);
  CONTROLES(QComboBox, CBtipo, CBclasificacion, CBonu, CBcanasta, CBprogramaMinisterial);

 protected:
  void LlenaFiltros() override;
  plat::FilasConColumnas Consulta() override;
  Agregado fila(int r) const override;
  FRlistaPersonal* lista() const override;
  QPushButton* botonFuente() const override;
  QStringList titulosExcel() const override;
};

}  // namespace tv
