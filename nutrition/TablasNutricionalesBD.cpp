/*
 * Lists, saves, checks and deletes entries in four similar lookup tables with one set of
 * statements. Each call picks its table by enum value: nombres gives the identifiers, sql puts
 * them into a statement template, and BaseDeDatos runs the result with codes, names and network
 * bound as values. EnUso alone writes out its queries in full, because each kind of entry is held
 * in different columns of the evaluations.
 */
#include "nutrition/TablasNutricionalesBD.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// The fixed names of each table: the statements below take them from here only.
struct Nombres {
  const char* tabla;
  const char* codigo;
  const char* nombre;
  const char* codigoVisible;
  const char* nombreVisible;
};

Nombres nombres(TablaNutricional t) {
  switch (t) {
    case TablaNutricional::Actividad:
      return {"actividad", "codigo_actividad", "nombre_actividad", "CODIGO_ACTIVIDAD",
              "NOMBRE_ACTIVIDAD"};
    case TablaNutricional::Digestion:
      return {"digestion", "codigo_digestion", "nombre_digestion", "CODIGO_DIGESTION",
              "NOMBRE_DIGESTION"};
    case TablaNutricional::Frecuencias:
      return {"frecuencias_de_consumo", "codigo_frecuencia", "nombre_frecuencia",
              "CODIGO_FRECUENCIA", "NOMBRE_FRECUENCIA"};
    // Leaves the switch for the return below it, which gives the function a result on every path.
    case TablaNutricional::ValoresMedida:
      break;
  }
  return {"valores_de_medidas", "codigo_medida", "nombre_medida", "CODIGO_MEDIDA", "NOMBRE_MEDIDA"};
}

// The replacement is case-sensitive, so {c} and {C} stay apart: for Digestion they become
// codigo_digestion and CODIGO_DIGESTION. The question marks are left for the bound values.
QString sql(TablaNutricional t, const char* plantilla) {
  const Nombres n = nombres(t);
  return QString::fromLatin1(plantilla)
      .replace(QLatin1String("{t}"), QLatin1String(n.tabla))
      .replace(QLatin1String("{c}"), QLatin1String(n.codigo))
      .replace(QLatin1String("{n}"), QLatin1String(n.nombre))
      .replace(QLatin1String("{C}"), QLatin1String(n.codigoVisible))
      .replace(QLatin1String("{N}"), QLatin1String(n.nombreVisible));
}

}  // namespace

// The aliases are quoted because PostgreSQL folds unquoted names to lower case. Collation "C"
// compares bytes, so "Zumba" comes before "andar", and the code settles the order of equal names.
plat::FilasConColumnas TablasNutricionalesBD::Lista(TablaNutricional t, const QString& red) {
  return BaseDeDatos::consultaConColumnas(
      BaseDeDatos::conexion(),
      sql(t,
          "SELECT {c} AS \"{C}\", {n} AS \"{N}\" FROM {t} WHERE rda_nombre = ? "
          "ORDER BY {n} COLLATE \"C\", {c}"),
      {red});
}

qint64 TablasNutricionalesBD::Graba(TablaNutricional t, const QVariant& codigo,
                                    const QString& nombre, const QString& red) {
  if (!codigo.isNull()) {
    const QVariant hecho =
        BaseDeDatos::escalar(sql(t,
                                 "UPDATE {t} SET {n} = ? WHERE {c} = ? AND rda_nombre = ? "
                                 "RETURNING {c}"),
                             {nombre, codigo, red});
    // RETURNING yields no row when the code is absent from this network, and escalar then answers
    // null. If code 12 was deleted meanwhile, control falls to the INSERT and the caller gets the
    // new row's code, not 12.
    if (!hecho.isNull()) return hecho.toLongLong();
  }
  return BaseDeDatos::escalar(sql(t,
                                  "INSERT INTO {t} ({n}, rda_nombre) VALUES (?, ?) "
                                  "RETURNING {c}"),
                              {nombre, red})
      .toLongLong();
}

bool TablasNutricionalesBD::EnUso(TablaNutricional t, qint64 codigo) {
  const char* consulta = nullptr;
  switch (t) {
    case TablaNutricional::Actividad:
      consulta =
          "SELECT EXISTS (SELECT 1 FROM consultas_paciente_nutricionales "
          "WHERE actividad = ?)";
      break;
    case TablaNutricional::Digestion:
      consulta =
          "SELECT EXISTS (SELECT 1 FROM consultas_paciente_nutricionales "
          "WHERE digestion = ?)";
      break;
    // One bound code is compared with seven columns, so a single food group using the frequency is
    // enough.
    case TablaNutricional::Frecuencias:
      consulta =
          "SELECT EXISTS (SELECT 1 FROM consultas_paciente_nutricionales "
          "WHERE ? IN (frutas, verduras, lacteos, legumbres, carnes, embutidos, azucar))";
      break;
    // A value listed as "70,5" is looked for as "70.5" in all fourteen measurement columns. Since
    // the match is by text, the join with ficha_paciente keeps an equal text in another network's
    // evaluations from counting.
    case TablaNutricional::ValoresMedida:
      // The evaluation stores the value as the window lists it: "," written as ".".
      consulta =
          "SELECT EXISTS (SELECT 1 FROM valores_de_medidas v "
          "JOIN consultas_paciente_nutricionales c ON replace(v.nombre_medida, ',', '.') "
          "IN (c.peso, c.estatura, c.imc, c.peso_habitual, c.peso_minimo_aceptable, "
          "c.peso_ideal, c.peso_maximo_aceptable, c.circunferencia_de_cintura, "
          "c.circunferencia_braquial, c.pliegue_bicipital, c.pliegue_tricipital, "
          "c.pliegue_subescapular, c.pliegue_suprailiaco, c.agua) "
          "JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente "
          "AND f.rda_nombre = v.rda_nombre "
          "WHERE v.codigo_medida = ?)";
      break;
  }
  return BaseDeDatos::escalar(QString::fromLatin1(consulta), {codigo}).toBool();
}

// Does not consult EnUso itself. A code belonging to another network matches no row, so nothing is
// deleted.
void TablasNutricionalesBD::Elimina(TablaNutricional t, qint64 codigo, const QString& red) {
  BaseDeDatos::ejecuta(sql(t, "DELETE FROM {t} WHERE {c} = ? AND rda_nombre = ?"), {codigo, red});
}

}  // namespace tv
