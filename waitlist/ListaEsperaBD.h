#pragma once
#include <QDate>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the waiting-list window, in one place.
class ListaEsperaBD {
 public:
  // Load.
  static plat::Filas HorarioDelProfesional(int codigoProfesional);
  static plat::Filas Prestaciones();
  static plat::Sentencia PrestacionesSql();
  static plat::Filas EstadosListaEspera();
  static plat::Sentencia EstadosListaEsperaSql();
  static plat::Filas HorasCreadasEnElPeriodo(int centro, int profesional, const QDate& mes);
  // What a doctor's opening of the list asks, in one row: tiene_horario (his weekly hours
  // exist), horas_del_mes (hours created in the month at the centre, NULL for none) and his own
  // professional, nombre_profesional and codigo_profesional (NULL when the login has none).
  static plat::Filas AperturaDelMedico(int codigoProfesional, const QString& login, int centro,
                                       const QDate& mes);
  static plat::Sentencia AperturaDelMedicoSql(int codigoProfesional, const QString& login,
                                              int centro, const QDate& mes);

  // Professionals: Nombre_profesional, CODIGO_PROFESIONAL.
  static plat::Filas ProfesionalesDelDia(const QString& nivel, const QString& login,
                                         const QDate& dia, const QString& red);
  static plat::Filas ProfesionalDelUsuario(const QString& login);
  static plat::Filas IdCentroEnRda(int centro);
  // ProfesionalesDelDia, each row with the centre's rdacds_id (IdCentroEnRda) or NULL.
  static plat::Filas ProfesionalesDelDiaYCentro(const QString& nivel, const QString& login,
                                                const QDate& dia, const QString& red, int centro);
  static plat::Sentencia ProfesionalesDelDiaYCentroSql(const QString& nivel, const QString& login,
                                                       const QDate& dia, const QString& red,
                                                       int centro);

  // The day's list.
  static plat::Filas ListaDeEspera(int centro, int profesional, const QDate& dia);
  static plat::Sentencia ListaDeEsperaSql(int centro, int profesional, const QDate& dia);
  static void PoneFichaAListaDeEspera(int centro, int profesional, const QDate& dia,
                                      const QString& red);
  static plat::Sentencia PoneFichaAListaDeEsperaSql(int centro, int profesional, const QDate& dia,
                                                    const QString& red);

  // Free hours, absences, day note.
  static plat::Filas HorasLibres(int centro, int profesional, const QDate& dia);
  static plat::Filas Ausencias(int centro, int profesional, const QDate& dia);
  static plat::Filas NotaDelDia(const QDate& dia, int profesional);
  // The three above in one row: horas (the free hours as "HH:mm" joined by commas, in order;
  // NULL for none), hay_ausencia and nombre_del_avisador (the first absence notice), hay_nota
  // and nota.
  static plat::Filas DatosDelDia(int centro, int profesional, const QDate& dia);
  static plat::Sentencia DatosDelDiaSql(int centro, int profesional, const QDate& dia);
  static void GrabaNota(int rdacdsId, const QDate& dia, int profesional, const QString& login,
                        const QDate& hoy, const QString& nota);

  // An export of patient rows to a spreadsheet (this list's or the history's), for the access
  // log: what was exported and how many rows.
  static void RegistraExportacion(const QString& red, const QString& detalle, int filas);
};

}  // namespace tv
