/*
 * Sends the account windows' SQL, mostly as calls to server functions, with values bound to ?
 * marks instead of joined into the text. Lookups return rows, or one scalar turned into bool or
 * int. Writes done by a server function are SELECTs too, so they go through consulta and their
 * rows are dropped. Usuario and CambiaClave work on the usuarios table directly. No method here
 * opens a transaction, so grouping calls is up to the caller.
 */
#include "shell/accounts/CuentasBD.h"

#include <QTime>

namespace tv {

using plat::BaseDeDatos;

plat::Filas CuentasBD::Especialidades() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tv_especialidades_de_registro() ORDER BY esp_nombre ASC"));
}

plat::Filas CuentasBD::NombreEnMaestro(qint64 rut) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT mae_nombre, mae_vrut FROM tv_nombre_en_maestro(?)"), {rut});
}

bool CuentasBD::LoginRegistrado(const QString& login) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_login_registrado(?)"), {login}).toBool();
}

bool CuentasBD::UsuarioConLogin(const QString& login) {
  // Calls the same server function as LoginRegistrado, so both give the same answer for a login.
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_login_registrado(?)"), {login}).toBool();
}

bool CuentasBD::UsuarioConRut(qint64 rut) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_rut_de_usuario_registrado(?)"), {rut})
      .toBool();
}

bool CuentasBD::ProfesionalConRut(qint64 rut) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_rut_de_profesional_registrado(?)"), {rut})
      .toBool();
}

plat::Filas CuentasBD::Red(const QString& red, bool soloActiva) {
  // Both texts take the same single parameter; with soloActiva false, inactive networks come back
  // too.
  return BaseDeDatos::consulta(
      soloActiva ? QStringLiteral("SELECT * FROM tv_red_de_atencion(?) WHERE rda_activo = 1")
                 : QStringLiteral("SELECT * FROM tv_red_de_atencion(?)"),
      {red});
}

// A self-registered account is always an active "médico" showing every field: the server
// fixes those values itself.
void CuentasBD::InsertaUsuario(const QString& login, qint64 rut, const QString& dv,
                               const QString& nombre, const QString& hashClave, int ocultaCampos,
                               const QString& rol, const QDate& fecha, int activo) {
  // These three arguments are accepted but not sent: the statement has only six marks.
  Q_UNUSED(ocultaCampos);
  Q_UNUSED(rol);
  Q_UNUSED(activo);
  BaseDeDatos::consulta(QStringLiteral("SELECT tv_registra_usuario(?, ?, ?, ?, ?, ?)"),
                        {login, rut, dv, nombre, hashClave, fecha});
}

void CuentasBD::CreaRedDeAtencionYprofesional(const QVariantList& argumentos) {
  // The list must hold exactly thirteen values, in the order of the function's parameters.
  BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_creareddeatencionyprofesional(?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?)"),
      argumentos);
}

void CuentasBD::CreaParametrosLogin(const QString& login) {
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_creaparametroslogin(?)"), {login});
}

void CuentasBD::GrabaRutasPorDefecto(const QString& login, const QString& imagenes,
                                     const QString& pdfs) {
  BaseDeDatos::consulta(QStringLiteral("SELECT tv_rutas_de_cuenta_nueva(?, ?, ?)"),
                        {login, imagenes, pdfs});
}

// The server writes the request, from "sistema" to the network's creator, from the account
// created in this same transaction.
int CuentasBD::SolicitudDeUnion(const QString& red) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_solicitud_de_union(?)"), {red}).toInt();
}

plat::Filas CuentasBD::ServidorDeRestablecimiento() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT par_ip_servidor_php, par_ruta_php FROM "
                     "tv_servidor_de_restablecimiento()"));
}

QVariant CuentasBD::RegistraRecuperacion(const QString& email) {
  // Returned as a QVariant because turning it into text here would merge the null answer with the
  // empty one.
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_registra_recuperacion(?)"), {email});
}

plat::Filas CuentasBD::Usuario(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("select * from usuarios where login = ?"), {login});
}

void CuentasBD::CambiaClave(const QString& login, const QString& hashClave) {
  // The hash goes first because clave holds the first mark; a login without a row changes nothing.
  BaseDeDatos::ejecuta(QStringLiteral("update usuarios set clave = ? where login = ?"),
                       {hashClave, login});
}

}  // namespace tv
