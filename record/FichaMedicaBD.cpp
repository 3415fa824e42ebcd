/*
 * Turns the reads and writes of the patient record into PostgreSQL statements with bound values
 * and runs them through BaseDeDatos. Methods ending in Sql only build a Sentencia, which a caller
 * can hold or run itself; the others run a statement and pass on what they need of its result. A
 * consultation is looked up by its ficha and its date cut to the second by clave, so reads and
 * writes must use that same form. Saves of the record and of a consultation send a version number,
 * and their result tells the caller whether the save was made. The methods keep no state between
 * calls.
 */
#include "record/FichaMedicaBD.h"

#include "platform/db/Arreglos.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// The consultation key's time as the database reads it, to the second.
QString clave(const QDateTime& fecha) {
  // Fractions are cut off, not rounded: 14:05:09.730 gives 14:05:09. The lookups by fecha_consulta
  // compare with =, so a stored time that had fractions of a second would not match.
  return fecha.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A text to be found as it is inside a LIKE pattern.
QString literalLike(QString t) {
  // The backslash goes first, because it is also the escape that the next two lines add. 50%
  // becomes 50\% and matches a real percent sign; in the other order the new backslash would be
  // doubled to 50\\%, and the % would be a wildcard again.
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return t;
}

}  // namespace

plat::Sentencia FichaMedicaBD::UsuarioSesionSql(const QString& login, const QString& red) {
  return {QStringLiteral("SELECT * FROM vusuariosprofesionales WHERE login = ? AND rda_nombre = ?"),
          {login, red}};
}

plat::Filas FichaMedicaBD::UsuarioSesion(const QString& login, const QString& red) {
  return BaseDeDatos::consulta(UsuarioSesionSql(login, red));
}

plat::Sentencia FichaMedicaBD::PrevisionesSql(const QString& login,
                                              const QString& loginProfesional) {
  return {QStringLiteral("SELECT * FROM sp_traeprevisiones2(?, ?)"), {login, loginProfesional}};
}

plat::Filas FichaMedicaBD::Previsiones(const QString& login, const QString& loginProfesional) {
  return BaseDeDatos::consulta(PrevisionesSql(login, loginProfesional));
}

// The catalogue picks a whole fixed statement, so no name is pasted into the SQL and there is
// nothing to bind.
plat::Sentencia FichaMedicaBD::CatalogoSql(Catalogo c) {
  switch (c) {
    case Catalogo::OrientacionSexual:
      return {QStringLiteral("SELECT * FROM sp_traeorientacionsexual()"), {}};
    case Catalogo::EstadoCivil:
      return {QStringLiteral("SELECT * FROM sp_traeestadocivil()"), {}};
    case Catalogo::Regiones:
      return {QStringLiteral("SELECT * FROM sp_traeregiones2()"), {}};
    case Catalogo::Tabaco:
      return {QStringLiteral("SELECT * FROM sp_traetabaco()"), {}};
    case Catalogo::OH:
      return {QStringLiteral("SELECT * FROM sp_traeoh()"), {}};
  }
  return {};
}

plat::Filas FichaMedicaBD::OrientacionSexual() {
  return BaseDeDatos::consulta(CatalogoSql(Catalogo::OrientacionSexual));
}

plat::Filas FichaMedicaBD::EstadoCivil() {
  return BaseDeDatos::consulta(CatalogoSql(Catalogo::EstadoCivil));
}

plat::Filas FichaMedicaBD::Regiones() {
  return BaseDeDatos::consulta(CatalogoSql(Catalogo::Regiones));
}

plat::Filas FichaMedicaBD::Tabaco() { return BaseDeDatos::consulta(CatalogoSql(Catalogo::Tabaco)); }

plat::Filas FichaMedicaBD::OH() { return BaseDeDatos::consulta(CatalogoSql(Catalogo::OH)); }

plat::Sentencia FichaMedicaBD::ImcConsultasSql(qint64 ficha, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traeimcconsultas(?, ?)"), {ficha, red}};
}

plat::Filas FichaMedicaBD::ImcConsultas(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(ImcConsultasSql(ficha, red));
}

