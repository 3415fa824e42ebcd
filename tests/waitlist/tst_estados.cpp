// Reservation states and the edit lock on the waiting list: confirming and withdrawing, the
// state a save leaves by the arrival time, deleting and cancelling with their questions and
// refusals, and editing under a lock that a second workstation holds or left behind.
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

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRlistaEspera;

namespace {

// The date is fixed so that the stored hours and the texts that quote them do not depend on the
// day the tests run. It has to stay inside the month for which preparaRed creates the agenda,
// month 3 of 2025.
const QDate kLunes(2025, 3, 3);  // the demo doctor works Monday 08:30 to 18:30
const QString kNoConfirma =
    QStringLiteral("El actual estado de la reserva activa no permite efectuar la confirmaación");
const QString kDesconfirmar = QStringLiteral("La hora ya fue confirmada, ¿quieres desconfirmarla?");

// The program is connected first because the agenda call below runs over the program's own
// connection. The fixture ends with an empty list, a bookable March 2025 and a known waiting time
// for locks, and the tests start from there.
void preparaRed(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemoSinLaListaDeHoy(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
  // Ten minutes is the limit the lock tests reckon with: a lock 3 minutes old refuses the edit and
  // announces 7 minutes more, one of exactly 10 minutes may already be taken over, and one of 11
  // leaves its owner unable to save once somebody else has acted.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_sintonia SET minutos_espera_edicion_reserva = 10"));
}

// A reservation of the demo doctor; answers its id.
int reserva(const QString& hora, int estado, const QString& nombre = QStringLiteral("ANA"),
            const QDate& dia = kLunes, const QString& extra = {}) {
  // The row goes straight into the table, so a test can start from any state without walking the
  // window there. The table's rules still hold: a second live row on a taken hour throws. The RUT
  // is chosen for its letter: the weighted digits of 10000013 add up to 3·2 + 1·3 + 1·3 = 12, the
  // remainder by 11 is 1, and 11 - 1 = 10 is written K.
  const int id =
      prueba::escalarPrueba(
          QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                         "fecha_lista, hora, nombre_paciente, tipo_paciente, codigo_estado, rut, "
                         "vrut, email, codigo_prestacion, codigo_prevision, valor) VALUES (?, ?, "
                         "?, ?, ?, 'PACIENTE NUEVO', ?, 10000013, 'K', 'ana@correo.cl', "
                         "'101002', 0, 15000) RETURNING id"),
          {centroDemo(), codigoDemo(), dia, hora, nombre, estado})
          .toInt();
  // The extra text is pasted into the SQL as a list of assignments, so it must be valid SQL with
  // its own quotes. An empty one skips the statement, because a SET with nothing after it would be
  // a syntax error.
  if (!extra.isEmpty())
    prueba::ejecutaPrueba(
        QStringLiteral("UPDATE lista_de_espera SET ") + extra + QStringLiteral(" WHERE id = ?"),
        {id});
  return id;
}

// Reads the stored row, not the grid, so a check made with it shows what was really written even
// when the screen is stale.
int estadoDe(int id) {
  return cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {id});
}

// The secretary's list of the demo doctor on a day.
FRlistaEspera* abreLista(const QDate& dia = kLunes) {
  // The session comes before the window, so that the list already opens under the secretary's
  // login; the locks taken later by the window carry that same login.
  sesionDeLaLista(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  return abreListaConDoctorDemo(dia);
}

// A lock on a reservation held from another workstation by a login, aged some minutes.
qint64 bloqueoAjeno(int id, const QString& login, int minutos) {
  // Written with the test's own connection: a program user's lock is always his own and
  // starts when it is written.
  return prueba::escalarPrueba(QStringLiteral("INSERT INTO ediciones_de_reserva (id_reserva, "
                                              "login, fecha_hora_inicio) VALUES (?, ?, "
                                              "localtimestamp - make_interval(mins => ?)) "
                                              "RETURNING id"),
                               {id, login, minutos})
      .toLongLong();
}

// The same lock taken as the list takes it, then aged. The test's own connection is the other
// workstation: it takes the lock for the login it names, and may age it.
qint64 tomaEnOtroPuesto(int id, const QString& login, int minutos) {
  // Unlike bloqueoAjeno, this goes through the procedure that the list itself relies on, so its
  // rules run: an older expired lock is ended and a recent one makes it answer 0 instead of a lock
  // id.
  const qint64 lock =
      prueba::escalarPrueba(QStringLiteral("SELECT idedicion FROM sp_grabareservaenedicion(?, ?)"),
                            {id, login})
          .toLongLong();
  // The procedure starts the lock at the present moment, so its age can only be given afterwards.
  // With 0 minutes the lock stays fresh.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE ediciones_de_reserva SET fecha_hora_inicio = "
                                       "localtimestamp - make_interval(mins => ?) WHERE id = ?"),
                        {minutos, lock});
  return lock;
}

// A finished edit keeps its row and gets an end time, so an open lock is one whose end is still
// null. Counting the rows of the table without that condition would also count edits already over.
int locksAbiertos(int id) {
  return cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva WHERE id_reserva = ? "
                               "AND fecha_hora_fin IS NULL"),
                {id});
}

// These notices are written when an expired lock is taken over, one for each user who loses his; a
// count of 0 therefore shows that no take-over happened.
int mensajesDelSistema() {
  return cuenta(QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = 'sistema'"));
}

}  // namespace

