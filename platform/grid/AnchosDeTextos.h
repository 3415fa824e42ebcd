#pragma once
#include <QHash>
#include <QString>

namespace plat {

// The room texts take in one context (a font at a resolution, and whatever else changes a
// text's room there), kept for the whole run: the same names, dates and states come back in
// every window a session opens. A context past 50,000 texts starts again. The reference holds
// until the next call.
QHash<QString, int>& anchosDeTextos(const QString& contexto);

}  // namespace plat
