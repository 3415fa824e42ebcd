#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Parámetros de usuario": the user's default folders for the image and PDF file choosers.
class FRparametrosUsuario : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRparametrosUsuario(QWidget* parent = nullptr);

  void Form_Load() override;
  void BOexplorarImagenes_Click();
  void BOexplorarPDFs_Click();
  void BOgrabar_Click();
  void BOsalir_Click();

  CONTROL(QGroupBox, Frame3);
  CONTROLES(QLabel, LBlogin, LBnombreUsuario);
  CONTROL(QGroupBox, Frame1);
  CONTROL(QLabel, Label2);
  CONTROL(QLineEdit, TXrutaImagenes);
  CONTROL(QPushButton, BOexplorarImagenes);
  CONTROL(QGroupBox, Frame2);
  CONTROL(QLabel, Label6);
  CONTROL(QLineEdit, TXrutaPDFs);
  CONTROLES(QPushButton, BOexplorarPDFs, BOgrabar, BOsalir);
  CONTROL(QLabel, Image1);

 private:
  void LeeRutasDeUsuario();
  void Explorar(const QString& objetivo);
  plat::Filas rsUsuario_;
};

}  // namespace tv
