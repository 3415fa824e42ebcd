#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace plat {

// A text placed in one cell (0-based row and column), besides the table.
struct CeldaXlsx {
  int fila = 0;
  int columna = 0;
  QString texto;
};

// One sheet to write: up to three bold title lines from A1, then a table of texts from the
// first row after them. A text that is a plain number is written as a number, so the sheet
// can add it up; everything else stays text.
struct HojaXlsx {
  QStringList titulos;
  int primeraFilaTabla = 4;  // 1-based, as the sheet shows it
  QList<QStringList> filas;
  // Cells written one by one, each with the sheet's font.
  QList<CeldaXlsx> celdas;
  // Width of each column in the sheet's character units; a value below 0 keeps the default.
  QList<double> anchos;
  // Font of the whole sheet (titles included); empty keeps the workbook's default.
  QString fuente;
  double tamanoFuente = 0;
};

// Writes a new workbook with that one sheet. Answers false with the reason in *error.
bool escribeLibroXlsx(const QString& ruta, const HojaXlsx& hoja, QString* error);

}  // namespace plat
