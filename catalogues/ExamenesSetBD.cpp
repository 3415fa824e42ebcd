/*
 * Holds the SQL behind the MAI exam search and the exam-results window, one statement per method
 * except for AgregaExamenes, which hands each name to SetBD. The search narrows step by step: a
 * group's number selects its subgroups, and both numbers select the services. Results are read
 * from a view and written to the table set_resultado_examenes, with tv_login_de_sesion applied to
 * the login in each statement.
 */
#include "catalogues/ExamenesSetBD.h"

#include "catalogues/SetBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas ExamenesSetBD::GruposMAI() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT grupo, glosa FROM vgrupo_de_examenes_mai ORDER BY glosa"));
}

plat::Filas ExamenesSetBD::SubgruposMAI(qint64 grupo) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT sub_grupo, glosa FROM "
                                              "vsubgrupo_de_examenes_mai WHERE grupo = ? "
                                              "ORDER BY glosa"),
                               {grupo});
}

// The rows are sorted by presta but only their names are returned, so the caller gets the order
// without the code.
QStringList ExamenesSetBD::PrestacionesMAI(qint64 grupo, qint64 subgrupo) {
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT glosa FROM prestaciones_mai WHERE grupo = ? AND sub_grupo = ? "
                     "AND presta > 0 ORDER BY presta"),
      {grupo, subgrupo});
  QStringList nombres;
  for (int i = 0; i < f.size(); ++i) nombres << f.texto(i, QStringLiteral("glosa"));
  return nombres;
}

// Counts the calls to SetBD::Agrega that answer true. With three names of which the login already
// has one, the answer is 2; an empty list answers 0.
int ExamenesSetBD::AgregaExamenes(const QString& login, const QStringList& nombres) {
  int agregados = 0;
  for (const QString& n : nombres)
    if (SetBD::Agrega(ListaSet::Examenes, login, n)) ++agregados;
  return agregados;
}

// Ordering by set_id after the date keeps several results of one day in a fixed order.
plat::Filas ExamenesSetBD::Resultados(const QString& login, qint64 ficha) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT set_id, set_fecha_examen, set_examen, set_resultado FROM "
                     "vset_resultado_examenes WHERE set_login = tv_login_de_sesion(?) AND "
                     "set_ficha_paciente = ? ORDER BY set_fecha_examen, set_id"),
      {login, ficha});
}

void ExamenesSetBD::AgregaResultado(const QString& login, qint64 ficha, const QDate& fecha,
                                    const QString& examen, const QString& resultado) {
  BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO set_resultado_examenes (set_login, set_ficha_paciente, "
                     "set_fecha_examen, set_examen, set_resultado) "
                     "VALUES (tv_login_de_sesion(?), ?, ?, ?, ?)"),
      {login, ficha, fecha, examen, resultado});
}

// The login stands in the WHERE beside the id, so the number of another login's result matches no
// row. Here id and login are bound last, unlike in AgregaResultado.
int ExamenesSetBD::ActualizaResultado(const QString& login, qint64 id, const QDate& fecha,
                                      const QString& examen, const QString& resultado) {
  return BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE set_resultado_examenes SET set_fecha_examen = ?, set_examen = ?, "
                     "set_resultado = ? WHERE set_id = ? AND set_login = tv_login_de_sesion(?)"),
      {fecha, examen, resultado, id, login});
}

// The id is bound before the login, following the order of the marks.
int ExamenesSetBD::EliminaResultado(const QString& login, qint64 id) {
  return BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM set_resultado_examenes WHERE set_id = "
                                             "? AND set_login = tv_login_de_sesion(?)"),
                              {id, login});
}

}  // namespace tv
