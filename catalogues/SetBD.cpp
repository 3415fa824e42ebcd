/*
 * Holds the SQL for a login's SET: its named lists, its surgeries with their details, and its
 * general parameters. Lists that consist of a name alone share statement templates, which sql
 * fills with the identifiers chosen by simple; surgeries, medicines and clinics have statements of
 * their own because they carry more data or a row id. User values are always bound to
 * placeholders, so the order of each value list must follow its statement. Most additions test for
 * an existing row within the insert itself, while renames ask Existe first.
 */
#include "catalogues/SetBD.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// The program's own identifiers of a name-only list; nothing of them comes from what a user
// typed.
struct Simple {
  // Agrega, Renombra and Elimina write to tabla; Lista, Entrada and Existe read from vista. The
  // duplicate test inside Agrega's insert looks at tabla.
  const char* tabla;
  const char* vista;
  const char* login;
  const char* nombre;
};

// A list without its own case gets the exam identifiers. Lista, Entrada and Existe therefore
// handle surgeries, medicines and clinics before calling this, and Agrega, Renombra and Elimina
// must be called only with a name-only list, or they would work on the exams.
Simple simple(ListaSet l) {
  switch (l) {
    case ListaSet::Posologias:
      return {"set_posologias", "vset_posologias", "setpos_login", "setpos_nombre"};
    case ListaSet::Plazos:
      return {"set_plazos", "vset_plazos", "setpla_login", "setpla_plazo"};
    case ListaSet::Evaluaciones:
      return {"set_evaluacion", "vset_evaluacion", "seteva_login", "seteva_nombre"};
    default:
      break;
  }
  return {"set_examenes", "vset_examenes", "setexa_login", "setexa_nombre"};
}

// Fills in identifiers only and leaves each ? for binding. For Plazos, "DELETE FROM {tabla} WHERE
// {login} = tv_login_de_sesion(?) AND {nombre} = ?" becomes "DELETE FROM set_plazos WHERE
// setpla_login = tv_login_de_sesion(?) AND setpla_plazo = ?".
QString sql(const char* plantilla, const Simple& s) {
  return QString::fromUtf8(plantilla)
      .replace(QStringLiteral("{tabla}"), QString::fromUtf8(s.tabla))
      .replace(QStringLiteral("{vista}"), QString::fromUtf8(s.vista))
      .replace(QStringLiteral("{login}"), QString::fromUtf8(s.login))
      .replace(QStringLiteral("{nombre}"), QString::fromUtf8(s.nombre));
}

// Shared by Entrada and Cirugia; the latter reads the columns by these names, so renaming one here
// means changing it there too.
const char* const kCirugia =
    "SELECT setcir_nombre, setcir_codigos, setcir_hospitalizacion, setcir_anestesia, "
    "setcir_pabellon, setcir_equipo, setcir_prevision, setcir_ayuno, setcir_honorarios, "
    "setcir_clinica, setcir_protesis, setcir_paquete FROM vset_cirugias "
    "WHERE setcir_login = tv_login_de_sesion(?) AND setcir_nombre = ?";

// The eleven values after the name, in the column order used by both the insert and the update of
// a surgery. The name is left out because the two statements need it in different positions.
QVariantList valoresCirugia(const CirugiaSet& c) {
  return {c.codigos, c.hospitalizacion, c.anestesia, c.pabellon, c.equipo, c.prevision,
          c.ayuno,   c.honorarios,      c.clinica,   c.protesis, c.paquete};
}

}  // namespace

