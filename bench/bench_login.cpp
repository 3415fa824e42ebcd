// How long "Entrar" takes, from the click to the menus enabled, on the demo network: the
// program's own work (statements, labels, lists) and the server's SCRAM check of the password
// on the connection as the user's own role.
// Needs the test server: run with the variables scripts/test exports.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/Cifras.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/RegistraFormularios.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tv::RegistraFormularios();
  QTemporaryDir datos;
  qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
  const int vueltas = argc > 1 ? std::max(1, atoi(argv[1])) : 50;

  prueba::BaseDePrueba base;
  prueba::cargaRedDemo(base);
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ''"));
  base.escribeAjustesDelPrograma();
  prueba::DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();

  std::vector<double> ms;
  for (int i = 0; i < vueltas + 3; ++i) {
    for (QAction* a : m->entradasDeSesion()) a->setEnabled(false);
    m->TXrda->setText(QStringLiteral("Red Demo"));
    m->txtUserName->setText(QStringLiteral("secretaria@demo.cl"));
    m->txtPassword->setText(QStringLiteral("Secretaria.2026"));
    QElapsedTimer t;
    t.start();
    m->cmdOK->click();
    const double d = t.nsecsElapsed() / 1e6;
    if (!dialogos.textos().isEmpty() || !m->Agenda->isEnabled()) {
      std::fprintf(stderr, "el login no terminó: %s\n",
                   qPrintable(dialogos.textos().join(QStringLiteral(" | "))));
      return 1;
    }
    if (i >= 3) ms.push_back(d);  // the first runs warm the connection and the caches
  }
  const auto pct = [&](double p) { return bench::percentil(ms, p); };
  std::sort(ms.begin(), ms.end());

  std::printf("Entrar -> menus enabled (%d runs, two centres, demo network)\n", vueltas);
  std::printf("  median %.2f ms   p95 %.2f ms   max %.2f ms   min %.2f ms\n", pct(0.5), pct(0.95),
              ms.back(), ms.front());
  return 0;
}
