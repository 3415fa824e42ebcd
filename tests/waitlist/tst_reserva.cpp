// Booking an hour on the waiting list: services and booking fields, the patient by RUT, from
// the register of persons or with a provisional RUT, the refusals of "Grabar", the no-show
// question, and an hour taken by another workstation meanwhile.
#include <QtTest>

#include <atomic>
#include <thread>

#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/HistorialBD.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRlistaEspera;

namespace {

// The month is repeated in preparaRed and the date as '2025-03-03' in the SQL of several tests, so
// moving this day means changing those with it. The weekday counts too, since the doctor's hours
// depend on it.
const QDate kLunes(2025, 3, 3);  // the demo doctor works Monday 08:30 to 18:30
// The hour is part of the text, so a test that expects this refusal must have its booking on
// 08:30, the hour abreReserva picks.
const QString kOcupada = QStringLiteral(
    "La hora 08:30 dejó de estar disponible mientras digitabas, cambia la hora "
    "por otra.");

int fonasa() {
  return cuenta(QStringLiteral("SELECT id FROM set_formasdepago WHERE setfdp_nombre = 'FONASA'"));
}
// Looks the id up by name, so the expected strings hold no fixed number. It needs the connection
// and the demo data of preparaRed, and the owner's login is not part of the search.
int isapre() {
  return cuenta(QStringLiteral("SELECT id FROM set_formasdepago WHERE setfdp_nombre = 'ISAPRE'"));
}

// The demo network (with the demo doctor's payment forms) and March 2025 made for him.
void preparaRed(BaseDePrueba& base) {
  // The connection comes first because the demo load and the creation of the hours both work on
  // the database. The hours come last, as sp_creahorasmedicas takes the centre and the
  // professional of the demo data.
  base.conectaPrograma();
  cargaDemoSinLaListaDeHoy(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
}

// The number followed by its check digit, without points or hyphen: rutCon(12345678) gives
// "123456785". In this shape it is left to the window to put the separators in.
QString rutCon(int numero) { return QString::number(numero) + tv::DigitoRut(numero); }

// The secretary's list on Monday with the demo doctor chosen and a booking opened on 08:30.
FRlistaEspera* abreReserva() {
  // The order matters: the session is set before the window is opened, the doctor and the day are
  // chosen before the hour, and the hour before BOnueva_Click, which asks for one when none is
  // selected (see reservaSinHora). The caller gets the window with the booking frame open.
  sesionDeLaLista(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  auto* w = abreListaConDoctorDemo(kLunes);
  w->COhoras->setCurrentText(QStringLiteral("08:30"));
  w->BOnueva_Click();
  return w;
}

// A patient accepted by RUT with the fields every booking needs.
void llenaPaciente(FRlistaEspera* w, const QString& rut) {
  w->TXrut->setText(rut);
  // Aceptar has to run before the name and the e-mail are looked at, because it fills in what the
  // register or the patient's record holds. What it brought is kept and only an empty box is
  // written. The lower-case name with an apostrophe makes the save deal with capitals and with
  // quotes in SQL.
  w->BOaceptar_Click();
  if (w->TXpaciente->text().isEmpty()) w->TXpaciente->setText(QStringLiteral("ana o'neil"));
  if (w->TXemail->text().isEmpty()) w->TXemail->setText(QStringLiteral("ana@correo.cl"));
}

// Counts the whole table, with no filter by day or professional. Tests that expect exactly 1 rely
// on the demo data being loaded without today's list.
int reservas() { return cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera")); }

QStringList columna(FRlistaEspera* w, int c) {
  QStringList r;
  // Row 0 holds the titles, so reading starts at 1 and a list without bookings gives an empty
  // QStringList.
  for (int f = 1; f < w->FGHconsultas->Rows(); ++f) r << w->FGHconsultas->texto(f, c);
  return r;
}

}  // namespace

// Each test builds its own database, drives the window through its widgets and click handlers, and
// then reads lista_de_espera and chequeo_de_reserva back. Where a window is opened,
// DialogosGuionados is created before it, so that messages raised during the opening are recorded
// too. Only dosPuestosLaMismaHora works without a window, calling the database function directly.
class TstReserva : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this pair around each data row as well as each plain test. A failing QCOMPARE
  // returns from the test at once, so the reset has to live here and not at the end of a test
  // body.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void prestacionesYCampos();
  void codigoAlSalirDelCampo_data();
  void codigoAlSalirDelCampo();
  void reservaDelMaestroEnHoraLibre();
  void pacienteRegistrado();
  void rutProvisorio();
  void rutRechazado_data();
  void rutRechazado();
  void reservaSinHora();
  void rechazosDeGrabar_data();
  void rechazosDeGrabar();
  void preguntaDeIncumplimiento();
  void horaTomadaDuranteLaPregunta();
  void dosPuestosLaMismaHora();
};

// One open booking goes through all the steps, and later steps build on earlier ones: the combo is
// still at index 2 when the unknown code is typed, and the "5" left in the code box is what the
// ordering step expects to find.
void TstReserva::prestacionesYCampos() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  QCOMPARE(w->COprestaciones->count(), 4);
  QCOMPARE(w->COprestaciones->itemText(0), QStringLiteral("101001-CONSULTA MEDICA ELECTIVA"));
  // Items read as code, hyphen and name; codigoTexto returns the code alone. Selecting another
  // item writes its code in TXcodPres, which is the opposite direction of the lookup tested next.
  QCOMPARE(w->COprestaciones->codigoTexto(), QStringLiteral("101001"));
  w->COprestaciones->setCurrentIndex(1);
  QCOMPARE(w->TXcodPres->text(), QStringLiteral("101002"));
  // A code with leading zeros finds its service; an unknown one is told and changes nothing.
  w->TXcodPres->setText(QStringLiteral("000101003"));
  // Setting the text looks nothing up; the Return key does. "000101003" is matched as 101003, the
  // third item, hence index 2.
  QTest::keyClick(w->TXcodPres, Qt::Key_Return);
  QCOMPARE(w->COprestaciones->currentIndex(), 2);
  w->TXcodPres->setText(QStringLiteral("5"));
  QTest::keyClick(w->TXcodPres, Qt::Key_Return);
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Código Prestación NO existe")});
  QCOMPARE(w->COprestaciones->currentIndex(), 2);
  // Ordered by name, the code box keeps what it had.
  w->CHordenPrestaciones->setChecked(true);
  // Called by hand because Qt's setChecked does not emit clicked().
  w->CHordenPrestaciones_Click();
  QCOMPARE(w->COprestaciones->itemText(0), QStringLiteral("101003-CONSULTA DE ESPECIALIDAD"));
  QCOMPARE(w->TXcodPres->text(), QStringLiteral("5"));
  // The RUT box takes digits and an upper-case K only.
  w->TXrut->clear();
  // The keys are typed one by one because the filter acts on typing; rutRechazado shows that
  // setText lets points, hyphens and letters through. Here "a", "-", the lower-case "k" and "."
  // are dropped, which leaves 12K3.
  QTest::keyClicks(w->TXrut, QStringLiteral("12a-k.K3"));
  QCOMPARE(w->TXrut->text(), QStringLiteral("12K3"));
  // The BMI follows weight and height; a height of 0 leaves it.
  w->TXpeso->setText(QStringLiteral("70"));
  // The height is in centimetres: 70 / (1.70 x 1.70) = 24.22, shown with one decimal as 24.2.
  w->TXtalla->setText(QStringLiteral("170"));
  QCOMPARE(w->LBimc->text(), QStringLiteral("24.2"));
  w->TXpeso->setText(QStringLiteral("80"));
  w->TXtalla->setText(QStringLiteral("175"));
  QCOMPARE(w->LBimc->text(), QStringLiteral("26.1"));  // 26.1224489795918
  // A zero height would be a division by zero, so the label must keep its last good value.
  w->TXtalla->setText(QStringLiteral("0"));
  QCOMPARE(w->LBimc->text(), QStringLiteral("26.1"));
}

void TstReserva::codigoAlSalirDelCampo_data() {
  // The way the focus leaves the code box; codigoAlSalirDelCampo picks the key, the click or the
  // event by this word, and any other word ends in its popup branch.
  QTest::addColumn<QString>("salida");
  QTest::addColumn<QString>("codigo");
  QTest::addColumn<QString>("reservada");  // the service the booking stores
  QTest::addColumn<int>("avisos");         // times "Código Prestación NO existe" is shown
  QTest::newRow("tab") << "tab"
                       << "101003"
                       << "101003" << 0;
  QTest::newRow("clic en otro campo") << "clic"
                                      << "101003"
                                      << "101003" << 0;
  // One click does two things here: it takes the focus from the code box and it saves. The code
  // must be resolved before the save reads the combo, otherwise the booking would store 101001.
  QTest::newRow("clic en Grabar") << "grabar"
                                  << "101003"
                                  << "101003" << 0;
  // An unknown code leaves the combo on the first service, 101001, and that is what gets booked.
  QTest::newRow("tab con código inexistente") << "tab"
                                              << "5"
                                              << "101001" << 1;
  // Enter looks it up and moves on: the leaving of the field does not look it up again.
  QTest::newRow("enter con código inexistente") << "enter"
                                                << "5"
                                                << "101001" << 1;
  // An empty box is not an unknown code: no message, and the selected service stays.
  QTest::newRow("tab con el campo vacío") << "tab"
                                          << ""
                                          << "101001" << 0;
  // The combo's list opening takes the focus without leaving the field.
  QTest::newRow("lista desplegada") << "popup"
                                    << "101003"
                                    << "101001" << 0;
}

void TstReserva::codigoAlSalirDelCampo() {
  QFETCH(QString, salida);
  QFETCH(QString, codigo);
  QFETCH(QString, reservada);
  QFETCH(int, avisos);
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  // The patient is filled in before the code is typed, so that the "grabar" row can save with its
  // single click.
  llenaPaciente(w, rutCon(12345678));
  w->show();
  w->activateWindow();
  // Qt gives a widget the focus, and so sends its focus events, only in an active window. Without
  // this wait the hasFocus checks below would depend on timing.
  QVERIFY(QTest::qWaitForWindowActive(w));
  w->TXcodPres->setFocus(Qt::OtherFocusReason);
  QVERIFY(w->TXcodPres->hasFocus());
  w->TXcodPres->setText(codigo);
  if (salida == "tab") {
    QTest::keyClick(w->TXcodPres, Qt::Key_Tab);
  } else if (salida == "clic") {
    QTest::mouseClick(w->TXpaciente, Qt::LeftButton);
  } else if (salida == "grabar") {
    QTest::mouseClick(w->BOok, Qt::LeftButton);
  } else if (salida == "enter") {
    QTest::keyClick(w->TXcodPres, Qt::Key_Return);
  } else {
    // A hand-made FocusOut sent straight to the box: it carries the popup reason but moves no
    // focus. That is why the hasFocus check below leaves this case out.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(w->TXcodPres, &popup);
  }
  if (salida != "popup") QVERIFY(!w->TXcodPres->hasFocus());
  // QStringList(n, text) holds n copies of the text, so 0 stands for no message at all and 1 for
  // exactly one.
  QCOMPARE(dialogos.textos(), QStringList(avisos, QStringLiteral("Código Prestación NO existe")));
  // In the "grabar" row the click has already saved. In the others the combo is checked first and
  // then saved by hand, and the message count must not grow during that save.
  if (salida != "grabar") {
    QCOMPARE(w->COprestaciones->codigoTexto(), reservada);
    w->BOok_Click();
    QCOMPARE(dialogos.textos().size(), avisos);
  }
  // Read without a WHERE, which works because this booking is the only row in the table.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT codigo_prestacion FROM lista_de_espera"))
               .toString(),
           reservada);
}

