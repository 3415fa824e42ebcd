#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What a booking of the waiting list sends to the database, in one place.
class ReservaBD {
 public:
  // Services in the chosen order.
  static plat::Filas PrestacionesOrdenadas(bool porNombre);
  static plat::Filas PrestacionPorCodigo(int codigo);

  // login of the professional.
  static plat::Filas LoginDelProfesional(int codigoProfesional);
  // nombre_prevision, CODIGO_PREVISION offered by login2.
  static plat::Filas Previsiones2(const QString& login, const QString& login2);

  // The patient of a RUT in the network, and the register of persons.
  static plat::Filas BuscaPaciente(int rut, const QString& vrut, const QString& red);
  static plat::Filas NombreEnMaestro(int rut);
  // The next provisional RUT, taken atomically.
  static int TomaRutPaciente();

  static plat::Filas HorasDisponibles(int centro, int profesional, const QDate& dia);
  static plat::Filas FichasDelPacienteEnLaRda(int rut, const QString& red);
  static plat::Filas Incumplimientos(const QDate& dia, int rut, int ficha, const QString& nombre,
                                     const QString& red);
  static plat::Filas EstadoPorNombre(const QString& nombre);

  static void GrabaChequeoDeReserva(int centro, const QDate& dia, const QString& hora,
                                    const QString& nombre);
  // The 32 values of the save, in their order, then the edit lock it writes under (0 for a new
  // booking); answers the reservation's id, 0 when the hour is not a free bookable hour
  // (nothing written).
  static int GrabaListaDeEspera2(const QVariantList& valores);
};

}  // namespace tv
