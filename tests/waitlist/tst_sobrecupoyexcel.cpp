// Overbooking hours, moving a reservation (also against a second workstation), and the
// export of the day's list read back from the workbook cell by cell.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

#include "comunes/Sesion.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuevePaciente.h"
#include "waitlist/FRsobreCupo.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRlistaEspera;
using tv::FRmuevePaciente;
using tv::FRsobreCupo;

namespace {

const QDate kLunes(2025, 3, 3);  // the demo doctor works Monday 08:30 to 18:30
// The expected messages are compared whole with the texts the dialogs recorded, so they must match
// the windows character for character, spacing and punctuation included.
const QString kFormato = QStringLiteral(
    "EL FORMATO DE FECHA ESTÁ INCORRECTO, DEBE INGRESAR LA HORA CON EL FORMATO 00:00 DE 00 A 24 "
    "HRS. y de 00 1 59 MINUTOS");
const QString kExiste =
    QStringLiteral("ESA HORA YA EXISTE Y NO PUEDE SER RE-ASIGNADA, INTENTE AGREGANDOLE 1 MINUTO");
const QString kNoMueve =
    QStringLiteral("El actual estado de la reserva activa no permite cambiar la hora de reserva");
const QString kTomada = QStringLiteral(
    "La hora seleccionada ya fue tomada por otro usuario, debes seleccionar otra hora !");
const QString kNoEncontrada = QStringLiteral(
    "La reserva no fue encontrada en la base de datos, probablemente está siendo editada por otro "
    "usuario");
const QString kSinGrabar =
    QStringLiteral("TIENE UN PACIENTE SIN GRABAR, DEBE DECIDIR SI LO GRABA O ELIMINA LA RESERVA");

// The demo data goes in first because the hours are created for its centre and doctor. Hours are
// made for March 2025, so both kLunes and the Monday after it, the 10th, have hours to offer.
void preparaRed(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
}

// Writes straight to the table instead of going through the booking window, so a test can start
// from any state code. The fixed R.U.T., phone and value are read back later by the export tests:
// 10000013 with K, 2222 and 15000.
int reserva(const QString& hora, int estado, const QString& nombre = QStringLiteral("ANA")) {
  return prueba::escalarPrueba(
             QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                            "fecha_lista, hora, nombre_paciente, tipo_paciente, codigo_estado, "
                            "rut, vrut, fono, codigo_prestacion, codigo_prevision, valor) VALUES "
                            "(?, ?, ?, ?, ?, 'PACIENTE NUEVO', ?, 10000013, 'K', '2222', "
                            "'101002', 0, 15000) RETURNING id"),
             {centroDemo(), codigoDemo(), kLunes, hora, nombre, estado})
      .toInt();
}

// The user parameters of the secretary, then the session re-read as the login reads them.
void parametro(const QString& columna) {
  // Makes sure the secretary has a row, since the UPDATE below changes nothing without one; a row
  // that is already there is left as it is.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO parametros_de_usuarios (login) VALUES ('secretaria@demo.cl') "
                     "ON CONFLICT (login) DO NOTHING"));
  // A column name cannot be a bound parameter, so it is joined into the statement; pass only
  // literal column names. Call this before abreLista, which opens the session that works with
  // these parameters.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE parametros_de_usuarios SET ") + columna +
                        QStringLiteral(" = 1 WHERE login = 'secretaria@demo.cl'"));
}

// The session has to exist before the list opens. Its login is also what an overbooked hour is
// expected to carry in login_insercion.
FRlistaEspera* abreLista() {
  sesionDeLaLista(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  return abreListaConDoctorDemo(kLunes);
}

// Gives day and hour in one string, for example "10-03-2025 09:50", so a single comparison catches
// a move to the wrong day as well as to the wrong hour.
QString horaDe(int id) {
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT to_char(fecha_lista, 'DD-MM-YYYY') || ' ' || "
                            "to_char(hora, 'HH24:MI') FROM lista_de_espera WHERE id = ?"),
             {id})
      .toString();
}

