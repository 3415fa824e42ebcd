#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "ALIAS O ABREVIATURAS": the logged-in user's abbreviations, each with the text that the
// clinical record writes in its place when the abbreviation is followed by a space.
class FRalias : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRalias(QWidget* parent = nullptr);

  void Form_Load() override;
  void Form_Activate() override;

  void BOok_Click();
  void BOeliminar_Click();
  void FGalias_DblClick();
  void BOsalir_Click();

  static constexpr int kLargoAlias = 25;
  static constexpr int kLargoTexto = 255;

  CONTROL(QLabel, Label1);  // "Alias:"
  CONTROL(QLineEdit, TXalias);
  CONTROL(QLabel, Label2);     // "(Máximo 25 caracteres)"
  CONTROL(QGroupBox, Frame1);  // "Definición del Alias para texto:"
  CONTROL(QLabel, Label3);     // "Texto completo:"
  CONTROL(QPlainTextEdit, TXtexto);
  CONTROL(QGroupBox, Frame2);  // the list of aliases
  CONTROL(plat::FlexGrid, FGalias);
  CONTROLES(QPushButton, BOok, BOeliminar, BOsalir);

 private:
  void ArmaGrillaAlias();
  void LlenaGrillaAlias();
  // After a save or a delete: both boxes empty, the list read again, the focus on the alias.
  void Reinicia();
  void limitaTexto();
};

}  // namespace tv
