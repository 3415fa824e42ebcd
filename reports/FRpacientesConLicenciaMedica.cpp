/*
 * Finds the consultations that seem to carry a sick leave, either by abbreviations in the written
 * notes or by the leaves recorded with the LM button, and lists them in a grid. BOprocesar_Click
 * checks the choices and then takes one of the two searches. Both build a statement from the
 * shared filter, run it through corre and hand the optional result to muestra, which lays out the
 * columns before it fills the rows. The abbreviation box is state the window itself changes: a
 * reset restores the default list, and a search in the notes rewrites it in normalised form.
 */
#include "reports/FRpacientesConLicenciaMedica.h"

#include "platform/dialogs/Dialogos.h"

namespace tv {

QString FRpacientesConLicenciaMedica::AbreviaturasPorOmision() {
  return QStringLiteral(
      "licencia, licencia médica, licencia medica, LM, lm, L.M., l.medica, lic.med., lic med");
}

// The blanks must become "%" first, because the two later replacements look for "%" beside a
// comma. For example "licencia, lic med" turns into "licencia,%lic%med" and then into
// "licencia,lic%med", which splits into two items.
QString FRpacientesConLicenciaMedica::NormalizaAbreviaturas(QString t) {
  t.replace(QLatin1Char(' '), QLatin1Char('%'));
  t.replace(QStringLiteral(",%"), QStringLiteral(","));
  t.replace(QStringLiteral("%,"), QStringLiteral(","));
  return t;
}

FRpacientesConLicenciaMedica::FRpacientesConLicenciaMedica(QWidget* parent)
    : FRinforme({QStringLiteral("FRpacientesConLicenciaMedica"),
                 QStringLiteral("Nómina de pacientes presumiblemente cn Licencia Médica"),
                 QStringLiteral("Seleccione Profesional, Previsión y Rango de Fechas de Atención:"),
                 Forma::Lista::L1, Forma::Previsiones::P3, Forma::Fechas::Desde2021},
                parent) {
  auto* abrev = new QGroupBox(QStringLiteral("Abreviaturas: (separar con coma)"));
  kit::enFila(abrev, {TXabreviaturas});
  OPanamnesis->setText(QStringLiteral("Anamnesis o indicaciones"));
  OPboton->setText(QStringLiteral("Botón LM"));
  auto* fuente = new QGroupBox(QStringLiteral("Lic. médicas registradas en:"));
  kit::enFila(fuente, {OPanamnesis, OPboton});
  resultado->addWidget(abrev);
  resultado->addWidget(fuente);
  resultado->addWidget(FGHpacientes, 1);
  bloqueables = {TXabreviaturas};
}

// Drops whatever the user typed, and also the normalised text a previous search left in the box.
void FRpacientesConLicenciaMedica::reiniciaPropio() {
  TXabreviaturas->setText(AbreviaturasPorOmision());
}

void FRpacientesConLicenciaMedica::ArmaGrillaReporte() {
  PlanDeColumnas(FGHpacientes, {{QString(), 0},
                                {QStringLiteral("FICHA"), 1000},
                                {QStringLiteral("FECHA CONSULTA"), 2000},
                                {QStringLiteral("NOMBRE DEL PACIENTE"), 3800},
                                {QStringLiteral("RUT"), 1000},
                                {QStringLiteral("DV"), 400},
                                {QStringLiteral("PREVISION"), 2100},
                                {QStringLiteral("TELÉFONO"), 1400},
                                {QStringLiteral("ANAMNESIS O INDICACIONES"), 24000},
                                {QString(), 0},
                                {QString(), 0},
                                {QString(), 0}});
}

void FRpacientesConLicenciaMedica::BOprocesar_Click() {
  if (CBprofesionales->currentText().isEmpty() || TXabreviaturas->text().isEmpty()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Debes seleccionar un profesional e indicar por lo menos una abreviatura"));
    return;
  }
  // The constructor checks neither radio button, so having no source chosen is a possible state
  // and has to be caught here.
  if (!OPanamnesis->isChecked() && !OPboton->isChecked()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Debes indicar desde donde obtener el registro de licencia médica"));
    return;
  }
  // The last check comes before the parameters are disabled, so a refused run leaves the user free
  // to correct them.
  if (!rangoValido(QStringLiteral("Fecha final no puede ser anterior a fecha inicial !"))) return;
  FRparametros->setEnabled(false);
  BloqueaParametros();
  if (OPanamnesis->isChecked())
    BuscaLicenciasEnAnamnesis();
  else
    BuscaLicenciasRegistradas();
  BOexcel->setEnabled(true);
}

void FRpacientesConLicenciaMedica::BuscaLicenciasEnAnamnesis() {
  // The normalised text goes back into the box before it is split, so the user sees the very
  // abbreviations that were searched.
  TXabreviaturas->setText(NormalizaAbreviaturas(TXabreviaturas->text()));
  const QStringList abreviaturas = TXabreviaturas->text().split(QLatin1Char(','));
  LBanuncios->setText(QStringLiteral("Procesando...."));
  muestra(corre(InformesBD::LicenciasEnAnamnesis(filtro(), abreviaturas)));
  LBanuncios->setText(QStringLiteral("Fin del proceso"));
}

// The payment form does not enter this search.
void FRpacientesConLicenciaMedica::BuscaLicenciasRegistradas() {
  muestra(corre(InformesBD::LicenciasRegistradas(filtro())));
}

// Newest consultation first, by the date itself.
void FRpacientesConLicenciaMedica::muestra(const std::optional<plat::FilasConColumnas>& r) {
  // Without a result the grid keeps its present columns and rows.
  if (!r) return;
  ArmaGrillaReporte();
  LlenaFilas(FGHpacientes, r->filas);
  if (FGHpacientes->Rows() == 1) BOexcel->setEnabled(false);
}

QString FRpacientesConLicenciaMedica::terceraLinea() const {
  QString t = QStringLiteral("Profesional: ") + CBprofesionales->currentText() + periodo();
  if (OPanamnesis->isChecked())
    t += QStringLiteral(" (Licencias Médicas anotada en Anamnesis o indicaciones)");
  if (OPboton->isChecked()) t += QStringLiteral(" (Licencias Médicas por botón LM)");
  return t + QStringLiteral(" Previsión: ") + CBprevisiones->currentText();
}

}  // namespace tv
