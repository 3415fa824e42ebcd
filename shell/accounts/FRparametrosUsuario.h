/*
 * Window that ties two path boxes to the user's parameter row: loading fills them, the browse
 * handlers open the folder explorer, and only the save handler writes them back.
 */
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

  CONTROLES(QGroupBox, Frame3, Frame1, Frame2);
  CONTROLES(QLabel, LBlogin, LBnombreUsuario, Label2, Label6, Image1);
  CONTROLES(QLineEdit, TXrutaImagenes, TXrutaPDFs);
  CONTROLES(QPushButton, BOexplorarImagenes, BOexplorarPDFs, BOgrabar, BOsalir);

 private:
  void LeeRutasDeUsuario();
  void Explorar(const QString& objetivo);
  // The row as last read; empty when the user has none.
  plat::Filas rsUsuario_;
};

}  // namespace tv
