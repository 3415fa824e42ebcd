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
  Q_UNUSED(ocultaCampos);
  Q_UNUSED(rol);
  Q_UNUSED(activo);
  BaseDeDatos::consulta(QStringLiteral("SELECT tv_registra_usuario(?, ?, ?, ?, ?, ?)"),
                        {login, rut, dv, nombre, hashClave, fecha});
}

void CuentasBD::CreaRedDeAtencionYprofesional(const QVariantList& argumentos) {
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

// The join request goes from "sistema" to the network's creator, sent with the account that
// asks; the server sets the rest.
int CuentasBD::InsertaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                              const QString& de, const QString& para, int leido, int idRespuesta) {
  Q_UNUSED(de);
  Q_UNUSED(leido);
  Q_UNUSED(idRespuesta);
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_solicitud_de_union(?, ?, ?, ?)"),
                              {fecha.toString(QStringLiteral("yyyy-MM-dd")),
                               hora.toString(QStringLiteral("HH:mm")), cuerpo, para})
      .toInt();
}

plat::Filas CuentasBD::UsuarioProfesional(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_profesional FROM tv_nombre_para_recuperar(?)"), {login});
}

plat::Filas CuentasBD::ServidorDeRestablecimiento() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT par_ip_servidor_php, par_ruta_php FROM "
                     "tv_servidor_de_restablecimiento()"));
}

plat::Filas CuentasBD::RedesActivas(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT rda_nombre FROM tv_redes_activas_de(?)"),
                               {login});
}

QString CuentasBD::RegistraRecuperacion(const QString& email, const QString& mensaje) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT tv_registra_recuperacion(?, ?)"),
                              {email, mensaje})
      .toString();
}

plat::Filas CuentasBD::Usuario(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("select * from usuarios where login = ?"), {login});
}

void CuentasBD::CambiaClave(const QString& login, const QString& hashClave) {
  BaseDeDatos::ejecuta(QStringLiteral("update usuarios set clave = ? where login = ?"),
                       {hashClave, login});
}

}  // namespace tv
