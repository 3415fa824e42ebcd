#pragma once
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

class FRfichaMedica2024;

// "LICENCIA MÉDICA": the sick-leave certificates of the consultation the clinical record
// shows, recorded (not printed), changed by number and deleted, with the patient's history.
// After each change the record recounts them on its button.
class FRlicenciamedica : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRlicenciamedica(QWidget* parent = nullptr);
  void Form_Load() override;

  void BOgrabar_Click();
  void BOeliminar_Click();
  void BOsalir_Click();

  CONTROLES(QGroupBox, FrameLicencia, FrameHistorial);
  CONTROLES(QLineEdit, TXnumero, TXdias);
  CONTROLES(QDateEdit, TXemision, TXinicio, TXtermino);
  CONTROL(QPlainTextEdit, TXmotivo);
  CONTROL(plat::FlexGrid, FGlicencias);
  CONTROLES(QPushButton, BOgrabar, BOeliminar, BOsalir);

 private:
  void MuestraLicenciaConsulta();
  void LlenaHistorialLicencias();
  // After a save or a deletion: the list and the record's count.
  void RefrescaLicencias();
  // The record window the certificates belong to (none when it is not open).
  FRfichaMedica2024* ficha() const;
  qint64 numeroFicha() const;
  // The consultation's key: the date and time the record shows.
  QDateTime consulta() const;
};

}  // namespace tv
