/*
 * Rewrites an hour as "HH:mm", trying each accepted layout in turn: "7:05" becomes "07:05",
 * "14:30:59" loses its seconds, and "25:00" gives an empty text.
 */
#include "comunes/Horas.h"

#include <QTime>

namespace tv {

QString FormatoHora(const QString& texto) {
  const QString t = texto.trimmed();
  QTime h = QTime::fromString(t, kFormatoHora);
  if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("H:mm"));
  if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
  return h.isValid() ? h.toString(kFormatoHora) : QString();
}

QString FormatoHora(const QVariant& v) {
  // Values that do not convert to a valid time are parsed as text.
  if (v.canConvert<QTime>() && v.toTime().isValid()) return v.toTime().toString(kFormatoHora);
  return FormatoHora(v.toString());
}

}  // namespace tv
