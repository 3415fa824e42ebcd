#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the shared routines every window calls: colours, zoom, parameters, record
// log and the permission check.
class ComunesBD {
 public:
  static plat::Filas PerfilDeColores(const QString& perfil);  // vcolores_formularios
  static plat::Sentencia PerfilDeColoresSql(const QString& perfil);

  // The permission row of the login for the window in the network (vpermisosniveles).
  static plat::Filas PermisoDeFormulario(const QString& login, const QString& permiso,
                                         const QString& red);
  // Its statement; none where no lookup is made.
  static std::optional<plat::Sentencia> PermisoDeFormularioSql(const QString& login,
                                                               const QString& permiso,
                                                               const QString& red);
  // The login's level code for the window in the network; nullopt without a permission row
  // there.
  static std::optional<int> NivelEnFormulario(const QString& login, const QString& formulario,
                                              const QString& red);
  // Its statement.
  static plat::Sentencia NivelEnFormularioSql(const QString& login, const QString& formulario,
                                              const QString& red);

  // The zoom row of login, window and workstation, made with 100 when missing.
  static void CreaZoomSiFalta(const QString& login, const QString& ventana,
                              const QString& computador);
  // id and zoom_valor (100 when null) of that row.
  static plat::Filas Zoom(const QString& login, const QString& ventana, const QString& computador);
  // What LeeZoom runs, in its order (to be read ahead with a window's other reads).
  static std::vector<plat::Sentencia> LecturaDeZoomSql(const QString& login, const QString& ventana,
                                                       const QString& computador);
  // Stores the zoom in that row, made when missing.
  static void GrabaZoom(const QString& login, const QString& ventana, const QString& computador,
                        int zoom);

  static plat::Filas ParametrosDeUsuario(const QString& login);  // parametros_de_usuarios
  static plat::Sentencia ParametrosDeUsuarioSql(const QString& login);

  // One row of the record log (sp_grabalog_ficha_paciente).
  static void GrabaLogFicha(const QString& login, const QDateTime& momento,
                            const QString& computador, qint64 idFicha, const QString& accion);
  // How many patient records have the payment form.
  static qint64 FichasConFormaDePago(qint64 id);
};

}  // namespace tv
