// The paths a user walks, through the real windows (offscreen) on a generated clinic network, as
// a generated doctor on his own login role: "Entrar" on a new connection until the menus are
// enabled, the waiting list opened, the month calendar, a record with about fifty consultations
// opened, the patient search typed key by key from the waiting list, a consultation saved, a
// sick-leave certificate issued, and each report window opened and run for a month and for a
// year; then the network's first secretary ("Entrar", her list, the search, bookings saved,
// moved and confirmed, overbooking hours) and its administrator ("Entrar", the users' window).
// Per path: median and p95 of the time spent in statements, the statements and round trips
// the database layer counted (medians), the median and the p95 as ratios to a "SELECT 1" round
// trip of the same run, and the median and p95 wall time of the whole path (what the user waits).
//
// --latencia MS puts a loopback proxy (ProxyLatencia) between the program and the server that
// adds MS to every round trip: the settings file the program reads names the proxy, so every
// connection it opens, on any thread, goes through it; the benchmark's own preparation does not.
//
// Needs a database filled by tervalon-generador --red-clinica (scripts/bench-red.sh --conservar)
// and a settings file naming its owner. It writes to that database: the doctor's password, the
// site's address emptied while it runs, and the consultations and certificates it saves. Not a
// test: it prints figures.
//
//   bench_rutas --config ARCHIVO [--red NOMBRE] [--login LOGIN] [--vueltas N] [--latencia MS]
//   bench_rutas --config ARCHIVO [--red NOMBRE] [--vueltas N] --concurrencia N,M  (Concurrencia.h)
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "bench/Cifras.h"
#include "bench/Concurrencia.h"
#include "bench/MedicoMedido.h"
#include "bench/ProxyLatencia.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "documents/FRconstanciaGES.h"
#include "documents/FRexamenesVaresco.h"
#include "documents/FRimprimirGES.h"
#include "documents/FRlicenciamedica.h"
#include "documents/FRmiReceta.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Pintura.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "reports/FRinforme.h"
#include "reports/FRpacientesConLicenciaMedica.h"
#include "reports/FRpacientesXanamnesisFechaYprevision.h"
#include "shell/FRmenu.h"
#include "shell/RegistraFormularios.h"
#include "shell/accounts/FRusuarios.h"
#include "shell/accounts/frmAbout.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "waitlist/FRbuscarpaciente.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuevePaciente.h"
#include "waitlist/FRsobreCupo.h"

namespace {

using plat::BaseDeDatos;

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

QVariant uno(const QString& sql, const QVariantList& p = {}) {
  return BaseDeDatos::escalar(sql, p);
}

// One run of a path: what the database layer saw between inicia() and termina().
struct Vuelta {
  double sentenciasMs = 0, paredMs = 0;
  qint64 sentencias = 0, idas = 0;
  qint64 conexiones = -1;  // opened through the proxy; unknown without it
  qint64 idasEnRed = -1;   // round trips the proxy carried, handshakes included; -1 without it
};

struct Camino {
  QString nombre;
  std::vector<Vuelta> vueltas;
  QString nota;  // what went wrong, when something did
};

using bench::percentil;

// Times the statements of one run; a run not ended by termina() is not kept.
class Medidor {
 public:
  explicit Medidor(const bench::ProxyLatencia* proxy) : proxy_(proxy) {}
  void inicia() {
    // What the window had left to the event loop before (the answer to the previous action
    // laid out and painted, what the user typed, a closed window's deletion, the answers it
    // left travelling) ran while he read and typed: it is not part of this action. Drained,
    // with what it posts in turn.
    dejaCorrer(true);
    if (proxy_) {
      const auto k = proxy_->cuentas();
      conexiones_ = k.conexiones;
      idasEnRed_ = k.idasYVueltas;
    }
    reloj_.start();
    ns_ = BaseDeDatos::nanosegundosEnSentencias();
    t_ = BaseDeDatos::trafico();
    activo_ = true;
  }
  // conAvisos: the answers the action left travelling, and what the window does with them,
  // are part of it too (all but "Entrar" until the menus, whose panels have their own row).
  void termina(Camino& c, bool conAvisos = true) {
    if (!activo_) return;
    activo_ = false;
    // What the action left to the event loop (a grid measuring its new cells, the layout, the
    // painting), and what that posts in turn, is still part of what the user waits for before
    // he sees the result.
    dejaCorrer(conAvisos);
    const auto t = BaseDeDatos::trafico();
    const double pared = reloj_.nsecsElapsed() / 1e6;
    Vuelta v{(BaseDeDatos::nanosegundosEnSentencias() - ns_) / 1e6, pared,
             t.sentencias - t_.sentencias, t.idasYVueltas - t_.idasYVueltas};
    if (proxy_) {
      const auto k = proxy_->cuentas();
      v.conexiones = k.conexiones - conexiones_;
      v.idasEnRed = k.idasYVueltas - idasEnRed_;
    }
    c.vueltas.push_back(v);
  }

 private:
  // Runs what the event loop holds, and what that posts in turn; conAvisos: then the answers
  // the window left travelling, once they have come, and what it does with them.
  static void dejaCorrer(bool conAvisos) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    if (!conAvisos || !BaseDeDatos::avisoPendiente()) return;
    BaseDeDatos::esperaAviso();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
  }

  const bench::ProxyLatencia* proxy_;
  qint64 conexiones_ = 0;
  qint64 idasEnRed_ = 0;
  QElapsedTimer reloj_;
  qint64 ns_ = 0;
  BaseDeDatos::Trafico t_;
  bool activo_ = false;
};

