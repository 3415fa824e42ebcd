// The report windows over the fixed data set of InformesDePrueba.h, as the demo users see
// them: each window's filter cases with their grids written by hand, the open and locked
// states, the messages, and every export read back from its workbook.
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "comunes/ConsultaLarga.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "reports/FRatencionesMedicas.h"
#include "reports/FRcuadroDeAtencionesmedicas.h"
#include "reports/FRcuadroDeDiagnosticos.h"
#include "reports/FRmisIngresos.h"
#include "reports/FRpacientesConLicenciaMedica.h"
#include "reports/FRpacientesXanamnesisFechaYprevision.h"
#include "reports/FRpacientesXdiagnostico.h"
#include "reports/FRpacientesXocupacionPrevisionyFechas.h"
#include "reports/FRpacientesXprevision.h"
#include "tests/reports/InformesDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"

using namespace informes_prueba;

namespace {

const QString kDoctor = QStringLiteral("JUAN PÉREZ SOTO");
const QString kLinea2 =
    QStringLiteral("Red de Atención: Red Demo    Centro de Salud: CENTRO MÉDICO PROVIDENCIA");

// The window as the menu leaves it: loaded and activated.
template <class T>
T* abre() {
  T* w = plat::Ventanas::de<T>();
  w->Form_Activate();
  return w;
}

// The cells of a grid's rows from column 1, each row joined by "|".
QStringList filas(const plat::FlexGrid* g) {
  QStringList r;
  for (int f = 0; f < g->Rows(); ++f) {
    QStringList c;
    for (int k = 1; k < g->Cols(); ++k) c << g->texto(f, k);
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

void rango(tv::FRinforme* w, const QDate& desde, const QDate& hasta) {
  w->TXfechaDesde->setDate(desde);
  w->TXfechaHasta->setDate(hasta);
}

void eligeTexto(QListWidget* l, const QString& texto) {
  const auto items = l->findItems(texto, Qt::MatchExactly);
  QVERIFY2(!items.isEmpty(), qPrintable(texto));
  items.first()->setSelected(true);
}

bool abierta(const tv::FRinforme* w) {
  return w->BOprocesar->isEnabled() && !w->BOotraConsulta->isEnabled() && !w->BOexcel->isEnabled();
}

bool bloqueada(const tv::FRinforme* w) {
  return !w->BOprocesar->isEnabled() && w->BOotraConsulta->isEnabled();
}

}  // namespace

class TstVentanasDeInformes : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void resumenDeAtenciones();
  void nominaDeAtenciones();
  void pacientesPorPrevision();
  void pacientesPorDiagnostico();
  void resumenDeDiagnosticos();
  void pacientesPorOcupacion();
  void pacientesPorAnamnesis();
  void pacientesConLicencia();
  void misIngresos();
  void accesoYListasPorNivel();
  void listasEnUnViajeYPermisoAlVolver();
  void consultaLargaSeCancela();
  void consultaLargaConservaSuConexion();
  void consultaLargaAbiertaDeAntemano();
  void consultaLargaConTrabajoMientras();

 private:
  void entra(const QString& login);
  // The workbook the last "Excel" handed to the desktop.
  QJsonObject libro();
  std::unique_ptr<prueba::BaseDePrueba> base_;
  std::unique_ptr<prueba::DialogosGuionados> dialogos_;
  Datos d_;
  QList<QUrl> abiertas_;
  // The spreadsheets the windows write, removed with each test.
  std::unique_ptr<QTemporaryDir> planillas_;
};

void TstVentanasDeInformes::init() {
  prueba::reiniciaPrograma();
  abiertas_.clear();
  planillas_ = std::make_unique<QTemporaryDir>();
  plat::Escritorio::setManejador([this](const QUrl& u) {
    abiertas_ << u;
    return true;
  });
  base_ = std::make_unique<prueba::BaseDePrueba>();
  dialogos_ = std::make_unique<prueba::DialogosGuionados>();
  d_ = cargaDatos(*base_);
}

void TstVentanasDeInformes::cleanup() {
  plat::Ventanas::descargaTodas();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialogos_.reset();
  base_.reset();
  plat::Escritorio::setManejador(nullptr);
  planillas_.reset();
}

void TstVentanasDeInformes::entra(const QString& login) {
  entraComo(*base_, login, d_);
  tv::sesion().parametros.gRutaTemporal = planillas_->path();
}

QJsonObject TstVentanasDeInformes::libro() {
  if (abiertas_.isEmpty()) return {};
  return prueba::LeeLibro(abiertas_.last().toLocalFile());
}

// The cross table counts each consultation once, the one late on the last day included, and a
// payment form outside the login's list in a row of its own.
void TstVentanasDeInformes::resumenDeAtenciones() {
  entra(kMedico);
  auto* w = abre<tv::FRcuadroDeAtencionesmedicas>();
  QVERIFY(abierta(w));
  QCOMPARE(w->CBprofesionales->count(), 1);
  QCOMPARE(w->CBprofesionales->currentText(), kDoctor);
  QCOMPARE(w->TXfechaDesde->date(), QDate::currentDate());
  QCOMPARE(filas(w->FGcuadro).size(), 4);  // headings, FONASA, ISAPRE BANMÉDICA, totals

  rango(w, QDate(2025, 4, 30), QDate(2025, 4, 29));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("Fecha final no puede ser anterior a fecha inicial !")});
  QVERIFY(abierta(w));

  rango(w, QDate(2025, 3, 1), QDate(2025, 4, 30));
  w->BOprocesar_Click();
  QVERIFY(bloqueada(w) && w->BOexcel->isEnabled());
  QVERIFY(!w->CBprofesionales->isEnabled() && !w->TXfechaHasta->isEnabled());
  const QStringList esperado = {
      "FORMA DE PAGO|ENERO|FEBRERO|MARZO|ABRIL|MAYO|JUNIO|JULIO|AGOSTO|SEPTIEMBRE|OCTUBRE|"
      "NOVIEMBRE|DICIEMBRE|ANUAL",
      "FONASA|||1|1|||||||||2", "ISAPRE BANMÉDICA|||1||||||||||1", "PARTICULAR||||1|||||||||1",
      "TOTALES MENSUALES:|||2|2|||||||||4"};
  QCOMPARE(filas(w->FGcuadro), esperado);

  w->BOexcel_Click();
  const QJsonObject l = libro();
  QCOMPARE(prueba::ValorCelda(l, "A1"), QStringLiteral("CUADRO RESUMEN DE ATENCIONES MÉDICAS"));
  QCOMPARE(prueba::ValorCelda(l, "A2"), kLinea2);
  QCOMPARE(prueba::ValorCelda(l, "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-03-2025 a 30-04-2025"));
  QVERIFY(l["celdas"].toObject()["A1"].toArray()[1].toBool());
  QCOMPARE(prueba::ValorCelda(l, "A4"), QStringLiteral("FORMA DE PAGO"));
  QCOMPARE(prueba::ValorCelda(l, "A7"), QStringLiteral("PARTICULAR"));
  QCOMPARE(prueba::ValorCelda(l, "E7"), QStringLiteral("1"));
  QCOMPARE(prueba::ValorCelda(l, "A8"), QStringLiteral("TOTALES MENSUALES:"));
  QCOMPARE(prueba::ValorCelda(l, "N8"), QStringLiteral("4"));
  QVERIFY(l["celdas"].toObject()["N8"].toArray()[0].isDouble());

  // "Otra": open again, the table empty with the login's forms only.
  w->BOotraConsulta_Click();
  QVERIFY(abierta(w));
  QCOMPARE(filas(w->FGcuadro).size(), 4);
  QCOMPARE(w->TXfechaDesde->date(), QDate(2025, 3, 1));

  dialogos_->limpia();
  rango(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(), QStringList{QStringLiteral("No se encontraron atenciones")});
  QVERIFY(!w->BOexcel->isEnabled());
}

