// The record's document tab: the demo patient's record opened by a doctor whose print defaults
// start a set by itself (the lists read and the grids filled as the record opens), and a
// document of 20 items issued up to the hand-over to the sheet (the items stored in one
// transaction with their record-log rows, the text composed, the history reloaded; the sheet
// itself is not opened). A prescription holds three lines, so the 20 items are those of an exam
// order, which takes the same road. Each step should stay under 100 ms.
// Needs the test server: run with the variables scripts/test exports. Not a test: it prints the
// median and the 95th percentile of the runs of each step.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/Cifras.h"
#include "comunes/Sesion.h"
#include "documents/PanelDocumentos.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/RegistraFormularios.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

namespace {

struct Medida {
  std::vector<double> ms;
  void mide(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  void informa(const char* que) {
    std::printf("  %-52s median %7.1f ms   p95 %7.1f ms (%zu runs)\n", que, bench::mediana(ms),
                bench::percentil(ms, 0.95), ms.size());
  }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  tv::RegistraFormularios();
  QTemporaryDir datos;
  qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
  const int vueltas = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

  prueba::BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  // A doctor with full lists (20 exams, 20 medicines, ten clinics) and a set that starts by
  // itself.
  base.sql(
      QStringLiteral("INSERT INTO set_examenes (setexa_login, setexa_nombre) SELECT "
                     "'medico@demo.cl', 'EXAMEN ' || g FROM generate_series(14, 20) g"));
  base.sql(
      QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre) SELECT "
                     "'medico@demo.cl', 'MEDICAMENTO ' || lpad(g::text, 2, '0') FROM "
                     "generate_series(1, 20) g"));
  base.sql(
      QStringLiteral("INSERT INTO set_clinicas (setcli_login, setcli_nombre) SELECT "
                     "'medico@demo.cl', 'CLÍNICA ' || g FROM generate_series(1, 10) g"));
  base.sql(QStringLiteral("UPDATE set_parametros SET setpar_nuevo_set_automatico = 'SI'"));
  prueba::DialogosGuionados dialogos;
  prueba::ModalesGuionados hoja;  // the sheet, where the program has it, is not waited for
  std::printf("Document tab, %d runs each\n", vueltas);

  // Logged in once, as the program is; each run creates and loads the record window again.
  plat::Ventanas::descarga(
      ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO")));
  QCoreApplication::processEvents();
  Medida abre, crea, inicia, emite;
  for (int i = 0; i < vueltas; ++i) {
    tv::FRfichaMedica2024* w = nullptr;
    abre.mide([&] {
      crea.mide([&] { w = plat::Ventanas::de<tv::FRfichaMedica2024>(); });
      w->TXrut->setText(QStringLiteral("9876543-3"));
      w->BOaceptar_Click();
    });
    tv::PanelDocumentos* p = w->documentos();
    // The set alone, started again over the one the record began with.
    p->LimpiaSET();
    p->BOnuevoSET->setEnabled(true);
    inicia.mide([&] { p->BOnuevoSET_Click(); });
    if (!p->SETenCurso() || p->FGexaSET->Rows() < 2) {
      std::fprintf(stderr, "no se inició el set al abrir la ficha\n");
      return 1;
    }
    for (int r = 1; r < p->FGexaSET->Rows(); ++r) p->FGexaSET->setTexto(r, 2, QStringLiteral("SI"));
    emite.mide([&] { p->BOimprimirSET_Click(0); });
    if (tv::sesion().documento.gTextoAImprimir.isEmpty()) {
      std::fprintf(stderr, "no se entregó el documento a la hoja\n");
      return 1;
    }
    plat::Ventanas::descarga(w);
    QCoreApplication::processEvents();
  }
  abre.informa("record opened with a set started by itself");
  crea.informa("of which the window's creation and load");
  inicia.informa("of which the set's start (lists and grids)");
  emite.informa("exam order of 20 items issued to the hand-over");
  return 0;
}