// A typical test builds a fresh database with preparaRed, inserts its reservations, scripts the
// answers to the message boxes, opens the list and calls the button handlers, then compares the
// texts shown and the rows stored. The scripted dialogs exist before the window acts, since a real
// modal box would wait for a person. Rows must be inserted before the list is opened, or be
// followed by a refresh, for clicEn to find them. A second connection or the test's own one plays
// the other workstation.
class TstEstados : public QObject {
  Q_OBJECT
 private slots:
  // The program state is global, so it is reset on both sides of each test and of each data row.
  // Qt Test also runs cleanup after a failed check, which leaves the function early.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void confirmar_data();
  void confirmar();
  void confirmarReVerificaEnLaBase();
  void estadoSegunLlegada_data();
  void estadoSegunLlegada();
  void eliminar();
  void eliminarRechazado_data();
  void eliminarRechazado();
  void editarYGrabar();
  void editarSalidasTempranas();
  void llegadaHoy();
  void bloqueoRecienteDeOtroPuesto();
  void bloqueosViejosSeTomanConMensaje();
  void dosPuestosEditanALaVez();
  void cancelarTerminaLaEdicion();
  void cambiaEstado();
  void edicionRespetadaPorOtrosPuestos();
  void edicionTomadaPorOtroNoSeGraba_data();
  void edicionTomadaPorOtroNoSeGraba();
  void horaDeLaReservaEditada();
  void unaReservaVigentePorHora();
};

// The columns give the stored state before, the button pressed, the texts expected and the state
// after. States 1 and 9 go to 7 without a question, 7 asks before going back to 1, and 2 and 3 are
// refused and stay as they are.
void TstEstados::confirmar_data() {
  QTest::addColumn<int>("antes");
  QTest::addColumn<int>("respuesta");
  QTest::addColumn<QStringList>("textos");
  QTest::addColumn<int>("despues");
  // The buttons are kept as int because the column is declared int, and a test row must be filled
  // with values of exactly the declared type; confirmar casts the number back.
  const int si = QMessageBox::Yes, no = QMessageBox::No;
  QTest::newRow("reservada") << 1 << si << QStringList() << 7;
  // An absence is confirmed just like a plain booking: 9 becomes 7 with nothing asked, so the
  // expected list of texts is empty.
  QTest::newRow("ausencia") << 9 << si << QStringList() << 7;
  QTest::newRow("confirmada, sí") << 7 << si << QStringList{kDesconfirmar} << 1;
  QTest::newRow("confirmada, no") << 7 << no << QStringList{kDesconfirmar} << 7;
  QTest::newRow("en sala de espera") << 2 << si << QStringList{kNoConfirma} << 2;
  QTest::newRow("en box") << 3 << si << QStringList{kNoConfirma} << 3;
}

void TstEstados::confirmar() {
  QFETCH(int, antes);
  QFETCH(int, respuesta);
  QFETCH(QStringList, textos);
  QFETCH(int, despues);
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("09:00"), antes);
  DialogosGuionados dialogos;
  // The answer is queued in each row, including those that expect no box. A question that appears
  // where none belongs would then be answered and show up in the compared texts instead of
  // stopping the run.
  dialogos.responde(static_cast<QMessageBox::StandardButton>(respuesta));
  auto* w = abreLista();
  // A minute is long enough for the timer not to fire during the test. It is switched on here so
  // that the last check can tell whether the handler leaves it running after a confirmation, a
  // refusal or a "No".
  w->Timer1->setInterval(60000);
  w->Timer1->setEnabled(true);
  const int fila = clicEn(w, id);
  // Row 0 of the grid is the heading, so a reservation that was found has a row of 1 or more.
  QVERIFY(fila > 0);
  w->BOconfirmar_Click();
  QCOMPARE(dialogos.textos(), textos);
  QCOMPARE(estadoDe(id), despues);
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, id);
  // The list shows the state now stored, and the timer runs again.
  QCOMPARE(w->FGHconsultas->texto(1, FRlistaEspera::colCodigoEstado), QString::number(despues));
  QVERIFY(w->Timer1->Enabled());
}

void TstEstados::confirmarReVerificaEnLaBase() {
  BaseDePrueba base;
  preparaRed(base);
  // The two rows start in different states to cover both ways through the handler: a would be
  // confirmed without a question, while b asks first. Each way has to look at the stored state
  // before it writes.
  const int a = reserva(QStringLiteral("09:00"), 1);
  const int b = reserva(QStringLiteral("09:20"), 7);
  DialogosGuionados dialogos;
  // There is one answer for each of the three boxes to come: the refusal for a, then the question
  // and the refusal for b.
  for (int i = 0; i < 3; ++i) dialogos.responde(QMessageBox::Yes);
  auto* w = abreLista();
  // Another workstation moves both on while this list still shows them as they were.
  BaseDeDatos::consulta(BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto")),
                        QStringLiteral("UPDATE lista_de_espera SET codigo_estado = CASE id WHEN "
                                       "? THEN 3 ELSE 2 END WHERE id IN (?, ?) RETURNING id"),
                        {a, a, b});
  // The grid still shows a in state 1 while the database already has 3. A handler that trusted the
  // grid would write 7 over it and take the patient out of the box.
  clicEn(w, a);
  w->BOconfirmar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kNoConfirma});
  QCOMPARE(estadoDe(a), 3);
  dialogos.limpia();
  // The list as it was before that refresh: b still confirmed on screen.
  w->FGHconsultas->setTexto(clicEn(w, b), FRlistaEspera::colCodigoEstado, QStringLiteral("7"));
  w->BOconfirmar_Click();
  // The question comes from the 7 on the screen and the refusal from the 2 in the database, so
  // both texts appear in that order. The "Yes" alone is not enough to write state 1.
  QCOMPARE(dialogos.textos(), (QStringList{kDesconfirmar, kNoConfirma}));
  QCOMPARE(estadoDe(b), 2);
  // Without a clicked row: id 0, nothing written and nothing said.
  dialogos.limpia();
  // Row 0 is the heading, and in the session it stands for "no row clicked". It is set by hand
  // because the clicks above left a real row there.
  tv::sesion().reserva.gFilaListaEspera = 0;
  w->BOconfirmar_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, 0);
}

