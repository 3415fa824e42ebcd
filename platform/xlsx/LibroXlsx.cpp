#include "platform/xlsx/LibroXlsx.h"

#include <QRegularExpression>

#include <xlsxwriter.h>

namespace plat {
namespace {

// Whole numbers without a leading zero and decimals with a point: what the sheet would have
// taken as a number when pasted. Leading zeros ("007"), RUTs with their digit and dates stay
// text.
bool comoNumero(const QString& t, double* v) {
  static const QRegularExpression numero(
      QStringLiteral("\\A-?(0|[1-9][0-9]{0,14})(\\.[0-9]+)?\\z"));
  if (!numero.match(t).hasMatch()) return false;
  bool ok = false;
  *v = t.toDouble(&ok);
  return ok;
}

}  // namespace

bool escribeLibroXlsx(const QString& ruta, const HojaXlsx& hoja, QString* error) {
  const QByteArray nombre = ruta.toLocal8Bit();
  lxw_workbook* libro = workbook_new(nombre.constData());
  if (!libro) {
    if (error) *error = QStringLiteral("No se pudo crear la planilla %1.").arg(ruta);
    return false;
  }
  lxw_worksheet* h = workbook_add_worksheet(libro, nullptr);
  const QByteArray fuente = hoja.fuente.toUtf8();
  auto conFuente = [&](lxw_format* f) {
    if (!fuente.isEmpty()) format_set_font_name(f, fuente.constData());
    if (hoja.tamanoFuente > 0) format_set_font_size(f, hoja.tamanoFuente);
    return f;
  };
  lxw_format* titulo = conFuente(workbook_add_format(libro));
  format_set_bold(titulo);
  lxw_format* celda = (fuente.isEmpty() && hoja.tamanoFuente <= 0)
                          ? nullptr
                          : conFuente(workbook_add_format(libro));

  for (int c = 0; c < hoja.anchos.size(); ++c) {
    const double ancho = hoja.anchos[c] < 0 ? LXW_DEF_COL_WIDTH : hoja.anchos[c];
    worksheet_set_column(h, lxw_col_t(c), lxw_col_t(c), ancho, celda);
  }
  for (int i = 0; i < hoja.titulos.size(); ++i)
    worksheet_write_string(h, lxw_row_t(i), 0, hoja.titulos[i].toUtf8().constData(), titulo);

  auto escribe = [&](lxw_row_t r, lxw_col_t c, const QString& t) {
    if (t.isEmpty()) {
      if (celda) worksheet_write_blank(h, r, c, celda);
      return;
    }
    double v = 0;
    if (comoNumero(t, &v))
      worksheet_write_number(h, r, c, v, celda);
    else
      worksheet_write_string(h, r, c, t.toUtf8().constData(), celda);
  };
  const lxw_row_t base = lxw_row_t(qMax(1, hoja.primeraFilaTabla) - 1);
  for (int f = 0; f < hoja.filas.size(); ++f) {
    const QStringList& fila = hoja.filas[f];
    for (int c = 0; c < fila.size(); ++c) escribe(base + lxw_row_t(f), lxw_col_t(c), fila[c]);
  }
  for (const CeldaXlsx& c : hoja.celdas) escribe(lxw_row_t(c.fila), lxw_col_t(c.columna), c.texto);
  const lxw_error rc = workbook_close(libro);
  if (rc != LXW_NO_ERROR) {
    if (error)
      *error = QStringLiteral("No se pudo escribir la planilla %1 (%2).")
                   .arg(ruta, QString::fromUtf8(lxw_strerror(rc)));
    return false;
  }
  return true;
}

}  // namespace plat
