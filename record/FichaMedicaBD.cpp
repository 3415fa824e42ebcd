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

}  // namespace tv
