// Loading a patient into the clinical record: the RUT check and its dotted text, a known
// patient of the network with all his data, codes chosen by code, photo, sick-leave count and
// access log; a new record prefilled from the master register; other networks' records kept
// out; the first doctor of a new record.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "record/FRasignaLoginPaciente.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

// Shared entry to the record window for a login and a level. Tests that need the first-doctor
// choice call it with a level other than MEDICO; the rest go through abreMedico.
FRfichaMedica2024* abre(const QString& login, const QString& nivel) {
  return ficha_prueba::abreFicha(login, nivel);
}

FRfichaMedica2024* abreMedico() {
  return abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
}

// Fills the RUT box and runs the accept handler directly, without a mouse event. The whole load
// has happened when it returns, so a test can check the window on the next line without waiting.
// Since no click is sent, a disabled button would not stop it: after a first patient, call
// BOcancelar_Click before the next carga, as the tests below do.
void carga(FRfichaMedica2024* w, const QString& rut) {
  w->TXrut->setText(rut);
  w->BOaceptar_Click();
}

// Reads the whole access log, oldest first, one string per row as record|action|login|computer, so
// that a test can compare rows with plain text or just count them. The four values go into a
// single arg() call, which replaces all the places in one pass; a percent sign inside a stored
// value is therefore not taken for a placeholder.
QStringList accesos() {
  QStringList r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(QStringLiteral(
           "SELECT ficha_paciente, accion, login, nombre_computador FROM log_ficha_paciente "
           "ORDER BY id")))
    r << QStringLiteral("%1|%2|%3|%4")
             .arg(f.value(0).toString(), f.value(1).toString(), f.value(2).toString(),
                  f.value(3).toString());
  return r;
}

// Looks up the record id by RUT and network, since the same RUT may have a record in more than one
// network. It borrows cuenta to read one integer, which here is an id and not a count.
int fichaDe(int rut, const QString& red = QStringLiteral("Red Demo")) {
  return cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = ? "
                               "AND rda_nombre = ?"),
                {rut, red});
}

// The window still waits for a RUT.
void sigueVacia(FRfichaMedica2024* w) {
  // A failed QVERIFY or QCOMPARE returns from this helper only, not from the test that called it.
  // The test is still marked as failed, but its next lines run.
  QVERIFY(w->TXrut->isEnabled());
  QVERIFY(w->BOaceptar->isEnabled());
  QCOMPARE(w->RutPaciente(), QStringLiteral("0"));
  QVERIFY(!w->FrameNombre->isEnabled());
}

}  // namespace

class TstCargaPaciente : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init and cleanup around each test function and around each row of a data-driven
  // one. Session and current patient are global to the program, so without this a test would start
  // with what the previous one left. Tests that loop over cases or hold several blocks must call
  // reiniciaPrograma themselves between them.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void rutMalIngresado_data();
  void rutMalIngresado();
  void rutValidoSeEscribeConPuntos_data();
  void rutValidoSeEscribeConPuntos();
  void pacienteConocidoCargaTodo();
  void pacienteSinConsultasNiLicencias();
  void registroDeOtraRedNoSeCarga();
  void nuevoDesdeMaestro();
  void nuevoFueraDelMaestroTomaElCentro();
  void orientacionDesconocidaSeReescribe();
  void codigoDesconocidoCargaElCampoVacio();
  void fotoDelAlmacen();
  void buscaNumeroFichaDeLaRed();
  void primerMedico();
  void segundaFichaLeeSoloLoDelPaciente();
};

// The rows follow the order in which the checks answer: length first, then form, then the check
// digit. The empty text and "12345-", with six characters, get the length message although their
// form is wrong too; "123456789" is long enough and fails for its missing hyphen.
void TstCargaPaciente::rutMalIngresado_data() {
  QTest::addColumn<QString>("rut");
  QTest::addColumn<QString>("mensaje");
  const QString corto = QStringLiteral("El RUT ingresado es muy corto, mínimo 7 dígitos");
  const QString forma = QStringLiteral(
      "El RUT está mal ingresado, la forma correcta es por ejemplo: 12345678-K, sin puntos y con "
      "un guión antes del digito verificador");
  QTest::newRow("seis caracteres") << QStringLiteral("12345-") << corto;
  QTest::newRow("vacío") << QString() << corto;
  QTest::newRow("sin guión") << QStringLiteral("123456789") << forma;
  QTest::newRow("con puntos") << QStringLiteral("1.234.56-4") << forma;
  QTest::newRow("letras y comillas") << QStringLiteral("12'4567-4") << forma;
  // Well formed, so only the digit can fail. For 1234567 the modulo 11 sum is
  // 7x2+6x3+5x4+4x5+3x6+2x7+1x2 = 106, the remainder is 7, and 11-7 gives 4, not 9.
  QTest::newRow("dígito errado") << QStringLiteral("1234567-9") << QStringLiteral("RUT erróneo");
}