QStringList items(QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

// Opens the move dialog from the list's button; `accion` acts inside it while it is shown.
QStringList abreCambio(FRlistaEspera* w, const std::function<void(FRmuevePaciente*)>& accion) {
  // The script is registered under the window's name before the click, because the dialog opens
  // inside the click. The returned list names the windows that opened and is empty when the list
  // refused to open the dialog. The cast below relies on that name belonging to FRmuevePaciente.
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRmuevePaciente"), [&](QDialog* d) {
    accion(static_cast<FRmuevePaciente*>(d));
    return int(QDialog::Accepted);
  });
  w->BOmuevePaciente_Click();
  return modales.abiertas();
}

QString columna(int i) {  // 0 → A
  QString s;
  // Column letters have no zero digit, so the index is shifted by one before each division. For
  // 26: i becomes 27, 26 % 26 gives 'A', then i is 26 / 26 = 1, which puts another 'A' in front:
  // "AA". 25 gives "Z" and 35 gives "AJ".
  for (++i; i > 0; i = (i - 1) / 26) s.prepend(QChar('A' + (i - 1) % 26));
  return s;
}

// The non-empty values of one sheet row, from column A.
QStringList filaDeHoja(const QJsonObject& libro, int fila) {
  // Each cell is an array: value, bold, font name, font size. Null cells between filled ones stay
  // in the list as empty strings, so an index always means the same column: 5 is F even when E is
  // null. Only the nulls after the last value are cut.
  const QJsonObject c = libro[QStringLiteral("celdas")].toObject();
  QStringList l;
  int ultima = -1;
  // Reads 36 columns, A to AJ, which is more than the widest header expected here, 23 columns.
  for (int i = 0; i < 36; ++i) {
    const QJsonValue v = c[columna(i) + QString::number(fila)].toArray().at(0);
    l << (v.isNull() ? QString() : v.toVariant().toString());
    if (!v.isNull()) ultima = i;
  }
  // With nothing but nulls ultima stays -1, the length is 0 and the result is an empty list, which
  // is what the blank third title row is compared with.
  return l.mid(0, ultima + 1);
}

}  // namespace

// Each test builds its own BaseDePrueba, so no reservations pass from one to the next. What they
// share is the desktop handler, the temporary directory and the list of opened files.
class TstSobrecupoYExcel : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  // The handler captured this object, so it is taken away before the object is destroyed.
  void cleanupTestCase() { plat::Escritorio::setManejador(nullptr); }
  // Runs before every data row too. Clearing abiertas_ lets a test expect exactly one opened
  // workbook, and the temporary path is set after the program's state has been reset.
  void init() {
    reiniciaPrograma();
    abiertas_.clear();
    tv::sesion().parametros.gRutaTemporal = tmp_.path();
  }
  void cleanup() { reiniciaPrograma(); }

  void sobreCupo_data();
  void sobreCupo();
  void sobreCupoDesdeLaLista();
  void cambioAHoraLibre();
  void cambioRechazadoPorEstado_data();
  void cambioRechazadoPorEstado();
  void cambioConLaReservaCambiadaEnOtroPuesto_data();
  void cambioConLaReservaCambiadaEnOtroPuesto();
  void cambioEsperaALaReservaDeOtroPuesto();
  void excelColumnasVisibles_data();
  void excelColumnasVisibles();
  void excelResumen();
  void excelRechazadoConPacienteSinGrabar();

 private:
  // Lives as long as the test object and removes its contents when destroyed, so the workbooks can
  // still be read during the tests.
  QTemporaryDir tmp_;
  // Filled by the desktop handler; its first entry is how an export test finds the workbook.
  QList<QUrl> abiertas_;
};

void TstSobrecupoYExcel::initTestCase() {
  // Nothing is opened on the desktop: the URL is kept for the test and the handler answers true.
  // It is installed once and serves all the tests.
  plat::Escritorio::setManejador([this](const QUrl& u) {
    abiertas_ << u;
    return true;
  });
}

// ---------------------------------------------------------------------------------------
// Overbooking

