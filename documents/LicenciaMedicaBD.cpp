/*
 * Reads sick-leave certificates through views and writes them to the licencias_consulta table.
 * Record, consultation date and time, and certificate number together identify a certificate in
 * the existence check, the update and the delete. Each read runs the statement its builder
 * returns, so a caller that reads ahead sends the same text and values as one that reads directly.
 */
#include "documents/LicenciaMedicaBD.h"

namespace tv {

using plat::BaseDeDatos;

// The cast to citext lets letter case in the network's name be ignored when the column is citext
// too. The certificate number settles the order within one consultation.
plat::Sentencia LicenciaMedicaBD::HistorialSql(qint64 ficha, const QString& red) {
  return {QStringLiteral("SELECT * FROM vlicencias_consulta WHERE ficha_paciente = ? AND "
                         "rda_nombre = ?::citext ORDER BY fecha_consulta DESC, numero_licencia"),
          {ficha, red}};
}

plat::Filas LicenciaMedicaBD::Historial(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(HistorialSql(ficha, red));
}

// The consultation is matched by exact equality, so 10:30:00 does not find one stored at 10:30:01.
// Unlike the history, this read has no network filter.
plat::Sentencia LicenciaMedicaBD::DeConsultaSql(qint64 ficha, const QDateTime& consulta) {
  return {QStringLiteral("SELECT * FROM vlicencias_consulta WHERE ficha_paciente = ? AND "
                         "fecha_consulta = ? ORDER BY numero_licencia"),
          {ficha, consulta}};
}

plat::Filas LicenciaMedicaBD::DeConsulta(qint64 ficha, const QDateTime& consulta) {
  return BaseDeDatos::consulta(DeConsultaSql(ficha, consulta));
}

// This looks in the consultations view, not the certificates one, so a consultation that has no
// certificates yet is found too.
plat::Sentencia LicenciaMedicaBD::ConsultaGrabadaSql(qint64 ficha, const QDateTime& consulta) {
  return {QStringLiteral("SELECT ficha_paciente FROM vconsultas_paciente WHERE ficha_paciente = "
                         "? AND fecha_consulta = ?"),
          {ficha, consulta}};
}

bool LicenciaMedicaBD::ConsultaGrabada(qint64 ficha, const QDateTime& consulta) {
  return !BaseDeDatos::consulta(ConsultaGrabadaSql(ficha, consulta)).vacia();
}

plat::Sentencia LicenciaMedicaBD::ExisteSql(qint64 ficha, const QDateTime& consulta,
                                            qint64 numero) {
  return {QStringLiteral("SELECT ficha_paciente FROM vlicencias_consulta WHERE ficha_paciente = ? "
                         "AND fecha_consulta = ? AND numero_licencia = ?"),
          {ficha, consulta, numero}};
}

// The same number under another consultation does not count as existing.
bool LicenciaMedicaBD::Existe(qint64 ficha, const QDateTime& consulta, qint64 numero) {
  return !BaseDeDatos::consulta(ExisteSql(ficha, consulta, numero)).vacia();
}

// A plain insert with no conflict clause: a certificate already stored is to be changed through
// Actualiza.
void LicenciaMedicaBD::Inserta(const LicenciaMedica& l) {
  BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, "
                     "numero_licencia, fecha_licencia, fecha_desde, fecha_hasta, "
                     "numero_dias_licencia, motivo_licencia) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.ficha, l.consulta, l.numero, l.emision, l.desde, l.hasta, l.dias, l.motivo});
}

// The three key values come last because their markers are in the WHERE. They only locate the row,
// so this cannot change a certificate's number, and a key that matches nothing changes nothing.
void LicenciaMedicaBD::Actualiza(const LicenciaMedica& l) {
  BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE licencias_consulta SET fecha_licencia = ?, fecha_desde = ?, "
                     "fecha_hasta = ?, numero_dias_licencia = ?, motivo_licencia = ? WHERE "
                     "ficha_paciente = ? AND fecha_consulta = ? AND numero_licencia = ?"),
      {l.emision, l.desde, l.hasta, l.dias, l.motivo, l.ficha, l.consulta, l.numero});
}

// The number limits the delete to one certificate; without it, all those of the consultation would
// go. An answer of 0 means that none matched.
int LicenciaMedicaBD::Elimina(qint64 ficha, const QDateTime& consulta, qint64 numero) {
  return BaseDeDatos::ejecuta(
      QStringLiteral("DELETE FROM licencias_consulta WHERE ficha_paciente = ? AND "
                     "fecha_consulta = ? AND numero_licencia = ?"),
      {ficha, consulta, numero});
}

}  // namespace tv
