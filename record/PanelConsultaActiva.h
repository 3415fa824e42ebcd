#pragma once
#include <QChartView>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QWidget>

#include "comunes/Controles.h"
#include "platform/windows/EtiquetaRecortable.h"

namespace tv {

// The record's "Consulta Activa" page: the consultation's date and time, its vital signs with
// the BMI and its chart, the professional and the centre, the five texts, and the buttons of
// the coded exam order and the nutrition evaluation. It only lays its controls out; the record
// window drives them.
class PanelConsultaActiva : public QWidget {
 public:
  explicit PanelConsultaActiva(QWidget* parent = nullptr);

  CONTROLES(QGroupBox, FrameConsultaActiva, FrameCentroConsulta);
  CONTROL(QDateEdit, TXfechaConsulta);
  CONTROL(QTimeEdit, TXhoraConsulta);
  CONTROLES(QLineEdit, TXtemperaturaAxilar, TXpresion, TXhgt, TXpulso, TXsaturometria, TXpeso,
            TXtalla);
  CONTROLES(QLabel, LBimc, LBcodigoProfesional);
  // Who wrote the consultation, and where: names of any length give way to the layout.
  CONTROL(plat::EtiquetaRecortable, LBnombreProfesional);
  CONTROL(QChartView, GRimc);
  CONTROL(plat::EtiquetaRecortable, LBcentro);  // the consultation's centre
  CONTROL(QLabel, LBcentroC);                   // and its code (hidden)
  CONTROL(QPushButton, BOordenExamenCodificada);
  CONTROL(QPushButton, BOnutricion);  // the consultation's nutrition evaluation
  CONTROLES(QGroupBox, FrameAnamnesis, FrameMotivo, Frame1, FrameIndicaciones, Frame3);
  CONTROLES(QPlainTextEdit, TXanamnesis, TXmotivoConsulta, TXexamenFisico, TXindicaciones,
            TXdiagnostico);
};

}  // namespace tv
