#include "comunes/ComunesBD.h"

#include "comunes/Sesion.h"

namespace tv {

plat::Filas ComunesBD::PerfilDeColores(const QString& perfil) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vcolores_formularios WHERE colfor_nombre = ?"), {perfil});
}

plat::Filas ComunesBD::PermisoDeFormulario(const QString& login, const QString& permiso) {
  Sesion& s = sesion();
  s.gSQL =
      QStringLiteral("SELECT * FROM vpermisosniveles WHERE login = ? AND nombre_formulario = ?");
  s.gSQLParametros = {login, permiso};
  return plat::BaseDeDatos::consulta(s.gSQL, s.gSQLParametros);
}

void ComunesBD::CreaZoomSiFalta(const QString& login, const QString& ventana,
                                const QString& computador) {
  // The unique key makes two first reads at once harmless.
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, "
                     "zoom_valor) VALUES (?, ?, ?, 100) ON CONFLICT (login, nombre_formulario, "
                     "nombre_computador) DO NOTHING"),
      {login, ventana, computador});
}

plat::Filas ComunesBD::Zoom(const QString& login, const QString& ventana,
                            const QString& computador) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT id, COALESCE(zoom_valor, 100) AS zoom_valor FROM zoom_usuario "
                     "WHERE login = ? AND nombre_formulario = ? AND nombre_computador = ?"),
      {login, ventana, computador});
}

void ComunesBD::GrabaZoom(const QString& login, const QString& ventana, const QString& computador,
                          int zoom) {
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, "
                     "zoom_valor) VALUES (?, ?, ?, ?) ON CONFLICT (login, nombre_formulario, "
                     "nombre_computador) DO UPDATE SET zoom_valor = EXCLUDED.zoom_valor"),
      {login, ventana, computador, zoom});
}

plat::Filas ComunesBD::ParametrosDeUsuario(const QString& login) {
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"), {login});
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