void TstSobrecupoYExcel::sobreCupo_data() {
  QTest::addColumn<QString>("tipeada");
  QTest::addColumn<QString>("mensaje");
  QTest::addColumn<QString>("guardada");  // the new hour, empty when nothing is written
  QTest::newRow("hora nueva") << "12:15" << QString() << "12:15";
  // The minute may be typed with one digit and is stored with two, while the hour needs both
  // digits: "7:30" is refused further down.
  QTest::newRow("minuto de un dígito") << "07:5" << QString() << "07:05";
  QTest::newRow("hora generada") << "08:30" << kExiste << QString();
  // This hour comes from the 13:07 overbooking that sobreCupo adds before opening the window, so
  // it collides with an added hour and not with a generated one.
  QTest::newRow("sobrecupo ya agregado") << "13:07" << kExiste << QString();
  // The first value past the end of the day; the next row does the same for the minutes with
  // 23:60.
  QTest::newRow("24:00") << "24:00" << kFormato << QString();
  QTest::newRow("23:60") << "23:60" << kFormato << QString();
  QTest::newRow("sin cero inicial") << "7:30" << kFormato << QString();
  QTest::newRow("negativa") << "-1:30" << kFormato << QString();
  QTest::newRow("vacía") << "" << kFormato << QString();
  // Letters are no digits: nothing is read as 00:00.
  QTest::newRow("letras") << "ab:cd" << kFormato << QString();
  QTest::newRow("dígitos y letras") << "1a:3b" << kFormato << QString();
  QTest::newRow("texto tras la hora") << "12:15x" << kFormato << QString();
}

void TstSobrecupoYExcel::sobreCupo() {
  QFETCH(QString, tipeada);
  QFETCH(QString, mensaje);
  QFETCH(QString, guardada);
  BaseDePrueba base;
  preparaRed(base);
  // Booked before the hours are counted, so it is part of the starting number and the only
  // difference left is what the window writes.
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_grabasobrecupo(?, ?, ?, '13:07', 'x')"),
                       {centroDemo(), codigoDemo(), kLunes});
  const QString horas = QStringLiteral(
      "SELECT count(*) FROM horas_medicas WHERE codigo_profesional = ? AND fecha_agenda = ?");
  const int antes = cuenta(horas, {codigoDemo(), kLunes});
  DialogosGuionados dialogos;
  auto* w = abreLista();
  // Takes the window directly, without the list's button; the list must already be open, because
  // the hour is booked for its doctor and day. The button has its own test below.
  auto* d = plat::Ventanas::de<FRsobreCupo>();
  QCOMPARE(d->windowTitle(), QStringLiteral("SOBRECUPO"));
  d->TXhora->setText(tipeada);
  d->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
  // A refused hour leaves the window open for another try.
  QCOMPARE(d->descargado(), !guardada.isEmpty());
  // Counting the whole day also shows that a refused hour wrote nothing at all, not even under
  // another hour.
  QCOMPARE(cuenta(horas, {codigoDemo(), kLunes}), antes + (guardada.isEmpty() ? 0 : 1));
  if (guardada.isEmpty()) return;
  const plat::Filas h = BaseDeDatos::consulta(
      QStringLiteral("SELECT minutos_de_duracion, dia_atencion, login_insercion::text AS login "
                     "FROM horas_medicas WHERE codigo_profesional = ? AND fecha_agenda = ? AND "
                     "hora_medica = ?"),
      {codigoDemo(), kLunes, guardada});
  QCOMPARE(h.size(), 1);
  // An overbooked hour takes no time of its own, so its duration is stored as 0.
  QCOMPARE(h.valor(QStringLiteral("minutos_de_duracion")).toInt(), 0);
  // The weekday of the list's day, not of today.
  QCOMPARE(h.texto(QStringLiteral("dia_atencion")), QStringLiteral("LUNES"));
  QCOMPARE(h.texto(QStringLiteral("login")), QStringLiteral("secretaria@demo.cl"));
  // The list's free hours offer it at once.
  QVERIFY(items(w->COhoras).contains(guardada));
}

