/*
 * Lists the consultations that match diagnoses picked from a list of those the session's
 * professional has used. The list is filled when the window loads, from the same statement that
 * LecturasDeLaCarga announces, so both must keep coming from DiagnosticosDelMedicoSql. On a click,
 * ArmaConsultaDiagnosticos takes the shared filter, puts the login's own identity in it, runs the
 * query, and then rebuilds the grid and the count.
 */
#include "reports/FRpacientesXdiagnostico.h"

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "reports/FRcuadroDeDiagnosticos.h"

namespace tv {

FRpacientesXdiagnostico::FRpacientesXdiagnostico(QWidget* parent)
    : FRinforme({QStringLiteral("FRpacientesXdiagnostico"),
                 QStringLiteral("NÓMINA DE PACIENTES POR DIAGNÓSTICO"),
                 QStringLiteral("Seleccione Profesional, Previsión y Rango de Fechas de Atención:"),
                 Forma::Lista::L1, Forma::Previsiones::P2, Forma::Fechas::Desde2021},
                parent) {
  kit::marco(FrameDiagnostico, QStringLiteral("Selecciona tus diagnósticos:"));
  kit::enFila(FrameDiagnostico, {LBdiagnosticos});
  LBdiagnosticos->setSelectionMode(QAbstractItemView::MultiSelection);
  resultado->addWidget(FrameDiagnostico);
  resultado->addWidget(FGHatenciones, 1);
  bloqueables = {FrameDiagnostico};
}

plat::Sentencia FRpacientesXdiagnostico::DiagnosticosDelMedicoSql() const {
  // The last argument is the year, and 0 asks for all of them. The network comes from the LBrda
  // label, which must hold its value before this is called.
  return InformesBD::DiagnosticosDelMedicoSql(LBrda->text(),
                                              ValorEntero(sesion().ingreso.codigoProfesional), 0);
}

void FRpacientesXdiagnostico::LlenaDiagnosticosDelMedico() {
  plat::Filas f;
  // The result is assigned to f and not appended, and the list widget is touched only afterwards,
  // so running the lambda again could not duplicate entries.
  ConReintento([&] { f = plat::BaseDeDatos::consulta(DiagnosticosDelMedicoSql()); },
               Transaccion::Ninguna);
  // Clearing first keeps a second load from adding the same diagnoses again; it also drops the
  // user's selection.
  LBdiagnosticos->clear();
  for (int i = 0; i < f.size(); ++i) LBdiagnosticos->addItem(f.texto(i, QStringLiteral("memo")));
}

void FRpacientesXdiagnostico::ArmaGrillaReporte() {
  PlanDeColumnas(FGHatenciones, {{QString(), 0},
                                 {QStringLiteral("FICHA"), 800},
                                 {QStringLiteral("FECHA CONSULTA"), 1900},
                                 {QStringLiteral("NOMBRE DEL PACIENTE"), 3500},
                                 {QStringLiteral("RUT"), 800},
                                 {QStringLiteral("DV"), 400},
                                 {QStringLiteral("PREVISION"), 2500},
                                 {QStringLiteral("TELÉFONO"), 1400},
                                 {QStringLiteral("DIAGNÓSTICO"), 5500}});
}

void FRpacientesXdiagnostico::BOprocesar_Click() {
  if (CBprofesionales->currentText().isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("Te falta seleccionar un profesional"));
    return;
  }
  if (!rangoValido(QStringLiteral("Fecha final no puede ser anterior a fecha inicial !"))) return;
  BloqueaParametros();
  ArmaConsultaDiagnosticos();
  BOexcel->setEnabled(true);
}

// The network, centre and professional of the query are the login's own, as the main window
// shows them; the database narrows them to what the login may see.
void FRpacientesXdiagnostico::ArmaConsultaDiagnosticos() {
  const Sesion& s = sesion();
  // The payment form and both dates stay as the window's filter gives them; just the three
  // identity fields are replaced.
  InformesBD::Filtro f = filtro();
  f.red = s.ingreso.red;
  f.centro = ValorEntero(s.ingreso.centroCodigo);
  f.profesional = ValorEntero(s.ingreso.codigoProfesional);
  // The click does not insist on a chosen diagnosis: a null list puts no condition on the texts,
  // so the query then covers all diagnoses.
  const auto r = corre(InformesBD::PacientesPorDiagnostico(f, Elegidos(LBdiagnosticos)));
  if (!r) return;
  ArmaGrillaReporte();
  LlenaFilas(FGHatenciones, r->filas);
  // Rows() includes the heading row, so 8 grid rows mean 7 consultations.
  LBregistros->setText(
      QStringLiteral("Se encontraron %1 coincidencias.").arg(FGHatenciones->Rows() - 1));
}

QString FRpacientesXdiagnostico::terceraLinea() const {
  return QStringLiteral("Profesional: ") + CBprofesionales->currentText() + periodo() +
         QStringLiteral("Previsión: ") + CBprevisiones->currentText();
}

}  // namespace tv
