#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Horario de Atención": the layout of an attention-hours editor. It fills its weekday list
// and shows the user's name; its buttons have no action yet.
class FRhorarioDeAtencion : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRhorarioDeAtencion(QWidget* parent = nullptr);

  void Form_Load() override;

  CONTROL(QLabel, LBnombreProfesional);
  CONTROL(QGroupBox, Frame5);
  CONTROL(QComboBox, CBcentros);
  CONTROL(QComboBox, CBcentrosC);  // hidden twin of codes
  CONTROLES(QGroupBox, Frame4, Frame3, Frame1, FrameJornada, Frame6, FrameHorario);
  CONTROLES(QComboBox, CBdias, Combo1);
  CONTROLES(QTimeEdit, DTPicker1, DTPicker2);
  CONTROLES(QPushButton, Command1, BOgrabar, BOsalir);
  CONTROL(plat::FlexGrid, MSFlexGrid1);
  CONTROL(QLabel, Image1);
};

}  // namespace tv