// Keyed by rut, unlike ImcConsultas, which takes the ficha number. Both are qint64, so the
// compiler does not catch a mix-up.
plat::Filas FichaMedicaBD::DatosPaciente(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traedatospaciente(?, ?)"),
                               {rut, red});
}

plat::Filas FichaMedicaBD::FichaDelPaciente(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_ficha_del_paciente(?, ?)"),
                               {rut, red});
}

// Takes no red, so the row found is the same whichever red is in use.
plat::Filas FichaMedicaBD::Maestro(qint64 rut) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vmaestro WHERE mae_rut = ?"), {rut});
}

plat::Filas FichaMedicaBD::OrientacionSexualDeCodigo(const QString& codigo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM orientaciones_sexuales WHERE codigo_orientacion_sexual = ?"),
      {codigo});
}

// Writes the code X into sexo for one ficha. RETURNING gives the version the row has after the
// update, so the caller gets the current number without a second read.
int FichaMedicaBD::OrientacionDesconocida(qint64 ficha) {
  return BaseDeDatos::escalar(QStringLiteral("UPDATE ficha_paciente SET sexo = 'X' WHERE "
                                             "ficha_paciente = ? RETURNING version"),
                              {ficha})
      .toInt();
}

plat::Sentencia FichaMedicaBD::LicenciasConsultaSql(qint64 ficha) {
  return {QStringLiteral("SELECT * FROM sp_traelicenciasconsulta(?)"), {ficha}};
}

plat::Sentencia FichaMedicaBD::NumeroFichaSql(qint64 rut, const QString& red) {
  // The numbers alone: the view's payment form name costs a join the record does not use.
  return {QStringLiteral("SELECT ficha_paciente, ficha_historica, rda_ficha FROM vficha_paciente "
                         "WHERE rut_paciente = ? AND rda_nombre = ?"),
          {rut, red}};
}

plat::Filas FichaMedicaBD::NumeroFicha(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(NumeroFichaSql(rut, red));
}

// momento is bound as a QDateTime, without the cut to seconds that clave makes. Nothing is logged
// until a caller runs the statement.
plat::Sentencia FichaMedicaBD::LogFichaSql(const QString& login, const QDateTime& momento,
                                           const QString& computador, qint64 ficha,
                                           const QString& accion) {
  return {QStringLiteral("SELECT * FROM sp_grabalog_ficha_paciente(?, ?, ?, ?, ?)"),
          {login, momento, computador, ficha, accion}};
}

// The three numbers have the same type and are told apart by position alone: rut, ficha,
// profesional.
plat::Sentencia FichaMedicaBD::FormasDePagoUsadasSql(qint64 rut, qint64 ficha, qint64 profesional) {
  return {QStringLiteral("SELECT * FROM sp_comohapagadoelpaciente(?, ?, ?)"),
          {rut, ficha, profesional}};
}

plat::Filas FichaMedicaBD::ComunaYRegionDelCentro(qint64 centro) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT nombre_comuna, reg_nombre, reg_numero FROM "
                                              "vcentrosdesaluddelarda WHERE codigo_centro = ?"),
                               {centro});
}

// COUNT(*) gives one row even when nothing matches, so a red without entries gives 0 and not an
// empty result. It counts rows of the view, so a professional listed twice there counts twice.
qint64 FichaMedicaBD::ProfesionalesConHorario(const QString& red) {
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT COUNT(*) AS TOTAL FROM "
                            "vprofesionalesconhorarioycentro WHERE rda_nombre = ?"),
             {red})
      .toLongLong();
}

plat::Filas FichaMedicaBD::ProfesionalesDeLaRed(const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_traeprofesionalesdelarda(?)"),
                               {red});
}

plat::Sentencia FichaMedicaBD::ConsultasPacienteSql(qint64 ficha, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traefichaysusconsultas(?, ?)"), {ficha, red}};
}

plat::Filas FichaMedicaBD::ConsultasPaciente(qint64 ficha, const QString& red) {
  return BaseDeDatos::consulta(ConsultasPacienteSql(ficha, red));
}

