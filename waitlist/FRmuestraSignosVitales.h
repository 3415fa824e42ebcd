#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "platform/windows/Ventana.h"

namespace tv {

// "Signos Vitales a la llegada del paciente:": shows the arrival vital signs of the waiting
// list's row being sent to the box (gFilaSignosVitales).
class FRmuestraSignosVitales : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRmuestraSignosVitales(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOaceptar_Click();

  QGroupBox* FramePaciente;  // "Nombre del paciente:"
  QLabel* LBpaciente;
  QGroupBox* FrameDetalle;  // "Detalle de signos vitales"
  QLabel* LBtemperaturaAxilar;
  QLabel* LBhgt;
  QLabel* LBpresionArterial;
  QLabel* LBpulso;
  QLabel* LBsaturometria;
  QLabel* Lbpeso;
  QLabel* LBtalla;
  QLabel* LBimc;
  QPushButton* BOaceptar;
};

}  // namespace tv
