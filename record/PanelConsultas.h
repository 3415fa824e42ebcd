#pragma once
#include <QGroupBox>
#include <QWidget>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"

namespace tv {

// The patient's past consultations, one a row, beside the active consultation; a click on a
// date shows that consultation. It only lays its controls out; the record window fills them.
class PanelConsultas : public QWidget {
 public:
  explicit PanelConsultas(QWidget* parent = nullptr);

  CONTROL(QGroupBox, FrameFechas);
  CONTROL(plat::FlexGrid, FGHfechas);
};

}  // namespace tv