// An arrival of 00:00 counts as no arrival, the same as an empty box, and leaves state 1; a real
// time such as 09:15 leaves state 2. The state is a text here because it is compared with a text
// read from the database.
void TstEstados::estadoSegunLlegada_data() {
  QTest::addColumn<QString>("llegada");
  QTest::addColumn<QString>("estado");
  QTest::newRow("sin llegada") << ""
                               << "1";
  QTest::newRow("00:00") << "00:00"
                         << "1";
  QTest::newRow("llegó") << "09:15"
                         << "2";
}

void TstEstados::estadoSegunLlegada() {
  QFETCH(QString, llegada);
  QFETCH(QString, estado);
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  // A new booking.
  w->COhoras->setCurrentText(QStringLiteral("08:30"));
  w->BOnueva_Click();
  // The check digit is worked out by the program's own function: for 12345678 the weighted sum is
  // 138, its remainder by 11 is 6 and 11 - 6 = 5, so the box receives 123456785. The RUT is
  // accepted before the name and the mail are typed, the order a user follows.
  w->TXrut->setText(QStringLiteral("12345678") + tv::DigitoRut(12345678));
  w->BOaceptar_Click();
  w->TXpaciente->setText(QStringLiteral("ANA"));
  w->TXemail->setText(QStringLiteral("ana@correo.cl"));
  w->TXllegada->setText(llegada);
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  // No id is needed in this query: the list started empty and the booking just saved is its only
  // row. The second reservation is inserted after this check for that reason.
  QCOMPARE(
      BaseDeDatos::escalar(QStringLiteral("SELECT codigo_estado FROM lista_de_espera")).toString(),
      estado);
  // An edit of a confirmed reservation: the save writes the state shown, then the arrival rule.
  const int id = reserva(QStringLiteral("10:00"), 7);
  // The reservation was written behind the window's back, so the grid must be read again before
  // the row can be clicked.
  w->BOrefresh_Click();
  clicEn(w, id);
  w->BOeditar_Click();
  QCOMPARE(w->LBestado->text(), QStringLiteral("CONFIRMADO"));
  w->TXllegada->setText(llegada);
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  // The arrival has the last word over the state shown on opening: a confirmed 7 ends as 1 when
  // the arrival is empty or 00:00, and as 2 when it is 09:15. Saving an edit without an arrival
  // therefore drops the confirmation.
  QCOMPARE(QString::number(estadoDe(id)), estado);
}

void TstEstados::eliminar() {
  BaseDePrueba base;
  preparaRed(base);
  // The name carries an exclamation mark, which has to come out unchanged in the question the user
  // reads.
  const int id = reserva(QStringLiteral("08:30"), 7, QStringLiteral("ANA O!NEIL"));
  DialogosGuionados dialogos;
  auto* w = abreLista();
  QVERIFY(!w->BOeliminar->isEnabled());
  // Without a clicked row nothing happens and nothing is shown.
  w->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  clicEn(w, id);
  QVERIFY(w->BOeliminar->isEnabled());
  const QString pregunta = QStringLiteral(
      "¿ Confirmas eliminación de reserva horaria de las 08:30 horas, a nombre del paciente ANA "
      "O!NEIL?");
  dialogos.responde(QMessageBox::No);
  w->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList{pregunta});
  // The question must offer both buttons, as a deletion with only one way out could not be
  // declined. The "No" case comes first because the row has to survive it for the "Yes" case.
  QCOMPARE(dialogos.mensajes().first().botones, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(estadoDe(id), 7);
  dialogos.limpia();
  dialogos.responde(QMessageBox::Yes);
  w->BOeliminar_Click();
  QCOMPARE(dialogos.textos(), QStringList{pregunta});
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera")), 0);
  // The deletion also clears the selection, so the button is disabled again. Only the heading row
  // is left in the grid, hence 1, and the freed hour returns to the hours on offer.
  QVERIFY(!w->BOeliminar->isEnabled());
  QCOMPARE(w->FGHconsultas->Rows(), 1);
  QVERIFY(w->COhoras->findText(QStringLiteral("08:30")) >= 0);
}

// An empty message means that nothing follows the question. The last column says whether this
// window's own deletion removed the row, so it is false for the reservation that another
// workstation had already deleted.
void TstEstados::eliminarRechazado_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("mensaje");
  QTest::addColumn<bool>("borrada");
  const QString cambio = QStringLiteral(
      "La reserva cambió en otro puesto mientras decidías y no fue eliminada; revisa la lista "
      "actualizada.");
  const QString edicion = QStringLiteral(
      "No podrás eliminar la reserva seleccionada porque se encuentra en edición por otro "
      "usuario, inténtalo más tarde.");
  QTest::newRow("pasó al box") << "box" << cambio << false;
  QTest::newRow("borrada en otro puesto") << "borrada" << cambio << false;
  QTest::newRow("en edición reciente") << "edicion" << edicion << false;
  QTest::newRow("edición abandonada") << "vieja" << QString() << true;
}

