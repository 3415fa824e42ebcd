#pragma once
#include <QDateTime>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the main window's login and start: the network, the account, its centres
// and the shared lists every window reads.
class FRmenuLoginBD {
 public:
  static plat::Filas RedDeAtencion(const QString& red);  // redes_de_atencion
  // The login role the account has in that network; empty when it has none.
  static QString RolDeLogin(const QString& login, const QString& red);
  // A refused password or an unknown login, recorded by the server (the public login may).
  static void EntradaFallida(const QString& login);
  // What the login reads once the session is the user's own, in one round trip: the server's
  // count of his failed logins starts afresh, and the answer is the network's own file store
  // (which only its logged-in members read; empty when it has none) and his row of vusuarios in
  // that network (none: empty).
  struct Ingreso {
    QString servidorFTP, usuarioFTP, claveFTP;
    plat::Filas usuario;
  };
  static Ingreso EntradaExitosa(const QString& login, const QString& red);
  static plat::Filas CentrosDeSalud(const QString& red);
  static plat::Filas CreadorDeRed(const QString& red);  // vredesdeatencion
  static plat::Filas DireccionCentro(int codigoCentro);
  static plat::Filas ParametrosSistema();
  static plat::Filas ParametrosSintonia();
  static plat::Filas Previsiones(const QString& login);
  static plat::Filas Especialidades();
  static plat::Filas TiposDeSangre();
  static void GrabaLogLogin(const QString& login, const QDateTime& momento,
                            const QString& computador);

  // The statements above as they go to the server, so the login can read them ahead in one
  // flight (each function above still runs its own, taking what was read).
  static plat::Sentencia RedDeAtencionSql(const QString& red);
  static plat::Sentencia RolDeLoginSql(const QString& login, const QString& red);
  static plat::Sentencia EntradaExitosaSql(const QString& login, const QString& red);
  static plat::Sentencia CentrosDeSaludSql(const QString& red);
  static plat::Sentencia CreadorDeRedSql(const QString& red);
  static plat::Sentencia DireccionCentroSql(int codigoCentro);
  static plat::Sentencia ParametrosSintoniaSql();
  static plat::Sentencia PrevisionesSql(const QString& login);
  static plat::Sentencia EspecialidadesSql();
  static plat::Sentencia TiposDeSangreSql();
  static plat::Sentencia GrabaLogLoginSql(const QString& login, const QDateTime& momento,
                                          const QString& computador);
};

}  // namespace tv
