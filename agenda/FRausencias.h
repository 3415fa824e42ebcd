#pragma once
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Declaración de ausencia del profesional:": the bookable hours of the waiting list's
// professional at its centre, of one date or a range, free, reserved or both; the marked
// hours are declared absent at once and the list rebuilds itself.
class FRausencias : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRausencias(QWidget* parent = nullptr);

  void Form_Load() override;

  // Columns of the hours grid; the mark is always the last one.
  enum Columna {
    colNumero = 0,
    colFecha = 1,
    colHora = 2,
    colDia = 3,
    colPaciente = 4,
    colEmail = 5,
    colEstado = 6,
    colIdReserva = 7,
    colDejarAusente = 8,
    kColumnas = 9
  };

  // Public procedure.
  void LlenaHoras();

  // Event handlers.
  void BOfiltrar_Click();
  void OPunaFecha_Click();
  void OPrangoFechas_Click();
  void FGhoras_Click(int fila);
  void BOgrabar_Click();
  void BOexcel_Click();
  void BOsalir_Click();

  CONTROLES(QGroupBox, Frame3, FramePeriodo, FrameFecha, FrameRango, FrameDia, FrameTipo, Frame2,
            Frame1);
  CONTROLES(QRadioButton, OPunaFecha, OPrangoFechas, OPdisponibles, OPreservadas,
            OPdisponiblesYreservadas);
  CONTROLES(QDateEdit, TXfecha, TXfecDesde, TXfecHasta);
  CONTROL(QComboBox, CBdias);
  CONTROLES(QPushButton, BOfiltrar, BOgrabar, BOexcel, BOsalir);
  CONTROL(plat::FlexGrid, FGhoras);
  CONTROLES(QLabel, LBcentros, LBdoctor, LBfecha, LBcentrosC, LBdoctorC);

  // The hour-type code of the last filtering ("SD", "SR" or "DYR").
  const QString& tipoDeHora() const { return tipoHora_; }

 private:
  void PreparaGrilla();
  QString tipoHora_;
};

}  // namespace tv
