// The document history of the record: the issued documents listed newest first and filtered
// by kind, the viewer stepping through them, the reprint handed to the printable sheet with
// the document's own date, and every issue kept and printed again as it was first printed.
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/DocumentosBD.h"
#include "documents/FReditarHistorial.h"
#include "documents/FRmiReceta.h"
#include "documents/PanelDocumentos.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PermisosObservados.h"
#include "tests/support/Programa.h"
#include "tests/support/TextoDePdf.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using tv::FReditarHistorial;

namespace {

const QString kFin = QStringLiteral("No queda más que mostrar del historial");

// One issued item of the demo patient, written by the test's own connection as the issuing
// leaves it.
void emitido(const QString& fecha, const QString& tipo, const QString& nombre,
             const QString& aclaracion = QStringLiteral("SI"),
             const QString& glosa = QStringLiteral("."),
             const QString& login = QStringLiteral("medico@demo.cl")) {
  ejecutaPrueba(QStringLiteral("INSERT INTO set_paciente(set_ficha_paciente, set_fecha_consulta, "
                               "set_login, set_tipo, set_nombre, set_aclaracion, set_glosa) "
                               "VALUES (?, ?::timestamp, ?, ?, ?, ?, ?)"),
                {numeroFichaDemo(), fecha, login, tipo, nombre, aclaracion, glosa});
}

// Five documents over three dates, two of them issued by the superuser, and one of another
// patient that is never listed.
void historialDemo() {
  ejecutaPrueba(QStringLiteral("DELETE FROM set_paciente"));
  // The prescription as the issuing stores it: by the program's login, through its function.
  tv::DocumentosBD::GrabaItem(numeroFichaDemo(), QDateTime(QDate(2024, 3, 25), QTime(10, 30)),
                              QStringLiteral("medico@demo.cl"), QStringLiteral("Receta"),
                              QStringLiteral("PARACETAMOL 500 MG"),
                              QStringLiteral("1 cada 8 horas / 5 días"),
                              QStringLiteral("con comida"));
  emitido(QStringLiteral("2024-03-25 10:30:00"), QStringLiteral("Orden de Examen"),
          QStringLiteral("HEMOGRAMA"));
  emitido(QStringLiteral("2024-03-25 10:30:00"), QStringLiteral("Orden de Examen"),
          QStringLiteral("GLICEMIA"));
  emitido(QStringLiteral("2024-11-02 09:05:00"), QStringLiteral("Citacion a Control"),
          QStringLiteral("Control"), QStringLiteral("15-11-2024"), QStringLiteral("en ayunas"),
          QStringLiteral("admin@demo.cl"));
  emitido(QStringLiteral("2023-12-31 23:59:59"), QStringLiteral("Orden de Examen"),
          QStringLiteral("PERFIL LIPÍDICO"), QStringLiteral("SI"), QStringLiteral("."),
          QStringLiteral("admin@demo.cl"));
  ejecutaPrueba(
      QStringLiteral(
          "INSERT INTO set_paciente(set_ficha_paciente, set_fecha_consulta, set_login, set_tipo, "
          "set_nombre) SELECT ficha_paciente, '2025-01-01', 'medico@demo.cl', 'Receta', 'OTRO' "
          "FROM ficha_paciente WHERE ficha_paciente <> ? LIMIT 1"),
      {numeroFichaDemo()});
}

QStringList fila(const plat::FlexGrid* g, int r) {
  QStringList celdas;
  for (int c = 1; c < g->Cols(); ++c) celdas << g->texto(r, c);
  return celdas;
}

// One line of the prescription tab: medicine, posology, deadline and free text.
struct LineaReceta {
  QString medicamento, posologia, plazo, glosa;
};

}  // namespace

Q_DECLARE_METATYPE(LineaReceta)

namespace {

QStringList entradas(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

}  // namespace

class TstHistorialSET : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void listaNuevosPrimeroYFiltraPorTipo();
  void sinDocumentosNoAbreElVisor();
  void recorreElHistorialHastaSusBordes();
  void reimprimeConLaFechaGuardada_data();
  void reimprimeConLaFechaGuardada();
  void cadaEmisionSeGuardaYSeReimprimeIgual_data();
  void cadaEmisionSeGuardaYSeReimprimeIgual();
};

