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
// An amount of pesos as people write it: "1.500.000" (dots between groups of three digits) and
// "1500000" are both 1500000, a decimal comma rounds ("1.500,6" is 1501); any other text is
// read as ValorNumerico reads it, rounded. 0 when the text does not start with a number.
qint64 MontoEnPesos(const QString& texto);
// A value written as a number: plain decimal text.
QString TextoNumero(double valor);

}  // namespace tv
