#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// A flag of a parameter row is on only when its value is the whole number 1.
bool esFlag(const QVariant& v);
// The flag of a column of the first row of a kept parameter row.
bool flag(const plat::Filas& filas, const QString& columna);

// Reads the user parameters of gLogin into gRsParametrosUsuario. Without a row the user is
// told; at the entry (alEntrar) or with none read before the program ends, later the session
// keeps the row it holds.
void LeeParametrosUsuario(bool alEntrar = false);

}  // namespace tv