void TstCargaPaciente::rutMalIngresado() {
  QFETCH(QString, rut);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  carga(w, rut);
  // Comparing the whole list proves that one message appeared and no second one after it: the
  // first failed check ends the attempt.
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  // The rejected text must stay as typed, so that the user can correct it instead of typing it
  // again.
  QCOMPARE(w->TXrut->text(), rut);
  sigueVacia(w);
  QVERIFY(accesos().isEmpty());
}

void TstCargaPaciente::rutValidoSeEscribeConPuntos_data() {
  QTest::addColumn<QString>("rut");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("numero");
  QTest::addColumn<QString>("digito");
  // Nine characters mean seven digits, a hyphen and the check digit; the dots go after the first
  // and the fourth digit.
  QTest::newRow("9 caracteres") << "1234567-4"
                                << "1.234.567-4"
                                << "1234567"
                                << "4";
  QTest::newRow("10 caracteres") << "12345678-5"
                                 << "12.345.678-5"
                                 << "12345678"
                                 << "5";
  // Valid although short: for 123456 the sum is 12+15+16+15+12+7 = 77, a multiple of 11, so the
  // digit is 0. Text of this length gets no dots.
  QTest::newRow("8 caracteres queda igual") << "123456-0"
                                            << "123456-0"
                                            << "123456"
                                            << "0";
  // For 10000013 the sum is 3x2+1x3+1x3 = 12, the remainder is 1, and 11-1 = 10 is written as K.
  // The lower-case letter is accepted and kept as typed, both in the text and in VrutPaciente.
  QTest::newRow("k minúscula") << "10000013-k"
                               << "10.000.013-k"
                               << "10000013"
                               << "k";
  // Here a wrong digit is replaced, not refused. For 80000000 the sum is 8x3 = 24, the remainder
  // is 2 and the digit is 9, so the typed 1 becomes 9 without a message. Compare "1234567-9" in
  // the rejected rows, which does get the error.
  QTest::newRow("provisorio toma su dígito") << "80000000-1"
                                             << "80.000.000-9"
                                             << "80000000"
                                             << "9";
  QTest::newRow("cero a la izquierda") << "01234567-4"
                                       << "12.345.67-4"
                                       << "1234567"
                                       << "4";
}

void TstCargaPaciente::rutValidoSeEscribeConPuntos() {
  QFETCH(QString, rut);
  QFETCH(QString, texto);
  QFETCH(QString, numero);
  QFETCH(QString, digito);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  carga(w, rut);
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(w->TXrut->text(), texto);
  // The longest dotted text, "12.345.678-5", has 12 characters. QLineEdit cuts text beyond its
  // maximum length, so a lower limit would lose the end of the RUT when the dots are added.
  QCOMPARE(w->TXrut->maxLength(), 12);
  QCOMPARE(w->RutPaciente(), numero);
  QCOMPARE(w->VrutPaciente(), digito);
  // The number is held twice, by the window and by the global current patient; both must change
  // together.
  QCOMPARE(tv::PacienteDeLaFicha().rut, numero);
  // None of them has a record in the demo network: a new record, nothing logged.
  QVERIFY(!w->TXrut->isEnabled());
  QVERIFY(!w->BOaceptar->isEnabled());
  QVERIFY(w->FrameNombre->isEnabled());
  QVERIFY(!w->BOeliminar->isEnabled());
  QVERIFY(w->pacienteAbierto().vacia());
  QVERIFY(accesos().isEmpty());
}

