// Sick-leave certificates of the record's consultation: saved, changed by number, added with
// another number and deleted, each with its messages, log rows and the record's count; the
// checks that stop a save; a save the database refuses.
#include <QtTest>

#include "comunes/Sesion.h"
#include "documents/FRlicenciamedica.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace documentos_prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRlicenciamedica;

namespace {

const QString kGrabada = QStringLiteral("LICENCIA GRABADA EXITOSAMENTE !");
const QString kActualizada = QStringLiteral("LICENCIA ACTUALIZADA EXITOSAMENTE !");
const QString kEliminada = QStringLiteral("LICENCIA ELIMINADA EXITOSAMENTE !");
const QString kNoGrabada = QStringLiteral("LA LICENCIA QUE TRATA DE ELIMINAR NO HA SIDO GRABADA !");

// The certificates of the consultation on screen (the demo patient has one of another).
int licencias() {
  return cuenta(
      QStringLiteral("SELECT count(*) FROM licencias_consulta WHERE fecha_consulta = "
                     "'2024-10-02 11:15:00'"));
}

void llena(FRlicenciamedica* w, const QString& numero, const QString& dias,
           const QString& motivo = QStringLiteral("Reposo")) {
  w->TXnumero->setText(numero);
  w->TXdias->setText(dias);
  w->TXemision->setDate(QDate(2024, 10, 2));
  w->TXinicio->setDate(QDate(2024, 10, 3));
  w->TXtermino->setDate(QDate(2024, 10, 1));  // before the first day: stored as entered
  w->TXmotivo->setPlainText(motivo);
}

}  // namespace

class TstLicenciaMedica : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void grabaCambiaAgregaYElimina();
  void chequeosDetienenLaGrabacion_data();
  void chequeosDetienenLaGrabacion();
  void rechazoDeLaBaseSeInformaUnaVez();
};

void TstLicenciaMedica::grabaCambiaAgregaYElimina() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* ficha = fichaDemo();
  QCOMPARE(ficha->BOlicencia->text(), QStringLiteral("LM (1)"));
  auto* w = abre<FRlicenciamedica>();
  QCOMPARE(w->FGlicencias->Rows(), 2);
  QCOMPARE(w->FGlicencias->texto(1, 1), QStringLiteral("4512233"));
  QCOMPARE(w->TXnumero->text(), QString());

  // "12abc" is read as 12; a quote in the reason is kept as typed.
  llena(w, QStringLiteral("12abc"), QStringLiteral("5"), QStringLiteral("Reposo 'absoluto'"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kGrabada});
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM licencias_consulta WHERE numero_licencia = 12"));
  QCOMPARE(f.size(), 1);
  QCOMPARE(f.valor(QStringLiteral("ficha_paciente")).toInt(), numeroFichaDemo());
  QCOMPARE(f.valor(QStringLiteral("fecha_consulta")).toDateTime(),
           QDateTime(QDate(2024, 10, 2), QTime(11, 15)));
  QCOMPARE(f.valor(QStringLiteral("numero_licencia")).toInt(), 12);
  QCOMPARE(f.valor(QStringLiteral("fecha_hasta")).toDate(), QDate(2024, 10, 1));
  QCOMPARE(f.valor(QStringLiteral("numero_dias_licencia")).toInt(), 5);
  QCOMPARE(f.texto(QStringLiteral("motivo_licencia")), QStringLiteral("Reposo 'absoluto'"));
  QCOMPARE(acciones(QStringLiteral("CREA LICENCIA")),
           QStringList{QStringLiteral("CREA LICENCIA 9876543-3")});
  QCOMPARE(ficha->BOlicencia->text(), QStringLiteral("LM (2)"));
  // The history, newest consultation first: number, dates, days and reason; the last day's
  // column hidden.
  QCOMPARE(w->FGlicencias->Rows(), 3);
  QCOMPARE(w->FGlicencias->texto(1, 1), QStringLiteral("12"));
  QCOMPARE(w->FGlicencias->texto(1, 2), QStringLiteral("02-10-2024"));
  QCOMPARE(w->FGlicencias->texto(1, 4), QStringLiteral("01-10-2024"));
  QCOMPARE(w->FGlicencias->ColWidth(4), 0);
  QCOMPARE(w->FGlicencias->texto(1, 6), QStringLiteral("Reposo 'absoluto'"));

  // The same number again changes it.
  dialogos.limpia();
  llena(w, QStringLiteral("12"), QStringLiteral("7"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kActualizada});
  QCOMPARE(licencias(), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT numero_dias_licencia FROM licencias_consulta WHERE "
                                 "numero_licencia = 12")),
           7);
  QCOMPARE(acciones(QStringLiteral("CAMBIA LICENCIA")),
           QStringList{QStringLiteral("CAMBIA LICENCIA 9876543-3")});

  // Another number adds a second one to the same consultation.
  dialogos.limpia();
  llena(w, QStringLiteral("13"), QStringLiteral("3"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kGrabada});
  QCOMPARE(licencias(), 2);
  QCOMPARE(ficha->BOlicencia->text(), QStringLiteral("LM (3)"));

  // Opened again, the consultation's first certificate is shown.
  w = abre<FRlicenciamedica>();
  QCOMPARE(w->TXnumero->text(), QStringLiteral("12"));
  QCOMPARE(w->TXdias->text(), QStringLiteral("7"));
  QCOMPARE(w->FGlicencias->Rows(), 4);

  // Deleting: no question and no log row; a number not stored is told.
  const int filasLog = cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente"));
  dialogos.limpia();
  w->TXnumero->setText(QStringLiteral("13"));
  const auto antes = BaseDeDatos::trafico();
  w->BOeliminar_Click();
  // The deletion in its transaction (three round trips), then the list and the record's count
  // in one.
  QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(4));
  QCOMPARE(dialogos.textos(), QStringList{kEliminada});
  QCOMPARE(licencias(), 1);
  QCOMPARE(ficha->BOlicencia->text(), QStringLiteral("LM (2)"));
  QCOMPARE(w->TXnumero->text(), QStringLiteral("13"));
  QCOMPARE(w->FGlicencias->Rows(), 3);
  dialogos.limpia();
  w->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kNoGrabada});
  QCOMPARE(licencias(), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")), filasLog);
}

