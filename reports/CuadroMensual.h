#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/BaseDeDatos.h"
#include "platform/grid/FlexGrid.h"

namespace tv::CuadroMensual {

// The headings and widths of one window's cross table.
struct Estilo {
  QString formaDePago;
  QStringList meses;  // January to December
  QString anual;
  // Widths in twips of columns 1, 2 to 13 and 14; 0 keeps the grid's own width.
  int anchoForma = 0;
  int anchoMes = 0;
  int anchoAnual = 0;
};

inline constexpr int kColAnual = 14;
inline const QString kTotales = QStringLiteral("TOTALES MENSUALES:");

// Rebuilds the empty table: one row per payment form in the order given, then the totals row.
void Arma(plat::FlexGrid* g, const QStringList& formas, const Estilo& e);

// Counts every consultation once: in its payment form's row (a form that is not among the
// rows gets a row of its own, before the totals) and month column (from the date value), the
// row's annual cell, and the totals row. Cells that receive nothing stay empty.
void Acumula(plat::FlexGrid* g, const plat::Filas& consultas, const QString& columnaFecha,
             const QString& columnaForma);

}  // namespace tv::CuadroMensual