void TstSobrecupoYExcel::sobreCupoDesdeLaLista() {
  // Opened by the list's button, booked, then shown as an overbooking row.
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  ModalesGuionados modales;
  // The script does what the user would do in the window: type the hour and save. It must be in
  // place before the button is clicked.
  modales.al(QStringLiteral("FRsobreCupo"), [](QDialog* d) {
    auto* s = static_cast<FRsobreCupo*>(d);
    s->TXhora->setText(QStringLiteral("12:41"));
    s->BOgrabar_Click();
    return int(QDialog::Accepted);
  });
  w->BOsobreCupo_Click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRsobreCupo")});
  QCOMPARE(dialogos.textos(), QStringList());
  // The reservation goes into the table behind the list's back, so the list shows it only after
  // the refresh.
  reserva(QStringLiteral("12:41"), 1);
  w->BOrefresh_Click();
  // Row 0 holds the headers, so the single reservation is in row 1. Its number carries the mark
  // because 12:41 exists as an overbooked hour.
  QCOMPARE(w->FGHconsultas->texto(1, FRlistaEspera::colNumero), QStringLiteral("1 (SC)"));
}

// ---------------------------------------------------------------------------------------
// Moving a reservation

void TstSobrecupoYExcel::cambioAHoraLibre() {
  BaseDePrueba base;
  preparaRed(base);
  // BETO at 08:30 comes before ANA at 09:10, which makes ANA number 2 in the dialog and leaves one
  // reservation on the day after she moves.
  reserva(QStringLiteral("08:30"), 1, QStringLiteral("BETO"));
  const int id = reserva(QStringLiteral("09:10"), 1);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  // Without a selected row nothing opens.
  tv::sesion().reserva.gFilaListaEspera = 0;
  QCOMPARE(abreCambio(w, [](FRmuevePaciente*) {}), QStringList());

  // A minute is long enough for the timer not to fire during the steps below; only whether it is
  // enabled matters.
  w->Timer1->setInterval(60000);
  w->Timer1->setEnabled(true);
  clicEn(w, id);
  // Starts as true so that the check after the dialog also fails if the script never ran.
  bool timerParadoAlAbrir = true;
  // A failed check inside this lambda leaves only the lambda. The test is marked as failed, but
  // the lines after abreCambio still run.
  const QStringList abiertas = abreCambio(w, [&](FRmuevePaciente* d) {
    QCOMPARE(d->windowTitle(), QStringLiteral("Cambio de hora médica"));
    QCOMPARE(d->LBcorr->text(), QStringLiteral("2 "));
    QCOMPARE(d->LBhora->text(), QStringLiteral("09:10"));
    QCOMPARE(d->LBnombre->text(), QStringLiteral("ANA"));
    QCOMPARE(d->TXfecha->date(), kLunes);
    timerParadoAlAbrir = !w->Timer1->Enabled();
    // The free hours of that day: neither reserved hour, nothing chosen yet.
    const QStringList libres = items(d->COhoras);
    QVERIFY(!libres.contains(QStringLiteral("08:30")) && !libres.contains(QStringLiteral("09:10")));
    QVERIFY(libres.contains(QStringLiteral("09:50")));
    QCOMPARE(d->COhoras->currentText(), QString());
    // A Sunday without hours: nothing to choose.
    d->TXfecha->setDate(kLunes.addDays(-1));
    QVERIFY(!d->COhoras->isEnabled());
    QCOMPARE(d->COhoras->count(), 0);
    // A week later, at 09:50.
    d->TXfecha->setDate(kLunes.addDays(7));
    QVERIFY(d->COhoras->isEnabled());
    d->COhoras->setCurrentText(QStringLiteral("09:50"));
    d->BOgrabar_Click();
    QVERIFY(d->descargado());
  });
  QCOMPARE(abiertas, QStringList{QStringLiteral("FRmuevePaciente")});
  QCOMPARE(dialogos.textos(), QStringList());
  // The moved reservation is still the active one, although it is no longer on the day shown.
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, id);
  QVERIFY(!timerParadoAlAbrir);  // stopped only during the load, running again after it
  QVERIFY(w->Timer1->Enabled());
  QCOMPARE(horaDe(id), QStringLiteral("10-03-2025 09:50"));
  // The list was refreshed: the moved reservation left this day, its hour is free again.
  QCOMPARE(w->FGHconsultas->Rows(), 2);
  QVERIFY(items(w->COhoras).contains(QStringLiteral("09:10")));

  // Without a new hour chosen: told, and nothing moves.
  const int otra = reserva(QStringLiteral("11:00"), 9);
  w->BOrefresh_Click();
  clicEn(w, otra);
  abreCambio(w, [](FRmuevePaciente* d) {
    d->BOgrabar_Click();
    QVERIFY(d->descargado());
  });
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Te falta seleccionar una nueva hora !")});
  QCOMPARE(horaDe(otra), QStringLiteral("03-03-2025 11:00"));
}