void TstVentanasDeInformes::nominaDeAtenciones() {
  entra(kMedico);
  auto* w = abre<tv::FRatencionesMedicas>();
  QCOMPARE(w->CBprofesionales->count(), 1);
  QCOMPARE(w->CBprofesionales->currentText(), kDoctor);
  rango(w, QDate(2025, 3, 2), QDate(2025, 3, 1));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("FECHA HASTA NO PUEDE SER ANTERIOR A LA FECHA DESDE !")});
  QVERIFY(abierta(w));
  rango(w, QDate(2025, 3, 1), QDate(2025, 4, 30));
  w->BOprocesar_Click();
  QCOMPARE(w->LBtotales->text(), QStringLiteral("Total de atenciones encontradas :4"));
  const QStringList f = filas(w->FGHatenciones);
  QCOMPARE(f.first(),
           QStringLiteral("FECHA|HORA|NOMBRE DEL PACIENTE|RUT|DV|FORMA DE PAGO|OCUPACIÓN|"
                          "TELÉFONO|FICHA"));
  QCOMPARE(f[1].section('|', 0, 6),
           QStringLiteral("10-03-2025|09:00|ANA PÉREZ|11111111|1|FONASA|PROFESOR DE MATEMÁTICAS"));
  QCOMPARE(f[4].section('|', 0, 5), QStringLiteral("30-04-2025|23:30|ANA PÉREZ|11111111|1|FONASA"));
  QCOMPARE(f[3].section('|', 5, 5), QStringLiteral("PARTICULAR"));
  w->BOexcel_Click();
  const QJsonObject l = libro();
  QCOMPARE(prueba::ValorCelda(l, "A1"),
           QStringLiteral(
               "ATENCIONES DE SALUD POR PROFESIONAL Y RANGO DE FECHAS - CUADRO RESUMEN ANUAL"));
  QCOMPARE(prueba::ValorCelda(l, "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-03-2025 a 30-04-2025"));
  QCOMPARE(prueba::ValorCelda(l, "I4"), QStringLiteral("FICHA"));
  QCOMPARE(prueba::ValorCelda(l, "B8"), QStringLiteral("23:30"));
  QCOMPARE(l["max_fila"].toInt(), 8);
  // Nothing found: the headings only, and the count 0.
  w->BOotraConsulta_Click();
  rango(w, QDate(2026, 1, 1), QDate(2026, 1, 1));
  w->BOprocesar_Click();
  QCOMPARE(w->LBtotales->text(), QStringLiteral("Total de atenciones encontradas :0"));
  QCOMPARE(w->FGHatenciones->Rows(), 1);
}

