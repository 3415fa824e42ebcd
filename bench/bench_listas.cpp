// The personal lists at catalogue size: the medicine dialog filled with a catalogue of 20,000
// generated products (no filter), every row marked and 500 marked rows appended to the list;
// then a save of 1,000 changed rows (400 added, 300 renamed, 300 deleted) with its reload.
// Needs the test server: run with the variables scripts/test exports. Not a test: it prints the
// median and worst of a few runs of each step.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/Cifras.h"
#include "catalogues/FRfiltraYagregaMedicamentos.h"
#include "catalogues/FRmiListadeMedicamentos.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/RegistraFormularios.h"
#include "tests/agenda/Agenda.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"

namespace {

// One instance gathers the samples of one step over all the runs. informa reads the last element,
// so it needs at least one sample; main ensures that by never running fewer than one round.
struct Medida {
  std::vector<double> ms;
  // Only the call to f is inside the clock, so preparation and checks belong outside the lambda.
  void mide(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  void informa(const char* que) {
    // The sort puts the slowest run last, which is what ms.back() prints as the maximum.
    std::sort(ms.begin(), ms.end());
    std::printf("  %-58s median %8.1f ms   max %8.1f ms (%zu runs)\n", que, bench::mediana(ms),
                ms.back(), ms.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, because Qt chooses its platform plugin there; later it
  // would have no effect.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tv::RegistraFormularios();
  QTemporaryDir datos;
  qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
  // atoi gives 0 for text that is no number and max lifts it to 1, so "abc" and "-3" both mean one
  // run.
  const int vueltas = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

  prueba::BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  // 20,000 products of 10,000 generics, the demo's classifications spread over them.
  base.sql(QStringLiteral(
      "INSERT INTO cenabast_medicamentos SELECT 3000000 + g, 'PRODUCTO ' || g, 500000 + g / 2, "
      "'GENERICO ' || lpad((g / 2)::text, 5, '0') || ' MG', 'PROVEEDOR ' || (g % 40), "
      "'FARMACO', 'CLASE ' || (g % 25), 'ONU' || (g % 60), 'CANASTA ' || (g % 4), "
      "'PROGRAMA ' || (g % 7) FROM generate_series(1, 20000) g"));
  // Refreshes the planner's statistics after the bulk insert; otherwise the timed query could be
  // planned from figures of the table before it grew.
  base.sql(QStringLiteral("ANALYZE cenabast_medicamentos"));
  prueba::DialogosGuionados dialogos;
  agenda_prueba::entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  std::printf("Personal lists, %d runs each\n", vueltas);

  Medida llena, marca, agrega;
  for (int i = 0; i < vueltas; ++i) {
    auto* lista = plat::Ventanas::de<tv::FRmiListadeMedicamentos>();
    auto* d = plat::Ventanas::de<tv::FRfiltraYagregaMedicamentos>();
    d->CBcanasta->setCurrentIndex(0);
    llena.mide([&] { d->LlenaGrilla(); });
    // Row 0 is the header. The integer division g / 2 runs from 0 (g = 1) to 10000 (g = 20000), so
    // the catalogue has 10,001 generics and a full grid passes this lower bound.
    if (d->grilla()->Rows() < 10001) {
      std::fprintf(stderr, "el catálogo listó %d filas\n", d->grilla()->Rows() - 1);
      return 1;
    }
    // setChecked does not emit clicked, so the handler is called by hand, after the state it is to
    // act on has been set.
    marca.mide([&] {
      d->CHseleccion->setChecked(true);
      d->CHseleccion_Click();
    });
    // Takes the marks off again outside the clock, so that just the 500 rows marked below are
    // appended.
    d->CHseleccion->setChecked(false);
    d->CHseleccion_Click();
    for (int r = 1; r <= 500; ++r) d->grilla()->setTexto(r, 0, QStringLiteral("Sí"));
    agrega.mide([&] { d->BOagregar_Click(); });
    // The header plus 500 rows: the exact count also requires that the list was empty when this
    // run began.
    if (lista->grilla()->Rows() != 501) {
      std::fprintf(stderr, "la lista tiene %d filas\n", lista->grilla()->Rows() - 1);
      return 1;
    }
    lista->Unload();
    QCoreApplication::processEvents();
  }
  llena.informa("dialog filled with 10,000 generics of 20,000 products");
  marca.informa("select all (10,000 rows)");
  agrega.informa("500 marked rows appended to both list grids");

  Medida graba;
  for (int i = 0; i < vueltas; ++i) {
    // Each run starts from the same 600 names, whatever the previous save left.
    plat::BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM set_medicamentos"));
    plat::BaseDeDatos::ejecuta(
        QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre) "
                       "SELECT 'medico@demo.cl', 'MEDICAMENTO ' || lpad(g::text, 4, '0') "
                       "FROM generate_series(1, 600) g"));
    auto* lista = plat::Ventanas::de<tv::FRmiListadeMedicamentos>();
    auto* g = lista->grilla();
    for (int r = 1; r <= 300; ++r) {
      g->setCurrentCell(r, 1);
      lista->BOeditar_Click();
      lista->TXnombre->setText(g->texto(r, 3) + QStringLiteral(" B"));
      lista->BOaceptar_Click();
    }
    // r moves on after each deletion, so this loop relies on a deleted row keeping its place until
    // the save; if rows vanished at once, every second one would be skipped.
    for (int r = 301; r <= 600; ++r) {
      g->setCurrentCell(r, 1);
      lista->Grilla_KeyDown(Qt::Key_Delete);
    }
    for (int k = 0; k < 400; ++k)
      lista->AgregaDesdeCatalogo(QStringLiteral("NUEVO %1").arg(k), QStringLiteral("0"),
                                 QStringLiteral("0"), QStringLiteral("Cenabast"));
    // Drops the messages of the edits, so the check below sees those of the save alone.
    dialogos.limpia();
    graba.mide([&] { lista->BOgrabar_Click(); });
    // 600 names less 300 deleted plus 400 added are 700, and the header makes 701; renaming
    // changes no count.
    if (dialogos.textos() != QStringList{QStringLiteral("Grabación exitosa")} || g->Rows() != 701) {
      std::fprintf(stderr, "la grabación no terminó: %s, %d filas\n",
                   qPrintable(dialogos.textos().join(QStringLiteral(" | "))), g->Rows() - 1);
      return 1;
    }
    lista->Unload();
    QCoreApplication::processEvents();
  }
  graba.informa("save of 1,000 changed rows (with the reload)");
  return 0;
}
