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

  CONTROL(QGroupBox, FrameLicencia);
  CONTROL(QLineEdit, TXnumero);
  CONTROL(QDateEdit, TXemision);
  CONTROL(QDateEdit, TXinicio);
  CONTROL(QLineEdit, TXdias);
  CONTROL(QDateEdit, TXtermino);
  CONTROL(QPlainTextEdit, TXmotivo);
  CONTROL(QGroupBox, FrameHistorial);
  CONTROL(plat::FlexGrid, FGlicencias);
  CONTROL(QPushButton, BOgrabar);
  CONTROL(QPushButton, BOeliminar);
  CONTROL(QPushButton, BOsalir);

 private:
  void MuestraLicenciaConsulta();
  void LlenaHistorialLicencias();
  // The record window the certificates belong to (none when it is not open).
  FRfichaMedica2024* ficha() const;
  qint64 numeroFicha() const;
  // The consultation's key: the date and time the record shows.
  QDateTime consulta() const;
};

}  // namespace tv