void TstVentanasDeInformes::pacientesPorPrevision() {
  entra(kMedico);
  auto* w = abre<tv::FRpacientesXprevision>();
  QCOMPARE(w->LBprofesional->text(), kDoctor);
  QCOMPARE(w->CBprevisiones->count(), 2);
  QCOMPARE(w->CBprevisiones->itemText(0), QStringLiteral("FONASA"));
  QCOMPARE(w->CBprevisiones->currentIndex(), -1);
  QCOMPARE(w->LBtotal->text(), QStringLiteral("0"));
  // A reversed range is refused here too.
  rango(w, QDate(2025, 4, 30), QDate(2025, 3, 1));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("Fecha final no puede ser anterior a fecha inicial !")});
  QVERIFY(abierta(w));
  // No payment form chosen: every one.
  rango(w, QDate(2025, 3, 1), QDate(2025, 4, 30));
  w->BOprocesar_Click();
  QCOMPARE(w->LBtotal->text(), QStringLiteral("4"));
  QVERIFY(!w->CBprevisiones->isEnabled());
  w->BOotraConsulta_Click();
  QCOMPARE(w->LBtotal->text(), QStringLiteral("0"));
  w->CBprevisiones->setCurrentIndex(0);
  w->BOprocesar_Click();
  QCOMPARE(w->LBtotal->text(), QStringLiteral("2"));
  QCOMPARE(filas(w->FGHpacientes)[2],
           QStringLiteral("30-04-2025 23:30|FONASA|%1|ANA PÉREZ|11111111|1|ana@correo.cl|"
                          "911111111")
               .arg(w->FGHpacientes->texto(2, 3)));
  w->BOexcel_Click();
  const QJsonObject l = libro();
  QCOMPARE(prueba::ValorCelda(l, "A1"), QStringLiteral("NÓMINA DE PACIENTES POR PREVISIÓN"));
  QCOMPARE(prueba::ValorCelda(l, "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-03-2025 a 30-04-2025"));
  QCOMPARE(prueba::ValorCelda(l, "G5"), QStringLiteral("ana@correo.cl"));
  // Nothing found: the message, "Excel" off, the grid as it was.
  w->BOotraConsulta_Click();
  dialogos_->limpia();
  rango(w, QDate(2026, 1, 1), QDate(2026, 1, 1));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("NO EXISTE INFORMACIÓN PARA EL CRITERIO SOLICITADO")});
  QVERIFY(!w->BOexcel->isEnabled());
}

void TstVentanasDeInformes::pacientesPorDiagnostico() {
  entra(kMedico);
  auto* w = abre<tv::FRpacientesXdiagnostico>();
  QCOMPARE(w->TXfechaDesde->date(), QDate(2021, 1, 1));
  QCOMPARE(w->TXfechaHasta->date(), QDate::currentDate());
  QCOMPARE(w->LBdiagnosticos->count(), 3);
  QCOMPARE(w->CBprofesionales->currentText(), kDoctor);
  w->TXfechaHasta->setDate(QDate(2025, 4, 30));
  eligeTexto(w->LBdiagnosticos, QStringLiteral("HIPERTENSIÓN ARTERIAL"));
  w->BOprocesar_Click();
  QVERIFY(!w->FrameDiagnostico->isEnabled() && w->BOexcel->isEnabled());
  QCOMPARE(w->LBregistros->text(), QStringLiteral("Se encontraron 2 coincidencias."));
  // Newest first, by the date itself.
  const QStringList f = filas(w->FGHatenciones);
  QCOMPARE(f[1].section('|', 1, 5),
           QStringLiteral("05-04-2025 11:00|CARLA ROJAS|33333333|1|PARTICULAR"));
  QCOMPARE(f[2].section('|', 1, 2), QStringLiteral("10-03-2025 09:00|ANA PÉREZ"));
  QCOMPARE(f[2].section('|', 7, 7), QStringLiteral("HIPERTENSIÓN ARTERIAL"));
  w->BOexcel_Click();
  QCOMPARE(prueba::ValorCelda(libro(), "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-01-2021 a "
                          "30-04-2025Previsión: "));
  // "Otra": the frame back, "Hasta" today again, the diagnoses as they were chosen.
  w->BOotraConsulta_Click();
  QVERIFY(w->FrameDiagnostico->isEnabled());
  QCOMPARE(w->TXfechaHasta->date(), QDate::currentDate());
  QCOMPARE(w->LBregistros->text(), QString());
}