// Each branch returns the columns id and nombre, so callers can treat the lists alike. The id is
// real only for medicines and clinics; the others return 0 and are identified by name. Those two
// also sort by id, which keeps rows with equal names in a fixed order.
plat::Filas SetBD::Lista(ListaSet l, const QString& login) {
  switch (l) {
    case ListaSet::Cirugias:
      return BaseDeDatos::consulta(
          QStringLiteral("SELECT 0 AS id, setcir_nombre AS nombre FROM vset_cirugias "
                         "WHERE setcir_login = tv_login_de_sesion(?) ORDER BY setcir_nombre"),
          {login});
    case ListaSet::Medicamentos:
      return BaseDeDatos::consulta(
          QStringLiteral("SELECT id, setmed_nombre AS nombre FROM set_medicamentos "
                         "WHERE setmed_login = tv_login_de_sesion(?) ORDER BY setmed_nombre, id"),
          {login});
    case ListaSet::Clinicas:
      return BaseDeDatos::consulta(
          QStringLiteral("SELECT id, setcli_nombre AS nombre FROM set_clinicas "
                         "WHERE setcli_login = tv_login_de_sesion(?) ORDER BY setcli_nombre, id"),
          {login});
    default:
      break;
  }
  // Deadlines carry numbers ("por 3 días", "por 10 días"): they go by value.
  const bool natural = l == ListaSet::Plazos;
  return BaseDeDatos::consulta(
      sql(natural ? "SELECT 0 AS id, {nombre} AS nombre FROM {vista} WHERE {login} = "
                    "tv_login_de_sesion(?) ORDER BY tv_orden_natural({nombre}), {nombre}"
                  : "SELECT 0 AS id, {nombre} AS nombre FROM {vista} WHERE {login} = "
                    "tv_login_de_sesion(?) ORDER BY {nombre}",
          simple(l)),
      {login});
}

// Medicines are found by id and ignore nombre; the other lists are found by name and ignore id. A
// surgery comes back with its setcir_ columns rather than id and nombre, so its caller must read
// those names.
plat::Filas SetBD::Entrada(ListaSet l, const QString& login, const QString& nombre, qint64 id) {
  switch (l) {
    case ListaSet::Cirugias:
      return BaseDeDatos::consulta(QString::fromUtf8(kCirugia), {login, nombre});
    case ListaSet::Medicamentos:
      return BaseDeDatos::consulta(
          QStringLiteral("SELECT id, setmed_nombre AS nombre FROM set_medicamentos "
                         "WHERE id = ? AND setmed_login = tv_login_de_sesion(?)"),
          {id, login});
    case ListaSet::Clinicas:
      // Clinics may share a name, so the one with the lowest id is taken.
      return BaseDeDatos::consulta(
          QStringLiteral("SELECT id, setcli_nombre AS nombre, establecimientocodigo AS codigo, "
                         "establecimientocodigoantiguo AS codigo_antiguo FROM set_clinicas "
                         "WHERE setcli_login = tv_login_de_sesion(?) AND setcli_nombre = ? "
                         "ORDER BY id LIMIT 1"),
          {login, nombre});
    default:
      break;
  }
  return BaseDeDatos::consulta(
      sql("SELECT 0 AS id, {nombre} AS nombre FROM {vista} WHERE {login} = "
          "tv_login_de_sesion(?) AND {nombre} = ? LIMIT 1",
          simple(l)),
      {login, nombre});
}

// For medicines and clinics, id names the row being edited, which is left out so that saving it
// under its own name is no duplicate. The remaining lists ignore id and count every row with that
// name.
bool SetBD::Existe(ListaSet l, const QString& login, const QString& nombre, qint64 id) {
  QString q;
  QVariantList v{login, nombre};
  switch (l) {
    case ListaSet::Cirugias:
      q = QStringLiteral(
          "SELECT count(*) FROM vset_cirugias WHERE setcir_login = "
          "tv_login_de_sesion(?) AND setcir_nombre = ?");
      break;
    case ListaSet::Medicamentos:
      q = QStringLiteral(
          "SELECT count(*) FROM set_medicamentos WHERE setmed_login = "
          "tv_login_de_sesion(?) AND setmed_nombre = ? AND id <> ?");
      // Appended after login and nombre to match the third placeholder, which only the medicine
      // and clinic queries have.
      v << id;
      break;
    case ListaSet::Clinicas:
      q = QStringLiteral(
          "SELECT count(*) FROM set_clinicas WHERE setcli_login = "
          "tv_login_de_sesion(?) AND setcli_nombre = ? AND id <> ?");
      v << id;
      break;
    default:
      q =
          sql("SELECT count(*) FROM {vista} WHERE {login} = tv_login_de_sesion(?) AND "
              "{nombre} = ?",
              simple(l));
      break;
  }
  return BaseDeDatos::escalar(q, v).toLongLong() > 0;
}

