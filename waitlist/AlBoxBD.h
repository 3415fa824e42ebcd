#pragma once
#include <QDate>
#include <QString>

namespace tv {

// What "Al box" sends: the reservation moved to the in-the-box state.
class AlBoxBD {
 public:
  static int CambiaEstadoAEnElBox(int ficha, const QString& red, const QDate& fecha,
                                  const QString& hora, int profesional, const QString& nivel,
                                  int id, const QString& nombre);
};

}  // namespace tv
