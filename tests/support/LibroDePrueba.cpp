/*
 * Reads a workbook back through a Python script that prints one JSON object, which is then parsed
 * here; ValorCelda picks single values out of that object.
 */
#include "tests/support/LibroDePrueba.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace prueba {

QJsonObject LeeLibro(const QString& ruta, bool conVacias) {
  // Column 36 is AJ (26 + 10), the least width covered when empty cells are wanted. A formula cell
  // yields its formula text, since data_only is not set. default=str turns values JSON lacks, such
  // as dates, into text.
  static const char* script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
con_vacias = sys.argv[2] == "1"
celdas = {}
filas = ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=max(36, ws.max_column)) \
    if con_vacias else ws.iter_rows()
for fila in filas:
    for c in fila:
        if con_vacias or c.value is not None:
            celdas[c.coordinate] = [c.value, bool(c.font.b), c.font.name, c.font.sz]
anchos = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
print(json.dumps({"celdas": celdas, "anchos": anchos, "max_fila": ws.max_row}, default=str))
)";
  QProcess p;
  // Debian's python, which has openpyxl (the one first on PATH may not).
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"), QString::fromUtf8(script), ruta,
           conVacias ? QStringLiteral("1") : QStringLiteral("0")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    qFatal("openpyxl: %s", p.readAllStandardError().constData());
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QString ValorCelda(const QJsonObject& libro, const QString& celda) {
  // A missing cell gives an empty array, whose at(0) is undefined and ends as "".
  const QJsonValue v = libro[QStringLiteral("celdas")].toObject()[celda].toArray().at(0);
  // QString::number keeps six significant digits: 12.0 becomes "12", but 1234567 becomes
  // "1.23457e+06". A boolean cell gives "".
  return v.isDouble() ? QString::number(v.toDouble()) : v.toString();
}

}  // namespace prueba
