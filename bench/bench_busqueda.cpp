// Measures the patient search as a keystroke runs it: each name search of the search window,
// through the program's own statements, on a database filled by tervalon-generador (e.g.
// --pacientes 100000). Usage: bench_busqueda --config ARCHIVO --red NOMBRE. Not a test: it
// prints the median and worst client time of 20 runs per text, with the rows found.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

#include "bench/Cifras.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "waitlist/BuscarPacienteBD.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  const int iConfig = a.indexOf(QStringLiteral("--config"));
  const int iRed = a.indexOf(QStringLiteral("--red"));
  QTextStream out(stdout);
  if (iConfig < 0 || iRed < 0 || iConfig + 1 >= a.size() || iRed + 1 >= a.size()) {
    out << "Uso: bench_busqueda --config ARCHIVO --red NOMBRE\n";
    return 2;
  }
  plat::AjustesConexion ajustes;
  QString error;
  if (!plat::AjustesConexion::lee(a[iConfig + 1], &ajustes, &error)) {
    out << error << "\n";
    return 1;
  }
  const QString red = a[iRed + 1];
  plat::BaseDeDatos::abre(ajustes);
  const int total =
      plat::BaseDeDatos::escalar(
          QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rda_nombre = ?"), {red})
          .toInt();
  out << total << " pacientes en " << red << "\n";
  struct Caso {
    QString tipo, texto;
  };
  const QList<Caso> casos = {{"palabra", "car"},
                             {"palabra", "caro"},
                             {"palabra", "carolina"},
                             {"palabra", "ara"},
                             {"palabra", "herrera s"},
                             {"palabra", "zzz"},
                             {"palabra", "carolina herrera silva"},
                             {"apellidos", "HERRERA SILVA"},
                             {"apellidos", "SILVA "},
                             {"rut", "30050000"}};
  for (const Caso& c : casos) {
    QList<double> ms;
    int filas = 0;
    for (int i = 0; i < 20; ++i) {
      QElapsedTimer t;
      t.start();
      plat::Filas f;
      if (c.tipo == QLatin1String("palabra"))
        f = tv::BuscarPacienteBD::PorPalabra(c.texto, red);
      else if (c.tipo == QLatin1String("apellidos"))
        f = tv::BuscarPacienteBD::PorApellidos(c.texto, red);
      else
        f = tv::BuscarPacienteBD::PorRut(c.texto.toInt(), red);
      ms << t.nsecsElapsed() / 1e6;
      filas = f.size();
    }
    std::sort(ms.begin(), ms.end());
    out << qSetFieldWidth(10) << c.tipo << qSetFieldWidth(26) << ("\"" + c.texto + "\"")
        << qSetFieldWidth(0) << " filas " << filas << "  mediana "
        << QString::number(bench::mediana({ms.begin(), ms.end()}), 'f', 1) << " ms  peor "
        << QString::number(ms.last(), 'f', 1) << " ms\n";
  }
  return 0;
}
