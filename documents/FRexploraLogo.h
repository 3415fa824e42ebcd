#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "comunes/ExploradorJpg.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Seleccionar Logo": a JPEG file of the workstation, previewed and put on the printable sheet
// as its logo; the sheet stores it at its next save.
class FRexploraLogo : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRexploraLogo(QWidget* parent = nullptr);

  void Form_Load() override;
  void File1_Click();
  void BOagregarImagen_Click();
  void BOsalir_Click();

  CONTROL(ExploradorJpg, Explorador);
  CONTROL(QGroupBox, Frame1);
  CONTROL(QGroupBox, FrameFoto);
  CONTROL(QLabel, ImagenPaciente);
  CONTROL(QLabel, LBimagenes);
  CONTROL(QPushButton, BOagregarImagen);
  CONTROL(QPushButton, BOsalir);
  QComboBox* const Drive1;
  QListWidget* const Dir1;
  QListWidget* const File1;
};

}  // namespace tv
