#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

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

  QLabel* LBnombreProfesional;
  QGroupBox* Frame5;
  QComboBox* CBcentros;
  QComboBox* CBcentrosC;  // hidden twin of codes
  QGroupBox* Frame4;
  QComboBox* CBdias;
  QGroupBox* Frame3;
  QTimeEdit* DTPicker1;
  QTimeEdit* DTPicker2;
  QGroupBox* Frame1;
  QComboBox* Combo1;
  QGroupBox* FrameJornada;
  QGroupBox* Frame6;
  QPushButton* Command1;
  QPushButton* BOgrabar;
  QGroupBox* FrameHorario;
  plat::FlexGrid* MSFlexGrid1;
  QPushButton* BOsalir;
  QLabel* Image1;
};

}  // namespace tv