void TstReserva::reservaDelMaestroEnHoraLibre() {
  BaseDePrueba base;
  preparaRed(base);
  // Only the register of persons knows this RUT and no patient record exists for it, so the name
  // is found while the patient still counts as new.
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO maestro (mae_rut, mae_vrut, mae_nombre) VALUES (12345678, '5', 'ANA MAESTRO')"));
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  // isHidden reports the widget's own state, so the check does not depend on its window being on
  // screen.
  QVERIFY(!w->FrameReserva->isHidden());
  QCOMPARE(w->LBproceso->text(), QStringLiteral("RESERVANDO"));
  QCOMPARE(w->LBhoraReserva->text(), QStringLiteral("08:30"));
  QVERIFY(!w->FrameBotones->isEnabled());
  QCOMPARE(w->COprevision->itemText(0), QStringLiteral("FONASA"));
  w->TXrut->setText(rutCon(12345678));
  w->BOaceptar_Click();
  QCOMPARE(w->TXrut->text(), QStringLiteral("12.345.678-") + tv::DigitoRut(12345678));
  QCOMPARE(w->TXpaciente->text(), QStringLiteral("ANA MAESTRO"));
  QCOMPARE(w->TXtipoPaciente->text(), QStringLiteral("PACIENTE NUEVO"));
  // Accepting the RUT swaps the buttons: Aceptar goes off while Grabar and the data fields come
  // on. The save therefore works with an accepted RUT.
  QVERIFY(!w->BOaceptar->isEnabled());
  QVERIFY(w->BOok->isEnabled());
  QVERIFY(w->FrameDatos->isEnabled());
  // The name typed over the register's one has an apostrophe, backticks and small letters: it must
  // reach the database unbroken and be stored in capitals.
  w->TXpaciente->setText(QStringLiteral("ana o'neil `maestro`"));
  w->TXemail->setText(QStringLiteral("ana@correo.cl"));
  w->COprevision->setCurrentIndex(1);
  w->TXpeso->setText(QStringLiteral("70"));
  w->TXtalla->setText(QStringLiteral("170"));
  // The comma is stored as a point, "120.80", and the arrival "8:40" below becomes 08:40:00.
  w->TXpresionArterial->setText(QStringLiteral("120,80"));
  w->TXllegada->setText(QStringLiteral("8:40"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(reservas(), 1);
  // All columns are joined into one string to compare them at once. PostgreSQL's concat_ws leaves
  // out nulls, so a column that was not written shortens the string and fails the comparison. The
  // BMI is stored with two decimals, 24.22, although the label shows one.
  QCOMPARE(BaseDeDatos::escalar(
               QStringLiteral(
                   "SELECT concat_ws('|', codigo_estado, to_char(hora, 'HH24:MI'), nombre_paciente,"
                   " tipo_paciente, rut, vrut, motivo, revision_medico, codigo_prevision, "
                   "codigo_prestacion, login_reserva, imc, presion_arterial, peso, talla, "
                   "hora_llegada, email) FROM lista_de_espera"))
               .toString(),
           // With an arrival time the save leaves it in the waiting room (2).
           QStringLiteral("2|08:30|ANA O'NEIL `MAESTRO`|PACIENTE NUEVO|12345678|5|Consulta médica|"
                          "1|%1|101001|secretaria@demo.cl|24.22|120.80|70.00|170.00|08:40:00|"
                          "ana@correo.cl")
               .arg(isapre()));
  // This table keeps the name as it was typed, in small letters, unlike the list. The doubled
  // quote is SQL's way of writing one apostrophe.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM chequeo_de_reserva WHERE "
                                 "nombre_paciente = 'ana o''neil `maestro`'")),
           1);
  // The list shows it, the hour is no longer free, and the booking is closed and emptied.
  QCOMPARE(columna(w, FRlistaEspera::colNombre),
           QStringList{QStringLiteral("ANA O'NEIL `MAESTRO`")});
  // The patient's history finds the name as it is written.
  const auto historial =
      tv::HistorialBD::HistorialPaciente(QStringLiteral("Red Demo"), QStringLiteral("o'neil"));
  QCOMPARE(historial.filas.size(), 1);
  QCOMPARE(columna(w, FRlistaEspera::colCodigoEstado), QStringList{QStringLiteral("2")});
  QVERIFY(w->COhoras->findText(QStringLiteral("08:30")) < 0);
  QVERIFY(w->FrameReserva->isHidden());
  QVERIFY(w->FrameBotones->isEnabled());
  QCOMPARE(w->TXpaciente->text(), QString());
  // Closing the booking empties the patient's fields but leaves the doctor chosen, so the next
  // booking can follow for the same list.
  QCOMPARE(w->COdoctor->codigoTexto(), QString::number(codigoDemo()));
  QCOMPARE(tv::sesion().reserva.gFilaListaEspera, 0);
}

