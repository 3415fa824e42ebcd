/*
 * Changes a reservation's state and opens or closes its editing, with one database function for
 * each action. The methods ending in Sql run nothing: they return the statement with its values
 * bound, for the caller to execute. ConfirmaReserva and FinDeEdicion run those same statements, so
 * each text is written once.
 */
#include "waitlist/EstadosBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Sentencia EstadosBD::ConfirmaReservaSql(int id) {
  return {QStringLiteral("SELECT sp_confirmareserva(?)"), {id}};
}

// True just for a result above 0.
bool EstadosBD::ConfirmaReserva(int id) {
  return BaseDeDatos::escalar(ConfirmaReservaSql(id)).toInt() > 0;
}

bool EstadosBD::DesconfirmaReserva(int id) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT sp_desconfirmareserva(?)"), {id}).toInt() > 0;
}

plat::Sentencia EstadosBD::CambiaEstadoEnSalaDeEsperaSql(int id, qint64 edicion) {
  return {QStringLiteral("SELECT sp_cambiaestadoensaladeespera(?, ?)"), {id, edicion}};
}

plat::Sentencia EstadosBD::CambiaEstadoHoraReservadaSql(int id, qint64 edicion) {
  return {QStringLiteral("SELECT sp_cambiaestadohorareservada(?, ?)"), {id, edicion}};
}

// Sends the state the caller last saw along with the id, and hands back the function's code
// untranslated.
int EstadosBD::BorraReserva(int id, int estadoVisto) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT sp_borrareserva(?, ?)"), {id, estadoVisto})
      .toInt();
}

plat::Filas EstadosBD::TomaEdicion(int id, const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_grabareservaenedicion(?, ?)"),
                               {id, login});
}

plat::Sentencia EstadosBD::FinDeEdicionSql(qint64 idEdicion) {
  return {QStringLiteral("SELECT sp_grabafindeediciondereserva(?)"), {idEdicion}};
}

void EstadosBD::FinDeEdicion(qint64 idEdicion) { BaseDeDatos::escalar(FinDeEdicionSql(idEdicion)); }

// Gives no rows when no record has that number.
plat::Filas EstadosBD::LoginPacienteDeFicha(int ficha) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT login_paciente FROM ficha_paciente WHERE ficha_paciente = ?"),
      {ficha});
}

}  // namespace tv
