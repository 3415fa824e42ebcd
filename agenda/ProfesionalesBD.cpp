/*
 * Holds the SQL behind the professional window, one parameterised statement per method. The
 * queries return rows for the window to show, while the lock, the check for another centre, the
 * profile update and the day writes are steps of a save. None of them opens a transaction, so the
 * caller has to group those steps and run them in order, lock first.
 */
#include "agenda/ProfesionalesBD.h"

namespace tv {

using plat::BaseDeDatos;

// Not limited to a network, so a login present in several gets one or more rows for each, ordered
// by network name.
plat::Filas ProfesionalesBD::ProfesionalDelLogin(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vusuariosprofesionales WHERE login = ? ORDER BY rda_nombre"),
      {login});
}

plat::Filas ProfesionalesBD::ProfesionalDeLaRed(int codigo, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vusuariosprofesionales "
                                              "WHERE codigo_profesional = ? AND rda_nombre = ?"),
                               {codigo, red});
}

plat::Filas ProfesionalesBD::CentrosDeLaRed(const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vcentrosdesaluddelarda "
                                              "WHERE rda_nombre = ? ORDER BY nombre_centro DESC"),
                               {red});
}

// The table has a row per day, so DISTINCT reduces a five-day week to one row per centre. The LEFT
// JOIN keeps a centre that has no entry in centros_de_salud, showing its code as the name; NULLS
// LAST is needed because PostgreSQL puts nulls first in descending order.
plat::Filas ProfesionalesBD::CentrosConHorario(int codigo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT h.codigo_centro, coalesce(c.nombre_centro, h.codigo_centro::text) "
                     "AS nombre_centro FROM (SELECT DISTINCT codigo_centro FROM "
                     "horario_profesionales WHERE codigo_profesional = ?) h "
                     "LEFT JOIN centros_de_salud c ON c.codigo_centro = h.codigo_centro "
                     "ORDER BY c.nombre_centro DESC NULLS LAST, h.codigo_centro"),
      {codigo});
}

// The rows come in no set order; the window places each one by its dia_atencion.
plat::Filas ProfesionalesBD::HorarioEnCentro(int codigo, int centro) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM horario_profesionales "
                                              "WHERE codigo_profesional = ? AND codigo_centro = ?"),
                               {codigo, centro});
}

// Network membership is tested in a subquery so that FOR UPDATE OF p locks just the profesionales
// row. The lock lasts until the transaction ends, so outside one it would protect nothing. False
// means that no row matched and nothing was locked.
bool ProfesionalesBD::BloqueaProfesionalDeLaRed(int codigo, const QString& red) {
  return !BaseDeDatos::consulta(
              QStringLiteral("SELECT p.codigo_profesional FROM profesionales p "
                             "WHERE p.codigo_profesional = ? AND EXISTS (SELECT 1 FROM "
                             "vusuariosprofesionales v WHERE v.codigo_profesional = "
                             "p.codigo_profesional AND v.rda_nombre = ?) FOR UPDATE OF p"),
              {codigo, red})
              .vacia();
}

bool ProfesionalesBD::TieneHorarioEnOtroCentro(int codigo, int centro) {
  return !BaseDeDatos::consulta(
              QStringLiteral("SELECT 1 FROM horario_profesionales "
                             "WHERE codigo_profesional = ? AND codigo_centro <> ? "
                             "LIMIT 1"),
              {codigo, centro})
              .vacia();
}

// The twelve values are bound by position and must keep the order of the function's parameters.
int ProfesionalesBD::ActualizaProfesional(const Perfil& p) {
  return BaseDeDatos::escalar(
             QStringLiteral(
                 "SELECT sp_actualiza_profesionales(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {p.codigo, p.tratamiento, p.nombre, p.rut, p.vrut, p.direccion, p.email, p.fono,
              p.celular, p.rcm, p.especialidad, p.activo})
      .toInt();
}

// Inserts the day or overwrites it when that professional, centre and day already exist, which
// requires a unique index on those three columns. An empty time becomes NULL through nullif and
// then 00:00 through coalesce, while 08:30 is stored as given. The centre is bound before the
// professional, the reverse of this method's parameters.
void ProfesionalesBD::GrabaDia(int codigo, int centro, const Dia& d) {
  BaseDeDatos::ejecuta(
      QStringLiteral(
          "INSERT INTO horario_profesionales (codigo_centro, codigo_profesional, dia_atencion, "
          "amcantidad_atenciones, amduracion_atencion, amdesde, amhasta, "
          "pmcantidad_atenciones, pmduracion_atencion, pmdesde, pmhasta) "
          "VALUES (?, ?, ?, ?, ?, coalesce(nullif(?, '')::time, '00:00'), "
          "coalesce(nullif(?, '')::time, '00:00'), ?, ?, coalesce(nullif(?, '')::time, '00:00'), "
          "coalesce(nullif(?, '')::time, '00:00')) "
          "ON CONFLICT (codigo_profesional, codigo_centro, dia_atencion) DO UPDATE SET "
          "amcantidad_atenciones = EXCLUDED.amcantidad_atenciones, "
          "amduracion_atencion = EXCLUDED.amduracion_atencion, amdesde = EXCLUDED.amdesde, "
          "amhasta = EXCLUDED.amhasta, pmcantidad_atenciones = EXCLUDED.pmcantidad_atenciones, "
          "pmduracion_atencion = EXCLUDED.pmduracion_atencion, pmdesde = EXCLUDED.pmdesde, "
          "pmhasta = EXCLUDED.pmhasta"),
      {centro, codigo, d.dia, d.amCantidad, d.amDuracion, d.amDesde, d.amHasta, d.pmCantidad,
       d.pmDuracion, d.pmDesde, d.pmHasta});
}

// A day with no stored row is not an error: the statement simply deletes nothing.
void ProfesionalesBD::BorraDia(int codigo, int centro, const QString& dia) {
  BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM horario_profesionales WHERE codigo_profesional "
                                      "= ? AND codigo_centro = ? AND dia_atencion = ?"),
                       {codigo, centro, dia});
}

}  // namespace tv