void TstReserva::pacienteRegistrado() {
  BaseDePrueba base;
  preparaRed(base);
  // Two records share one RUT, and the form must take 501, the one with the data. llenaPaciente is
  // not needed: the record brings the name and the e-mail that the save asks for.
  prueba::ejecutaPrueba(
      QStringLiteral(
          "INSERT INTO ficha_paciente (ficha_paciente, rda_nombre, rut_paciente, vrut_paciente, "
          "nombre_paciente, telefono1_paciente, email_paciente, codigo_prevision, "
          "login_paciente) VALUES (501, 'Red Demo', 7654321, ?, 'LUIS REGISTRADO', '2222', "
          "'luis@correo.cl', ?, 'medico@demo.cl'), (502, 'Red Demo', 7654321, ?, 'LUIS', '', "
          "'', 0, '')"),
      {tv::DigitoRut(7654321), isapre(), tv::DigitoRut(7654321)});
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  // 8 characters: one digit, a point, three, a point, three, a hyphen and the digit.
  w->TXrut->setText(rutCon(7654321));
  w->BOaceptar_Click();
  QCOMPARE(w->TXrut->text(), QStringLiteral("7.654.321-") + tv::DigitoRut(7654321));
  QCOMPARE(w->TXpaciente->text(), QStringLiteral("LUIS REGISTRADO"));
  QCOMPARE(w->TXficha->text(), QStringLiteral("501"));
  QCOMPARE(w->TXfono->text(), QStringLiteral("2222"));
  QCOMPARE(w->TXtipoPaciente->text(), QStringLiteral("PACIENTE REGISTRADO"));
  QCOMPARE(w->COprevision->currentText(), QStringLiteral("ISAPRE"));
  // Two records in the network: told, and booked all the same.
  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Este paciente tiene 2 ficha(s) asignadas en la red de atención Red Demo")});
  QCOMPARE(cuenta(QStringLiteral("SELECT ficha_paciente FROM lista_de_espera")), 501);
}

