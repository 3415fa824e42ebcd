// The road of the documents as the demo doctor's own login role, from the record's buttons:
// a sick leave for the active consultation, a GES problem added and its notice saved and
// printed to PDF, and a coded exam order saved under its number and written to a spreadsheet.
// The server's row policies and session functions apply to every step.
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/FRagregaGES.h"
#include "documents/FRconstanciaGES.h"
#include "documents/FRexamenesVaresco.h"
#include "documents/FRimprimirGES.h"
#include "documents/FRlicenciamedica.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "shell/FRmenu.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;

// Uses a single long test because each step builds on the session and the open record left by the
// one before.
class TstComoMedico : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }
  void licenciaConstanciaYOrdenDesdeLaFicha();
};

void TstComoMedico::licenciaConstanciaYOrdenDesdeLaFicha() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.escribeAjustesDelPrograma();
  QStringList abiertos;
  // Records each file handed to the desktop instead of opening it. The handler refers to the local
  // list, so the end of the test removes it.
  plat::Escritorio::setManejador([&](const QUrl& u) {
    abiertos << u.toLocalFile();
    return true;
  });
  QTemporaryDir temporal;
  DialogosGuionados dialogos;
  auto* m = prueba::entraPorElMenu(QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
                                   QStringLiteral("Medico.2026"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  // Superusers and roles with BYPASSRLS skip row policies, so the rest of the test would prove
  // nothing about them if the session ran as such a role.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = session_user "
                                 "AND NOT rolsuper AND NOT rolbypassrls")),
           1);
  tv::sesion().parametros.gRutaTemporal = temporal.path();
  auto* ficha = plat::Ventanas::de<tv::FRfichaMedica2024>();
  ficha->TXrut->setText(QStringLiteral("9876543-3"));
  ficha->BOaceptar_Click();
  const QString antes = ficha->BOlicencia->text();
  QCOMPARE(antes, QStringLiteral("LM (1)"));  // a certificate of an earlier consultation

  // The handlers are registered before any button is pressed, because each window is modal and its
  // handler plays the user while it is open. Each cast relies on the name given to al() being that
  // of the window's class.
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRlicenciamedica"), [](QDialog* d) {
    auto* w = static_cast<tv::FRlicenciamedica*>(d);
    w->TXnumero->setText(QStringLiteral("778899"));
    w->TXdias->setText(QStringLiteral("3"));
    w->TXmotivo->setPlainText(QStringLiteral("Lumbago agudo"));
    w->BOgrabar_Click();
    return int(QDialog::Accepted);
  });
  modales.al(QStringLiteral("FRagregaGES"), [](QDialog* d) {
    auto* w = static_cast<tv::FRagregaGES*>(d);
    w->TXbuscado->setText(QStringLiteral("DIABETES MELLITUS TIPO 2"));
    w->BOagregar_Click();
    return int(QDialog::Accepted);
  });
  QString pdf;
  modales.al(QStringLiteral("FRconstanciaGES"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRconstanciaGES*>(d);
    // Looks for the problem by its code in column 1, starting below the heading row. It is the
    // same 7 that the query on constancias_ges expects later.
    for (int r = 1; r < w->FGHges->Rows(); ++r)
      if (w->FGHges->texto(r, 1) == QLatin1String("7")) w->FGHges->setRow(r);
    w->FGHges_Click();
    w->OPfonasa->setChecked(true);
    w->CHcorreoElectronicoNoti->setChecked(true);
    w->BOgrabar_Click();
    return int(QDialog::Accepted);
  });
  modales.al(QStringLiteral("FRimprimirGES"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRimprimirGES*>(d);
    w->show();
    w->BOimprimir_Click();
    // Copied out while the window is at hand; the check on the file comes after the dialogs have
    // ended.
    pdf = w->ultimoPdf();
    return int(QDialog::Accepted);
  });
  QString planilla, numero;
  modales.al(QStringLiteral("FRexamenesVaresco"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRexamenesVaresco*>(d);
    for (int r = 1; r < w->FGHtipos->Rows(); ++r)
      if (w->FGHtipos->texto(r, 1) == QStringLiteral("IMAGENOLOGÍA")) w->FGHtipos->setRow(r);
    w->FGHtipos_Click();
    w->CHexamen[0]->setChecked(true);
    // Setting the box doesn't replace the click handler, so it is called as well. Slot 0 is a
    // heading, whose click ticks the exams of its group; they become the two lines counted at the
    // end.
    w->CHexamen_Click(0);
    // The order must be saved before printing, as an unsaved one is refused. Its number can be
    // read from LBid only after this.
    w->BOaceptar_Click();
    numero = w->LBid->text();
    w->BOimprimir_Click();
    w->BOimprimePagina_Click();
    planilla = w->ultimaPlanilla();
    return int(QDialog::Accepted);
  });

  ficha->BOlicencia_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("LICENCIA GRABADA EXITOSAMENTE !")});
  // The count on the button goes from 1 to 2, so the record refreshed itself after the window
  // closed.
  QCOMPARE(ficha->BOlicencia->text(), QStringLiteral("LM (2)"));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM licencias_consulta WHERE "
                                 "numero_licencia = 778899")),
           1);

  // Forgets the message about the leave, so that the later checks for no messages see only what
  // the GES and exam steps produce.
  dialogos.limpia();
  // Adding the problem comes first, since the notice is then made out for a problem picked from
  // the grid.
  ficha->BOagregarGES_Click();
  ficha->BOconstanciaGES_Click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM constancias_ges WHERE codigo_ges = 7 AND "
                                 "login = 'medico@demo.cl' AND rut_notifica > 0")),
           1);
  // The PDF must have been named, have contents and have been passed to the desktop under that
  // same path.
  QVERIFY(!pdf.isEmpty() && QFileInfo(pdf).size() > 0 && abiertos.contains(pdf));
  QCOMPARE(acciones(QStringLiteral("IMPRIME CONSTANCIA GES")).size(), 1);

  ficha->BOordenExamenCodificada_Click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(numero, QStringLiteral("1"));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM examenes_varesco_paciente WHERE "
                                 "id_examen = 1 AND login = 'medico@demo.cl'")),
           2);
  // C13 is the first line of the order on the sheet and holds the heading of the group. It is read
  // back from the file written, not from the window.
  QCOMPARE(ValorCelda(LeeLibro(planilla), QStringLiteral("C13")), QStringLiteral("ECOGRAFÍA"));
  // Also fixes the order and that each window opened once. FRimprimirGES comes right after
  // FRconstanciaGES although no button of the record was pressed for it.
  QCOMPARE(modales.abiertas(), (QStringList{"FRlicenciamedica", "FRagregaGES", "FRconstanciaGES",
                                            "FRimprimirGES", "FRexamenesVaresco"}));
  plat::Escritorio::setManejador(nullptr);
}

QTEST_MAIN(TstComoMedico)
#include "tst_comomedico.moc"
