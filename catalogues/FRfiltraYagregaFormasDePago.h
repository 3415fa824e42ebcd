#pragma once
#include "catalogues/FRfiltraYagrega.h"

namespace tv {

// The system's payment forms the professional has not taken yet.
class FRfiltraYagregaFormasDePago : public FRfiltraYagrega {
  Q_OBJECT
 public:
  explicit FRfiltraYagregaFormasDePago(QWidget* parent = nullptr);

  CONTROL(plat::FlexGrid, FGHformasDePago);

 protected:
  plat::FilasConColumnas Consulta() override;
  Agregado fila(int r) const override;
  FRlistaPersonal* lista() const override;
  QPushButton* botonFuente() const override;
  QStringList titulosExcel() const override;
};

}  // namespace tv