// Each case changes the database after the row was clicked and before the button is pressed, so
// the window decides on stale data. The deletion must look at the stored state and at the locks
// when it writes, not when the row was selected.
void TstEstados::eliminarRechazado() {
  QFETCH(QString, caso);
  QFETCH(QString, mensaje);
  QFETCH(bool, borrada);
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("08:30"), 1);
  DialogosGuionados dialogos;
  dialogos.responde(QMessageBox::Yes);
  auto* w = abreLista();
  clicEn(w, id);
  QSqlDatabase otra = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
  if (caso == "box")
    BaseDeDatos::consulta(
        otra,
        QStringLiteral("UPDATE lista_de_espera SET codigo_estado = 3 WHERE id = ? RETURNING id"),
        {id});
  if (caso == "borrada")
    BaseDeDatos::consulta(
        otra, QStringLiteral("DELETE FROM lista_de_espera WHERE id = ? RETURNING id"), {id});
  // With a wait of 10 minutes, a lock 2 minutes old protects the reservation and one 30 minutes
  // old counts as abandoned and does not stop the deletion.
  if (caso == "edicion") bloqueoAjeno(id, QStringLiteral("medico@demo.cl"), 2);
  if (caso == "vieja") bloqueoAjeno(id, QStringLiteral("medico@demo.cl"), 30);
  w->BOeliminar_Click();
  // The wording of the question is checked in eliminar, so here the first text is taken as it
  // came. If no box was shown, value(0) gives an empty text, and a list holding one empty text
  // still differs from an empty list, so the comparison fails as it should.
  QStringList esperados{dialogos.textos().value(0)};
  if (!mensaje.isEmpty()) esperados << mensaje;
  QCOMPARE(dialogos.textos(), esperados);
  // The row is gone in two cases: this window deleted it, or the other workstation had done so
  // before. In the remaining cases it must still be there.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE id = ?"), {id}) == 0,
           borrada || caso == "borrada");
  if (caso == "box") QCOMPARE(estadoDe(id), 3);
}

void TstEstados::editarYGrabar() {
  BaseDePrueba base;
  preparaRed(base);
  // The reservation is confirmed and has an arrival of 09:55, so the save further down moves it
  // from 7 to 2. The other values fill fields of the frame with contents that can be told apart,
  // to show that each one lands in its own box.
  const int id =
      reserva(QStringLiteral("10:00"), 7, QStringLiteral("ANA"), kLunes,
              QStringLiteral(
                  "hora_llegada = '09:55', bono = 'B-1', fono = '2222', referido_por = 'DR X', "
                  "es_bono_electronico = 0, temperatura_axilar = '36.5', peso = 70, talla = 170, "
                  "imc = '24.22'"));
  DialogosGuionados dialogos;
  auto* w = abreLista();
  const int fila = clicEn(w, id);
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(w->LBproceso->text(), QStringLiteral("EDITANDO"));
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, id);
  // IdEdicion holds the id of the lock row taken for this edit. The query below finds that same
  // row under the secretary's login and still open, which ties the window to its lock.
  QVERIFY(w->IdEdicion > 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva WHERE id = ? AND "
                                 "id_reserva = ? AND login = 'secretaria@demo.cl' AND "
                                 "fecha_hora_fin IS NULL"),
                  {w->IdEdicion, id}),
           1);
  // The frame holds the row; the RUT is digits and check digit without a hyphen.
  QVERIFY(!w->FrameReserva->isHidden());
  // While the edit is open, the person, day, doctor and centre cannot be changed, and the buttons
  // that act on the list are out of reach. The frame therefore keeps referring to the row that is
  // locked.
  QVERIFY(!w->FrameBotones->isEnabled());
  QVERIFY(!w->TXrut->isEnabled());
  QVERIFY(!w->TXfecha->isEnabled() && !w->COdoctor->isEnabled() && !w->COcentros->isEnabled());
  // An edit shows the hour in a text box in place of the list of free hours, which would not
  // contain 10:00 because this very reservation occupies it.
  QVERIFY(!w->TXhora->isHidden());
  QVERIFY(w->COhoras->isHidden());
  QCOMPARE(w->TXhora->text(), QStringLiteral("10:00"));
  QCOMPARE(w->TXfilaConsultas->text(), QString::number(fila));
  QCOMPARE(w->TXpaciente->text(), QStringLiteral("ANA"));
  QCOMPARE(w->TXficha->text(), QStringLiteral("0"));
  QCOMPARE(w->TXvalor->text(), QStringLiteral("15000"));
  QCOMPARE(w->TXcodPres->text(), QStringLiteral("101002"));
  QCOMPARE(w->COprestaciones->currentIndex(), 1);
  QCOMPARE(w->TXllegada->text(), QStringLiteral("09:55"));
  QCOMPARE(w->TXbono->text(), QStringLiteral("B-1"));
  QCOMPARE(w->TXreferido->text(), QStringLiteral("DR X"));
  QVERIFY(!w->CHelectronico->isChecked());
  QCOMPARE(w->TXtemperaturaAxilar->text(), QStringLiteral("36.5"));
  QCOMPARE(w->LBimc->text(), QStringLiteral("24.22"));
  // Check digit K: the RUT box had the digits and K, which "Aceptar" then formatted.
  QCOMPARE(w->TXrut->text(), QStringLiteral("10.000.013-K"));
  QCOMPARE(w->RutReserva, QStringLiteral("10000013"));
  QCOMPARE(w->VrutReserva, QStringLiteral("K"));
  QCOMPARE(w->COprevision->itemText(0), QStringLiteral("FONASA"));
  QVERIFY(w->BOok->isEnabled());
  QVERIFY(!w->BOaceptar->isEnabled());
  QVERIFY(w->FrameDatos->isEnabled());
  // Saving rewrites the same reservation, leaves it in the waiting room and ends the lock.
  const qint64 lock = w->IdEdicion;
  w->TXbono->setText(QStringLiteral("B-2"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera")), 1);
  // The three parts show the new voucher text, state 2 because of the 09:55 arrival, and the check
  // digit K kept through the formatting of the RUT on screen.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT bono || '|' || codigo_estado || '|' || "
                                               "vrut FROM lista_de_espera WHERE id = ?"),
                                {id})
               .toString(),
           QStringLiteral("B-2|2|K"));
  // The lock is ended, not deleted: no open one remains, and the row with the id noted before the
  // save now has an end time.
  QCOMPARE(locksAbiertos(id), 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva WHERE id = ? AND "
                                 "fecha_hora_fin IS NOT NULL"),
                  {lock}),
           1);
  QVERIFY(w->FrameReserva->isHidden());
  QVERIFY(w->FrameBotones->isEnabled());
  QVERIFY(w->TXrut->isEnabled());
  QCOMPARE(tv::sesion().reserva.gFilaListaEspera, 0);
  // Editing right after the save, before a row is clicked: nothing happens.
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(locksAbiertos(id), 0);
}

