#include "shell/accounts/CuentasBD.h"

#include <QTime>

namespace tv {

using plat::BaseDeDatos;

plat::Filas CuentasBD::Especialidades() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vespecialidades ORDER BY esp_nombre ASC"));
}

plat::Filas CuentasBD::NombreEnMaestro(qint64 rut) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT mae_nombre, mae_vrut FROM maestro WHERE mae_rut = ?"), {rut});
}

bool CuentasBD::LoginRegistrado(const QString& login) {
  return !BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vusuarios WHERE login = ?"), {login})
              .vacia();
}

bool CuentasBD::UsuarioConLogin(const QString& login) {
  return !BaseDeDatos::consulta(QStringLiteral("SELECT * FROM usuarios WHERE login = ?"), {login})
              .vacia();
}

bool CuentasBD::UsuarioConRut(qint64 rut) {
  return !BaseDeDatos::consulta(QStringLiteral("SELECT * FROM usuarios WHERE rut = ?"), {rut})
              .vacia();
}

bool CuentasBD::ProfesionalConRut(qint64 rut) {
  return !BaseDeDatos::consulta(
              QStringLiteral("SELECT * FROM profesionales WHERE rut_profesional = ?"), {rut})
              .vacia();
}

plat::Filas CuentasBD::Red(const QString& red, bool soloActiva) {
  return BaseDeDatos::consulta(
      soloActiva
          ? QStringLiteral("SELECT * FROM vredesdeatencion WHERE rda_nombre = ? AND rda_activo = 1")
          : QStringLiteral("SELECT * FROM vredesdeatencion WHERE rda_nombre = ?"),
      {red});
}

void CuentasBD::InsertaUsuario(const QString& login, qint64 rut, const QString& dv,
                               const QString& nombre, const QString& hashClave, int ocultaCampos,
                               const QString& rol, const QDate& fecha, int activo) {
  BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO usuarios (login, rut, dv, nombre, clave, oculta_campos, "
                     "nombre_rol, fecha_de_registro, activo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {login, rut, dv, nombre, hashClave, ocultaCampos, rol, fecha, activo});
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
  BaseDeDatos::ejecuta(QStringLiteral("UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = ?, "
                                      "parusu_ruta_pdfs = ? WHERE login = ?"),
                       {imagenes, pdfs, login});
}

int CuentasBD::InsertaMensaje(const QDate& fecha, const QTime& hora, const QString& cuerpo,
                              const QString& de, const QString& para, int leido, int idRespuesta) {
  // Date and time go as text, which the server reads into whatever type the columns have.
  return BaseDeDatos::escalar(
             QStringLiteral("INSERT INTO mensajes (men_fecha, men_hora, men_cuerpo, men_de, "
                            "men_para, men_leido, men_id_respuesta) VALUES (?, ?, ?, ?, ?, ?, ?) "
                            "RETURNING men_id"),
             {fecha.toString(QStringLiteral("yyyy-MM-dd")), hora.toString(QStringLiteral("HH:mm")),
              cuerpo, de, para, leido, idRespuesta})
      .toInt();
}

plat::Filas CuentasBD::UsuarioProfesional(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vusuariosprofesionales WHERE login = ?"), {login});
}

plat::Filas CuentasBD::ServidorDeRestablecimiento() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT btrim(par_ip_servidor_php) AS par_ip_servidor_php, "
                     "btrim(par_ruta_php) AS par_ruta_php FROM parametros_sistema"));
}

plat::Filas CuentasBD::RedesActivas(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT rda_nombre FROM redes_de_atencion_usuario WHERE login = ? AND "
                     "rda_activo = 1 ORDER BY rda_nombre"),
      {login});
}

QString CuentasBD::RegistraRecuperacion(const QString& email, const QString& mensaje) {
  return BaseDeDatos::escalar(
             QStringLiteral("INSERT INTO recuperaciones_de_contrasena (recup_email, recup_exitoso, "
                            "recup_mensaje) VALUES (?, 0, ?) RETURNING recup_solicitud"),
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
