// The patient's age, the consultation's body-mass index and the chart of the stored ones.
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QLocale>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QValueAxis>

#include <cmath>

#include "comunes/Conexion.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "platform/graficos/EjeEntero.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {
namespace {

constexpr int kPuntosIMC = 12;
// Marks on the index axis: few enough to write apart in the chart's height.
constexpr int kIntervalosIMC = 4;

// The leading number of a text with "." as its decimal point (0 when it has none): a decimal
// comma ends the number.
double valorDecimal(const QString& texto) {
  static const QRegularExpression numero(
      QStringLiteral("\\A\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
  const auto m = numero.match(texto);
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// At most two decimals, a half going to the even neighbour, as the workstation writes numbers.
QString dosDecimales(double v) {
  const double centesimos = std::nearbyint(v * 100.0);  // default rounding: half to even
  QString t = QLocale::system().toString(centesimos / 100.0, 'f', 2);
  const QChar punto = QLocale::system().decimalPoint().at(0);
  if (t.contains(punto)) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(punto)) t.chop(1);
  }
  return t;
}

}  // namespace

qint16 FRfichaMedica2024::CalculaDiasFebrero(qint16 ano) { return ano % 4 == 0 ? 29 : 28; }

QString FRfichaMedica2024::CalculaEdad(const QDate& nacimiento) const {
  return CalculaEdadAl(nacimiento, QDate::currentDate());
}

QString FRfichaMedica2024::CalculaEdadAl(const QDate& b, const QDate& t) const {
  if (b > t) return QStringLiteral("Fecha de Nacimiento Invalida");
  const int m = 12 * (t.year() - b.year()) + (t.month() - b.month());
  int anos = m / 12;
  int meses = m % 12;
  int dias;
  if (t.day() >= b.day()) {
    dias = t.day() - b.day();
  } else {
    int largo;
    switch (t.month()) {
      case 1:
      case 2:
      case 4:
      case 6:
      case 8:
      case 9:
      case 11:
        largo = 31;
        break;
      case 3:
        largo = CalculaDiasFebrero(static_cast<qint16>(t.year()));
        break;
      default:
        largo = 30;
    }
    dias = t.day() + (largo - b.day());
    --meses;
    if (meses == -1) {
      meses = 11;
      --anos;
    }
    // A birth day beyond the end of the borrowed month (born on the 31st, today the 1st of
    // March): count the days from the last monthly anniversary instead of going negative.
    if (dias < 0) dias = b.addMonths(12 * anos + meses).daysTo(t);
  }
  QString texto =
      anos == 1 ? QStringLiteral("1 año ") : QString::number(anos) + QStringLiteral(" años ");
  if (flag(sesion().parametros.gRsParametrosUsuario,
           QStringLiteral("parusu_edad_con_meses_y_dias"))) {
    texto += QString::number(meses) +
             (meses == 1 ? QStringLiteral(" mes y ") : QStringLiteral(" meses y "));
    texto += QString::number(dias) + (dias == 1 ? QStringLiteral(" dia") : QStringLiteral(" dias"));
  }
  return texto;
}

void FRfichaMedica2024::CalculaIMC() {
  const double peso = valorDecimal(TXpeso->text());
  const double talla = valorDecimal(TXtalla->text());
  if (peso > 0 && talla > 0) {
    imc_ = peso / talla / talla * 10000.0;
    LBimc->setText(dosDecimales(imc_));
  }
  GraficaIMC();
}

void FRfichaMedica2024::GraficaIMC() {
  plat::Filas f;
  const qint64 ficha = numeroFicha_;
  if (!ConReintento([&] { f = FichaMedicaBD::ImcConsultas(ficha, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  puntosIMC_ = QVector<QVariant>(kPuntosIMC);
  // The database gives the latest twelve; more would have no place.
  for (int i = 0; i < f.size() && i < kPuntosIMC; ++i)
    puntosIMC_[i] = valorDecimal(f.texto(i, QStringLiteral("IMC")));
  DibujaIMC();
}

// A record emptied shows no values: the chart is only drawn again for a patient with
// consultations, and the next one must not see the last one's.
void FRfichaMedica2024::LimpiaGraficoIMC() {
  puntosIMC_ = QVector<QVariant>(kPuntosIMC);
  if (serieIMC_) DibujaIMC();
}

void FRfichaMedica2024::DibujaIMC() {
  QChart* grafico = GRimc->chart();
  grafico->setTitle(QStringLiteral("Evolución del IMC"));
  grafico->legend()->hide();
  if (!serieIMC_) construyeGraficoIMC();
  QList<QPointF> puntos;
  double maximo = 0;
  for (int i = 0; i < kPuntosIMC; ++i)
    if (!puntosIMC_[i].isNull()) {
      puntos << QPointF(i + 1, puntosIMC_[i].toDouble());
      maximo = std::max(maximo, puntosIMC_[i].toDouble());
    }
  // The same series and axes take the new values: a redraw never leaves the old axes behind.
  serieIMC_->replace(puntos);
  auto* y = static_cast<QValueAxis*>(grafico->axes(Qt::Vertical).constFirst());
  // Room above the highest point for its value.
  plat::ejeEntero(y, 0, maximo > 0 ? maximo * 1.15 : 40.0, kIntervalosIMC);
}

// The chart's one line of values and its two axes, made once: the twelve positions along the
// bottom, the index on the left.
void FRfichaMedica2024::construyeGraficoIMC() {
  QChart* grafico = GRimc->chart();
  serieIMC_ = new QLineSeries;
  serieIMC_->setObjectName(QStringLiteral("serieIMC"));
  serieIMC_->setPointsVisible(true);
  serieIMC_->setPointLabelsVisible(true);
  serieIMC_->setPointLabelsFormat(QStringLiteral("@yPoint"));
  // The first point sits on the left edge: its value is drawn whole, past the plot's border.
  serieIMC_->setPointLabelsClipping(false);
  // Twelve values side by side: a smaller type keeps them apart.
  QFont letra = serieIMC_->pointLabelsFont();
  letra.setPointSizeF(letra.pointSizeF() * 0.8);
  serieIMC_->setPointLabelsFont(letra);
  grafico->addSeries(serieIMC_);
  auto* x = new QValueAxis;
  x->setRange(1, kPuntosIMC);
  x->setTickCount(kPuntosIMC);
  x->setLabelFormat(QStringLiteral("%d"));
  auto* y = new QValueAxis;
  grafico->addAxis(x, Qt::AlignBottom);
  grafico->addAxis(y, Qt::AlignLeft);
  serieIMC_->attachAxis(x);
  serieIMC_->attachAxis(y);
}

bool FRfichaMedica2024::ValidaHora(const QString& hora) const {
  return hora.size() == 8 && hora.at(2) == QLatin1Char(':');
}

}  // namespace tv
