#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the absences window, in one place.
class AusenciasBD {
 public:
  // The hours offered: fecha_agenda, hora_medica ("hh:mm"), dia_atencion, nombre_paciente,
  // Email, nombre_estado, IDreserva (0 for a free hour). tipo is "SD", "SR" or "DYR".
  static plat::Filas HorasParaAusencia(int centro, int profesional, const QDate& desde,
                                       const QDate& hasta, const QString& dia, const QString& tipo);

  struct Hora {
    QDate fecha;
    QTime hora;
    int idReserva = 0;
  };
  // Declares the professional absent at every hour given, all of them or none; answers how
  // many were declared.
  static int GrabaAusencias(int centro, int profesional, const QString& login, const QDate& hoy,
                            const QList<Hora>& horas);
};

}  // namespace tv
