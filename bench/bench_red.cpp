// The figures of a whole clinic network, through the program's own statements: the list's
// timer tick, the day's list, loading a record, the search per keystroke for a table of
// fragments, the indicators, the dashboard, the storage statistics, the month's hour count and
// a doctor's "Entrar". Each is timed from the client over many runs (median and p95) and set
// against a "SELECT 1" round trip of the same run. Every figure is taken twice: as the tables'
// owner (row-level security does not apply) and as the doctor's own login role (it does).
//
// Needs a database filled by tervalon-generador --red-clinica and a settings file naming its
// owner. It gives the doctor a password (and, for "Entrar", empties the site's address while
// it runs). Not a test: it prints figures.
//
//   bench_red --config ARCHIVO [--red NOMBRE] [--login LOGIN] [--vueltas N]
//             [--sin-entrar | --solo-entrar]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <functional>
#include <vector>

#include "bench/Cifras.h"
#include "bench/MedicoMedido.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FichaMedicaBD.h"
#include "shell/FRmenu.h"
#include "shell/FRmenuPanelesBD.h"
#include "shell/RegistraFormularios.h"
#include "tests/support/DialogosGuionados.h"
#include "waitlist/BuscarPacienteBD.h"
#include "waitlist/ListaEsperaBD.h"

