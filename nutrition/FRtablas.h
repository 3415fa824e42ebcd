#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "comunes/Controles.h"
#include "nutrition/TablasNutricionalesBD.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "PARÁMETROS NUTRICIONALES": the network's lists the nutrition evaluation offers (activity,
// digestion, consumption frequencies, measurement values): a list is chosen, its rows are
// listed, added, renamed and deleted. An entry a stored evaluation holds is neither renamed nor
// deleted.
class FRtablas : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRtablas(QWidget* parent = nullptr);
  void Form_Load() override;

  void FGtablas_Click();
  void FGinformacion_Click();
  void BOnuevo_Click();
  void BOgrabar_Click();
  void BOeliminar_Click();
  void BOcancelar_Click();
  void LlenaActividad();
  void LlenaDigestion();
  void LlenaFrecuencias();
  void LlenaValoresMedida();

  // The table the record box belongs to (none until a row or "Nuevo" was chosen).
  std::optional<TablaNutricional> tablaDeLaFicha() const { return tablaFicha_; }

  CONTROLES(QGroupBox, FrameTablas, FrameInformacion, FrameFicha);
  CONTROLES(plat::FlexGrid, FGtablas, FGinformacion);
  CONTROLES(QLabel, LBtabla, TXcodigo);
  CONTROL(QLineEdit, TXnombre);
  CONTROLES(QPushButton, BOnuevo, BOgrabar, BOeliminar, BOcancelar);

 private:
  void Llena(TablaNutricional t);
  void ArmaGrillaValores(const plat::FilasConColumnas& filas);
  void VaciaFicha();

  std::optional<TablaNutricional> tablaActual_;
  std::optional<TablaNutricional> tablaFicha_;
};

}  // namespace tv
