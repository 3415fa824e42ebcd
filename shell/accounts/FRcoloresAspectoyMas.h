#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Colores, aspecto y más": the user's colour profile, with a sample of each, and whether the
// main window shows the dashboard by itself. Saving applies both at once.
class FRcoloresAspectoyMas : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRcoloresAspectoyMas(QWidget* parent = nullptr);

  void Form_Load() override;
  void CBcolores_Click();
  void BOgrabar_Click();
  void BOsalir_Click();

  CONTROL(QGroupBox, FrameColores);
  CONTROLES(QLabel, Label1, LBgrilla, LBcomboBox, LBboton, LBtextBox, LBlabel);
  CONTROL(QComboBox, CBcolores);
  CONTROL(QCheckBox, CHdashboard);
  CONTROLES(QPushButton, BOgrabar, BOsalir);

 private:
  void LlenaComboColores();
};

}  // namespace tv
