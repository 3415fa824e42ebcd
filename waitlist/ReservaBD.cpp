/*
 * Runs the lookups a booking needs (services, insurers, patient, free hours, missed appointments)
 * and then stores the booking through one database function. Values travel as bound parameters in
 * placeholder order, so each list must follow its statement's argument order. The Sql methods
 * return statement and values without running them, and their partners execute exactly that.
 */
#include "waitlist/ReservaBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas ReservaBD::PrestacionesOrdenadas(bool porNombre) {
  // A bound parameter cannot name a sort column, so the flag picks between two fixed texts.
  return BaseDeDatos::consulta(
      porNombre ? QStringLiteral("Select * from prestaciones order by nombre_prestacion ")
                : QStringLiteral("Select * from prestaciones order by codigo_prestacion "));
}

plat::Filas ReservaBD::PrestacionPorCodigo(int codigo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM prestaciones WHERE CODIGO_PRESTACION = ?"), {codigo});
}

plat::Filas ReservaBD::LoginDelProfesional(int codigoProfesional) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT login FROM vusuariosprofesionales WHERE codigo_profesional = ? "
                     "ORDER BY usu_id"),
      {codigoProfesional});
}

plat::Filas ReservaBD::Previsiones2(const QString& login, const QString& login2) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeprevisiones2(?, ?)"),
                               {login, login2});
}

plat::Filas ReservaBD::BuscaPaciente(int rut, const QString& vrut, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_buscapaciente(?, ?, ?)"),
                               {rut, vrut, red});
}

plat::Filas ReservaBD::NombreEnMaestro(int rut) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT mae_nombre FROM maestro WHERE mae_rut = ?"),
                               {rut});
}

int ReservaBD::TomaRutPaciente() {
  // Not a plain read: the call takes a number, so call it only when one is needed. A NULL answer
  // would come back as 0.
  return BaseDeDatos::escalar(QStringLiteral("SELECT sp_tomarutpaciente()")).toInt();
}

plat::Sentencia ReservaBD::HorasDisponiblesSql(int centro, int profesional, const QDate& dia) {
  // MuevePacienteBD sends this same call, so a change to the function's arguments must be made in
  // both classes.
  return {QStringLiteral("SELECT * FROM sp_traehorasdisponibles(?, ?, ?)"),
          {centro, profesional, dia}};
}

plat::Filas ReservaBD::HorasDisponibles(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(HorasDisponiblesSql(centro, profesional, dia));
}

plat::Sentencia ReservaBD::FichasDelPacienteEnLaRdaSql(int rut, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traefichasdelpacienteenlarda(?, ?)"), {rut, red}};
}

plat::Filas ReservaBD::FichasDelPacienteEnLaRda(int rut, const QString& red) {
  return BaseDeDatos::consulta(FichasDelPacienteEnLaRdaSql(rut, red));
}

plat::Sentencia ReservaBD::IncumplimientosSql(const QDate& dia, int rut, int ficha,
                                              const QString& nombre, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_chequeaincumplimientosdelpaciente(?, ?, ?, ?, ?)"),
          {dia, rut, ficha, nombre, red}};
}

plat::Filas ReservaBD::Incumplimientos(const QDate& dia, int rut, int ficha, const QString& nombre,
                                       const QString& red) {
  return BaseDeDatos::consulta(IncumplimientosSql(dia, rut, ficha, nombre, red));
}

plat::Filas ReservaBD::EstadoPorNombre(const QString& nombre) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM estado_lista_espera WHERE nombre_estado = ?"), {nombre});
}

namespace {
// Flattens a booking into 33 values whose order is the contract with sp_grabareserva, not the
// order of the struct's declarations. Swapping two entries of compatible types would store them in
// each other's place without an error here. The bool electronico goes as 1 or 0.
QVariantList valoresDe(const ReservaBD::Reserva& r) {
  return {r.id,           r.centro, r.profesional, r.fecha,
          r.hora,         r.ficha,  r.nombre,      r.tipo,
          r.prevision,    r.estado, r.motivo,      r.revision,
          r.valor,        r.email,  r.prestacion,  r.bono,
          r.fono,         r.rut,    r.vrut,        r.electronico ? 1 : 0,
          r.referido,     r.login,  r.llegada,     r.nombrePrestacion,
          r.temperatura,  r.hgt,    r.presion,     r.pulso,
          r.saturometria, r.peso,   r.talla,       r.imc,
          r.edicion};
}
}  // namespace

int ReservaBD::GrabaReserva(const Reserva& r, const QString& nombreComoSeDigito) {
  QVariantList v = valoresDe(r);
  // The typed name goes first and shifts the rest by one: id becomes the 2nd argument and
  // electronico, 20th in the list, the 21st. That makes 1 + 33 = 34 values for 34 placeholders; a
  // new field needs a value, a placeholder and a function argument together.
  v.prepend(nombreComoSeDigito);
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_grabareserva(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             v)
      .toInt();
}

}  // namespace tv
