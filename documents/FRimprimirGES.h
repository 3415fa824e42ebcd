#pragma once
#include <QLabel>
#include <QPushButton>

#include "comunes/Controles.h"
#include "platform/windows/Ventana.h"

namespace tv {

// "Formulario de constancia información paciente GES": the paper form of the notice, filled
// at load from the notice form that opened it; "Imprimir" prints its image (without the
// buttons) and logs it. It keeps the colours of its design.
class FRimprimirGES : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRimprimirGES(QWidget* parent = nullptr);
  void Form_Load() override;

  void BOimprimir_Click();
  void BOsalir_Click();
  // The PDF of the last print when no printer took it (empty otherwise).
  const QString& ultimoPdf() const { return pdf_; }

  // The sheet of paper itself (what is printed), scrolled on a small screen.
  CONTROL(QWidget, Hoja);
  CONTROL(QPushButton, BOimprimir);
  CONTROL(QPushButton, BOsalir);
  CONTROL(QLabel, LBnombreCentro);
  CONTROL(QLabel, LBdireccionCentro);
  CONTROL(QLabel, LBciudadCentro);
  CONTROL(QLabel, LBnombreProfesional);
  CONTROL(QLabel, LBrutProfesional);
  CONTROL(QLabel, LBnombrePaciente);
  CONTROL(QLabel, LBnombreSocial);
  CONTROL(QLabel, LBrutPaciente);
  CONTROL(QLabel, LBfonasa);
  CONTROL(QLabel, LBisapre);
  CONTROL(QLabel, LBdireccionPaciente);
  CONTROL(QLabel, LBcomunaPaciente);
  CONTROL(QLabel, LBregionPaciente);
  CONTROL(QLabel, LBtelefonoPaciente);
  CONTROL(QLabel, LBemailPaciente);
  CONTROL(QLabel, LBproblemaDeSaludGES);
  CONTROL(QLabel, LBconfirmacionGES);
  CONTROL(QLabel, LBproblemaDeSaludGESoncologiico);
  CONTROL(QLabel, LBsospechaGESoncologico);
  CONTROL(QLabel, LBconfirmacionGESoncologico);
  CONTROL(QLabel, LBetapificacionGESoncologico);
  CONTROL(QLabel, LBtratamientoGESoncologico);
  CONTROL(QLabel, LBseguimientoGESoncologico);
  QLabel* const LBrehabilitacionGESoncologico =
      kit::crea<QLabel>(this, QStringLiteral("LBrehabilitaciónGESoncologico"));
  CONTROL(QLabel, LBatencionPresencial);
  CONTROL(QLabel, LBteleconsulta);
  CONTROL(QLabel, LBfechaYhoraDeNotificacion);
  CONTROL(QLabel, LBnotificoXcorreoElectronico);
  CONTROL(QLabel, LBnotificoXcartaCertificada);
  CONTROL(QLabel, LBnombreOtraPersona);
  CONTROL(QLabel, LBrunOtraPersona);
  CONTROL(QLabel, LBtelefonoOtraPersona);
  CONTROL(QLabel, LBcorreoElectronicoOtraPersona);

  static QString TextoConstancia();
  static QString TextoImportante();

 private:
  void construye();
  QString pdf_;
};

}  // namespace tv
