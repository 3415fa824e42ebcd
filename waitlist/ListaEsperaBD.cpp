/*
 * Holds the waiting list's SQL and runs it through BaseDeDatos with bound parameters. Several
 * queries come as a pair: a method ending in Sql builds the statement without running it, so that
 * it can be sent ahead with others, and its partner runs that same statement. Two methods join
 * several small reads into a single row to save round trips. No state is kept between calls.
 */
#include "waitlist/ListaEsperaBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas ListaEsperaBD::HorarioDelProfesional(int codigoProfesional) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vprofesionalesconhorarioycentro WHERE codigo_profesional = ?"),
      {codigoProfesional});
}

// The text lives in this one place, so a statement sent ahead and the one run by Prestaciones
// cannot drift apart.
plat::Sentencia ListaEsperaBD::PrestacionesSql() {
  return {QStringLiteral("SELECT * FROM sp_traeprestaciones()"), {}};
}

plat::Filas ListaEsperaBD::Prestaciones() { return BaseDeDatos::consulta(PrestacionesSql()); }

plat::Sentencia ListaEsperaBD::EstadosListaEsperaSql() {
  return {QStringLiteral("SELECT * FROM sp_traeestadolistaespera()"), {}};
}

plat::Filas ListaEsperaBD::EstadosListaEspera() {
  return BaseDeDatos::consulta(EstadosListaEsperaSql());
}

// Only the year and month of the date are sent: 15 March 2024 becomes "2024-03", so any day of the
// month gives the same count.
plat::Filas ListaEsperaBD::HorasCreadasEnElPeriodo(int centro, int profesional, const QDate& mes) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_cuentahorascreadasenelperiodo(?, ?, ?)"),
      {centro, profesional, mes.toString(QStringLiteral("yyyy-MM"))});
}

// The one-row table on the left of the join guarantees a row even when the login has no
// professional; the name and code are then null, while the schedule flag and the month's hours are
// still filled. The professional's code is bound twice, first for the schedule and then for the
// hours.
plat::Sentencia ListaEsperaBD::AperturaDelMedicoSql(int codigoProfesional, const QString& login,
                                                    int centro, const QDate& mes) {
  return {
      QStringLiteral(
          "SELECT EXISTS (SELECT 1 FROM vprofesionalesconhorarioycentro WHERE codigo_profesional "
          "= ?) AS tiene_horario, (SELECT c.horas FROM sp_cuentahorascreadasenelperiodo(?, ?, ?) "
          "c) AS horas_del_mes, u.nombre_profesional, u.codigo_profesional FROM (SELECT 1) s "
          "LEFT JOIN sp_traeusuarioprofesional(?) u ON true"),
      {codigoProfesional, centro, codigoProfesional, mes.toString(QStringLiteral("yyyy-MM")),
       login}};
}

plat::Filas ListaEsperaBD::AperturaDelMedico(int codigoProfesional, const QString& login,
                                             int centro, const QDate& mes) {
  return BaseDeDatos::consulta(AperturaDelMedicoSql(codigoProfesional, login, centro, mes));
}

// The centre's rdacds_id does not depend on the professional, so it repeats on each row, and is
// null when the centre is not in the view. The ordinality keeps the order in which the function
// returned the professionals. The centre is bound first because its mark comes first in the text,
// ahead of the function's four arguments.
plat::Sentencia ListaEsperaBD::ProfesionalesDelDiaYCentroSql(const QString& nivel,
                                                             const QString& login, const QDate& dia,
                                                             const QString& red, int centro) {
  return {
      QStringLiteral("SELECT p.nombre_profesional, p.codigo_profesional, (SELECT v.rdacds_id FROM "
                     "vcentrosyrdadelprofesional v WHERE v.codigo_centro = ? LIMIT 1) AS "
                     "rdacds_id FROM sp_traeleeprofesionales2(?, ?, ?, ?) WITH ORDINALITY p "
                     "ORDER BY p.ordinality"),
      {centro, nivel, login, dia, red}};
}

plat::Filas ListaEsperaBD::ProfesionalesDelDiaYCentro(const QString& nivel, const QString& login,
                                                      const QDate& dia, const QString& red,
                                                      int centro) {
  return BaseDeDatos::consulta(ProfesionalesDelDiaYCentroSql(nivel, login, dia, red, centro));
}

// Calls the same function as the query above, with its own columns and without the centre's id.
plat::Filas ListaEsperaBD::ProfesionalesDelDia(const QString& nivel, const QString& login,
                                               const QDate& dia, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeleeprofesionales2(?, ?, ?, ?)"),
                               {nivel, login, dia, red});
}

plat::Filas ListaEsperaBD::ProfesionalDelUsuario(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeusuarioprofesional(?)"),
                               {login});
}