void TstReserva::rutProvisorio() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  // The counter starts as null, so the first provisional number comes from the program's own
  // starting value, 90000000, and not from adding one to a stored number.
  QVERIFY(BaseDeDatos::escalar(QStringLiteral("SELECT par_rut_paciente FROM parametros_sistema"))
              .isNull());
  w->BOasigna_Click();
  // The box shows "-1" although the check digit of 90000000 is 6. Accepting the RUT leaves the box
  // as it is and puts the real digit in VrutReserva, and it is that digit the save stores.
  QCOMPARE(w->TXrut->text(), QStringLiteral("90000000-1"));
  QVERIFY(!w->BOasigna->isEnabled());
  QCOMPARE(cuenta(QStringLiteral("SELECT par_rut_paciente FROM parametros_sistema")), 90000000);
  llenaPaciente(w, w->TXrut->text());
  QCOMPARE(w->VrutReserva, QStringLiteral("6"));
  QCOMPARE(w->TXrut->text(), QStringLiteral("90000000-1"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT rut || '-' || vrut FROM lista_de_espera"))
               .toString(),
           QStringLiteral("90000000-6"));
  // The next one is one more, taken once per press.
  w->COhoras->setCurrentText(QStringLiteral("08:50"));
  w->BOnueva_Click();
  w->BOasigna_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(w->TXrut->text(), QStringLiteral("90000001-1"));
  QCOMPARE(cuenta(QStringLiteral("SELECT par_rut_paciente FROM parametros_sistema")), 90000001);
}