// "Ver" lists the patient's documents newest first, then by kind and name, dates shown day
// first from the stored timestamp; the filter offers the patient's kinds after an empty entry,
// and choosing one lists that kind alone (the empty entry every kind again).
void TstHistorialSET::listaNuevosPrimeroYFiltraPorTipo() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  historialDemo();
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* f = fichaDemo();
  // The kinds and the documents of every kind: one round trip for both.
  const auto antes = plat::BaseDeDatos::trafico();
  f->BOhistorial_Click();
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(1));
  QVERIFY(f->BOhistorial->isEnabled());
  QCOMPARE(entradas(f->CBhistorialSET),
           (QStringList{"", "Citacion a Control", "Orden de Examen", "Receta"}));
  plat::FlexGrid* g = f->FGhistorialSET;
  QCOMPARE(g->Cols(), 7);
  QCOMPARE(fila(g, 0), (QStringList{"FECHA", "TIPO", "NOMBRE", "ACLARACION", "EMISOR", "GLOSA"}));
  QCOMPARE(g->ColWidth(0), 0);
  QCOMPARE(g->Rows(), 6);
  const QStringList esperadas[] = {
      {"02-11-2024", "Citacion a Control", "Control", "15-11-2024", "ANA MUÑOZ VERA", "en ayunas"},
      {"25-03-2024", "Orden de Examen", "GLICEMIA", "SI", "JUAN PÉREZ SOTO", "."},
      {"25-03-2024", "Orden de Examen", "HEMOGRAMA", "SI", "JUAN PÉREZ SOTO", "."},
      {"25-03-2024", "Receta", "PARACETAMOL 500 MG", "1 cada 8 horas / 5 días", "JUAN PÉREZ SOTO",
       "con comida"},
      {"31-12-2023", "Orden de Examen", "PERFIL LIPÍDICO", "SI", "ANA MUÑOZ VERA", "."}};
  for (int r = 1; r <= 5; ++r) QCOMPARE(fila(g, r), esperadas[r - 1]);
  QCOMPARE(g->texto(1, 0).toLongLong(),
           enteroPrueba(QStringLiteral("SELECT set_id FROM set_paciente WHERE set_nombre = "
                                       "'Control'")));

  auto elige = [&](const QString& tipo) {
    f->CBhistorialSET->setCurrentIndex(f->CBhistorialSET->findText(tipo));
    emit f->CBhistorialSET->activated(f->CBhistorialSET->currentIndex());
  };
  elige(QStringLiteral("Orden de Examen"));
  QCOMPARE(g->Rows(), 4);
  QCOMPARE(g->texto(1, 3), QStringLiteral("GLICEMIA"));
  QCOMPARE(g->texto(2, 3), QStringLiteral("HEMOGRAMA"));
  QCOMPARE(g->texto(3, 3), QStringLiteral("PERFIL LIPÍDICO"));
  // A kind is a value, never part of the statement: a quote in it finds nothing and breaks
  // nothing.
  emitido(QStringLiteral("2024-05-05 12:00:00"), QStringLiteral("Receta' OR ''='"),
          QStringLiteral("X"));
  f->BOhistorial_Click();
  elige(QStringLiteral("Receta' OR ''='"));
  QCOMPARE(g->Rows(), 2);
  QCOMPARE(g->texto(1, 3), QStringLiteral("X"));
  elige(QString());
  QCOMPARE(g->Rows(), 7);
}

// A patient without issued documents: the filter holds the empty entry alone, the grid its
// titles, and a double click opens nothing.
void TstHistorialSET::sinDocumentosNoAbreElVisor() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  ejecutaPrueba(QStringLiteral("DELETE FROM set_paciente"));
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* f = fichaDemo();
  f->BOhistorial_Click();
  QCOMPARE(entradas(f->CBhistorialSET), QStringList{QString()});
  QCOMPARE(f->FGhistorialSET->Rows(), 1);
  ModalesGuionados modales;
  PermisosObservados permisos;
  emit f->FGhistorialSET->cellDoubleClicked(0, 1);
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(permisos.vistos().isEmpty());
}

