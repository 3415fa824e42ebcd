#include "waitlist/BuscarPacienteBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas BuscarPacienteBD::PorPalabra(const QString& palabra, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_paciente, codigo_prevision, rut_paciente, vrut_paciente, "
                     "fic_id, telefono1_paciente, telefono2_paciente, email_paciente, "
                     "direccion_paciente FROM sp_buscapacientes(?, ?, 100)"),
      {plat::PatronContiene(palabra), red});
}

plat::Filas BuscarPacienteBD::PorApellidos(const QString& apellidos, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_buscapacientes(?, ?, 120)"),
                               {plat::PatronContiene(apellidos), red});
}

plat::Filas BuscarPacienteBD::PorRut(int rut, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vficha_paciente WHERE rut_paciente = "
                                              "? AND rda_nombre = ? ORDER BY nombre_paciente"),
                               {rut, red});
}

}  // namespace tv
