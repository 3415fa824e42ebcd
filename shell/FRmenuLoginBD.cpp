/*
 * Builds the login's SQL with bound parameters and runs it for FRmenu. Where a statement can be
 * sent ahead, one function builds it and another runs exactly what the first built, so the text
 * and values match those already sent. The network and role lookups run before the user's own
 * connection is opened; the entry, the centres and the shared lists are read after it. Nothing is
 * stored or caught here, so results and failures go straight to the caller.
 */
#include "shell/FRmenuLoginBD.h"

namespace tv {

plat::Sentencia FRmenuLoginBD::RedDeAtencionSql(const QString& red) {
  return {QStringLiteral("SELECT * FROM tv_red_de_atencion(?)"), {red}};
}

plat::Filas FRmenuLoginBD::RedDeAtencion(const QString& red) {
  return plat::BaseDeDatos::consulta(RedDeAtencionSql(red));
}

plat::Sentencia FRmenuLoginBD::RolDeLoginSql(const QString& login, const QString& red) {
  return {QStringLiteral("SELECT tv_rol_de_login(?, ?)"), {login, red}};
}

// A null answer becomes an empty string, which ValidaLogin takes as an unknown user.
QString FRmenuLoginBD::RolDeLogin(const QString& login, const QString& red) {
  return plat::BaseDeDatos::escalar(RolDeLoginSql(login, red)).toString();
}

// Run for its effect on the server, with the answer dropped. ValidaLogin calls it both for an
// unknown user and for a refused password, so it has no builder for sending ahead.
void FRmenuLoginBD::EntradaFallida(const QString& login) {
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT tv_entrada_fallida(?)"), {login});
}

// The subquery yields one row and the left joins on true keep it even when the store or the user
// is not found. The placeholders are positional, so the network is bound twice, around the login.
plat::Sentencia FRmenuLoginBD::EntradaExitosaSql(const QString& login, const QString& red) {
  // The user's row as vusuarios gives it to his role, read by a function that finds his own
  // row first (the view's policies gather every account of his networks to find it).
  return {QStringLiteral("SELECT a.alm_url, a.alm_usuario, a.alm_clave, u.* FROM (SELECT "
                         "tv_entrada_exitosa() AS exitosa) e LEFT JOIN tv_almacen_de_red(?) a ON "
                         "true LEFT JOIN tv_usuario_de_entrada(?, ?) u ON true"),
          {red, login, red}};
}

FRmenuLoginBD::Ingreso FRmenuLoginBD::EntradaExitosa(const QString& login, const QString& red) {
  // One row always: the first three columns are the network's store, the others the user's
  // row, all null when he has none in that network.
  const plat::Filas f = plat::BaseDeDatos::consulta(EntradaExitosaSql(login, red));
  Ingreso r;
  if (f.vacia()) return r;
  // The store is read by position, so alm_url, alm_usuario and alm_clave must stay first and in
  // this order in the SELECT.
  r.servidorFTP = f.fila(0).value(0).toString();
  r.usuarioFTP = f.fila(0).value(1).toString();
  r.claveFTP = f.fila(0).value(2).toString();
  QSqlRecord usuario = f.fila(0);
  // Removing field 0 shifts the rest down, so three removals at the same index drop the three
  // store columns and leave the user's first column at 0.
  for (int i = 0; i < 3; ++i) usuario.remove(0);
  // A null login marks the all-null row of a user not found; usuario then stays empty instead of
  // holding a row of nulls.
  if (!usuario.value(QStringLiteral("login")).isNull()) r.usuario = plat::Filas({usuario});
  return r;
}

plat::Sentencia FRmenuLoginBD::CentrosDeSaludSql(const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traecentrosalud(?)"), {red}};
}

plat::Filas FRmenuLoginBD::CentrosDeSalud(const QString& red) {
  return plat::BaseDeDatos::consulta(CentrosDeSaludSql(red));
}

plat::Sentencia FRmenuLoginBD::CreadorDeRedSql(const QString& red) {
  return {QStringLiteral("SELECT * FROM vredesdeatencion WHERE rda_nombre = ?"), {red}};
}

plat::Filas FRmenuLoginBD::CreadorDeRed(const QString& red) {
  return plat::BaseDeDatos::consulta(CreadorDeRedSql(red));
}

// MuestraDireccionCentro reads these four columns by name, so renaming one here means changing it
// there too.
plat::Sentencia FRmenuLoginBD::DireccionCentroSql(int codigoCentro) {
  return {QStringLiteral("SELECT direccion_centro, nombre_comuna, reg_numero, reg_nombre FROM "
                         "vcentrosdesaluddelarda WHERE codigo_centro = ?"),
          {codigoCentro}};
}

plat::Filas FRmenuLoginBD::DireccionCentro(int codigoCentro) {
  return plat::BaseDeDatos::consulta(DireccionCentroSql(codigoCentro));
}

plat::Filas FRmenuLoginBD::ParametrosSistema() {
  return plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
}

plat::Sentencia FRmenuLoginBD::ParametrosSintoniaSql() {
  return {QStringLiteral("SELECT * FROM vparametros_sintonia"), {}};
}

plat::Filas FRmenuLoginBD::ParametrosSintonia() {
  return plat::BaseDeDatos::consulta(ParametrosSintoniaSql());
}

plat::Sentencia FRmenuLoginBD::PrevisionesSql(const QString& login) {
  return {QStringLiteral("SELECT * FROM sp_traeprevisiones(?)"), {login}};
}

plat::Filas FRmenuLoginBD::Previsiones(const QString& login) {
  return plat::BaseDeDatos::consulta(PrevisionesSql(login));
}

// The order is set in the SQL, since the rows go into the session's shared list as they come.
plat::Sentencia FRmenuLoginBD::EspecialidadesSql() {
  return {QStringLiteral("SELECT * FROM vespecialidades ORDER BY esp_nombre ASC"), {}};
}

plat::Filas FRmenuLoginBD::Especialidades() {
  return plat::BaseDeDatos::consulta(EspecialidadesSql());
}

plat::Sentencia FRmenuLoginBD::TiposDeSangreSql() {
  return {QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"), {}};
}

plat::Filas FRmenuLoginBD::TiposDeSangre() {
  return plat::BaseDeDatos::consulta(TiposDeSangreSql());
}

// The moment comes from the caller instead of the clock here: enviaPaneles keeps it in
// momentoEntrada_ and GrabaLogLogin passes it again, so the second request equals the one sent
// ahead and the entry is not written twice.
plat::Sentencia FRmenuLoginBD::GrabaLogLoginSql(const QString& login, const QDateTime& momento,
                                                const QString& computador) {
  return {QStringLiteral("SELECT sp_grabalog_login(?, ?, ?)"), {login, momento, computador}};
}

void FRmenuLoginBD::GrabaLogLogin(const QString& login, const QDateTime& momento,
                                  const QString& computador) {
  plat::BaseDeDatos::consulta(GrabaLogLoginSql(login, momento, computador));
}

}  // namespace tv
