/*
 * Runs the queries behind the record's PDF, plus the call that registers a generated record. Each
 * read takes the record number together with the network and matches both against ficha_paciente,
 * so a number from another network yields no rows. The network is compared as citext, which
 * ignores letter case. FichaPdf.cpp reads the results by column name, so the aliases here must
 * match the names used there.
 */
#include "record/FichaPdfBD.h"

namespace tv {

using plat::BaseDeDatos;

// The catalogues are joined with LEFT JOIN, so a code that a catalogue lacks blanks that one field
// instead of losing the patient. The sexual orientation goes further and falls back to the stored
// code: with f.sexo = 'X' and no catalogue row, the column sexo answers 'X'.
plat::Filas FichaPdfBD::Paciente(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT f.ficha_paciente, f.rda_ficha, f.ficha_historica, f.rut_paciente, "
          "f.vrut_paciente, coalesce(f.nombre_paciente, '') AS nombre_paciente, "
          "coalesce(f.nombre_social, '') AS nombre_social, f.fecnac_paciente, "
          "coalesce(o.nombre_orientacion_sexual, f.sexo, '') AS sexo, "
          "coalesce(e.nombre_ecivil, '') AS estado_civil, "
          "coalesce(f.direccion_paciente, '') AS direccion, "
          "coalesce(f.comuna_paciente, '') AS comuna, coalesce(r.reg_nombre, '') AS region, "
          "coalesce(f.telefono1_paciente, '') AS telefono1, "
          "coalesce(f.telefono2_paciente, '') AS telefono2, "
          "coalesce(f.email_paciente, '') AS email, "
          "coalesce(f.ocupacion_paciente, '') AS ocupacion, "
          "coalesce(p.setfdp_nombre, '') AS prevision, "
          "coalesce(f.grupo_sanguineo, '') AS grupo_sanguineo, f.fecha_ingreso, "
          "coalesce(t.cantidad_tabaco, '') AS tabaco, coalesce(oh.nivel_oh, '') AS oh, "
          "f.antecedentes, f.gestaciones, f.partos, f.abortos "
          "FROM ficha_paciente f "
          "LEFT JOIN orientaciones_sexuales o ON o.codigo_orientacion_sexual = f.sexo "
          "LEFT JOIN estado_civil e ON e.codigo_ecivil = f.codigo_ecivil "
          "LEFT JOIN regiones r ON r.reg_numero = f.reg_numero "
          "LEFT JOIN set_formasdepago p ON p.id = f.codigo_prevision "
          "LEFT JOIN tabaco t ON t.codigo_tabaco = f.codigo_tabaco "
          "LEFT JOIN consumo_oh oh ON oh.codigo_oh = f.codigo_oh "
          "WHERE f.ficha_paciente = ? AND f.rda_nombre = ?::citext"),
      {ficha, red});
}

// ficha_paciente is joined only to check the network, which the WHERE clause reads from there. The
// catalogue join is an inner one: an entry whose id is not in alergias is left out of the list.
plat::Filas FichaPdfBD::Alergias(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT ap.identificador_alergia AS alergia, a.descripcion "
                     "FROM alergias_paciente ap "
                     "JOIN alergias a ON a.identificador_alergia = ap.identificador_alergia "
                     "JOIN ficha_paciente f ON f.ficha_paciente = ap.ficha_paciente "
                     "WHERE ap.ficha_paciente = ? AND f.rda_nombre = ?::citext ORDER BY ap.id"),
      {ficha, red});
}

// Follows the same pattern as Alergias, including the inner join to the catalogue. The column
// oncologico comes from the catalogue, and problemasGES compares it with "Sí".
plat::Filas FichaPdfBD::GES(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT g.nombre_ges, g.oncologico FROM ges_paciente gp "
                     "JOIN problemas_ges g ON g.codigo_ges = gp.codigo_ges "
                     "JOIN ficha_paciente f ON f.ficha_paciente = gp.ficha_paciente "
                     "WHERE gp.ficha_paciente = ? AND f.rda_nombre = ?::citext ORDER BY gp.id"),
      {ficha, red});
}

// Professional and centre are LEFT JOINs, so a consultation stays in the record when either is not
// found; its name is then empty and prints as a dash. The heading that consultas() prints relies
// on the descending order.
plat::Filas FichaPdfBD::Consultas(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT c.fecha_consulta, coalesce(p.nombre_profesional, '') AS profesional, "
                     "coalesce(ce.nombre_centro, '') AS centro, c.temperatura_axilar, "
                     "c.presion_arterial, c.hgt, c.pulso, c.saturometria, c.peso, c.talla, c.imc, "
                     "c.motivo, c.anamnesis, c.examen_fisico, c.diagnostico, c.indicaciones "
                     "FROM consultas_paciente c "
                     "JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente "
                     "LEFT JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional "
                     "LEFT JOIN centros_de_salud ce ON ce.codigo_centro = c.codigo_centro "
                     "WHERE c.ficha_paciente = ? AND f.rda_nombre = ?::citext "
                     "ORDER BY c.fecha_consulta DESC"),
      {ficha, red});
}

QVariant FichaPdfBD::FichaGenerada(const QDate& hoy, const QString& red, qint64 ficha,
                                   qint64 usuario) {
  // The function is read like a table. The quotes around FICGEN_ID are needed because PostgreSQL
  // turns unquoted names into lower case. The values bind by position, so their order must follow
  // the function's parameters.
  return BaseDeDatos::escalar(
      QStringLiteral("SELECT \"FICGEN_ID\" FROM sp_ficha_generada_f(?, ?, ?, ?)"),
      {hoy, red, ficha, usuario});
}

}  // namespace tv