// Both refusals come before the lock is taken, so the table of edits stays empty and no other
// workstation is held up by an edit that never opened. The first depends on the doctor's review
// mark although the state is 1; the second depends on state 9.
void TstEstados::editarSalidasTempranas() {
  BaseDePrueba base;
  preparaRed(base);
  const int revisada =
      reserva(QStringLiteral("09:00"), 1, QStringLiteral("ANA"), kLunes, "revision_medico = '2'");
  const int ausencia = reserva(QStringLiteral("09:20"), 9, QStringLiteral("AUSENCIA"));
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, revisada);
  w->BOeditar_Click();
  clicEn(w, ausencia);
  w->BOeditar_Click();
  QCOMPARE(
      dialogos.textos(),
      (QStringList{
          QStringLiteral("La información ya fue revisada por el médico y no se puede modificar"),
          QStringLiteral("Esa reserva NO tiene número de registro clínico y además está "
                         "marcada como ausencia del médico")}));
  QCOMPARE(dialogos.mensajes().first().icono, QMessageBox::Information);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva")), 0);
  QVERIFY(w->FrameReserva->isHidden());
  QVERIFY(w->FrameBotones->isEnabled());
  // The label reads EDITANDO even though no edit opened. Whether one is open has to be told from
  // the frame and IdEdicion, not from this text.
  QCOMPARE(w->LBproceso->text(), QStringLiteral("EDITANDO"));
}

void TstEstados::llegadaHoy() {
  BaseDePrueba base;
  preparaRed(base);
  const QDate hoy = QDate::currentDate();
  // preparaRed creates hours for March 2025, so the current day gets one of its own here.
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO horas_medicas (codigo_centro, "
                                       "codigo_profesional, fecha_agenda, hora_medica, "
                                       "minutos_de_duracion, dia_atencion) VALUES (?, ?, "
                                       "current_date, '23:00', 20, 'X')"),
                        {centroDemo(), codigoDemo()});
  const int confirmada = reserva(QStringLiteral("07:00"), 7, QStringLiteral("ANA"), hoy);
  const int enBox = reserva(QStringLiteral("07:20"), 3, QStringLiteral("LUIS"), hoy);
  const int pasada = reserva(QStringLiteral("10:00"), 7, QStringLiteral("EVA"));
  DialogosGuionados dialogos;
  dialogos.responde(QMessageBox::Yes);
  auto* w = abreLista(hoy);
  const QString pregunta =
      QStringLiteral("¿Llegó el paciente a la consulta ? y ¿ Quedará en sala de espera ?");
  clicEn(w, confirmada);
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos(), QStringList{pregunta});
  // The arrival is filled with the present time. Only its form is checked, since the minute may
  // change between the handler and this line.
  QVERIFY(QTime::fromString(w->TXllegada->text(), QStringLiteral("HH:mm")).isValid());
  QCOMPARE(w->LBestado->text(), QStringLiteral("EN SALA ESPERA"));
  // Cancelling ends this edit and its lock before the next row is opened. Nothing was saved, so
  // the arrival and the waiting room state were only shown.
  w->BOcancelar_Click();
  clicEn(w, enBox);
  w->BOeditar_Click();
  // A patient already in the box keeps that state; opening his reservation does not send him back
  // to the waiting room.
  QCOMPARE(w->LBestado->text(), QStringLiteral("EN BOX"));
  w->BOcancelar_Click();
  // Another day's list: no question, the arrival cell as it is.
  dialogos.limpia();
  w->TXfecha->setDate(kLunes);
  clicEn(w, pasada);
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(w->TXllegada->text(), QString());
  QCOMPARE(w->LBestado->text(), QStringLiteral("CONFIRMADO"));
}

void TstEstados::bloqueoRecienteDeOtroPuesto() {
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("10:00"), 1);
  // The lock is 3 minutes old and the wait is 10, which gives the 7 minutes announced in the
  // message below.
  const qint64 ajeno = tomaEnOtroPuesto(id, QStringLiteral("medico@demo.cl"), 3);
  // Read as the program reads it: the driver keeps milliseconds, rounding the microseconds.
  const QString desde =
      BaseDeDatos::escalar(QStringLiteral("SELECT fecha_hora_inicio FROM ediciones_de_reserva"))
          .toDateTime()
          .toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
  DialogosGuionados dialogos;
  auto* w = abreLista();
  w->Timer1->setInterval(60000);
  w->Timer1->setEnabled(true);
  clicEn(w, id);
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No podrás editar la reserva seleccionada porque se "
                                      "encuentra en edición desde ") +
                       desde +
                       QStringLiteral(" por el usuario JUAN PÉREZ SOTO cuyo rol es médico, y su "
                                      "e-mail es medico@demo.cl inténtalo en 7 minutos")});
  // After the refusal the window holds no lock of its own, and the only row in the table is still
  // the open one of the other workstation. A refused attempt that left a row behind would block
  // the next user.
  QCOMPARE(w->IdEdicion, 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva")), 1);
  QCOMPARE(locksAbiertos(id), 1);
  QCOMPARE(mensajesDelSistema(), 0);
  QVERIFY(w->FrameReserva->isHidden());
  QVERIFY(w->FrameBotones->isEnabled());
  // The refusal is an early way out of the handler, and the periodic refresh has to go on after it
  // as well.
  QVERIFY(w->Timer1->Enabled());
  QCOMPARE(w->LBproceso->text(), QStringLiteral("EDITANDO"));
  // A lock of the same login on another workstation refuses as well.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE ediciones_de_reserva SET login = "
                                       "'secretaria@demo.cl' WHERE id = ?"),
                        {ajeno});
  dialogos.limpia();
  // The clicked row stays selected after a refusal, so a second attempt needs no new click.
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().endsWith(QStringLiteral("inténtalo en 7 minutos")));
  // An old and a recent lock together refuse without taking the old one over.
  bloqueoAjeno(id, QStringLiteral("admin@demo.cl"), 30);
  dialogos.limpia();
  // The locks are now 3 and 30 minutes old. The recent one decides: the edit is refused, both stay
  // open and no notice goes out, so the old lock is not ended for an edit that does not take
  // place.
  w->BOeditar_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QCOMPARE(locksAbiertos(id), 2);
  QCOMPARE(mensajesDelSistema(), 0);
}

