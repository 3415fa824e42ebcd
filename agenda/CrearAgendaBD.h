#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The generation's statements.
class CrearAgendaBD {
 public:
  static plat::Filas CentrosDelProfesional(int codigo);
  static plat::Filas CentrosDeLaRed(const QString& red, const QString& login, const QString& nivel);
  static plat::Filas ProfesionalConHorario(int codigo);
  static plat::Filas ProfesionalesDelCentro(int centro);
  // Answers the number of hours made.
  static int CreaHorasMedicas(int mes, int ano, int centro, int profesional);
};

}  // namespace tv
