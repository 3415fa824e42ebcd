#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "comunes/ExploradorJpg.h"
#include "platform/windows/Ventana.h"
#include "store/SeleccionDeJpg.h"

namespace tv {

// "Selección de imágenes": one or more JPEG files of the workstation, with one common note,
// stored one after the other into the image store's album.
class FRexploraImagenes : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRexploraImagenes(QWidget* parent = nullptr);

  void Form_Load() override;
  void File1_Click();
  void BOagregarImagen_Click();
  void BOsalir_Click();

  CONTROL(ExploradorJpg, Explorador);
  CONTROLES(QGroupBox, Frame1, FrameNota);
  CONTROL(QLabel, LBimagenes);
  CONTROL(QLineEdit, TXnota);
  CONTROLES(QPushButton, BOagregarImagen, BOsalir);
  QComboBox* const Drive1;
  QListWidget* const Dir1;
  QListWidget* const File1;

 private:
  SeleccionDeJpg seleccion() const;
};

}  // namespace tv