void TstCargaPaciente::pacienteConocidoCargaTodo() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  carga(w, QStringLiteral("9876543-3"));
  QVERIFY(dialogos.textos().isEmpty());
  // The id is given by the database, so it is read back from there; the check that it is above 0
  // keeps the later comparisons from passing on a record that was not found.
  const int ficha = fichaDe(9876543);
  QVERIFY(ficha > 0);
  QCOMPARE(w->TXrut->text(), QStringLiteral("9.876.543-3"));
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  QCOMPARE(w->TXnombre->text(), QStringLiteral("PEDRO SILVA MORALES"));
  QCOMPARE(w->TXnombreSocial->text(), QString());
  QCOMPARE(w->TXfecnac->date(), QDate(1975, 6, 14));
  // The age changes with the day the test runs, so only its unit is checked.
  QVERIFY(w->LBedad1->text().contains(QStringLiteral("años")));
  QCOMPARE(w->TXdireccion->text(), QStringLiteral("AV. PROVIDENCIA 1234"));
  QCOMPARE(w->TXcomuna->text(), QStringLiteral("PROVIDENCIA"));
  QCOMPARE(w->TXocupacion->text(), QStringLiteral("CONTADOR"));
  QCOMPARE(w->TXfichaHistorica->text(), QStringLiteral("A-102"));
  QCOMPARE(w->TXfichaRDA->text(), QStringLiteral("1"));
  QCOMPARE(w->TXemail->text(), QStringLiteral("psilva@correo.cl"));
  QCOMPARE(w->TXtelefono1->text(), QStringLiteral("+56 9 3333 4444"));
  QCOMPARE(w->TXfecIng->date(), QDate(2023, 3, 1));
  QCOMPARE(w->TXantecedentes->toPlainText(),
           QStringLiteral("HIPERTENSIÓN ARTERIAL EN TRATAMIENTO."));
  // A zero and an empty value are different answers: the first count shows "0", while the next two
  // stay blank and must not turn into "0".
  QCOMPARE(w->TXgestaciones->text(), QStringLiteral("0"));
  QCOMPARE(w->TXpartos->text(), QString());
  QCOMPARE(w->TXabortos->text(), QString());
  QCOMPARE(w->LBlogin_paciente->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->COtiposDeSangre->currentText(), QStringLiteral("O+"));
  // Coded data: the item of the stored code is chosen.
  QCOMPARE(w->COsexo->codigo().toString(), QStringLiteral("M"));
  QCOMPARE(w->COeCivil->codigo().toInt(), 3);
  QCOMPARE(w->COeCivil->currentText(), QStringLiteral("CASADO(A)"));
  QCOMPARE(w->COregiones->codigo().toInt(), 13);
  QCOMPARE(w->COtabaco->codigo().toInt(), 3);
  QCOMPARE(w->COoh->codigo().toInt(), 3);
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("FONASA"));
  // The expected code is taken from the patient's own row, so the test does not depend on how the
  // catalogue is numbered.
  QCOMPARE(w->COprevisiones->codigo().toInt(),
           cuenta(QStringLiteral("SELECT codigo_prevision FROM ficha_paciente WHERE "
                                 "ficha_paciente = ?"),
                  {ficha}));
  QCOMPARE(w->CodigoOrientacionSexual, QStringLiteral("M"));
  // One certificate; no photo stored.
  QCOMPARE(w->BOlicencia->text(), QStringLiteral("LM (1)"));
  QCOMPARE(w->LBnombreImagen->text(), QString());
  QVERIFY(w->ImagenActual->pixmap().isNull());
  // Known-patient state.
  QVERIFY(!w->TXrut->isEnabled());
  QVERIFY(!w->BObuscar->isEnabled());
  QVERIFY(w->BOeliminar->isEnabled());
  QVERIFY(w->FrameIdentificacion->isEnabled());
  // Qt reports a child as not visible while its window is not shown, so the frame's own visibility
  // can only be asked for when the window is on screen.
  QVERIFY(w->FrameIdentificacion->isVisible() || !w->isVisible());
  // The record log knows the patient, and the access is logged once.
  QCOMPARE(tv::PacienteDeLaFicha().ficha, qint64(ficha));
  QCOMPARE(tv::PacienteDeLaFicha().vrut, QStringLiteral("3"));
  QCOMPARE(accesos(),
           QStringList{QStringLiteral("%1|ACCESO 9876543-3|medico@demo.cl|PC-PRUEBA").arg(ficha)});
  // "Cancelar" lets the next patient in; the access is logged again for him.
  w->BOcancelar_Click();
  // "0" is the mark for no patient. Cancelling must reset the global patient as well as the
  // window, or code that reads it would still see the previous person.
  QCOMPARE(tv::PacienteDeLaFicha().rut, QStringLiteral("0"));
  carga(w, QStringLiteral("14222333-3"));
  QCOMPARE(w->TXnombre->text(), QStringLiteral("ROSA CASTILLO NUÑEZ"));
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("ISAPRE"));
  QCOMPARE(w->TXpartos->text(), QStringLiteral("2"));
  QCOMPARE(w->BOlicencia->text(), QStringLiteral("LM"));
  // One row for each load: two patients, two rows. Cancelling adds none.
  QCOMPARE(accesos().size(), 2);
  QVERIFY(accesos().last().contains(QStringLiteral("ACCESO 14222333-3")));
}

