#pragma once
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

class FRfichaMedica2024;

// "Impresión de formulario de información constancia GES": the notice that the patient (or a
// representative) was told a health problem is covered by the explicit health guarantees. It
// takes the provider's and the patient's data from the session and the record, lets the doctor
// pick one of the patient's GES problems and fill the rest, checks it, stores it, logs it and
// shows its printed form.
class FRconstanciaGES : public plat::Ventana {
  Q_OBJECT
 public:
  explicit FRconstanciaGES(QWidget* parent = nullptr);
  void Form_Load() override;

  // The form's checks, in order; on the first failure the pending message is set.
  bool TodoCorrecto();
  // Checks the representative's RUN and keeps its number and check digit (dots typed in it are
  // ignored).
  bool ValidaRunOtrapersona();
  const QString& mensajePendiente() const { return mensaje_; }
  // The representative's RUN as the last check kept it.
  qint64 rutOtraPersona() const { return numeroRun_; }
  const QString& dvOtraPersona() const { return digitoRun_; }

  void FGHges_Click();
  void BOhistorial_Click();
  void BOgrabar_Click();
  void BOsalir_Click();

  CONTROLES(QGroupBox, FramePrestador, FramePaciente, FramePrevision, FramePatologias,
            FrameProblemaSaludGES, FrameProblemaSaludGESoncologico, FrameAtencion,
            FrameNotificacion, FrameMedio, FrameOtraPersona);
  CONTROLES(QLabel, LBnombreCentro, LBcodigoCentro, LBdireccionCentro, LBciudadCentro,
            LBnombrePersonaNotifica, LBrunNotifica, LBnombrePaciente, LBnombreSocial, LBrunPaciente,
            LBdireccionPaciente, LBcomunaPaciente, LBregion, LBregionC, LBtelefonoPaciente,
            LBcorreoElectronicoPaciente, LBidGES, LBidRepresentante);
  CONTROLES(QRadioButton, OPfonasa, OPisapre);
  CONTROL(plat::FlexGrid, FGHges);
  CONTROLES(QLineEdit, TXproblemaDeSaludGES, TXproblemaDeSaludGESoncologico,
            TXfechaYhoraDeNotificacion, TXotrosNoti, TXnombreOtraPersona, TXtelefonoOtraPersona,
            TXcorreoElectronicoOtraPersona, TXrutOtraPersona);
  CONTROLES(QCheckBox, CHconfirmacion, CHsospechaOnco, CHconfirmacionOnco, CHetapificacionOnco,
            CHtratamientoOnco, CHseguimientoOnco, CHrehabilitacionOnco, CHpresencial,
            CHteleconsulta, CHcorreoElectronicoNoti, CHcartaCertificadaNoti);
  CONTROLES(QPushButton, BOhistorial, BOgrabar, BOsalir);

 private:
  void construye();
  void LimpiaConstancia();
  void LlenaDatosPrestador();
  void LlenaAntecedentesPaciente();
  void LlenaGESConstancia();
  bool GrabaConstanciaGES();
  void FormateaRunOtraPersona();
  QList<QCheckBox*> etapas() const;
  FRfichaMedica2024* ficha() const;

  QString mensaje_;
  // The representative's RUN as the check split it: its length (dots left out), separator,
  // number and check digit.
  int largoRun_ = 0;
  QString separadorRun_;
  qint64 numeroRun_ = 0;
  QString digitoRun_;
  int fila_ = 0;
  QString marcaOnco_;
  QDateTime notificacion_;
};

}  // namespace tv
