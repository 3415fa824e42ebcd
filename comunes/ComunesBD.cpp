#include "comunes/ComunesBD.h"

#include "comunes/Sesion.h"

namespace tv {

plat::Sentencia ComunesBD::PerfilDeColoresSql(const QString& perfil) {
  return {QStringLiteral("SELECT * FROM tv_perfil_de_colores(?)"), {perfil}};
}

plat::Filas ComunesBD::PerfilDeColores(const QString& perfil) {
  return plat::BaseDeDatos::consulta(PerfilDeColoresSql(perfil));
}

std::optional<plat::Sentencia> ComunesBD::PermisoDeFormularioSql(const QString& login,
                                                                 const QString& permiso,
                                                                 const QString& red) {
  // Before "Entrar" the connection is the public login, which reads no permission: nobody
  // has one yet.
  if (sesion().ingreso.rolBD.isEmpty() && login.isEmpty()) return std::nullopt;
  return plat::Sentencia{QStringLiteral("SELECT * FROM tv_permiso_de_formulario(?, ?, ?)"),
                         {login, permiso, red}};
}

plat::Filas ComunesBD::PermisoDeFormulario(const QString& login, const QString& permiso,
                                           const QString& red) {
  const auto s = PermisoDeFormularioSql(login, permiso, red);
  return s ? plat::BaseDeDatos::consulta(*s) : plat::Filas();
}

plat::Sentencia ComunesBD::NivelEnFormularioSql(const QString& login, const QString& formulario,
                                                const QString& red) {
  return {QStringLiteral("SELECT sp_nivelenformulario(?, ?, ?)"), {login, formulario, red}};
}

std::optional<int> ComunesBD::NivelEnFormulario(const QString& login, const QString& formulario,
                                                const QString& red) {
  const QVariant v = plat::BaseDeDatos::escalar(NivelEnFormularioSql(login, formulario, red));
  if (v.isNull()) return std::nullopt;
  return v.toInt();
}

namespace {
// Before "Entrar" the connection is the public login: it only reads the main window's zoom of
// the remembered login (100 when there is none), through the server's own function, and
// writes nothing.
bool antesDeEntrar() { return sesion().ingreso.rolBD.isEmpty(); }
}  // namespace

std::vector<plat::Sentencia> ComunesBD::LecturaDeZoomSql(const QString& login,
                                                         const QString& ventana,
                                                         const QString& computador) {
  if (antesDeEntrar())
    return {{QStringLiteral("SELECT id, zoom_valor FROM tv_zoom_del_menu(?, ?, ?)"),
             {login, ventana, computador}}};
  // The unique key makes two first reads at once harmless.
  return {{QStringLiteral("INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, "
                          "zoom_valor) VALUES (?, ?, ?, 100) ON CONFLICT (login, "
                          "nombre_formulario, nombre_computador) DO NOTHING"),
           {login, ventana, computador}},
          {QStringLiteral("SELECT id, COALESCE(zoom_valor, 100) AS zoom_valor FROM zoom_usuario "
                          "WHERE login = ? AND nombre_formulario = ? AND nombre_computador = ?"),
           {login, ventana, computador}}};
}

void ComunesBD::CreaZoomSiFalta(const QString& login, const QString& ventana,
                                const QString& computador) {
  if (antesDeEntrar()) return;
  const plat::Sentencia crea = LecturaDeZoomSql(login, ventana, computador).front();
  plat::BaseDeDatos::ejecuta(crea.sql, crea.parametros);
}

plat::Filas ComunesBD::Zoom(const QString& login, const QString& ventana,
                            const QString& computador) {
  return plat::BaseDeDatos::consulta(LecturaDeZoomSql(login, ventana, computador).back());
}

void ComunesBD::GrabaZoom(const QString& login, const QString& ventana, const QString& computador,
                          int zoom) {
  if (antesDeEntrar()) return;  // kept for this run only
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, "
                     "zoom_valor) VALUES (?, ?, ?, ?) ON CONFLICT (login, nombre_formulario, "
                     "nombre_computador) DO UPDATE SET zoom_valor = EXCLUDED.zoom_valor"),
      {login, ventana, computador, zoom});
}

plat::Sentencia ComunesBD::ParametrosDeUsuarioSql(const QString& login) {
  // The rows the table's policies give the session, found by the login's key: through the
  // table every row's policy would be tested first, gathering every account an administrator
  // administers also to read his own row.
  return {QStringLiteral("SELECT * FROM tv_parametros_de_usuario(?)"), {login}};
}

plat::Filas ComunesBD::ParametrosDeUsuario(const QString& login) {
  return plat::BaseDeDatos::consulta(ParametrosDeUsuarioSql(login));
}

void ComunesBD::GrabaLogFicha(const QString& login, const QDateTime& momento,
                              const QString& computador, qint64 idFicha, const QString& accion) {
  plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_grabalog_ficha_paciente(?, ?, ?, ?, ?)"),
      {login, momento, computador, idFicha, accion});
}

qint64 ComunesBD::FichasConFormaDePago(qint64 id) {
  const plat::Filas f = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT COUNT(*) AS REGISTROS FROM ficha_paciente WHERE codigo_prevision = ?"),
      {id});
  return f.vacia() ? 0 : f.valor(QStringLiteral("REGISTROS")).toLongLong();
}

}  // namespace tv
