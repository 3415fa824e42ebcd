/*
 * Fills a PostgreSQL database with an invented network of clinics: accounts, centres,
 * professionals and their weekly schedules, agenda hours, patient records, and the reservations,
 * consultations and documents that follow from them. The calls build on one another: creaRed
 * returns the Red that the rest take, creaMeses turns its schedules into hours, creaPacientes adds
 * the records, and creaActividad books hours for those records and derives the remaining rows from
 * the bookings. Values come from generators seeded by the caller, in C++ for accounts and records
 * and through PostgreSQL's own random() for the activity. Bulk rows travel as arrays or are made
 * inside one SQL statement, and each stage runs in transactions that roll back on an exception.
 * redClinica only proposes amounts for a large network and touches no database.
 */
#include "tools/Generador.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "agenda/Calendario.h"
#include "comunes/Validaciones.h"
#include "platform/db/Arreglos.h"
#include "platform/db/BaseDeDatos.h"

namespace tv::generador {
namespace {

using plat::BaseDeDatos;

// Names as a Chilean clinic's records hold them: many first names, some of two words, a few of
// them very common; surnames just as uneven (the first ones of each list are the commonest).
// The search's speed depends on how common a fragment is and where in the alphabet its names
// fall, so the generated names follow those proportions.
const QStringList kNombres = {
    QStringLiteral("MARÍA JOSÉ"), QStringLiteral("JUAN"),        QStringLiteral("CAMILA"),
    QStringLiteral("JOSÉ"),       QStringLiteral("VALENTINA"),   QStringLiteral("LUIS"),
    QStringLiteral("CAROLINA"),   QStringLiteral("CARLOS"),      QStringLiteral("FRANCISCA"),
    QStringLiteral("JORGE"),      QStringLiteral("CONSTANZA"),   QStringLiteral("MANUEL"),
    QStringLiteral("JAVIERA"),    QStringLiteral("FRANCISCO"),   QStringLiteral("ANA MARÍA"),
    QStringLiteral("PEDRO"),      QStringLiteral("CATALINA"),    QStringLiteral("DIEGO"),
    QStringLiteral("DANIELA"),    QStringLiteral("MATÍAS"),      QStringLiteral("FERNANDA"),
    QStringLiteral("SEBASTIÁN"),  QStringLiteral("PAULA"),       QStringLiteral("NICOLÁS"),
    QStringLiteral("MACARENA"),   QStringLiteral("BENJAMÍN"),    QStringLiteral("CLAUDIA"),
    QStringLiteral("VICENTE"),    QStringLiteral("PATRICIA"),    QStringLiteral("TOMÁS"),
    QStringLiteral("VERÓNICA"),   QStringLiteral("JUAN CARLOS"), QStringLiteral("MARCELA"),
    QStringLiteral("CRISTÓBAL"),  QStringLiteral("ALEJANDRA"),   QStringLiteral("FELIPE"),
    QStringLiteral("PAMELA"),     QStringLiteral("JAVIER"),      QStringLiteral("XIMENA"),
    QStringLiteral("RODRIGO"),    QStringLiteral("GLORIA"),      QStringLiteral("CRISTIAN"),
    QStringLiteral("ROSA"),       QStringLiteral("PATRICIO"),    QStringLiteral("MARÍA ELENA"),
    QStringLiteral("SERGIO"),     QStringLiteral("MARGARITA"),   QStringLiteral("RICARDO"),
    QStringLiteral("SOFÍA"),      QStringLiteral("HÉCTOR"),      QStringLiteral("ISIDORA"),
    QStringLiteral("MARIO"),      QStringLiteral("AGUSTINA"),    QStringLiteral("VÍCTOR"),
    QStringLiteral("ANTONELLA"),  QStringLiteral("RAÚL"),        QStringLiteral("FLORENCIA"),
    QStringLiteral("EDUARDO"),    QStringLiteral("TRINIDAD"),    QStringLiteral("GONZALO"),
    QStringLiteral("IGNACIA"),    QStringLiteral("FERNANDO"),    QStringLiteral("KARINA"),
    QStringLiteral("ALEJANDRO"),  QStringLiteral("LORENA"),      QStringLiteral("ANDRÉS"),
    QStringLiteral("SANDRA"),     QStringLiteral("PABLO"),       QStringLiteral("ELENA"),
    QStringLiteral("JUAN PABLO"), QStringLiteral("CECILIA"),     QStringLiteral("JOSÉ LUIS"),
    QStringLiteral("MÓNICA"),     QStringLiteral("MIGUEL"),      QStringLiteral("SILVIA"),
    QStringLiteral("ÁLVARO"),     QStringLiteral("ANDREA"),      QStringLiteral("AGUSTÍN")};
// Position is weight here: Sorteo reads the index as the rank, so moving or inserting a surname
// changes how often its neighbours appear and what a given seed produces. Each entry is a single
// word, and creaPacientes relies on that when it picks the first surname by counting words from
// the end of the full name.
const QStringList kApellidos = {
    QStringLiteral("GONZÁLEZ"),  QStringLiteral("MUÑOZ"),      QStringLiteral("ROJAS"),
    QStringLiteral("DÍAZ"),      QStringLiteral("PÉREZ"),      QStringLiteral("SOTO"),
    QStringLiteral("CONTRERAS"), QStringLiteral("SILVA"),      QStringLiteral("MARTÍNEZ"),
    QStringLiteral("SEPÚLVEDA"), QStringLiteral("MORALES"),    QStringLiteral("RODRÍGUEZ"),
    QStringLiteral("LÓPEZ"),     QStringLiteral("FUENTES"),    QStringLiteral("HERNÁNDEZ"),
    QStringLiteral("TORRES"),    QStringLiteral("ARAYA"),      QStringLiteral("FLORES"),
    QStringLiteral("ESPINOZA"),  QStringLiteral("VALENZUELA"), QStringLiteral("CASTILLO"),
    QStringLiteral("RAMÍREZ"),   QStringLiteral("REYES"),      QStringLiteral("GUTIÉRREZ"),
    QStringLiteral("CASTRO"),    QStringLiteral("VARGAS"),     QStringLiteral("ÁLVAREZ"),
    QStringLiteral("VÁSQUEZ"),   QStringLiteral("TAPIA"),      QStringLiteral("FERNÁNDEZ"),
    QStringLiteral("SÁNCHEZ"),   QStringLiteral("CARRASCO"),   QStringLiteral("GÓMEZ"),
    QStringLiteral("CORTÉS"),    QStringLiteral("HERRERA"),    QStringLiteral("NÚÑEZ"),
    QStringLiteral("JARA"),      QStringLiteral("VERGARA"),    QStringLiteral("RIVERA"),
    QStringLiteral("FIGUEROA"),  QStringLiteral("RIQUELME"),   QStringLiteral("GARCÍA"),
    QStringLiteral("MIRANDA"),   QStringLiteral("BRAVO"),      QStringLiteral("VERA"),
    QStringLiteral("MOLINA"),    QStringLiteral("VEGA"),       QStringLiteral("CAMPOS"),
    QStringLiteral("SANDOVAL"),  QStringLiteral("ORELLANA"),   QStringLiteral("ZÚÑIGA"),
    QStringLiteral("OLIVARES"),  QStringLiteral("ALARCÓN"),    QStringLiteral("GALLARDO"),
    QStringLiteral("ORTIZ"),     QStringLiteral("GARRIDO"),    QStringLiteral("SALAZAR"),
    QStringLiteral("GUZMÁN"),    QStringLiteral("HENRÍQUEZ"),  QStringLiteral("SAAVEDRA"),
    QStringLiteral("NAVARRO"),   QStringLiteral("AGUILERA"),   QStringLiteral("PARRA"),
    QStringLiteral("ROMERO"),    QStringLiteral("ARAVENA"),    QStringLiteral("PIZARRO"),
    QStringLiteral("GODOY"),     QStringLiteral("PEÑA"),       QStringLiteral("CÁCERES"),
    QStringLiteral("LEIVA"),     QStringLiteral("ESCOBAR"),    QStringLiteral("YÁÑEZ"),
    QStringLiteral("VALDÉS"),    QStringLiteral("VIDAL"),      QStringLiteral("SALINAS"),
    QStringLiteral("CÁRDENAS"),  QStringLiteral("JIMÉNEZ"),    QStringLiteral("RUIZ"),
    QStringLiteral("LAGOS"),     QStringLiteral("MALDONADO"),  QStringLiteral("BUSTOS"),
    QStringLiteral("MEDINA"),    QStringLiteral("PINO"),       QStringLiteral("PALMA"),
    QStringLiteral("MORENO"),    QStringLiteral("SANHUEZA"),   QStringLiteral("CARVAJAL"),
    QStringLiteral("NAVARRETE"), QStringLiteral("SÁEZ"),       QStringLiteral("ALVARADO"),
    QStringLiteral("DONOSO"),    QStringLiteral("POBLETE"),    QStringLiteral("BUSTAMANTE"),
    QStringLiteral("TORO"),      QStringLiteral("ORTEGA"),     QStringLiteral("VENEGAS"),
    QStringLiteral("GUERRERO"),  QStringLiteral("PAREDES"),    QStringLiteral("FARÍAS"),
    QStringLiteral("ÍÑIGUEZ")};

// One entry of a list, the k-th (from 0) drawn with weight 1/sqrt(k+1): the first names of a
// list of eighty take about 6 % of the draws each, the last ones about 0.7 %.
class Sorteo {
 public:
  // Builds the running totals of the weights once, so that a draw is a binary search and not a
  // sum. For the first three entries the weights 1, 0.707 and 0.577 give the totals 1, 1.707 and
  // 2.284. The list must not be empty, because a draw reads the last total.
  explicit Sorteo(const QStringList& l) : lista_(l) {
    double suma = 0;
    for (int k = 0; k < l.size(); ++k) acumulado_.push_back(suma += 1.0 / std::sqrt(k + 1.0));
  }
  // Scales a uniform number to the total weight and takes the first entry whose running total
  // exceeds it. With the totals 1, 1.707, 2.284, a scaled value of 0.5 falls on entry 0 and 1.2 on
  // entry 1. The reference returned points into this object's own list and lasts as long as the
  // object does.
  const QString& operator()(QRandomGenerator& azar) const {
    const double x = azar.generateDouble() * acumulado_.back();
    const auto i = std::upper_bound(acumulado_.begin(), acumulado_.end(), x) - acumulado_.begin();
    // The product above can round up to the total itself; upper_bound then returns the end, and
    // the clamp turns that into the last entry.
    return lista_[std::min<qsizetype>(i, lista_.size() - 1)];
  }

