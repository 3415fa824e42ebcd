#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The four lookup lists of the nutrition evaluation that their editor changes.
enum class TablaNutricional { Actividad, Digestion, Frecuencias, ValoresMedida };

// What the editor of the nutrition lists sends. The table is always one of the four, named by
// the program, never by a text the user typed; every row belongs to the session's network.
class TablasNutricionalesBD {
 public:
  // The network's rows of the table, code and name, in name order, with the column names.
  static plat::FilasConColumnas Lista(TablaNutricional t, const QString& red);
  // Renames the row of that code; when there is none (new, or deleted meanwhile), adds the
  // name as a new row with the next code of the sequence. Answers the row's code.
  static qint64 Graba(TablaNutricional t, const QVariant& codigo, const QString& nombre,
                      const QString& red);
  // Whether a stored nutrition evaluation holds the entry (its code, or for a measurement
  // value its text).
  static bool EnUso(TablaNutricional t, qint64 codigo);
  static void Elimina(TablaNutricional t, qint64 codigo, const QString& red);
};

}  // namespace tv
