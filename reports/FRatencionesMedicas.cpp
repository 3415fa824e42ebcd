/*
 * Lists one professional's attentions between two dates in a grid, with their count below it. The
 * constructor gives the base its titles and choices and places both controls; BOprocesar_Click
 * then checks the range, locks the parameters and runs the query, whose rows fill a newly prepared
 * grid.
 */
#include "reports/FRatencionesMedicas.h"

namespace tv {

FRatencionesMedicas::FRatencionesMedicas(QWidget* parent)
    : FRinforme({QStringLiteral("FRatencionesMedicas"),
                 QStringLiteral("ATENCIONES DE SALUD POR PROFESIONAL Y RANGO DE FECHAS - CUADRO "
                                "RESUMEN ANUAL"),
                 QStringLiteral("Seleccione Profesional y Rango de Fechas de Atención:"),
                 Forma::Lista::L2, Forma::Previsiones::Ninguna, Forma::Fechas::HoyAmbas},
                parent) {
  resultado->addWidget(FGHatenciones, 1);
  resultado->addWidget(LBtotales);
  bloqueables = {CBprofesionales, TXfechaDesde, TXfechaHasta};
}

void FRatencionesMedicas::ArmaGrillaReporte() {
  PlanDeColumnas(FGHatenciones, {{QString(), 0},
                                 {QStringLiteral("FECHA"), 1200},
                                 {QStringLiteral("HORA"), 800},
                                 {QStringLiteral("NOMBRE DEL PACIENTE"), 4000},
                                 {QStringLiteral("RUT"), 1000},
                                 {QStringLiteral("DV"), 400},
                                 {QStringLiteral("FORMA DE PAGO"), 2500},
                                 {QStringLiteral("OCUPACIÓN"), 3000},
                                 {QStringLiteral("TELÉFONO"), 1200},
                                 {QStringLiteral("FICHA"), 1000}});
}

void FRatencionesMedicas::BOprocesar_Click() {
  // A rejected range ends here, before the parameters are locked or the query runs.
  if (!rangoValido(QStringLiteral("FECHA HASTA NO PUEDE SER ANTERIOR A LA FECHA DESDE !"))) return;
  BloqueaParametros();
  LlenaGrillaAtenciones();
}

void FRatencionesMedicas::LlenaGrillaAtenciones() {
  const auto r = corre(InformesBD::AtencionesDeSalud(filtro()));
  // The grid is prepared only after this check, so a query without a result leaves the previous
  // rows and total in place.
  if (!r) return;
  ArmaGrillaReporte();
  LlenaFilas(FGHatenciones, r->filas);
  // Row 0 holds the headings and is not counted: 26 rows in the grid mean 25 attentions.
  LBtotales->setText(QStringLiteral("Total de atenciones encontradas :") +
                     QString::number(FGHatenciones->Rows() - 1));
}

QString FRatencionesMedicas::terceraLinea() const {
  return QStringLiteral("Profesional: ") + CBprofesionales->currentText() + periodo();
}

}  // namespace tv
