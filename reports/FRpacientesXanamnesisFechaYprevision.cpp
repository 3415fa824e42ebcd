/*
 * Lists the consultations whose notes contain a typed text, for one professional, payment form and
 * range of dates. The click handler refuses an incomplete request, then BuscaConsultasPorAnamnesis
 * runs the statement and shows the rows and their count. The typed text is read straight from its
 * box both for the query and for the heading line of the report, so the two agree only while the
 * box is unchanged.
 */
#include "reports/FRpacientesXanamnesisFechaYprevision.h"

#include "platform/dialogs/Dialogos.h"

namespace tv {

FRpacientesXanamnesisFechaYprevision::FRpacientesXanamnesisFechaYprevision(QWidget* parent)
    : FRinforme({QStringLiteral("FRpacientesXanamnesisFechaYprevision"),
                 QStringLiteral("Nómina de Pacientes por Anamnesis, Previsión y Fechas"),
                 QStringLiteral("Seleccione Profesional, Previsión y Rango de Fechas de Atención:"),
                 Forma::Lista::L1, Forma::Previsiones::P3, Forma::Fechas::Desde2021},
                parent) {
  auto* marco = new QGroupBox(QStringLiteral("Palabra en anamnésis:"));
  kit::enFila(marco, {TXanamnesis});
  // The word goes among the window's own filters, while the grid alone takes the result area, with
  // stretch 1 so that it gets the spare height.
  filtrosPropios->addWidget(marco);
  resultado->addWidget(FGpacientes, 1);
  bloqueables = {TXanamnesis};
}

void FRpacientesXanamnesisFechaYprevision::ArmaGrillaReporte() {
  PlanDeColumnas(FGpacientes, {{QString(), 0},
                               {QStringLiteral("FICHA"), 1600},
                               {QStringLiteral("FECHA CONSULTA"), 1800},
                               {QStringLiteral("NOMBRE DEL PACIENTE"), 3800},
                               {QStringLiteral("RUT"), 1000},
                               {QStringLiteral("DV"), 400},
                               {QStringLiteral("PREVISION"), 2100},
                               {QStringLiteral("TELÉFONO"), 1400},
                               {QStringLiteral("ANAMNESIS"), 16000}});
}

void FRpacientesXanamnesisFechaYprevision::BOprocesar_Click() {
  // An empty text is refused here, so the click never starts a search without a word to look for.
  if (TXanamnesis->text().isEmpty() || CBprofesionales->currentText().isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("Te falta selecionar Anamnésis y/o Profesional"));
    return;
  }
  if (!rangoValido(QStringLiteral("Fecha final no puede ser anterior a fecha inicial !"))) return;
  BloqueaParametros();
  BuscaConsultasPorAnamnesis();
  BOexcel->setEnabled(true);
}

// Newest consultation first, by the date itself.
void FRpacientesXanamnesisFechaYprevision::BuscaConsultasPorAnamnesis() {
  const auto r = corre(InformesBD::ConsultasPorAnamnesis(filtro(), TXanamnesis->text()));
  // A run without a result ends quietly here; it is a different case from a run that succeeds with
  // no rows, which gets its own message below.
  if (!r) return;
  if (r->filas.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("NO EXISTE INFORMACIÓN PARA EL CRITERIO SOLICITADO"));
    return;
  }
  // The count is of rows, not of times the text appears: 12 rows read "Se encontraron 12
  // ocurrencias", even if one consultation has the word twice.
  LBregistros->setText(QStringLiteral("Se encontraron ") + QString::number(r->filas.size()) +
                       QStringLiteral(" ocurrencias entre Diagnósticos e Indicaciones"));
  LBanuncios->setText(QStringLiteral("Procesando...."));
  LlenaFilas(FGpacientes, r->filas);
  LBanuncios->setText(QStringLiteral("Fin del proceso"));
}

QString FRpacientesXanamnesisFechaYprevision::terceraLinea() const {
  // With the word "asma" the middle of the line reads "(Anamnésis: asma)", placed between the
  // period and the payment form.
  return QStringLiteral("Profesional: ") + CBprofesionales->currentText() + periodo() +
         QStringLiteral("   (Anamnésis: ") + TXanamnesis->text() + QStringLiteral(") ") +
         QStringLiteral(" Previsión: ") + CBprevisiones->currentText();
}

}  // namespace tv
