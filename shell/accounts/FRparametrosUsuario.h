#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

  QGroupBox* Frame3;
  QLabel* LBlogin;
  QLabel* LBnombreUsuario;
  QGroupBox* Frame1;
  QLabel* Label2;
  QLineEdit* TXrutaImagenes;
  QPushButton* BOexplorarImagenes;
  QGroupBox* Frame2;
  QLabel* Label6;
  QLineEdit* TXrutaPDFs;
  QPushButton* BOexplorarPDFs;
  QPushButton* BOgrabar;
  QPushButton* BOsalir;
  QLabel* Image1;

 private:
  void LeeRutasDeUsuario();
  void Explorar(const QString& objetivo);
  plat::Filas rsUsuario_;
};

}  // namespace tv
