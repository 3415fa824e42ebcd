// The document history of the record: the issued documents listed newest first and filtered
// by kind, the viewer stepping through them, and the reprint handed to the printable sheet
// with the document's own date.
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/DocumentosBD.h"
#include "documents/FReditarHistorial.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PermisosObservados.h"
#include "tests/support/Programa.h"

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
  f->BOhistorial_Click();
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

QTEST_MAIN(TstHistorialSET)
#include "tst_historialset.moc"
