/*
 * Fills a list of years and a list of diagnoses for the session's professional and, on "Procesar",
 * queries the chosen year and hands the rows to CuadroMensual, which adds them to a grid of
 * payment forms by month. The frame's load ends in cargaPropia, where the years must come first
 * because the diagnoses are read for the year then selected. Choosing another year reads the
 * diagnoses again. Grid and filters are the shared state: the grid is laid out before the rows of
 * a query are added to it.
 */
#include "reports/FRcuadroDeDiagnosticos.h"

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "reports/CuadroMensual.h"

namespace tv {

// The texts come in list order, not in the order of the clicks: with A, B and C listed and C
// clicked before A, the result is {A, C}.
std::optional<QStringList> Elegidos(const QListWidget* lista) {
  QStringList t;
  for (int i = 0; i < lista->count(); ++i)
    if (lista->item(i)->isSelected()) t << lista->item(i)->text();
  if (t.isEmpty()) return std::nullopt;
  return t;
}

FRcuadroDeDiagnosticos::FRcuadroDeDiagnosticos(QWidget* parent)
    : FRinforme({QStringLiteral("FRcuadroDeDiagnosticos"), QStringLiteral("CUADRO DE DIAGNÓSTICOS"),
                 QStringLiteral("Seleccione Profesional y Año de atención:"), Forma::Lista::L1,
                 Forma::Previsiones::Ninguna, Forma::Fechas::Ninguna},
                parent) {
  filtrosPropios->addWidget(CBaños);
  kit::marco(FrameDiagnostico, QStringLiteral("Selecciona tus diagnósticos:"));
  kit::enFila(FrameDiagnostico, {LBdiagnosticos});
  LBdiagnosticos->setSelectionMode(QAbstractItemView::MultiSelection);
  auto* marco = new QGroupBox(QStringLiteral("Cuadro resumen de diagnósticos:"));
  kit::enFila(marco, {FGcuadro});
  resultado->addWidget(FrameDiagnostico);
  resultado->addWidget(marco, 1);
  // Disabling the frame also disables the list inside it, so LBdiagnosticos needs no entry of its
  // own.
  bloqueables = {CBprofesionales, CBaños, FrameDiagnostico};
  // activated fires for the user's choice only, so filling the years from code reads no diagnoses;
  // cargaPropia makes that first read itself.
  connect(CBaños, &QComboBox::activated, this, [this] { LlenaDiagnosticosDelMedico(); });
}

void FRcuadroDeDiagnosticos::cargaPropia() {
  LlenaAnosConConsultas();
  LlenaDiagnosticosDelMedico();
}

// The diagnoses cannot be announced here: their statement needs a year, known only once this one
// has been answered.
std::vector<plat::Sentencia> FRcuadroDeDiagnosticos::LecturasDeLaCarga() const {
  return {AnosConConsultasSql()};
}

plat::Sentencia FRcuadroDeDiagnosticos::AnosConConsultasSql() const {
  return InformesBD::AnosConConsultasSql(LBrda->text(), ValorEntero(sesion().ingreso.centroCodigo),
                                         ValorEntero(sesion().ingreso.codigoProfesional));
}

void FRcuadroDeDiagnosticos::LlenaAnosConConsultas() {
  plat::Filas f;
  // The lambda only assigns f, so a repeated attempt replaces the rows instead of adding the years
  // twice.
  ConReintento([&] { f = plat::BaseDeDatos::consulta(AnosConConsultasSql()); },
               Transaccion::Ninguna);
  CBaños->clear();
  for (int i = 0; i < f.size(); ++i) CBaños->addItem(f.texto(i, QStringLiteral("ano")));
  // The query's row order decides the default year: its first row is selected.
  if (CBaños->count() > 0) CBaños->setCurrentIndex(0);
}

void FRcuadroDeDiagnosticos::LlenaDiagnosticosDelMedico() {
  const int profesional = ValorEntero(sesion().ingreso.codigoProfesional);
  const int ano = ValorEntero(CBaños->currentText());
  plat::Filas f;
  ConReintento([&] { f = InformesBD::DiagnosticosDelMedico(LBrda->text(), profesional, ano); },
               Transaccion::Ninguna);
  // Clearing the list drops its selection too, so a new year starts with no diagnosis chosen.
  LBdiagnosticos->clear();
  for (int i = 0; i < f.size(); ++i) LBdiagnosticos->addItem(f.texto(i, QStringLiteral("memo")));
}

// Runs through ArmaGrillaReporte at load and on "Otra", and again during each query, so Acumula
// follows a new layout each time.
void FRcuadroDeDiagnosticos::ArmaCuadroMensual() {
  CuadroMensual::Estilo e;
  e.formaDePago = QStringLiteral("Forma de pago");
  e.meses = {QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"),
             QStringLiteral("Abr"), QStringLiteral("May"), QStringLiteral("Jun"),
             QStringLiteral("Jul"), QStringLiteral("Ago"), QStringLiteral("Sep"),
             QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};
  e.anual = QStringLiteral("Anual");
  e.anchoForma = 3200;
  e.anchoMes = 800;
  e.anchoAnual = 1200;
  CuadroMensual::Arma(FGcuadro, TraeFormasDePagoDelLogin(), e);
}

void FRcuadroDeDiagnosticos::BOprocesar_Click() {
  // The text is empty when the professional has no years. Choosing no diagnosis is accepted, since
  // it means no condition.
  if (CBaños->currentText().isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("Te falta seleccionar un año."));
    return;
  }
  ArmaCuadroDiagnosticos();
}

// The network, centre and professional are the login's own, as the main window shows them.
// The table's rows (the login's payment forms) are read and laid out, and the filters locked,
// while the diagnoses' query travels on its own connection: neither waits for the other.
void FRcuadroDeDiagnosticos::ArmaCuadroDiagnosticos() {
  const Sesion& s = sesion();
  const auto r = corre(InformesBD::CuadroDeDiagnosticos(
                           s.ingreso.red, ValorEntero(s.ingreso.centroCodigo),
                           ValorEntero(s.ingreso.codigoProfesional),
                           ValorEntero(CBaños->currentText()), Elegidos(LBdiagnosticos)),
                       [this] {
                         ArmaCuadroMensual();
                         BloqueaParametros();
                       });
  // The callback may already have locked the filters by now; "Otra" opens them again.
  if (!r) return;
  CuadroMensual::Acumula(FGcuadro, r->filas, QStringLiteral("fecha_consulta"),
                         QStringLiteral("Forma de pago"));
}

QString FRcuadroDeDiagnosticos::terceraLinea() const {
  return QStringLiteral("Profesional: ") + CBprofesionales->currentText() +
         QStringLiteral(" Período: ") + CBaños->currentText();
}

}  // namespace tv
