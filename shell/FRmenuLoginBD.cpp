#include "shell/FRmenuLoginBD.h"

namespace tv {
namespace {

using Sentencia = plat::BaseDeDatos::Sentencia;

// One row always: the first three columns are the network's store, the others the user's
// row, all null when he has none in that network.
Sentencia entradaExitosa(const QString& login, const QString& red) {
  return {QStringLiteral("SELECT a.alm_url, a.alm_usuario, a.alm_clave, u.* FROM (SELECT "
                         "tv_entrada_exitosa() AS exitosa) e LEFT JOIN tv_almacen_de_red(?) a ON "
                         "true LEFT JOIN vusuarios u ON u.login = ? AND u.rda_nombre = ?"),
          {red, login, red}};
}

Sentencia centrosDeSalud(const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traecentrosalud(?)"), {red}};
}

Sentencia creadorDeRed(const QString& red) {
  return {QStringLiteral("SELECT * FROM vredesdeatencion WHERE rda_nombre = ?"), {red}};
}

Sentencia direccionCentro(int codigoCentro) {
  return {QStringLiteral("SELECT direccion_centro, nombre_comuna, reg_numero, reg_nombre FROM "
                         "vcentrosdesaluddelarda WHERE codigo_centro = ?"),
          {codigoCentro}};
}

Sentencia parametrosSintonia() {
  return {QStringLiteral("SELECT * FROM vparametros_sintonia"), {}};
}

Sentencia previsiones(const QString& login) {
  return {QStringLiteral("SELECT * FROM sp_traeprevisiones(?)"), {login}};
}

Sentencia especialidades() {
  return {QStringLiteral("SELECT * FROM vespecialidades ORDER BY esp_nombre ASC"), {}};
}

Sentencia tiposDeSangre() {
  return {QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"), {}};
}

plat::Filas corre(const Sentencia& s) { return plat::BaseDeDatos::consulta(s.sql, s.parametros); }

}  // namespace

std::vector<plat::BaseDeDatos::Sentencia> FRmenuLoginBD::LecturasAlEntrar(const QString& login,
                                                                          const QString& red) {
  // The user's parameters are read by the shared code of every window (ComunesBD), in this
  // very text.
  return {entradaExitosa(login, red),
          centrosDeSalud(red),
          creadorDeRed(red),
          parametrosSintonia(),
          {QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"), {login}}};
}

std::vector<plat::BaseDeDatos::Sentencia> FRmenuLoginBD::LecturasDelInicio(
    const QString& login, int codigoCentro, const QString& perfilColores) {
  // The colour profile is not sent ahead: a window whose profile is missing says so and keeps
  // its own colours, and that check must see the profile as it is when the window paints.
  Q_UNUSED(perfilColores);
  return {direccionCentro(codigoCentro), previsiones(login), especialidades(), tiposDeSangre()};
}

plat::Filas FRmenuLoginBD::RedDeAtencion(const QString& red) {
  return plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_red_de_atencion(?)"), {red});
}

QString FRmenuLoginBD::RolDeLogin(const QString& login, const QString& red) {
  return plat::BaseDeDatos::escalar(QStringLiteral("SELECT tv_rol_de_login(?, ?)"), {login, red})
      .toString();
}

void FRmenuLoginBD::EntradaFallida(const QString& login) {
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT tv_entrada_fallida(?)"), {login});
}

FRmenuLoginBD::Ingreso FRmenuLoginBD::EntradaExitosa(const QString& login, const QString& red) {
  const plat::Filas f = corre(entradaExitosa(login, red));
  Ingreso r;
  if (f.vacia()) return r;
  r.servidorFTP = f.fila(0).value(0).toString();
  r.usuarioFTP = f.fila(0).value(1).toString();
  r.claveFTP = f.fila(0).value(2).toString();
  QSqlRecord usuario = f.fila(0);
  for (int i = 0; i < 3; ++i) usuario.remove(0);
  if (!usuario.value(QStringLiteral("login")).isNull()) r.usuario = plat::Filas({usuario});
  return r;
}

plat::Filas FRmenuLoginBD::CentrosDeSalud(const QString& red) { return corre(centrosDeSalud(red)); }

plat::Filas FRmenuLoginBD::CreadorDeRed(const QString& red) { return corre(creadorDeRed(red)); }

plat::Filas FRmenuLoginBD::DireccionCentro(int codigoCentro) {
  return corre(direccionCentro(codigoCentro));
}

plat::Filas FRmenuLoginBD::ParametrosSistema() {
  return plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
}

plat::Filas FRmenuLoginBD::ParametrosSintonia() { return corre(parametrosSintonia()); }

plat::Filas FRmenuLoginBD::Previsiones(const QString& login) { return corre(previsiones(login)); }

plat::Filas FRmenuLoginBD::Especialidades() { return corre(especialidades()); }

plat::Filas FRmenuLoginBD::TiposDeSangre() { return corre(tiposDeSangre()); }

void FRmenuLoginBD::GrabaLogLogin(const QString& login, const QDateTime& momento,
                                  const QString& computador) {
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabalog_login(?, ?, ?)"),
                              {login, momento, computador});
}

}  // namespace tv