// Only states 1 and 9 let a reservation move; the other three are refused by the list and by the
// database alike.
void TstSobrecupoYExcel::cambioRechazadoPorEstado_data() {
  QTest::addColumn<int>("estado");
  QTest::addColumn<bool>("abre");
  QTest::newRow("reservada") << 1 << true;
  QTest::newRow("ausencia") << 9 << true;
  QTest::newRow("en sala de espera") << 2 << false;
  QTest::newRow("en box") << 3 << false;
  QTest::newRow("confirmada") << 7 << false;
}

void TstSobrecupoYExcel::cambioRechazadoPorEstado() {
  QFETCH(int, estado);
  QFETCH(bool, abre);
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("09:00"), estado);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  // The script does nothing, so the reservation is still at 09:00 when the procedure is called
  // below.
  const QStringList abiertas = abreCambio(w, [](FRmuevePaciente*) {});
  QCOMPARE(abiertas, abre ? QStringList{QStringLiteral("FRmuevePaciente")} : QStringList());
  QCOMPARE(dialogos.textos(), abre ? QStringList() : QStringList{kNoMueve});
  // Asked directly, the database refuses the same states.
  const int r =
      BaseDeDatos::escalar(QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, ?, '09:50')"),
                           {id, kLunes})
          .toInt();
  // The answers these tests see from the procedure are 1 for moved, 2 for a state that forbids it
  // and, in the waiting test, 3 for an hour already taken.
  QCOMPARE(r, abre ? 1 : 2);
  QCOMPARE(horaDe(id),
           abre ? QStringLiteral("03-03-2025 09:50") : QStringLiteral("03-03-2025 09:00"));
}

// Only the taken hour keeps the dialog open, because the reservation itself can still go to
// another hour. In the other cases it cannot be moved now, so the dialog closes.
void TstSobrecupoYExcel::cambioConLaReservaCambiadaEnOtroPuesto_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("mensaje");
  QTest::addColumn<bool>("sigueAbierta");
  QTest::newRow("hora tomada") << "tomada" << kTomada << true;
  QTest::newRow("reserva confirmada") << "confirmada" << kNoMueve << false;
  QTest::newRow("reserva borrada") << "borrada" << kNoEncontrada << false;
  QTest::newRow("reserva en edición")
      << "editada"
      << "No podrás mover la reserva seleccionada porque se encuentra en edición por otro "
         "usuario, inténtalo más tarde."
      << false;
}

void TstSobrecupoYExcel::cambioConLaReservaCambiadaEnOtroPuesto() {
  QFETCH(QString, caso);
  QFETCH(QString, mensaje);
  QFETCH(bool, sigueAbierta);
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("09:00"), 1);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  // A separate connection is a separate database session. No transaction is opened on it, so each
  // statement takes effect at once and the program finds it when it saves.
  QSqlDatabase otra = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
  abreCambio(w, [&](FRmuevePaciente* d) {
    // Chosen while 09:50 is still free, so saving works from a list that the other workstation has
    // just made out of date.
    d->COhoras->setCurrentText(QStringLiteral("09:50"));
    // Between the list of free hours and "Grabar", another workstation acts.
    if (caso == "tomada")
      BaseDeDatos::consulta(
          otra,
          QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                         "fecha_lista, hora, nombre_paciente, codigo_estado) VALUES (?, ?, ?, "
                         "'09:50', 'OTRO', 1) RETURNING id"),
          {centroDemo(), codigoDemo(), kLunes});
    if (caso == "confirmada")
      BaseDeDatos::consulta(otra,
                            QStringLiteral("UPDATE lista_de_espera SET codigo_estado = 7 "
                                           "WHERE id = ? RETURNING id"),
                            {id});
    if (caso == "borrada")
      BaseDeDatos::consulta(
          otra, QStringLiteral("DELETE FROM lista_de_espera WHERE id = ? RETURNING id"), {id});
    if (caso == "editada")
      BaseDeDatos::consulta(otra,
                            QStringLiteral("SELECT * FROM sp_grabareservaenedicion(?, "
                                           "'admin@demo.cl')"),
                            {id});
    d->BOgrabar_Click();
    QCOMPARE(d->descargado(), !sigueAbierta);
    // After a taken hour the choices are read again, without it.
    if (sigueAbierta) QVERIFY(!items(d->COhoras).contains(QStringLiteral("09:50")));
  });
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  // A deleted reservation has no hour left to read.
  if (caso != "borrada") QCOMPARE(horaDe(id), QStringLiteral("03-03-2025 09:00"));
  // In the "tomada" case the one row is the other workstation's booking; in the rest nobody may
  // hold 09:50.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE hora = '09:50'")),
           caso == "tomada" ? 1 : 0);
}