 private:
  // Held by value, so a Sorteo does not depend on the lifetime of the list it was built from;
  // QStringList shares its data, which keeps the copy cheap.
  QStringList lista_;
  // Strictly increasing, one element for each entry of lista_: element k is the sum of the first k
  // + 1 weights, and the last one is the total that scales a draw.
  std::vector<double> acumulado_;
};

// A first name and two surnames, drawn independently, so both surnames can be the same. The first
// name may itself hold a space, as in "ANA MARÍA SOTO ROJAS"; code that needs the surnames has to
// count words from the end.
QString NombreCompleto(QRandomGenerator& azar) {
  // Static, so that the two tables of totals are built at the first call and reused for the
  // hundreds of thousands of names that follow.
  static const Sorteo nombre(kNombres), apellido(kApellidos);
  return nombre(azar) + QLatin1Char(' ') + apellido(azar) + QLatin1Char(' ') + apellido(azar);
}

// Professional p takes entry p % 5, so the third, the eighth and so on are nutritionists.
// creaActividad compares the specialty with the literal 'NUTRICION' in its SQL, without an accent;
// a change of spelling here must be made there too, or no nutritional evaluations are generated.
const QStringList kEspecialidades = {QStringLiteral("MEDICINA GENERAL"),
                                     QStringLiteral("PEDIATRIA"), QStringLiteral("NUTRICION"),
                                     QStringLiteral("CARDIOLOGIA"), QStringLiteral("GINECOLOGIA")};
// Monday to Saturday: the generated weeks never work on Sundays.
const QStringList kDias = DiasDeLaSemana().mid(0, 6);

// Runs a statement and gives the first column of its first row. Without rows the result is an
// invalid QVariant, which the callers' toInt, toLongLong and toBool turn into 0 or false, so they
// cannot tell "no row" from zero. It also serves statements run for their effect, such as
// set_config, setseed and VACUUM. The QSqlDatabase is a handle: copying it keeps the same
// connection.
QVariant uno(QSqlDatabase db, const QString& sql, const QVariantList& p = {}) {
  const plat::Filas f = BaseDeDatos::consulta(db, sql, p);
  return f.vacia() ? QVariant() : f.fila(0).value(0);
}

// Runs the work between BEGIN and COMMIT and undoes it if it throws. The work must not call
// transaccion again on the same connection: PostgreSQL does not nest transactions this way, and
// the inner COMMIT would end the outer one with half of its work done.
void transaccion(QSqlDatabase db, const std::function<void()>& trabajo) {
  if (!db.transaction()) throw BaseDeDatos::errorDe(db.lastError(), QStringLiteral("BEGIN"), db);
  try {
    trabajo();
  } catch (...) {
    // The outcome of the rollback is not looked at, since the exception being rethrown is the one
    // that explains the failure to the caller.
    db.rollback();
    throw;
  }
  // COMMIT can fail by itself, for instance when a deferred constraint is checked at that point,
  // so it is reported like any other failed statement.
  if (!db.commit()) throw BaseDeDatos::errorDe(db.lastError(), QStringLiteral("COMMIT"), db);
}

// Reduces a name to lower-case ASCII letters and digits for logins and mail names. Decomposition
// form D splits an accented letter into its base and a combining mark, and the filter then drops
// the mark: "MUÑOZ" gives "munoz" and "VIÑA DEL MAR" gives "vinadelmar". Without the decomposition
// the whole Ñ would be lost and the first would read "muoz".
QString slug(const QString& s) {
  QString r;
  for (QChar c : s.normalized(QString::NormalizationForm_D).toLower())
    if (c.isLetterOrNumber() && c.unicode() < 128) r += c;
  // A name with no ASCII letter or digit after decomposition would leave nothing, and a domain or
  // mail name built on it would begin or end with a bare dot; the fixed word avoids that.
  return r.isEmpty() ? QStringLiteral("red") : r;
}

// Generated rows are whole and consistent: a superuser loads them without firing the per-row
// triggers and key checks (a plain owner loads them with). The triggers that keep derived
// tables fire always. The session's mode is restored at the end of the scope.
class ModoDeCarga {
 public:
  // Asks for the role's superuser flag first, because PostgreSQL by default refuses this setting
  // to other roles. The false in set_config makes the change last for the session and not just for
  // the current transaction, which is what lets one object cover the several transactions of its
  // scope. Create it before opening them: a setting made inside a transaction is undone if that
  // transaction rolls back.
  explicit ModoDeCarga(QSqlDatabase db) : db_(db) {
    activo_ = uno(db_, QStringLiteral("SELECT rolsuper FROM pg_roles WHERE rolname = current_user"))
                  .toBool();
    if (activo_)
      uno(db_, QStringLiteral("SELECT set_config('session_replication_role', 'replica', false)"));
  }
  // Puts back 'origin', PostgreSQL's default, whatever the mode was before. The object has to
  // outlive the transactions it covers: they have then been committed or rolled back, so this
  // statement does not run inside a failed transaction, where PostgreSQL would refuse it. An
  // exception may not leave a destructor, least of all while another is unwinding, hence the
  // catch.
  ~ModoDeCarga() {
    if (!activo_) return;
    try {
      BaseDeDatos::consulta(
          db_, QStringLiteral("SELECT set_config('session_replication_role', 'origin', false)"));
    } catch (...) {  // a lost connection takes the setting with it
    }
  }
  // Not copyable: the destructor of a copy would return the session to 'origin' while the other
  // object's load was still going on.
  ModoDeCarga(const ModoDeCarga&) = delete;
  ModoDeCarga& operator=(const ModoDeCarga&) = delete;

