#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the clinical record window, in one place.
class FichaMedicaBD {
 public:
  // The login's user and professional in the network: nombre_rol, nombre, codigo_profesional.
  static plat::Filas UsuarioSesion(const QString& login, const QString& red);

  // The catalogues of the patient's coded data (name column, code column).
  // nombre_prevision, CODIGO_PREVISION: the payment forms that the second login offers.
  static plat::Filas Previsiones(const QString& login, const QString& loginProfesional);
  static plat::Filas OrientacionSexual();  // nombre_orientacion_sexual, codigo_orientacion_sexual
  static plat::Filas EstadoCivil();        // nombre_ecivil, codigo_ecivil
  static plat::Filas Regiones();           // reg_nombre, reg_numero
  static plat::Filas Tabaco();             // cantidad_tabaco, codigo_tabaco
  static plat::Filas OH();                 // nivel_oh, codigo_oh

  // The BMI values (column IMC) of the record's consultations for its chart, oldest first.
  static plat::Filas ImcConsultas(qint64 ficha, const QString& red);
};

}  // namespace tv
