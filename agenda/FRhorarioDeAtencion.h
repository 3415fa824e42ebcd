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
  CONTROL(QGroupBox, Frame4);
  CONTROL(QComboBox, CBdias);
  CONTROL(QGroupBox, Frame3);
  CONTROLES(QTimeEdit, DTPicker1, DTPicker2);
  CONTROL(QGroupBox, Frame1);
  CONTROL(QComboBox, Combo1);
  CONTROLES(QGroupBox, FrameJornada, Frame6);
  CONTROLES(QPushButton, Command1, BOgrabar);
  CONTROL(QGroupBox, FrameHorario);
  CONTROL(plat::FlexGrid, MSFlexGrid1);
  CONTROL(QPushButton, BOsalir);
  CONTROL(QLabel, Image1);
};

}  // namespace tv
