#pragma once
#include <QJsonObject>
#include <QString>

namespace prueba {

// The first sheet of an .xlsx as openpyxl reads it back: {"celdas": {"A1": [value, bold, font
// name, font size], ...}, "anchos": {"A": width, ...} (only widths that were set),
// "max_fila": n}. Without `conVacias` only cells holding a value are listed; with it, every
// cell of columns A to AJ down to the last row (an empty one with a null value). Fails the
// test program when the file cannot be read.
QJsonObject LeeLibro(const QString& ruta, bool conVacias = false);

// The value of one cell of what LeeLibro read, as text ("" when it is empty or missing).
QString ValorCelda(const QJsonObject& libro, const QString& celda);

}  // namespace prueba