void TstLicenciaMedica::chequeosDetienenLaGrabacion_data() {
  QTest::addColumn<QString>("numero");
  QTest::addColumn<QString>("dias");
  QTest::addColumn<bool>("otraConsulta");
  QTest::addColumn<QString>("mensaje");
  const QString sinNumero = QStringLiteral("FALTA INDICAR NÚMERO DE LICENCIA MÉDICA");
  QTest::newRow("sin número") << ""
                              << "5" << false << sinNumero;
  QTest::newRow("número de letras") << "abc12"
                                    << "5" << false << sinNumero;
  QTest::newRow("número cero") << "0"
                               << "5" << false << sinNumero;
  QTest::newRow("sin días") << "12"
                            << "" << false << QStringLiteral("FALTA INDICAR NÚMERO DE DÍAS");
  QTest::newRow("consulta sin grabar")
      << "12"
      << "5" << true
      << QStringLiteral("PRIMERO DEBE GRABAR LA CONSULTA ANTES DE AGREGAR UNA LICENCIA MÉDICA");
}

void TstLicenciaMedica::chequeosDetienenLaGrabacion() {
  QFETCH(QString, numero);
  QFETCH(QString, dias);
  QFETCH(bool, otraConsulta);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  tv::FRfichaMedica2024* ficha = fichaDemo();
  if (otraConsulta) ficha->TXhoraConsulta->setTime(QTime(18, 40, 5));
  auto* w = abre<FRlicenciamedica>();
  llena(w, numero, dias);
  const int filasLog = cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QCOMPARE(licencias(), 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")), filasLog);
  QCOMPARE(ficha->BOlicencia->text(), QStringLiteral("LM (1)"));
}

// The database refuses the row: the error is shown once, with no success message; nothing is
// stored or logged and the window keeps what was typed.
void TstLicenciaMedica::rechazoDeLaBaseSeInformaUnaVez() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  base.sql(
      QStringLiteral("ALTER TABLE licencias_consulta ADD CONSTRAINT dias_razonables "
                     "CHECK (numero_dias_licencia < 400)"));
  DialogosGuionados dialogos;
  fichaDemo();
  auto* w = abre<FRlicenciamedica>();
  llena(w, QStringLiteral("44"), QStringLiteral("999"), QStringLiteral("Largo"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(!dialogos.textos()[0].contains(QStringLiteral("EXITOSAMENTE")));
  QCOMPARE(licencias(), 0);
  QCOMPARE(acciones(QStringLiteral("CREA LICENCIA")), QStringList());
  QVERIFY(plat::Ventanas::cargada<FRlicenciamedica>());
  QCOMPARE(w->TXdias->text(), QStringLiteral("999"));
  QCOMPARE(w->TXmotivo->toPlainText(), QStringLiteral("Largo"));
}

QTEST_MAIN(TstLicenciaMedica)
#include "tst_licenciamedica.moc"
