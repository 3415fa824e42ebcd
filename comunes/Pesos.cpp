/*
 * Turns whole pesos into grouped text and such text back into a number.
 */
#include "comunes/Pesos.h"

#include "comunes/ValorNumerico.h"

namespace tv {

QString FormatoPesos(qint64 pesos) {
  const bool negativo = pesos < 0;
  // Digit by digit from the right: no locale decides the separator.
  quint64 resto = negativo ? 0 - static_cast<quint64>(pesos) : static_cast<quint64>(pesos);
  QString cifras;
  int enGrupo = 0;
  // Runs at least once, so that 0 still yields a digit.
  do {
    // The dot waits for a further digit, so 123456 gives 123.456 without a leading dot.
    if (enGrupo == 3) {
      cifras.prepend(QLatin1Char('.'));
      enGrupo = 0;
    }
    cifras.prepend(QLatin1Char(static_cast<char>('0' + resto % 10)));
    resto /= 10;
    ++enGrupo;
  } while (resto > 0);
  return (negativo ? QStringLiteral("-$") : QStringLiteral("$")) + cifras;
}

qint64 PesosDeTexto(const QString& texto) {
  QString limpio = texto;
  for (const QChar c : {QChar('$'), QChar('.'), QChar(','), QChar(' ')}) limpio.remove(c);
  return NumeroInicial(limpio);
}

}  // namespace tv