 private:
  // A handle of its own, so the destructor can reach the same connection the mode was set on;
  // session settings belong to one connection.
  QSqlDatabase db_;
  // True just when the constructor found a superuser. Otherwise neither the constructor nor the
  // destructor changes the setting, and the load goes on with the ordinary triggers.
  bool activo_ = false;
};

// ---- What the program looks up ---------------------------------------------------------------

struct Comuna {
  int codigo;
  // UTF-8 bytes from the source, so readers convert with QString::fromUtf8; reading them as
  // Latin-1 would garble names such as "ÑUÑOA".
  const char* nombre;
  int region;
};
// The communes of the centres and the patients: Santiago's first (most patients live there),
// then a few of other regions.
const Comuna kComunas[] = {
    {13101, "SANTIAGO", 13},   {13123, "PROVIDENCIA", 13}, {13114, "LAS CONDES", 13},
    {13120, "ÑUÑOA", 13},      {13119, "MAIPÚ", 13},       {13201, "PUENTE ALTO", 13},
    {13110, "LA FLORIDA", 13}, {13122, "PEÑALOLÉN", 13},   {13401, "SAN BERNARDO", 13},
    {13127, "RECOLETA", 13},   {13125, "QUILICURA", 13},   {13106, "ESTACIÓN CENTRAL", 13},
    {13132, "VITACURA", 13},   {13113, "LA REINA", 13},    {13105, "EL BOSQUE", 13},
    {5101, "VALPARAÍSO", 5},   {5109, "VIÑA DEL MAR", 5},  {8101, "CONCEPCIÓN", 8},
    {4101, "LA SERENA", 4},    {9101, "TEMUCO", 9},        {6101, "RANCAGUA", 6},
    {7101, "TALCA", 7},        {2101, "ANTOFAGASTA", 2}};
// The number of leading entries of kComunas that belong to region 13. It is written by hand and
// has to move with the table: creaRed places its centres among these entries, and creaPacientes
// uses it as the border between the two groups it draws from.
constexpr int kComunasDeSantiago = 15;
// With 23 entries in all, 8 lie beyond the Santiago group, at the indexes 15 to 22. That second
// group must not be empty, since creaPacientes draws an index from its size.
constexpr int kTotalComunas = int(std::size(kComunas));

// Drawn with equal chances, unlike the names: the order of the entries carries no weight, though
// changing it alters the addresses a seed gives.
const QStringList kCalles = {
    QStringLiteral("AV. PROVIDENCIA"),     QStringLiteral("LOS LEONES"),
    QStringLiteral("AV. VICUÑA MACKENNA"), QStringLiteral("MANUEL MONTT"),
    QStringLiteral("AV. IRARRÁZAVAL"),     QStringLiteral("PASAJE LOS AROMOS"),
    QStringLiteral("AV. PAJARITOS"),       QStringLiteral("SAN DIEGO"),
    QStringLiteral("AV. GRECIA"),          QStringLiteral("LOS CARRERA"),
    QStringLiteral("AV. LA FLORIDA"),      QStringLiteral("CAMINO EL ALBA"),
    QStringLiteral("AV. CONCHA Y TORO"),   QStringLiteral("GRAN AVENIDA"),
    QStringLiteral("AV. MATTA"),           QStringLiteral("PASAJE LAS ACACIAS")};

// A street, a number from 10 to 4009 and, for one address in four, a flat from 101 to 1600. The
// flat number is drawn only when there is a flat, so the amount of random numbers used varies from
// call to call; a change here shifts whatever is drawn afterwards from the same generator.
QString Direccion(QRandomGenerator& azar) {
  QString d = kCalles[azar.bounded(int(kCalles.size()))] + QLatin1Char(' ') +
              QString::number(10 + azar.bounded(4000));
  if (azar.bounded(4) == 0) d += QStringLiteral(", DEPTO. %1").arg(101 + azar.bounded(1500));
  return d;
}

// Occupations as a clinic's records hold them, the commonest first.
const QStringList kOcupaciones = {QStringLiteral("EMPLEADO(A)"),
                                  QStringLiteral("ESTUDIANTE"),
                                  QStringLiteral("DUEÑA DE CASA"),
                                  QStringLiteral("JUBILADO(A)"),
                                  QStringLiteral("COMERCIANTE"),
                                  QStringLiteral("PROFESOR(A)"),
                                  QStringLiteral("TÉCNICO"),
                                  QStringLiteral("OBRERO(A)"),
                                  QStringLiteral("INGENIERO(A)"),
                                  QStringLiteral("CONDUCTOR(A)"),
                                  QStringLiteral("ADMINISTRATIVO(A)"),
                                  QStringLiteral("VENDEDOR(A)"),
                                  QStringLiteral("TRABAJADOR(A) INDEPENDIENTE"),
                                  QStringLiteral("CESANTE"),
                                  QStringLiteral("ENFERMERO(A)"),
                                  QStringLiteral("CONTADOR(A)"),
                                  QStringLiteral("GUARDIA"),
                                  QStringLiteral("ASESORA DEL HOGAR"),
                                  QStringLiteral("CARPINTERO"),
                                  QStringLiteral("MÉDICO"),
                                  QStringLiteral("ABOGADO(A)"),
                                  QStringLiteral("ELECTRICISTA"),
                                  QStringLiteral("CHEF"),
                                  QStringLiteral("AGRICULTOR(A)"),
                                  QStringLiteral("ARQUITECTO(A)"),
                                  QStringLiteral("PSICÓLOGO(A)"),
                                  QStringLiteral("PELUQUERO(A)"),
                                  QStringLiteral("MECÁNICO")};

// The women's first names of the list above, each followed by the space before the surnames.
const QStringList kNombresFemeninos = [] {
  // The trailing space makes startsWith compare the whole first name: "ROSA " matches "ROSA SOTO
  // DÍAZ" but would not match a name like "ROSARIO". This list has to follow kNombres:
  // creaPacientes records a woman's name missing from it as "M".
  QStringList l;
  for (const char* n :
       {"MARÍA JOSÉ", "CAMILA",    "VALENTINA", "CAROLINA",  "FRANCISCA",   "CONSTANZA",
        "JAVIERA",    "ANA MARÍA", "CATALINA",  "DANIELA",   "FERNANDA",    "PAULA",
        "MACARENA",   "CLAUDIA",   "PATRICIA",  "VERÓNICA",  "MARCELA",     "ALEJANDRA",
        "PAMELA",     "XIMENA",    "GLORIA",    "ROSA",      "MARÍA ELENA", "MARGARITA",
        "SOFÍA",      "ISIDORA",   "AGUSTINA",  "ANTONELLA", "FLORENCIA",   "TRINIDAD",
        "IGNACIA",    "KARINA",    "LORENA",    "SANDRA",    "ELENA",       "CECILIA",
        "MÓNICA",     "SILVIA",    "ANDREA"})
    l << QString::fromUtf8(n) + QLatin1Char(' ');
  return l;
}();

// Three records in ten take one of these, each with the same chance; the others keep the field
// empty.
const QStringList kAntecedentes = {QStringLiteral("HIPERTENSIÓN ARTERIAL EN TRATAMIENTO."),
                                   QStringLiteral("DIABETES MELLITUS TIPO 2."),
                                   QStringLiteral("ASMA BRONQUIAL."),
                                   QStringLiteral("HIPOTIROIDISMO EN TRATAMIENTO."),
                                   QStringLiteral("ALERGIA ESTACIONAL."),
                                   QStringLiteral("APENDICECTOMÍA (2015)."),
                                   QStringLiteral("DISLIPIDEMIA.")};
// The order matters. creaRed inserts these forms for each professional in this order,
// creaPacientes reads them back sorted by id, and its weights of 75, 18 and 7 % are given by
// position, so the first form listed becomes the commonest.
const QStringList kFormasDePago = {QStringLiteral("FONASA"), QStringLiteral("ISAPRE"),
                                   QStringLiteral("PARTICULAR")};
// Used twice: creaRed creates these albums for each professional and creaActividad files the
// generated images under the same names, so an image does not name an album its owner lacks.
const QStringList kAlbumesImagenes = {QStringLiteral("CONSULTA"), QStringLiteral("EXÁMENES"),
                                      QStringLiteral("PROCEDIMIENTOS")};
// The counterpart of the list above for the PDF files, shared in the same way by the
// professionals' albums and the generated files.
const QStringList kAlbumesPdfs = {QStringLiteral("CONSULTA"), QStringLiteral("EXÁMENES"),
                                  QStringLiteral("INFORMES")};

// A draw from a table of (value, weight in thousandths).
template <typename T>
T Pondera(QRandomGenerator& azar, std::initializer_list<std::pair<T, int>> tabla) {
  // Draws a number below the sum of the weights and walks the table, subtracting each weight until
  // the number falls inside one. With {0, 750}, {1, 180}, {2, 70}, a draw of 800 passes the first
  // entry, leaves 50 and stops at the value 1. The sum is computed, so the weights need not add up
  // to 1000, but it must be positive.
  int total = 0;
  for (const auto& [v, p] : tabla) total += p;
  int x = azar.bounded(total);
  for (const auto& [v, p] : tabla) {
    if (x < p) return v;
    x -= p;
  }
  // Not reached while no weight is negative, as the draw starts below their sum; it gives the
  // function a value on the path the compiler still sees.
  return tabla.begin()->first;
}

// The permission rows of the three kinds of account, as the demonstration network gives its
// doctor, secretary and superuser: the window's permission name and each one's level there (0:
// no row).
enum class Perfil { Administrador, Medico, Secretaria };
struct Permiso {
  // The name as stored in the permission tables, in UTF-8: one of them contains an Ñ, so it has to
  // be converted with fromUtf8.
  const char* formulario;
  // The columns stand in another order than the values of Perfil, so a profile must not be used as
  // an index into them; NivelEn picks the column by name.
  int medico, secretaria, administrador;
};
// The single source for both the permisos rows of an account and the detalle_roles rows of its
// role, which keeps the two in agreement. The administrator has a level above zero in each entry,
// so he gets a row for every window listed; the zeros fall on the doctor and the secretary.
const Permiso kPermisos[] = {
    {"FRagendaMedica", 4, 3, 1},
    {"FRagendaSemanal", 4, 3, 1},
    {"FRagregaAlergias", 4, 0, 1},
    {"FRagregaGES", 4, 0, 1},
    {"FRalias", 4, 0, 1},
    {"FRatencionesMedicas", 4, 3, 1},
    {"FRauditar", 0, 0, 1},
    {"FRausencias", 4, 3, 1},
    {"FRbuscaProfesionales", 4, 0, 9},
    {"FRbuscarExamenesSET", 4, 0, 1},
    {"FRbuscarpaciente", 4, 3, 1},
    {"FRcambioContraseña", 4, 3, 1},
    {"FRcoloresAspectoyMas", 4, 3, 1},
    {"FRconstanciaGES", 4, 0, 1},
    {"FRcrearAgenda", 4, 3, 1},
    {"FRcuadroDeAtencionesmedicas", 4, 3, 1},
    {"FRcuadroDeDiagnosticos", 4, 0, 1},
    {"FRdescargaFichasRespaldadas", 4, 3, 1},
    {"FRdigitalizacionImagenes", 4, 0, 1},
    {"FRdigitalizacionPDFs", 4, 0, 1},
    {"FReditarHistorial", 4, 0, 1},
    {"FReliminar", 0, 0, 1},
    {"FRexamenesVaresco", 4, 0, 1},
    {"FRexploraFotoPerfil", 4, 0, 1},
    {"FRexploraImagenes", 4, 0, 1},
    {"FRexploraLogo", 4, 0, 1},
    {"FRexplorador", 4, 0, 1},
    {"FRfichaCirugia", 4, 0, 1},
    {"FRfichaMedica2024", 4, 0, 1},
    {"FRfiltraYagregaClinicas", 4, 0, 1},
    {"FRfiltraYagregaClinicasPorComuna", 4, 0, 1},
    {"FRfiltraYagregaFormasDePago", 4, 0, 1},
    {"FRfiltraYagregaMedicamentos", 4, 0, 1},
    {"FRfiltraYagregaMedicamentosPorLaboratorio", 4, 0, 1},
    {"FRftp", 0, 0, 1},
    {"FRgruposImagenes", 4, 0, 1},
    {"FRgruposPDFs", 4, 0, 1},
    {"FRhistorialGES", 4, 0, 1},
    {"FRhorarioDeAtencion", 4, 0, 1},
    {"FRlicenciamedica", 4, 0, 1},
    {"FRlistaEspera", 4, 3, 1},
    {"FRmensajes", 4, 3, 1},
    {"FRmiReceta", 4, 0, 1},
    {"FRmiListaDeClinicas", 4, 0, 1},
    {"FRmiListadeFormasDePago", 4, 0, 1},
    {"FRmiListadeMedicamentos", 4, 0, 1},
    {"FRmisIngresos", 4, 0, 1},
    {"FRmuestraSignosVitales", 4, 3, 1},
    {"FRmuevePaciente", 4, 3, 1},
    {"FRnutricionales", 4, 0, 1},
    {"FRpacientesConLicenciaMedica", 4, 0, 1},
    {"FRpacientesXanamnesisFechaYprevision", 4, 0, 1},
    {"FRpacientesXdiagnostico", 4, 0, 1},
    {"FRpacientesXocupacionPrevisionyFechas", 4, 3, 1},
    {"FRpacientesXprevision", 4, 3, 1},
    {"FRparametrosUsuario", 4, 3, 1},
    {"FRprofesionales", 4, 0, 9},
    {"FRrespaldoFichas", 4, 3, 1},
    {"FRresultadoExamenesSET", 4, 0, 1},
    {"FRsobreCupo", 4, 3, 1},
    {"FRtablas", 0, 0, 1},
    {"FRubicaPaciente", 4, 3, 1},
    {"FRusuarios", 0, 0, 9},
    {"frmAbout", 4, 3, 1},
};

// Picks the profile's column. There is no default label, so a compiler that checks switches over
// enums can warn when Perfil gains a value; until it is handled, such a value would receive the
// administrator's level from the last line.
int NivelEn(const Permiso& p, Perfil perfil) {
  switch (perfil) {
    case Perfil::Medico:
      return p.medico;
    case Perfil::Secretaria:
      return p.secretaria;
    case Perfil::Administrador:
      break;
  }
  return p.administrador;
}

// The level of the membership in the network: what the network's own accounts have.
int NivelEnLaRed(Perfil perfil) {
  // One figure for each membership, stored in redes_de_atencion_usuario, while NivelEn gives one
  // for each window. The two are set apart, so changing a level in kPermisos does not change this
  // one.
  switch (perfil) {
    case Perfil::Medico:
      return 4;
    case Perfil::Secretaria:
      return 3;
    case Perfil::Administrador:
      break;
  }
  return 1;
}

// The text is a key: CreaCatalogos inserts it into roles, and creaRed repeats the same three words
// as literals when it creates the accounts. A word changed in one place and not in the other would
// leave accounts naming a role that this code did not create. The result is UTF-8.
const char* NombreDelRol(Perfil perfil) {
  switch (perfil) {
    case Perfil::Medico:
      return "médico";
    case Perfil::Secretaria:
      return "secretaria";
    case Perfil::Administrador:
      break;
  }
  return "superusuario";
}

// Appends to two parallel lists: the n-th level belongs to the n-th window. The lists are not
// cleared, so callers pass fresh ones. Level 0 means that no row is written: FRtablas, with 0, 0
// and 1, appears for the administrator and for neither of the others.
void Niveles(Perfil perfil, QStringList* formularios, QList<int>* niveles) {
  for (const Permiso& p : kPermisos)
    if (NivelEn(p, perfil) > 0) {
      *formularios << QString::fromUtf8(p.formulario);
      *niveles << NivelEn(p, perfil);
    }
}

// The account's rows in this network only (a right in one network gives nothing in another).
void CreaPermisos(QSqlDatabase db, const QString& login, const QString& red, Perfil perfil) {
  // Called once for each account and network: the insert has no ON CONFLICT clause, unlike those
  // of CreaCatalogos, so a second call would not be skipped quietly.
  QStringList formularios;
  QList<int> niveles;
  Niveles(perfil, &formularios, &niveles);
  // unnest pairs the two arrays by position and WITH ORDINALITY numbers the pairs, so the rows go
  // in following the order of kPermisos. One statement with two arrays replaces some sixty single
  // inserts for each account.
  BaseDeDatos::consulta(
      db,
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre) "
                     "SELECT ?, u.f, u.n, ? FROM unnest(CAST(? AS text[]), CAST(? AS int[])) "
                     "WITH ORDINALITY AS u(f, n, i) ORDER BY u.i"),
      {login, red, plat::ArregloDeTextos(formularios), plat::ArregloDeEnteros(niveles)});
}

// The communes and the roles (with the rows an administrator's role assignment copies) that the
// generated accounts and records name; rows already there stay as they are.
void CreaCatalogos(QSqlDatabase db) {
  // Three parallel columns of one table, filled together in the loop below; unnest joins them
  // again by position, so each pass has to append to all three.
  QStringList nombres;
  QList<int> codigos, regiones;
  for (const Comuna& c : kComunas) {
    codigos << c.codigo;
    nombres << QString::fromUtf8(c.nombre);
    regiones << c.region;
  }
  // SELECT * hands over the arrays in the order they are passed: code, name, region. That order
  // must stay equal to the column list of the INSERT, as two of the three are integers and a swap
  // would raise no type error.
  BaseDeDatos::consulta(
      db,
      QStringLiteral("INSERT INTO comunas(codigo_comuna, nombre_comuna, reg_numero) "
                     "SELECT * FROM unnest(CAST(? AS int[]), CAST(? AS text[]), CAST(? AS int[])) "
                     "ON CONFLICT DO NOTHING"),
      {plat::ArregloDeEnteros(codigos), plat::ArregloDeTextos(nombres),
       plat::ArregloDeEnteros(regiones)});
  // The role goes in before its windows because detalle_roles names it. All of this is repeated
  // for each network created; ON CONFLICT DO NOTHING is what lets the second network find the
  // roles of the first and carry on.
  for (Perfil perfil : {Perfil::Medico, Perfil::Secretaria, Perfil::Administrador}) {
    const QString rol = QString::fromUtf8(NombreDelRol(perfil));
    BaseDeDatos::consulta(
        db, QStringLiteral("INSERT INTO roles(nombre_rol) VALUES (?) ON CONFLICT DO NOTHING"),
        {rol});
    // Declared inside the loop so that each role starts with empty lists: Niveles appends, and
    // lists kept from the previous role would carry that role's windows into this one.
    QStringList formularios;
    QList<int> niveles;
    Niveles(perfil, &formularios, &niveles);
    BaseDeDatos::consulta(
        db,
        QStringLiteral("INSERT INTO detalle_roles(nombre_rol, nombre_formulario, codigo_nivel) "
                       "SELECT ?, u.f, u.n FROM unnest(CAST(? AS text[]), CAST(? AS int[])) "
                       "WITH ORDINALITY AS u(f, n, i) ORDER BY u.i ON CONFLICT DO NOTHING"),
        {rol, plat::ArregloDeTextos(formularios), plat::ArregloDeEnteros(niveles)});
  }
}

}  // namespace