// Each kind of memo has its own view, but the columns and conditions are the same, so only the
// view's name varies. The text comes back as memox for every kind, which lets callers read one
// column name whichever memo they asked for.
plat::Filas FichaMedicaBD::MemoConsulta(Memo cual, qint64 ficha, const QDateTime& fecha,
                                        const QString& red) {
  QString vista;
  switch (cual) {
    case Memo::Anamnesis:
      vista = QStringLiteral("vmemo_consultas");
      break;
    case Memo::ExamenFisico:
      vista = QStringLiteral("vmemo_examen_fisico");
      break;
    case Memo::Indicaciones:
      vista = QStringLiteral("vmemo_indicaciones");
      break;
    case Memo::Diagnostico:
      vista = QStringLiteral("vmemo_diagnostico");
      break;
    case Memo::Motivo:
      vista = QStringLiteral("vmemo_motivo");
      break;
  }
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT ficha_paciente, fecha_consulta, memo AS memox FROM ") + vista +
          QStringLiteral(" WHERE ficha_paciente = ? AND fecha_consulta = ?::timestamp "
                         "AND rda_nombre = ?"),
      {ficha, clave(fecha), red});
}

// The date is sent as the text from clave and cast to timestamp, so the match is exact to the
// second: a fecha one second off finds nothing.
plat::Filas FichaMedicaBD::SignosVitales(qint64 ficha, const QDateTime& fecha, const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM vsignos_vitales_consulta WHERE ficha_paciente = ? AND "
                     "fecha_consulta = ?::timestamp AND rda_nombre = ?"),
      {ficha, clave(fecha), red});
}

plat::Sentencia FichaMedicaBD::ConsultaDeLaFichaSql(qint64 ficha, const QDateTime& fecha,
                                                    const QString& red) {
  return {QStringLiteral("SELECT * FROM tv_consulta_de_la_ficha(?, ?::timestamp, ?)"),
          {ficha, clave(fecha), red}};
}

plat::Sentencia FichaMedicaBD::UltimaConsultaSql(qint64 ficha, const QString& red) {
  return {QStringLiteral("SELECT * FROM tv_ultima_consulta_de_la_ficha(?, ?)"), {ficha, red}};
}

plat::Filas FichaMedicaBD::ConsultaDeLaFicha(qint64 ficha, const QDateTime& fecha,
                                             const QString& red) {
  return BaseDeDatos::consulta(ConsultaDeLaFichaSql(ficha, fecha, red));
}

// The column selected does not matter, since the rows are only tested for being there. ILIKE
// ignores case and matches anywhere in the text, so Licencia and licencias both count.
bool FichaMedicaBD::IndicacionesConLicencia(qint64 ficha, const QDateTime& fecha,
                                            const QString& red) {
  return !BaseDeDatos::consulta(
              QStringLiteral("SELECT ficha_paciente FROM vmemo_indicaciones WHERE "
                             "ficha_paciente = ? AND memo ILIKE '%licencia%' AND "
                             "fecha_consulta = ?::timestamp AND rda_nombre = ?"),
              {ficha, clave(fecha), red})
              .vacia();
}

plat::Sentencia FichaMedicaBD::AlergiasPacienteSql(qint64 rut, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traealergiaspaciente(?, ?)"), {rut, red}};
}

plat::Filas FichaMedicaBD::AlergiasPaciente(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(AlergiasPacienteSql(rut, red));
}

plat::Sentencia FichaMedicaBD::GESPacienteSql(qint64 rut, const QString& red) {
  return {QStringLiteral("SELECT * FROM sp_traeGESpaciente(?, ?)"), {rut, red}};
}

plat::Filas FichaMedicaBD::GESPaciente(qint64 rut, const QString& red) {
  return BaseDeDatos::consulta(GESPacienteSql(rut, red));
}

void FichaMedicaBD::GrabaAlergia(qint64 id, qint64 ficha, const QString& alergia, qint64 usuario) {
  BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_grabaalergiaspaciente(?, ?, ?, ?)"),
                        {id, ficha, alergia, usuario});
}

