/*
 * Sends the SQL behind the record backups and hands back the rows as they come, keeping no state
 * between calls. A backup starts with Solicita; Pendientes then gives the records still to be
 * written, and MarcaFicha reports a file's name and size to the database. Two detail flags are
 * read apart: detficgen_listo = 0 selects pending work, detficgen_existe = 1 the files that can be
 * used. Values travel as bound parameters, never joined into the SQL text.
 */
#include "store/RespaldosBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas RespaldosBD::Centros(const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_centro, codigo_centro FROM vcentrosdesaluddelarda2 "
                     "WHERE rda_nombre = ? ORDER BY nombre_centro ASC"),
      {red});
}

plat::Filas RespaldosBD::ProfesionalesDeLaRed(const QString& red, qint64 centro) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_traeprofesionalesdelardaycentro(?, ?)"), {red, centro});
}

// The quoted aliases keep their capitals, which PostgreSQL would otherwise fold to lower case, so
// the columns carry the names the header gives for ProfesionalesDeLaRed.
plat::Filas RespaldosBD::ProfesionalPropio(const QString& login, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_profesional AS \"Nombre_profesional\", codigo_profesional AS "
                     "\"CODIGO_PROFESIONAL\" FROM vusuariosprofesionales WHERE login = ? AND "
                     "rda_nombre = ?"),
      {login, red});
}

// The day is the database server's current_date, not the workstation's. A backup registered today
// without files yet does not count.
bool RespaldosBD::RespaldoDeHoy(qint64 usuario) {
  return !BaseDeDatos::consulta(
              QStringLiteral("SELECT 1 FROM vinfoderespaldos WHERE ficgen_fecemi = current_date "
                             "AND usu_id = ? AND ficgen_motivo = 'R' AND existentes > 0"),
              {usuario})
              .vacia();
}

// Grouping leaves a row just for backups with something pending, so pendientes is at least 1. If
// backup 7 has three pending records and backup 9 has one, the answer is 9 with 1.
plat::Filas RespaldosBD::InconclusoDeHoy(qint64 usuario) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT ficgen_id, count(*) AS pendientes FROM vdetalle_fichas_generadas "
                     "WHERE ficgen_fecemi = current_date AND usu_id = ? AND detficgen_listo = 0 "
                     "AND ficgen_id IN (SELECT ficgen_id FROM vinfoderespaldos WHERE "
                     "ficgen_motivo = 'R') GROUP BY ficgen_id ORDER BY ficgen_id DESC LIMIT 1"),
      {usuario});
}

QVariant RespaldosBD::Solicita(const QString& red, qint64 usuario, qint64 centro,
                               qint64 profesional) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT * FROM sp_respaldodefichas(?, ?, ?, ?)"),
                              {red, usuario, centro, profesional});
}

// Records already marked drop out of this query, so reading it again after an interrupted run
// gives just the rest.
plat::Filas RespaldosBD::Pendientes(qint64 respaldo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT detficgen_id, ficha_paciente, usu_id, ficgen_fecemi, rda_nombre "
                     "FROM vdetalle_fichas_generadas WHERE ficgen_id = ? AND detficgen_listo = 0 "
                     "ORDER BY detficgen_id"),
      {respaldo});
}

// Not limited by user, network or day; DISTINCT turns a backup's many pending records into one
// row.
plat::Filas RespaldosBD::RespaldosPendientes() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT DISTINCT ficgen_id, rda_nombre FROM vdetalle_fichas_generadas "
                     "WHERE detficgen_listo = 0 ORDER BY ficgen_id"));
}

void RespaldosBD::MarcaFicha(qint64 detalle, const QString& archivo, qint64 bytes) {
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_marcaficharespaldada(?, ?, ?)"),
                        {detalle, archivo, bytes});
}

// The kinds travel as one text parameter: R and F become "R,F", which string_to_array splits
// again. A kind therefore cannot contain a comma, and an empty list matches no backup.
plat::Filas RespaldosBD::Lista(const QString& red, const QStringList& motivos) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vinfoderespaldos WHERE rda_nombre = ? AND existentes > 0 "
                     "AND ficgen_motivo = ANY (string_to_array(?, ',')) "
                     "ORDER BY ficgen_fecemi DESC, ficgen_id DESC"),
      {red, motivos.join(QLatin1Char(','))});
}

plat::Filas RespaldosBD::Fichas(qint64 respaldo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vdetalle_fichas_generadas WHERE ficgen_id = ? AND "
                     "detficgen_existe = 1"),
      {respaldo});
}

plat::Filas RespaldosBD::Disponible(qint64 respaldo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vinfoderespaldos WHERE ficgen_id = ? AND existentes > 0"),
      {respaldo});
}

// Only an answer of 1 counts as marked; a null converts to 0 and gives false.
bool RespaldosBD::MarcaBorrado(qint64 respaldo) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT sp_marcarespaldocomoborrado(?)"), {respaldo})
             .toInt() == 1;
}

}  // namespace tv
