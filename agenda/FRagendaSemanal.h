#pragma once
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Agenda Semanal": the month of the waiting list's professional at its centre as a
// calendar of weeks, each day with its free and reserved hours, and the hours of a clicked
// day. It writes nothing.
class FRagendaSemanal : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRagendaSemanal(QWidget* parent = nullptr);

  void Form_Load() override;

  void ArmaCalendarioMes();
  void LlenaEstadoDelMes();
  void ColoreaCalendario();
  void LlenaHorasDelDia();

  // Event handlers.
  void CBmeses_Click();
  void CBanos_Click();
  void FGHdias_Click(int fila, int col);
  void BOsalir_Click();

  CONTROL(QGroupBox, Frame1);
  CONTROL(QComboBox, CBmeses);
  CONTROL_NOMBRADO(QComboBox, CBanos, "CBaños");
  CONTROLES(QLabel, LBnombreCentro, LBnombreProfesional, Image4);
  CONTROLES(QGroupBox, Frame2, FramePacientes);
  CONTROLES(plat::FlexGrid, FGHdias, FGHreservadas);
  CONTROL(QPushButton, BOsalir);

  // Window state, read by the tests.
  int numeroMes() const { return numeroMes_; }
  int diasDelMes() const { return diasDelMes_; }
  QDate fechaDelDia() const { return fechaDia_; }
  static int DiasDelMes(const QString& mes, int ano);

 private:
  int codigoCentro() const;
  int codigoProfesional() const;

  int numeroMes_ = 1;
  int diasDelMes_ = 31;
  bool cargado_ = false;
  QColor fondo_;
  QDate fechaDia_;
};

}  // namespace tv
