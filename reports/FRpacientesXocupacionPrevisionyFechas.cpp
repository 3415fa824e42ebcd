/*
 * Lists the consultations of patients by occupation, with the occupations picked from a
 * multiple-choice list. LlenaOcupaciones fills that list at each reset from the network shown in
 * LBrda, and LecturasPropias announces the same statement for it. The click handler checks the
 * professional and the dates, then ArmaConsultaOcupaciones sends the shared filter unchanged
 * together with the chosen names and shows what comes back.
 */
#include "reports/FRpacientesXocupacionPrevisionyFechas.h"

#include "comunes/Conexion.h"
#include "platform/dialogs/Dialogos.h"
#include "reports/FRcuadroDeDiagnosticos.h"

namespace tv {

FRpacientesXocupacionPrevisionyFechas::FRpacientesXocupacionPrevisionyFechas(QWidget* parent)
    : FRinforme({QStringLiteral("FRpacientesXocupacionPrevisionyFechas"),
                 QStringLiteral("Pacienes Atendidos x Ocupación,Previsión y fechas"),
                 QStringLiteral("Seleccione Profesional, Previsión y Rango de Fechas de Atención:"),
                 Forma::Lista::L1, Forma::Previsiones::P3, Forma::Fechas::Desde2021},
                parent) {
  kit::marco(FrameOcupacion, QStringLiteral("Selecciona las ocupaciones:"));
  kit::enFila(FrameOcupacion, {LBocupaciones});
  // Several occupations can be selected at once, each click switching one item on or off without
  // clearing the others.
  LBocupaciones->setSelectionMode(QAbstractItemView::MultiSelection);
  resultado->addWidget(FrameOcupacion);
  resultado->addWidget(FGHpacientes, 1);
  bloqueables = {FrameOcupacion};
}

void FRpacientesXocupacionPrevisionyFechas::LlenaOcupaciones() {
  // The label is read once, outside the lambda, so a repeated run would ask for the same network.
  const QString red = LBrda->text();
  plat::Filas f;
  ConReintento([&] { f = InformesBD::Ocupaciones(red); }, Transaccion::Ninguna);
  // The old items go only after the new rows have been read, so an exception from the reading
  // would leave the list as it was. The user's selection is lost with them.
  LBocupaciones->clear();
  for (int i = 0; i < f.size(); ++i)
    LBocupaciones->addItem(f.texto(i, QStringLiteral("nombre_ocupacion")));
}

void FRpacientesXocupacionPrevisionyFechas::ArmaGrillaReporte() {
  PlanDeColumnas(FGHpacientes, {{QString(), 0},
                                {QStringLiteral("FICHA"), 900},
                                {QStringLiteral("FECHA CONSULTA"), 1700},
                                {QStringLiteral("NOMBRE DEL PACIENTE"), 3500},
                                {QStringLiteral("RUT"), 800},
                                {QStringLiteral("DV"), 400},
                                {QStringLiteral("FORMA DE PAGO"), 2500},
                                {QStringLiteral("TELÉFONO"), 1400},
                                {QStringLiteral("OCUPACIÓN"), 5000}});
}

void FRpacientesXocupacionPrevisionyFechas::BOprocesar_Click() {
  // A professional is required but an occupation is not: with none chosen the query gets no
  // condition on occupations.
  if (CBprofesionales->currentText().isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("DEBES SELECCIONAR UN PROFESIONAL"));
    return;
  }
  if (!rangoValido(QStringLiteral("Fecha final no puede ser anterior a fecha inicial !"))) return;
  BloqueaParametros();
  ArmaConsultaOcupaciones();
  BOexcel->setEnabled(true);
}

void FRpacientesXocupacionPrevisionyFechas::ArmaConsultaOcupaciones() {
  const auto r = corre(InformesBD::PacientesPorOcupacion(filtro(), Elegidos(LBocupaciones)));
  // No result means that neither the grid nor the count is touched.
  if (!r) return;
  ArmaGrillaReporte();
  LlenaFilas(FGHpacientes, r->filas);
  // The heading row is subtracted. There is no separate message for an empty result: a grid with
  // just its heading has Rows() 1 and reads "Se encontraron 0 coincidencias."
  LBregistros->setText(
      QStringLiteral("Se encontraron %1 coincidencias.").arg(FGHpacientes->Rows() - 1));
}

QString FRpacientesXocupacionPrevisionyFechas::terceraLinea() const {
  return QStringLiteral("Profesional: ") + CBprofesionales->currentText() + periodo() +
         QStringLiteral(" Previsión: ") + CBprevisiones->currentText();
}

}  // namespace tv
