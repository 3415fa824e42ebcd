/*
 * Builds the database calls of the report windows as a fixed SQL text plus a list of values, so
 * that no user text ever enters the SQL itself. The placeholders are matched by position, which
 * makes the order of each list part of the contract with the database function. Functions that
 * return a Sentencia only describe the call for someone else to run, while those that return
 * plat::Filas run it at once on the calling thread. The helpers at the top supply the common first
 * three values and turn lists of texts into array values.
 */
#include "reports/InformesBD.h"

namespace tv::InformesBD {
namespace {

using plat::BaseDeDatos;

// A text[] value as the driver binds it: the list in PostgreSQL's array notation.
QString arreglo(const QStringList& textos) {
  // Each text is quoted so that a comma inside it does not split it: the texts asma and "tos,
  // seca" without its quotes become {"asma","tos, seca"}. An empty list gives {}, an empty array
  // and not NULL.
  QStringList partes;
  for (QString t : textos) {
    // Backslashes are doubled before the quotes are escaped; the other way round, the backslash
    // added before a quote would be doubled too and the quote would end the element early.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    partes << QLatin1Char('"') + t + QLatin1Char('"');
  }
  return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// A missing list becomes a null value typed as a string, which is bound as SQL NULL. It must stay
// distinct from an empty list, which arrives as {}.
QVariant lista(const std::optional<QStringList>& textos) {
  if (!textos) return QVariant(QMetaType::fromType<QString>());
  return arreglo(*textos);
}

// The order is that of the first three placeholders in the statements that use it, so changing it
// here changes all of them.
QVariantList base(const Filtro& f) { return {f.red, f.centro, f.profesional}; }

}  // namespace

plat::Sentencia ProfesionalesDeRedYCentroSql(const QString& red, int centro) {
  return {QStringLiteral("SELECT * FROM sp_traerdacentrosyprofesionales(?, ?, 0)"), {red, centro}};
}

plat::Sentencia ProfesionalesDelLoginSql() {
  return {QStringLiteral("SELECT * FROM sp_profesionalesdellogin()"), {}};
}

// A sort order cannot be bound as a value, so the flag picks between two fixed texts. By name, the
// code breaks ties and keeps equal names in a stable order.
plat::Sentencia FormasDePagoDelLoginSql(bool porNombre) {
  return {porNombre ? QStringLiteral("SELECT * FROM sp_formasdepagodellogin() "
                                     "ORDER BY nombre_prevision, codigo_prevision")
                    : QStringLiteral("SELECT * FROM sp_formasdepagodellogin() "
                                     "ORDER BY codigo_prevision"),
          {}};
}

plat::Sentencia PrevisionesDeLaRedSql(const QString& red, int centro) {
  return {QStringLiteral("SELECT * FROM sp_previsioneslistadeespera(?, ?, 0)"), {red, centro}};
}

plat::Filas PrevisionesDeLaRed(const QString& red, int centro) {
  return BaseDeDatos::consulta(PrevisionesDeLaRedSql(red, centro));
}

plat::Filas ProfesionalDelUsuario() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_profesionaldelusuario()"));
}

plat::Filas AnosConReservas(const QString& red, int profesional) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT agno FROM sp_anosconreservas(?, ?)"),
                               {red, profesional});
}

// Sentencia without a qualifier is the struct of this namespace, not plat::Sentencia. The flag is
// bound as the integer 1 or 0.
Sentencia MisIngresos(const QString& red, int centro, int ano, int profesional, bool ignoraEstado) {
  return {QStringLiteral("SELECT * FROM sp_misingresos(?, ?, ?, ?, ?)"),
          {red, centro, ano, profesional, ignoraEstado ? 1 : 0}};
}

Sentencia ResumenDeAtenciones(const Filtro& f) {
  // Three values from base and two dates fill the five placeholders; the payment form of the
  // filter is not sent.
  return {QStringLiteral("SELECT * FROM sp_resumendeatencionesmedicas(?, ?, ?, ?, ?)"),
          base(f) + QVariantList{f.desde, f.hasta}};
}

