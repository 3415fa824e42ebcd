// Measures the month generation: one professional's month, a month for 200 professionals, and
// both again over a table that already holds five years of hours for those 200 professionals.
// Needs a PostgreSQL server where it may create a database: TERVALON_TEST_PGHOST, _PGPORT and
// _PGUSER (the test server of scripts/test). Not a test: it prints figures.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

#include "bench/Cifras.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/db/Migrador.h"
#include "tools/Generador.h"

namespace {

using plat::BaseDeDatos;
namespace gen = tv::generador;

// The stream buffers and "\n" does not flush it, so figures may appear only when it is destroyed
// at exit.
QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

double mediana(QList<double> v) { return bench::mediana(std::vector<double>(v.begin(), v.end())); }

// cliente contains servidor: the difference is what planning, the round trip and reading the
// answer add.
struct Muestra {
  double cliente = 0;   // ms, call and answer
  double servidor = 0;  // ms, execution inside the server
  int horas = 0;
};

// One professional's month, timed from the client and inside the server (EXPLAIN ANALYZE runs
// the call for real).
Muestra unMes(QSqlDatabase db, int centro, int profesional, const QDate& mes) {
  QElapsedTimer t;
  t.start();
  // The call's hours stay in the table, so each professional and month can be measured as new only
  // once. For January 2031 the arguments start with 1, 2031.
  const plat::Filas f = BaseDeDatos::consulta(
      db,
      QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) SELECT sp_creahorasmedicas(%1, %2, %3, %4)")
          .arg(mes.month())
          .arg(mes.year())
          .arg(centro)
          .arg(profesional));
  Muestra m;
  // Taken before the JSON is parsed and the hours are counted, so neither enters the figure.
  m.cliente = t.nsecsElapsed() / 1e6;
  // The plan comes as one row holding an array of one object; its execution time is already in
  // milliseconds.
  const QJsonArray plan = QJsonDocument::fromJson(f.fila(0).value(0).toString().toUtf8()).array();
  m.servidor = plan.at(0).toObject().value(QStringLiteral("Execution Time")).toDouble();
  // Counts from mes up to, not including, the same day a month later, so mes must be the first of
  // its month.
  m.horas = BaseDeDatos::consulta(db,
                                  QStringLiteral("SELECT count(*) FROM horas_medicas WHERE "
                                                 "codigo_profesional = ? AND fecha_agenda >= ? "
                                                 "AND fecha_agenda < ?"),
                                  {profesional, mes, mes.addMonths(1)})
                .fila(0)
                .value(0)
                .toInt();
  return m;
}

// Both measurements write, so mesUno and mesTodos must differ from each other and from months
// already generated; otherwise the call would find hours in place.
void mide(QSqlDatabase db, const gen::Red& red, const QDate& mesUno, const QDate& mesTodos,
          const QString& titulo) {
  const qint64 filas =
      BaseDeDatos::consulta(db, QStringLiteral("SELECT count(*) FROM horas_medicas"))
          .fila(0)
          .value(0)
          .toLongLong();
  out() << "\n== " << titulo << " (horas_medicas con " << filas << " filas)\n";
  QList<double> cliente, servidor;
  int horas = 0;
  // Each turn takes another professional with the centre at the same index, so the network needs
  // at least 25. The hours printed are those of the last one.
  for (int i = 0; i < 25; ++i) {
    const Muestra m = unMes(db, red.centroDe[i], red.profesionales[i], mesUno);
    cliente << m.cliente;
    servidor << m.servidor;
    horas = m.horas;
  }
  out() << "Un profesional, un mes (" << horas << " horas, 2 jornadas diarias), mediana de 25: "
        << QString::number(mediana(servidor), 'f', 2) << " ms en el servidor, "
        << QString::number(mediana(cliente), 'f', 2) << " ms desde el cliente; máximo servidor "
        << QString::number(*std::max_element(servidor.begin(), servidor.end()), 'f', 2) << " ms\n";
  QElapsedTimer t;
  t.start();
  const qint64 hechas = gen::creaMeses(db, red, mesTodos, 1);
  out() << red.profesionales.size() << " profesionales, un mes: " << hechas << " horas en "
        << t.elapsed() << " ms\n";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int anos = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 5;
  plat::AjustesConexion servidor;
  servidor.servidor = qEnvironmentVariable("TERVALON_TEST_PGHOST", QStringLiteral("127.0.0.1"));
  servidor.puerto = qEnvironmentVariableIntValue("TERVALON_TEST_PGPORT");
  servidor.usuario = qEnvironmentVariable("TERVALON_TEST_PGUSER", QStringLiteral("tervalon"));
  // The server's own database serves for the first connection, since PostgreSQL cannot drop or
  // create a database from inside it.
  servidor.base = QStringLiteral("postgres");
  const QString base = QStringLiteral("bench_agenda");
  try {
    {
      // The inner block destroys this handle before removeDatabase(), which needs that no copy of
      // the connection remains in use.
      QSqlDatabase adm = BaseDeDatos::abreConexion(QStringLiteral("adm"), servidor);
      // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
      BaseDeDatos::consulta(adm,
                            QStringLiteral("DROP DATABASE IF EXISTS bench_agenda WITH (FORCE)"));
      BaseDeDatos::consulta(adm, QStringLiteral("CREATE DATABASE bench_agenda"));
      adm.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("adm"));
    plat::AjustesConexion a = servidor;
    a.base = base;
    QSqlDatabase db = BaseDeDatos::abreConexion(QStringLiteral("bench"), a);
    // The new database has no tables until the migrations run, so this comes before the network is
    // created.
    const auto r = plat::Migrador::aplica(db, plat::Migrador::delPrograma());
    if (!r.ok) {
      out() << r.error << "\n";
      return 1;
    }
    gen::Opciones o;
    o.red = QStringLiteral("Red Benchmark");
    o.centros = 10;
    o.profesionales = 200;
    o.dosJornadasDiarias = true;
    const gen::Red red = gen::creaRed(db, o);
    out() << "Red: " << red.centros.size() << " centros, " << red.profesionales.size()
          << " profesionales; lunes a viernes 12 horas de 20 min en la mañana y 9 en la tarde.\n";

    // With 5 years the filling covers January 2026 to December 2030 and despues is January 2031,
    // so the measured months never fall inside it.
    const QDate inicio(2026, 1, 1);
    const QDate despues = inicio.addYears(anos);
    mide(db, red, despues, despues.addMonths(1), QStringLiteral("Tabla vacía"));

    QElapsedTimer t;
    t.start();
    const qint64 relleno = gen::creaMeses(db, red, inicio, anos * 12);
    // Refreshes the planner's statistics after the bulk load; without it the second measurement
    // could run on plans chosen for a much smaller table.
    BaseDeDatos::consulta(db, QStringLiteral("ANALYZE horas_medicas"));
    out() << "\nRelleno: " << anos << " años para " << red.profesionales.size()
          << " profesionales, " << relleno << " horas en " << t.elapsed() / 1000.0 << " s\n";
    // Two months further on, because the first measurement already used despues and the month
    // after it: with 5 years, March and April 2031.
    mide(db, red, despues.addMonths(2), despues.addMonths(3),
         QStringLiteral("Tabla con %1 años").arg(anos));
    // The database stays on the server after the run; the next run drops it at its start.
    db.close();
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error: " << e.texto() << "\n";
    return 1;
  }
  return 0;
}
