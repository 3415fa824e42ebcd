#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the two read-only windows over the reservations send: the history of a patient and
// the patients booked more than once on a day. Both keep to one care network.
class HistorialBD {
 public:
  // A result with its column names, also when it has no row (the grids show them).
  using Resultado = plat::FilasConColumnas;
  // The network's reservations of every date whose patient name holds the typed text (taken
  // literally), read on the history window's own connection.
  static Resultado HistorialPaciente(const QString& red, const QString& texto);
  // The network's patients with more than one reservation on the day, most reservations first.
  static Resultado Duplicados(const QDate& dia, const QString& red);
};

}  // namespace tv
