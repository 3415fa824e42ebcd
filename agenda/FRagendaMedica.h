#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "CALENDARIZACION DE HORAS MÉDICAS": the bookable hours of one professional at one centre,
// a month grid of days and the hours of the day picked in it; each hour is corrected by hand
// (inserted, moved, deleted) and saved at once or with "&Grabar".
class FRagendaMedica : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRagendaMedica(QWidget* parent = nullptr);

  void Form_Load() override;

  // Columns of the hours grid.
  enum ColumnaHora { R = 0, FECHA = 1, HORA = 2, MIN = 3, HORIG = 4, TIPO = 5, ID = 6 };

  // The month grid and the day's hours.
  void ArmaCalendarioMes();
  void LlenaHorasDelDia();
  void FGdias_Click(int fila, int col);
  void FGdias_KeyPress();
  void CBcentros_Click();
  void CBprestadores_Click();
  void CBmeses_Click();
  void CBanos_Click();
  void BOcrearAgenda_Click();
  void BOcancelar_Click();
  void BOsalir_Click();

  // Editing and saving.
  void BOinsercion_Click();
  void FGhoras_DblClick(int fila);
  void FGhoras_Click();
  void FGhoras_KeyDown(int tecla);
  void BOok_Click();
  void BOcancelarHora_Click();
  void BOgrabar_Click();
  void CHgrabar_Click();
  void BOprevioPrestador_Click();
  void BOproximoPrestador_Click();
  void BOprevioMes_Click();
  void BOproximoMes_Click();

  CONTROL(QLabel, Label1);  // "Centro:"
  CONTROL(plat::ComboCodigo, CBcentros);
  CONTROL(QLabel, Label2);  // "Prestador:"
  CONTROL(plat::ComboCodigo, CBprestadores);
  CONTROLES(QPushButton, BOprevioPrestador, BOproximoPrestador);
  CONTROL(QLabel, Label3);  // "Mes:"
  CONTROL(QComboBox, CBmeses);
  CONTROLES(QPushButton, BOprevioMes, BOproximoMes);
  CONTROL(QLabel, Label4);  // "Año:"
  CONTROL_NOMBRADO(QComboBox, CBanos, "CBaños");
  CONTROLES(plat::FlexGrid, FGdias, FGhoras);
  CONTROL(QLabel, LBaviso);
  CONTROL(QCheckBox, CHgrabar);
  CONTROL(QPushButton, BOinsercion);
  CONTROL(QGroupBox, FrameHoras);
  CONTROL(QLabel, Label5);  // "Día de Atención:"
  CONTROL(QLabel, LBdia);
  CONTROL(QLabel, Label6);  // "Fecha de Atención:"
  CONTROL(QLabel, LBfecha);
  CONTROL(QLabel, Label7);  // "Hora Médica:"
  CONTROL(QTimeEdit, TXhora);
  CONTROL(QLabel, Label8);  // "Duración:"
  CONTROL(QLineEdit, TXduracion);
  CONTROLES(QPushButton, BOok, BOcancelarHora, BOgrabar, BOcrearAgenda, BOcancelar, BOsalir);
  CONTROL(QLabel, Label9);

  // Window state, read by the tests.
  int numeroMes() const { return numeroMes_; }
  int diasDelMes() const { return diasDelMes_; }
  QDate fechaSeleccionada() const { return fechaSeleccionada_; }
  bool modoInsercion() const { return modoInsercion_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  enum class Grabacion { Nada, Enviada, Rechazada };
  // Saves the frame's insertion, or every moved hour of the day; says what it did.
  Grabacion GrabaHoras();
  void LimpiaHora();
  // The opening's steps before the month grid; a user who may not work here is refused.
  void Pasos();
  void LlenaMesesYAnos();
  // Every cell of the hours grid blank, its rows kept: no day is loaded any more.
  void VaciaHoras();
  // Only the title row left.
  void SoloTitulosHoras();
  // The day number in the month grid's current cell; 0 when none.
  int diaDeLaCelda() const;
  int anoElegido() const;
  static int DiasDelMes(int mes, int ano);
  int codigoCentro() const;
  int codigoProfesional() const;
  // True for the three levels that may save.
  bool puedeGrabar() const;
  void pasaAlPrestador(int paso);

  QString anoActual_;
  QString mesActual_;
  int numeroMes_ = 0;
  int diasDelMes_ = 0;
  int dia_ = 0;
  QDate fechaSeleccionada_;
  bool modoInsercion_ = false;
  bool mesCargado_ = false;
  // The level the window opened with: opening another window from here changes the session's
  // level, not what this user may do here.
  QString nivel_;
  // The hours grid holds the hours of fechaSeleccionada_ (false while blank).
  bool diaCargado_ = false;
  // The hour row the open modification frame belongs to.
  int filaFrame_ = 0;
  plat::Filas centros_;
  plat::Filas profesionales_;
};

}  // namespace tv