void TstEstados::bloqueosViejosSeTomanConMensaje() {
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("10:00"), 1, QStringLiteral("ANA O!NEIL"));
  // This lock is exactly as old as the wait and marks the limit: at 10 minutes it may already be
  // taken over. The other one, at 45, is well past it.
  const qint64 medico = bloqueoAjeno(id, QStringLiteral("medico@demo.cl"), 10);
  const qint64 admin = bloqueoAjeno(id, QStringLiteral("admin@demo.cl"), 45);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  w->BOeditar_Click();
  // The current user sees nothing of the take-over; the reservation opens.
  QCOMPARE(dialogos.textos(), QStringList());
  QVERIFY(!w->FrameReserva->isHidden());
  // The window gets a new lock, with an id above those of the two old ones, and does not reuse
  // either of them. Those two are ended, which leaves one open lock for the reservation.
  QVERIFY(w->IdEdicion > admin);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva WHERE id IN (?, ?) "
                                 "AND fecha_hora_fin IS NOT NULL"),
                  {medico, admin}),
           2);
  QCOMPARE(locksAbiertos(id), 1);
  const QString texto = QStringLiteral(
      "Has dejado en modo edición una reserva horaria de fecha 03-03-2025 a las 10:00 a nombre de "
      "ANA O!NEIL. Le hemos regularizado por ti, pues el usuario MARÍA GONZÁLEZ ROJAS requirió "
      "trabajar en ella.");
  // Every user's notices, read with the test's own rights.
  const plat::Filas m = BaseDeDatos::consulta(
      QSqlDatabase::database(QStringLiteral("prueba-") + BaseDeDatos::ajustes().base),
      QStringLiteral("SELECT men_para::text AS para, men_cuerpo, men_fecha, men_leido, "
                     "men_id_respuesta FROM mensajes WHERE men_de = 'sistema' ORDER BY men_para"));
  // Each user who lost a lock gets one notice. The query sorts by recipient as text, so the
  // administrator comes before the doctor whatever the order in which they were written.
  QCOMPARE(m.size(), 2);
  QCOMPARE(m.texto(0, QStringLiteral("para")), QStringLiteral("admin@demo.cl"));
  QCOMPARE(m.texto(1, QStringLiteral("para")), QStringLiteral("medico@demo.cl"));
  for (int i = 0; i < 2; ++i) {
    // Both recipients get the same text, with the day and hour of the reservation, the patient and
    // the user who took it over, and the notice starts as unread.
    QCOMPARE(m.texto(i, QStringLiteral("men_cuerpo")), texto);
    QCOMPARE(m.valor(i, QStringLiteral("men_fecha")).toDate(), QDate::currentDate());
    QCOMPARE(m.valor(i, QStringLiteral("men_leido")).toInt(), 0);
  }
  // Cancelling ends this window's lock.
  w->BOcancelar_Click();
  QCOMPARE(locksAbiertos(id), 0);
}

void TstEstados::dosPuestosEditanALaVez() {
  // Two workstations ask for the lock at the same moment: the second waits for the first and
  // is refused.
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("10:00"), 1);
  const QString toma = QStringLiteral("SELECT * FROM sp_grabareservaenedicion(?, ?)");
  QSqlDatabase a = BaseDeDatos::conexionExtra(QStringLiteral("puesto_a"));
  // The transaction is left open on purpose: until it is committed, the lock taken by the first
  // workstation holds the second one back in the server. With an immediate commit the two requests
  // would merely follow one another.
  QVERIFY(a.transaction());
  QVERIFY(BaseDeDatos::consulta(a, toma, {id, QStringLiteral("medico@demo.cl")})
              .valor(QStringLiteral("idedicion"))
              .toLongLong() > 0);
  // The settings are copied before the thread starts, so the thread uses its own copy and does not
  // ask the program's shared state for them.
  const plat::AjustesConexion ajustes = BaseDeDatos::ajustes();
  // The value -1 means "no answer yet". It differs from both possible answers, 0 for a refusal and
  // a positive id for a lock, and it is atomic because one thread writes it while the other reads
  // it.
  std::atomic<qint64> resultadoB = -1;
  std::thread b([&] {
    {
      // Qt allows a database connection to be used only in the thread that created it, so the
      // second workstation opens its own here.
      QSqlDatabase db = BaseDeDatos::abreConexion(QStringLiteral("puesto_b"), ajustes);
      resultadoB = BaseDeDatos::consulta(db, toma, {id, QStringLiteral("admin@demo.cl")})
                       .valor(QStringLiteral("idedicion"))
                       .toLongLong();
      db.close();
    }
    // The inner block has ended by now and its QSqlDatabase object is gone. Removing a connection
    // that still has a live copy would make Qt warn that it is in use.
    QSqlDatabase::removeDatabase(QStringLiteral("puesto_b"));
  });
  // The other workstation has reached the server and waits there for the first one.
  const bool esperando = base.esperaSesionBloqueada();
  const qint64 mientrasEspera = resultadoB.load();
  QVERIFY(a.commit());
  b.join();
  // These two observations were taken before the commit but are checked after the join, because a
  // failed check returns from the function, and destroying a std::thread that has not been joined
  // ends the process.
  QVERIFY(esperando);
  QCOMPARE(mientrasEspera, qint64(-1));  // still waiting for A
  // Once the first lock is committed, the second request sees it as recent and gets 0. A positive
  // id here would mean that both workstations edit the same reservation.
  QCOMPARE(resultadoB.load(), qint64(0));
  QCOMPARE(locksAbiertos(id), 1);
}

