/*
 * Lists the consultations of one payment form in a range of dates for the session's professional,
 * or for all professionals when the login has none of its own and may see the network. cargaPropia
 * decides this once and leaves the answer in two labels: LBprofesional with the name to show and
 * the hidden LBprofesionalC with the code. The search reads its professional back from the hidden
 * label, so the load must come before the first search.
 */
#include "reports/FRpacientesXprevision.h"

#include <QHBoxLayout>

#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {

FRpacientesXprevision::FRpacientesXprevision(QWidget* parent)
    : FRinforme({QStringLiteral("FRpacientesXprevision"),
                 QStringLiteral("NÓMINA DE PACIENTES POR PREVISIÓN"),
                 QStringLiteral("Forma de pago y Rango de Atención:"), Forma::Lista::Ninguna,
                 Forma::Previsiones::P1, Forma::Fechas::HoyAmbas},
                parent) {
  // The label is never meant for the eye; it carries the professional's code as text from the load
  // to the query.
  LBprofesionalC->hide();
  auto* marco = new QGroupBox(QStringLiteral("Profesional:"));
  kit::enFila(marco, {LBprofesional});
  filtrosPropios->addWidget(marco);
  resultado->addWidget(FGHpacientes, 1);
  auto* total = new QHBoxLayout;
  // The stretch takes the free width, which pushes the total to the right edge under the grid.
  total->addStretch(1);
  total->addWidget(kit::etiqueta(QStringLiteral("Total:")));
  total->addWidget(LBtotal);
  resultado->addLayout(total);
  // The entries are the shared payment form and date controls, since the window has no editable
  // filter of its own.
  bloqueables = {CBprevisiones, TXfechaDesde, TXfechaHasta};
}

void FRpacientesXprevision::cargaPropia() {
  const Sesion& s = sesion();
  const int propio = ValorEntero(s.ingreso.codigoProfesional);
  if (propio == 0) {
    // Without a professional of his own the report is of those the level sees, or of nobody.
    if (!veLaRed()) {
      rehusa();
      return;
    }
    LBprofesional->setText(QStringLiteral("TODOS LOS PROFESIONALES"));
    // Code 0 is turned back into the number 0 by the search and stands for all professionals,
    // matching the text above.
    LBprofesionalC->setText(QStringLiteral("0"));
    return;
  }
  // The user's record may be empty; the name is then blank, but the code below is still set and
  // the search still works by it.
  LBprofesional->setText(s.catalogos.gRsUsuario.vacia()
                             ? QString()
                             : s.catalogos.gRsUsuario.texto(QStringLiteral("nombre")));
  LBprofesionalC->setText(s.ingreso.codigoProfesional);
}

void FRpacientesXprevision::reiniciaPropio() { LBtotal->setText(QStringLiteral("0")); }

void FRpacientesXprevision::ArmaGrillaReporte() {
  PlanDeColumnas(FGHpacientes, {{QString(), 0},
                                {QStringLiteral("Fecha/hora consulta"), 1800},
                                {QStringLiteral("Forma de pago"), 2300},
                                {QStringLiteral("Ficha"), 800},
                                {QStringLiteral("Nombre del paciente"), 4000},
                                {QStringLiteral("RUT"), 800},
                                {QStringLiteral("DV"), 400},
                                {QStringLiteral("E-mail"), 5000},
                                {QStringLiteral("Teléfono"), 2300}});
}

void FRpacientesXprevision::BOprocesar_Click() {
  if (!rangoValido(QStringLiteral("Fecha final no puede ser anterior a fecha inicial !"))) return;
  BloqueaParametros();
  BuscaPacientesPorPrevision();
}

// The query runs once: its rows are shown as they come.
void FRpacientesXprevision::BuscaPacientesPorPrevision() {
  InformesBD::Filtro f = filtro();
  // This form has no list of professionals, so the value in the shared filter is replaced with the
  // one fixed at load.
  f.profesional = ValorEntero(LBprofesionalC->text());
  const auto r = corre(InformesBD::PacientesPorPrevision(f));
  if (!r) return;
  if (r->filas.vacia()) {
    // With no rows there is nothing to export, so the button goes off before the message is shown.
    BOexcel->setEnabled(false);
    plat::Dialogos::mensaje(QStringLiteral("NO EXISTE INFORMACIÓN PARA EL CRITERIO SOLICITADO"));
    return;
  }
  ArmaGrillaReporte();
  LlenaFilas(FGHpacientes, r->filas);
  // The total leaves out the heading row: 26 grid rows give "25".
  LBtotal->setText(QString::number(FGHpacientes->Rows() - 1));
}

QString FRpacientesXprevision::terceraLinea() const {
  return QStringLiteral("Profesional: ") + LBprofesional->text() + periodo();
}

}  // namespace tv