void TstVentanasDeInformes::resumenDeDiagnosticos() {
  entra(kMedico);
  auto* w = abre<tv::FRcuadroDeDiagnosticos>();
  QCOMPARE(w->CBaños->count(), 1);
  QCOMPARE(w->CBaños->currentText(), QStringLiteral("2025"));
  QCOMPARE(w->LBdiagnosticos->count(), 3);
  eligeTexto(w->LBdiagnosticos, QStringLiteral("HIPERTENSIÓN ARTERIAL"));
  w->BOprocesar_Click();
  QVERIFY(!w->FrameDiagnostico->isEnabled() && !w->CBaños->isEnabled());
  QCOMPARE(filas(w->FGcuadro),
           QStringList({"Forma de pago|Ene|Feb|Mar|Abr|May|Jun|Jul|Ago|Sep|Oct|Nov|Dic|Anual",
                        "FONASA|||1||||||||||1", "ISAPRE BANMÉDICA|||||||||||||",
                        "PARTICULAR||||1|||||||||1", "TOTALES MENSUALES:|||1|1|||||||||2"}));
  w->BOexcel_Click();
  QCOMPARE(prueba::ValorCelda(libro(), "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 2025"));
  // Without a diagnosis chosen every consultation of the year counts.
  w->BOotraConsulta_Click();
  w->LBdiagnosticos->clearSelection();
  w->BOprocesar_Click();
  QCOMPARE(w->FGcuadro->texto(w->FGcuadro->Rows() - 1, 14), QStringLiteral("5"));
}

void TstVentanasDeInformes::pacientesPorOcupacion() {
  entra(kMedico);
  auto* w = abre<tv::FRpacientesXocupacionPrevisionyFechas>();
  QCOMPARE(w->LBocupaciones->findItems(QStringLiteral("PROFESORA"), Qt::MatchExactly).size(), 1);
  w->TXfechaHasta->setDate(QDate(2025, 4, 30));
  eligeTexto(w->LBocupaciones, QStringLiteral("INGENIERO 100%"));
  w->BOprocesar_Click();
  QVERIFY(!w->FrameOcupacion->isEnabled());
  QCOMPARE(w->LBregistros->text(), QStringLiteral("Se encontraron 1 coincidencias."));
  QCOMPARE(filas(w->FGHpacientes)[1].section('|', 1, 7),
           QStringLiteral("20-03-2025 10:00|BRUNO DÍAZ|22222222|1|ISAPRE BANMÉDICA|922222222|"
                          "INGENIERO 100%"));
  w->BOexcel_Click();
  QCOMPARE(prueba::ValorCelda(libro(), "A1"),
           QStringLiteral("Pacienes Atendidos x Ocupación,Previsión y fechas"));
  QCOMPARE(prueba::ValorCelda(libro(), "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-01-2021 a 30-04-2025 "
                          "Previsión: "));
  // "Otra" refills the occupations with none chosen: the level, then the professionals, the
  // payment forms and the occupations in one round trip.
  const int ocupaciones = w->LBocupaciones->count();
  const int formas = w->CBprevisiones->count();
  const auto antes = plat::BaseDeDatos::trafico();
  w->BOotraConsulta_Click();
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(2));
  QVERIFY(w->LBocupaciones->selectedItems().isEmpty());
  QVERIFY(w->FrameOcupacion->isEnabled());
  QCOMPARE(w->LBocupaciones->count(), ocupaciones);
  QCOMPARE(w->LBocupaciones->findItems(QStringLiteral("PROFESORA"), Qt::MatchExactly).size(), 1);
  QCOMPARE(w->CBprevisiones->count(), formas);
  QVERIFY(formas > 0);
  QCOMPARE(w->CBprofesionales->currentText(), kDoctor);
}