void TstEstados::cancelarTerminaLaEdicion() {
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("10:00"), 1);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  w->BOeditar_Click();
  QCOMPARE(locksAbiertos(id), 1);
  w->TXbono->setText(QStringLiteral("NO SE GRABA"));
  w->BOcancelar_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(locksAbiertos(id), 0);
  // The reservation was inserted without a voucher, so a null shows that the text typed before
  // cancelling was not stored.
  QVERIFY(BaseDeDatos::escalar(QStringLiteral("SELECT bono FROM lista_de_espera")).isNull());
  QVERIFY(w->FrameReserva->isHidden());
  QVERIFY(w->FrameBotones->isEnabled());
  QVERIFY(w->TXrut->isEnabled() && w->TXfecha->isEnabled() && w->COdoctor->isEnabled());
  QVERIFY(w->TXhora->isHidden());
  QVERIFY(!w->COhoras->isHidden());
  QCOMPARE(w->TXpaciente->text(), QString());
  QCOMPARE(tv::sesion().reserva.gFilaListaEspera, 0);
  QCOMPARE(w->LBproceso->text(), QStringLiteral("EDITANDO"));
  QCOMPARE(w->FGHconsultas->texto(1, FRlistaEspera::colId), QString::number(id));
  // Cancelling a new booking ends nothing more and writes nothing.
  w->COhoras->setCurrentText(QStringLiteral("08:30"));
  w->BOnueva_Click();
  w->BOcancelar_Click();
  // Both counts are still 1: the cancelled booking added no reservation, and the single edit row
  // is the one ended earlier in this test.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera")), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ediciones_de_reserva")), 1);
}

void TstEstados::cambiaEstado() {
  BaseDePrueba base;
  preparaRed(base);
  auto* w = abreLista();
  QCOMPARE(w->CambiaEstado(3), QStringLiteral("EN BOX"));
  QCOMPARE(w->CambiaEstado(7), QStringLiteral("CONFIRMADO"));
  // A code without a state answers an empty text, not an error.
  QCOMPARE(w->CambiaEstado(42), QString());
}

// While the list edits a reservation, no other workstation changes it in any way; the edit's
// own save then writes what the user typed, where the reservation was.
void TstEstados::edicionRespetadaPorOtrosPuestos() {
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("08:30"), 1);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  w->BOeditar_Click();
  QVERIFY(w->IdEdicion > 0);
  QSqlDatabase otra = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
  // Each statement must take the reservation id as its only parameter and give back a row, because
  // the first column of the first row is read as the answer.
  const auto escalar = [&](const QString& sql) {
    return BaseDeDatos::consulta(otra, sql, {id}).fila(0).value(0).toInt();
  };
  // The move and the deletion answer that it is being edited; any other change is refused.
  QCOMPARE(escalar(QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, '2025-03-03', "
                                  "'09:50')")),
           4);
  // The procedures answer with codes instead of raising an error: 4 from the move and -1 from the
  // deletion mean that the reservation is being edited, while a move that was made answers 1, as
  // at the end of this test.
  QCOMPARE(escalar(QStringLiteral("SELECT sp_borrareserva(?, 1)")), -1);
  for (const QString& cambio :
       {QStringLiteral("SELECT sp_confirmareserva(?)"),
        QStringLiteral("SELECT sp_cambiaestadoensaladeespera(?)"),
        QStringLiteral("UPDATE lista_de_espera SET bono = 'OTRO' WHERE id = ? RETURNING id")}) {
    // The last of the three is a plain UPDATE without any procedure, and it is refused too, so the
    // rule is kept by the database itself. The refusal carries its own SQL state and a text that
    // says since when and by whom the reservation is being edited.
    try {
      escalar(cambio);
      QFAIL(qPrintable(cambio + QStringLiteral(" debió ser rechazado")));
    } catch (const plat::ErrorPrograma& e) {
      QCOMPARE(e.estadoSql(), QStringLiteral("TV001"));
      QVERIFY(e.mensajeServidor().startsWith(
          QStringLiteral("No es posible modificar la reserva porque se encuentra en edición "
                         "desde ")));
      QVERIFY(e.mensajeServidor().contains(QStringLiteral("por el usuario ")));
    }
  }
  QCOMPARE(estadoDe(id), 1);

  // Nothing of it moved.
  QCOMPARE(
      BaseDeDatos::escalar(QStringLiteral("SELECT hora FROM lista_de_espera WHERE id = ?"), {id})
          .toTime(),
      QTime(8, 30));
  w->TXbono->setText(QStringLiteral("B-9"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT bono || '|' || to_char(hora, 'HH24:MI') "
                                               "FROM lista_de_espera WHERE id = ?"),
                                {id})
               .toString(),
           QStringLiteral("B-9|08:30"));
  // Once the edit is over, the other workstation may move it.
  QCOMPARE(escalar(QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, '2025-03-03', "
                                  "'09:50')")),
           1);
}

// The hour is the one expected in the table after the late save: 08:30 when the other user only
// took the edit over, 09:50 when he moved the reservation.
void TstEstados::edicionTomadaPorOtroNoSeGraba_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("hora");
  QTest::newRow("otro la editó") << "toma"
                                 << "08:30";
  QTest::newRow("otro la movió") << "mueve"
                                 << "09:50";
}

