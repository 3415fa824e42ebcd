#pragma once
// A second care network on the same server as the demo one: a centre, a patient, and its
// administrator "jefe@otra.cl", an account of its own that may log in with the password given.
#include <QString>

#include "platform/db/BaseDeDatos.h"
#include "tests/support/BaseDePrueba.h"

namespace prueba {

// Answers the administrator's login role.
inline QString creaOtraRed(BaseDePrueba& base, const QString& clave) {
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                     "VALUES ('Otra Red', 'jefe@otra.cl', 1)"));
  base.sql(
      QStringLiteral("INSERT INTO centros_de_salud(rda_nombre, nombre_centro, "
                     "direccion_centro) VALUES ('Otra Red', 'CENTRO OTRO', '')"));
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, "
                     "nombre_rol) VALUES ('jefe@otra.cl', 7654321, '6', 'JEFE OTRO', '', 0, "
                     "(SELECT min(nombre_rol) FROM roles))"));
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                     "rda_aceptado, rda_activo) VALUES ('jefe@otra.cl', 'Otra Red', 4, 1, 1)"));
  base.sql(
      QStringLiteral("INSERT INTO ficha_paciente(rda_nombre, rut_paciente, vrut_paciente, "
                     "nombre_paciente) VALUES ('Otra Red', 5555555, '5', 'PACIENTE OTRO')"));
  base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'jefe@otra.cl'"),
           {plat::BaseDeDatos::verificadorClave(clave, base.conexion())});
  return base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = 'jefe@otra.cl'"))
      .toString();
}

}  // namespace prueba
