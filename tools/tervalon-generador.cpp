// Fills a database with a synthetic care network: centres, professionals with their weeks and
// months of bookable hours, through the program's own database layer and generation function.
// It writes every network's tables, which no program user may: it connects as an
// administrator's login (--usuario, its password from libpq's PGPASSWORD or password file), the
// settings file giving the server and the database. The generated accounts' password comes
// from TERVALON_CLAVE_GENERADA (or the first line of --clave-de ARCHIVO), never from the
// command line, where any user of the machine would read it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>

#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "tools/Generador.h"

namespace {

// Errors and the usage text go to stderr, so stdout carries nothing but the counts and times of a
// run. The static stream is built at the first call and shared by every later one.
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}
QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

// Returns 2 so that main can write "return uso();" for a bad command line; a run that fails later
// ends with 1, which lets a calling script tell the two apart.
int uso() {
  err() << "Uso: tervalon-generador [--config ARCHIVO] [--usuario ROL] [--red NOMBRE]\n"
           "         [--centros N] [--profesionales M] [--pacientes P] [--desde AAAA-MM]\n"
           "         [--meses K] [--semilla S] [--dos-jornadas] [--reservas R]\n"
           "         [--consultas C] [--documentos F] [--secretarias S] [--clave-de ARCHIVO]\n"
           "         [--red-clinica]\n"
           "  Crea la red NOMBRE con N centros, M profesionales (cada uno con su horario\n"
           "  semanal en un centro) y S secretarias por centro (1 por omisión), todos con su\n"
           "  cuenta, su rol de conexión y los permisos de su perfil en la red, P pacientes\n"
           "  con su ficha completa, K meses de horas médicas desde AAAA-MM y,\n"
           "  sobre esas horas, R reservas y C consultas con sus textos y signos vitales,\n"
           "  alergias, problemas GES, registro de la ficha, ingresos, imágenes y PDF, y\n"
           "  los documentos emitidos en las consultas (recetas, órdenes de exámenes,\n"
           "  citaciones, licencias médicas y constancias GES); --documentos F multiplica\n"
           "  la proporción de cada uno (0: ninguno).\n"
           "  La contraseña de las cuentas creadas: la variable TERVALON_CLAVE_GENERADA o la\n"
           "  primera línea de --clave-de ARCHIVO; sin ellas, las cuentas quedan sin contraseña.\n"
           "  --red-clinica: 20 centros, 200 profesionales, 200.000 pacientes, 24 meses (21\n"
           "  pasados y 3 por venir), 1.200.000 reservas y 1.000.000 de consultas; las demás\n"
           "  opciones, después de ella, cambian una cantidad.\n"
           "  --usuario: el login de administrador con que se conecta (por omisión, el del\n"
           "  archivo de ajustes); su contraseña, de PGPASSWORD o ~/.pgpass.\n";
  return 2;
}

