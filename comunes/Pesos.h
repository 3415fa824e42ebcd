#pragma once
#include <QString>

namespace tv {

// A peso amount as the documents print it: "$", the whole pesos with "." between groups of
// three digits and no decimals ("$0", "$500", "$1.234.567"; a debt as "-$1.500").
QString FormatoPesos(qint64 pesos);

// An amount as a user or a formatted cell writes it: "$", ".", "," and blanks are dropped and
// the leading whole number read (0 when there is none), so "$1.234.567" gives 1234567.
qint64 PesosDeTexto(const QString& texto);

}  // namespace tv