// The user left the edit open too long and another one took the reservation over, or moved
// it: the late save writes nothing (it would undo the other change) and keeps what was typed.
void TstEstados::edicionTomadaPorOtroNoSeGraba() {
  QFETCH(QString, caso);
  QFETCH(QString, hora);
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("08:30"), 1);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  w->BOeditar_Click();
  const qint64 lock = w->IdEdicion;
  // Eleven minutes is just past the wait of 10, so others may act on the reservation although this
  // window still believes it holds the edit.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE ediciones_de_reserva SET fecha_hora_inicio = "
                                       "localtimestamp - interval '11 minutes' WHERE id = ?"),
                        {lock});
  // The two cases leave different traces. A take-over creates a newer lock, while a move changes
  // the hour without this user opening an edit; the late save has to notice either one.
  if (caso == QLatin1String("toma")) {
    QVERIFY(tomaEnOtroPuesto(id, QStringLiteral("admin@demo.cl"), 0) > lock);
  } else {
    QSqlDatabase otra = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
    QCOMPARE(BaseDeDatos::consulta(otra,
                                   QStringLiteral("SELECT sp_actualizahoraenlistadeespera(?, "
                                                  "'2025-03-03', '09:50') AS r"),
                                   {id})
                 .valor(QStringLiteral("r"))
                 .toInt(),
             1);
  }
  w->TXbono->setText(QStringLiteral("TARDE"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Otro usuario tomó o cambió esta reserva mientras la editabas, porque la edición "
               "estuvo abierta demasiado tiempo. Tus cambios no se han grabado; vuelve a "
               "editarla.")});
  // The coalesce is needed because joining a null to a text gives null in SQL. The result is
  // "|08:30" or "|09:50": nothing before the bar, so the late voucher was not stored, and after it
  // the hour the other user left.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT coalesce(bono, '') || '|' || "
                                               "to_char(hora, 'HH24:MI') FROM lista_de_espera "
                                               "WHERE id = ?"),
                                {id})
               .toString(),
           QStringLiteral("|") + hora);
  QCOMPARE(estadoDe(id), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM chequeo_de_reserva")), 0);
  // What was typed stays in the open frame.
  QVERIFY(!w->FrameReserva->isHidden());
  QCOMPARE(w->TXbono->text(), QStringLiteral("TARDE"));
}

// The rewrite of an edited reservation holds a bookable hour like a booking: it may keep the
// hour it has, or take a free hour of the agenda, never one the agenda lacks.
void TstEstados::horaDeLaReservaEditada() {
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QStringLiteral("08:30"), 1);
  DialogosGuionados dialogos;
  auto* w = abreLista();
  clicEn(w, id);
  w->BOeditar_Click();
  // The agenda has no 08:35, so the save is refused as for an hour lost to somebody else, and the
  // stored row keeps 08:30.
  w->TXhora->setText(QStringLiteral("08:35"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("La hora 08:35 dejó de estar disponible mientras "
                                      "digitabas, cambia la hora por otra.")});
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT to_char(hora, 'HH24:MI') FROM "
                                               "lista_de_espera WHERE id = ?"),
                                {id})
               .toString(),
           QStringLiteral("08:30"));
  dialogos.limpia();
  // The edit stays open after the refusal, so the hour can be corrected and saved again without
  // clicking the row or taking a new lock.
  w->TXhora->setText(QStringLiteral("09:50"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT to_char(hora, 'HH24:MI') FROM "
                                               "lista_de_espera WHERE id = ?"),
                                {id})
               .toString(),
           QStringLiteral("09:50"));
}

// The rule is tested on the table itself, without the window: an hour holds one live reservation
// at most. With state 1 at 08:30, a row in state 9 is admitted beside it, but another in state 7
// is not.
void TstEstados::unaReservaVigentePorHora() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(QStringLiteral("08:30"), 1);
  // An absence row marks the hour without holding it for a patient.
  const int ausencia = reserva(QStringLiteral("08:30"), 9, QStringLiteral("AUSENCIA"));
  QVERIFY(ausencia > 0);
  try {
    reserva(QStringLiteral("08:30"), 7, QStringLiteral("OTRA"));
    QFAIL("dos reservas vigentes en una hora");
  } catch (const plat::ErrorPrograma& e) {
    // 23505 is PostgreSQL's code for a broken unique rule. The program must also tell this error
    // from a lost connection, since only the hour is at fault and the connection can go on being
    // used.
    QCOMPARE(e.estadoSql(), QStringLiteral("23505"));
    QVERIFY(!e.conexionPerdida());
  }
  // An overbooking hour is an hour of its own.
  QVERIFY(BaseDeDatos::escalar(QStringLiteral("SELECT sp_grabasobrecupo(?, ?, ?, '08:31', 'x')"),
                               {centroDemo(), codigoDemo(), kLunes})
              .toInt() > 0);
  // One minute apart is enough: the extra hour 08:31 was first created by the procedure and takes
  // its own reservation while 08:30 stays occupied.
  QVERIFY(reserva(QStringLiteral("08:31"), 1, QStringLiteral("SOBRECUPO")) > 0);
  // Nor does an absence turned back into a booking make a second one.
  try {
    // The rule applies to updates as well as inserts. Going from 9 to 1 would make the absence a
    // second live row at 08:30, next to the first reservation.
    prueba::ejecutaPrueba(QStringLiteral("UPDATE lista_de_espera SET codigo_estado = 1 WHERE "
                                         "id = ?"),
                          {ausencia});
    QFAIL("la ausencia volvió a ocupar la hora");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.estadoSql(), QStringLiteral("23505"));
  }
}

// The macro creates the QApplication that real windows need and runs the private slots. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(TstEstados)
#include "tst_estados.moc"
