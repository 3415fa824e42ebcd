/*
 * Builds the statements for finding a free hour and moving a reservation to it, and turns the
 * database's numeric answer into a Movida. Each Sql method only pairs text with its values; the
 * method beside it runs that pair.
 */
#include "waitlist/MuevePacienteBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Sentencia MuevePacienteBD::HorasDisponiblesSql(int centro, int profesional,
                                                     const QDate& dia) {
  return {QStringLiteral("SELECT * FROM sp_traehorasdisponibles(?, ?, ?)"),
          {centro, profesional, dia}};
}

plat::Filas MuevePacienteBD::HorasDisponibles(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(HorasDisponiblesSql(centro, profesional, dia));
}

plat::Sentencia MuevePacienteBD::MueveReservaSql(int id, const QDate& dia, const QString& hora) {
  return {QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, ?, ?)"), {id, dia, hora}};
}

MuevePacienteBD::Movida MuevePacienteBD::MueveReserva(int id, const QDate& dia,
                                                      const QString& hora) {
  // A NULL answer becomes 0 through toInt, so it ends as NoExiste, as does a code outside 1 to 4;
  // 3 gives HoraTomada.
  const int r = BaseDeDatos::escalar(MueveReservaSql(id, dia, hora)).toInt();
  switch (r) {
    case 1:
      return Movida::Movida;
    case 2:
      return Movida::EstadoNoPermite;
    case 3:
      return Movida::HoraTomada;
    case 4:
      return Movida::EnEdicion;
    default:
      return Movida::NoExiste;
  }
}

}  // namespace tv
