#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/ComboCodigo.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "CREACIÓN DE HORAS MÉDICAS PARA LA AGENDA": one month of bookable hours of one professional
// at one centre, made on the server from his weekly hours.
class FRcrearAgenda : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRcrearAgenda(QWidget* parent = nullptr);

  void Form_Load() override;
  // "&Procesar".
  void BOprocesar_Click();
  void BOsalir_Click();

  // The centre and professional combos keep their codes as item data.
  CONTROLES(QLabel, Label4, Label1, Label3, Label2);
  CONTROLES(plat::ComboCodigo, CBcentros, CBprestadores);
  CONTROL(QComboBox, CBmeses);
  CONTROL_NOMBRADO(QComboBox, CBanos, "CBaños");
  CONTROLES(QPushButton, BOprocesar, BOsalir);
  CONTROL(QLabel, Image1);

 private:
  // The load's steps before the colours.
  void Pasos();
  void LlenaCentros();
  void LeeProfesionalesConHorario();
  void LlenaComboProfesionales();
  void LlenaMesesYAnos();
  void CreaHorasMedicas();

  int mesActual_ = 0;
  int anoActual_ = 0;
  plat::Filas centros_;
  plat::Filas profesionales_;
};

}  // namespace tv
