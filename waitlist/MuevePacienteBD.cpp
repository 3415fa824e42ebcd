#include "waitlist/MuevePacienteBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas MuevePacienteBD::HorasDisponibles(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traehorasdisponibles(?, ?, ?)"),
                               {centro, profesional, dia});
}

MuevePacienteBD::Movida MuevePacienteBD::MueveReserva(int id, const QDate& dia,
                                                      const QString& hora) {
  const int r =
      BaseDeDatos::escalar(QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, ?, ?)"),
                           {id, dia, hora})
          .toInt();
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
