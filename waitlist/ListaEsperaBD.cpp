#include "waitlist/ListaEsperaBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas ListaEsperaBD::HorarioDelProfesional(int codigoProfesional) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vprofesionalesconhorarioycentro WHERE codigo_profesional = ?"),
      {codigoProfesional});
}

plat::Filas ListaEsperaBD::Prestaciones() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeprestaciones()"));
}

plat::Filas ListaEsperaBD::EstadosListaEspera() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeestadolistaespera()"));
}

plat::Filas ListaEsperaBD::HorasCreadasEnElPeriodo(int centro, int profesional, const QDate& mes) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_cuentahorascreadasenelperiodo(?, ?, ?)"),
      {centro, profesional, mes.toString(QStringLiteral("yyyy-MM"))});
}

plat::Filas ListaEsperaBD::ProfesionalesDelDia(const QString& nivel, const QString& login,
                                               const QDate& dia, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeleeprofesionales2(?, ?, ?, ?)"),
                               {nivel, login, dia, red});
}

plat::Filas ListaEsperaBD::ProfesionalDelUsuario(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeusuarioprofesional(?)"),
                               {login});
}

plat::Filas ListaEsperaBD::IdCentroEnRda(int centro) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT rdacds_id FROM vcentrosyrdadelprofesional WHERE codigo_centro = ?"),
      {centro});
}

plat::Filas ListaEsperaBD::ListaDeEspera(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traelistadeesperafull(?, ?, ?)"),
                               {centro, profesional, dia});
}

void ListaEsperaBD::PoneFichaAListaDeEspera(int centro, int profesional, const QDate& dia,
                                            const QString& red) {
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_ponefichaalistadeespera(?, ?, ?, ?)"),
                        {centro, profesional, dia, red});
}

plat::Filas ListaEsperaBD::HorasLibres(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_traehorasmedicasversuslistadeespera(?, ?, ?)"),
      {centro, profesional, dia});
}

plat::Filas ListaEsperaBD::Ausencias(int centro, int profesional, const QDate& dia) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeausencias(?, ?, ?)"),
                               {centro, profesional, dia});
}

plat::Filas ListaEsperaBD::NotaDelDia(const QDate& dia, int profesional) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traenotasagenda(?, ?)"),
                               {dia, profesional});
}

void ListaEsperaBD::GrabaNota(int rdacdsId, const QDate& dia, int profesional, const QString& login,
                              const QDate& hoy, const QString& nota) {
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabanotasagenda(?, ?, ?, ?, ?, ?)"),
                        {rdacdsId, dia, profesional, login, hoy, nota});
}

void ListaEsperaBD::RegistraExportacion(const QString& red, const QString& detalle, int filas) {
  plat::BaseDeDatos::consulta(QStringLiteral("SELECT sp_registraacceso('EXPORTA', ?, NULL, ?, ?)"),
                              {red, detalle, filas});
}

}  // namespace tv