void TstSobrecupoYExcel::cambioEsperaALaReservaDeOtroPuesto() {
  // Another workstation is booking the target hour in an open transaction: the move waits for
  // it and then finds the hour taken; it never puts two reservations on one hour.
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("09:00"), 1);
  QSqlDatabase a = BaseDeDatos::conexionExtra(QStringLiteral("puesto_a"));
  // Left open on purpose: the booking below is neither visible to other sessions nor final until
  // the commit.
  QVERIFY(a.transaction());
  QVERIFY(BaseDeDatos::consulta(
              a,
              QStringLiteral("SELECT sp_grabalistadeespera2(0, ?, ?, ?, '09:50', 0, 'OTRO', '', "
                             "0, 1, '', 1, 0, '', 0, '', '', 0, '', 0, '', 'x', '', '', '', 0, "
                             "'', 0, '', 0, 0, '') AS id"),
              {centroDemo(), codigoDemo(), kLunes})
              .valor(QStringLiteral("id"))
              .toInt() > 0);
  // Read here, before the thread starts, and handed over by reference; it outlives the thread,
  // which is joined below.
  const plat::AjustesConexion ajustes = BaseDeDatos::ajustes();
  // -1 is none of the procedure's answers, so it means that no answer has come yet.
  std::atomic<int> resultado = -1;
  std::thread b([&] {
    {
      // A Qt database connection may only be used in the thread that created it, so this one is
      // opened, used and removed inside the thread. The inner block destroys db before
      // removeDatabase, which needs that no copy of the connection is left.
      QSqlDatabase db = BaseDeDatos::abreConexion(QStringLiteral("puesto_b"), ajustes);
      resultado =
          BaseDeDatos::consulta(
              db, QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, ?, '09:50') AS r"),
              {id, kLunes})
              .valor(QStringLiteral("r"))
              .toInt();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("puesto_b"));
  });
  // The other workstation has reached the server and waits there for the first one.
  const bool esperando = base.esperaSesionBloqueada();
  // Read before the commit, since the commit lets the other session go on.
  const int mientrasEspera = resultado.load();
  QVERIFY(a.commit());
  b.join();
  // Checked only after the join: a failed QVERIFY returns at once, and destroying a thread that is
  // still joinable ends the process.
  QVERIFY(esperando);
  QCOMPARE(mientrasEspera, -1);  // still waiting for the booking
  QCOMPARE(resultado.load(), 3);
  QCOMPARE(horaDe(id), QStringLiteral("03-03-2025 09:00"));
  // The single row at 09:50 is the first workstation's booking; the moved reservation stayed where
  // it was.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE hora = '09:50'")), 1);
}

// ---------------------------------------------------------------------------------------
// Export

void TstSobrecupoYExcel::excelColumnasVisibles_data() {
  // The name of the user parameter that hides columns; empty leaves them all on.
  QTest::addColumn<QString>("oculta");
  QTest::addColumn<QStringList>("cabecera");
  const QStringList inicio = {"HORA",      "FICHA",      "NOMBRE PACIENTE", "TIPO PACIENTE",
                              "PREVISION", "ESTADO",     "REV.MEDICO",      "VALOR",
                              "COD.PRES.", "PRESTACIÓN", "LLEGADA",         "BONO/ACLAR/BOL",
                              "R.U.T.",    "DV"};
  const QStringList vitales = {"T.AXI", "HGT", "P.A.", "PULSO", "SAT."};
  const QStringList medidas = {"PESO", "TALLA", "IMC"};
  // With nothing hidden there are 14 + 5 + 3 + 1 = 23 columns, A to W. A hidden block closes up
  // without a gap, so the columns after it move left.
  QTest::newRow("todas") << QString() << inicio + vitales + medidas + QStringList{"ID"};
  QTest::newRow("sin signos vitales")
      << "parusu_ocultar_signos_vitales_lista_de_espera" << inicio + medidas + QStringList{"ID"};
  QTest::newRow("sin id") << "parusu_ocultar_id_lista_de_espera" << inicio + vitales + medidas;
}

