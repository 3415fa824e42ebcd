/*
 * Turns requests about GES problems and notices into database statements whose values are bound to
 * markers rather than written into the text. The patient's problems and the centre's address each
 * have a builder for their statement, and the direct read runs that same statement, so both routes
 * ask for the same thing. Nothing is kept between calls.
 */
#include "documents/GESBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

// The function receives the pattern PatronContiene makes from the text, not the raw text.
plat::FilasConColumnas GESBD::BuscaGES(const QString& texto) {
  return BaseDeDatos::consultaConColumnas(BaseDeDatos::conexion(),
                                          QStringLiteral("SELECT * FROM sp_traeGES(?)"),
                                          {plat::PatronContiene(texto)});
}

plat::Sentencia GESBD::GESPacienteSql(qint64 rut, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traeGESpaciente(?, ?)"), {rut, red}};
}

plat::FilasConColumnas GESBD::GESPaciente(qint64 rut, const QString& red) {
  const plat::Sentencia s = GESPacienteSql(rut, red);
  return BaseDeDatos::consultaConColumnas(BaseDeDatos::conexion(), s.sql, s.parametros);
}

// Read by position, the address is column 0 and the comuna column 1. An unknown centre code gives
// no rows.
plat::Sentencia GESBD::DireccionCentroSql(qint64 centro) {
  return {QStringLiteral("SELECT direccion_centro, nombre_comuna FROM vcentrosdesaluddelarda "
                         "WHERE codigo_centro = ?"),
          {centro}};
}

plat::Filas GESBD::DireccionCentro(qint64 centro) {
  return BaseDeDatos::consulta(DireccionCentroSql(centro));
}

qint64 GESBD::GrabaConstancia(const ConstanciaGES& c) {
  auto b = [](bool v) { return QVariant(v ? 1 : 0); };
  // Values meet the markers by position, so this order must follow the call below:
  // fechaNotificacion is the 15th value and meets the 15th marker, which has no cast. Swapping two
  // flags such as correo and carta would raise no error and store each under the other.
  const QVariantList valores = {c.id,
                                c.centro,
                                c.rutNotifica,
                                c.ficha,
                                c.prevision,
                                c.codigoGES,
                                b(c.sospecha),
                                b(c.confirmacion),
                                b(c.etapificacion),
                                b(c.tratamiento),
                                b(c.seguimiento),
                                b(c.rehabilitacion),
                                b(c.presencial),
                                b(c.teleconsulta),
                                c.fechaNotificacion,
                                b(c.correo),
                                b(c.carta),
                                c.otros,
                                c.idRepresentante,
                                c.nombreRepresentante,
                                c.rutRepresentante,
                                c.dvRepresentante,
                                c.telefonoRepresentante,
                                c.emailRepresentante};
  // The flags travel as 1 or 0 to fit their smallint casts. The markers cast to integer take at
  // most 2147483647; a larger qint64 makes the statement fail instead of being cut short.
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_grabaconstanciaGES(?::bigint, ?::integer, ?::integer, "
                            "?::integer, ?, ?::integer, ?::smallint, ?::smallint, ?::smallint, "
                            "?::smallint, ?::smallint, ?::smallint, ?::smallint, ?::smallint, ?, "
                            "?::smallint, ?::smallint, ?, ?::bigint, ?, ?::integer, ?, ?, ?)"),
             valores)
      .toLongLong();
}

// The order of the rows comes from the function, as no ORDER BY is added here.
plat::FilasConColumnas GESBD::HistorialGES(qint64 ficha) {
  return BaseDeDatos::consultaConColumnas(
      BaseDeDatos::conexion(),
      QStringLiteral("SELECT * FROM sp_traeconstanciasGESfichapaciente(?)"), {ficha});
}

}  // namespace tv