// The window a hook got is dropped, so that every run opens it afresh.
void suelta(QWidget* w) {
  plat::Ventanas::descarga(w);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With the proxy, the floor of a path: the round trips the network carried for it (the
// handshakes of the connections it opened included), each as long as the run's SELECT 1.
void tabla(const std::vector<Camino>& caminos, double select1, bool conRed) {
  out() << QStringLiteral("%1%2%3%4%5%6%7%8%9%10%11")
               .arg(QStringLiteral("camino"), -46)
               .arg(QStringLiteral("n"), 4)
               .arg(QStringLiteral("mediana ms"), 12)
               .arg(QStringLiteral("p95 ms"), 10)
               .arg(QStringLiteral("sentencias"), 12)
               .arg(QStringLiteral("idas y v."), 11)
               .arg(QStringLiteral("med/SEL1"), 10)
               .arg(QStringLiteral("p95/SEL1"), 10)
               .arg(QStringLiteral("ventana ms"), 12)
               .arg(QStringLiteral("vent. p95"), 11)
               .arg(QStringLiteral("conex."), 7);
  if (conRed)
    out() << QStringLiteral("%1%2%3%4")
                 .arg(QStringLiteral("red i/v"), 9)
                 .arg(QStringLiteral("piso ms"), 9)
                 .arg(QStringLiteral("med/piso"), 10)
                 .arg(QStringLiteral("p95/piso"), 10);
  out() << "\n";
  int caminosConPiso = 0, medDentro = 0, p95Dentro = 0, bajo300 = 0;
  const auto veces = [&](double ms) {
    return QString::number(select1 > 0 ? ms / select1 : 0, 'f', 1).rightJustified(9) + "x";
  };
  for (const Camino& c : caminos) {
    std::vector<double> ms, pared, s, i, k, red;
    for (const Vuelta& v : c.vueltas) {
      if (v.conexiones >= 0) k.push_back(double(v.conexiones));
      if (v.idasEnRed >= 0) red.push_back(double(v.idasEnRed));
      ms.push_back(v.sentenciasMs);
      pared.push_back(v.paredMs);
      s.push_back(double(v.sentencias));
      i.push_back(double(v.idas));
    }
    const double m = percentil(ms, 0.5), p95 = percentil(ms, 0.95);
    const double paredMed = percentil(pared, 0.5), paredP95 = percentil(pared, 0.95);
    const double idasEnRed = percentil(red, 0.5);
    out() << c.nombre.leftJustified(46, QLatin1Char(' '), true)
          << QString::number(c.vueltas.size()).rightJustified(4)
          << QString::number(m, 'f', 2).rightJustified(12)
          << QString::number(p95, 'f', 2).rightJustified(10)
          << QString::number(percentil(s, 0.5), 'f', 0).rightJustified(12)
          << QString::number(percentil(i, 0.5), 'f', 0).rightJustified(11) << veces(m) << veces(p95)
          << QString::number(paredMed, 'f', 1).rightJustified(12)
          << QString::number(paredP95, 'f', 1).rightJustified(11)
          << (k.empty() ? QStringLiteral("-") : QString::number(percentil(k, 0.5), 'f', 0))
                 .rightJustified(7);
    const double piso = idasEnRed * select1;
    if (conRed && piso > 0 && !c.vueltas.empty()) {
      const double medPiso = paredMed / piso, p95Piso = paredP95 / piso;
      out() << QString::number(idasEnRed, 'f', 0).rightJustified(9)
            << QString::number(piso, 'f', 1).rightJustified(9)
            << (QString::number(medPiso, 'f', 2) + QLatin1Char('x')).rightJustified(10)
            << (QString::number(p95Piso, 'f', 2) + QLatin1Char('x')).rightJustified(10);
      // The SELECT 1 line is its own floor.
      if (&c != &caminos.front()) {
        ++caminosConPiso;
        if (medPiso <= 1.5) ++medDentro;
        if (p95Piso <= 1.5) ++p95Dentro;
        if (paredP95 < 300) ++bajo300;
      }
    }
    out() << (c.nota.isEmpty() ? QString() : QStringLiteral("   ") + c.nota) << "\n";
  }
  if (conRed && caminosConPiso > 0)
    out() << "\nDentro de 1,5 veces su piso: " << medDentro << " de " << caminosConPiso
          << " caminos en la mediana, " << p95Dentro << " con su p95; " << bajo300 << " de "
          << caminosConPiso << " con su p95 bajo 300 ms.\n";
  out().flush();
}

struct Caso {
  QString red, login, rol, clave;
  // The secretary and the administrator of the network; the day she books on the doctor.
  QString secretaria, administrador;
  qint64 rutSecretaria = 0;
  QDate diaReservas;
  QStringList sobrecupos;   // minutes of that day no hour or booking of the doctor takes
  QList<qint64> pacientes;  // one per booking
  int profesional = 0, centro = 0;
  qint64 rut = 0;
  qint64 rutGes = 0;  // a patient with a GES problem
  int consultas = 0;
  QDate mes, ano;    // the last whole month and year with consultations
  QDateTime nuevas;  // the minute of the first consultation the benchmark saves
};

// Runs f, keeping a failure (a message of the program, an error, the program's end) as the
// path's note instead of ending the benchmark.
void protegido(Camino& c, prueba::DialogosGuionados& dialogos, const std::function<void()>& f) {
  try {
    f();
  } catch (const plat::ErrorPrograma& e) {
    c.nota = QStringLiteral("error: ") + e.texto();
  } catch (const prueba::ProgramaTerminado&) {
    c.nota =
        QStringLiteral("el programa terminó: ") + dialogos.textos().join(QStringLiteral(" | "));
  } catch (const std::exception& e) {
    c.nota = QStringLiteral("error: ") + QString::fromStdString(e.what());
  }
  if (c.nota.isEmpty() && !dialogos.textos().isEmpty())
    c.nota = QStringLiteral("mensajes: ") + dialogos.textos().join(QStringLiteral(" | "));
  dialogos.limpia();
}

// The offscreen platform's screen is 800 by 800 unless told: the windows are measured on the
// 1366 by 768 of the clinics' laptops, at the size their users have them.
void pantallaDeEscritorio() {
  static QTemporaryFile archivo(QDir::tempPath() + QStringLiteral("/pantalla_XXXXXX.json"));
  if (archivo.open()) {
    archivo.write(R"({"screens": [{"name": "pantalla", "x": 0, "y": 0, "width": 1366, )"
                  R"("height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    archivo.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(archivo.fileName()));
  } else {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
}

}  // namespace

int main(int argc, char** argv) {
  pantallaDeEscritorio();
  // The printed sheets are shown offscreen, whose platform says so at every window: noise.
  static const QtMessageHandler previo =
      qInstallMessageHandler([](QtMsgType t, const QMessageLogContext& c, const QString& m) {
        if (!m.contains(QLatin1String("propagateSizeHints"))) previo(t, c, m);
      });
  QApplication app(argc, argv);
  plat::PreparaPintura();
  const QStringList a = app.arguments();
  int codigo = 0;
  if (bench::esActor(a, &codigo)) return codigo;
  const auto opcion = [&](const QString& n, const QString& def) {
    const int i = a.indexOf(n);
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
  };
  const QString config = opcion(QStringLiteral("--config"), {});
  if (config.isEmpty()) {
    out() << "Uso: bench_rutas --config ARCHIVO [--red NOMBRE] [--login LOGIN] [--vueltas N] "
             "[--latencia MS]\n"
             "     bench_rutas --config ARCHIVO [--red NOMBRE] [--vueltas N] "
             "--concurrencia SECRETARIAS,MEDICOS\n";
    return 2;
  }
  const int n = std::max(3, opcion(QStringLiteral("--vueltas"), QStringLiteral("20")).toInt());
  const int latencia = opcion(QStringLiteral("--latencia"), QStringLiteral("0")).toInt();
  if (latencia < 0 || latencia > 1000) {
    out() << "--latencia: milisegundos entre 0 y 1000\n";
    return 2;
  }
  if (a.contains(QStringLiteral("--concurrencia"))) {
    const QStringList nm = opcion(QStringLiteral("--concurrencia"), {}).split(QLatin1Char(','));
    bench::OpcionesConcurrencia o;
    bool ok1 = false, ok2 = false;
    o.secretarias = nm.value(0).toInt(&ok1);
    o.medicos = nm.value(1).toInt(&ok2);
    if (nm.size() != 2 || !ok1 || !ok2 || o.secretarias < 0 || o.medicos < 0 ||
        o.secretarias + o.medicos > 400) {
      out() << "--concurrencia: SECRETARIAS,MEDICOS (a lo más 400 procesos)\n";
      return 2;
    }
    o.config = config;
    o.red = opcion(QStringLiteral("--red"), QStringLiteral("Red Clínica"));
    o.vueltas = opcion(QStringLiteral("--vueltas"), QStringLiteral("10")).toInt();
    return bench::concurrencia(o);
  }
  plat::AjustesConexion dueno;
  QString error;
  if (!plat::AjustesConexion::lee(config, &dueno, &error)) {
    out() << error << "\n";
    return 1;
  }
  Caso c;
  c.red = opcion(QStringLiteral("--red"), QStringLiteral("Red Clínica"));
  c.clave = qEnvironmentVariable("TERVALON_CLAVE_GENERADA", QStringLiteral("Medicion.2026"));
  QVariant sitio;
  bench::AgendaAntes agenda;
  try {
    BaseDeDatos::abre(dueno);
    agenda = bench::marcaAgenda();
    const auto medico = bench::medicoDeLaRed(c.red, opcion(QStringLiteral("--login"), {}));
    if (!medico) {
      out() << "No hay un profesional con horario en " << c.red << "\n";
      return 1;
    }
    c.profesional = medico->profesional;
    c.centro = medico->centro;
    c.login = medico->login;
    c.rol = medico->rol;
    // The network's first secretary and its administrator, by the generated logins.
    const QString dominio = c.login.section(QLatin1Char('@'), 1);
    const plat::Filas sec = BaseDeDatos::consulta(
        QStringLiteral("SELECT login::text, rut FROM usuarios WHERE lower(login::text) LIKE "
                       "'secretaria%@' || lower(?) ORDER BY usu_id LIMIT 1"),
        {dominio});
    if (!sec.vacia()) {
      c.secretaria = sec.fila(0).value(0).toString();
      c.rutSecretaria = sec.fila(0).value(1).toLongLong();
    }
    c.administrador = uno(QStringLiteral("SELECT login::text FROM usuarios WHERE login = "
                                         "CAST(? AS citext)"),
                          {QStringLiteral("admin@") + dominio})
                          .toString();
    // The doctor's first coming day with an hour free for every booking and a move each.
    c.diaReservas = bench::diaConHorasLibres(c.centro, c.profesional, 2 * n);
    for (const QSqlRecord& f : BaseDeDatos::consulta(
             QStringLiteral("SELECT to_char(m, 'HH24:MI') FROM generate_series(timestamp "
                            "'2000-01-01 20:00', timestamp '2000-01-02 19:59', interval '1 "
                            "minute') m WHERE NOT EXISTS (SELECT 1 FROM horas_medicas h WHERE "
                            "h.codigo_centro = ? AND h.codigo_profesional = ? AND h.fecha_agenda "
                            "= ? AND h.hora_medica = m::time) AND NOT EXISTS (SELECT 1 FROM "
                            "lista_de_espera l WHERE l.codigo_centro = ? AND l.codigo_profesional "
                            "= ? AND l.fecha_lista = ? AND l.hora = m::time) ORDER BY m LIMIT ?"),
             {c.centro, c.profesional, c.diaReservas, c.centro, c.profesional, c.diaReservas, n}))
      c.sobrecupos << f.value(0).toString();
    c.rutGes = uno(QStringLiteral("SELECT f.rut_paciente FROM ficha_paciente f WHERE "
                                  "f.rda_nombre = CAST(? AS citext) AND EXISTS (SELECT 1 FROM "
                                  "ges_paciente g WHERE g.ficha_paciente = f.ficha_paciente) "
                                  "ORDER BY f.ficha_paciente LIMIT 1"),
                   {c.red})
                   .toLongLong();
    for (const QSqlRecord& f : BaseDeDatos::consulta(
             QStringLiteral("SELECT rut_paciente FROM ficha_paciente WHERE rda_nombre = CAST(? "
                            "AS citext) AND rut_paciente > 0 ORDER BY ficha_paciente OFFSET 100 "
                            "LIMIT ?"),
             {c.red, n}))
      c.pacientes << f.value(0).toLongLong();
    // The doctor's record whose number of consultations comes closest to fifty.
    const plat::Filas f = BaseDeDatos::consulta(
        QStringLiteral("SELECT f.rut_paciente, k.n FROM ("
                       "  SELECT ficha_paciente, count(*) AS n FROM consultas_paciente"
                       "  GROUP BY ficha_paciente) k "
                       "JOIN ficha_paciente f ON f.ficha_paciente = k.ficha_paciente "
                       "WHERE f.rda_nombre = CAST(? AS citext) "
                       "ORDER BY abs(k.n - 50), k.ficha_paciente LIMIT 1"),
        {c.red});
    if (f.vacia()) {
      out() << "No hay fichas con consultas en " << c.red << "\n";
      return 1;
    }
    c.rut = f.fila(0).value(0).toLongLong();
    c.consultas = f.fila(0).value(1).toInt();
    c.nuevas = uno(QStringLiteral("SELECT greatest(date_trunc('minute', max(c.fecha_consulta)) + "
                                  "interval '1 minute', current_date + time '23:00') FROM "
                                  "consultas_paciente c JOIN ficha_paciente f ON "
                                  "f.ficha_paciente = c.ficha_paciente WHERE f.rut_paciente = ? "
                                  "AND f.rda_nombre = CAST(? AS citext)"),
                   {c.rut, c.red})
                   .toDateTime();
    const QDate ultima = uno(QStringLiteral("SELECT max(fecha_consulta)::date FROM "
                                            "consultas_paciente WHERE fecha_consulta <= now()"))
                             .toDate();
    const QDate hasta = ultima.isValid() ? ultima : QDate::currentDate();
    c.mes = QDate(hasta.year(), hasta.month(), 1).addMonths(-1);
    c.ano = QDate(hasta.year() - 1, 1, 1);
    // A record the program saved has its number in the network; the generated ones have none
    // (0 is what a record not yet saved shows, and such a record issues no document).
    for (const qint64 r : {c.rut, c.rutGes})
      BaseDeDatos::consulta(
          QStringLiteral("UPDATE ficha_paciente f SET rda_ficha = (SELECT coalesce(max("
                         "g.rda_ficha), 0) + 1 FROM ficha_paciente g WHERE g.rda_nombre = "
                         "f.rda_nombre) WHERE f.rut_paciente = ? AND f.rda_nombre = CAST(? AS "
                         "citext) AND f.rda_ficha = 0"),
          {r, c.red});
    // A prescription needs the doctor's own lists; the generated doctor has none.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre) SELECT ?, "
                         "'PARACETAMOL 500 MG' WHERE NOT EXISTS (SELECT 1 FROM set_medicamentos "
                         "WHERE setmed_login = ?)"),
          QStringLiteral("INSERT INTO set_posologias (setpos_login, setpos_nombre) SELECT ?, "
                         "'1 comprimido cada 8 horas' WHERE NOT EXISTS (SELECT 1 FROM "
                         "set_posologias WHERE setpos_login = ?)"),
          QStringLiteral("INSERT INTO set_plazos (setpla_login, setpla_plazo) SELECT ?, "
                         "'por 5 días' WHERE NOT EXISTS (SELECT 1 FROM set_plazos WHERE "
                         "setpla_login = ?)")})
      BaseDeDatos::consulta(sql, {c.login, c.login});
    // An exam order needs the catalogue, which the clinic loads and the preset does not: a
    // laboratory type of a few exams, only where the catalogue is empty.
    BaseDeDatos::consulta(QStringLiteral(
        "INSERT INTO examenes_varesco (tipo_examen, grupo, orden, codigo_examen, nombre_examen) "
        "SELECT 'LABORATORIO', 'HEMATOLOGIA', o, '0301' || lpad(o::text, 3, '0'), n "
        "FROM unnest(ARRAY['HEMOGRAMA', 'VHS', 'PERFIL LIPIDICO', 'GLICEMIA'], "
        "ARRAY[1, 2, 3, 4]) AS e(n, o) "
        "WHERE NOT EXISTS (SELECT 1 FROM examenes_varesco)"));
    const QString verificador = BaseDeDatos::verificadorClave(c.clave);
    for (const QString& l : {c.login, c.secretaria, c.administrador})
      if (!l.isEmpty())
        BaseDeDatos::consulta(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
                              {verificador, l});
    sitio = uno(QStringLiteral("SELECT par_url_sitio_web FROM parametros_sistema"));
    BaseDeDatos::consulta(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ''"));
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error: " << e.texto() << "\n";
    return 1;
  }
  out() << "Red " << c.red << ", profesional " << c.profesional << " (" << c.login
        << ", rol propio " << c.rol << "); ficha RUT " << c.rut << " con " << c.consultas
        << " consultas; informes del mes " << c.mes.toString(QStringLiteral("MM-yyyy"))
        << " y del año " << c.ano.year() << ". " << n << " vueltas por camino.\n"
        << "Secretaria " << (c.secretaria.isEmpty() ? QStringLiteral("(ninguna)") : c.secretaria)
        << ", reservas del " << c.diaReservas.toString(Qt::ISODate) << "; administrador "
        << (c.administrador.isEmpty() ? QStringLiteral("(ninguno)") : c.administrador) << ".\n"
        << "Al empezar: " << bench::cargaDeLaMaquina() << "\n";
  out().flush();

  // What the program is given: the server itself, or the proxy that delays it.
  std::unique_ptr<bench::ProxyLatencia> proxy;
  plat::AjustesConexion medida = dueno;
  if (latencia > 0) {
    try {
      proxy = std::make_unique<bench::ProxyLatencia>(dueno.servidor, dueno.puerto, latencia);
    } catch (const std::exception& e) {
      out() << "Error: " << e.what() << "\n";
      return 1;
    }
    medida.servidor = QStringLiteral("127.0.0.1");
    medida.puerto = proxy->puerto();
    out() << "Cada ida y vuelta con " << latencia << " ms más (" << latencia / 2.0
          << " ms en cada sentido), por un proxy en 127.0.0.1:" << proxy->puerto() << ".\n";
    out().flush();
  }

  QTemporaryDir datos;
  qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
  const QString ini = datos.filePath(QStringLiteral("tervalon.ini"));
  if (!medida.escribe(ini, &error)) {
    out() << error << "\n";
    return 1;
  }
  qputenv("TERVALON_CONFIG", ini.toLocal8Bit());
  tv::RegistraFormularios();

  std::vector<Camino> caminos;
  Medidor medidor(proxy.get());
  prueba::DialogosGuionados dialogos;
  // The waiting list's "Buscar", pressed once a run: what opens the patient search.
  const auto buscaDesdeLaLista = [&](QDialog* d) {
    auto* lista = static_cast<tv::FRlistaEspera*>(d);
    for (int i = 0; i < n && dialogos.textos().isEmpty(); ++i) {
      medidor.inicia();
      lista->BObuscarPaciente_Click();
    }
    suelta(d);
    return int(QDialog::Rejected);
  };
  prueba::ModalesGuionados modales;
  modales.muestraLasVentanas(true);
  // What the next window shown does; unknown windows close at once.
  std::map<QString, std::function<int(QDialog*)>> acciones;
  for (const char* v : {"FRlistaEspera",
                        "FRbuscarpaciente",
                        "FRagendaSemanal",
                        "FRfichaMedica2024",
                        "FRlicenciamedica",
                        "FRatencionesMedicas",
                        "FRmisIngresos",
                        "FRcuadroDeAtencionesmedicas",
                        "FRcuadroDeDiagnosticos",
                        "FRpacientesXprevision",
                        "FRpacientesXdiagnostico",
                        "FRpacientesXocupacionPrevisionyFechas",
                        "FRpacientesXanamnesisFechaYprevision",
                        "FRpacientesConLicenciaMedica",
                        "FRmuevePaciente",
                        "FRsobreCupo",
                        "frmAbout",
                        "FRusuarios",
                        "FRexamenesVaresco",
                        "FRmiReceta",
                        "DialogoArchivoPdf",
                        "FRconstanciaGES",
                        "FRimprimirGES"}) {
    const QString nombre = QString::fromLatin1(v);
    modales.al(nombre, [&acciones, nombre](QDialog* d) {
      const auto i = acciones.find(nombre);
      return i != acciones.end() && i->second ? i->second(d) : int(QDialog::Rejected);
    });
  }

  // The round trip every figure is set against, on the doctor's own connection.
  plat::AjustesConexion propio = medida;
  propio.usuario = c.rol;
  propio.clave = c.clave;
  Camino base{QStringLiteral("SELECT 1 (una ida y vuelta)"), {}, {}};
  try {
    BaseDeDatos::abre(propio);
    for (int i = 0; i < 3; ++i) uno(QStringLiteral("SELECT 1"));
    for (int i = 0; i < n * 5; ++i) {
      medidor.inicia();
      uno(QStringLiteral("SELECT 1"));
      medidor.termina(base);
    }
    BaseDeDatos::cierraTodo();
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error: " << e.texto() << "\n";
    return 1;
  }
  std::vector<double> s1;
  for (const Vuelta& v : base.vueltas) s1.push_back(v.sentenciasMs);
  const double select1 = percentil(s1, 0.5);
  caminos.push_back(base);

  tv::FRmenu* m = plat::Ventanas::de<tv::FRmenu>();
  // "Entrar": every click opens a new connection as the user's role, on the program as it
  // starts (every window unloaded, the settings file's connection).
  // A second row follows each: the same click until the panels the menu fills after it (the
  // space used, a doctor's indicators, the centre's address and colours) have their answers,
  // the login's log entry with them: the whole login, though the user need not wait for it.
  Medidor todo(proxy.get());
  const auto entra = [&](const QString& titulo, const QString& login) {
    Camino entrar{titulo, {}, {}};
    Camino conPaneles{
        titulo.left(titulo.indexOf(QLatin1String(" ("))) + QStringLiteral(" y sus paneles"),
        {},
        {}};
    protegido(entrar, dialogos, [&] {
      prueba::reiniciaPrograma();
      m = plat::Ventanas::de<tv::FRmenu>();
      BaseDeDatos::abre(medida);
      tv::sesion().parametros.gRsParametrosSistema =
          BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
      for (int i = 0; i < n; ++i) {
        for (QAction* x : m->entradasDeSesion()) x->setEnabled(false);
        m->TXrda->setText(c.red);
        m->txtUserName->setText(login);
        m->txtPassword->setText(c.clave);
        // A person clicks once: the server's per-address lookups come at a human pace.
        QThread::msleep(250);
        medidor.inicia();
        todo.inicia();
        m->cmdOK->click();
        if (!m->Agenda->isEnabled() && !m->AcercaDe->isEnabled())
          throw std::runtime_error("los menús no se habilitaron");
        medidor.termina(entrar, false);
        BaseDeDatos::esperaAviso();
        todo.termina(conPaneles);
        if (!dialogos.textos().isEmpty()) break;
      }
      m->BOcentro->click();
    });
    caminos.push_back(entrar);
    conPaneles.nota = entrar.nota;
    caminos.push_back(conPaneles);
  };
  entra(QStringLiteral("Entrar (conexión nueva, hasta los menús)"), c.login);

  const auto gira = [&](Camino& cam, const std::function<void(int)>& vuelta) {
    protegido(cam, dialogos, [&] {
      for (int i = 0; i < n && cam.nota.isEmpty(); ++i) {
        vuelta(i);
        if (!dialogos.textos().isEmpty()) break;
      }
    });
    acciones.clear();
    caminos.push_back(cam);
  };

  {
    Camino lista{QStringLiteral("lista de espera abierta"), {}, {}};
    acciones["FRlistaEspera"] = [&](QDialog* d) {
      medidor.termina(lista);
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(lista, [&](int) {
      medidor.inicia();
      m->Agenda->trigger();
    });
  }
  {
    Camino semana{QStringLiteral("calendario del mes (Semana)"), {}, {}};
    acciones["FRlistaEspera"] = [&](QDialog* d) {
      medidor.inicia();
      static_cast<tv::FRlistaEspera*>(d)->BOsemana_Click();
      suelta(d);
      return int(QDialog::Rejected);
    };
    acciones["FRagendaSemanal"] = [&](QDialog* d) {
      medidor.termina(semana);
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(semana, [&](int) { m->Agenda->trigger(); });
  }

  // The patient search from the list's "Buscar", typed a key at a time as a user types: every
  // key from the third character searches, and each such key is a path of its own; the RUT is
  // typed in its tab and searched with its button.
  {
    Camino abreBusqueda{QStringLiteral("búsqueda abierta (desde la lista)"), {}, {}};
    const QStringList palabras = {QStringLiteral("juan"), QStringLiteral("luis"),
                                  QStringLiteral("herrera s")};
    std::vector<Camino> teclas;
    for (const QString& p : palabras)
      for (qsizetype k = 3; k <= p.size(); ++k)
        teclas.push_back({QStringLiteral("búsqueda por tecla: «%1»").arg(p.left(k)), {}, {}});
    Camino porRut{QStringLiteral("búsqueda por RUT (tecleado, Buscar)"), {}, {}};
    acciones["FRbuscarpaciente"] = [&](QDialog* d) {
      medidor.termina(abreBusqueda);
      auto* w = static_cast<tv::FRbuscarpaciente*>(d);
      size_t k = 0;
      for (const QString& p : palabras) {
        w->TXpalabra->clear();
        for (qsizetype j = 0; j < p.size(); ++j) {
          const bool busca = j + 1 >= 3;
          if (busca) medidor.inicia();
          QTest::keyClick(w->TXpalabra, p.at(j).toLatin1());
          if (busca) medidor.termina(teclas[k++]);
        }
        // A search that finds nobody measures nothing a user waits for: said beside its figures.
        if (w->FGpaciente->Rows() < 2) teclas[k - 1].nota = QStringLiteral("sin pacientes");
      }
      w->SSTab1->setCurrentIndex(2);
      w->TXrut->clear();
      QTest::keyClicks(w->TXrut, QString::number(c.rut));
      medidor.inicia();
      w->BObuscaRUT->click();
      medidor.termina(porRut);
      if (w->FGpaciente->Rows() != 2) porRut.nota = QStringLiteral("el RUT no halló a su paciente");
      suelta(d);
      return int(QDialog::Rejected);
    };
    acciones["FRlistaEspera"] = buscaDesdeLaLista;
    protegido(abreBusqueda, dialogos, [&] { m->Agenda->trigger(); });
    acciones.clear();
    caminos.push_back(abreBusqueda);
    for (Camino& t : teclas) caminos.push_back(std::move(t));
    caminos.push_back(porRut);
  }

  const QString rut = QStringLiteral("%1-%2").arg(c.rut).arg(tv::DigitoRut(qint32(c.rut)));
  {
    Camino ficha{QStringLiteral("ficha con %1 consultas abierta").arg(c.consultas), {}, {}};
    acciones["FRfichaMedica2024"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRfichaMedica2024*>(d);
      w->TXrut->setText(rut);
      w->BOaceptar_Click();
      medidor.termina(ficha);
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(ficha, [&](int) {
      medidor.inicia();
      m->FichaClinica->trigger();
    });
  }
  {
    Camino graba{QStringLiteral("consulta grabada"), {}, {}};
    // A new consultation each run, on minutes no consultation of the record takes (from 23:00
    // today, or after those an earlier run saved).
    const QDateTime clave = c.nuevas;
    acciones["FRfichaMedica2024"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRfichaMedica2024*>(d);
      w->TXrut->setText(rut);
      w->BOaceptar_Click();
      const QDateTime cuando = clave.addSecs(60 * qint64(graba.vueltas.size()));
      w->TXfechaConsulta->setDate(cuando.date());
      w->TXhoraConsulta->setTime(cuando.time());
      // As the list leaves them for the doctor's own new consultation.
      w->LBcodigoProfesional->setText(tv::sesion().ingreso.codigoProfesional);
      w->LBcentroC->setText(tv::sesion().ingreso.centroCodigo);
      w->TXpeso->setText(QStringLiteral("80,5"));
      w->TXtalla->setText(QStringLiteral("175"));
      w->TXpresion->setText(QStringLiteral("120/80"));
      w->TXanamnesis->setPlainText(QStringLiteral("Tos de 3 días"));
      w->TXdiagnostico->setPlainText(QStringLiteral("Resfrío común"));
      w->TXindicaciones->setPlainText(QStringLiteral("Reposo"));
      w->TXmotivoConsulta->setPlainText(QStringLiteral("Tos"));
      medidor.inicia();
      w->BOgrabar_Click();
      medidor.termina(graba);
      if (dialogos.textos() == QStringList{QStringLiteral("La grabación fue un éxito!")})
        dialogos.limpia();
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(graba, [&](int) { m->FichaClinica->trigger(); });
  }
  {
    Camino licencia{QStringLiteral("licencia médica emitida"), {}, {}};
    acciones["FRlicenciamedica"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRlicenciamedica*>(d);
      w->TXnumero->setText(QString::number(990000 + licencia.vueltas.size()));
      w->TXdias->setText(QStringLiteral("3"));
      w->TXmotivo->setPlainText(QStringLiteral("Lumbago agudo"));
      w->BOgrabar_Click();
      return int(QDialog::Accepted);
    };
    acciones["FRfichaMedica2024"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRfichaMedica2024*>(d);
      w->TXrut->setText(rut);
      w->BOaceptar_Click();
      medidor.inicia();
      w->BOlicencia_Click();
      medidor.termina(licencia);
      if (dialogos.textos() == QStringList{QStringLiteral("LICENCIA GRABADA EXITOSAMENTE !")})
        dialogos.limpia();
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(licencia, [&](int) { m->FichaClinica->trigger(); });
  }

  // The documents a doctor issues from the record: an exam order (opened, two exams ticked and
  // saved), the prescription printed from the day's set (its sheet written to a PDF, as
  // without a printer), and a GES notice (opened, saved and printed) on a patient with a GES
  // problem.
  QTemporaryDir papeles;
  tv::sesion().parametros.gRutaTemporal = papeles.path();
  plat::Escritorio::setManejador([](const QUrl&) { return true; });
  {
    Camino abre{QStringLiteral("orden de exámenes abierta"), {}, {}};
    Camino graba{QStringLiteral("orden de exámenes grabada"), {}, {}};
    acciones["FRexamenesVaresco"] = [&](QDialog* d) {
      medidor.termina(abre);
      auto* w = static_cast<tv::FRexamenesVaresco*>(d);
      for (int r = 1; r < w->FGHtipos->Rows(); ++r)
        if (w->FGHtipos->texto(r, 1) == QLatin1String("LABORATORIO")) w->FGHtipos->setRow(r);
      w->FGHtipos_Click();
      int marcados = 0;
      for (int i = 0; i < w->CHexamen.size() && marcados < 2; ++i) {
        if (!w->EsExamen(i)) continue;
        w->CHexamen[i]->setChecked(true);
        w->CHexamen_Click(i);
        ++marcados;
      }
      if (marcados == 0) {
        graba.nota = QStringLiteral("sin exámenes que marcar: el catálogo de exámenes está vacío");
      } else {
        medidor.inicia();
        w->BOaceptar_Click();
        medidor.termina(graba);
      }
      suelta(d);
      return int(QDialog::Accepted);
    };
    acciones["FRfichaMedica2024"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRfichaMedica2024*>(d);
      w->TXrut->setText(rut);
      w->BOaceptar_Click();
      medidor.inicia();
      w->BOordenExamenCodificada_Click();
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(abre, [&](int) { m->FichaClinica->trigger(); });
    if (!abre.nota.isEmpty()) graba.nota = abre.nota;
    caminos.push_back(graba);
  }
  {
    Camino receta{QStringLiteral("receta impresa (hoja y PDF)"), {}, {}};
    acciones["FRmiReceta"] = [&](QDialog* d) {
      auto* h = static_cast<tv::FRmiReceta*>(d);
      h->show();
      h->BOimprimir->click();
      h->BOsalir->click();
      return int(QDialog::Accepted);
    };
    acciones["DialogoArchivoPdf"] = [&](QDialog* d) {
      static_cast<QFileDialog*>(d)->selectFile(
          papeles.filePath(QStringLiteral("receta%1.pdf").arg(receta.vueltas.size())));
      return int(QDialog::Accepted);
    };
    acciones["FRfichaMedica2024"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRfichaMedica2024*>(d);
      w->TXrut->setText(rut);
      w->BOaceptar_Click();
      w->BOnuevoSEThoy_Click();
      // The lists the doctor has not filled are pointed out; he goes on.
      dialogos.limpia();
      // The first medicine of the lists, with its first dose and term.
      for (QComboBox* x : {w->CBmedSET[0], w->CBposologiaSET[0], w->CBplazoSET[0]})
        for (int i = 0; i < x->count(); ++i)
          if (!x->itemText(i).trimmed().isEmpty()) {
            x->setCurrentIndex(i);
            break;
          }
      medidor.inicia();
      w->BOimprimirSET[3]->click();
      medidor.termina(receta);
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(receta, [&](int) { m->FichaClinica->trigger(); });
  }
  if (c.rutGes) {
    const QString rutGes =
        QStringLiteral("%1-%2").arg(c.rutGes).arg(tv::DigitoRut(qint32(c.rutGes)));
    Camino abre{QStringLiteral("constancia GES abierta"), {}, {}};
    Camino graba{QStringLiteral("constancia GES grabada e impresa"), {}, {}};
    acciones["FRimprimirGES"] = [&](QDialog* d) {
      auto* imp = static_cast<tv::FRimprimirGES*>(d);
      imp->show();
      imp->BOimprimir_Click();
      imp->BOsalir_Click();
      return int(QDialog::Accepted);
    };
    acciones["FRconstanciaGES"] = [&](QDialog* d) {
      medidor.termina(abre);
      auto* w = static_cast<tv::FRconstanciaGES*>(d);
      if (w->FGHges->Rows() > 1) {
        w->FGHges->setRow(1);
        w->FGHges_Click();
        w->OPfonasa->setChecked(true);
        w->CHpresencial->setChecked(true);
        w->CHcorreoElectronicoNoti->setChecked(true);
        medidor.inicia();
        w->BOgrabar_Click();
        medidor.termina(graba);
      }
      suelta(d);
      return int(QDialog::Accepted);
    };
    acciones["FRfichaMedica2024"] = [&](QDialog* d) {
      auto* w = static_cast<tv::FRfichaMedica2024*>(d);
      w->TXrut->setText(rutGes);
      w->BOaceptar_Click();
      if (w->TXfichaRDA->text().isEmpty())
        abre.nota =
            QStringLiteral("la ficha %1 no se abrió (%2)")
                .arg(rutGes,
                     modales.abiertas().mid(modales.abiertas().size() - 3).join(QLatin1Char(',')));
      medidor.inicia();
      w->BOconstanciaGES_Click();
      suelta(d);
      return int(QDialog::Rejected);
    };
    gira(abre, [&](int) { m->FichaClinica->trigger(); });
    if (!abre.nota.isEmpty()) graba.nota = abre.nota;
    caminos.push_back(graba);
  }
  plat::Escritorio::setManejador(nullptr);

  // Each report: opened, then run for the month and for the year.
  const std::vector<std::pair<QAction*, QString>> informes = {
      {m->NominadeAtenciones, QStringLiteral("FRatencionesMedicas")},
      {m->MisIngresos, QStringLiteral("FRmisIngresos")},
      {m->ResumendeAtenciones, QStringLiteral("FRcuadroDeAtencionesmedicas")},
      {m->ResumendeDiagnosticos, QStringLiteral("FRcuadroDeDiagnosticos")},
      {m->PacientesporPrevision, QStringLiteral("FRpacientesXprevision")},
      {m->PacientesporDiagnostico, QStringLiteral("FRpacientesXdiagnostico")},
      {m->PacientesporOcupacion, QStringLiteral("FRpacientesXocupacionPrevisionyFechas")},
      {m->PacientesporAnamnesis, QStringLiteral("FRpacientesXanamnesisFechaYprevision")},
      {m->PacientesconLicenciaMedica, QStringLiteral("FRpacientesConLicenciaMedica")}};
  for (const auto& [accion, ventana] : informes) {
    const QString titulo = accion->text();
    Camino abre{titulo + QStringLiteral(": abierto"), {}, {}};
    Camino mes{titulo + QStringLiteral(": un mes"), {}, {}};
    Camino ano{titulo + QStringLiteral(": un año"), {}, {}};
    QString nota;
    acciones[ventana] = [&](QDialog* d) {
      medidor.termina(abre);
      auto* w = dynamic_cast<tv::FRinforme*>(d);
      if (!w) {
        suelta(d);
        return int(QDialog::Rejected);
      }
      // A filter that needs a choice gets the list's first entry.
      for (QListWidget* l : w->findChildren<QListWidget*>())
        if (l->count() > 0 && l->selectedItems().isEmpty()) l->item(0)->setSelected(true);
      if (auto* an = dynamic_cast<tv::FRpacientesXanamnesisFechaYprevision*>(d))
        an->TXanamnesis->setText(QStringLiteral("dolor"));
      if (auto* lm = dynamic_cast<tv::FRpacientesConLicenciaMedica*>(d))
        lm->OPanamnesis->setChecked(true);
      // A report that runs as it opens (the year's income) has nothing more to run.
      if (!w->BOprocesar->isVisibleTo(w)) {
        suelta(d);
        return int(QDialog::Rejected);
      }
      // A person sets the dates before the first run: what the window began on its own as it
      // opened (the long queries' connection, opened ahead) has had that time.
      if (abre.vueltas.size() == 1) QThread::msleep(250);
      const auto corre = [&](Camino& cam, const QDate& desde, const QDate& hasta) {
        w->TXfechaDesde->setDate(desde);
        w->TXfechaHasta->setDate(hasta);
        medidor.inicia();
        w->BOprocesar_Click();
        medidor.termina(cam);
        // "Nothing found" is an answer, not a failure of the path.
        if (dialogos.textos().size() == 1 &&
            dialogos.textos().first().startsWith(QStringLiteral("NO EXISTE")))
          dialogos.limpia();
        if (w->BOotraConsulta->isEnabled()) w->BOotraConsulta_Click();
      };
      corre(mes, c.mes, c.mes.addMonths(1).addDays(-1));
      corre(ano, c.ano, c.ano.addYears(1).addDays(-1));
      suelta(d);
      return int(QDialog::Rejected);
    };
    protegido(abre, dialogos, [&] {
      for (int i = 0; i < n && dialogos.textos().isEmpty(); ++i) {
        medidor.inicia();
        accion->trigger();
      }
    });
    acciones.clear();
    caminos.push_back(abre);
    if (!mes.vueltas.empty() || !mes.nota.isEmpty()) caminos.push_back(mes);
    if (!ano.vueltas.empty() || !ano.nota.isEmpty()) caminos.push_back(ano);
  }

  // The secretary's day: "Entrar", her list, the search, a booking saved (with its no-show
  // check), moved, confirmed, and an overbooking hour, on the doctor's coming day.
  if (!c.secretaria.isEmpty() && c.diaReservas.isValid()) {
    entra(QStringLiteral("secretaria: Entrar (conexión nueva)"), c.secretaria);
    {
      Camino lista{QStringLiteral("secretaria: lista de espera abierta"), {}, {}};
      acciones["FRlistaEspera"] = [&](QDialog* d) {
        medidor.termina(lista);
        suelta(d);
        return int(QDialog::Rejected);
      };
      gira(lista, [&](int) {
        medidor.inicia();
        m->Agenda->trigger();
      });
    }
    {
      Camino abre{QStringLiteral("secretaria: búsqueda abierta"), {}, {}};
      Camino tecla{QStringLiteral("secretaria: búsqueda por tecla «herrera s»"), {}, {}};
      acciones["FRbuscarpaciente"] = [&](QDialog* d) {
        medidor.termina(abre);
        auto* w = static_cast<tv::FRbuscarpaciente*>(d);
        const QString p = QStringLiteral("herrera s");
        w->TXpalabra->clear();
        for (qsizetype j = 0; j < p.size(); ++j) {
          if (j >= 2) medidor.inicia();
          QTest::keyClick(w->TXpalabra, p.at(j).toLatin1());
          if (j >= 2) medidor.termina(tecla);
        }
        suelta(d);
        return int(QDialog::Rejected);
      };
      acciones["FRlistaEspera"] = buscaDesdeLaLista;
      protegido(abre, dialogos, [&] { m->Agenda->trigger(); });
      acciones.clear();
      caminos.push_back(abre);
      caminos.push_back(tecla);
    }
    {
      Camino graba{QStringLiteral("secretaria: reserva grabada (con incumplimientos)"), {}, {}};
      Camino mueve{QStringLiteral("secretaria: reserva movida"), {}, {}};
      Camino confirma{QStringLiteral("secretaria: reserva confirmada"), {}, {}};
      Camino sobrecupo{QStringLiteral("secretaria: sobrecupo agregado"), {}, {}};
      tv::FRlistaEspera* l = nullptr;
      // The row of a booking on the list, 0 when it is not there.
      const auto fila = [&](const QString& hora, qint64 rut) {
        for (int f = 1; f < l->FGHconsultas->Rows(); ++f)
          if (l->FGHconsultas->texto(f, tv::FRlistaEspera::colHora).left(5) == hora &&
              l->FGHconsultas->texto(f, tv::FRlistaEspera::colRut) == QString::number(rut))
            return f;
        return 0;
      };
      acciones["FRmuevePaciente"] = [&](QDialog* d) {
        auto* w = static_cast<tv::FRmuevePaciente*>(d);
        if (w->COhoras->count() > 0) w->COhoras->setCurrentIndex(0);
        w->BOgrabar_Click();
        return int(QDialog::Accepted);
      };
      QString sobrecupoHora;
      acciones["FRsobreCupo"] = [&](QDialog* d) {
        auto* w = static_cast<tv::FRsobreCupo*>(d);
        w->TXhora->setText(sobrecupoHora);
        w->BOgrabar_Click();
        return int(QDialog::Accepted);
      };
      acciones["FRlistaEspera"] = [&](QDialog* d) {
        l = static_cast<tv::FRlistaEspera*>(d);
        l->Timer1->setEnabled(false);
        l->COcentros->seleccionaCodigo(c.centro);
        l->TXfecha->setDate(c.diaReservas);
        if (!l->COdoctor->seleccionaCodigo(c.profesional))
          throw std::runtime_error("el profesional no aparece en la lista de la secretaria");
        l->COdoctor_Foco();
        // The bookings saved, by their reservation's id (a patient may hold older ones).
        QStringList hechas;
        const auto filaDeId = [&](const QString& id) {
          for (int f = 1; f < l->FGHconsultas->Rows(); ++f)
            if (l->FGHconsultas->texto(f, tv::FRlistaEspera::colId) == id) return f;
          return 0;
        };
        protegido(graba, dialogos, [&] {
          for (int i = 0; i < n && i < c.pacientes.size(); ++i) {
            if (l->COhoras->count() == 0) throw std::runtime_error("sin horas libres");
            l->COhoras->setCurrentIndex(0);
            const QString hora = l->COhoras->currentText();
            l->BOnueva_Click();
            l->TXrut->setText(QStringLiteral("%1-%2")
                                  .arg(c.pacientes[i])
                                  .arg(tv::DigitoRut(qint32(c.pacientes[i]))));
            l->BOaceptar_Click();
            if (l->TXemail->text().isEmpty())
              l->TXemail->setText(QStringLiteral("paciente@correo.cl"));
            medidor.inicia();
            l->BOok_Click();
            medidor.termina(graba);
            // The no-show question is part of the path; its first answer is "Sí".
            QStringList otros;
            for (const QString& t : dialogos.textos())
              if (!t.startsWith(QStringLiteral("Existe "))) otros << t;
            if (!otros.isEmpty()) throw std::runtime_error(otros.join(" | ").toStdString());
            dialogos.limpia();
            const int f = fila(hora, c.pacientes[i]);
            if (!f) throw std::runtime_error("la reserva grabada no está en la lista");
            hechas << l->FGHconsultas->texto(f, tv::FRlistaEspera::colId);
          }
        });
        // Each booking moved to the first free hour of the day, then confirmed.
        for (Camino* cam : {&mueve, &confirma})
          protegido(*cam, dialogos, [&] {
            for (const QString& id : hechas) {
              const int f = filaDeId(id);
              if (!f) throw std::runtime_error("la reserva no está en la lista");
              l->FGHconsultas->setRow(f);
              l->FGHconsultas_Click(f);
              medidor.inicia();
              if (cam == &mueve)
                l->BOmuevePaciente_Click();
              else
                l->BOconfirmar_Click();
              medidor.termina(*cam);
              if (!dialogos.textos().isEmpty()) break;
            }
          });
        protegido(sobrecupo, dialogos, [&] {
          for (const QString& h : c.sobrecupos) {
            sobrecupoHora = h;
            medidor.inicia();
            l->BOsobreCupo_Click();
            medidor.termina(sobrecupo);
            if (!dialogos.textos().isEmpty()) break;
          }
        });
        suelta(d);
        l = nullptr;
        return int(QDialog::Rejected);
      };
      Camino abre{QString(), {}, {}};
      protegido(abre, dialogos, [&] { m->Agenda->trigger(); });
      if (!abre.nota.isEmpty()) graba.nota = abre.nota;
      acciones.clear();
      for (Camino* k : {&graba, &mueve, &confirma, &sobrecupo}) caminos.push_back(*k);
    }
  }

  // The administrator's users' window, from "Acerca de", and an account fetched by RUT.
  if (!c.administrador.isEmpty()) {
    entra(QStringLiteral("administrador: Entrar (conexión nueva)"), c.administrador);
    Camino abre{QStringLiteral("administrador: ventana de usuarios abierta"), {}, {}};
    Camino trae{QStringLiteral("administrador: cuenta traída por RUT"), {}, {}};
    acciones["FRusuarios"] = [&](QDialog* d) {
      medidor.termina(abre);
      auto* w = static_cast<tv::FRusuarios*>(d);
      w->TXrut->setText(QString::number(c.rutSecretaria));
      medidor.inicia();
      w->BOtraeCampos_Click();
      medidor.termina(trae);
      suelta(d);
      return int(QDialog::Rejected);
    };
    acciones["frmAbout"] = [&](QDialog* d) {
      for (int i = 0; i < n && dialogos.textos().isEmpty(); ++i) {
        medidor.inicia();
        static_cast<tv::frmAbout*>(d)->AbreUsuarios();
      }
      suelta(d);
      return int(QDialog::Rejected);
    };
    protegido(abre, dialogos, [&] { m->AcercaDe->trigger(); });
    acciones.clear();
    caminos.push_back(abre);
    caminos.push_back(trae);
  }

  out() << "\n";
  tabla(caminos, select1, proxy != nullptr);
  out() << "\nmediana y p95: tiempo en sentencias (desde la llamada hasta la última fila, con la "
           "espera de la red); sentencias e idas y vueltas: medianas por vuelta, contadas en la "
           "capa de base de datos; med/SEL1 y p95/SEL1: mediana y p95 divididas por la mediana "
           "de SELECT 1; ventana: mediana y p95 del camino completo, lo que el usuario espera "
           "(con las conexiones que abre: Entrar, cada informe); conex.: conexiones que el camino "
           "abrió (mediana; sólo con --latencia, contadas en el proxy). Con --latencia: red i/v: "
           "idas y vueltas que la red llevó (mediana, contadas en el proxy: el saludo TCP de cada "
           "conexión y cada respuesta del servidor a lo que el programa envió desde la anterior, "
           "el saludo de la conexión incluido); piso: esas idas y vueltas por la mediana de "
           "SELECT 1; med/piso y p95/piso: la mediana y el p95 del camino completo divididos por "
           "su piso.\n";
  if (proxy) {
    const auto k = proxy->cuentas();
    out() << "Proxy: " << k.conexiones << " conexiones (" << k.abiertas << " abiertas aún, "
          << k.fallidas << " rechazadas), " << k.haciaServidor << " bytes al servidor y "
          << k.haciaCliente << " al programa.\n";
  }
  out() << "Al terminar: " << bench::cargaDeLaMaquina() << "\n";

  try {
    plat::Ventanas::descargaTodas();
    BaseDeDatos::abre(dueno);
    if (c.profesional) bench::restauraAgenda(agenda, {c.profesional});
    BaseDeDatos::consulta(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ?"),
                          {sitio.isNull() ? QVariant(QString()) : sitio});
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error: " << e.texto() << "\n";
    return 1;
  }
  return 0;
}
