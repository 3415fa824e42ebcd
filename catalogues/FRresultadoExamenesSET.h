#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "RESULTADO DE EXAMENES DEL SET": the dated results the login recorded for the patient of the
// open record, each naming one of his SET exams. Reached from the SET editor's exams tab.
class FRresultadoExamenesSET : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRresultadoExamenesSET(QWidget* parent = nullptr);
  void Form_Load() override;

  void AjustaBotonesResultado();
  void LlenaExamenesSET();
  void LlenaResultadosExamenes();

  void BOnuevo_Click();
  void FGfechas_Click();
  void BOgrabar_Click();
  void BOeliminar_Click();
  void BOcancelar_Click() { AjustaBotonesResultado(); }
  void BOparametros_Click();
  void BOllenaExamenes_Click() { LlenaExamenesSET(); }
  void BOsalir_Click() { Unload(); }

  CONTROLES(QLabel, LBficha, LBnombre);
  CONTROLES(QPushButton, BOparametros, BOnuevo, BOsalir, BOllenaExamenes);
  CONTROL(plat::FlexGrid, FGfechas);
  CONTROL(QGroupBox, FrameDetalle);
  CONTROL(QLabel, LBid);
  CONTROL(QDateEdit, TXfecha);
  CONTROL(QComboBox, CBexamenes);
  CONTROL(QPlainTextEdit, TXresultado);
  CONTROLES(QPushButton, BOgrabar, BOeliminar, BOcancelar);

 private:
  // The record's patient when the window opened, as LBficha shows it (0: none).
  qint64 ficha() const { return ficha_; }
  qint64 ficha_ = 0;
  void ArmaGrillaResultados(int filas);
};

}  // namespace tv