void TstSobrecupoYExcel::excelColumnasVisibles() {
  QFETCH(QString, oculta);
  QFETCH(QStringList, cabecera);
  BaseDePrueba base;
  preparaRed(base);
  // The later hour is inserted first, so finding BETO in row 5 shows that the order comes from the
  // hour and not from the id.
  const int a = reserva(QStringLiteral("09:00"), 1);
  const int b = reserva(QStringLiteral("08:30"), 7, QStringLiteral("BETO"));
  // Has to come before abreLista, so that the session opens with the parameter already set.
  if (!oculta.isEmpty()) parametro(oculta);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  w->BOexcel_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(abiertas_.size(), 1);
  // The handler recorded the path the export opened, and the workbook is read back from that file.
  const QJsonObject libro = prueba::LeeLibro(abiertas_.first().toLocalFile(), true);
  const QJsonObject c = libro[QStringLiteral("celdas")].toObject();
  auto celda = [&](const QString& k) { return c[k].toArray(); };
  // Titles in A1:A3, bold; the third is empty.
  QCOMPARE(celda("A1").at(0).toString(), QStringLiteral("L I S T A   D E   E S P E R A"));
  QCOMPARE(celda("A2").at(0).toString(),
           QStringLiteral("Centro de Salud: CENTRO MÉDICO PROVIDENCIA Profesional: ") +
               w->COdoctor->currentText() + QStringLiteral(" Fecha: 03-03-2025"));
  QVERIFY(celda("A1").at(1).toBool() && celda("A2").at(1).toBool());
  // A blank title may be read back as null or as empty text; both are accepted.
  QVERIFY(celda("A3").at(0).isNull() || celda("A3").at(0).toString().isEmpty());
  QCOMPARE(filaDeHoja(libro, 3), QStringList());
  // From A4 the headers the screen shows, in its order; the row number is not exported.
  QCOMPARE(filaDeHoja(libro, 4), cabecera);
  QVERIFY(!celda("A4").at(1).toBool());
  // The rows by hour, from A5.
  const QStringList beto = filaDeHoja(libro, 5);
  QCOMPARE(beto.value(0), QStringLiteral("08:30"));
  QCOMPARE(beto.value(2), QStringLiteral("BETO"));
  QCOMPARE(beto.value(5), QStringLiteral("CONFIRMADO"));
  // Compared as a number, so the way the sheet formats the amount does not matter.
  QCOMPARE(beto.value(7).toDouble(), 15000.0);
  QCOMPARE(beto.value(12), QStringLiteral("10000013"));
  QCOMPARE(beto.value(13), QStringLiteral("K"));
  // Works both ways: with the ID column the last value must be BETO's id, and with it hidden the
  // last value must be something else.
  QCOMPARE(beto.last() == QString::number(b), cabecera.last() == QStringLiteral("ID"));
  const QStringList ana = filaDeHoja(libro, 6);
  QCOMPARE(ana.value(0), QStringLiteral("09:00"));
  QCOMPARE(ana.value(2), QStringLiteral("ANA"));
  // Three title rows, the headers in row 4 and two reservations end at row 6.
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 6);
  // Nothing of the hidden columns nor of the row number anywhere.
  for (const QString& k : c.keys()) {
    const QString v = c[k].toArray().at(0).toVariant().toString();
    for (const char* nunca : {"Número", "fecha_lista", "prevision C", "Motivo", "codigo estado",
                              "doctor", "EMAIL", "TELEFONO", "1 ", "2 ", "03-03-2025"})
      QVERIFY2(v != QString::fromUtf8(nunca), qPrintable(k + QLatin1Char('=') + v));
  }
  // The sheet's widths and font of this grid.
  QCOMPARE(libro[QStringLiteral("anchos")].toObject()[QStringLiteral("C")].toDouble() >= 25.0,
           true);
  QCOMPARE(celda("A5").at(2).toString(), QStringLiteral("Arial"));
  // The export left its access row: what was exported and how many rows.
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(concat_ws('|', busqueda, filas), ';') "
                                     "FROM log_accesos WHERE tipo = 'EXPORTA'"))
               .toString(),
           QStringLiteral("LISTA DE ESPERA Centro de Salud: CENTRO MÉDICO PROVIDENCIA "
                          "Profesional: ") +
               w->COdoctor->currentText() + QStringLiteral(" Fecha: 03-03-2025|2"));
  Q_UNUSED(a);
}

