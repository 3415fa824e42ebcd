#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Signos Vitales a la llegada del paciente:": shows the arrival vital signs of the waiting
// list's row being sent to the box (sesion().reserva.gFilaSignosVitales).
class FRmuestraSignosVitales : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRmuestraSignosVitales(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOaceptar_Click();

  CONTROL(QGroupBox, FramePaciente);  // "Nombre del paciente:"
  CONTROL(QLabel, LBpaciente);
  CONTROL(QGroupBox, FrameDetalle);  // "Detalle de signos vitales"
  CONTROLES(QLabel, LBtemperaturaAxilar, LBhgt, LBpresionArterial, LBpulso, LBsaturometria, Lbpeso,
            LBtalla, LBimc);
  CONTROL(QPushButton, BOaceptar);
};

}  // namespace tv