void TstCargaPaciente::pacienteSinConsultasNiLicencias() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  // A patient with a record but nothing to count or open: the load still succeeds and is logged,
  // while the controls of the active consultation stay disabled.
  carga(w, QStringLiteral("11222333-9"));
  QCOMPARE(w->TXnombre->text(), QStringLiteral("MARÍA GONZÁLEZ ROJAS"));
  QCOMPARE(w->BOlicencia->text(), QStringLiteral("LM"));
  QVERIFY(!w->FrameConsultaActiva->isEnabled());
  QVERIFY(!w->BOnuevoSET->isEnabled());
  QVERIFY(!w->SSset->isEnabled());
  QCOMPARE(accesos().size(), 1);
}

void TstCargaPaciente::registroDeOtraRedNoSeCarga() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // Same RUT as the patient typed below, but under another network. The row has a name, so if it
  // leaked into the load TXnombre would show it.
  base.sql(QStringLiteral(
      "INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, nombre_paciente, "
      "sexo, codigo_ecivil, codigo_tabaco, codigo_oh) VALUES ('Otra Red', 12345678, '5', "
      "'AJENO DE OTRA RED', 'M', 1, 1, 1)"));
  auto* w = abreMedico();
  carga(w, QStringLiteral("12345678-5"));
  // The window must be in the same state as for a RUT with no record: no patient open, nothing to
  // delete, nothing logged.
  QVERIFY(w->pacienteAbierto().vacia());
  QCOMPARE(w->TXnombre->text(), QString());
  QCOMPARE(w->LBidSistema->text(), QString());
  QVERIFY(!w->BOeliminar->isEnabled());
  QVERIFY(accesos().isEmpty());
  // Nor does the record-number lookup pick it up.
  w->BuscaNumeroFicha();
  QCOMPARE(w->LBidSistema->text(), QString());
}

void TstCargaPaciente::nuevoDesdeMaestro() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  carga(w, QStringLiteral("16111222-4"));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(w->TXnombre->text(), QStringLiteral("CAROLINA FUENTES DIAZ"));
  QCOMPARE(w->TXdireccion->text(), QStringLiteral("SUECIA 321"));
  QCOMPARE(w->CodigoOrientacionSexual, QStringLiteral("F"));
  QCOMPARE(w->COsexo->codigo().toString(), QStringLiteral("F"));
  // The prefill leaves only the patient's region in the list, instead of choosing it among all of
  // them.
  QCOMPARE(w->COregiones->count(), 1);
  QCOMPARE(w->COregiones->codigo().toInt(), 13);
  QCOMPARE(w->COregiones->currentText(), QStringLiteral("METROPOLITANA"));
  // Same region as the centre: the centre's comuna.
  QCOMPARE(w->TXcomuna->text(), QStringLiteral("PROVIDENCIA"));
  QCOMPARE(w->LBlogin_paciente->text(), QStringLiteral("medico@demo.cl"));
  QVERIFY(w->FrameNombre->isEnabled());
  QVERIFY(w->BOgrabar->isEnabled());
  QVERIFY(!w->BOeliminar->isEnabled());
  // The access log is about existing records; a prefilled one has not been saved yet, so it has no
  // id to log.
  QVERIFY(accesos().isEmpty());

  // Another region: no comuna offered. Then a known patient after "Cancelar" gets his own
  // region although the prefill left a single one in the list.
  w->BOcancelar_Click();
  carga(w, QStringLiteral("15333444-7"));
  // Region 9 differs from the centre's 13. Offering the centre's comuna here would pair a comuna
  // with a region it does not belong to.
  QCOMPARE(w->COregiones->codigo().toInt(), 9);
  QCOMPARE(w->TXcomuna->text(), QString());
  w->BOcancelar_Click();
  carga(w, QStringLiteral("9876543-3"));
  QCOMPARE(w->COregiones->codigo().toInt(), 13);
  // Requires the full list to be loaded again. With the single region 9 left from the previous
  // patient, code 13 could not be chosen.
  QVERIFY(w->COregiones->count() > 1);

  // A register entry without its sex code: the record opens with no choice made, and the
  // program goes on.
  base.sql(QStringLiteral("UPDATE maestro SET mae_sexo = '' WHERE mae_rut = 16111222"));
  w->BOcancelar_Click();
  // terminaElPrograma runs the load and gives a value if the program was ended during it; an empty
  // result means it went on. The same wrapper is used below wherever a load might end the program.
  QVERIFY(!terminaElPrograma([&] { carga(w, QStringLiteral("16111222-4")); }).has_value());
  QCOMPARE(w->TXnombre->text(), QStringLiteral("CAROLINA FUENTES DIAZ"));
  // Index -1 is how QComboBox says that no item is chosen. Falling back to the first item would
  // record a sex that nobody entered.
  QCOMPARE(w->COsexo->currentIndex(), -1);
  QVERIFY(dialogos.textos().isEmpty());
}