namespace {

using plat::BaseDeDatos;

// One stream shared by all the printing, so buffered text comes out in the order it was written.
// It is built on first use.
QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

struct Cifra {
  double mediana = 0, p95 = 0;
};

// Calls f three times unmeasured and then vueltas times, so anything f accumulates holds vueltas +
// 3 entries. The pause comes before the timer starts and is not counted; the three warm-up calls
// have none. An exception from f passes straight through and the samples taken so far are lost.
Cifra mide(int vueltas, const std::function<void()>& f, int pausaMs = 0) {
  for (int i = 0; i < 3; ++i) f();  // caches and plans
  std::vector<double> ms;
  for (int i = 0; i < vueltas; ++i) {
    if (pausaMs > 0) QThread::msleep(pausaMs);
    QElapsedTimer t;
    t.start();
    f();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  return {bench::mediana(ms), bench::percentil(ms, 0.95)};
}

void linea(const QString& que, const Cifra& c, double base, const QString& nota = {}) {
  // Very short times get a third decimal: 0.042 would otherwise print as 0.04.
  const int d = c.mediana < 0.1 ? 3 : 2;
  out() << "  " << que.leftJustified(44, QLatin1Char(' '), true)
        << QString::number(c.mediana, 'f', d).rightJustified(9) << " ms"
        << QString::number(c.p95, 'f', d).rightJustified(9) << " ms"
        << QString::number(base > 0 ? c.mediana / base : 0, 'f', 1).rightJustified(9) << "x"
        << (nota.isEmpty() ? QString() : QStringLiteral("   ") + nota) << "\n";
  // Shows each row as soon as its figure is ready, as a whole pass can take long.
  out().flush();
}

QVariant uno(const QString& sql, const QVariantList& p = {}) {
  return BaseDeDatos::escalar(sql, p);
}

// What is measured: main fills it once, as the owner, and both passes receive the same values, so
// their figures differ by the role and not by the data. The numbers stay 0 when no record is found
// for the network.
struct Caso {
  QString red, login, rol;
  int profesional = 0, centro = 0, usuId = 0;
  QDate dia;
  qint64 ficha = 0, rut = 0;
  QString nombre;  // of the record's patient: a full name and the surnames to search for
  int consultasDeLaFicha = 0;
  QDateTime ultimaConsulta;
};

// Runs on whatever connection is open at the time; the caller chooses the role by opening one
// before the call. The SELECT 1 figure is taken anew in each pass, so each ratio compares times of
// the same connection.
void pasada(const Caso& c, int vueltas) {
  // The round trip is so short that it gets three times the runs, 120 for the usual 40, to steady
  // the divisor of the other rows.
  const Cifra base = mide(vueltas * 3, [] { uno(QStringLiteral("SELECT 1")); });
  // The negative width aligns to the left. The widths repeat those of linea: 44 for the label, 9
  // digits plus " ms" make 12, and 9 plus "x" make 10. A change in one place needs the other.
  out() << QStringLiteral("  %1%2%3%4\n")
               .arg(QStringLiteral("qué"), -44)
               .arg(QStringLiteral("mediana"), 12)
               .arg(QStringLiteral("p95"), 12)
               .arg(QStringLiteral("/SELECT 1"), 10);
  linea(QStringLiteral("SELECT 1 (una ida y vuelta)"), base, base.mediana);
  linea(QStringLiteral("tic del temporizador de la lista"),
        mide(vueltas,
             [&] {
               tv::ListaEsperaBD::PoneFichaAListaDeEspera(c.centro, c.profesional, c.dia, c.red);
             }),
        base.mediana);
  int filas = 0;
  // The lambda leaves the row count of its last run in filas. Measuring and printing are separate
  // statements because C++ does not fix the order in which arguments are evaluated: within one
  // call, the note could be built before filas was set.
  Cifra x = mide(vueltas, [&] {
    filas = tv::ListaEsperaBD::ListaDeEspera(c.centro, c.profesional, c.dia).size();
  });
  linea(QStringLiteral("lista del día"), x, base.mediana, QStringLiteral("%1 reservas").arg(filas));
  // The seven reads are timed together as one figure, so their sum is compared with a single round
  // trip. Of the results, just the number of consultations is kept, for the note.
  x = mide(vueltas, [&] {
    tv::FichaMedicaBD::DatosPaciente(c.rut, c.red);
    filas = tv::FichaMedicaBD::ConsultasPaciente(c.ficha, c.red).size();
    tv::FichaMedicaBD::AlergiasPaciente(c.rut, c.red);
    tv::FichaMedicaBD::GESPaciente(c.rut, c.red);
    tv::FichaMedicaBD::ImcConsultas(c.ficha, c.red);
    tv::FichaMedicaBD::SignosVitales(c.ficha, c.ultimaConsulta, c.red);
    tv::FichaMedicaBD::MemoConsulta(tv::FichaMedicaBD::Memo::Anamnesis, c.ficha, c.ultimaConsulta,
                                    c.red);
  });
  linea(QStringLiteral("ficha con sus consultas"), x, base.mediana,
        QStringLiteral("%1 consultas, 7 sentencias").arg(filas));
  struct Fragmento {
    QString tipo, texto;
  };
  // Common and rare fragments, first names common and not, early and late in the alphabet
  // (the names are ordered by first name), full names and surnames, a RUT.
  const QStringList palabras = c.nombre.simplified().split(QLatin1Char(' '));
  // Takes the last two words as the surnames: "ANA MARIA SOTO DIAZ" gives "SOTO DIAZ". A name of
  // one word is searched whole. simplified() has already merged repeated spaces, which would
  // otherwise count as empty words.
  const QString apellidos =
      palabras.size() >= 2 ? palabras.mid(palabras.size() - 2).join(QLatin1Char(' ')) : c.nombre;
  const QList<Fragmento> fragmentos = {
      {QStringLiteral("palabra"), QStringLiteral("ara")},
      {QStringLiteral("palabra"), QStringLiteral("car")},
      {QStringLiteral("palabra"), QStringLiteral("herrera s")},
      {QStringLiteral("palabra"), QStringLiteral("ñig")},
      {QStringLiteral("palabra"), QStringLiteral("zzz")},
      {QStringLiteral("palabra"), QStringLiteral("juan")},
      {QStringLiteral("palabra"), QStringLiteral("luis")},
      {QStringLiteral("palabra"), QStringLiteral("ximena")},
      {QStringLiteral("palabra"), QStringLiteral("gonzález")},
      {QStringLiteral("palabra"), QStringLiteral("carolina herrera silva")},
      {QStringLiteral("palabra"), c.nombre.toLower()},
      {QStringLiteral("apellidos"), QStringLiteral("HERRERA SILVA")},
      {QStringLiteral("apellidos"), apellidos},
      {QStringLiteral("rut"), QString::number(c.rut)}};
  for (const Fragmento& f : fragmentos) {
    // The choice by tipo is made inside the timed call, but comparing two short strings costs next
    // to nothing beside a query. Whatever is neither "palabra" nor "apellidos" goes to the RUT
    // search.
    x = mide(vueltas, [&] {
      if (f.tipo == QLatin1String("palabra"))
        filas = tv::BuscarPacienteBD::PorPalabra(f.texto, c.red).size();
      else if (f.tipo == QLatin1String("apellidos"))
        filas = tv::BuscarPacienteBD::PorApellidos(f.texto, c.red).size();
      else
        filas = tv::BuscarPacienteBD::PorRut(f.texto.toInt(), c.red).size();
    });
    linea(QStringLiteral("búsqueda %1 \"%2\"").arg(f.tipo, f.texto), x, base.mediana,
          QStringLiteral("%1 filas").arg(filas));
  }
  linea(QStringLiteral("indicadores del profesional"),
        mide(vueltas, [&] { tv::paneles::Indicadores(c.profesional, c.dia); }), base.mediana);
  QList<int> anos;
  x = mide(vueltas, [&] {
    // mide repeats this lambda, so without the clear the years of every run would pile up and the
    // count in the note would be wrong.
    anos.clear();
    for (const auto& r : tv::paneles::AnosConAtenciones(c.profesional)) anos << r.value(0).toInt();
  });
  linea(QStringLiteral("dashboard: años"), x, base.mediana,
        QStringLiteral("%1 años").arg(anos.size()));
  // The first year returned serves for the two yearly queries below; a doctor with no years gets
  // the year of the measured day.
  const int ano = anos.isEmpty() ? c.dia.year() : anos.first();
  linea(QStringLiteral("dashboard: meses y formas de pago del año"),
        mide(vueltas,
             [&] {
               tv::paneles::AtencionesPorMes(c.profesional, ano);
               tv::paneles::AtencionesPorFormaDePago(c.profesional, ano);
             }),
        base.mediana);
  linea(QStringLiteral("espacio usado (base y adjuntos)"),
        mide(vueltas,
             [&] {
               tv::paneles::EspacioEnBaseDeDatos(c.profesional, c.login, c.usuId);
               tv::paneles::EspacioDeAdjuntos(c.profesional, c.login, c.usuId);
             }),
        base.mediana);
  linea(QStringLiteral("horas creadas en el mes"),
        mide(vueltas,
             [&] { tv::ListaEsperaBD::HorasCreadasEnElPeriodo(c.centro, c.profesional, c.dia); }),
        base.mediana);
}

}  // namespace

// Picks the case as the owner, sets the doctor's password, runs the two passes and then times the
// login. The order matters, because the second pass and the login both need that password. Returns
// 2 without --config and 1 on a failure.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList a = app.arguments();
  // Gives the argument after the name, or def when the name is absent or comes last with nothing
  // behind it.
  const auto opcion = [&](const QString& n, const QString& def) {
    const int i = a.indexOf(n);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
  };
  const QString config = opcion(QStringLiteral("--config"), {});
  if (config.isEmpty()) {
    out() << "Uso: bench_red --config ARCHIVO [--red NOMBRE] [--login LOGIN] [--vueltas N] "
             "[--sin-entrar]\n";
    return 2;
  }
  // Text that is no number becomes 0, and the floor of 5 then applies, so median and p95 never
  // rest on fewer samples.
  const int vueltas =
      std::max(5, opcion(QStringLiteral("--vueltas"), QStringLiteral("40")).toInt());
  plat::AjustesConexion dueno;
  QString error;
  if (!plat::AjustesConexion::lee(config, &dueno, &error)) {
    out() << error << "\n";
    return 1;
  }
  // The same value is hashed into the account, used to connect as the role and typed into the
  // login window; the three must agree.
  const QString clave = QStringLiteral("Medicion.2026");
  Caso c;
  c.red = opcion(QStringLiteral("--red"), QStringLiteral("Red Clínica"));
  try {
    BaseDeDatos::abre(dueno);
    const auto medico = bench::medicoDeLaRed(c.red, opcion(QStringLiteral("--login"), {}));
    if (!medico) {
      out() << "No hay un profesional con horario en " << c.red << "\n";
      return 1;
    }
    c.profesional = medico->profesional;
    c.login = medico->login;
    c.rol = medico->rol;
    c.usuId = medico->usuId;
    c.centro = medico->centro;
    // The latest day with hours up to today, so future agendas are left out. With no such day max
    // gives null and the date is invalid.
    c.dia = uno(QStringLiteral("SELECT max(fecha_agenda) FROM horas_medicas WHERE "
                               "codigo_profesional = ? AND fecha_agenda <= current_date"),
                {c.profesional})
                .toDate();
    // The record whose number of consultations comes closest to fifty.
    const plat::Filas f = BaseDeDatos::consulta(
        QStringLiteral("SELECT k.ficha_paciente, f.rut_paciente, k.n, k.ultima, "
                       "f.nombre_paciente FROM ("
                       "  SELECT ficha_paciente, count(*) AS n, max(fecha_consulta) AS ultima"
                       "  FROM consultas_paciente GROUP BY ficha_paciente) k "
                       "JOIN ficha_paciente f ON f.ficha_paciente = k.ficha_paciente "
                       "WHERE f.rda_nombre = CAST(? AS citext) "
                       "ORDER BY abs(k.n - 50), k.ficha_paciente LIMIT 1"),
        {c.red});
    // The ordering is by distance from 50: 47 consultations (3 away) win over 54 (4 away). Between
    // 48 and 52, both 2 away, the lower record number wins, so repeated runs on the same data
    // measure the same record.
    if (!f.vacia()) {
      c.ficha = f.fila(0).value(0).toLongLong();
      c.rut = f.fila(0).value(1).toLongLong();
      c.consultasDeLaFicha = f.fila(0).value(2).toInt();
      c.ultimaConsulta = f.fila(0).value(3).toDateTime();
      c.nombre = f.fila(0).value(4).toString();
    }
    const QString verificador = BaseDeDatos::verificadorClave(clave);
    BaseDeDatos::consulta(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
                          {verificador, c.login});
    // Reads the planner's estimate rather than count(*), which would scan the large tables just to
    // print a heading. The figure is as fresh as the last ANALYZE or vacuum.
    const auto cuenta = [](const char* t) {
      return uno(QStringLiteral("SELECT reltuples::bigint FROM pg_class WHERE relname = ?"),
                 {QString::fromLatin1(t)})
          .toLongLong();
    };
    out() << "Red " << c.red << ": " << cuenta("ficha_paciente") << " pacientes, "
          << cuenta("horas_medicas") << " horas, " << cuenta("lista_de_espera") << " reservas, "
          << cuenta("consultas_paciente") << " consultas (estimación del servidor)\n"
          << "Profesional " << c.profesional << " (" << c.login << "), centro " << c.centro
          << ", día " << c.dia.toString(Qt::ISODate) << "; ficha " << c.ficha << " con "
          << c.consultasDeLaFicha << " consultas. " << vueltas << " vueltas por cifra.\n";

    // A copy of the owner's settings with just user and password replaced, so both roles reach the
    // same server and database.
    plat::AjustesConexion propio = dueno;
    propio.usuario = c.rol;
    propio.clave = clave;
    if (!a.contains(QStringLiteral("--solo-entrar"))) {
      out() << "\n== Como dueño de las tablas (sin seguridad por filas)\n";
      pasada(c, vueltas);
      // Replaces the program's connection; the statements of the next pass then run under the
      // doctor's role without any change to pasada.
      BaseDeDatos::abre(propio);
      out() << "\n== Como el rol del médico (con seguridad por filas)\n";
      pasada(c, vueltas);
    }

    if (!a.contains(QStringLiteral("--sin-entrar"))) {
      // After the passes the doctor's role is connected, and the system parameters below are
      // written as the owner.
      BaseDeDatos::abre(dueno);
      // Read before the update empties it, so that it can be written back once the clicks are
      // over.
      const QVariant sitio =
          uno(QStringLiteral("SELECT par_url_sitio_web FROM parametros_sistema"));
      BaseDeDatos::consulta(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ''"));
      QTemporaryDir datos;
      qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
      // The settings go to a temporary file, named in the environment before the menu window is
      // obtained. The directory is deleted at the end of this block, so the user's own settings
      // are not touched.
      const QString ini = datos.filePath(QStringLiteral("tervalon.ini"));
      if (!dueno.escribe(ini, &error)) throw std::runtime_error(error.toStdString());
      qputenv("TERVALON_CONFIG", ini.toLocal8Bit());
      tv::RegistraFormularios();
      prueba::DialogosGuionados dialogos;
      auto* m = plat::Ventanas::de<tv::FRmenu>();
      // Half the usual runs, since each carries a pause of 250 ms: 40 gives 20, and 10 or 20 both
      // give 10.
      const int n = std::max(10, vueltas / 2);
      Cifra entrar;
      std::vector<double> sentencias;
      QString fallo;
      // A failed click must not skip the restoring of the site's address further down. The failure
      // is therefore kept as text in fallo and reported after the restore.
      try {
        entrar = mide(
            n,
            [&] {
              // The counter is cumulative, so one click's share is the difference: 500 ms before
              // and 512 ms after mean 12 ms in statements.
              const qint64 antes = BaseDeDatos::nanosegundosEnSentencias();
              // The guard runs as the lambda is left, after the wait for the panels, and also when
              // the check throws.
              const auto anota = qScopeGuard([&] {
                sentencias.push_back((BaseDeDatos::nanosegundosEnSentencias() - antes) / 1e6);
              });
              // The entries are still enabled from the previous click. Switching them off makes
              // the check on Agenda below prove that this click logged in.
              for (QAction* x : m->entradasDeSesion()) x->setEnabled(false);
              m->TXrda->setText(c.red);
              m->txtUserName->setText(c.login);
              m->txtPassword->setText(clave);
              m->cmdOK->click();
              // The panels the menu fills after it too: the whole login's statements.
              BaseDeDatos::esperaAviso();
              if (!dialogos.textos().isEmpty() || !m->Agenda->isEnabled())
                throw std::runtime_error(
                    dialogos.textos().join(QStringLiteral(" | ")).toStdString());
              // A person clicks "Entrar" once: the server answers the lookups before it one at a
              // time per address, at a human pace, so back-to-back clicks would time that pace.
            },
            250);
      } catch (const plat::ErrorPrograma& e) {
        fallo = e.texto();
      } catch (const std::exception& e) {
        fallo = QString::fromStdString(e.what());
      } catch (...) {  // the program's end, asked for by a message
        fallo = dialogos.textos().join(QStringLiteral(" | "));
      }
      // The connection alone, with as many runs as the clicks, so it can be subtracted from the
      // complete login below.
      const Cifra conexion =
          mide(n, [&] { BaseDeDatos::aceptaAjustes(propio, QStringLiteral("medida")); });
      // The clicks and the measurement above work with the doctor's role, so the owner's
      // connection is opened again before the address is written back.
      BaseDeDatos::abre(dueno);
      BaseDeDatos::consulta(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ?"),
                            {sitio.isNull() ? QVariant(QString()) : sitio});
      if (!fallo.isEmpty()) {
        out() << "El ingreso no terminó: " << fallo << "\n";
        return 1;
      }
      out()
          << "\n== \"Entrar\" del médico (desde el clic hasta los menús habilitados y sus paneles "
             "llenos)\n";
      linea(QStringLiteral("Entrar completo"), entrar, 0);
      linea(QStringLiteral("conexión con su rol (SCRAM) sola"), conexion, 0);
      // The median connection is taken off both figures: a login of 30 and 42 ms with a connection
      // of 12 leaves 18 and 30. The second is an approximation, since the slowest logins need not
      // coincide with an average connection.
      linea(QStringLiteral("Entrar menos la conexión"),
            {entrar.mediana - conexion.mediana, entrar.p95 - conexion.mediana}, 0);
      // The statements alone: the time inside the database calls of each click (the first
      // three clicks warm caches and plans, as for every figure).
      sentencias.erase(sentencias.begin(),
                       sentencias.begin() + std::min<size_t>(3, sentencias.size()));
      // With n = 20 there are 23 samples, of which 20 remain after the first three are dropped.
      if (!sentencias.empty())
        linea(QStringLiteral("sentencias de Entrar (sin la conexión)"),
              {bench::mediana(sentencias), bench::percentil(sentencias, 0.95)}, 0);
    }
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error: " << e.texto() << "\n";
    return 1;
  } catch (const std::exception& e) {
    out() << "Error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
