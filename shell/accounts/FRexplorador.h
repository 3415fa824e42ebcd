#pragma once
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Explorador": picks a folder for the user parameters window. The opener writes the purpose
// ("IMÁGENES" or "ARCHIVOS PDF") into LBobjetivo; "Aceptar" writes the folder back into the
// opener's box for that purpose.
class FRexplorador : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRexplorador(QWidget* parent = nullptr);

  void Form_Activate() override;
  void Drive1_Change();
  void BOaceptar_Click();
  void BOsalir_Click();
  // The folder the list stands on (or the one selected in it): the choice.
  QString CarpetaElegida() const;

  CONTROL(QLabel, LBobjetivo);
  CONTROL(QComboBox, Drive1);  // mounted volumes, by root path
  CONTROL(QFileDialog, Dir1);  // folder list, embedded
  CONTROLES(QPushButton, BOaceptar, BOsalir);

 private:
  void MuestraUnidadDe(const QString& carpeta);
};

}  // namespace tv