// Creates the network in a single transaction: either the catalogues, accounts, centres,
// professionals and schedules are all there or none of them is. The Red it returns holds the codes
// the database assigned, which the later stages need. No agenda hours are made here, just the
// weekly schedules that creaMeses expands.
Red creaRed(QSqlDatabase db, const Opciones& o) {
  // At least one centre is needed because the professionals are dealt out with a remainder by the
  // number of centres, which would divide by zero. Zero professionals or secretaries are accepted,
  // and their loops then do nothing.
  if (o.centros < 1 || o.profesionales < 0 || o.secretariasPorCentro < 0)
    throw std::invalid_argument("se necesita al menos un centro");
  // One generator serves the whole function, so its draws depend on their order: adding a draw for
  // a secretary, for example, changes the professionals that follow for the same seed.
  QRandomGenerator azar(o.semilla);
  Red red;
  red.nombre = o.red;
  // The common ending of the network's logins. With the network's slug in it, "prof1" of one
  // network differs from "prof1" of another whose name gives a different slug.
  const QString dominio = slug(o.red) + QStringLiteral(".generado.cl");
  transaccion(db, [&] {
    // Comes first because what follows refers to these rows: the accounts name a role and the
    // centres name a commune.
    CreaCatalogos(db);
    // RUTs of the network's accounts in a band of their own, clear of real ones.
    const int baseRut =
        60000000 +
        uno(db, QStringLiteral("SELECT count(*) FROM redes_de_atencion")).toInt() * 20000;
    // The creator takes baseRut itself, the professionals the numbers right after it and the
    // secretaries those from baseRut + 10001. The bands are 20000 apart: with no networks yet the
    // base is 60000000, with one it is 60020000. The layout leaves room for 10000 professionals
    // and 9999 secretaries in a network.
    const QString creador = QStringLiteral("admin@") + dominio;
    red.administrador = creador;
    // The network's creator exists before the network; his membership and rows come after it.
    const QString verificador =
        o.clave.isEmpty() ? QString() : BaseDeDatos::verificadorClave(o.clave, db);
    // Adds one account with its RUT and check digit. The verifier was computed once above, so the
    // accounts of the network share the password of the options; when none was given the column
    // receives "!" in its place.
    const auto usuario = [&](const QString& login, int rut, const QString& nombre,
                             const QString& rol) {
      // A verifier in the password column becomes the login role's password (account trigger).
      BaseDeDatos::consulta(db,
                            QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, "
                                           "nombre_rol) VALUES (?, ?, ?, ?, ?, ?)"),
                            {login, rut, DigitoRut(rut), nombre,
                             verificador.isEmpty() ? QStringLiteral("!") : verificador, rol});
      // Follows the insert, since the login it is given belongs to the account just created.
      BaseDeDatos::consulta(db, QStringLiteral("SELECT sp_creaparametroslogin(?)"), {login});
    };
    usuario(creador, baseRut, QStringLiteral("ADMINISTRADOR ") + o.red.toUpper(),
            QStringLiteral("superusuario"));
    BaseDeDatos::consulta(
        db,
        QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador) VALUES (?, ?)"),
        {o.red, creador});
    // Joins an existing account to the network, already accepted and active as of today, and then
    // writes its permissions. Both the account and the network's row have to be there first, which
    // is why usuario is called before it for each person.
    const auto miembro = [&](const QString& login, Perfil perfil) {
      BaseDeDatos::consulta(
          db,
          QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                         "rda_aceptado, rda_activo, rda_fecha_aceptacion) "
                         "VALUES (?, ?, ?, 1, 1, current_date)"),
          {login, o.red, NivelEnLaRed(perfil)});
      CreaPermisos(db, login, o.red, perfil);
    };
    miembro(creador, Perfil::Administrador);
    // The centres go round the Santiago communes: with 20 of them, the sixteenth (c = 15) is again
    // in SANTIAGO. RETURNING brings back the code each one received, and red.centros keeps them in
    // order of creation for the professionals' turn below.
    for (int c = 0; c < o.centros; ++c) {
      const Comuna& comuna = kComunas[c % kComunasDeSantiago];
      red.centros << uno(db,
                         QStringLiteral("INSERT INTO centros_de_salud(rda_nombre, nombre_centro, "
                                        "direccion_centro, codigo_comuna) VALUES (?, ?, ?, ?) "
                                        "RETURNING codigo_centro"),
                         {o.red, QStringLiteral("CENTRO %1 %2").arg(c + 1).arg(o.red.toUpper()),
                          Direccion(azar), comuna.codigo})
                         .toInt();
    }
    // The centre sets only how many secretaries there are and their numbering. No row written here
    // ties a secretary to a centre; what remains of the grouping is the order of red.secretarias.
    for (int c = 0; c < o.centros; ++c) {
      for (int s = 0; s < o.secretariasPorCentro; ++s) {
        // Numbered from 1 across the whole network and not anew in each centre: with three to a
        // centre, the second centre has the numbers 4, 5 and 6. Both the login and the RUT need
        // this number to be unique.
        const int n = c * o.secretariasPorCentro + s + 1;
        const QString login = QStringLiteral("secretaria%1@").arg(n) + dominio;
        usuario(login, baseRut + 10000 + n, NombreCompleto(azar), QStringLiteral("secretaria"));
        miembro(login, Perfil::Secretaria);
        red.secretarias << login;
      }
    }
    for (int p = 0; p < o.profesionales; ++p) {
      // From baseRut + 1 on, just above the creator. The ten-thousandth professional takes baseRut
      // + 10000, and the next number is already the first secretary's.
      const int rut = baseRut + 1 + p;
      // The number at the end, as in "JUAN SOTO ROJAS 7", keeps two professionals apart in lists
      // even when the draw gives them the same name.
      const QString nombre = NombreCompleto(azar) + QStringLiteral(" %1").arg(p + 1);
      // This login is also stored as the professional's email_profesional. creaPacientes finds his
      // payment forms through that column, and creaActividad takes it as the login of his
      // consultations, logs and notices, so the two values must stay the same.
      const QString login = QStringLiteral("prof%1@").arg(p + 1) + dominio;
      usuario(login, rut, nombre, QStringLiteral("médico"));
      miembro(login, Perfil::Medico);
      // RETURNING gives the code assigned by the database, which the schedules, the hours and the
      // consultations refer to. The phone number has eight digits after the 9, from 50000000 to
      // 99999998.
      const int codigo =
          uno(db,
              QStringLiteral("INSERT INTO profesionales(rut_profesional, vrut_profesional, "
                             "nombre_profesional, tratamiento_profesional, email_profesional, "
                             "celular_profesional, domicilio_profesional, rcm, especialidad) "
                             "VALUES (?, ?, ?, 'Dr(a).', ?, ?, ?, ?, ?) "
                             "RETURNING codigo_profesional"),
              {rut, DigitoRut(rut), nombre, login,
               QStringLiteral("+56 9 %1").arg(50000000 + azar.bounded(49999999)), Direccion(azar),
               QStringLiteral("%1-%2").arg(10000 + p).arg(azar.bounded(10)),
               // Every specialty from the first professionals on, so that even a small network
               // has a nutritionist and his evaluations.
               kEspecialidades[p % kEspecialidades.size()]})
              .toInt();
      BaseDeDatos::consulta(db,
                            QStringLiteral("INSERT INTO profesionales_de_red(rda_nombre, "
                                           "codigo_profesional, login) VALUES (?, ?, ?)"),
                            {o.red, codigo, login});
      // The payment forms his patients' records name, and the albums his files go to.
      BaseDeDatos::consulta(
          db,
          QStringLiteral("INSERT INTO set_formasdepago(setfdp_login, setfdp_nombre) "
                         "SELECT ?, n FROM unnest(CAST(? AS text[])) WITH ORDINALITY AS u(n, i) "
                         "ORDER BY i"),
          {login, plat::ArregloDeTextos(kFormasDePago)});
      BaseDeDatos::consulta(db,
                            QStringLiteral("INSERT INTO grupos_imagenes(login, grupo_de_imagenes) "
                                           "SELECT ?, unnest(CAST(? AS text[]))"),
                            {login, plat::ArregloDeTextos(kAlbumesImagenes)});
      BaseDeDatos::consulta(db,
                            QStringLiteral("INSERT INTO grupos_pdfs(login, grupo_de_pdfs) "
                                           "SELECT ?, unnest(CAST(? AS text[]))"),
                            {login, plat::ArregloDeTextos(kAlbumesPdfs)});
      // Deals the professionals out to the centres in turn: with 20 centres, numbers 0, 20 and 40
      // share the first one. Each works at a single centre, and his schedule rows name that one.
      const int centro = red.centros[p % red.centros.size()];
      // These three lists are parallel: entry i of each describes the same professional, and
      // creaMeses reads the code and the centre by the same index. They have to grow together.
      red.profesionales << codigo;
      red.centroDe << centro;
      red.logins << login;

      // A week: mornings on weekdays, afternoons on most of them, now and then a Saturday.
      const int minutos = o.dosJornadasDiarias ? 20 : QList<int>{15, 20, 30}[azar.bounded(3)];
      // A start at 8:00, 8:30, 9:00 or 9:30, drawn once and kept for the whole week.
      const QTime am(8 + azar.bounded(2), azar.bounded(2) * 30);
      // Four hours of work. The possible durations of 15, 20 and 30 minutes divide 240 exactly,
      // giving 16, 12 or 8 appointments, so the end time computed from this number is the start
      // plus four hours.
      const int amN = 240 / minutos;
      // The earliest afternoon begins at 14:00 and the latest morning ends at 13:30, so the two
      // shifts of a day do not overlap.
      const QTime pm(14 + azar.bounded(2), azar.bounded(2) * 30);
      // Three hours, also divided without remainder: 12, 9 or 6 appointments. Together with the
      // morning, a duration of 20 minutes makes 12 + 9 = 21 hours in the agenda of a full day.
      const int pmN = 180 / minutos;
      for (int d = 0; d < kDias.size(); ++d) {
        // Index 5 of kDias, which begins on Monday and holds six days.
        const bool sabado = d == 5;
        // Three Saturdays in ten are worked, and none with two shifts a day. In that mode the test
        // ends before the draw, so no random number is used for it; the same holds for the
        // afternoons on the next line.
        if (sabado && (o.dosJornadasDiarias || azar.bounded(10) >= 3)) continue;
        const bool tarde = !sabado && (o.dosJornadasDiarias || azar.bounded(10) < 7);
        const auto hhmm = [](const QTime& t) { return t.toString(QStringLiteral("HH:mm")); };
        // A day without an afternoon is still one row: it carries 00:00 at both ends and zero
        // appointments of zero minutes. creaMeses recognises the shift as absent by those zeros
        // and not by the time.
        const QTime pmDesde = tarde ? pm : QTime(0, 0);
        const QTime pmHasta = tarde ? pm.addSecs(pmN * minutos * 60) : QTime(0, 0);
        // There is no column list, so the values follow the order of the table's columns: centre,
        // professional, day, then count, minutes, start and end of the morning, and the same four
        // of the afternoon. A column added or moved in the table has to be reflected here.
        BaseDeDatos::consulta(
            db,
            QStringLiteral("INSERT INTO horario_profesionales VALUES (?, ?, ?, ?, ?, "
                           "CAST(? AS time), CAST(? AS time), ?, ?, CAST(? AS time), "
                           "CAST(? AS time))"),
            {centro, codigo, kDias[d], amN, minutos, hhmm(am), hhmm(am.addSecs(amN * minutos * 60)),
             tarde ? pmN : 0, tarde ? minutos : 0, hhmm(pmDesde), hhmm(pmHasta)});
      }
    }
  });
  return red;
}

// One month of one professional through the database's own procedure, which takes month and year
// first, the reverse of this function's arguments. It opens no transaction, so the call stands
// alone or belongs to one the caller has open.
int creaMes(QSqlDatabase db, int centro, int profesional, int mes, int ano) {
  return uno(db, QStringLiteral("SELECT sp_creahorasmedicas(?, ?, ?, ?)"),
             {mes, ano, centro, profesional})
      .toInt();
}