Sentencia AtencionesDeSalud(const Filtro& f) {
  return {QStringLiteral("SELECT * FROM sp_traeatencionesdesalud(?, ?, ?, ?, ?)"),
          base(f) + QVariantList{f.desde, f.hasta}};
}

Sentencia PacientesPorPrevision(const Filtro& f) {
  // The payment form goes before the dates here, making six values.
  return {QStringLiteral("SELECT * FROM sp_traefichasyconsultasconprevision(?, ?, ?, ?, ?, ?)"),
          base(f) + QVariantList{f.prevision, f.desde, f.hasta}};
}

plat::Sentencia AnosConConsultasSql(const QString& red, int centro, int profesional) {
  return {QStringLiteral("SELECT ano FROM sp_anosconconsultas(?, ?, ?)"),
          {red, centro, profesional}};
}

plat::Sentencia DiagnosticosDelMedicoSql(const QString& red, int profesional, int ano) {
  return {QStringLiteral("SELECT memo FROM sp_diagnosticosdelmedico(?, ?, ?)"),
          {red, profesional, ano}};
}

// Shares its statement with the callers that only need the description, so the two ways of reading
// cannot drift apart.
plat::Filas DiagnosticosDelMedico(const QString& red, int profesional, int ano) {
  return BaseDeDatos::consulta(DiagnosticosDelMedicoSql(red, profesional, ano));
}

Sentencia CuadroDeDiagnosticos(const QString& red, int centro, int profesional, int ano,
                               const std::optional<QStringList>& diagnosticos) {
  // The list travels as one string, so the CAST is what makes PostgreSQL read it as an array; a
  // NULL passes through the CAST as NULL.
  return {QStringLiteral("SELECT * FROM sp_cuadrodediagnosticos(?, ?, ?, ?, CAST(? AS text[]))"),
          {red, centro, profesional, ano, lista(diagnosticos)}};
}

Sentencia PacientesPorDiagnostico(const Filtro& f, const std::optional<QStringList>& diagnosticos) {
  return {
      QStringLiteral("SELECT * FROM sp_pacientesxdiagnostico(?, ?, ?, ?, ?, ?, CAST(? AS text[]))"),
      base(f) + QVariantList{f.prevision, f.desde, f.hasta, lista(diagnosticos)}};
}

plat::Sentencia OcupacionesSql(const QString& red) {
  return {QStringLiteral("SELECT nombre_ocupacion FROM sp_ocupaciones(?)"), {red}};
}

plat::Filas Ocupaciones(const QString& red) { return BaseDeDatos::consulta(OcupacionesSql(red)); }

Sentencia PacientesPorOcupacion(const Filtro& f, const std::optional<QStringList>& ocupaciones) {
  return {
      QStringLiteral("SELECT * FROM sp_pacientesxocupacion(?, ?, ?, ?, ?, ?, CAST(? AS text[]))"),
      base(f) + QVariantList{f.prevision, f.desde, f.hasta, lista(ocupaciones)}};
}

Sentencia ConsultasPorAnamnesis(const Filtro& f, const QString& texto) {
  // The searched text sits between the payment form and the dates. The two dates would land in the
  // wrong parameters if it were moved to the end.
  return {QStringLiteral("SELECT * FROM sp_consultasysuanamnesis(?, ?, ?, ?, ?, ?, ?)"),
          base(f) + QVariantList{f.prevision, texto, f.desde, f.hasta}};
}

Sentencia LicenciasRegistradas(const Filtro& f) {
  return {QStringLiteral("SELECT * FROM sp_licenciasmedicas(?, ?, ?, ?, ?)"),
          base(f) + QVariantList{f.desde, f.hasta}};
}

Sentencia LicenciasEnAnamnesis(const Filtro& f, const QStringList& abreviaturas) {
  // Uses arreglo directly, so the abbreviations are never NULL: unlike the optional lists above,
  // this search has no form without a condition.
  return {
      QStringLiteral("SELECT * FROM sp_licenciasenanamnesis(?, ?, ?, ?, ?, ?, CAST(? AS text[]))"),
      base(f) + QVariantList{f.prevision, f.desde, f.hasta, arreglo(abreviaturas)}};
}

}  // namespace tv::InformesBD