void TstSobrecupoYExcel::excelResumen() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(QStringLiteral("09:00"), 1);
  reserva(QStringLiteral("08:30"), 7, QStringLiteral("BETO"));
  // Turns on the summary, which is exported from its own grid with other columns: the date, the
  // row number and the phone are included here.
  parametro(QStringLiteral("parusu_lista_de_espera_resumida"));
  DialogosGuionados dialogos;
  auto* w = abreLista();
  w->BOexcel_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  // The summary grid serves the export without being left visible on the screen.
  QVERIFY(w->FGHresumenListaDeEspera->isHidden());
  QCOMPARE(abiertas_.size(), 1);
  QJsonObject libro = prueba::LeeLibro(abiertas_.first().toLocalFile(), true);
  const QJsonObject c = libro[QStringLiteral("celdas")].toObject();
  QCOMPARE(c[QStringLiteral("A1")].toArray().at(0).toString(),
           QStringLiteral("L I S T A   D E   E S P E R A"));
  QVERIFY(c[QStringLiteral("A1")].toArray().at(1).toBool());
  QVERIFY(c[QStringLiteral("A2")].toArray().at(1).toBool());
  const QStringList cabecera = {"FECHA",           "N°",         "HORA",
                                "NOMBRE PACIENTE", "R.U.T.",     "FORMA DE PAGO",
                                "ESTADO",          "PRESTACIÓN", "TELEFONO"};
  QCOMPARE(filaDeHoja(libro, 4), cabecera);
  // R.U.T. and check digit share one cell here, and the empty text is the payment column, which
  // must keep its place before the state.
  QCOMPARE(filaDeHoja(libro, 5), (QStringList{"03-03-2025", "1", "08:30", "BETO", "10000013-K", "",
                                              "CONFIRMADO", "CONSULTA MEDICA DE CONTROL", "2222"}));
  QCOMPARE(filaDeHoja(libro, 6).value(2), QStringLiteral("09:00"));
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 6);
  // Column A of the sheet is the summary's first column, 10 wide, in Arial 9.
  QCOMPARE(libro[QStringLiteral("anchos")].toObject()[QStringLiteral("A")].toDouble() > 9.0, true);
  QCOMPARE(c[QStringLiteral("D5")].toArray().at(2).toString(), QStringLiteral("Arial"));
  QCOMPARE(c[QStringLiteral("D5")].toArray().at(3).toDouble(), 9.0);

  // A day without reservations still exports the headers under the titles.
  abiertas_.clear();
  w->TXfecha->setDate(kLunes.addDays(7));
  w->BOexcel_Click();
  libro = prueba::LeeLibro(abiertas_.first().toLocalFile(), true);
  QCOMPARE(filaDeHoja(libro, 4), cabecera);
  // The last used row is the header row: no reservation rows follow it.
  QCOMPARE(libro[QStringLiteral("max_fila")].toInt(), 4);
}

void TstSobrecupoYExcel::excelRechazadoConPacienteSinGrabar() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  // A typed name that has not been saved is enough to block the export.
  w->TXpaciente->setText(QStringLiteral("ANA"));
  w->BOexcel_Click();
  QCOMPARE(dialogos.textos(), QStringList{kSinGrabar});
  // The refusal comes before any workbook is opened.
  QCOMPARE(abiertas_.size(), 0);
}

// The class is declared in this .cpp, so the .moc include below has to stay and keep the source
// file's name.
QTEST_MAIN(TstSobrecupoYExcel)
#include "tst_sobrecupoyexcel.moc"
