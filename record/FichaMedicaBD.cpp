#include "record/FichaMedicaBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas FichaMedicaBD::UsuarioSesion(const QString& login, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vusuariosprofesionales WHERE login = ? AND rda_nombre = ?"),
      {login, red});
}

plat::Filas FichaMedicaBD::Previsiones(const QString& login, const QString& loginProfesional) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeprevisiones2(?, ?)"),
                               {login, loginProfesional});
}

plat::Filas FichaMedicaBD::OrientacionSexual() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeorientacionsexual()"));
}

plat::Filas FichaMedicaBD::EstadoCivil() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeestadocivil()"));
}

plat::Filas FichaMedicaBD::Regiones() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeregiones2()"));
}

plat::Filas FichaMedicaBD::Tabaco() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traetabaco()"));
}

plat::Filas FichaMedicaBD::OH() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeoh()"));
}

plat::Filas FichaMedicaBD::ImcConsultas(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeimcconsultas(?, ?)"),
                               {ficha, red});
}

plat::Filas FichaMedicaBD::DatosPaciente(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traedatospaciente(?, ?)"),
                               {rut, red});
}

plat::Filas FichaMedicaBD::Maestro(qint64 rut) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vmaestro WHERE mae_rut = ?"), {rut});
}

plat::Filas FichaMedicaBD::OrientacionSexualDeCodigo(const QString& codigo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM orientaciones_sexuales WHERE codigo_orientacion_sexual = ?"),
      {codigo});
}

void FichaMedicaBD::OrientacionDesconocida(qint64 ficha) {
  BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE ficha_paciente SET sexo = 'X' WHERE ficha_paciente = ?"), {ficha});
}

plat::Filas FichaMedicaBD::LicenciasConsulta(qint64 ficha) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traelicenciasconsulta(?)"),
                               {ficha});
}

plat::Filas FichaMedicaBD::NumeroFicha(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vficha_paciente WHERE rut_paciente = ? AND rda_nombre = ?"),
      {rut, red});
}

plat::Filas FichaMedicaBD::ComunaYRegionDelCentro(qint64 centro) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT nombre_comuna, reg_nombre, reg_numero FROM "
                                              "vcentrosdesaluddelarda WHERE codigo_centro = ?"),
                               {centro});
}

qint64 FichaMedicaBD::ProfesionalesConHorario(const QString& red) {
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT COUNT(*) AS TOTAL FROM "
                            "vprofesionalesconhorarioycentro WHERE rda_nombre = ?"),
             {red})
      .toLongLong();
}

plat::Filas FichaMedicaBD::ProfesionalesDeLaRed(const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeprofesionalesdelarda(?)"),
                               {red});
}

}  // namespace tv
