#pragma once
#include <QString>
#include <QVariant>

namespace tv {

// Hours are shown and stored as "hh:mm".
inline const QString kFormatoHora = QStringLiteral("HH:mm");

// "hh:mm" of an hour written "h:mm", "hh:mm" or "hh:mm:ss"; empty when the text is no hour.
QString FormatoHora(const QString& texto);
// The same for a value read from the database: a time column or its text.
QString FormatoHora(const QVariant& v);

}  // namespace tv
