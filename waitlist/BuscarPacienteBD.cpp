#include "waitlist/BuscarPacienteBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// The patient rows as the record lookup gives them: the record's columns, its number also as
// fic_id, and the payment form's name. Fixed text; the values are bound.
QString pacientes(const char* columnas, const char* condicion, const char* limite) {
  return QStringLiteral(
             "SELECT %1 FROM (SELECT f.*, f.ficha_paciente AS fic_id, "
             "fp.setfdp_nombre AS nombre_prevision FROM ficha_paciente f "
             "LEFT JOIN set_formasdepago fp ON fp.id = f.codigo_prevision) p "
             "WHERE %2 AND rda_nombre = ? ORDER BY nombre_paciente %3")
      .arg(QLatin1String(columnas), QLatin1String(condicion), QLatin1String(limite));
}

}  // namespace

plat::Filas BuscarPacienteBD::PorPalabra(const QString& palabra, const QString& red) {
  return BaseDeDatos::consulta(
      pacientes("nombre_paciente, codigo_prevision, rut_paciente, vrut_paciente, fic_id, "
                "telefono1_paciente, telefono2_paciente, email_paciente, direccion_paciente",
                "nombre_paciente ILIKE ?", "LIMIT 100"),
      {plat::PatronContiene(palabra), red});
}

plat::Filas BuscarPacienteBD::PorApellidos(const QString& apellidos, const QString& red) {
  return BaseDeDatos::consulta(pacientes("*", "nombre_paciente ILIKE ?", "LIMIT 120"),
                               {plat::PatronContiene(apellidos), red});
}

plat::Filas BuscarPacienteBD::PorRut(int rut, const QString& red) {
  return BaseDeDatos::consulta(pacientes("*", "rut_paciente = ?", ""), {rut, red});
}

}  // namespace tv