// The last column differs from the typed text only where separators are missing. An accepted
// number gets its hyphen and, from eight characters up, its points; a refused one gets at most a
// hyphen before its last character.
void TstReserva::rutRechazado_data() {
  QTest::addColumn<QString>("tecleado");
  QTest::addColumn<QString>("mensaje");
  QTest::addColumn<QString>("rut");      // kept for the save, when accepted
  QTest::addColumn<QString>("alSalir");  // the box once the focus leaves "Aceptar"
  const QString corto = QStringLiteral("El RUT ingresado es muy corto, mínimo 7 dígitos");
  const QString erroneo = QStringLiteral("RUT erróneo");
  const QString d = tv::DigitoRut(12345678);  // "5"
  // The length counts the check digit: "123456" has six characters and is refused, while
  // rutCon(123456), "1234560", has seven and passes below.
  QTest::newRow("corto") << "123456" << corto << QString() << "12345-6";
  QTest::newRow("dígito errado") << "123456780" << erroneo << QString() << "12345678-0";
  QTest::newRow("con puntos, dígito errado")
      << "12.345.678-0" << erroneo << QString() << "12.345.678-0";
  QTest::newRow("con puntos") << "12.345.678-" + d << QString() << "12345678"
                              << "12.345.678-" + d;
  QTest::newRow("con guión") << "12345678-" + d << QString() << "12345678"
                             << "12345678-" + d;
  QTest::newRow("sin guión") << "12345678" + d << QString() << "12345678"
                             << "12.345.678-" + d;
  QTest::newRow("siete caracteres") << rutCon(123456) << QString() << "123456"
                                    << "123456-" + tv::DigitoRut(123456);
  QTest::newRow("letras") << "12a45678-" + d << erroneo << QString() << "12a45678-" + d;
}