// The viewer shows the double-clicked row with the record's network number, and steps through
// the list moving the record's row; at either end it says so and stays.
void TstHistorialSET::recorreElHistorialHastaSusBordes() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  historialDemo();
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* f = fichaDemo();
  f->BOhistorial_Click();
  plat::FlexGrid* g = f->FGhistorialSET;
  dialogos.limpia();
  ModalesGuionados modales;
  PermisosObservados permisos;
  QStringList vistos;
  QSize tamano;
  modales.al(QStringLiteral("FReditarHistorial"), [&](QDialog* d) {
    auto* w = static_cast<FReditarHistorial*>(d);
    const auto muestra = [&] {
      vistos << QStringList{w->LBficha->text(),      w->LBfechaConsulta->text(),
                            w->LBtipo->text(),       w->LBnombre->text(),
                            w->LBaclaracion->text(), w->LBprofesional->text(),
                            w->LBglosa->text()}
                    .join(QStringLiteral("|"));
    };
    muestra();
    tamano = w->sizeHint();
    w->BOanterior_Click();
    muestra();
    w->BOanterior_Click();  // on the first row: told, and kept
    muestra();
    for (int i = 0; i < 4; ++i) w->BOsiguiente_Click();
    muestra();
    w->BOsiguiente_Click();  // on the last row: told, and kept
    muestra();
    w->BOaceptar_Click();
    return int(QDialog::Accepted);
  });
  g->setRow(2);
  emit g->cellDoubleClicked(2, 3);
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FReditarHistorial")});
  // Fits a laptop screen.
  QVERIFY(tamano.isValid() && tamano.width() <= 1366 && tamano.height() <= 700);
  QCOMPARE(permisos.ultimaConsulta(),
           (QVariantList{QStringLiteral("medico@demo.cl"), QStringLiteral("FReditarHistorial")}));
  const QString ficha = f->TXfichaRDA->text();
  QVERIFY(!ficha.isEmpty());
  const QString glicemia = ficha + "|25-03-2024|Orden de Examen|GLICEMIA|SI|JUAN PÉREZ SOTO|.";
  const QString control =
      ficha + "|02-11-2024|Citacion a Control|Control|15-11-2024|ANA MUÑOZ VERA|en ayunas";
  const QString perfil = ficha + "|31-12-2023|Orden de Examen|PERFIL LIPÍDICO|SI|ANA MUÑOZ VERA|.";
  QCOMPARE(vistos, (QStringList{glicemia, control, control, perfil, perfil}));
  QCOMPARE(dialogos.textos(), (QStringList{kFin, kFin}));
  // The record's row stays where the viewer left it.
  QCOMPARE(g->Row(), 5);
  QVERIFY(!plat::Ventanas::cargada<FReditarHistorial>());
}

// "Imprimir" hands the shown document to the sheet in print mode, dated as stored (not as the
// set open in the record), its text by the markers of generated names and clarifications.
void TstHistorialSET::reimprimeConLaFechaGuardada_data() {
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<QString>("aclaracion");
  QTest::addColumn<QString>("texto");
  QTest::newRow("todo") << "AMOXICILINA 500 MG"
                        << "1 cada 8 horas / 7 días"
                        << "AMOXICILINA 500 MG\r\n1 cada 8 horas / 7 días\r\n\r\nsi hay fiebre";
  QTest::newRow("sin nombre") << "Ficha Tervalon: 123"
                              << "1 cada 8 horas"
                              << "1 cada 8 horas\r\n\r\nsi hay fiebre";
  QTest::newRow("sin aclaración") << "AMOXICILINA 500 MG"
                                  << "ID Tervalon 77"
                                  << "AMOXICILINA 500 MG\r\nsi hay fiebre";
  QTest::newRow("glosa sola") << "Ficha Tervalon:"
                              << "ID Tervalon"
                              << "si hay fiebre";
  // The markers count only at the start, letter case included.
  QTest::newRow("marcas en medio") << "Ver Ficha Tervalon:"
                                   << "id Tervalon"
                                   << "Ver Ficha Tervalon:\r\nid Tervalon\r\n\r\nsi hay fiebre";
}