// May return several rows for one centre, as there is no limit here; the subquery in
// ProfesionalesDelDiaYCentroSql takes just one.
plat::Filas ListaEsperaBD::IdCentroEnRda(int centro) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT rdacds_id FROM vcentrosyrdadelprofesional WHERE codigo_centro = ?"),
      {centro});
}

plat::Sentencia ListaEsperaBD::ListaDeEsperaSql(int centro, int profesional, const QDate& dia) {
  return {QStringLiteral("SELECT * FROM sp_traelistadeesperafull(?, ?, ?)"),
          {centro, profesional, dia}};
}

plat::Filas ListaEsperaBD::ListaDeEspera(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(ListaDeEsperaSql(centro, profesional, dia));
}

plat::Sentencia ListaEsperaBD::PoneFichaAListaDeEsperaSql(int centro, int profesional,
                                                          const QDate& dia, const QString& red) {
  return {QStringLiteral("SELECT sp_ponefichaalistadeespera(?, ?, ?, ?)"),
          {centro, profesional, dia, red}};
}

// Called for its effect in the database: the result of the SELECT is dropped, and a caller learns
// nothing from it beyond an error.
void ListaEsperaBD::PoneFichaAListaDeEspera(int centro, int profesional, const QDate& dia,
                                            const QString& red) {
  BaseDeDatos::consulta(PoneFichaAListaDeEsperaSql(centro, profesional, dia, red));
}

// Gives the full rows of the function that DatosDelDiaSql condenses into a single text.
plat::Filas ListaEsperaBD::HorasLibres(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_traehorasmedicasversuslistadeespera(?, ?, ?)"),
      {centro, profesional, dia});
}

plat::Filas ListaEsperaBD::Ausencias(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeausencias(?, ?, ?)"),
                               {centro, profesional, dia});
}

plat::Filas ListaEsperaBD::NotaDelDia(const QDate& dia, int profesional) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traenotasagenda(?, ?)"),
                               {dia, profesional});
}

// Returns one row whatever the day holds. The hours are joined in the function's own order, such
// as "08:00,08:30"; a null hour leaves an empty place between commas, and a day without hours
// gives null. The inner coalesce turns a null name or note into an empty text, so the two flags
// are false only when there was no row at all. Function columns are named by position, so a column
// added to one of them must be added here too. The note's function takes the day before the
// professional, the reverse of the others.
plat::Sentencia ListaEsperaBD::DatosDelDiaSql(int centro, int profesional, const QDate& dia) {
  return {
      QStringLiteral(
          "SELECT (SELECT string_agg(coalesce(to_char(h.hora_medica, 'HH24:MI'), ''), ',' "
          "ORDER BY h.n) FROM "
          "sp_traehorasmedicasversuslistadeespera(?, ?, ?) WITH ORDINALITY h(hora_medica, "
          "minutos_de_duracion, n)) AS horas, a.nombre_del_avisador IS NOT NULL AS hay_ausencia, "
          "a.nombre_del_avisador, n.nota IS NOT NULL AS hay_nota, n.nota FROM (SELECT 1) s LEFT "
          "JOIN LATERAL (SELECT coalesce(x.nombre_del_avisador, '') AS nombre_del_avisador FROM "
          "sp_traeausencias(?, ?, ?) WITH ORDINALITY x(nombre_del_avisador, fecha_aviso, n) "
          "ORDER BY x.n LIMIT 1) a ON true LEFT JOIN LATERAL (SELECT coalesce(y.nota, '') AS "
          "nota FROM sp_traenotasagenda(?, ?) WITH ORDINALITY y(nota, n) ORDER BY y.n LIMIT 1) "
          "n ON true"),
      {centro, profesional, dia, centro, profesional, dia, dia, profesional}};
}

plat::Filas ListaEsperaBD::DatosDelDia(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(DatosDelDiaSql(centro, profesional, dia));
}

// Takes two dates of the same type, the note's day and then the current one from the caller, so
// swapping them would compile unnoticed.
void ListaEsperaBD::GrabaNota(int rdacdsId, const QDate& dia, int profesional, const QString& login,
                              const QDate& hoy, const QString& nota) {
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabanotasagenda(?, ?, ?, ?, ?, ?)"),
                        {rdacdsId, dia, profesional, login, hoy, nota});
}

// Stores one access row of the fixed kind EXPORTA, with null as the third argument. The caller
// passes the number of data rows, without the heading, and should call this before the data goes
// out.
void ListaEsperaBD::RegistraExportacion(const QString& red, const QString& detalle, int filas) {
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT sp_registraacceso('EXPORTA', ?, NULL, ?, ?)"),
                              {red, detalle, filas});
}

}  // namespace tv
