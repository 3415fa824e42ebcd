// The dashboard: the professional's attentions per month in the current year and the two
// before it, and per payment form in a year the user picks. Shown while CHdashboard is ticked.
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QValueAxis>

#include "comunes/Conexion.h"
#include "comunes/ValorNumerico.h"
#include "platform/graficos/EjeEntero.h"
#include "platform/graficos/VistaDeGrafico.h"
#include "platform/windows/Nombrado.h"
#include "shell/FRmenu.h"
#include "shell/FRmenuPanelesBD.h"

namespace tv {
namespace {

const QStringList kMeses{QStringLiteral("Ene"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                         QStringLiteral("Abr"), QStringLiteral("May"), QStringLiteral("Jun"),
                         QStringLiteral("Jul"), QStringLiteral("Ago"), QStringLiteral("Sep"),
                         QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dic")};

// Room for twelve month names side by side under a chart, and marks a chart this high can
// write apart.
constexpr int kAnchoMinimo = 520;
constexpr int kAltoMinimo = 150;
constexpr int kIntervalos = 4;

// Each chart keeps one series of bars and its two axes for the whole run: a new filling changes
// their values, so no axis is ever drawn over an old one.
QChartView* nuevoGrafico(const QString& nombre) {
  auto* grafico = new QChart;
  grafico->setAnimationOptions(QChart::NoAnimation);
  grafico->legend()->hide();
  grafico->setMargins(QMargins(2, 2, 2, 2));
  grafico->setBackgroundRoundness(0);
  auto* serie = new QBarSeries;
  serie->append(new QBarSet(QString()));
  grafico->addSeries(serie);
  auto* ejeX = new QBarCategoryAxis;
  auto* ejeY = new QValueAxis;
  grafico->addAxis(ejeX, Qt::AlignBottom);
  grafico->addAxis(ejeY, Qt::AlignLeft);
  serie->attachAxis(ejeX);
  serie->attachAxis(ejeY);
  plat::ejeEntero(ejeY, 0, 0, kIntervalos);
  auto* vista = plat::nombrado(new QChartView(grafico), nombre);
  vista->setRenderHint(QPainter::Antialiasing);
  plat::sinActivacion(vista);
  vista->setMinimumSize(kAnchoMinimo, kAltoMinimo);
  return vista;
}

// One bar per label, on a count axis of whole numbers.
void dibuja(QChartView* vista, const QString& titulo, const QStringList& etiquetas,
            const QList<qreal>& valores) {
  QChart* grafico = vista->chart();
  grafico->setTitle(titulo);
  auto* serie = static_cast<QBarSeries*>(grafico->series().constFirst());
  QBarSet* barras = serie->barSets().constFirst();
  barras->setLabel(titulo);
  barras->remove(0, barras->count());
  barras->append(valores);
  auto* ejeX = static_cast<QBarCategoryAxis*>(grafico->axes(Qt::Horizontal).constFirst());
  ejeX->clear();
  ejeX->append(etiquetas);
  qreal maximo = 0;
  for (qreal v : valores) maximo = qMax(maximo, v);
  plat::ejeEntero(static_cast<QValueAxis*>(grafico->axes(Qt::Vertical).constFirst()), 0, maximo,
                  kIntervalos);
}

}  // namespace

void FRmenu::construyeDashBoard() {
  kit::marco(FrameDashBoard, QStringLiteral("Dashboard"));
  auto* rejilla = new QGridLayout(FrameDashBoard);
  auto* fila = new QHBoxLayout;
  kit::etiqueta(Label15, QStringLiteral("Selecciona año:"));
  fila->addWidget(Label15);
  fila->addWidget(CBanos);
  fila->addStretch();
  GRatencionesAnoActual = nuevoGrafico(QStringLiteral("GRatencionesAñoActual"));
  GRatencionesAnoAnterior = nuevoGrafico(QStringLiteral("GRatencionesAñoAnterior"));
  GRatencionesAnoAntepenultimo = nuevoGrafico(QStringLiteral("GRatencionesAñoAntepenultimo"));
  GRatencionesXprevisionAnoActual = nuevoGrafico(QStringLiteral("GRatencionesXprevisionAñoActual"));
  // One chart under the other: each as wide as the frame, so that twelve month names fit
  // side by side.
  rejilla->setVerticalSpacing(4);
  rejilla->addLayout(fila, 0, 0);
  rejilla->addWidget(GRatencionesAnoActual, 1, 0);
  rejilla->addWidget(GRatencionesAnoAnterior, 2, 0);
  rejilla->addWidget(GRatencionesAnoAntepenultimo, 3, 0);
  rejilla->addWidget(GRatencionesXprevisionAnoActual, 4, 0);
  FrameDashBoard->hide();
  if (auto* raiz = qobject_cast<QBoxLayout*>(centralWidget()->layout()))
    raiz->addWidget(FrameDashBoard, 2);

  FrameRDA->layout()->addWidget(LBano);

  connect(CBanos, &QComboBox::activated, this, [this] { CBanos_Click(); });
}

void FRmenu::CHdashboard_Click() { DashBoard(); }

void FRmenu::DashBoard() {
  if (CHdashboard->isChecked()) {
    FrameDashBoard->show();
    LlenaDashBoard();
  } else {
    FrameDashBoard->hide();
  }
}

void FRmenu::LlenaDashBoard() {
  ConReintento(
      [this] {
        const int ano = QDate::currentDate().year();
        anoActual = QString::number(ano);
        anoAnterior = ano - 1;
        anoAntepenultimo = qint16(ano - 2);
        anoElegido = ano;
        LBano->setText(anoActual);
        const plat::Filas anos =
            paneles::AnosConAtenciones(ValorEntero(LBcodigoProfesional->text()));
        CBanos->clear();
        CBanos->addItem(anoActual);
        for (int i = 0; i < anos.size(); ++i)
          CBanos->addItem(anos.texto(i, QStringLiteral("ano_consulta")));
        CBanos->setCurrentIndex(0);
        GraficaAtencionesAnoActual();
        GraficaAtencionesAnoAnterior();
        GraficaAtencionesAnoAntepenultimo();
        GraficaAtencionesPorFormaDePago();
      },
      Transaccion::Ninguna);
}

void FRmenu::graficaMeses(QChartView* grafico, int ano) {
  grafico->hide();
  const plat::Filas f = paneles::AtencionesPorMes(ValorEntero(LBcodigoProfesional->text()), ano);
  QList<qreal> valores(12, 0);
  for (int i = 0; i < f.size(); ++i) {
    const int mes = f.valor(i, QStringLiteral("mes_consulta")).toInt();
    if (mes >= 1 && mes <= 12) valores[mes - 1] = f.valor(i, QStringLiteral("cantidad")).toDouble();
  }
  dibuja(grafico, QStringLiteral("Atenciones año ") + QString::number(ano), kMeses, valores);
  grafico->show();
}

void FRmenu::GraficaAtencionesAnoActual() {
  graficaMeses(GRatencionesAnoActual, anoActual.toInt());
}
void FRmenu::GraficaAtencionesAnoAnterior() { graficaMeses(GRatencionesAnoAnterior, anoAnterior); }
void FRmenu::GraficaAtencionesAnoAntepenultimo() {
  graficaMeses(GRatencionesAnoAntepenultimo, anoAntepenultimo);
}

void FRmenu::GraficaAtencionesPorFormaDePago() {
  GRatencionesXprevisionAnoActual->hide();
  const plat::Filas f =
      paneles::AtencionesPorFormaDePago(ValorEntero(LBcodigoProfesional->text()), anoElegido);
  // Only the payment forms of the year are drawn, at most twelve.
  QStringList etiquetas;
  QList<qreal> valores;
  for (int i = 0; i < f.size() && i < 12; ++i) {
    etiquetas << f.texto(i, QStringLiteral("nombre_prevision"));
    valores << f.valor(i, QStringLiteral("cantidad")).toDouble();
  }
  dibuja(GRatencionesXprevisionAnoActual, QStringLiteral("Atenciones por forma de pago "),
         etiquetas, valores);
  GRatencionesXprevisionAnoActual->show();
}

void FRmenu::CBanos_Click() {
  anoElegido = ValorEntero(CBanos->currentText());
  ConReintento([this] { GraficaAtencionesPorFormaDePago(); }, Transaccion::Ninguna);
}

}  // namespace tv