// Both numbers must match, so an id that belongs to another ficha deletes nothing. BorraGES
// follows the same rule.
void FichaMedicaBD::BorraAlergia(qint64 id, qint64 ficha) {
  BaseDeDatos::ejecuta(
      QStringLiteral("DELETE FROM alergias_paciente WHERE id = ? AND ficha_paciente = ?"),
      {id, ficha});
}

void FichaMedicaBD::GrabaGES(qint64 id, qint64 ficha, qint64 codigo, qint64 usuario) {
  BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_grabagespaciente(?, ?, ?, ?)"),
                        {id, ficha, codigo, usuario});
}

void FichaMedicaBD::BorraGES(qint64 id, qint64 ficha) {
  BaseDeDatos::ejecuta(
      QStringLiteral("DELETE FROM ges_paciente WHERE id = ? AND ficha_paciente = ?"), {id, ficha});
}

// The wildcards are added in the SQL around the bound text, and literalLike escapes those that
// were typed, so a search for 5% looks for just that. An empty text leaves only wildcards and
// matches every row whose description is not null.
plat::Filas FichaMedicaBD::BuscaAlergias(const QString& texto) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM valergias WHERE \"Descripción\" ILIKE '%' || ? || '%' "
                     "ORDER BY \"Descripción\""),
      {literalLike(texto)});
}

QVariant FichaMedicaBD::TextoAlias(const QString& alias, const QString& login) {
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT texto AS \"Texto\" FROM alias WHERE alias = ? AND login = ? "
                     "ORDER BY alias LIMIT 1"),
      {alias, login});
  // No alias gives an invalid QVariant, which a caller can tell from an alias whose text is empty.
  return f.vacia() ? QVariant() : f.valor(QStringLiteral("Texto"));
}

plat::Filas FichaMedicaBD::ComunasQueContienen(const QString& texto) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_comuna, nombre_comuna FROM comunas2 WHERE nombre_comuna "
                     "ILIKE '%' || ? || '%' ORDER BY nombre_comuna ASC"),
      {literalLike(texto)});
}

// The whole name must match, ignoring case, while ComunasQueContienen accepts a part of it. When
// comunas share a name, the lowest codigo_comuna wins, so the answer does not vary between calls.
plat::Filas FichaMedicaBD::RegionDeComuna(const QString& comuna) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT reg_numero, reg_nombre FROM comunas2 WHERE lower(nombre_comuna) = "
                     "lower(?) ORDER BY codigo_comuna LIMIT 1"),
      {comuna});
}

// Binds 41 values by position: 32 from the Paciente, four about the save, l.incluidas and four
// arrays. A new field must go in at the same place among the placeholders and in the list, or the
// later values land in the wrong parameters. The casts depend on position too: the 32nd value is
// p.version as integer and the 34th is momento as timestamp.
plat::Sentencia FichaMedicaBD::GrabaFichaCompletaSql(const Paciente& p, const QString& login,
                                                     const QDateTime& momento,
                                                     const QString& computador,
                                                     const QString& accion, const Listas& l) {
  // The lists travel as arrays, alergiasId beside alergias and gesId beside ges, so one statement
  // carries the record together with its lists.
  return {QStringLiteral(
              "SELECT * FROM tv_graba_ficha_paciente(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::integer, ?, ?::timestamp, ?, "
              "?, ?, CAST(? AS bigint[]), CAST(? AS text[]), CAST(? AS bigint[]), "
              "CAST(? AS integer[]))"),
          {p.rut,
           p.vrut,
           p.nombre,
           p.orientacion,
           p.fecnac,
           p.direccion,
           p.comuna,
           p.telefono1,
           p.telefono2,
           p.prevision,
           p.estadoCivil,
           p.ocupacion,
           p.email,
           p.fecIng,
           p.tabaco,
           p.gestaciones,
           p.partos,
           p.abortos,
           p.oh,
           p.loginPaciente,
           p.foto,
           p.antecedentes,
           p.red,
           p.ficha,
           p.fichaHistorica,
           p.fichaRDA,
           p.tipoDeSangre,
           p.nombreSocial,
           p.usuario,
           p.hoy,
           p.region,
           p.version,
           login,
           momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
           computador,
           accion,
           l.incluidas,
           plat::ArregloDeEnteros(l.alergiasId),
           plat::ArregloDeTextos(l.alergias),
           plat::ArregloDeEnteros(l.gesId),
           plat::ArregloDeEnteros(l.ges)}};
}

