#pragma once
#include <QString>

namespace plat {

// A LIKE/ILIKE pattern that finds the typed text anywhere, the text taken literally: its own
// "%", "_" and backslash are escaped with PostgreSQL's default LIKE escape (the backslash).
inline QString PatronContiene(const QString& texto) {
  QString t;
  t.reserve(texto.size() + 2);
  t += QLatin1Char('%');
  for (QChar c : texto) {
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
      t += QLatin1Char('\\');
    t += c;
  }
  t += QLatin1Char('%');
  return t;
}

}  // namespace plat
