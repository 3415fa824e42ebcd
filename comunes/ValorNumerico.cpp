/*
 * Reads the number that starts a text, giving 0 when there is none, and writes numbers back as
 * text.
 */
#include "comunes/ValorNumerico.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tv {

double ValorNumerico(const QString& texto) {
  int i = 0;
  const int n = texto.size();
  while (i < n && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t'))) ++i;
  const int inicio = i;
  if (i < n && (texto[i] == QLatin1Char('+') || texto[i] == QLatin1Char('-'))) ++i;
  bool digitos = false, punto = false;
  for (; i < n; ++i) {
    // isDigit also accepts other scripts' digits; the limit keeps ASCII ones only.
    if (texto[i].isDigit() && texto[i].unicode() < 128) {
      digitos = true;
    } else if (texto[i] == QLatin1Char('.') && !punto) {
      punto = true;
    } else {
      break;
    }
  }
  if (!digitos) return 0;
  bool ok = false;
  const double v = texto.mid(inicio, i - inicio).toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

int ValorEntero(const QString& texto) {
  const double v = std::trunc(ValorNumerico(texto));
  // Converting an out-of-range double to int is undefined, so such a value gives 0 instead.
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return 0;
  return static_cast<int>(v);
}

qint64 NumeroInicial(const QString& texto) {
  // Eighteen digits always fit in qint64; further ones are left unread.
  static const QRegularExpression numero(QStringLiteral("\\A\\s*([+-]?[0-9]{1,18})"));
  const auto m = numero.match(texto);
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3.
QString TextoNumero(double valor) { return QString::number(valor, 'g', 15); }

}  // namespace tv