void TstReserva::rutRechazado() {
  QFETCH(QString, tecleado);
  QFETCH(QString, mensaje);
  QFETCH(QString, rut);
  QFETCH(QString, alSalir);
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  w->TXrut->setText(tecleado);
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
  if (mensaje == QLatin1String("RUT erróneo"))
    QCOMPARE(dialogos.mensajes().first().icono, QMessageBox::Critical);
  // After a refusal Aceptar stays on, so the number can be corrected, and Grabar stays off; after
  // an acceptance it is the other way round.
  QCOMPARE(w->BOaceptar->isEnabled(), !mensaje.isEmpty());
  QCOMPARE(w->BOok->isEnabled(), mensaje.isEmpty());
  if (mensaje.isEmpty()) QCOMPARE(w->RutReserva, rut);
  // The separators are put in when the focus leaves Aceptar, so the handler is called directly
  // after the click, in the order the user would cause it.
  w->BOaceptar_LostFocus();
  QCOMPARE(w->TXrut->text(), alSalir);
}

// No hour chosen: "Reservar hora" asks for one.
void TstReserva::reservaSinHora() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  // abreReserva has already opened a booking with an hour; clearing the recorded messages makes
  // the comparison see only what the second press says.
  dialogos.limpia();
  w->COhoras->setCurrentIndex(-1);
  w->BOnueva_Click();
  QCOMPARE(
      dialogos.textos(),
      QStringList{QStringLiteral("¿Y a qué hora debe venir el paciente?. Seleccióna una hora !")});
}

void TstReserva::rechazosDeGrabar_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("mensaje");
  QTest::newRow("sin e-mail") << "email"
                              << "Te falta ingresar el e-mail";
  QTest::newRow("e-mail con dos puntos") << "email2"
                                         << " Dirección de correo No es válida ";
  QTest::newRow("sin profesional") << "profesional"
                                   << "Falta seleccionar el profesional";
  QTest::newRow("sin nombre") << "nombre"
                              << "Falta ingresar nombre del paciente";
  QTest::newRow("sin previsión") << "prevision"
                                 << "Falta seleccionar la previsión o forma de pago";
  QTest::newRow("hora tomada por otro puesto") << "hora" << kOcupada;
}

void TstReserva::rechazosDeGrabar() {
  QFETCH(QString, caso);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  // The booking starts complete and each case then spoils one thing, so the message received can
  // only come from that one.
  llenaPaciente(w, rutCon(12345678));
  if (caso == "email") w->TXemail->clear();
  if (caso == "email2") w->TXemail->setText(QStringLiteral("ana@correo.co.cl"));
  if (caso == "profesional") w->COdoctor->setCurrentIndex(-1);
  if (caso == "nombre") w->TXpaciente->clear();
  if (caso == "prevision") w->COprevision->clear();
  if (caso == "hora") {
    // A second connection plays the other workstation. It books the hour after this window has
    // loaded its free hours, so the combo still offers 08:30 and the clash shows up at the save.
    QSqlDatabase otra = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
    BaseDeDatos::consulta(otra,
                          QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, "
                                         "codigo_profesional, fecha_lista, hora, nombre_paciente, "
                                         "codigo_estado) VALUES (?, ?, '2025-03-03', '08:30', "
                                         "'OTRO', 1) RETURNING id"),
                          {centroDemo(), codigoDemo()});
  }
  // Counted after the other workstation's row is in, so the "hora" case compares 1 with 1 and not
  // 0 with 1.
  const int antes = reservas();
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QCOMPARE(reservas(), antes);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM chequeo_de_reserva")), 0);
  // The booking stays open with its fields; the action buttons come back.
  QVERIFY(!w->FrameReserva->isHidden());
  QVERIFY(w->FrameBotones->isEnabled());
}

