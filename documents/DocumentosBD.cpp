/*
 * Turns each request of the document tab into one SQL statement with bound values and hands back
 * the rows as the database gives them; the class keeps no state. Where a statement is also offered
 * by itself, in a method ending in Sql, the reading method runs that same statement, so the two
 * cannot drift apart. Issuing a document takes a number from NuevaEmision and passes it to
 * GrabaItem for each item; UltimaEmision and HistorialSET read those items back.
 */
#include "documents/DocumentosBD.h"

namespace tv {

using plat::BaseDeDatos;

// The citext cast makes the login match whatever its capitals, so "Ana" finds the row of "ana".
// The queries on the other vset_ views do the same.
plat::Sentencia DocumentosBD::ParametrosSql(const QString& login) {
  return {QStringLiteral("SELECT * FROM vset_parametros WHERE setpar_login = ?::citext"), {login}};
}

plat::Filas DocumentosBD::Parametros(const QString& login) {
  return BaseDeDatos::consulta(ParametrosSql(login));
}

plat::Filas DocumentosBD::Examenes(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vset_examenes WHERE setexa_login = ?::citext"), {login});
}

plat::Filas DocumentosBD::Evaluaciones(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vset_evaluacion WHERE seteva_login = ?::citext"), {login});
}

plat::Filas DocumentosBD::Cirugias(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traesetcirugias(?)"), {login});
}

plat::Filas DocumentosBD::Clinicas(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traesetclinicas(?)"), {login});
}

plat::Filas DocumentosBD::Medicamentos(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traesetmedicamentos(?)"), {login});
}

plat::Filas DocumentosBD::Posologias(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traesetposologias(?)"), {login});
}

plat::Filas DocumentosBD::Plazos(const QString& login) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traesetplazos(?)"), {login});
}

plat::Filas DocumentosBD::Cirugia(const QString& login, const QString& nombre) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vset_cirugias WHERE setcir_login = "
                                              "?::citext AND setcir_nombre = ? LIMIT 1"),
                               {login, nombre});
}

plat::Filas DocumentosBD::Cuenta(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vset_cuenta WHERE setcue_login = ?::citext LIMIT 1"), {login});
}

void DocumentosBD::GrabaItem(qint64 ficha, const QDateTime& consulta, const QString& login,
                             const QString& tipo, const QString& nombre, const QString& aclaracion,
                             const QString& glosa, int emision, const QString& texto) {
  // The issue number and its text go together: with emision at 0 or below both are sent as typed
  // nulls, and a texto passed along with it is dropped. With emision 12, both 12 and the text are
  // stored.
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabasetpaciente(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {ficha, consulta, login, tipo, nombre, aclaracion, glosa,
                         emision > 0 ? QVariant(emision) : QVariant(QMetaType(QMetaType::Int)),
                         emision > 0 ? QVariant(texto) : QVariant(QMetaType(QMetaType::QString))});
}

int DocumentosBD::NuevaEmision() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT sp_nuevaemisionset() AS emision"))
      .valor(QStringLiteral("emision"))
      .toInt();
}

plat::Filas DocumentosBD::UltimaEmision(qint64 ficha, const QDateTime& consulta,
                                        const QString& login, const QString& tipo) {
  // The inner query finds the highest issue number of that kind in the consultation and the outer
  // one takes its items: with issues 7 and 9 stored, only those of 9 come back. Rows without a
  // number do not count for max; when no row has one, max is null, the comparison matches nothing
  // and the result is empty. The kind is bound twice, first for the outer query.
  return BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT set_nombre, set_aclaracion, set_glosa, set_texto FROM set_paciente "
          "WHERE set_tipo = ? AND set_emision = (SELECT max(set_emision) FROM set_paciente "
          "WHERE set_ficha_paciente = ? AND set_fecha_consulta = ? AND set_login = ?::citext "
          "AND set_tipo = ?) ORDER BY set_id"),
      {tipo, ficha, consulta, login, tipo});
}

plat::Sentencia DocumentosBD::TiposSETPacienteSql(qint64 ficha) {
  return {QStringLiteral("SELECT * FROM sp_traetiposetpaciente(?)"), {ficha}};
}

plat::Filas DocumentosBD::TiposSETPaciente(qint64 ficha) {
  return BaseDeDatos::consulta(TiposSETPacienteSql(ficha));
}

plat::Sentencia DocumentosBD::HistorialSETSql(qint64 ficha, const QString& tipo) {
  // The author's name as vset_paciente gives it, looked up only for the authors of these rows.
  // No kind is an empty text, not a null one: the read ahead and its turn bind the same value.
  const QString t = tipo.isEmpty() ? QStringLiteral("") : tipo;
  // The rows of the record are gathered once in s, which serves both the list and the distinct
  // logins whose names are looked up. The left join keeps a document whose author has no name,
  // with a null nombre_profesional. Items without an issue number come after the numbered ones of
  // their kind and date, and set_id settles ties so that the order does not change between reads.
  // The kind is bound twice, for the empty test and for the match.
  return {QStringLiteral(
              "WITH s AS MATERIALIZED (SELECT * FROM set_paciente WHERE set_ficha_paciente = ? "
              "AND (coalesce(?, '') = '' OR set_tipo = ?)) "
              "SELECT s.set_id, s.set_ficha_paciente, s.set_fecha_consulta, s.set_login, "
              "s.set_tipo, s.set_nombre, s.set_aclaracion, s.set_glosa, "
              "n.nombre AS nombre_profesional, s.set_emision, s.set_texto FROM s "
              "LEFT JOIN tv_nombres_de_cuentas(ARRAY(SELECT DISTINCT x.set_login FROM s x)) n "
              "ON n.login = s.set_login ORDER BY s.set_fecha_consulta DESC, s.set_tipo, "
              "s.set_emision DESC NULLS LAST, s.set_nombre, s.set_id"),
          {ficha, t, t}};
}

plat::Filas DocumentosBD::HistorialSET(qint64 ficha, const QString& tipo) {
  return BaseDeDatos::consulta(HistorialSETSql(ficha, tipo));
}

}  // namespace tv
