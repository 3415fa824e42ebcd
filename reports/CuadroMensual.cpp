#include "reports/CuadroMensual.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

namespace tv::CuadroMensual {
namespace {

void suma(plat::FlexGrid* g, int fila, int col) {
  g->setTexto(fila, col, QString::number(g->texto(fila, col).toLongLong() + 1));
}

// The row of a payment form, matched exactly by its name; a new one before the totals row
// when none has it.
int filaDe(plat::FlexGrid* g, const QString& forma) {
  const int totales = g->Rows() - 1;
  for (int f = 1; f < totales; ++f)
    if (g->texto(f, 1) == forma) return f;
  g->insertRow(totales);
  g->setTexto(totales, 0, QString());
  g->setTexto(totales, 1, forma);
  return totales;
}

}  // namespace

void Arma(plat::FlexGrid* g, const QStringList& formas, const Estilo& e) {
  g->clear();
  g->setCols(kColAnual + 1);
  g->setRows(1);
  g->setTexto(0, 1, e.formaDePago);
  for (int m = 0; m < 12; ++m) g->setTexto(0, m + 2, e.meses.value(m));
  g->setTexto(0, kColAnual, e.anual);
  g->setColWidth(0, 0);
  if (e.anchoForma) g->setColWidth(1, e.anchoForma);
  for (int c = 2; c < kColAnual && e.anchoMes; ++c) g->setColWidth(c, e.anchoMes);
  if (e.anchoAnual) g->setColWidth(kColAnual, e.anchoAnual);
  // The twelve months and the year side by side when the screen has the room: a table that
  // opens on January and February alone hides where the counts are.
  int ancho = g->verticalHeader()->isVisible() ? g->verticalHeader()->width() : 0;
  for (int c = 0; c <= kColAnual; ++c) ancho += g->columnWidth(c);
  ancho += g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth();
  const QScreen* pantalla = QGuiApplication::primaryScreen();
  const int disponible = pantalla ? pantalla->availableGeometry().width() - 80 : ancho;
  g->setMinimumWidth(qMin(ancho, disponible));
  g->setRows(formas.size() + 2);
  for (int i = 0; i < formas.size(); ++i) g->setTexto(i + 1, 1, formas[i]);
  g->setTexto(formas.size() + 1, 1, kTotales);
}

void Acumula(plat::FlexGrid* g, const plat::Filas& consultas, const QString& columnaFecha,
             const QString& columnaForma) {
  for (int i = 0; i < consultas.size(); ++i) {
    const QVariant v = consultas.valor(i, columnaFecha);
    const int mes =
        v.metaType().id() == QMetaType::QDate ? v.toDate().month() : v.toDateTime().date().month();
    if (mes < 1 || mes > 12) continue;
    const int fila = filaDe(g, consultas.texto(i, columnaForma));
    const int totales = g->Rows() - 1;
    suma(g, fila, mes + 1);
    suma(g, fila, kColAnual);
    suma(g, totales, mes + 1);
    suma(g, totales, kColAnual);
  }
}

}  // namespace tv::CuadroMensual