// Reads the columns ficha_paciente, version and grabada, so the statement must be one that returns
// them, as the one from GrabaFichaCompletaSql is meant to.
FichaMedicaBD::Grabacion FichaMedicaBD::GrabaFichaCompleta(const plat::Sentencia& s) {
  const plat::Filas f = BaseDeDatos::consulta(s);
  Grabacion g;
  g.ficha = f.valor(QStringLiteral("ficha_paciente")).toLongLong();
  g.version = f.valor(QStringLiteral("version")).toInt();
  // Only 1 means saved. Another number, or a null, which toInt turns into 0, sets cambiada.
  g.cambiada = f.valor(QStringLiteral("grabada")).toInt() != 1;
  return g;
}

// The values are bound in the order of the SQL, nombre before ficha, the reverse of the method's
// parameters. The result is the version after the update, as in OrientacionDesconocida.
int FichaMedicaBD::GrabaFoto(qint64 ficha, const QString& nombre) {
  return BaseDeDatos::escalar(QStringLiteral("UPDATE ficha_paciente SET foto = ? WHERE "
                                             "ficha_paciente = ? RETURNING version"),
                              {nombre, ficha})
      .toInt();
}

// The version stays a QVariant, the type that GrabaConsulta takes, so it can be passed on without
// turning a missing value into 0.
QVariant FichaMedicaBD::VersionConsulta(qint64 ficha, const QDateTime& fecha) {
  return BaseDeDatos::escalar(
      QStringLiteral("SELECT version FROM consultas_paciente WHERE ficha_paciente = ? AND "
                     "fecha_consulta = ?::timestamp"),
      {ficha, clave(fecha)});
}

FichaMedicaBD::Consulta FichaMedicaBD::GrabaConsulta(qint64 ficha, const QDateTime& fecha,
                                                     const QVariant& profesional,
                                                     const QVariant& centro, qint64 rut,
                                                     const QString& vrut, const QString& nombre,
                                                     const QString& login,
                                                     const QVariant& version) {
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT * FROM sp_grabaconsultapaciente(?, ?::timestamp, ?, ?, ?, ?, ?, ?, ?::integer)"),
      {ficha, clave(fecha), profesional, centro, rut, vrut, nombre, login, version});
  // An empty result counts as 0. Only 1 becomes Grabada and only 2 Cambiada; 0, 3 or anything else
  // falls to Ajena, so an unexpected answer is not reported as saved.
  const int r = f.vacia() ? 0 : f.valor(QStringLiteral("grabada")).toInt();
  return r == 1 ? Consulta::Grabada : r == 2 ? Consulta::Cambiada : Consulta::Ajena;
}

// peso, talla and imc are cast to numeric in the SQL, while the other signs go in as they are
// bound.
void FichaMedicaBD::GrabaSignosVitales(qint64 ficha, const QDateTime& fecha, const Signos& sv,
                                       const QString& red) {
  BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_grabasignosvitalesconsulta(?, ?::timestamp, ?, ?, ?, ?, "
                     "?, ?::numeric, ?::numeric, ?::numeric, ?)"),
      {ficha, clave(fecha), sv.temperatura, sv.hgt, sv.presion, sv.pulso, sv.saturometria, sv.peso,
       sv.talla, sv.imc, red});
}