void TstHistorialSET::reimprimeConLaFechaGuardada() {
  QFETCH(QString, nombre);
  QFETCH(QString, aclaracion);
  QFETCH(QString, texto);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  ejecutaPrueba(QStringLiteral("DELETE FROM set_paciente"));
  emitido(QStringLiteral("2024-03-25 10:30:00"), QStringLiteral("Receta"), nombre, aclaracion,
          QStringLiteral("si hay fiebre"));
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* f = fichaDemo();
  f->BOnuevoSEThoy_Click();
  f->BOhistorial_Click();
  tv::Sesion::Documento entregado;
  ModalesGuionados modales;
  PermisosObservados permisos;
  modales.al(QStringLiteral("FReditarHistorial"), [&](QDialog* d) {
    static_cast<FReditarHistorial*>(d)->BOimprimeCopia_Click();
    entregado = tv::sesion().documento;
    return int(QDialog::Accepted);
  });
  f->FGhistorialSET->setRow(1);
  emit f->FGhistorialSET->cellDoubleClicked(1, 1);
  QCOMPARE(permisos.ultimaConsulta(),
           (QVariantList{QStringLiteral("medico@demo.cl"), QStringLiteral("FRmiReceta")}));
  QCOMPARE(entregado.gFormularioOrigenReceta, QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(entregado.gTipoDocumento, QStringLiteral("Receta"));
  QCOMPARE(entregado.gTextoAImprimir, texto);
  QCOMPARE(entregado.fecha, QDate(2024, 3, 25));
  QVERIFY(f->LBfechaSET->text() != QStringLiteral("25-03-2024"));
}

// A prescription issued twice in one consultation: each issue is stored (every line its own
// row, also two free texts under the same empty name) and logged, both are listed, newest
// first, and each listed line reprints, read back from the PDF, exactly the paper its issue
// printed, not the text rebuilt from the row.
void TstHistorialSET::cadaEmisionSeGuardaYSeReimprimeIgual_data() {
  QTest::addColumn<QList<LineaReceta>>("primera");
  QTest::addColumn<QList<LineaReceta>>("segunda");
  const LineaReceta paracetamol{QStringLiteral("PARACETAMOL 500 MG COMPRIMIDO"),
                                QStringLiteral("1 comprimido cada 12 horas"),
                                QStringLiteral("por 30 días"), QStringLiteral("Tomar con agua")};
  LineaReceta conLeche = paracetamol;
  conLeche.glosa = QStringLiteral("Tomar con leche");
  const LineaReceta vacia;
  const LineaReceta reposo{{}, {}, {}, QStringLiteral("Reposo relativo")};
  const LineaReceta liquidos{{}, {}, {}, QStringLiteral("Beber líquidos")};
  const LineaReceta dieta{{}, {}, {}, QStringLiteral("Dieta blanda")};
  QTest::newRow("el mismo texto libre")
      << QList<LineaReceta>{paracetamol} << QList<LineaReceta>{paracetamol};
  QTest::newRow("otro texto libre")
      << QList<LineaReceta>{paracetamol} << QList<LineaReceta>{conLeche};
  QTest::newRow("dos textos libres sin medicamento")
      << QList<LineaReceta>{vacia, reposo, liquidos} << QList<LineaReceta>{vacia, reposo, dieta};
}

void TstHistorialSET::cadaEmisionSeGuardaYSeReimprimeIgual() {
  QFETCH(QList<LineaReceta>, primera);
  QFETCH(QList<LineaReceta>, segunda);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  ejecutaPrueba(QStringLiteral("DELETE FROM set_paciente"));
  base.sql(
      QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre) VALUES "
                     "('medico@demo.cl', 'PARACETAMOL 500 MG COMPRIMIDO')"));
  base.sql(
      QStringLiteral("INSERT INTO set_clinicas (setcli_login, setcli_nombre) VALUES "
                     "('medico@demo.cl', 'CLÍNICA SANTA MARÍA')"));
  QTemporaryDir temporal;
  QVERIFY(temporal.isValid());
  plat::Escritorio::setManejador([](const QUrl&) { return true; });
  struct Vuelve {
    ~Vuelve() { plat::Escritorio::setManejador(nullptr); }
  } vuelve;
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* f = fichaDemo();
  tv::sesion().parametros.gRutaTemporal = temporal.path();
  f->BOnuevoSET_Click();
  tv::PanelDocumentos* p = f->documentos();

  // Every sheet printed to the next PDF path; what each print put on paper, by its path.
  QString pdf;
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRmiReceta"), [&](QDialog* d) {
    auto* h = static_cast<tv::FRmiReceta*>(d);
    h->show();
    h->BOimprimir_Click();
    h->BOsalir_Click();
    return int(QDialog::Accepted);
  });
  modales.al(QStringLiteral("DialogoArchivoPdf"), [&](QDialog* d) {
    static_cast<QFileDialog*>(d)->selectFile(pdf);
    return int(QDialog::Accepted);
  });
  const auto emite = [&](const QList<LineaReceta>& lineas, const QString& archivo) {
    for (int k = 0; k < 3; ++k) {
      const LineaReceta l = k < lineas.size() ? lineas[k] : LineaReceta{};
      p->CBmedSET[k]->setCurrentText(l.medicamento);
      p->CBposologiaSET[k]->setCurrentText(l.posologia);
      p->CBplazoSET[k]->setCurrentText(l.plazo);
      p->TXglosaRecetaSET[k]->setText(l.glosa);
    }
    pdf = temporal.filePath(archivo);
    f->BOimprimirSET[3]->click();
    return textoDelPdf(pdf, true);
  };
  const QString papel1 = emite(primera, QStringLiteral("primera.pdf"));
  const QString papel2 = emite(segunda, QStringLiteral("segunda.pdf"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QVERIFY2(!papel1.isEmpty() && !papel2.isEmpty(), "sin PDF");
  const auto lineas = [](const QList<LineaReceta>& ls) {
    int n = 0;
    for (const LineaReceta& l : ls) n += l.glosa.isEmpty() && l.medicamento.isEmpty() ? 0 : 1;
    return n;
  };
  const int items = lineas(primera) + lineas(segunda);
  QCOMPARE(agenda_prueba::cuenta(QStringLiteral("SELECT count(*) FROM set_paciente")), items);
  QCOMPARE(
      agenda_prueba::cuenta(QStringLiteral("SELECT count(DISTINCT set_emision) FROM set_paciente")),
      2);
  QCOMPARE(acciones(QStringLiteral("GRABA Receta")).size(), items);
  // The coded line prints as issued, not as the clarification stored with it.
  if (!primera[0].medicamento.isEmpty()) {
    QVERIFY2(papel1.contains(QStringLiteral("1 COMPRIMIDO CADA 12 HORAS, POR 30 DÍAS.")),
             qPrintable(papel1));
  }

  // The history lists both issues, the second first; each row reprints its own issue's paper.
  plat::FlexGrid* g = f->FGhistorialSET;
  QCOMPARE(g->Rows(), items + 1);
  const int primeraEmision =
      agenda_prueba::cuenta(QStringLiteral("SELECT min(set_emision) FROM set_paciente"));
  QList<int> emisiones;
  for (int r = 1; r < g->Rows(); ++r)
    emisiones << agenda_prueba::cuenta(
        QStringLiteral("SELECT set_emision FROM set_paciente WHERE set_id = ?"),
        {g->texto(r, 0).toInt()});
  QVERIFY2(std::is_sorted(emisiones.rbegin(), emisiones.rend()), "la más nueva primero");
  QStringList copias;
  modales.al(QStringLiteral("FReditarHistorial"), [&](QDialog* d) {
    auto* v = static_cast<FReditarHistorial*>(d);
    for (int r = 1; r < g->Rows(); ++r) {
      if (r > 1) v->BOsiguiente_Click();
      pdf = temporal.filePath(QStringLiteral("copia%1.pdf").arg(r));
      v->BOimprimeCopia_Click();
      copias << textoDelPdf(pdf, true);
    }
    v->BOaceptar_Click();
    return int(QDialog::Accepted);
  });
  g->setRow(1);
  emit g->cellDoubleClicked(1, 1);
  QCOMPARE(copias.size(), items);
  for (int r = 0; r < items; ++r)
    QCOMPARE(copias[r], emisiones[r] == primeraEmision ? papel1 : papel2);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
}

QTEST_MAIN(TstHistorialSET)
#include "tst_historialset.moc"