void TstCargaPaciente::nuevoFueraDelMaestroTomaElCentro() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  // This RUT is neither in the demo network nor in the master register, so the name stays blank
  // and region and comuna both come from the centre.
  carga(w, QStringLiteral("12345678-5"));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(w->TXnombre->text(), QString());
  QCOMPARE(w->TXcomuna->text(), QStringLiteral("PROVIDENCIA"));
  QCOMPARE(w->COregiones->count(), 1);
  QCOMPARE(w->COregiones->currentText(), QStringLiteral("METROPOLITANA"));
  QCOMPARE(w->COregiones->codigo().toInt(), 13);
}

void TstCargaPaciente::orientacionDesconocidaSeReescribe() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  const int ficha = fichaDe(9876543);
  // Two unusual values in one row: a sex code the program does not know and region number 0.
  // Neither may raise a message.
  base.sql(QStringLiteral("UPDATE ficha_paciente SET sexo = 'Z', reg_numero = 0 WHERE "
                          "ficha_paciente = ?"),
           {ficha});
  auto* w = abreMedico();
  carga(w, QStringLiteral("9876543-3"));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(w->CodigoOrientacionSexual, QStringLiteral("X"));
  QCOMPARE(w->COsexo->codigo().toString(), QStringLiteral("X"));
  // No save is called in this test, so the load itself writes the replacement: Z in the row
  // becomes X both on the screen and in the database.
  QCOMPARE(base.valor(QStringLiteral("SELECT sexo FROM ficha_paciente WHERE ficha_paciente = ?"),
                      {ficha})
               .toString(),
           QStringLiteral("X"));
  // Region 0: the list stays where it was.
  QCOMPARE(w->COregiones->currentIndex(), 0);
}

