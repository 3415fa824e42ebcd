#pragma once
#include <QString>
#include <QTime>

#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the professional window (profile and week), in one place.
class ProfesionalesBD {
 public:
  static plat::Filas ProfesionalDelLogin(const QString& login);
  static plat::Filas ProfesionalDeLaRed(int codigo, const QString& red);
  static plat::Filas CentrosDeLaRed(const QString& red);  // names in descending order
  // The centres where he keeps weekly hours, with their names, in the order of the centre
  // list (names descending).
  static plat::Filas CentrosConHorario(int codigo);
  static plat::Filas HorarioEnCentro(int codigo, int centro);

  // Inside the save's transaction: locks the professional's row when he belongs to the
  // network, so two saves of one professional run one after the other.
  static bool BloqueaProfesionalDeLaRed(int codigo, const QString& red);
  static bool TieneHorarioEnOtroCentro(int codigo, int centro);

  struct Perfil {
    int codigo = 0;
    QString tratamiento, nombre;
    int rut = 0;
    QString vrut, direccion, email, fono, celular, rcm, especialidad;
    int activo = 0;
  };
  // 1 saved, 0 no such professional, 2 the e-mail belongs to another professional.
  static int ActualizaProfesional(const Perfil& p);

  struct Dia {
    QString dia;
    int amCantidad = 0, amDuracion = 0;
    QString amDesde, amHasta;  // "hh:mm" or empty
    int pmCantidad = 0, pmDuracion = 0;
    QString pmDesde, pmHasta;
  };
  static void GrabaDia(int codigo, int centro, const Dia& d);
  static void BorraDia(int codigo, int centro, const QString& dia);
};

}  // namespace tv
