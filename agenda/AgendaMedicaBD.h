#pragma once
#include <QDate>
#include <QString>
#include <QTime>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the correction window of bookable hours, in one place.
class AgendaMedicaBD {
 public:
  static plat::Filas Profesional(int codigo);
  static plat::Filas ProfesionalesDeLaRed(const QString& red);
  static plat::Filas CentrosDelProfesional(int codigo);
  static plat::Filas CentrosDeLaRed(const QString& red);
  // One row per hour of the day, by start: fecha_agenda, hora_medica, minutos_de_duracion,
  // nombre_paciente (null when free), ID.
  static plat::Filas HorasDelDia(int centro, int profesional, const QDate& fecha);

  // The answers of the server: the hour's id (0 = that start exists already, kSinDuracion =
  // refused for a length that is not a positive number of minutes).
  static constexpr int kSinDuracion = -1;
  static int InsertaHora(int centro, int profesional, const QDate& fecha, const QTime& hora,
                         int minutos, const QString& dia, const QString& login);
  enum Resultado { NoExiste = 0, Hecho = 1, Reservada = 2, HoraTomada = 3 };
  static Resultado ActualizaHora(int id, const QTime& hora, const QString& login);
  static Resultado EliminaHora(int centro, int profesional, const QDate& fecha, const QTime& hora);
};

}  // namespace tv