// The test and the insert are one statement, so a name already present inserts no row, the count
// is 0 and the result is false.
bool SetBD::Agrega(ListaSet l, const QString& login, const QString& nombre) {
  return BaseDeDatos::ejecuta(
             sql("INSERT INTO {tabla} ({login}, {nombre}) SELECT tv_login_de_sesion(?), ? "
                 "WHERE NOT EXISTS (SELECT 1 FROM {tabla} WHERE {login} = tv_login_de_sesion(?) "
                 "AND {nombre} = ?)",
                 simple(l)),
             {login, nombre, login, nombre}) > 0;
}

bool SetBD::Renombra(ListaSet l, const QString& login, const QString& viejo, const QString& nuevo) {
  // The test does not exclude the entry being renamed, so renaming "A" to "A" returns false and
  // writes nothing. A true result means that the new name was free and the update was sent.
  if (Existe(l, login, nuevo)) return false;
  BaseDeDatos::ejecuta(
      sql("UPDATE {tabla} SET {nombre} = ? WHERE {login} = tv_login_de_sesion(?) AND {nombre} = ?",
          simple(l)),
      {nuevo, login, viejo});
  return true;
}

void SetBD::Elimina(ListaSet l, const QString& login, const QString& nombre) {
  BaseDeDatos::ejecuta(
      sql("DELETE FROM {tabla} WHERE {login} = tv_login_de_sesion(?) AND {nombre} = ?", simple(l)),
      {login, nombre});
}

// The stored function is called through a SELECT and its rows are ignored. Its arguments start
// with login and then id, whereas the one in GrabaClinica takes id first; swapping them would mix
// up the two values.
void SetBD::GrabaMedicamento(const QString& login, qint64 id, const QString& viejo,
                             const QString& nuevo) {
  BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_graba_set_medicamentos(?, ?, ?, ?)"),
                        {login, id, viejo, nuevo});
}

// Deletes by name, so all of the login's medicines with that name go together, while
// EliminaClinica removes a single row by id.
void SetBD::EliminaMedicamento(const QString& login, const QString& nombre) {
  BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM set_medicamentos WHERE setmed_login = "
                                      "tv_login_de_sesion(?) AND setmed_nombre = ?"),
                       {login, nombre});
}

void SetBD::GrabaClinica(const QString& login, qint64 id, const QString& nombre, qint64 codigo,
                         const QString& codigoAntiguo) {
  BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_graba_set_clinicas(?, ?, ?, ?, ?)"),
                        {id, login, nombre, codigo, codigoAntiguo});
}

void SetBD::EliminaClinica(const QString& login, qint64 id) {
  BaseDeDatos::ejecuta(
      QStringLiteral(
          "DELETE FROM set_clinicas WHERE id = ? AND setcli_login = tv_login_de_sesion(?)"),
      {id, login});
}

// The result is built by position, so this order must match the fields of CirugiaSet.
std::optional<CirugiaSet> SetBD::Cirugia(const QString& login, const QString& nombre) {
  const plat::Filas f = BaseDeDatos::consulta(QString::fromUtf8(kCirugia), {login, nombre});
  if (f.vacia()) return std::nullopt;
  auto t = [&](const char* c) { return f.texto(QString::fromUtf8(c)); };
  // Amounts pass through double and are rounded to whole numbers: 1500.5 becomes 1501, and a null
  // column becomes 0.
  auto n = [&](const char* c) { return qRound64(f.valor(QString::fromUtf8(c)).toDouble()); };
  return CirugiaSet{t("setcir_nombre"),    t("setcir_codigos"),  t("setcir_hospitalizacion"),
                    t("setcir_anestesia"), t("setcir_pabellon"), t("setcir_equipo"),
                    t("setcir_prevision"), t("setcir_ayuno"),    n("setcir_honorarios"),
                    n("setcir_clinica"),   n("setcir_protesis"), t("setcir_paquete")};
}