// A month's hours of every professional in one statement: what sp_creahorasmedicas makes for
// one professional, made for all of them at once (one call per professional and month was
// most of the time of a network's two years).
qint64 creaMeses(QSqlDatabase db, const Red& red, const QDate& desde, int meses) {
  // Written as PostgreSQL array literals, such as {12,12,15}; integers need no quoting. The two
  // arrays are parallel, and the centres repeat, one for each professional. A network without
  // professionals gives {} twice, which unnests to no rows, and the result is 0.
  QStringList centros, profesionales;
  for (int i = 0; i < red.profesionales.size(); ++i) {
    centros << QString::number(red.centroDe[i]);
    profesionales << QString::number(red.profesionales[i]);
  }
  const QString arregloCentros =
      QLatin1Char('{') + centros.join(QLatin1Char(',')) + QLatin1Char('}');
  const QString arregloProfesionales =
      QLatin1Char('{') + profesionales.join(QLatin1Char(',')) + QLatin1Char('}');
  // Outside the loop, so one switch of mode covers the transactions of all the months. Unique
  // constraints are enforced in this mode as well, which the ON CONFLICT below depends on.
  const ModoDeCarga carga(db);
  qint64 total = 0;
  // One transaction for each month: if a later month fails, the earlier ones stay, and a new call
  // over the same range passes over the hours already there and adds the missing ones.
  for (int k = 0; k < meses; ++k) {
    // Each month is counted from desde and covers that day up to the day before the same day of
    // the next month. desde should be the first of a month: starting on the 31st, addMonths would
    // shorten the date in some months and the stretches would no longer meet exactly.
    const QDate mes = desde.addMonths(k);
    transaccion(db, [&] {
      // Each day is matched with the schedule row of its weekday, the row is split into its two
      // shifts, and generate_series counts the appointments: 12 of 20 minutes from 08:00 start at
      // 08:00, 08:20 and so on to 11:40. Should both shifts give the same start, DISTINCT ON with
      // turno last in the ORDER BY keeps the morning's. RETURNING yields just the rows really
      // inserted, so hours that already existed do not count in the total.
      total +=
          uno(db,
              QStringLiteral(
                  "WITH n AS ("
                  "  INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda,"
                  "    hora_medica, minutos_de_duracion, dia_atencion)"
                  "  SELECT DISTINCT ON (horas.centro, horas.prof, inicio::date, inicio::time)"
                  "    horas.centro, horas.prof, inicio::date, inicio::time, minutos,"
                  "    nombre_dia_atencion(inicio::date)"
                  "  FROM ("
                  "    SELECT p.centro, p.prof,"
                  "      d + t.desde + make_interval(mins => k * t.minutos) AS inicio, t.minutos,"
                  "      t.turno"
                  "    FROM unnest(CAST(? AS integer[]), CAST(? AS integer[])) AS p(centro, prof)"
                  "    CROSS JOIN generate_series(CAST(? AS date),"
                  "      (CAST(? AS date) + interval '1 month' - interval '1 day')::date,"
                  "      interval '1 day') AS g(dia)"
                  "    CROSS JOIN LATERAL (SELECT g.dia::date AS d) AS f"
                  "    JOIN horario_profesionales h"
                  "      ON h.codigo_profesional = p.prof AND h.codigo_centro = p.centro"
                  "     AND h.dia_atencion = nombre_dia_atencion(f.d)"
                  "    CROSS JOIN LATERAL (VALUES (1, h.amdesde, h.amcantidad_atenciones,"
                  "                                h.amduracion_atencion),"
                  "                               (2, h.pmdesde, h.pmcantidad_atenciones,"
                  "                                h.pmduracion_atencion))"
                  "      AS t(turno, desde, cantidad, minutos)"
                  "    CROSS JOIN LATERAL generate_series(0, t.cantidad - 1) AS k"
                  "    WHERE t.cantidad > 0 AND t.minutos > 0"
                  "  ) AS horas"
                  "  ORDER BY horas.centro, horas.prof, inicio::date, inicio::time, turno"
                  "  ON CONFLICT ON CONSTRAINT horas_medicas_unica DO NOTHING"
                  "  RETURNING 1"
                  ") SELECT count(*) FROM n"),
              {arregloCentros, arregloProfesionales, mes, mes})
              .toLongLong();
    });
  }
  return total;
}

// Draws the records in memory, column by column, and inserts them in one statement and one
// transaction. creaRed must have run before, as each record names one of the network's
// professionals and one of his payment forms. The result is the number of rows inserted.
int creaPacientes(QSqlDatabase db, const Red& red, int pacientes, quint32 semilla) {
  if (pacientes <= 0) return 0;
  // Mixing in a constant gives another sequence than creaRed's for the same seed; otherwise the
  // first patients would be drawn from the very numbers that named the staff.
  QRandomGenerator azar(semilla ^ 0x9e3779b9u);
  int creados = 0;
  transaccion(db, [&] {
    // The payment forms of each professional: a record's form is one of its first doctor's.
    QStringList logins;
    // Parallel to logins: formas[i] holds the form ids of the professional logins[i].
    QList<QList<int>> formas;
    // The join leaves out a professional without payment forms, so logins can be shorter than
    // red.profesionales and each list in formas has at least one id. ORDER BY s.id restores the
    // order in which creaRed inserted them, and u.i keeps the professionals in the network's
    // order, so the same draw picks the same doctor.
    const plat::Filas f = BaseDeDatos::consulta(
        db,
        QStringLiteral("SELECT p.email_profesional::text, array_agg(s.id ORDER BY s.id)::text "
                       "FROM unnest(CAST(? AS int[])) WITH ORDINALITY AS u(codigo, i) "
                       "JOIN profesionales p ON p.codigo_profesional = u.codigo "
                       "JOIN set_formasdepago s ON s.setfdp_login = p.email_profesional "
                       "GROUP BY u.i, p.email_profesional ORDER BY u.i"),
        {plat::ArregloDeEnteros(red.profesionales)});
    for (int i = 0; i < f.size(); ++i) {
      logins << f.fila(i).value(0).toString();
      QList<int> ids;
      const QString t = f.fila(i).value(1).toString();
      // The array arrives as text, such as {41,42,43}; the mid call takes off the two braces
      // before the split.
      for (const QString& x : t.mid(1, t.size() - 2).split(QLatin1Char(','))) ids << x.toInt();
      formas << ids;
    }
    const int baseRut =
        30000000 + uno(db, QStringLiteral("SELECT count(*) FROM ficha_paciente")).toInt();
    // One list for each column, and each pass of the loop appends exactly one value to every list.
    // unnest pairs them by position and fills a shorter array with nulls at its end, so an append
    // skipped in some branch would move the later values to the wrong patients without any error.
    QList<int> ruts, ecivil, tabaco, oh, region, prevision, gestaciones, partos, abortos;
    QStringList digitos, nombres, sexo, comuna, direccion, ocupacion, sangre, email, login,
        antecedentes;
    // RUTs run consecutively from 30000000 plus the records of all networks, well below the
    // staff's 60000000. Weight tables here add up to 1000 each, so their figures read as
    // thousandths. The occupation's index is 28 times a uniform number raised to 2.2: 0.5 gives
    // 6.09 and so entry 6, "TÉCNICO", while the first entry takes about 22 % of the patients.
    for (int i = 0; i < pacientes; ++i) {
      const int rut = baseRut + i;
      ruts << rut;
      digitos << DigitoRut(rut);
      const QString nombre = NombreCompleto(azar);
      nombres << nombre;
      // The sex of the first name; a few records say none or another.
      bool femenino = false;
      for (const QString& n : kNombresFemeninos) femenino = femenino || nombre.startsWith(n);
      // From 0 to 6 the record says "X" and from 7 to 9 "O", that is 0.7 % and 0.3 %; the
      // remaining 99 % follow the first name.
      const int otro = azar.bounded(1000);
      const char* s = otro < 7 ? "X" : otro < 10 ? "O" : femenino ? "F" : "M";
      sexo << QString::fromLatin1(s);
      ecivil << Pondera<int>(azar,
                             {{1, 50}, {2, 420}, {3, 350}, {4, 50}, {5, 50}, {6, 40}, {7, 40}});
      tabaco << Pondera<int>(azar, {{1, 50}, {2, 650}, {3, 120}, {4, 80}, {5, 60}, {6, 40}});
      oh << Pondera<int>(azar, {{1, 50}, {2, 350}, {3, 400}, {4, 170}, {5, 30}});
      // Most patients live in the centres' own region.
      const Comuna& c =
          kComunas[azar.bounded(10) < 8
                       ? azar.bounded(kComunasDeSantiago)
                       : kComunasDeSantiago + azar.bounded(kTotalComunas - kComunasDeSantiago)];
      // Region and commune come from the same entry, so they agree. The record keeps the commune
      // by name and the region by number, and not the commune's code.
      region << c.region;
      comuna << QString::fromUtf8(c.nombre);
      direccion << Direccion(azar);
      // The commonest occupations far more frequent than the rest, as with the names.
      ocupacion << kOcupaciones[std::min<int>(
          int(kOcupaciones.size()) - 1,
          int(kOcupaciones.size() * std::pow(azar.generateDouble(), 2.2)))];
      sangre << QString::fromUtf8(Pondera<const char*>(azar, {{"O+", 550},
                                                              {"A+", 270},
                                                              {"B+", 80},
                                                              {"AB+", 20},
                                                              {"O-", 40},
                                                              {"A-", 20},
                                                              {"B-", 5},
                                                              {"AB-", 5},
                                                              {"NO INFORMADO", 10}}));
      // Seven in ten have an address: first word of the name, first surname and the last three
      // digits of the RUT without leading zeros. "MARÍA JOSÉ DÍAZ SOTO" with RUT 30000123 gives
      // maria.diaz123. The surname is taken as the second word from the end because the first name
      // can be one word or two.
      email << (azar.bounded(10) < 7
                    ? slug(nombre.section(QLatin1Char(' '), 0, 0)) + QLatin1Char('.') +
                          slug(nombre.section(QLatin1Char(' '), -2, -2)) +
                          QString::number(rut % 1000) + QStringLiteral("@correo.cl")
                    : QString());
      // The index of the patient's doctor, or -1 when no professional came back from the query
      // above; the record then goes in with neither a login nor a payment form.
      const int medico = logins.isEmpty() ? -1 : azar.bounded(int(logins.size()));
      login << (medico < 0 ? QString() : logins[medico]);
      // A position in the doctor's forms and not an id: 75 % take his first, 18 % the second and 7
      // % the third.
      const int forma = Pondera<int>(azar, {{0, 750}, {1, 180}, {2, 70}});
      // If the doctor has fewer forms than the position drawn, his first one is taken. The 0 used
      // without a doctor is turned into NULL by nullif in the insert, as no payment form is meant
      // by it.
      prevision << (medico < 0 ? 0 : formas[medico].value(forma, formas[medico].first()));
      antecedentes << (azar.bounded(10) < 3 ? kAntecedentes[azar.bounded(int(kAntecedentes.size()))]
                                            : QString());
      // Decided by the recorded sex and not by the name: a record with "X" or "O" is handled here
      // like a man's, even under a woman's name.
      const bool mujer = s[0] == 'F';
      const int g =
          mujer ? Pondera<int>(azar, {{0, 350}, {1, 200}, {2, 250}, {3, 130}, {4, 70}}) : 0;
      // One in six women with pregnancies has a miscarriage, and the births are the difference: 3
      // pregnancies with 1 miscarriage leave 2 births. Since this needs at least one pregnancy,
      // the births cannot fall below zero and be mistaken for the -1 below.
      const int a = g > 0 && azar.bounded(6) == 0 ? 1 : 0;
      gestaciones << g;
      // An integer array is built here without nulls, so -1 stands for "does not apply" in these
      // two columns and nullif makes it NULL in the insert. A woman without pregnancies keeps a
      // real 0.
      partos << (mujer ? g - a : -1);
      abortos << (mujer ? a : -1);
    }
    // Dates and phone come from the RUT and not from the seed. RUT 30000000 times 7919 leaves
    // 16000 modulo 32000, a birth 16000 days after 1935-01-01, in October 1978; the next RUT falls
    // 7919 days later. The casts to bigint are needed since such products exceed 32 bits. Entry
    // and last update of the payment form share one date within the last ten years. The nineteen
    // arrays must follow the order of the names in u(...); the network's name goes first and again
    // last, for the numbering.
    creados =
        uno(db,
            QStringLiteral(
                "WITH n AS (INSERT INTO ficha_paciente(rda_nombre, rut_paciente, "
                "vrut_paciente, nombre_paciente, nombre_social, fecnac_paciente, sexo, "
                "direccion_paciente, comuna_paciente, reg_numero, telefono1_paciente, "
                "telefono2_paciente, email_paciente, codigo_ecivil, ocupacion_paciente, "
                "fecha_ingreso, codigo_tabaco, codigo_oh, grupo_sanguineo, login_paciente, "
                "codigo_prevision, antecedentes, gestaciones, partos, abortos, "
                "actualizacion_prevision, rda_ficha) "
                "SELECT ?, r, d, nom, '', date '1935-01-01' + (r::bigint * 7919 % 32000)::int, "
                "sx, dir, com, reg, "
                "'+56 9 ' || (50000000 + r::bigint * 104729 % 49999999), '', mail, ec, ocu, "
                "current_date - (r::bigint * 31 % 3650)::int, tab, alc, san, "
                "nullif(lg, '')::citext, nullif(pre, 0), ant, ges, nullif(par, -1), "
                "nullif(abo, -1), current_date - (r::bigint * 31 % 3650)::int, "
                "b.ultima + row_number() OVER () "
                "FROM unnest(CAST(? AS int[]), CAST(? AS text[]), CAST(? AS text[]), "
                "CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS int[]), "
                "CAST(? AS text[]), CAST(? AS int[]), CAST(? AS text[]), CAST(? AS int[]), "
                "CAST(? AS int[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS int[]), "
                "CAST(? AS text[]), CAST(? AS int[]), CAST(? AS int[]), CAST(? AS int[])) "
                "AS u(r, d, nom, sx, dir, com, reg, mail, ec, ocu, tab, alc, san, lg, pre, "
                "ant, ges, par, abo) "
                // Numbered after the network's last record, as the program numbers them.
                "CROSS JOIN (SELECT coalesce(max(rda_ficha), 0) AS ultima FROM ficha_paciente "
                "WHERE rda_nombre = CAST(? AS citext)) b "
                "RETURNING 1) SELECT count(*) FROM n"),
            {red.nombre,
             plat::ArregloDeEnteros(ruts),
             plat::ArregloDeTextos(digitos),
             plat::ArregloDeTextos(nombres),
             plat::ArregloDeTextos(sexo),
             plat::ArregloDeTextos(direccion),
             plat::ArregloDeTextos(comuna),
             plat::ArregloDeEnteros(region),
             plat::ArregloDeTextos(email),
             plat::ArregloDeEnteros(ecivil),
             plat::ArregloDeTextos(ocupacion),
             plat::ArregloDeEnteros(tabaco),
             plat::ArregloDeEnteros(oh),
             plat::ArregloDeTextos(sangre),
             plat::ArregloDeTextos(login),
             plat::ArregloDeEnteros(prevision),
             plat::ArregloDeTextos(antecedentes),
             plat::ArregloDeEnteros(gestaciones),
             plat::ArregloDeEnteros(partos),
             plat::ArregloDeEnteros(abortos),
             red.nombre})
            .toInt();
  });
  return creados;
}

