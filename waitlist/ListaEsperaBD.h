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
  static plat::Filas EstadosListaEspera();
  static plat::Filas HorasCreadasEnElPeriodo(int centro, int profesional, const QDate& mes);

  // Professionals: Nombre_profesional, CODIGO_PROFESIONAL.
  static plat::Filas ProfesionalesDelDia(const QString& nivel, const QString& login,
                                         const QDate& dia, const QString& red);
  static plat::Filas ProfesionalDelUsuario(const QString& login);
  static plat::Filas IdCentroEnRda(int centro);

  // The day's list.
  static plat::Filas ListaDeEspera(int centro, int profesional, const QDate& dia);
  static void PoneFichaAListaDeEspera(int centro, int profesional, const QDate& dia,
                                      const QString& red);

  // Free hours, absences, day note.
  static plat::Filas HorasLibres(int centro, int profesional, const QDate& dia);
  static plat::Filas Ausencias(int centro, int profesional, const QDate& dia);
  static plat::Filas NotaDelDia(const QDate& dia, int profesional);
  static void GrabaNota(int rdacdsId, const QDate& dia, int profesional, const QString& login,
                        const QDate& hoy, const QString& nota);

  // An export of patient rows to a spreadsheet (this list's or the history's), for the access
  // log: what was exported and how many rows.
  static void RegistraExportacion(const QString& red, const QString& detalle, int filas);
};

}  // namespace tv
