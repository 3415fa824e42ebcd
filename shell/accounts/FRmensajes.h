#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// Short messages between the users of one network: the users on the left, the conversation
// with the chosen one (polled every three seconds), the box to write in.
class FRmensajes : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRmensajes(QWidget* parent = nullptr);

  static constexpr int kIntervaloConversacion = 3000;
  static constexpr int kIntervaloSeleccion = 15000;
  static constexpr int kLargoMaximo = 255;

  void Form_Load() override;
  void reject() override;

  bool EstaSeleccionando() const;
  void LlenaUsuarios();
  void TraeMensajes();
  void EnviaMensaje();
  void RevisaModoSeleccion();
  void SeleccionaTodos();
  void DeseleccionaTodos();

  void FGHusuarios_Click();
  void Timer1_Timer();
  void Timer2_Timer();
  // Only Enter (13) acts.
  void TXmensaje_KeyPress(int tecla);
  void CHseleccionar_Click();
  void LBvisor_MouseMove();
  void LBvisor_Click();
  void BOcopiar_Click();
  void BOsalir_Click();

  CONTROLES(QGroupBox, Frame1, Frame2);
  CONTROL(plat::FlexGrid, FGHusuarios);
  CONTROLES(QListWidget, LBvisor, LBvisorC);
  CONTROL(QPlainTextEdit, TXmensaje);
  CONTROL(QCheckBox, CHseleccionar);
  CONTROLES(QPushButton, BOcopiar, BOsalir);
  CONTROLES(QLabel, LBaviso, Image4);
  QTimer* Timer1;
  QTimer* Timer2;

  // The chosen user's login ("" until one is chosen) and the control the copy button reads.
  QString loginElegido;
  QString ultimoControlActivo;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void limitaLargo();
  QString ultimaFecha_;
  bool trayendo_ = false;
};

}  // namespace tv
