/*
 * Holds the SQL of the nutrition evaluation: the lists its boxes offer, a patient's stored
 * evaluations and the saving of one. Activity, digestion, frequencies and measurement values are
 * filtered by network, while alcohol, tobacco and allergies are read whole. The two column lists
 * set an order that the window's boxes and charts share.
 */
#include "nutrition/NutricionBD.h"

namespace tv {

using plat::BaseDeDatos;

// The charts slice this list by position: 0 to 6 are the general data, 7 to 12 the anthropometry,
// and 13 is the water. Inserting or moving a column shifts those slices and pairs the lines with
// the wrong names.
const QStringList& NutricionBD::ColumnasMedidas() {
  static const QStringList c = {QStringLiteral("peso"),
                                QStringLiteral("estatura"),
                                QStringLiteral("imc"),
                                QStringLiteral("peso_habitual"),
                                QStringLiteral("peso_minimo_aceptable"),
                                QStringLiteral("peso_ideal"),
                                QStringLiteral("peso_maximo_aceptable"),
                                QStringLiteral("circunferencia_de_cintura"),
                                QStringLiteral("circunferencia_braquial"),
                                QStringLiteral("pliegue_bicipital"),
                                QStringLiteral("pliegue_tricipital"),
                                QStringLiteral("pliegue_subescapular"),
                                QStringLiteral("pliegue_suprailiaco"),
                                QStringLiteral("agua")};
  return c;
}

// The five habits come first because the food chart takes mid(5), the seven groups from "frutas"
// to "azucar".
const QStringList& NutricionBD::ColumnasCodigos() {
  static const QStringList c = {
      QStringLiteral("alcohol"),   QStringLiteral("tabaco"),    QStringLiteral("alergia"),
      QStringLiteral("digestion"), QStringLiteral("actividad"), QStringLiteral("frutas"),
      QStringLiteral("verduras"),  QStringLiteral("lacteos"),   QStringLiteral("legumbres"),
      QStringLiteral("carnes"),    QStringLiteral("embutidos"), QStringLiteral("azucar")};
  return c;
}

// COLLATE "C" sorts the names as text by character code, so "10" comes before "9". The code only
// settles the order of equal names.
plat::Filas NutricionBD::ValoresDeMedidas(const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_medida FROM valores_de_medidas WHERE rda_nombre = ? "
                     "ORDER BY nombre_medida COLLATE \"C\", codigo_medida"),
      {red});
}

// The aliases codigo and nombre give the coded lists one row shape, whatever their tables call the
// columns.
plat::Filas NutricionBD::FrecuenciasDeConsumo(const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_frecuencia AS codigo, nombre_frecuencia AS nombre "
                     "FROM frecuencias_de_consumo WHERE rda_nombre = ? "
                     "ORDER BY nombre_frecuencia, codigo_frecuencia"),
      {red});
}

plat::Filas NutricionBD::Digestion(const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_digestion AS codigo, nombre_digestion AS nombre "
                     "FROM digestion WHERE rda_nombre = ? ORDER BY nombre_digestion, "
                     "codigo_digestion"),
      {red});
}

plat::Filas NutricionBD::Actividad(const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_actividad AS codigo, nombre_actividad AS nombre "
                     "FROM actividad WHERE rda_nombre = ? ORDER BY nombre_actividad, "
                     "codigo_actividad"),
      {red});
}

plat::Filas NutricionBD::ConsumoOH() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_oh AS codigo, nivel_oh AS nombre FROM consumo_oh "
                     "ORDER BY nivel_oh"));
}

plat::Filas NutricionBD::Tabaco() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_tabaco AS codigo, cantidad_tabaco AS nombre FROM tabaco "
                     "ORDER BY cantidad_tabaco"));
}

plat::Filas NutricionBD::Alergias() {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_alergia AS codigo, nombre_alergia AS nombre "
                     "FROM alergias_alimentarias ORDER BY nombre_alergia"));
}

// Newest first is relied on by the charts: they take row 0 as the latest date and the last row as
// the earliest, and walk backwards to draw forward in time.
plat::Filas NutricionBD::Mediciones(qint64 ficha) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM consultas_paciente_nutricionales WHERE ficha_paciente = ? "
                     "ORDER BY fecha_consulta DESC, codigo_profesional"),
      {ficha});
}

void NutricionBD::Graba(const EvaluacionNutricional& e, const QString& login) {
  // The procedure's arguments go by position: four fixed values, then the measures, then the
  // codes, so both lists must arrive in column order. Fourteen measures and twelve codes make 4 +
  // 14 + 12 = 30.
  QVariantList p = {login, e.ficha, e.fecha, e.centro};
  for (const QString& m : e.medidas) p << m;
  for (qint64 c : e.codigos) p << c;
  QStringList marcas;
  // One mark per value, counted from p itself, keeps the placeholders and the bound values equal
  // in number.
  for (int i = 0; i < p.size(); ++i) marcas << QStringLiteral("?");
  BaseDeDatos::consulta(QStringLiteral("SELECT sp_grabaconsultanutricional(%1)")
                            .arg(marcas.join(QLatin1String(", "))),
                        p);
}

}  // namespace tv