void TstVentanasDeInformes::pacientesPorAnamnesis() {
  entra(kMedico);
  auto* w = abre<tv::FRpacientesXanamnesisFechaYprevision>();
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("Te falta selecionar Anamnésis y/o Profesional")});
  QVERIFY(abierta(w));
  w->TXfechaHasta->setDate(QDate(2025, 4, 30));
  w->TXanamnesis->setText(QStringLiteral("100%"));
  w->BOprocesar_Click();
  QVERIFY(!w->TXanamnesis->isEnabled() && w->BOexcel->isEnabled());
  QCOMPARE(w->LBregistros->text(),
           QStringLiteral("Se encontraron 1 ocurrencias entre Diagnósticos e Indicaciones"));
  QCOMPARE(w->LBanuncios->text(), QStringLiteral("Fin del proceso"));
  QCOMPARE(filas(w->FGpacientes)[1].section('|', 1, 2),
           QStringLiteral("30-04-2025 23:30|ANA PÉREZ"));
  QCOMPARE(filas(w->FGpacientes)[1].section('|', 7, 7), QStringLiteral("DOLOR 100% LUMBAR"));
  w->BOexcel_Click();
  QCOMPARE(prueba::ValorCelda(libro(), "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-01-2021 a 30-04-2025   "
                          "(Anamnésis: 100%)  Previsión: "));
  w->BOotraConsulta_Click();
  dialogos_->limpia();
  w->TXanamnesis->setText(QStringLiteral("inexistente"));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("NO EXISTE INFORMACIÓN PARA EL CRITERIO SOLICITADO")});
  QCOMPARE(w->FGpacientes->Rows(), 1);
  QVERIFY(w->BOexcel->isEnabled());
}

void TstVentanasDeInformes::pacientesConLicencia() {
  entra(kMedico);
  auto* w = abre<tv::FRpacientesConLicenciaMedica>();
  QCOMPARE(w->TXabreviaturas->text(),
           QStringLiteral("licencia, licencia médica, licencia medica, LM, lm, L.M., l.medica, "
                          "lic.med., lic med"));
  w->TXfechaHasta->setDate(QDate(2025, 4, 30));
  w->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(),
           QStringList{
               QStringLiteral("Debes indicar desde donde obtener el registro de licencia médica")});
  QVERIFY(abierta(w));
  w->OPanamnesis->setChecked(true);
  w->BOprocesar_Click();
  QCOMPARE(w->TXabreviaturas->text(),
           QStringLiteral("licencia,licencia%médica,licencia%medica,LM,lm,L.M.,l.medica,"
                          "lic.med.,lic%med"));
  QVERIFY(!w->FRparametros->isEnabled() && !w->TXabreviaturas->isEnabled());
  const QStringList f = filas(w->FGHpacientes);
  QCOMPARE(f.size(), 4);
  QCOMPARE(f[1].section('|', 1, 1), QStringLiteral("30-04-2025 23:30"));
  QCOMPARE(f[1].section('|', 7, 7), QStringLiteral("lic med por 2 días"));
  QCOMPARE(f[3].section('|', 7, 7), QStringLiteral("SE EXTIENDE LICENCIA MÉDICA 5 DÍAS"));
  QVERIFY(w->BOexcel->isEnabled());
  w->BOexcel_Click();
  QCOMPARE(prueba::ValorCelda(libro(), "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 01-01-2021 a 30-04-2025 "
                          "(Licencias Médicas anotada en Anamnesis o indicaciones) Previsión: "));
  // "Otra" writes the default list again; the recorded sick leaves.
  w->TXabreviaturas->clear();
  w->BOotraConsulta_Click();
  QVERIFY(w->FRparametros->isEnabled());
  QCOMPARE(w->TXabreviaturas->text(), tv::FRpacientesConLicenciaMedica::AbreviaturasPorOmision());
  w->OPboton->setChecked(true);
  w->BOprocesar_Click();
  QCOMPARE(w->FGHpacientes->Rows(), 2);
  QCOMPARE(w->FGHpacientes->texto(1, 8), QStringLiteral("Licencia N° 1001"));
  // A trailing comma adds no abbreviation that finds everything.
  w->BOotraConsulta_Click();
  w->OPanamnesis->setChecked(true);
  w->TXabreviaturas->setText(QStringLiteral("xyz,"));
  w->BOprocesar_Click();
  QCOMPARE(w->FGHpacientes->Rows(), 1);
}