// A stored code missing from its catalogue: the record loads with that field empty and says
// so, the program goes on, and the save refuses to write the empty field over the stored code.
void TstCargaPaciente::codigoDesconocidoCargaElCampoVacio() {
  // One case for each coded column: the column to spoil, the message expected and the combo that
  // must end up empty.
  struct Caso {
    const char* columna;
    QString mensaje;
    // A function and not a widget, because each case opens a new window. The lambdas below name
    // QComboBox* as their return type since a function pointer needs that exact type, and they
    // capture nothing, without which they would not convert.
    QComboBox* (*combo)(FRfichaMedica2024*);
  };
  const QString vacio = FRfichaMedica2024::kCampoVacio;
  const QList<Caso> casos = {
      {"codigo_ecivil",
       QStringLiteral("No fue posible encontrar el código de estado civil 99, informa a soporte."),
       [](FRfichaMedica2024* w) -> QComboBox* { return w->COeCivil; }},
      {"codigo_tabaco",
       QStringLiteral(
           "No fue posible encontrar el código de consumo de tabaco 99, informa a soporte."),
       [](FRfichaMedica2024* w) -> QComboBox* { return w->COtabaco; }},
      {"codigo_oh",
       QStringLiteral("No fue posible encontrar el código de OH 99, informa a soporte."),
       [](FRfichaMedica2024* w) -> QComboBox* { return w->COoh; }},
      {"codigo_prevision",
       QStringLiteral("El código de previsión 99, no fue posible encontrarlo. Informa a soporte."),
       [](FRfichaMedica2024* w) -> QComboBox* { return w->COprevisiones; }},
  };
  for (const Caso& c : casos) {
    // init does not run between turns of this loop, so the program is reset here. The database and
    // the scripted dialogs are local to the turn and start afresh as well.
    reiniciaPrograma();
    BaseDePrueba base;
    base.conectaPrograma();
    cargaDemo(base);
    DialogosGuionados dialogos;
    // Column names come from this file only.
    const QString columna = QLatin1String(c.columna);
    // A column name cannot be a bound parameter, so it is put into the text. Only one column is
    // spoiled per turn, so that only one message can come.
    base.sql(QStringLiteral("UPDATE ficha_paciente SET %1 = 99 WHERE rut_paciente = 9876543")
                 .arg(columna));
    auto* w = abreMedico();
    const auto fin = terminaElPrograma([&] { carga(w, QStringLiteral("9876543-3")); });
    // The cases are not data rows, so the column name is the failure text that tells which of them
    // broke.
    QVERIFY2(!fin.has_value(), c.columna);
    QCOMPARE(dialogos.textos(), QStringList{c.mensaje + vacio});
    QVERIFY(!w->descargado());
    QCOMPARE(c.combo(w)->currentIndex(), -1);
    QCOMPARE(w->TXnombre->text(), QStringLiteral("PEDRO SILVA MORALES"));
    // An unknown code does not stop the load halfway: the name is shown and the access is logged
    // as for a complete record.
    QCOMPARE(accesos().size(), 1);
    // Empties the list of messages first, so that the count after the save covers the save alone
    // and not the warning from the load.
    dialogos.limpia();
    QVERIFY2(!w->GrabaFichaPaciente(), c.columna);
    QCOMPARE(dialogos.textos().size(), 1);
    // 99 must still be there. Writing the empty combo would lose the only trace of which code the
    // patient had.
    QCOMPARE(base.valor(QStringLiteral("SELECT %1 FROM ficha_paciente WHERE rut_paciente = "
                                       "9876543")
                            .arg(columna))
                 .toInt(),
             99);
  }
}

void TstCargaPaciente::fotoDelAlmacen() {
  BaseDePrueba base;
  FtpDePrueba ftp;
  // Its folder is deleted with everything in it when the test ends, so downloaded copies do not
  // reach another test.
  QTemporaryDir tmp;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // Taken by reference: the window reads the global session, so a copy would leave its parameters
  // unchanged. They are set before the window is opened.
  tv::Sesion& s = tv::sesion();
  s.parametros.gRutaTemporal = tmp.path();
  s.parametros.gServidorFTP = ftp.urlBase() + ftp.carpeta() + QLatin1Char('/');
  s.parametros.gUsuarioFTP = ftp.usuario();
  s.parametros.gClaveFTP = ftp.clave();
  QDir(ftp.carpetaLocal()).mkpath(QStringLiteral("imagenes"));
  // The size is what identifies the picture later: 40x30 is this one and 20x10 is the second
  // patient's.
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::darkGreen);
  QVERIFY(img.save(ftp.carpetaLocal() + QStringLiteral("/imagenes/imagen_1.jpg"), "JPG"));
  base.sql(
      QStringLiteral("UPDATE ficha_paciente SET foto = 'imagen_1.jpg' WHERE rut_paciente = "
                     "9876543"));
  // A name that tries to leave the folders is cut to its last part; the store lacks it at
  // first.
  base.sql(
      QStringLiteral("UPDATE ficha_paciente SET foto = '../../otra.jpg' WHERE rut_paciente "
                     "= 14222333"));
  auto* w = abreMedico();
  carga(w, QStringLiteral("9876543-3"));
  QCOMPARE(w->LBnombreImagen->text(), QStringLiteral("imagen_1.jpg"));
  QCOMPARE(w->ImagenActual->pixmap().size(), QSize(40, 30));
  // The download is kept in the temporary folder under the stored name with "tmp_" in front.
  QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("tmp_imagen_1.jpg"))));
  QVERIFY(w->BOgrabar->isEnabled());
  QVERIFY(w->BOcancelar->isEnabled());

  w->BOcancelar_Click();
  // Without clearing the picture on cancel, the next patient, whose photo is not found, would be
  // shown with this one's face.
  QVERIFY(w->ImagenActual->pixmap().isNull());
  carga(w, QStringLiteral("14222333-3"));
  QVERIFY(w->ImagenActual->pixmap().isNull());
  // A failed download leaves no file behind and raises no message, and the load goes on to log the
  // access.
  QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("tmp_otra.jpg"))));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(accesos().size(), 2);
  // Once the images folder has it, that is the file shown: the cut name in that folder.
  QVERIFY(
      img.scaled(20, 10).save(ftp.carpetaLocal() + QStringLiteral("/imagenes/otra.jpg"), "JPG"));
  w->BOcancelar_Click();
  carga(w, QStringLiteral("14222333-3"));
  // The earlier failure is not remembered: loading the same patient again asks the store again.
  QCOMPARE(w->ImagenActual->pixmap().size(), QSize(20, 10));
  QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("tmp_otra.jpg"))));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstCargaPaciente::buscaNumeroFichaDeLaRed() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abreMedico();
  carga(w, QStringLiteral("12345678-5"));
  QCOMPARE(w->LBidSistema->text(), QString());
  // The record now exists (as a save leaves it): the lookup shows its numbers.
  const int ficha =
      prueba::escalarPrueba(QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, "
                                           "vrut_paciente, nombre_paciente, ficha_historica, "
                                           "rda_ficha) VALUES ('Red Demo', 12345678, '5', 'NUEVO', "
                                           "'H-7', 9) RETURNING ficha_paciente"))
          .toInt();
  // Called on the window that is already open, with no new load. It fills the two record numbers
  // and the id, and also hands the id to the global patient, which had none while the record was
  // new.
  w->BuscaNumeroFicha();
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  QCOMPARE(w->TXfichaHistorica->text(), QStringLiteral("H-7"));
  QCOMPARE(w->TXfichaRDA->text(), QStringLiteral("9"));
  QCOMPARE(tv::PacienteDeLaFicha().ficha, qint64(ficha));
}

