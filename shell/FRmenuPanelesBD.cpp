#include "shell/FRmenuPanelesBD.h"

namespace tv::paneles {

plat::Sentencia IndicadoresSql(int codigoProfesional, const QDate& dia) {
  return {QStringLiteral("SELECT * FROM sp_indicadoresdelprofesional(?, ?)"),
          {codigoProfesional, dia}};
}

plat::Filas Indicadores(int codigoProfesional, const QDate& dia) {
  return plat::BaseDeDatos::consulta(IndicadoresSql(codigoProfesional, dia));
}

plat::Filas AnosConAtenciones(int codigoProfesional) {
  // From the latest consultation back, one year at a time along the professional's index: a
  // few rows read whatever the length of his history.
  return plat::BaseDeDatos::consulta(
      QStringLiteral(
          "WITH RECURSIVE anos AS ("
          "  SELECT max(c.fecha_consulta) AS f FROM consultas_paciente c"
          "  WHERE c.codigo_profesional = ?"
          "  UNION ALL"
          "  SELECT (SELECT max(c.fecha_consulta) FROM consultas_paciente c"
          "          WHERE c.codigo_profesional = ? AND c.fecha_consulta < date_trunc('year', a.f))"
          "  FROM anos a WHERE a.f IS NOT NULL"
          ") SELECT extract(year FROM a.f)::integer AS ano_consulta FROM anos a"
          "  WHERE a.f IS NOT NULL ORDER BY ano_consulta DESC"),
      {codigoProfesional, codigoProfesional});
}

plat::Filas AtencionesPorMes(int codigoProfesional, int ano) {
  // The year as a range of timestamps, so that the professional's index reads that year's
  // consultations only, also under the row policy (the views' year is an expression, tested
  // on all his history; a date compared with a timestamp is no leakproof test, which the
  // policy would check first, row by row).
  return plat::BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT c.codigo_profesional,"
          " extract(year FROM c.fecha_consulta)::integer AS ano_consulta,"
          " extract(month FROM c.fecha_consulta)::integer AS mes_consulta,"
          " count(*)::integer AS cantidad"
          " FROM consultas_paciente c"
          " WHERE c.codigo_profesional = ? AND c.fecha_consulta >= make_date(?, 1, 1)::timestamp"
          " AND c.fecha_consulta < make_date(? + 1, 1, 1)::timestamp"
          " GROUP BY 1, 2, 3 ORDER BY mes_consulta"),
      {codigoProfesional, ano, ano});
}

plat::Filas AtencionesPorFormaDePago(int codigoProfesional, int ano) {
  // The year as a range of timestamps, as above; each consultation's record by its key (one
  // record at most: LIMIT keeps the planner from reading the whole network's records to join
  // them). A fixed order, so the twelve drawn are always the same twelve.
  return plat::BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT c.codigo_profesional,"
          " extract(year FROM c.fecha_consulta)::integer AS ano_consulta,"
          " coalesce(p.setfdp_nombre, 'SIN PREVISION') AS nombre_prevision,"
          " count(*)::integer AS cantidad"
          " FROM consultas_paciente c"
          " JOIN LATERAL (SELECT f.codigo_prevision FROM ficha_paciente f"
          "  WHERE f.ficha_paciente = c.ficha_paciente LIMIT 1) f ON true"
          " LEFT JOIN set_formasdepago p ON p.id = f.codigo_prevision"
          " WHERE c.codigo_profesional = ? AND c.fecha_consulta >= make_date(?, 1, 1)::timestamp"
          " AND c.fecha_consulta < make_date(? + 1, 1, 1)::timestamp"
          " GROUP BY 1, 2, 3 ORDER BY cantidad DESC, nombre_prevision"),
      {codigoProfesional, ano, ano});
}

plat::Sentencia EspacioDeAdjuntosSql(int codigoProfesional, const QString& login, int usuId) {
  return {QStringLiteral("SELECT * FROM sp_calculaespaciousadoporadjuntos(?, ?, ?)"),
          {codigoProfesional, login, usuId}};
}

plat::Filas EspacioDeAdjuntos(int codigoProfesional, const QString& login, int usuId) {
  return plat::BaseDeDatos::consulta(EspacioDeAdjuntosSql(codigoProfesional, login, usuId));
}

plat::Sentencia EspacioEnBaseDeDatosSql(int codigoProfesional, const QString& login, int usuId) {
  return {QStringLiteral("SELECT coalesce(sum(bytes), 0) FROM sp_calculaespaciousado(?, ?, ?)"),
          {codigoProfesional, login, usuId}};
}

double EspacioEnBaseDeDatos(int codigoProfesional, const QString& login, int usuId) {
  return plat::BaseDeDatos::escalar(EspacioEnBaseDeDatosSql(codigoProfesional, login, usuId))
      .toDouble();
}

}  // namespace tv::paneles