bool SetBD::AgregaCirugia(const QString& login, const CirugiaSet& c) {
  // Fifteen values in statement order: login and name, the eleven details, then login and name
  // again for the NOT EXISTS test. A false result means the surgery already existed.
  QVariantList v{login, c.nombre};
  v << valoresCirugia(c) << login << c.nombre;
  return BaseDeDatos::ejecuta(
             QStringLiteral(
                 "INSERT INTO set_cirugias (setcir_login, setcir_nombre, setcir_codigos, "
                 "setcir_hospitalizacion, setcir_anestesia, setcir_pabellon, setcir_equipo, "
                 "setcir_prevision, setcir_ayuno, setcir_honorarios, setcir_clinica, "
                 "setcir_protesis, setcir_paquete) "
                 "SELECT tv_login_de_sesion(?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                 "WHERE NOT EXISTS (SELECT 1 FROM set_cirugias WHERE setcir_login = "
                 "tv_login_de_sesion(?) AND setcir_nombre = ?)"),
             v) > 0;
}

void SetBD::ActualizaCirugia(const QString& login, const CirugiaSet& c) {
  // Here the details come first, because SET precedes WHERE, and login and name close the list:
  // thirteen values. The name only locates the row, so this method cannot rename a surgery.
  QVariantList v = valoresCirugia(c);
  v << login << c.nombre;
  BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE set_cirugias SET setcir_codigos = ?, setcir_hospitalizacion = ?, "
                     "setcir_anestesia = ?, setcir_pabellon = ?, setcir_equipo = ?, "
                     "setcir_prevision = ?, setcir_ayuno = ?, setcir_honorarios = ?, "
                     "setcir_clinica = ?, setcir_protesis = ?, setcir_paquete = ? "
                     "WHERE setcir_login = tv_login_de_sesion(?) AND setcir_nombre = ?"),
      v);
}

void SetBD::EliminaCirugia(const QString& login, const QString& nombre) {
  BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM set_cirugias WHERE setcir_login = "
                                      "tv_login_de_sesion(?) AND setcir_nombre = ?"),
                       {login, nombre});
}

std::optional<ParametrosSet> SetBD::Parametros(const QString& login) {
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT setpar_textoevaluacion, setpar_indicacionescirugia, "
                     "setpar_indicacionescontrol, setpar_nuevo_set_automatico FROM "
                     "vset_parametros WHERE setpar_login = tv_login_de_sesion(?) LIMIT 1"),
      {login});
  // No row means the login has not saved parameters yet, which callers can tell apart from a row
  // with blank texts.
  if (f.vacia()) return std::nullopt;
  return ParametrosSet{f.texto(QStringLiteral("setpar_textoevaluacion")),
                       f.texto(QStringLiteral("setpar_indicacionescirugia")),
                       f.texto(QStringLiteral("setpar_indicacionescontrol")),
                       f.texto(QStringLiteral("setpar_nuevo_set_automatico"))};
}

void SetBD::GrabaParametros(const QString& login, const ParametrosSet& p) {
  // One value list serves both statements, which is why the INSERT names setpar_login last: in the
  // UPDATE the login belongs to the WHERE clause at the end. Moving a column in either statement
  // breaks the match.
  const QVariantList v{p.textoEvaluacion, p.indicacionesCirugia, p.indicacionesControl,
                       p.nuevoSetAutomatico, login};
  const int cambiadas = BaseDeDatos::ejecuta(
      QStringLiteral("UPDATE set_parametros SET setpar_textoevaluacion = ?, "
                     "setpar_indicacionescirugia = ?, setpar_indicacionescontrol = ?, "
                     "setpar_nuevo_set_automatico = ? WHERE setpar_login = tv_login_de_sesion(?)"),
      v);
  // A count of 0 is taken to mean that the login has no row yet, so the first save falls through
  // to the INSERT and later ones stop here.
  if (cambiadas > 0) return;
  BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO set_parametros (setpar_textoevaluacion, "
                                      "setpar_indicacionescirugia, setpar_indicacionescontrol, "
                                      "setpar_nuevo_set_automatico, setpar_login) "
                                      "VALUES (?, ?, ?, ?, tv_login_de_sesion(?))"),
                       v);
}

}  // namespace tv