void TstCargaPaciente::primerMedico() {
  // A user whose level is not "MEDICO", in a network with one professional counted, gets him
  // without a dialog.
  {
    // Each block has its own database, dialogs and windows, which are gone before the next begins.
    BaseDePrueba base;
    base.conectaPrograma();
    cargaDemo(base);
    DialogosGuionados dialogos;
    ModalesGuionados modales;
    // Checks the ground the case stands on: if the demo data gained a second professional, the
    // dialog would open and the failure would point to the wrong place.
    QCOMPARE(cuenta(QStringLiteral("SELECT COUNT(*) FROM vprofesionalesconhorarioycentro WHERE "
                                   "rda_nombre = 'Red Demo'")),
             1);
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("SUPERUSUARIO"));
    carga(w, QStringLiteral("12345678-5"));
    QCOMPARE(w->LBlogin_paciente->text(), QStringLiteral("medico@demo.cl"));
    QVERIFY(modales.abiertas().isEmpty());
    // Joined into one string so that a failure prints the unexpected messages.
    QCOMPARE(dialogos.textos().join(QLatin1Char('|')), QString());
  }
  // With two counted the dialog lists the network's professionals; a double click assigns.
  {
    reiniciaPrograma();
    BaseDePrueba base;
    base.conectaPrograma();
    cargaDemo(base);
    DialogosGuionados dialogos;
    ModalesGuionados modales;
    // Two counted professionals (the view's other columns do not matter here).
    base.sql(QStringLiteral("DROP VIEW vprofesionalesconhorarioycentro CASCADE"));
    base.sql(
        QStringLiteral("CREATE VIEW vprofesionalesconhorarioycentro AS SELECT v.* FROM "
                       "(SELECT 1 AS codigo_profesional, 'Red Demo'::citext AS rda_nombre "
                       "UNION ALL SELECT 2, 'Red Demo') v; "
                       "GRANT SELECT ON vprofesionalesconhorarioycentro TO tv_usuarios"));
    // The answer must be registered before carga, since the dialog opens inside that call.
    modales.al(QStringLiteral("FRasignaLoginPaciente"), [](QDialog* d) {
      auto* a = static_cast<tv::FRasignaLoginPaciente*>(d);
      // QVERIFY and QCOMPARE contain a bare return, which does not compile in a function that
      // returns int. The inner lambda returns nothing, so they can be used there; if one fails,
      // the lines after it still choose a row and close the dialog.
      [&] {
        QVERIFY(a->FGHbuscado->Rows() >= 2);
        QCOMPARE(a->FGHbuscado->texto(1, 5), QStringLiteral("medico@demo.cl"));
        QCOMPARE(a->LBaviso->text(),
                 QStringLiteral("Selecciona el profesional que motiva la creación de esta ficha."));
      }();
      // The double-click handler takes the current row, so the row is set first.
      a->FGHbuscado->setRow(1);
      a->FGHbuscado_DblClick();
      return int(QDialog::Accepted);
    });
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("SUPERUSUARIO"));
    carga(w, QStringLiteral("12345678-5"));
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRasignaLoginPaciente")});
    QCOMPARE(w->LBlogin_paciente->text(), QStringLiteral("medico@demo.cl"));
  }
  // Nobody counted: told, the first doctor stays empty and the program goes on.
  {
    reiniciaPrograma();
    BaseDePrueba base;
    base.conectaPrograma();
    cargaDemo(base);
    DialogosGuionados dialogos;
    // Without working hours no professional is counted, although the professionals themselves
    // still exist.
    base.sql(QStringLiteral("DELETE FROM horario_profesionales"));
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("SUPERUSUARIO"));
    const auto fin = terminaElPrograma([&] { carga(w, QStringLiteral("12345678-5")); });
    QVERIFY(!fin.has_value());
    QCOMPARE(
        dialogos.textos(),
        QStringList{QStringLiteral("Oops !, no pudimos encontrar médicos en la Red de atención")});
    QVERIFY(!w->descargado());
    QCOMPARE(w->LBlogin_paciente->text(), QString());
  }
}