void TstReserva::preguntaDeIncumplimiento() {
  BaseDePrueba base;
  preparaRed(base);
  const int rut = 12345678;
  // Two earlier reservations never attended (one with a professional of a long name), one
  // attended, one on the booking's own day.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE profesionales SET nombre_profesional = "
                     "'JUAN PÉREZ SOTO DE LA FUENTE' WHERE codigo_profesional = ?"),
      {codigoDemo()});
  // Four rows at 12:00 of which two must count: states 1 and 7 on days before the booking. State 4
  // was attended, and 2025-03-03 is the booking's own day, so the question says 2.
  for (auto [fecha, estado] : std::initializer_list<std::pair<const char*, int>>{
           {"2025-02-10", 1}, {"2025-02-17", 7}, {"2025-02-24", 4}, {"2025-03-03", 1}})
    prueba::ejecutaPrueba(
        QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                       "fecha_lista, hora, nombre_paciente, codigo_estado, rut) VALUES "
                       "(?, ?, ?, '12:00', 'ANA', ?, ?)"),
        {centroDemo(), codigoDemo(), QString::fromLatin1(fecha), estado, rut});
  // The data stays loaded between the rounds. Each one restarts the program, connects again and
  // deletes the 08:30 booking of the round before, while the 12:00 rows remain, so both answers
  // meet the same past.
  for (auto respuesta : {QMessageBox::Yes, QMessageBox::No}) {
    reiniciaPrograma();
    base.conectaPrograma();
    prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera WHERE hora = '08:30'"));
    DialogosGuionados dialogos;
    dialogos.responde(respuesta);
    auto* w = abreReserva();
    llenaPaciente(w, rutCon(rut));
    w->BOok_Click();
    QCOMPARE(dialogos.mensajes().size(), 1);
    const auto& m = dialogos.mensajes().first();
    QCOMPARE(m.titulo, QStringLiteral("Mensaje de Alerta"));
    QCOMPARE(m.icono, QMessageBox::Information);
    QCOMPARE(m.botones, QMessageBox::Yes | QMessageBox::No);
    // The professional's name is cut at 20 characters: "JUAN PÉREZ SOTO DE LA FUENTE" becomes
    // "JUAN PÉREZ SOTO DE L". The dates come oldest first, as day-month-year.
    QCOMPARE(m.texto,
             QStringLiteral(
                 "Existe 2 reserva(s) anterior(es) sin atención médica, esto significa que "
                 "probablemente el paciente reservó hora y no asistió. ¿Quiere que el sistema "
                 "marque la actual reserva como la de un paciente que no cumple?:\n\n"
                 "Con fecha 10-02-2025, para el profesional: JUAN PÉREZ SOTO DE L en la Red de "
                 "Atención: Red Demo\n\nCon fecha 17-02-2025, para el profesional: JUAN PÉREZ "
                 "SOTO DE L en la Red de Atención: Red Demo"));
    QCOMPARE(BaseDeDatos::escalar(
                 QStringLiteral("SELECT tipo_paciente FROM lista_de_espera WHERE hora = '08:30'"))
                 .toString(),
             respuesta == QMessageBox::Yes ? QStringLiteral("NO CUMPLIÓ OTRA CITA")
                                           : QStringLiteral("PACIENTE NUEVO"));
  }
  // A web reservation is not asked.
  reiniciaPrograma();
  base.conectaPrograma();
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera WHERE hora = '08:30'"));
  DialogosGuionados dialogos;
  auto* w = abreReserva();
  llenaPaciente(w, rutCon(rut));
  // Written after llenaPaciente, because accepting the RUT sets this box itself.
  w->TXtipoPaciente->setText(QStringLiteral("RESERVA WEB"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE hora = '08:30'")), 1);
}

void TstReserva::horaTomadaDuranteLaPregunta() {
  BaseDePrueba base;
  preparaRed(base);
  // An unattended earlier reservation of the same RUT, without which the question would not appear
  // and the other workstation would have no moment to step in.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                     "fecha_lista, hora, nombre_paciente, codigo_estado, rut) VALUES "
                     "(?, ?, '2025-02-10', '12:00', 'ANA', 1, 12345678)"),
      {centroDemo(), codigoDemo()});
  DialogosGuionados dialogos;
  // While the question is on screen, another workstation books the same hour.
  dialogos.alMostrar([](const plat::Dialogos::Mensaje& m) {
    // The callback runs for each message, the refusal included. The title lets only the question
    // trigger the other booking.
    if (m.titulo != QLatin1String("Mensaje de Alerta")) return;
    QSqlDatabase otra = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
    BaseDeDatos::consulta(otra,
                          QStringLiteral("SELECT sp_grabalistadeespera2(0, ?, ?, '2025-03-03', "
                                         "'08:30', 0, 'OTRO', 'PACIENTE NUEVO', 0, 1, '', 1, 0, "
                                         "'', 0, '', '', 0, '', 0, '', 'x', '', '', '', 0, '', 0, "
                                         "'', 0, 0, '0')"),
                          {centroDemo(), codigoDemo()});
  });
  auto* w = abreReserva();
  llenaPaciente(w, rutCon(12345678));
  w->BOok_Click();
  // First the question, then the refusal: the hour is checked again at the save itself, after the
  // answer, and not just when the booking is opened.
  QCOMPARE(dialogos.textos().size(), 2);
  QCOMPARE(dialogos.textos().at(1), kOcupada);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT string_agg(nombre_paciente, ',') FROM "
                                               "lista_de_espera WHERE hora = '08:30'"))
               .toString(),
           QStringLiteral("OTRO"));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM chequeo_de_reserva")), 0);
  QVERIFY(!w->FrameReserva->isHidden());
}