// The income of the year: numbers in the grid and the workbook, thousands separators on
// screen only.
void TstVentanasDeInformes::misIngresos() {
  entra(kMedico);
  auto* w = abre<tv::FRmisIngresos>();
  QCOMPARE(w->LBnombre->text(), kDoctor);
  QCOMPARE(w->COperiodos->count(), 2);
  QCOMPARE(w->COperiodos->currentText(), QStringLiteral("2025"));
  QVERIFY(w->CHestado->isChecked());
  QVERIFY(w->BOexcel->isEnabled() && !w->BOprocesar->isVisibleTo(w));
  // Active again: its colours and its level in one round trip, the year not computed again.
  const auto antes = plat::BaseDeDatos::trafico();
  w->Form_Activate();
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(1));
  QVERIFY(!w->descargado());
  QCOMPARE(filas(w->FGrecaudaciones),
           QStringList({"FORMA DE PAGO|Enero|Febrero|Marzo|Abril|Mayo|Junio|Julio|Agosto|"
                        "Septiembre|Octubre|Noviembre|Diciembre|TOT.ANUAL:",
                        "FONASA|50000||20000||||||||||70000",
                        "ISAPRE BANMÉDICA|10000|30000|||||||||||40000",
                        "TOTAL MENSUAL:|60000|30000|20000||||||||||110000"}));
  const QLocale chile(QLocale::Spanish, QLocale::Chile);
  QCOMPARE(tv::FRmisIngresos::FormatoMonto(QStringLiteral("110000"), chile),
           QStringLiteral("110.000"));
  QCOMPARE(tv::FRmisIngresos::FormatoMonto(QStringLiteral("0"), chile), QString());
  QCOMPARE(tv::FRmisIngresos::FormatoMonto(QStringLiteral("Enero"), chile),
           QStringLiteral("Enero"));
  w->BOexcel_Click();
  const QJsonObject l = libro();
  QCOMPARE(prueba::ValorCelda(l, "A1"), QStringLiteral("MIS INGRESOS"));
  QCOMPARE(prueba::ValorCelda(l, "A3"),
           QStringLiteral("Profesional: JUAN PÉREZ SOTO Período: 2025"));
  QVERIFY(l["celdas"].toObject()["N7"].toArray()[0].isDouble());
  QCOMPARE(prueba::ValorCelda(l, "N7"), QStringLiteral("110000"));
  // Only the reservations of a patient who came.
  w->CHestado->setChecked(false);
  QCOMPARE(filas(w->FGrecaudaciones)[2], QStringLiteral("ISAPRE BANMÉDICA|10000||||||||||||10000"));
  QCOMPARE(w->FGrecaudaciones->texto(3, 14), QStringLiteral("80000"));
  // The earlier year.
  w->COperiodos->setCurrentIndex(0);
  w->LlenaMisIngresos();
  QCOMPARE(filas(w->FGrecaudaciones)[1].section('|', 0, 0), QStringLiteral("FONASA"));
  QCOMPARE(w->FGrecaudaciones->texto(2, 14), QStringLiteral("5000"));
}

// Who sees which professionals, and a login without the window's permission row.
void TstVentanasDeInformes::accesoYListasPorNivel() {
  entra(kAdmin);
  auto* w = abre<tv::FRcuadroDeAtencionesmedicas>();
  QVERIFY(w->CBprofesionales->findText(kDoctor) >= 0);
  QVERIFY(w->CBprofesionales->findText(QStringLiteral("DRA. OLGA TORRES")) >= 0);
  QCOMPARE(w->CBprofesionales->currentIndex(), -1);
  w->CBprofesionales->setCurrentIndex(w->CBprofesionales->findText("DRA. OLGA TORRES"));
  rango(w, QDate(2025, 3, 1), QDate(2025, 4, 30));
  w->BOprocesar_Click();
  // The superuser's own payment-form list (PARTICULAR) plus the patient's ISAPRE BANMÉDICA.
  QCOMPARE(filas(w->FGcuadro).mid(1),
           QStringList({"PARTICULAR|||||||||||||", "ISAPRE BANMÉDICA|||1||||||||||1",
                        "TOTALES MENSUALES:|||1||||||||||1"}));
  w->BOsalir_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto* n = abre<tv::FRatencionesMedicas>();
  QVERIFY(n->CBprofesionales->count() >= 2);
  QCOMPARE(n->CBprofesionales->currentIndex(), 0);
  n->BOsalir_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The secretary (level 3) is offered the professionals of her centre, none chosen.
  prueba::reiniciaPrograma();
  entra(kSecretaria);
  auto* o = abre<tv::FRpacientesXocupacionPrevisionyFechas>();
  QCOMPARE(o->CBprofesionales->count(), 2);
  QCOMPARE(o->CBprofesionales->currentIndex(), -1);
  o->BOprocesar_Click();
  QCOMPARE(dialogos_->textos(), QStringList{QStringLiteral("DEBES SELECCIONAR UN PROFESIONAL")});
  o->BOsalir_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Without a professional of her own there is no income to show.
  dialogos_->limpia();
  auto* i = plat::Ventanas::de<tv::FRmisIngresos>();
  QVERIFY(i->descargado());
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral(
               "Oops !, encontré un problema en la relación usuario versus profesional")});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A login without the window's own permission row.
  prueba::reiniciaPrograma();
  base_->sql(
      QStringLiteral("DELETE FROM permisos WHERE login = 'medico@demo.cl' AND "
                     "nombre_formulario = 'FRatencionesMedicas'"));
  entra(kMedico);
  dialogos_->limpia();
  auto* x = plat::Ventanas::de<tv::FRatencionesMedicas>();
  QVERIFY(x->descargado());
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("Usted no está autorizado para utilizar esta opción")});
  QCOMPARE(dialogos_->mensajes().first().icono, QMessageBox::NoIcon);
}