void FichaMedicaBD::GrabaMemo(Memo cual, qint64 ficha, const QDateTime& fecha,
                              const QString& texto) {
  // This is also the function for Anamnesis, whose case below leaves it unchanged.
  const char* funcion = "sp_grabamemoconsultas";
  switch (cual) {
    case Memo::Anamnesis:
      break;
    case Memo::ExamenFisico:
      funcion = "sp_grabamemoexamenfisico";
      break;
    case Memo::Indicaciones:
      funcion = "sp_grabamemoindicaciones";
      break;
    case Memo::Diagnostico:
      funcion = "sp_grabamemodiagnostico";
      break;
    case Memo::Motivo:
      funcion = "sp_grabamemomotivo";
      break;
  }
  // A function name cannot be a bound value, so arg puts it in place of %1 and only the question
  // marks are bound. The name comes from the literals above, not from a caller's text;
  // MemoConsulta joins in its view name for the same reason.
  BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM %1(?, ?::timestamp, ?, 0)").arg(QLatin1String(funcion)),
      {ficha, clave(fecha), texto});
}

// Puts in one statement the values that GrabaConsulta and GrabaSignosVitales send in two, together
// with five texts. In PostgreSQL a single statement takes effect whole or not at all, so an error
// cannot leave only some of them stored.
plat::Sentencia FichaMedicaBD::GrabaConsultaCompletaSql(
    qint64 ficha, const QDateTime& fecha, const QVariant& profesional, const QVariant& centro,
    qint64 rut, const QString& vrut, const QString& nombre, const QString& login,
    const QVariant& version, const Signos& sv, const QString& red, const QStringList& textos) {
  QVariantList p = {ficha,    clave(fecha),    profesional, centro,         rut,    vrut,
                    nombre,   login,           version,     sv.temperatura, sv.hgt, sv.presion,
                    sv.pulso, sv.saturometria, sv.peso,     sv.talla,       sv.imc, red};
  // value(i) gives an empty string past the end of the list, so 18 + 5 = 23 values match the 23
  // placeholders whatever its length. A list of three texts sends two empty ones, and a sixth text
  // is ignored. The position in the list decides the parameter.
  for (int i = 0; i < 5; ++i) p << textos.value(i);
  return {QStringLiteral("SELECT tv_graba_consulta_completa(?, ?::timestamp, ?, "
                         "?, ?, ?, ?, ?, ?::integer, ?, ?, ?, ?, ?, ?::numeric, "
                         "?::numeric, ?::numeric, ?, ?, ?, ?, ?, ?)"),
          p};
}

// The answer is a single number here, not a grabada column as in GrabaConsulta, but it is mapped
// the same way, and a null again ends as Ajena.
FichaMedicaBD::Consulta FichaMedicaBD::GrabaConsultaCompleta(const plat::Sentencia& s) {
  const int r = BaseDeDatos::escalar(s).toInt();
  return r == 1 ? Consulta::Grabada : r == 2 ? Consulta::Cambiada : Consulta::Ajena;
}

// Builds and runs in one go; the overload above serves a caller that already holds the statement.
FichaMedicaBD::Consulta FichaMedicaBD::GrabaConsultaCompleta(
    qint64 ficha, const QDateTime& fecha, const QVariant& profesional, const QVariant& centro,
    qint64 rut, const QString& vrut, const QString& nombre, const QString& login,
    const QVariant& version, const Signos& sv, const QString& red, const QStringList& textos) {
  return GrabaConsultaCompleta(GrabaConsultaCompletaSql(
      ficha, fecha, profesional, centro, rut, vrut, nombre, login, version, sv, red, textos));
}

// hora is bound first, as text and with no cast, and id, red, centro, rut and ficha follow.
// ListaEsperaSinAtencion keeps those five in the same order but puts nombre last.
void FichaMedicaBD::ListaEsperaComoAtendida(const QString& hora, qint64 id, const QString& red,
                                            qint64 centro, qint64 rut, qint64 ficha) {
  BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_actualizalistaesperacomoatendida(?, ?, ?, ?, ?, ?)"),
      {hora, id, red, centro, rut, ficha});
}

void FichaMedicaBD::ListaEsperaSinAtencion(qint64 id, const QString& red, qint64 centro, qint64 rut,
                                           qint64 ficha, const QString& nombre) {
  BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_actualizalistadeesperasinatencionmedica2(?, ?, ?, ?, ?, ?)"),
      {id, red, centro, rut, ficha, nombre});
}

}  // namespace tv