// True when the whole text is an int and not below minimo. *v is written even on failure ("12a"
// leaves 0, "-1" leaves -1), so a caller may use it just after a true result. A number too large
// for an int fails as well.
bool entero(const QString& t, int minimo, int* v) {
  bool ok = false;
  *v = t.toInt(&ok);
  return ok && *v >= minimo;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QString config = plat::AjustesConexion::rutaArchivo();
  QString administrador;
  QString claveDeArchivo;
  tv::generador::Opciones o;
  // Kept apart from the network options because creaPacientes takes the count as its own argument;
  // at 0 that stage is skipped.
  int pacientes = 0;
  tv::generador::Actividad actividad;
  // Arguments are taken from left to right and a later one overrides an earlier one. The two
  // options without a value come first and continue, so that they never consume the argument after
  // them.
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--dos-jornadas")) {
      o.dosJornadasDiarias = true;
      continue;
    }
    // Replaces the three groups of quantities whole, so what was set in them before is lost:
    // "--centros 5 --red-clinica" keeps the preset's centres, while "--red-clinica --centros 5"
    // gives 5. The network name and the seeds are replaced too; the settings path, the login and
    // the password file's line are not.
    if (a == QLatin1String("--red-clinica")) {
      const auto p = tv::generador::redClinica();
      o = p.red;
      pacientes = p.pacientes;
      actividad = p.actividad;
      continue;
    }
    // From here on each option needs a value, so one left last on the line ends in the usage text.
    if (i + 1 >= args.size()) return uso();
    const QString v = args[++i];
    // Each numeric branch tests the name and parses the value in one condition. When the number is
    // refused the chain goes on, no other name matches, and the last else shows the usage:
    // "--centros 0" ends there, since its minimum is 1.
    int n = 0;
    if (a == QLatin1String("--config")) {
      config = v;
    } else if (a == QLatin1String("--usuario")) {
      administrador = v;
    } else if (a == QLatin1String("--red")) {
      o.red = v;
    } else if (a == QLatin1String("--centros") && entero(v, 1, &n)) {
      o.centros = n;
    } else if (a == QLatin1String("--profesionales") && entero(v, 0, &n)) {
      o.profesionales = n;
    } else if (a == QLatin1String("--pacientes") && entero(v, 0, &n)) {
      pacientes = n;
    } else if (a == QLatin1String("--meses") && entero(v, 0, &n)) {
      o.meses = n;
    } else if (a == QLatin1String("--semilla") && entero(v, 0, &n)) {
      // The minimum of 0 makes the cast exact. The seed is stored twice because the network and
      // the activity carry their own; the patients are created with the network's.
      o.semilla = static_cast<quint32>(n);
      actividad.semilla = o.semilla;
    } else if (a == QLatin1String("--reservas") && entero(v, 0, &n)) {
      actividad.reservas = n;
    } else if (a == QLatin1String("--consultas") && entero(v, 0, &n)) {
      actividad.consultas = n;
    } else if (a == QLatin1String("--secretarias") && entero(v, 0, &n)) {
      o.secretariasPorCentro = n;
    } else if (a == QLatin1String("--clave-de")) {
      QFile f(v);
      if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err() << "No se pudo leer " << v << "\n";
        return 1;
      }
      // Takes the first line alone, without its line end or surrounding blanks. If that leaves
      // nothing, the environment variable is used as though the option had not been given.
      claveDeArchivo = QString::fromUtf8(f.readLine()).trimmed();
    } else if (a == QLatin1String("--documentos")) {
      bool ok = false;
      const double f = v.toDouble(&ok);
      if (!ok || f < 0) return uso();
      // Scales a proportion and caps it at 1: with F = 2, 0.3 becomes 0.6 and 0.7 becomes 1. It
      // works on the current values, so giving the option twice multiplies twice, and a later
      // --red-clinica discards the scaling.
      const auto proporcion = [f](double x) { return std::min(1.0, x * f); };
      actividad.conReceta = proporcion(actividad.conReceta);
      actividad.conOrdenDeExamenes = proporcion(actividad.conOrdenDeExamenes);
      actividad.conControl = proporcion(actividad.conControl);
      actividad.conLicencia = proporcion(actividad.conLicencia);
      actividad.conConstanciaGes = proporcion(actividad.conConstanciaGes);
    } else if (a == QLatin1String("--desde")) {
      // The first day is added to make a full date: "2025-03" becomes 2025-03-01, while "2025-13"
      // gives an invalid date and the usage text.
      o.desde = QDate::fromString(v + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
      if (!o.desde.isValid()) return uso();
    } else {
      return uso();
    }
  }

  // The file's line wins over the variable. With neither, clave stays empty, and the summary
  // printed after creaRed says the accounts have no password.
  o.clave = !claveDeArchivo.isEmpty() ? claveDeArchivo
                                      : QString::fromLocal8Bit(qgetenv("TERVALON_CLAVE_GENERADA"));

  plat::AjustesConexion ajustes;
  QString error;
  if (!plat::AjustesConexion::lee(config, &ajustes, &error)) {
    err() << error << "\n";
    return 1;
  }
  // The administrator's own login never takes the workstations' settings file password.
  if (!administrador.isEmpty()) {
    ajustes.usuario = administrador;
    ajustes.clave.clear();
  }
  // The stages run in this order because each builds on the one before: creaRed returns the
  // network that the others receive, and the bookings are placed on the hours made by creaMeses.
  // An exception in any stage skips the rest and ends with 1.
  try {
    QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("generador"), ajustes);
    QElapsedTimer reloj;
    reloj.start();
    const auto red = tv::generador::creaRed(db, o);
    out() << "Red " << red.nombre << ": " << red.centros.size() << " centros, "
          << red.profesionales.size() << " profesionales con horario, " << red.secretarias.size()
          << " secretarias ("
          << (o.clave.isEmpty() ? "cuentas sin contraseña" : "cuentas con contraseña") << "; "
          << reloj.elapsed() << " ms).\n";
    if (pacientes > 0) {
      reloj.restart();
      // Prints the count the function returns, not the one asked for.
      const int n = tv::generador::creaPacientes(db, red, pacientes, o.semilla);
      out() << n << " pacientes (" << reloj.elapsed() << " ms).\n";
    }
    reloj.restart();
    const qint64 horas = tv::generador::creaMeses(db, red, o.desde, o.meses);
    out() << horas << " horas médicas en " << o.meses << " meses desde "
          << o.desde.toString(QStringLiteral("yyyy-MM")) << " (" << reloj.elapsed() << " ms).\n";
    // Reservations decide whether the stage runs at all: with 0 of them, a number given in
    // --consultas has no effect.
    if (actividad.reservas > 0) {
      reloj.restart();
      const auto h = tv::generador::creaActividad(db, red, actividad);
      out() << h.reservas << " reservas, " << h.consultas << " consultas, " << h.alergias
            << " alergias, " << h.ges << " problemas GES, " << h.logFicha
            << " filas del registro de la ficha, " << h.logLogin << " ingresos, " << h.imagenes
            << " imágenes, " << h.pdfs << " PDF, " << h.documentos << " líneas de documentos, "
            << h.licencias << " licencias, " << h.constancias << " constancias GES y "
            << h.nutricionales << " evaluaciones nutricionales (" << reloj.elapsed() << " ms).\n";
    }
  } catch (const plat::ErrorPrograma& e) {
    err() << "Error: " << e.texto() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err() << "Error: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