namespace {

// The share of a network's hours (or of its past hours) that the amounts ask for.
double fraccion(qint64 parte, qint64 todo) {
  // Turns a wanted amount into a probability: 600 out of 1000 give 0.6. Asking for more than there
  // is gives 1, and an empty total gives 0 and not a division by zero.
  return todo <= 0 ? 0.0 : std::min(1.0, double(parte) / double(todo));
}

// The statements passed here end in a SELECT count(*), so the result is the number of rows counted
// or inserted; 64 bits because these tables reach millions.
qint64 entero64(QSqlDatabase db, const QString& sql, const QVariantList& p) {
  return uno(db, sql, p).toLongLong();
}

// PostgreSQL's random() follows setseed(), a value in [-1, 1]: each step starts from the seed
// so that one seed always gives the same network.
void siembra(QSqlDatabase db, quint32 semilla, int paso) {
  // Unsigned arithmetic wraps around without harm, the remainder lies between 0 and 20000, and the
  // division spreads it over -1 to 1. Seed 1 with step 1 gives 112648, remainder 12643, value
  // 0.2643. setseed returns void, and the cast to text gives the driver a column it can read. The
  // seed holds for this connection, so the statements that follow must use the same one.
  uno(db, QStringLiteral("SELECT CAST(setseed(?) AS text)"),
      {double((semilla * 7919u + quint32(paso) * 104729u) % 20001u) / 10000.0 - 1.0});
}

}  // namespace

