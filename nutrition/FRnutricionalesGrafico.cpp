// The "Comparar" buttons: the patient's stored evaluations drawn over time, one line per
// measure of the frame.
#include <QRegularExpression>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <optional>

#include "comunes/ValorNumerico.h"
#include "nutrition/FRnutricionales.h"
#include "nutrition/NutricionBD.h"

namespace tv {
namespace {

// A value the chart can draw: a text that starts with a number ("," read as ".").
std::optional<double> numero(QString texto) {
  texto.replace(QLatin1Char(','), QLatin1Char('.'));
  static const QRegularExpression inicio(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
  if (!inicio.match(texto).hasMatch()) return std::nullopt;
  return ValorNumerico(texto);
}

qint64 momento(const QDate& d) { return QDateTime(d, QTime(0, 0)).toMSecsSinceEpoch(); }

// A new chart with the dates along the bottom, spanning the patient's evaluations (a day on
// either side, so that a single date still has room).
QChart* graficoDeFechas(const QString& titulo, const plat::Filas& filas, QDateTimeAxis** eje) {
  auto* g = new QChart;
  g->setTitle(titulo);
  g->setAnimationOptions(QChart::NoAnimation);
  // Beside the plot, where each measure's name is read whole.
  g->legend()->setAlignment(Qt::AlignRight);
  *eje = new QDateTimeAxis;
  // Few, short dates: the plot shares its width with the legend and a long label is cut.
  (*eje)->setFormat(QStringLiteral("dd-MM-yy"));
  (*eje)->setTickCount(3);
  (*eje)->setTitleText(QStringLiteral("Fecha medición"));
  g->addAxis(*eje, Qt::AlignBottom);
  if (!filas.vacia()) {
    const QDate ultima = filas.valor(0, QStringLiteral("fecha_consulta")).toDate();
    const QDate primera = filas.valor(filas.size() - 1, QStringLiteral("fecha_consulta")).toDate();
    (*eje)->setRange(QDateTime(primera.addDays(-1), QTime(0, 0)),
                     QDateTime(ultima.addDays(1), QTime(0, 0)));
  }
  return g;
}

}  // namespace

void FRnutricionales::BOcompararDatos_Click() {
  GraficaMedidas(QStringLiteral("Datos"), NutricionBD::ColumnasMedidas().mid(0, 7),
                 {QStringLiteral("Peso"), QStringLiteral("Estatura"), QStringLiteral("IMC"),
                  QStringLiteral("Peso habitual"), QStringLiteral("Peso mínimo aceptable"),
                  QStringLiteral("Peso ideal"), QStringLiteral("Peso máximo aceptable")});
}

void FRnutricionales::BOcompararAntropometria_Click() {
  GraficaMedidas(
      QStringLiteral("Antropometría"), NutricionBD::ColumnasMedidas().mid(7, 6),
      {QStringLiteral("Circunferencia de Cintura"), QStringLiteral("Circunferencia Braquial"),
       QStringLiteral("Pliegue Bicipital"), QStringLiteral("Pliegue Tricipital"),
       QStringLiteral("Pliegue SubEscapular"), QStringLiteral("Pliegue Suprailiaco")});
}

// The habits are entries of different lists but for the water, the one measure among them.
void FRnutricionales::BOcompararHabitos_Click() {
  GraficaMedidas(QStringLiteral("Hábitos"), {QStringLiteral("agua")},
                 {QStringLiteral("Agua (Litros)")});
}

void FRnutricionales::BOcompararAlimentacion_Click() { GraficaFrecuencias(); }

void FRnutricionales::GraficaMedidas(const QString& titulo, const QStringList& columnas,
                                     const QStringList& nombres) {
  QDateTimeAxis* ejeX = nullptr;
  QChart* g = graficoDeFechas(titulo, RsMediciones_, &ejeX);
  auto* ejeY = new QValueAxis;
  g->addAxis(ejeY, Qt::AlignLeft);
  std::optional<double> menor, mayor;
  for (int k = 0; k < columnas.size(); ++k) {
    auto* serie = new QLineSeries;
    serie->setName(nombres.value(k));
    serie->setPointsVisible(true);
    // Oldest first, so that the line runs forward in time.
    for (int r = RsMediciones_.size() - 1; r >= 0; --r) {
      const std::optional<double> v = numero(RsMediciones_.texto(r, columnas[k]));
      if (!v) continue;
      serie->append(momento(RsMediciones_.valor(r, QStringLiteral("fecha_consulta")).toDate()), *v);
      menor = std::min(menor.value_or(*v), *v);
      mayor = std::max(mayor.value_or(*v), *v);
    }
    if (serie->count() == 0) {
      delete serie;
      continue;
    }
    g->addSeries(serie);
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
  }
  if (g->series().isEmpty()) {
    g->setTitle(titulo + QStringLiteral(": el paciente no tiene mediciones grabadas"));
  } else {
    const double margen = qMax(1.0, (*mayor - *menor) * 0.1);
    ejeY->setRange(*menor - margen, *mayor + margen);
    ejeY->applyNiceNumbers();
  }
  QChart* antes = MSChart1->chart();
  MSChart1->setChart(g);
  delete antes;
}

// The food groups share one list of frequencies: each line climbs the list's entries, in the
// order the boxes show them.
void FRnutricionales::GraficaFrecuencias() {
  QDateTimeAxis* ejeX = nullptr;
  QChart* g = graficoDeFechas(QStringLiteral("Alimentación"), RsMediciones_, &ejeX);
  auto* ejeY = new QCategoryAxis;
  ejeY->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  for (int i = 0; i < CBfrutas->count(); ++i) ejeY->append(CBfrutas->itemText(i), i + 1);
  ejeY->setRange(0.5, CBfrutas->count() + 0.5);
  g->addAxis(ejeY, Qt::AlignLeft);
  const QStringList grupos = NutricionBD::ColumnasCodigos().mid(5);
  const QStringList nombres = {QStringLiteral("Frutas"),  QStringLiteral("Verduras"),
                               QStringLiteral("Lácteos"), QStringLiteral("Legumbres"),
                               QStringLiteral("Carnes"),  QStringLiteral("Embutidos"),
                               QStringLiteral("Azúcar")};
  for (int k = 0; k < grupos.size(); ++k) {
    auto* serie = new QLineSeries;
    serie->setName(nombres[k]);
    serie->setPointsVisible(true);
    for (int r = RsMediciones_.size() - 1; r >= 0; --r) {
      const QString codigo = RsMediciones_.texto(r, grupos[k]);
      int i = CBfrutas->count() - 1;
      while (i >= 0 && CBfrutas->codigo(i).toString() != codigo) --i;
      if (i < 0) continue;
      serie->append(momento(RsMediciones_.valor(r, QStringLiteral("fecha_consulta")).toDate()),
                    i + 1);
    }
    if (serie->count() == 0) {
      delete serie;
      continue;
    }
    g->addSeries(serie);
    serie->attachAxis(ejeX);
    serie->attachAxis(ejeY);
  }
  if (g->series().isEmpty())
    g->setTitle(QStringLiteral("Alimentación: el paciente no tiene mediciones grabadas"));
  QChart* antes = MSChart1->chart();
  MSChart1->setChart(g);
  delete antes;
}

}  // namespace tv
