#pragma once
#include <QString>

namespace tv {

// The number a user typed: the leading number of the text (leading blanks skipped, an optional
// sign, digits and a decimal point), 0 when the text does not start with one.
double ValorNumerico(const QString& texto);
// The same, as a whole number (the fraction dropped): codes, counts and minutes.
int ValorEntero(const QString& texto);
// The leading number of a text, as a typed number is read (0 when it has none).
qint64 NumeroInicial(const QString& texto);
// A value written as a number: plain decimal text.
QString TextoNumero(double valor);

}  // namespace tv
