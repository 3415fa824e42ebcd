#pragma once
#include <QDate>
#include <QString>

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
  static plat::Sentencia HorasDisponiblesSql(int centro, int profesional, const QDate& dia);
  static plat::Filas FichasDelPacienteEnLaRda(int rut, const QString& red);
  static plat::Sentencia FichasDelPacienteEnLaRdaSql(int rut, const QString& red);
  static plat::Filas Incumplimientos(const QDate& dia, int rut, int ficha, const QString& nombre,
                                     const QString& red);
  static plat::Sentencia IncumplimientosSql(const QDate& dia, int rut, int ficha,
                                            const QString& nombre, const QString& red);
  static plat::Filas EstadoPorNombre(const QString& nombre);

  // One booking of the waiting list as the save stores it.
  struct Reserva {
    int id = 0;  // 0 for a new booking
    int centro = 0, profesional = 0;
    QDate fecha;
    QString hora;
    int ficha = 0;
    QString nombre, tipo;
    int prevision = 0, estado = 0;
    QString motivo;
    int revision = 0;
    double valor = 0;
    QString email;
    int prestacion = 0;
    QString bono, fono;
    int rut = 0;
    QString vrut;
    bool electronico = false;
    QString referido, login, llegada, nombrePrestacion;
    // Vital signs.
    QString temperatura;
    double hgt = 0;
    QString presion;
    double pulso = 0;
    QString saturometria;
    double peso = 0, talla = 0;
    QString imc;
    qint64 edicion = 0;  // the edit lock it writes under; 0 for a new booking
  };
  // Saves a booking with its booking check (the name as typed) in one statement, the check
  // kept only with a saved booking. Answers the reservation's id, 0 when the hour is not a free
  // bookable hour (nothing written).
  static int GrabaReserva(const Reserva& r, const QString& nombreComoSeDigito);
};

}  // namespace tv