void TstReserva::dosPuestosLaMismaHora() {
  // Two workstations save the same hour at the same moment: the second waits for the first
  // and is refused.
  BaseDePrueba base;
  preparaRed(base);
  const QString graba = QStringLiteral(
      "SELECT sp_grabalistadeespera2(0, ?, ?, '2025-03-03', '08:50', 0, ?, 'PACIENTE NUEVO', 0, "
      "1, '', 1, 0, '', 0, '', '', 0, '', 0, '', 'x', '', '', '', 0, '', 0, '', 0, 0, '0')");
  QSqlDatabase a = BaseDeDatos::conexionExtra(QStringLiteral("puesto_a"));
  QVERIFY(a.transaction());
  // Saved but not committed: A holds the hour inside its open transaction. A result above 0 means
  // the booking was made.
  QVERIFY(BaseDeDatos::consulta(a, graba, {centroDemo(), codigoDemo(), QStringLiteral("A")})
              .valor(0, QStringLiteral("sp_grabalistadeespera2"))
              .toInt() > 0);
  // A Qt database connection may be used only in the thread that created it, so B opens its own
  // from these settings. The centre and the professional are read here too, which leaves the
  // thread nothing to ask of the main connection.
  const plat::AjustesConexion ajustes = BaseDeDatos::ajustes();
  const int centro = centroDemo();
  const int profesional = codigoDemo();
  // -1 means that B has not finished; the function itself answers 0 for a refusal and a positive
  // number for a booking.
  std::atomic<int> resultadoB = -1;
  std::thread b([&] {
    {
      // The inner block destroys the connection object before removeDatabase, which Qt requires:
      // the name must not be removed while a copy is still alive.
      QSqlDatabase db = BaseDeDatos::abreConexion(QStringLiteral("puesto_b"), ajustes);
      resultadoB = BaseDeDatos::consulta(db, graba, {centro, profesional, QStringLiteral("B")})
                       .valor(0, QStringLiteral("sp_grabalistadeespera2"))
                       .toInt();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("puesto_b"));
  });
  // The other workstation has reached the server and waits there for the first one.
  const bool esperando = base.esperaSesionBloqueada();
  // Read before A commits, since the commit is what lets B go on. Later the value would prove
  // nothing about the waiting.
  const int mientrasEspera = resultadoB.load();
  QVERIFY(a.commit());
  b.join();
  // Checked only after the join: QVERIFY returns on failure, and destroying a std::thread that was
  // not joined ends the whole program.
  QVERIFY(esperando);
  QCOMPARE(mientrasEspera, -1);  // still waiting for A
  QCOMPARE(resultadoB.load(), 0);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT string_agg(nombre_paciente, ',') FROM "
                                               "lista_de_espera WHERE hora = '08:50'"))
               .toString(),
           QStringLiteral("A"));
}

QTEST_MAIN(TstReserva)
#include "tst_reserva.moc"
