#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "RESPALDO DE FICHAS CLINICAS": a backup, as PDF files on the file store, of the records of
// one professional of the user's network; at most one a day.
class FRrespaldoFichas : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRrespaldoFichas(QWidget* parent = nullptr);

  void Form_Load() override;
  void CBcentros_Click();
  void BOprocesar_Click();
  void BOdescargar_Click();
  void BOsalir_Click();

  // Keeps a record's PDF already made as the file of its backup of kind 'F' ("Ficha a PDF",
  // the record's "a PDF"); empty when stored, else why not (in Spanish, for the user).
  static QString GuardaFichaAPdf(qint64 respaldo, const QString& local);

  // The id of the backup requested last (0 before any).
  qint64 respaldo() const { return respaldo_; }

  CONTROLES(QGroupBox, FrameRDA, FrameCentros);
  CONTROL(QLabel, LBrda);
  // The centres' codes are the items' data (the code twin CBcentrosC).
  CONTROLES(plat::ComboCodigo, CBcentros, CBprofesionales);
  CONTROL(QGroupBox, FrameProfesionales);
  CONTROLES(QPushButton, BOprocesar, BOdescargar, BOsalir);

 private:
  void MuestraRedDeAtencion();
  void LlenaCentros();
  void LlenaProfesionales();
  bool GeneraRespaldo();
  // Writes the backup's files, with the progress shown; false when it stopped short.
  bool ProduceRespaldo();
  void DeshabilitaBotones();

  qint64 respaldo_ = 0;
};

}  // namespace tv