// QTEST_MAIN supplies main(), and the included moc file holds the meta-object code for the class
// declared in this source. The last test can be defined below them because the class already
// declares its slot.
QTEST_MAIN(TstCargaPaciente)
#include "tst_cargapaciente.moc"

// Opening a record costs few round trips, and a second patient, in the same window or in a new
// one, reads again only what depends on the patient: the coded lists and the user's own row
// are kept for the session, and the combos still offer and choose them.
void TstCargaPaciente::segundaFichaLeeSoloLoDelPaciente() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // The counter only grows, so each measurement is the difference between two readings.
  const auto idas = [] { return BaseDeDatos::trafico().idasYVueltas; };
  // Read before any measurement starts, and used at the end to prove that the kept list is
  // complete.
  const int estadosCiviles = cuenta(QStringLiteral("SELECT count(*) FROM sp_traeestadocivil()"));
  auto* w = abreMedico();
  // The first load fills what is kept for the session and is not measured. The cancel also comes
  // before the reading, so its cost stays out of the figure.
  carga(w, QStringLiteral("9876543-3"));
  w->BOcancelar_Click();
  qint64 antes = idas();
  carga(w, QStringLiteral("14222333-3"));
  const qint64 mismaVentana = idas() - antes;
  // The patient row, then one flight for what the record shows next, then the few reads that
  // depend on what came back, and the access log.
  QVERIFY2(mismaVentana <= 6, qPrintable(QString::number(mismaVentana)));
  QCOMPARE(w->TXnombre->text(), QStringLiteral("ROSA CASTILLO NUÑEZ"));
  plat::Ventanas::descarga(w);
  // No event loop runs inside a test, so deletions that were put off are carried out here by hand.
  // After this line w must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  antes = idas();
  auto* otra = plat::Ventanas::de<FRfichaMedica2024>();
  carga(otra, QStringLiteral("9876543-3"));
  const qint64 nuevaVentana = idas() - antes;
  // A new window adds its own opening (permission, colours, zoom) to the same flights.
  QVERIFY2(nuevaVentana <= 8, qPrintable(QString::number(nuevaVentana)));
  // The list comes from the session and not from a new query, so it must have as many items as the
  // catalogue, not just the one that is chosen.
  QCOMPARE(otra->COeCivil->count(), estadosCiviles);
  QCOMPARE(otra->COeCivil->currentText(), QStringLiteral("CASADO(A)"));
  QCOMPARE(otra->COsexo->codigo().toString(), QStringLiteral("M"));
  QCOMPARE(otra->COregiones->codigo().toInt(), 13);
  QCOMPARE(otra->COtabaco->codigo().toInt(), 3);
  QCOMPARE(otra->COoh->codigo().toInt(), 3);
  QCOMPARE(otra->BOlicencia->text(), QStringLiteral("LM (1)"));
  QCOMPARE(otra->LBnombreUsuario->text().isEmpty(), false);
  QVERIFY(dialogos.textos().isEmpty());
  // Three loads, three rows: keeping lists for the session must not save on the access log.
  QCOMPARE(accesos().size(), 3);
}
