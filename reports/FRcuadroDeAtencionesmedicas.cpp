/*
 * Counts one professional's consultations in a table of payment forms by month. ArmaCuadroMensual
 * builds the empty table from the login's payment forms, and LlenaCuadroAtenciones later adds the
 * consultations found to that same table.
 */
#include "reports/FRcuadroDeAtencionesmedicas.h"

#include "comunes/Conexion.h"
#include "platform/dialogs/Dialogos.h"
#include "reports/CuadroMensual.h"

namespace tv {

plat::Sentencia LecturaDeFormasDePagoDelLogin() {
  return InformesBD::FormasDePagoDelLoginSql(true);
}

QStringList TraeFormasDePagoDelLogin() {
  QStringList formas;
  ConReintento(
      [&] {
        const plat::Filas f = plat::BaseDeDatos::consulta(LecturaDeFormasDePagoDelLogin());
        // Cleared within the block that may be repeated, so another attempt does not append the
        // same forms twice.
        formas.clear();
        for (int i = 0; i < f.size(); ++i) formas << f.texto(i, QStringLiteral("nombre_prevision"));
      },
      Transaccion::Ninguna);
  return formas;
}

FRcuadroDeAtencionesmedicas::FRcuadroDeAtencionesmedicas(QWidget* parent)
    : FRinforme({QStringLiteral("FRcuadroDeAtencionesmedicas"),
                 QStringLiteral("CUADRO RESUMEN DE ATENCIONES MÉDICAS"),
                 QStringLiteral("Seleccione Profesional y Rango de Fechas de Atención:"),
                 Forma::Lista::L1, Forma::Previsiones::Ninguna, Forma::Fechas::HoyAmbas},
                parent) {
  auto* marco = new QGroupBox(QStringLiteral("Cuadro resumen de atenciones médicas:"));
  kit::enFila(marco, {FGcuadro});
  resultado->addWidget(marco, 1);
  bloqueables = {CBprofesionales, TXfechaDesde, TXfechaHasta};
}

void FRcuadroDeAtencionesmedicas::ArmaCuadroMensual() {
  CuadroMensual::Estilo e;
  e.formaDePago = QStringLiteral("FORMA DE PAGO");
  // The order sets the columns: the first name heads column 2 and the last column 13, where
  // Acumula expects the months.
  e.meses = {QStringLiteral("ENERO"),   QStringLiteral("FEBRERO"),   QStringLiteral("MARZO"),
             QStringLiteral("ABRIL"),   QStringLiteral("MAYO"),      QStringLiteral("JUNIO"),
             QStringLiteral("JULIO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SEPTIEMBRE"),
             QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};
  e.anual = QStringLiteral("ANUAL");
  // The month and annual widths stay 0, which leaves those columns at the grid's own width.
  e.anchoForma = 4000;
  CuadroMensual::Arma(FGcuadro, TraeFormasDePagoDelLogin(), e);
}

void FRcuadroDeAtencionesmedicas::BOprocesar_Click() {
  if (!rangoValido(QStringLiteral("Fecha final no puede ser anterior a fecha inicial !"))) return;
  BloqueaParametros();
  LlenaCuadroAtenciones();
}

void FRcuadroDeAtencionesmedicas::LlenaCuadroAtenciones() {
  const auto r = corre(InformesBD::ResumenDeAtenciones(filtro()));
  if (!r) return;
  // With nothing to count, the export button is disabled and the table stays as it was.
  if (r->filas.vacia()) {
    BOexcel->setEnabled(false);
    plat::Dialogos::mensaje(QStringLiteral("No se encontraron atenciones"));
    return;
  }
  // A consultation in March adds 1 to columns 4 and 14, both in its form's row and in the totals
  // row; one without a valid date is skipped. The counts add to what the cells already hold, so
  // they are right only over a newly built table.
  CuadroMensual::Acumula(FGcuadro, r->filas, QStringLiteral("fecha_consulta"),
                         QStringLiteral("nombre_prevision"));
}

QString FRcuadroDeAtencionesmedicas::terceraLinea() const {
  return QStringLiteral("Profesional: ") + CBprofesionales->currentText() + periodo();
}

}  // namespace tv
