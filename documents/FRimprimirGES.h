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
  CONTROLES(QPushButton, BOimprimir, BOsalir);
  CONTROLES(QLabel, LBnombreCentro, LBdireccionCentro, LBciudadCentro, LBnombreProfesional,
            LBrutProfesional, LBnombrePaciente, LBnombreSocial, LBrutPaciente, LBfonasa, LBisapre,
            LBdireccionPaciente, LBcomunaPaciente, LBregionPaciente, LBtelefonoPaciente,
            LBemailPaciente, LBproblemaDeSaludGES, LBconfirmacionGES,
            LBproblemaDeSaludGESoncologiico, LBsospechaGESoncologico, LBconfirmacionGESoncologico,
            LBetapificacionGESoncologico, LBtratamientoGESoncologico, LBseguimientoGESoncologico);
  QLabel* const LBrehabilitacionGESoncologico =
      kit::crea<QLabel>(this, QStringLiteral("LBrehabilitaciónGESoncologico"));
  CONTROLES(QLabel, LBatencionPresencial, LBteleconsulta, LBfechaYhoraDeNotificacion,
            LBnotificoXcorreoElectronico, LBnotificoXcartaCertificada, LBnombreOtraPersona,
            LBrunOtraPersona, LBtelefonoOtraPersona, LBcorreoElectronicoOtraPersona);

  static QString TextoConstancia();
  static QString TextoImportante();

 private:
  void construye();
  QString pdf_;
};

}  // namespace tv
