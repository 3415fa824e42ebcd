#include "waitlist/BuscarPacienteBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// A search that lists patients leaves an access row with what was searched.
plat::Filas Registrada(plat::Filas f, const QString& red, const QString& busqueda) {
  if (!f.vacia())
    BaseDeDatos::consulta(
        QStringLiteral("SELECT sp_registraacceso('BUSCA PACIENTES', ?, NULL, ?, ?)"),
        {red, busqueda, f.size()});
  return f;
}

}  // namespace

plat::Filas BuscarPacienteBD::PorPalabra(const QString& palabra, const QString& red) {
  return Registrada(
      BaseDeDatos::consulta(
          QStringLiteral("SELECT nombre_paciente, codigo_prevision, rut_paciente, vrut_paciente, "
                         "fic_id, telefono1_paciente, telefono2_paciente, email_paciente, "
                         "direccion_paciente FROM sp_buscapacientes(?, ?, 100)"),
          {plat::PatronContiene(palabra), red}),
      red, palabra);
}

plat::Filas BuscarPacienteBD::PorApellidos(const QString& apellidos, const QString& red) {
  return Registrada(
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_buscapacientes(?, ?, 120)"),
                            {plat::PatronContiene(apellidos), red}),
      red, apellidos);
}

plat::Filas BuscarPacienteBD::PorRut(int rut, const QString& red) {
  return Registrada(
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vficha_paciente WHERE rut_paciente = "
                                           "? AND rda_nombre = ? ORDER BY nombre_paciente"),
                            {rut, red}),
      red, QStringLiteral("RUT ") + QString::number(rut));
}

}  // namespace tv
