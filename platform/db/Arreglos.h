#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace plat {

// A PostgreSQL array literal bound as one parameter (CAST(? AS text[])): each text quoted, its
// quotes and backslashes escaped, so that commas, braces, spaces and accents stay in their
// element.
inline QString ArregloDeTextos(const QStringList& textos) {
  QStringList partes;
  for (QString t : textos) {
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    partes << QLatin1Char('"') + t + QLatin1Char('"');
  }
  return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The same for whole numbers (CAST(? AS integer[]) or bigint[]).
template <typename Entero>
QString ArregloDeEnteros(const QList<Entero>& numeros) {
  QStringList partes;
  for (Entero n : numeros) partes << QString::number(n);
  return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

}  // namespace plat
