#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "comunes/ExploradorJpg.h"
#include "platform/windows/Ventana.h"
#include "store/SeleccionDeJpg.h"

namespace tv {

// "Selección de foto de perfil del paciente": one JPEG file of the workstation, previewed and
// put into the record's picture; the record stores it at its next save.
class FRexploraFotoPerfil : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRexploraFotoPerfil(QWidget* parent = nullptr);

  void Form_Load() override;
  void File1_Click();
  void BOagregarImagen_Click();
  void BOsalir_Click();

  CONTROLES(QGroupBox, FrameFoto, Frame1);
  CONTROLES(QLabel, ImagenPaciente, LBimagenes);
  CONTROL(ExploradorJpg, Explorador);
  CONTROLES(QPushButton, BOagregarImagen, BOsalir);
  QComboBox* const Drive1;
  QListWidget* const Dir1;
  QListWidget* const File1;

 private:
  SeleccionDeJpg seleccion() const;
};

}  // namespace tv