// After the level's check, the professionals and the payment forms come in one round trip,
// the same lists as read one by one; the activation right after the load does not read the
// level again, a later one does and closes the window once its permission row is gone.
void TstVentanasDeInformes::listasEnUnViajeYPermisoAlVolver() {
  entra(kMedico);
  auto* w = abre<tv::FRcuadroDeAtencionesmedicas>();
  QVERIFY(abierta(w));
  const QStringList cuadro = filas(w->FGcuadro);
  QCOMPARE(cuadro.size(), 4);
  rango(w, QDate(2025, 3, 1), QDate(2025, 4, 30));
  w->BOprocesar_Click();
  QVERIFY(bloqueada(w));
  const auto antes = plat::BaseDeDatos::trafico();
  w->BOotraConsulta_Click();
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(2));
  QVERIFY(abierta(w));
  QCOMPARE(w->CBprofesionales->count(), 1);
  QCOMPARE(w->CBprofesionales->currentText(), kDoctor);
  QCOMPARE(filas(w->FGcuadro), cuadro);
  QVERIFY(dialogos_->textos().isEmpty());

  base_->sql(
      QStringLiteral("DELETE FROM permisos WHERE login = 'medico@demo.cl' AND "
                     "nombre_formulario = 'FRcuadroDeAtencionesmedicas'"));
  w->Form_Activate();
  QVERIFY(w->descargado());
  QCOMPARE(dialogos_->textos(),
           QStringList{QStringLiteral("Usted no está autorizado para utilizar esta opción")});
}

// A long query runs off the window's thread and stops when the user cancels it; a statement
// the server refuses is told once.
void TstVentanasDeInformes::consultaLargaSeCancela() {
  entra(kMedico);
  QWidget ventana;
  ventana.show();
  QElapsedTimer reloj;
  reloj.start();
  QTimer cancela;
  cancela.setInterval(50);
  bool vista = false;
  connect(&cancela, &QTimer::timeout, [&] {
    if (reloj.elapsed() < 800) return;
    for (auto* p : ventana.findChildren<QProgressDialog*>()) {
      vista = p->isVisible() && p->labelText() == tv::TextoConsultaLarga();
      // As the user does: the box's "Cancelar".
      if (auto* b = p->findChild<QPushButton*>()) b->click();
      cancela.stop();
    }
  });
  cancela.start();
  const auto r = tv::ConsultaLarga(&ventana, QStringLiteral("SELECT pg_sleep(60)"));
  QVERIFY(!r);
  QVERIFY(vista);
  QVERIFY(reloj.elapsed() < 20000);
  QVERIFY(dialogos_->textos().isEmpty());
  // The connection goes on working.
  const auto bien = tv::ConsultaLarga(&ventana, QStringLiteral("SELECT 1 AS uno"));
  QVERIFY(bien);
  QCOMPARE(bien->filas.valor(QStringLiteral("uno")).toInt(), 1);
  const auto mal = tv::ConsultaLarga(&ventana, QStringLiteral("SELECT 1/0"));
  QVERIFY(!mal);
  QCOMPARE(dialogos_->textos().size(), 1);
}

// The long queries of a session run on one connection of their own, opened by the first and
// kept for the next (which then costs one round trip), and cancelling one keeps it; another
// login gets a connection of his own: the kept one never answers for the previous login.
void TstVentanasDeInformes::consultaLargaConservaSuConexion() {
  entra(kMedico);
  QWidget ventana;
  const auto corre = [&](const QString& sql) {
    const auto r = tv::ConsultaLarga(&ventana, sql, {7});
    if (!r || r->filas.size() != 1) return QStringList();
    return QStringList{r->filas.texto(QStringLiteral("pid")),
                       r->filas.texto(QStringLiteral("rol"))};
  };
  const QString sql = QStringLiteral(
      "SELECT pg_backend_pid() AS pid, session_user::text AS rol, CAST(? AS integer) AS eco");
  const QString rolMedico =
      base_->valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {kMedico})
          .toString();
  const QStringList primera = corre(sql);
  QCOMPARE(primera.value(1), rolMedico);
  QVERIFY(primera.value(0) !=
          plat::BaseDeDatos::escalar(QStringLiteral("SELECT pg_backend_pid()")).toString());
  const auto antes = plat::BaseDeDatos::trafico();
  QCOMPARE(corre(sql), primera);
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(1));
  // A cancelled statement leaves the connection as it was.
  QTimer::singleShot(300, &ventana, [&] {
    for (auto* p : ventana.findChildren<QProgressDialog*>()) emit p->canceled();
  });
  QVERIFY(!tv::ConsultaLarga(&ventana, QStringLiteral("SELECT pg_sleep(30)")));
  QCOMPARE(corre(sql), primera);

  // The secretary logs in on the same program: her report is hers, on another connection,
  // and the doctor's is closed.
  entra(kSecretaria);
  const QStringList suya = corre(sql);
  QCOMPARE(suya.value(1),
           base_->valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {kSecretaria})
               .toString());
  QVERIFY(suya.value(0) != primera.value(0));
  QTRY_COMPARE(base_
                   ->valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"),
                           {primera.value(0).toInt()})
                   .toInt(),
               0);
  QVERIFY(dialogos_->textos().isEmpty());
}