// Fills the agenda and the records in steps, each in its own transaction and each reading what
// earlier ones wrote: reservations, consultations from them, then evaluations, logs, files and
// documents from the consultations. Hours and patients must exist beforehand. The steps select by
// network and not by run, so a second call goes over the first one's consultations again. The
// caller must not have a transaction open, as the steps open their own and VACUUM refuses to run
// inside one.
Hecho creaActividad(QSqlDatabase db, const Red& red, const Actividad& a) {
  Hecho h;
  const QString rda = red.nombre;
  // Hours have no network column, so they are reached through their centre.
  const qint64 horas = entero64(
      db,
      QStringLiteral("SELECT count(*) FROM horas_medicas m JOIN centros_de_salud c "
                     "ON c.codigo_centro = m.codigo_centro WHERE c.rda_nombre = CAST(? AS citext)"),
      {rda});
  // Today is left out: its reservations get their state by another rule, in the first step below.
  const qint64 pasadas = entero64(
      db,
      QStringLiteral("SELECT count(*) FROM horas_medicas m JOIN centros_de_salud c "
                     "ON c.codigo_centro = m.codigo_centro WHERE c.rda_nombre = CAST(? AS citext) "
                     "AND m.fecha_agenda < current_date"),
      {rda});
  // With 2000000 hours, 1800000 of them past, and 1200000 reservations wanted, the share is 0.6;
  // that leaves 1080000 past reservations, and 1000000 consultations make a share of about 0.93 of
  // them. Since each hour is drawn by itself, the amounts asked for are approximated and not met
  // exactly; Hecho carries the real counts.
  const double pReserva = fraccion(a.reservas, horas);
  // Past reservations become consultations in this share (state "HISTORIA INGRESADA"); of
  // the rest some were attended without a written record and the others did not come.
  const double pConsulta = fraccion(a.consultas, qint64(pasadas * pReserva));
  // Covers all the transactions below and the VACUUM at the end, and is undone on leaving the
  // function, by an exception as well.
  const ModoDeCarga carga(db);

  // The patient's position is the square of a uniform number times the number of records, so the
  // older records come back more often: half of the reservations fall on the first quarter. For
  // past days e sets the state: with a share of 0.9, below 0.9 gives 5, below 0.94 gives 4 and the
  // rest 1. Today spreads evenly over five states; future days give 7 in 40 % and 1 in the rest.
  // Just states 2 to 5 get an arrival time.
  transaccion(db, [&] {
    siembra(db, a.semilla, 1);
    // The condition m.id IS NOT NULL looks idle but ties the subquery to the row of m. Without a
    // reference to the outer row PostgreSQL may evaluate the subquery once and reuse its three
    // random numbers for all the hours. The same device appears in the later statements with other
    // columns. A network without patients has a null array, the cardinality test fails, and
    // nothing is inserted.
    h.reservas = entero64(
        db,
        QStringLiteral(
            "WITH pac AS ("
            "  SELECT array_agg(ficha_paciente ORDER BY ficha_paciente) AS a FROM ficha_paciente"
            "  WHERE rda_nombre = CAST(? AS citext)"
            "), elegidas AS ("
            "  SELECT m.codigo_centro, m.codigo_profesional, m.fecha_agenda, m.hora_medica,"
            "         x.e, pac.a[1 + floor(cardinality(pac.a) * x.q * x.q)::int] AS ficha"
            "  FROM horas_medicas m"
            "  JOIN centros_de_salud c ON c.codigo_centro = m.codigo_centro"
            "  CROSS JOIN LATERAL (SELECT random() AS r, random() AS e, random() AS q"
            "                      WHERE m.id IS NOT NULL) x"
            "  CROSS JOIN pac"
            "  WHERE c.rda_nombre = CAST(? AS citext) AND x.r < ? AND cardinality(pac.a) > 0"
            "), n AS ("
            "  INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora,"
            "    ficha_paciente, nombre_paciente, tipo_paciente, codigo_prevision, codigo_estado,"
            "    motivo, revision_medico, valor, email, codigo_prestacion, nombre_prestacion,"
            "    fono, rut, vrut, es_bono_electronico, referido_por, login_reserva,"
            "    fecha_reserva, hora_llegada)"
            "  SELECT e.codigo_centro, e.codigo_profesional, e.fecha_agenda, e.hora_medica,"
            "    f.ficha_paciente, f.nombre_paciente, 'PACIENTE', f.codigo_prevision, s.estado,"
            "    (ARRAY['', '', 'CONTROL', 'DOLOR LUMBAR', 'EXÁMENES', 'RECETA'])"
            "      [1 + floor(e.e * 6)::int],"
            "    '0', (ARRAY[0, 8000, 15000, 25000])[1 + floor(e.e * 4)::int],"
            "    coalesce(f.email_paciente, ''), (ARRAY['101001', '101002', '101003'])"
            "      [1 + floor(e.e * 3)::int], '',"
            "    coalesce(f.telefono1_paciente, ''), f.rut_paciente, f.vrut_paciente, 0, '',"
            "    NULL, (e.fecha_agenda - 7)::timestamptz,"
            "    CASE WHEN s.estado IN (2, 3, 4, 5) THEN e.hora_medica - interval '10 minutes' END"
            "  FROM elegidas e"
            "  JOIN ficha_paciente f ON f.ficha_paciente = e.ficha"
            "  CROSS JOIN LATERAL (SELECT CASE"
            "    WHEN e.fecha_agenda < current_date THEN"
            "      CASE WHEN e.e < CAST(? AS float8) THEN 5"
            "           WHEN e.e < CAST(? AS float8) + (1 - CAST(? AS float8)) * 0.4 THEN 4"
            "           ELSE 1 END"
            "    WHEN e.fecha_agenda = current_date THEN (ARRAY[5, 3, 2, 7, 1])"
            "      [1 + floor(e.e * 5)::int]"
            "    WHEN e.e < 0.4 THEN 7 ELSE 1 END AS estado) s"
            "  RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda, rda, pReserva, pConsulta, pConsulta, pConsulta});
  });

  // State 5 in lista_de_espera is what turns a reservation into a consultation, today's included,
  // and the hour reserved becomes the time of the consultation. The later steps read this table,
  // so it has to be committed or at least written before them.
  transaccion(db, [&] {
    siembra(db, a.semilla, 2);
    // Weight and height derive from the record's id, which makes them steady from visit to visit:
    // id 1 gives 52 + 7919 % 45 = 96 kg, moved by up to 2 kg either way, and 150 + 104729 % 36 =
    // 155 cm, a body mass index of 39.96 at 96 kg. The other measurements come from two random
    // numbers for each consultation, for example a temperature between 36.0 and 37.8. Rows that
    // clash with an existing key are skipped and not counted.
    h.consultas = entero64(
        db,
        QStringLiteral(
            "WITH n AS ("
            "  INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta,"
            "    codigo_profesional, codigo_centro, rut_paciente, vrut_paciente,"
            "    nombre_paciente, login, temperatura_axilar, hgt, presion_arterial, pulso,"
            "    saturometria, peso, talla, imc, anamnesis, examen_fisico, indicaciones,"
            "    diagnostico, motivo)"
            "  SELECT l.ficha_paciente, l.fecha_lista + l.hora, l.codigo_profesional,"
            "    l.codigo_centro, l.rut, l.vrut, l.nombre_paciente, p.email_profesional,"
            "    to_char(36 + v.t * 1.8, 'FM90.0'), '', (110 + floor(v.t * 40))::int || '/'"
            "      || (65 + floor(v.u * 25))::int, (60 + floor(v.u * 40))::text,"
            "    (94 + floor(v.t * 6))::text || '%', v.peso, v.talla,"
            "    round(v.peso / (v.talla / 100.0) ^ 2, 2),"
            "    (ARRAY['Paciente refiere dolor abdominal de tres días de evolución, sin fiebre.',"
            "           'Control de hipertensión arterial; refiere buena adherencia al "
            "tratamiento.',"
            "           'Tos seca de una semana, sin disnea. Sin contacto con enfermos.',"
            "           'Cefalea tensional recurrente, empeora al final de la jornada laboral.',"
            "           'Control de diabetes mellitus tipo 2; trae exámenes recientes.'])"
            "      [1 + floor(v.t * 5)::int],"
            "    'Buen estado general, hidratado, afebril. Cardiopulmonar sin hallazgos.',"
            "    (ARRAY['Paracetamol 500 mg cada 8 horas por 5 días. Control en un mes.',"
            "           'Mantener tratamiento. Exámenes de control en tres meses.',"
            "           'Reposo relativo, abundante líquido. Volver si presenta fiebre.'])"
            "      [1 + floor(v.u * 3)::int],"
            "    (ARRAY['HIPERTENSIÓN ARTERIAL', 'DIABETES MELLITUS TIPO 2',"
            "           'INFECCIÓN RESPIRATORIA ALTA', 'CEFALEA TENSIONAL', 'LUMBAGO'])"
            "      [1 + floor(v.u * 5)::int],"
            "    coalesce(nullif(l.motivo, ''), 'CONTROL')"
            "  FROM lista_de_espera l"
            "  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro"
            "  JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional"
            // Each patient keeps his height and, within a couple of kilos, his weight.
            "  CROSS JOIN LATERAL (SELECT r.t, r.u, round((52 + l.ficha_paciente::bigint * 7919"
            "                               % 45 + (r.t - 0.5) * 4)::numeric, 1) AS peso,"
            "                             (150 + l.ficha_paciente::bigint * 104729 % 36)::numeric"
            "                               AS talla"
            "                      FROM (SELECT random() AS t, random() AS u"
            "                            WHERE l.id IS NOT NULL) r) v"
            "  WHERE c.rda_nombre = CAST(? AS citext) AND l.codigo_estado = 5"
            "    AND l.ficha_paciente IS NOT NULL"
            "  ON CONFLICT DO NOTHING"
            "  RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda});
  });

  // These two statements start from the records and not from the consultations, so a patient
  // without visits can have an allergy or a GES problem too. Their catalogues, alergias and
  // problemas_ges, must already hold rows: CreaCatalogos does not fill them, and an empty one
  // would yield a null code.
  transaccion(db, [&] {
    siembra(db, a.semilla, 3);
    // Two chances for each patient: the first with probability conAlergias and the second with a
    // third of it, as 2 * g - 1 is 1 and then 3. At 0.15 that is 15 % and 5 %. If both draws pick
    // the same allergy, the ON CONFLICT clause skips the repeat where the table's key forbids it.
    h.alergias = entero64(
        db,
        QStringLiteral(
            "WITH cat AS (SELECT array_agg(identificador_alergia ORDER BY identificador_alergia)"
            "             AS a FROM alergias), n AS ("
            "  INSERT INTO alergias_paciente (ficha_paciente, identificador_alergia, id_usuario,"
            "                                 fecha_registro)"
            "  SELECT f.ficha_paciente, cat.a[1 + floor(random() * cardinality(cat.a))::int],"
            "         NULL, localtimestamp(0) - interval '1 day' * floor(random() * 700)"
            "  FROM ficha_paciente f CROSS JOIN cat"
            "  CROSS JOIN LATERAL (SELECT g, random() AS r FROM generate_series(1, 2) g"
            "                      WHERE f.ficha_paciente IS NOT NULL) x"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND x.r < CAST(? AS float8) / (2 * x.g - 1)"
            "  ON CONFLICT DO NOTHING RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda, a.conAlergias});
    // One chance for each patient, so this statement adds at most one problem to a record. It has
    // to run before the GES notices of the last transaction, which look the patient's problem up
    // in ges_paciente and pass over patients who have none.
    h.ges = entero64(
        db,
        QStringLiteral(
            "WITH cat AS (SELECT array_agg(codigo_ges ORDER BY codigo_ges) AS a"
            "             FROM problemas_ges), n AS ("
            "  INSERT INTO ges_paciente (ficha_paciente, codigo_ges, id_usuario, fecha_registro)"
            "  SELECT f.ficha_paciente, cat.a[1 + floor(random() * cardinality(cat.a))::int],"
            "         NULL, localtimestamp(0) - interval '1 day' * floor(random() * 700)"
            "  FROM ficha_paciente f CROSS JOIN cat"
            "  CROSS JOIN LATERAL (SELECT random() AS r WHERE f.ficha_paciente IS NOT NULL) x"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND x.r < ?"
            "  ON CONFLICT DO NOTHING RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda, a.conGes});
  });

  // Takes the consultations of professionals whose specialty is NUTRICION. The codes come from the
  // network's own lists of activity, digestion and frequency; if one of them is empty, the
  // cardinality tests leave no row. The three reference weights are 18.5, 22 and 25 times the
  // squared height: 53, 64 and 72 kg for 170 cm. Where an index uses 1 minus a random number, that
  // factor can be exactly 1 and point one past the end, so least holds it at the last element.
  transaccion(db, [&] {
    // The step numbers need not be in order but must differ from one another: a repeated number
    // would replay another step's random sequence. Renumbering a step changes the data that a
    // known seed gives.
    siembra(db, a.semilla, 7);
    // A nutritionist's consultation records its evaluation: measurements as the evaluation's
    // lists hold them (whole numbers, halves with a comma) and codes of the network's own
    // lists, the record's habits taken from the record.
    h.nutricionales = entero64(
        db,
        QStringLiteral(
            "WITH listas AS ("
            "  SELECT (SELECT array_agg(codigo_actividad ORDER BY codigo_actividad) FROM actividad"
            "          WHERE rda_nombre = CAST(? AS citext)) AS act,"
            "         (SELECT array_agg(codigo_digestion ORDER BY codigo_digestion) FROM digestion"
            "          WHERE rda_nombre = CAST(? AS citext)) AS dig,"
            "         (SELECT array_agg(codigo_frecuencia ORDER BY codigo_frecuencia)"
            "          FROM frecuencias_de_consumo WHERE rda_nombre = CAST(? AS citext)) AS fre"
            "), n AS ("
            "  INSERT INTO consultas_paciente_nutricionales (ficha_paciente, fecha_consulta,"
            "    codigo_profesional, codigo_centro, peso, estatura, imc, peso_habitual,"
            "    peso_minimo_aceptable, peso_ideal, peso_maximo_aceptable,"
            "    circunferencia_de_cintura, circunferencia_braquial, pliegue_bicipital,"
            "    pliegue_tricipital, pliegue_subescapular, pliegue_suprailiaco, alcohol, tabaco,"
            "    agua, alergia, digestion, actividad, frutas, verduras, lacteos, legumbres,"
            "    carnes, embutidos, azucar)"
            "  SELECT c.ficha_paciente, c.fecha_consulta::date, c.codigo_profesional,"
            "    c.codigo_centro, round(c.peso)::text, round(c.talla)::text, round(c.imc)::text,"
            "    (round(c.peso) + 2)::text, round(18.5 * (c.talla / 100.0) ^ 2)::text,"
            "    round(22 * (c.talla / 100.0) ^ 2)::text, round(25 * (c.talla / 100.0) ^ 2)::text,"
            "    (70 + floor(x.r * 40))::text, (25 + floor(x.s * 10))::text,"
            "    replace(to_char(4 + floor(x.r * 10) + 0.5, 'FM990.0'), '.', ','),"
            "    (10 + floor(x.s * 12))::text, (12 + floor(x.r * 12))::text,"
            "    (10 + floor(x.s * 15))::text,"
            "    coalesce(f.codigo_oh, 1), coalesce(f.codigo_tabaco, 1),"
            "    replace(to_char(1 + floor(x.s * 3) * 0.5, 'FM990.0'), '.', ','),"
            "    CASE WHEN x.t < 0.8 THEN 1 ELSE 2 + floor(x.r * 11)::int END,"
            "    l.dig[1 + floor(x.t * cardinality(l.dig))::int],"
            "    l.act[1 + floor(x.s * cardinality(l.act))::int],"
            "    l.fre[1 + floor(x.r * cardinality(l.fre))::int],"
            "    l.fre[1 + floor(x.s * cardinality(l.fre))::int],"
            "    l.fre[1 + floor(x.t * cardinality(l.fre))::int],"
            "    l.fre[least(cardinality(l.fre), 1 + floor((1 - x.r) * cardinality(l.fre))::int)],"
            "    l.fre[least(cardinality(l.fre), 1 + floor((1 - x.s) * cardinality(l.fre))::int)],"
            "    l.fre[least(cardinality(l.fre), 1 + floor((1 - x.t) * cardinality(l.fre))::int)],"
            "    l.fre[1 + floor(x.r * x.s * cardinality(l.fre))::int]"
            "  FROM consultas_paciente c"
            "  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente"
            "  JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional"
            "  CROSS JOIN listas l"
            "  CROSS JOIN LATERAL (SELECT random() AS r, random() AS s, random() AS t"
            "                      WHERE c.ficha_paciente IS NOT NULL) x"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND p.especialidad = 'NUTRICION'"
            "    AND c.codigo_centro IS NOT NULL AND c.peso IS NOT NULL AND c.talla > 0"
            "    AND cardinality(l.act) > 0 AND cardinality(l.dig) > 0"
            "    AND cardinality(l.fre) > 0"
            "  ON CONFLICT DO NOTHING RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda, rda, rda, rda});
  });

  // Neither of the two logs draws random numbers: their rows follow entirely from the
  // consultations and the agenda. Neither has an ON CONFLICT clause, so running the step again
  // would add the entries a second time.
  transaccion(db, [&] {
    siembra(db, a.semilla, 4);
    // Opening the record at each consultation, from the box's workstation.
    h.logFicha = entero64(
        db,
        QStringLiteral(
            "WITH n AS ("
            "  INSERT INTO log_ficha_paciente (login, fecha, nombre_computador, ficha_paciente,"
            "                                  accion)"
            "  SELECT k.login, k.fecha_consulta - interval '2 minutes',"
            "         'BOX-' || k.codigo_centro, k.ficha_paciente, 'ACCESO'"
            "  FROM consultas_paciente k"
            "  JOIN ficha_paciente f ON f.ficha_paciente = k.ficha_paciente"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND k.login IS NOT NULL"
            "  RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda});
    // One entry for each professional, centre and past day with hours in the agenda, whether or
    // not anyone was booked. DISTINCT reduces the day's hours to one row, and 07:50 comes before
    // the earliest shift that creaRed sets, at 08:00. The join with usuarios drops professionals
    // without an account.
    h.logLogin = entero64(
        db,
        QStringLiteral(
            "WITH n AS ("
            "  INSERT INTO log_login (login, fecha_hora, computador)"
            "  SELECT p.email_profesional, d.fecha_agenda + time '07:50', 'BOX-' || d.codigo_centro"
            "  FROM (SELECT DISTINCT m.codigo_centro, m.codigo_profesional, m.fecha_agenda"
            "        FROM horas_medicas m JOIN centros_de_salud c"
            "          ON c.codigo_centro = m.codigo_centro"
            "        WHERE c.rda_nombre = CAST(? AS citext) AND m.fecha_agenda < current_date) d"
            "  JOIN profesionales p ON p.codigo_profesional = d.codigo_profesional"
            "  JOIN usuarios u ON u.login = p.email_profesional::citext"
            "  RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda});
  });

  // Writes the rows that describe images and PDFs, not the files themselves. Each consultation
  // gets at most one of each kind, with probabilities conImagen and conPdf.
  transaccion(db, [&] {
    siembra(db, a.semilla, 5);
    // One template for both tables: %1 is the table, %2 to %4 its columns for album, date and file
    // name, and %5 the extension. Identifiers cannot be bound as parameters, so they are put in as
    // text, and they are literals of this function. The file name joins the record's id and the
    // time of the consultation to the second, which tells a patient's visits apart. largo gets a
    // value from 80000 to 2979999.
    const QString adjuntos = QStringLiteral(
        "WITH n AS ("
        "  INSERT INTO %1 (ficha_paciente, %2, %3, %4, login, largo)"
        "  SELECT k.ficha_paciente,"
        "         (CAST(? AS text[]))[1 + floor(random() * cardinality(CAST(? AS text[])))::int],"
        "         k.fecha_consulta,"
        "         k.ficha_paciente || '_' || to_char(k.fecha_consulta, 'YYYYMMDDHH24MISS') || '%5',"
        "         k.login, (80000 + floor(random() * 2900000))::bigint"
        "  FROM consultas_paciente k"
        "  JOIN ficha_paciente f ON f.ficha_paciente = k.ficha_paciente"
        "  WHERE f.rda_nombre = CAST(? AS citext) AND random() < ?"
        "  RETURNING 1"
        ") SELECT count(*) FROM n");
    // The albums are bound twice because the template names them twice, once to index the array
    // and once to count it, and each ? takes its own value.
    h.imagenes =
        entero64(db,
                 adjuntos.arg(QStringLiteral("detalle_imagenes"),
                              QStringLiteral("grupo_de_imagenes"), QStringLiteral("fecha_imagen"),
                              QStringLiteral("imagen"), QStringLiteral(".jpg")),
                 {plat::ArregloDeTextos(kAlbumesImagenes), plat::ArregloDeTextos(kAlbumesImagenes),
                  rda, a.conImagen});
    // Runs after the images within the same random sequence, so its draws are separate from
    // theirs; swapping the two statements would change what a seed gives.
    h.pdfs = entero64(
        db,
        adjuntos.arg(QStringLiteral("detalle_pdfs"), QStringLiteral("grupo_de_pdfs"),
                     QStringLiteral("fecha_pdf"), QStringLiteral("pdf"), QStringLiteral(".pdf")),
        {plat::ArregloDeTextos(kAlbumesPdfs), plat::ArregloDeTextos(kAlbumesPdfs), rda, a.conPdf});
  });

  // The CTE k fixes four random numbers for each consultation, and its three readers see the same
  // ones. r, e and t decide on prescription, examinations and check-up independently, so a visit
  // can have all three, and s picks the items. With s = 0.5 the prescription has two, OMEPRAZOL
  // and AMOXICILINA, and the order three: ORINA COMPLETA, HEMOGLOBINA GLICOSILADA and PERFIL
  // LIPIDICO. Examinations advance three places at a time over a list of eight, so up to four of
  // them do not repeat.
  transaccion(db, [&] {
    siembra(db, a.semilla, 6);
    // The items of the documents issued at each consultation, as the record's document tab
    // stores them: kind, item, its detail and its text.
    h.documentos = entero64(
        db,
        QStringLiteral(
            "WITH k AS MATERIALIZED ("
            "  SELECT c.ficha_paciente, c.fecha_consulta, c.login, x.*"
            "  FROM consultas_paciente c"
            "  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente"
            "  CROSS JOIN LATERAL (SELECT random() AS r, random() AS e, random() AS t,"
            "                             random() AS s WHERE c.ficha_paciente IS NOT NULL) x"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND c.login IS NOT NULL"
            "), items AS ("
            "  SELECT k.ficha_paciente, k.fecha_consulta, k.login, 'Receta' AS tipo,"
            "         (ARRAY['PARACETAMOL 500 MG', 'IBUPROFENO 400 MG', 'LOSARTAN 50 MG',"
            "                'METFORMINA 850 MG', 'OMEPRAZOL 20 MG', 'AMOXICILINA 500 MG',"
            "                'LORATADINA 10 MG', 'ATORVASTATINA 20 MG'])"
            "           [1 + (floor(k.s * 8)::int + g) % 8] AS nombre,"
            "         (ARRAY['1 COMPRIMIDO CADA 8 HORAS', '1 COMPRIMIDO AL DIA',"
            "                '1 COMPRIMIDO CADA 12 HORAS'])[1 + g % 3]"
            "           || ' / ' || (ARRAY['POR 5 DIAS', 'POR 30 DIAS', 'PERMANENTE'])"
            "           [1 + (g + floor(k.s * 3)::int) % 3] AS aclaracion,"
            "         '' AS glosa"
            "  FROM k CROSS JOIN LATERAL generate_series(0, floor(k.s * 3)::int) AS g"
            "  WHERE k.r < CAST(? AS float8)"
            "  UNION ALL"
            "  SELECT k.ficha_paciente, k.fecha_consulta, k.login, 'Orden de Examen',"
            "         (ARRAY['HEMOGRAMA', 'PERFIL BIOQUIMICO', 'PERFIL LIPIDICO',"
            "                'GLICEMIA EN AYUNAS', 'ORINA COMPLETA', 'TSH', 'CREATININA',"
            "                'HEMOGLOBINA GLICOSILADA'])[1 + (floor(k.s * 8)::int + 3 * g) % 8],"
            "         'SI', '.'"
            "  FROM k CROSS JOIN LATERAL generate_series(0, 1 + floor(k.s * 3)::int) AS g"
            "  WHERE k.e < CAST(? AS float8)"
            "  UNION ALL"
            "  SELECT k.ficha_paciente, k.fecha_consulta, k.login, 'Citacion a Control',"
            "         'Control', to_char(k.fecha_consulta + interval '30 days', 'DD-MM-YYYY'),"
            "         'Traer exámenes.'"
            "  FROM k WHERE k.t < CAST(? AS float8)"
            "), n AS ("
            "  INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login,"
            "                            set_tipo, set_nombre, set_aclaracion, set_glosa)"
            "  SELECT i.ficha_paciente, i.fecha_consulta, i.login, i.tipo, i.nombre,"
            "         i.aclaracion, i.glosa FROM items i"
            "  ON CONFLICT DO NOTHING RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda, a.conReceta, a.conOrdenDeExamenes, a.conControl});
    // From 1 to 14 days, both ends included: 3 days from the 10th end on the 12th, hence the minus
    // one. The number is 3000000000 plus a thousand times the record's id plus the day of the
    // year: id 1234 on day 45 gives 3001234045. The day stays below 1000, so two patients cannot
    // share a number; the same patient on the same day of two different years can. The reason
    // follows from the length and is not drawn apart.
    h.licencias = entero64(
        db,
        QStringLiteral(
            "WITH n AS ("
            "  INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, numero_licencia,"
            "    fecha_licencia, fecha_desde, fecha_hasta, numero_dias_licencia, motivo_licencia)"
            "  SELECT c.ficha_paciente, c.fecha_consulta,"
            "         3000000000 + c.ficha_paciente::bigint * 1000"
            "           + extract(doy FROM c.fecha_consulta)::bigint,"
            "         c.fecha_consulta::date, c.fecha_consulta::date,"
            "         c.fecha_consulta::date + d.dias - 1, d.dias,"
            "         (ARRAY['LUMBAGO AGUDO', 'INFECCION RESPIRATORIA', 'GASTROENTERITIS',"
            "                'ESGUINCE DE TOBILLO'])[1 + d.dias % 4]"
            "  FROM consultas_paciente c"
            "  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente"
            "  CROSS JOIN LATERAL (SELECT 1 + floor(random() * 14)::int AS dias, random() AS r"
            "                      WHERE c.ficha_paciente IS NOT NULL) d"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND d.r < CAST(? AS float8)"
            "  ON CONFLICT DO NOTHING RETURNING 1"
            ") SELECT count(*) FROM n"),
        {rda, a.conLicencia});
    // The notice of a patient's GES problem, at one of his consultations.
    h.constancias = entero64(
        db,
        QStringLiteral(
            "WITH n AS ("
            "  INSERT INTO constancias_ges (codigo_centro, rut_notifica, ficha_paciente,"
            "    prevision, codigo_ges, sospecha, confirmacion, etapificacion, tratamiento,"
            "    seguimiento, rehabilitacion, presencial, teleconsulta, fecha_notificacion,"
            "    notifica_correo, notifica_carta, login)"
            "  SELECT c.codigo_centro, p.rut_profesional, c.ficha_paciente,"
            "         CASE WHEN x.r < CAST(? AS float8) * 0.3 THEN 'ISAPRE' ELSE 'FONASA' END,"
            "         g.codigo_ges, 1, (x.r * 100)::int % 2, 0, (x.r * 1000)::int % 2, 0, 0,"
            "         1, 0, c.fecha_consulta, 1, 0, p.email_profesional"
            "  FROM consultas_paciente c"
            "  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente"
            "  JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional"
            "  CROSS JOIN LATERAL (SELECT min(gp.codigo_ges) AS codigo_ges FROM ges_paciente gp"
            "                      WHERE gp.ficha_paciente = c.ficha_paciente) g"
            "  CROSS JOIN LATERAL (SELECT random() AS r WHERE c.ficha_paciente IS NOT NULL) x"
            "  WHERE f.rda_nombre = CAST(? AS citext) AND g.codigo_ges IS NOT NULL"
            "    AND c.codigo_centro IS NOT NULL AND p.rut_profesional IS NOT NULL"
            "    AND x.r < CAST(? AS float8)"
            "  RETURNING 1"
            ") SELECT count(*) FROM n"),
        {a.conConstanciaGes, rda, a.conConstanciaGes});
  });

  // Statistics for the planner, and the visibility map a live database has long had (its
  // autovacuum runs between the day's work): without it every index-only read of the freshly
  // written rows would visit the rows themselves and the figures would be a new database's.
  for (const char* t : {"horas_medicas", "lista_de_espera", "ficha_paciente", "consultas_paciente",
                        "alergias_paciente", "ges_paciente", "log_ficha_paciente", "log_login",
                        "detalle_imagenes", "detalle_pdfs", "set_paciente", "licencias_consulta",
                        "constancias_ges", "consultas_paciente_nutricionales"})
    uno(db, QStringLiteral("VACUUM (ANALYZE) %1").arg(QLatin1String(t)));
  // The counts are of rows actually inserted, so they can differ from the amounts asked for. The
  // loop above stands outside transaccion on purpose of necessity: PostgreSQL does not allow
  // VACUUM inside a transaction block.
  return h;
}

// Only fills in the options; the caller passes them on to the functions above. Fields not set
// here, such as the seed, keep the defaults of their types.
Preset redClinica(const QString& nombre) {
  Preset p;
  p.red.red = nombre;
  p.red.centros = 20;
  p.red.profesionales = 200;
  // With two shifts each weekday a professional has 21 hours of 20 minutes a day, so 200 of them
  // over two years, some 520 weekdays, have about 2.19 million hours.
  p.red.dosJornadasDiarias = true;
  // Two years of hours: twenty-one months behind and three ahead.
  const QDate hoy = QDate::currentDate();
  // The first of the month, as creaMeses needs. From any day in November this goes back to 1
  // February of the year before, and the 24 months end with January: the current month and the two
  // after it are the three ahead.
  p.red.desde = QDate(hoy.year(), hoy.month(), 1).addMonths(-21);
  p.red.meses = 24;
  p.pacientes = 200000;
  // Somewhat more than half of the roughly 2.19 million hours. creaActividad spreads this share
  // evenly over past and future, so the past part comes to a little over a million.
  p.actividad.reservas = 1200000;
  // Has to stay below the past part of the reservations to be met: consultations arise from those,
  // and fraccion would cap the share at 1. At these amounts more than nine in ten past
  // reservations become one.
  p.actividad.consultas = 1000000;
  return p;
}

}  // namespace tv::generador