// A report window opens the long queries' connection as it loads: the first run then finds it
// open (one round trip, no other server process), also when it comes while the connection is
// still opening; one opened ahead for a login never serves the next one.
void TstVentanasDeInformes::consultaLargaAbiertaDeAntemano() {
  const auto rolDe = [&](const QString& login) {
    return base_->valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login})
        .toString();
  };
  const auto procesos = [&](const QString& rol) {
    return base_
        ->valor(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = ?"), {rol})
        .toInt();
  };
  QWidget ventana;
  const QString sql = QStringLiteral("SELECT pg_backend_pid() AS pid, session_user::text AS rol");
  const QString medico = rolDe(kMedico), secretaria = rolDe(kSecretaria);

  entra(kMedico);
  QTRY_COMPARE(procesos(medico), 1);
  auto* w = abre<tv::FRatencionesMedicas>();
  QTRY_COMPARE(procesos(medico), 2);
  QTest::qWait(100);  // its hand-over to the window's thread
  const auto antes = plat::BaseDeDatos::trafico();
  const auto r = tv::ConsultaLarga(w, sql);
  QVERIFY(r);
  QCOMPARE(r->filas.texto(QStringLiteral("rol")), medico);
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(1));
  QCOMPARE(procesos(medico), 2);
  // With one kept, asking again opens nothing.
  tv::PreparaConsultaLarga();
  QTest::qWait(200);
  QCOMPARE(procesos(medico), 2);
  QCOMPARE(tv::ConsultaLarga(w, sql)->filas.texto(QStringLiteral("pid")),
           r->filas.texto(QStringLiteral("pid")));
  plat::Ventanas::descargaTodas();

  // A run right behind the opening waits for it and takes it: the session's process and that
  // one, no third.
  entra(kMedico);
  tv::PreparaConsultaLarga();
  const auto enCamino = tv::ConsultaLarga(&ventana, sql);
  QVERIFY(enCamino);
  QCOMPARE(enCamino->filas.texto(QStringLiteral("rol")), medico);
  QTest::qWait(200);
  QTRY_COMPARE(procesos(medico), 2);

  // Opened for the doctor, the secretary logs in before it is taken: her run is hers, and the
  // doctor's connections end.
  entra(kMedico);
  tv::PreparaConsultaLarga();
  entra(kSecretaria);
  const auto suya = tv::ConsultaLarga(&ventana, sql);
  QVERIFY(suya);
  QCOMPARE(suya->filas.texto(QStringLiteral("rol")), secretaria);
  QTRY_COMPARE(procesos(medico), 0);
  QVERIFY(dialogos_->textos().isEmpty());
}

// The window's own reads run once, on the shared connection, while the long statement is at
// work on its own: neither waits for the other.
void TstVentanasDeInformes::consultaLargaConTrabajoMientras() {
  entra(kMedico);
  QWidget ventana;
  int veces = 0;
  int activas = -1;
  const auto r =
      tv::ConsultaLarga(&ventana, QStringLiteral("SELECT 7 AS siete FROM pg_sleep(0.5)"), {}, [&] {
        ++veces;
        activas = plat::BaseDeDatos::escalar(
                      QStringLiteral("SELECT count(*)::int FROM pg_stat_activity WHERE state = "
                                     "'active' AND query LIKE 'SELECT 7 AS siete%'"))
                      .toInt();
      });
  QVERIFY(r);
  QCOMPARE(r->filas.valor(QStringLiteral("siete")).toInt(), 7);
  QCOMPARE(veces, 1);
  QCOMPARE(activas, 1);
  QVERIFY(dialogos_->textos().isEmpty());
}

QTEST_MAIN(TstVentanasDeInformes)
#include "tst_ventanasdeinformes.moc"
