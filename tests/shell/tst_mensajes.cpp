/*
 * Drives the messages window and the main menu's timer as a user would, then checks both what the
 * widgets show and what the mensajes rows hold. Most tests log in through entra and, when they
 * need the window, open it with abreMensajes. Replies to dialogs are queued before the action that
 * raises them, so the order of those calls decides which question gets which answer. Ticks are
 * fired by calling the timer handlers directly, which spares the tests from waiting for the real
 * intervals.
 */
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/accounts/FRmensajes.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

const QString kMedico = QStringLiteral("medico@demo.cl");
const QString kSecretaria = QStringLiteral("secretaria@demo.cl");
const QString kAdmin = QStringLiteral("admin@demo.cl");
// This text and kAviso are compared whole with what the program shows, so spacing, accents and
// punctuation have to match exactly.
const QString kSinDestino = QStringLiteral("Selecciona un usuario de destino !");
const QString kAviso = QStringLiteral("Modo Seleccionar activado, no se están buscando mensajes");
// Not a login the tests enter with: solicitudDeIngreso inserts this user and its membership
// itself.
const QString kNuevo = QStringLiteral("nuevo@demo.cl");

// Any login other than the first two falls through to the administrator's password, so a further
// demo user needs a branch of its own.
QString clave(const QString& login) {
  if (login == kMedico) return QStringLiteral("Medico.2026");
  if (login == kSecretaria) return QStringLiteral("Secretaria.2026");
  return QStringLiteral("Admin.2026");
}

// Gives the rows in display order, so that a single comparison covers the number of rows, their
// order and their text.
QStringList lineas(const QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
  return r;
}

// Takes the addresses the login would open in a browser.
class Navegador : public QObject {
  Q_OBJECT
 public slots:
  // Has to be a slot taking a QUrl, because QDesktopServices finds the handler by name. The empty
  // body means that an https address opens nothing.
  void abre(const QUrl&) {}
};

}  // namespace

// Qt Test runs the private slots as tests, except initTestCase, which runs once at the start,
// init, which runs before each test and each data row, and the _data slot, which fills the table.
// The helpers stand under plain private so that they are not taken for tests.
class TstMensajes : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void conversacion();
  void soloSusConversaciones();
  void modoSeleccionYCopia();
  void temporizadorPrincipal();
  void solicitudDeIngreso_data();
  void solicitudDeIngreso();
  void mensajesDelSistemaVarios();
  void sinLoginCompletoNoPregunta();
  void enlaceDejaUnaVentanaOculta();

 private:
  tv::FRmenu* entra(BaseDePrueba& base, const QString& login);
  tv::FRmensajes* abreMensajes(const QString& con = {});
  // Holds the program's data directory for the whole run and removes it when the test object is
  // destroyed.
  QTemporaryDir datos_;
  // A member, so that the handler registered in initTestCase is still alive in the last test.
  Navegador navegador_;
};

void TstMensajes::initTestCase() {
  // Set before any window exists, so that paths worked out later from this variable fall inside
  // the temporary directory. filePath only composes the name; it creates nothing.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador_, "abre");
}

void TstMensajes::init() { reiniciaPrograma(); }

// Leaves the menu logged in as the given user. The demo network and the settings are written
// before the menu is asked for, and Form_Activate is called by hand because it is the step that
// reads the stored parameters. The caller owns the database and must keep it alive while it uses
// the menu.
tv::FRmenu* TstMensajes::entra(BaseDePrueba& base, const QString& login) {
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->Form_Activate();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave(login));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  return m;
}

// The messages window, loaded, with a conversation chosen as a user would: a click on the row.
tv::FRmensajes* TstMensajes::abreMensajes(const QString& con) {
  auto* w = plat::Ventanas::de<tv::FRmensajes>();
  if (!con.isEmpty()) {
    // Starts at 1 because row 0 is the heading. Moving the current cell does not choose the
    // conversation by itself; the click handler called after the loop does. A login that is not
    // listed leaves the current cell where it was.
    for (int f = 1; f < w->FGHusuarios->Rows(); ++f)
      if (w->FGHusuarios->texto(f, 1) == con) w->FGHusuarios->setCurrentCell(f, 2);
    w->FGHusuarios_Click();
  }
  return w;
}

// Follows one conversation from an open window with nobody chosen to its closing. The "hola" typed
// at the refused Enter stays in the box on purpose: it is the text that the second Enter sends, so
// the steps cannot be reordered.
void TstMensajes::conversacion() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kMedico);
  auto* w = abreMensajes();
  QCOMPARE(w->windowTitle(), QStringLiteral("Servicio de Mensajería interna"));
  QCOMPARE(w->Timer1->interval(), 3000);
  QVERIFY(w->Timer1->isActive());
  QCOMPARE(w->Timer2->interval(), 15000);
  QVERIFY(w->Timer2->isActive());

  // The other members of the network, logins hidden in column 1.
  QCOMPARE(w->FGHusuarios->Rows(), 3);
  // Sorted because the order of the users in the grid is not part of what is checked.
  QStringList logins{w->FGHusuarios->texto(1, 1), w->FGHusuarios->texto(2, 1)};
  logins.sort();
  QCOMPARE(logins, (QStringList{kAdmin, kSecretaria}));
  QCOMPARE(w->FGHusuarios->ColWidth(1), 0);
  QVERIFY(qAbs(w->FGHusuarios->ColWidth(2) - 3500) < 30);  // kept in whole pixels

  // Enter before a user is chosen: refused, nothing stored, no line typed.
  QTest::keyClicks(w->TXmensaje, QStringLiteral("hola"));
  QTest::keyClick(w->TXmensaje, Qt::Key_Return);
  QCOMPARE(dialogos.textos(), QStringList{kSinDestino});
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes")).toInt(), 0);
  QCOMPARE(w->TXmensaje->toPlainText(), QStringLiteral("hola"));
  dialogos.limpia();

  // Yesterday the secretary wrote; today the doctor opens the conversation and answers.
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para) VALUES (current_date - 1, '09:15', 'buenos días', ?, ?)"),
           {kSecretaria, kMedico});
  const int idAyer = base.valor(QStringLiteral("SELECT max(men_id) FROM mensajes")).toInt();
  // The window is already loaded, so this returns the same one: the checks go on using w, and its
  // box still holds "hola".
  abreMensajes(kSecretaria);
  QCOMPARE(w->loginElegido, kSecretaria);
  // One heading for yesterday plus one message.
  QCOMPARE(w->LBvisor->count(), 2);
  // The keypad's Enter here and the main Return above: both keys have to send.
  QTest::keyClick(w->TXmensaje, Qt::Key_Enter);
  QVERIFY(dialogos.textos().isEmpty());
  QVERIFY(w->TXmensaje->toPlainText().isEmpty());
  // The filter names the stored columns one by one, so a count of 1 proves a single row, unread,
  // answering nothing and dated today.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = ? AND "
                                     "men_para = ? AND men_cuerpo = 'hola' AND men_leido = 0 "
                                     "AND men_id_respuesta = 0 AND men_fecha = current_date"),
                      {kMedico, kSecretaria})
               .toInt(),
           1);
  // Ids grow, so the highest now belongs to "hola", as it belonged to yesterday's message before.
  const int idHoy = base.valor(QStringLiteral("SELECT max(men_id) FROM mensajes")).toInt();

  // One heading per day; the twin list has 0 at headings and the ids at messages.
  const QLocale es(QLocale::Spanish, QLocale::Chile);
  // The expected headings are built from this machine's date and the rows from the database's
  // current_date, so both have to be on the same day.
  const QString formato = QStringLiteral("dddd, MMM d yyyy");
  const QStringList esperadas{
      QStringLiteral("\t\tFecha: ") + es.toString(QDate::currentDate().addDays(-1), formato),
      kSecretaria + QStringLiteral(": buenos días\r\n"),
      QStringLiteral("\t\tFecha: ") + es.toString(QDate::currentDate(), formato),
      kMedico + QStringLiteral(": hola\r\n")};
  QCOMPARE(lineas(w->LBvisor), esperadas);
  // Same row numbers in both lists: rows 0 and 2 are headings, rows 1 and 3 carry the ids of
  // yesterday's and today's messages.
  QCOMPARE(lineas(w->LBvisorC),
           (QStringList{"0", QString::number(idAyer), "0", QString::number(idHoy)}));
  // The last of the four rows, 0 to 3. Being moved there must not count as selecting, since
  // selecting stops the poll.
  QCOMPARE(w->LBvisor->currentRow(), 3);
  QVERIFY(!w->EstaSeleccionando());

  // Reading marks what the other wrote as read; what the doctor wrote waits for her.
  QCOMPARE(base.valor(QStringLiteral("SELECT men_leido FROM mensajes WHERE men_id = ?"), {idAyer})
               .toInt(),
           1);
  QCOMPARE(base.valor(QStringLiteral("SELECT men_leido FROM mensajes WHERE men_id = ?"), {idHoy})
               .toInt(),
           0);

  // The poll brings what arrives meanwhile.
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para) VALUES (current_date, '23:59', 'ok', ?, ?)"),
           {kSecretaria, kMedico});
  // The hour 23:59 puts the new message last whatever the time of the run. It shares today's
  // heading, so four rows become five, not six.
  w->Timer1_Timer();
  QCOMPARE(w->LBvisor->count(), 5);
  QCOMPARE(w->LBvisor->item(4)->text(), kSecretaria + QStringLiteral(": ok\r\n"));

  // At most 255 characters are taken.
  w->TXmensaje->setPlainText(QString(300, QLatin1Char('x')));
  QCOMPARE(w->TXmensaje->toPlainText().size(), 255);

  // Closing stops its timers.
  w->BOsalir->click();
  // Reading w after the click counts on the window being deleted later, from the event loop, and
  // not inside the click.
  QVERIFY(!w->Timer1->isActive());
  QVERIFY(!plat::Ventanas::cargada<tv::FRmensajes>());
}

// Checks the limits on reading and on writing: messages between two others stay out of sight, a
// destination outside the network is refused on sending, and an inactive member has nobody to
// choose.
void TstMensajes::soloSusConversaciones() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kMedico);
  // A conversation between two others is not the doctor's to read.
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para) VALUES (current_date, '10:00', 'privado', ?, ?)"),
           {kAdmin, kSecretaria});
  auto* w = abreMensajes(kSecretaria);
  QCOMPARE(w->LBvisor->count(), 0);
  // Opening the secretary's conversation must not mark as read a message that she received from
  // somebody else.
  QCOMPARE(base.valor(QStringLiteral("SELECT men_leido FROM mensajes")).toInt(), 0);

  // Nobody outside the network, nor the system, can be written to from the window.
  for (const QString& otro : {QStringLiteral("sistema"), QStringLiteral("extraño@otra.cl")}) {
    dialogos.limpia();
    // Set directly because the list would not offer these logins. This reaches the check made when
    // sending, which must not rely on the list having filtered them.
    w->loginElegido = otro;
    w->TXmensaje->setPlainText(QStringLiteral("hola"));
    QTest::keyClick(w->TXmensaje, Qt::Key_Return);
    QCOMPARE(
        dialogos.textos(),
        QStringList{QStringLiteral("El usuario de destino no pertenece a tu red de atención.")});
    // A refused message stays in the box, so the user does not lose the text.
    QCOMPARE(w->TXmensaje->toPlainText(), QStringLiteral("hola"));
  }
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes")).toInt(), 1);
  w->Unload();

  // A user whose membership is not active gets nobody to write to: no poll, Enter refused.
  base.sql(QStringLiteral("UPDATE redes_de_atencion_usuario SET rda_activo = 0 WHERE login = ?"),
           {kMedico});
  // No event loop turns between these statements, so the pending deletion of the closed window is
  // run here, before the next one is asked for.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialogos.limpia();
  auto* w2 = abreMensajes();
  // Only the heading row is left. A click then chooses nobody, and a tick with no login chosen
  // must leave the viewer empty.
  QCOMPARE(w2->FGHusuarios->Rows(), 1);
  w2->FGHusuarios_Click();
  QVERIFY(w2->loginElegido.isEmpty());
  w2->Timer1_Timer();
  QCOMPARE(w2->LBvisor->count(), 0);
  // The box is empty here, and the answer is still the missing destination: that check does not
  // wait for a text.
  QTest::keyClick(w2->TXmensaje, Qt::Key_Return);
  QCOMPARE(dialogos.textos(), QStringList{kSinDestino});
}

// The copy button takes its text from whichever control was last active, the viewer or the message
// box, so each part first makes one of them active and then copies.
void TstMensajes::modoSeleccionYCopia() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kMedico);
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para) VALUES (current_date, '10:00', 'uno', ?, ?), "
                          "(current_date, '10:01', 'dos', ?, ?)"),
           {kSecretaria, kMedico, kMedico, kSecretaria});
  auto* w = abreMensajes(kSecretaria);
  QCOMPARE(w->LBvisor->count(), 3);

  // Nothing selected, list last active: the empty text.
  QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
  w->LBvisor_MouseMove();
  QCOMPARE(w->ultimoControlActivo, QStringLiteral("LBvisor"));
  w->BOcopiar->click();
  QCOMPARE(QGuiApplication::clipboard()->text(), QString());

  // Selecting everything stops the poll and says so.
  w->CHseleccionar->setChecked(true);
  QVERIFY(w->EstaSeleccionando());
  // The day heading is selected along with the two messages, hence 3.
  QCOMPARE(w->LBvisor->selectedItems().size(), 3);
  QCOMPARE(w->LBaviso->text(), kAviso);
  QVERIFY(!w->Timer1->isActive());
  // This one must keep running, since its tick is what ends the mode.
  QVERIFY(w->Timer2->isActive());
  w->BOcopiar->click();
  // A line break is added after each row copied. The messages already end in one, so they come out
  // with two, and the heading with one.
  QCOMPARE(QGuiApplication::clipboard()->text(),
           w->LBvisor->item(0)->text() + QStringLiteral("\r\n") + kSecretaria +
               QStringLiteral(": uno\r\n\r\n") + kMedico + QStringLiteral(": dos\r\n\r\n"));

  // The selection timer ends the mode.
  w->Timer2_Timer();
  QVERIFY(!w->CHseleccionar->isChecked());
  QVERIFY(!w->EstaSeleccionando());
  QVERIFY(w->LBaviso->text().isEmpty());
  QVERIFY(w->Timer1->isActive());
  QVERIFY(w->Timer2->isActive());

  // The text box's own selection when it was last active.
  w->TXmensaje->setPlainText(QStringLiteral("copiame"));
  w->TXmensaje->selectAll();
  w->TXmensaje->setFocus();
  // Shift alone passes through the box's key handling without changing the text or the selection,
  // so "copiame" is still selected when the box becomes the last active control.
  QTest::keyClick(w->TXmensaje, Qt::Key_Shift);
  QCOMPARE(w->ultimoControlActivo, QStringLiteral("TXmensaje"));
  w->BOcopiar_Click();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copiame"));
  QVERIFY(dialogos.textos().isEmpty());
}

// Logs in step by step instead of through entra, because the parameter has to be changed before
// Form_Activate reads it and the interval is checked on both sides of that call: 60000 before,
// 45000 after.
void TstMensajes::temporizadorPrincipal() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_intervalo_timer_fichaclinica = 45000"));
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(m->Timer1->interval(), 60000);
  QVERIFY(m->Timer1->isActive());
  m->Form_Activate();
  QCOMPARE(m->Timer1->interval(), 45000);

  // A doctor keeps the indicators; the tick stops the timer while it asks, and starts it again.
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(kMedico);
  m->txtPassword->setText(clave(kMedico));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  QVERIFY(m->FrameIndicadores->isVisibleTo(m));
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para, men_tipo) VALUES (current_date, '08:00', 'aviso', "
                          "'sistema', ?, 2)"),
           {kMedico});
  // Starts as true, so the check below also fails if no dialog was shown. The callback runs while
  // the question is on screen, that is, in the middle of Timer1_Timer.
  bool activoAlPreguntar = true;
  dialogos.alMostrar(
      [&](const plat::Dialogos::Mensaje&) { activoAlPreguntar = m->Timer1->isActive(); });
  dialogos.responde(QMessageBox::Cancel);
  // A date long past, so that finding today's date afterwards proves that the tick reached the
  // indicators step.
  m->TXfechaIndicadores->setDate(QDate(2000, 1, 1));
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("aviso")});
  QVERIFY(!activoAlPreguntar);
  QVERIFY(m->Timer1->isActive());
  QCOMPARE(m->Timer1->interval(), 45000);
  QCOMPARE(m->TXfechaIndicadores->date(), QDate::currentDate());
  QVERIFY(m->FrameIndicadores->isVisibleTo(m));
  // Cancelled: asked again at the next tick. Another level hides the indicators.
  dialogos.limpia();
  dialogos.responde(QMessageBox::Cancel);
  // Changed in the session with no new login: the tick has to look at the level each time and not
  // keep the one it saw before.
  tv::sesion().ingreso.gNivelUsuario = QStringLiteral("SECRETARIA");
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("aviso")});
  QVERIFY(!m->FrameIndicadores->isVisibleTo(m));
  QVERIFY(m->Timer1->isActive());
}

void TstMensajes::solicitudDeIngreso_data() {
  QTest::addColumn<QString>("aprobador");
  QTest::addColumn<int>("respuesta");
  QTest::addColumn<QString>("textoRespuesta");  // "" = no answer stored
  // Either 0 or 1; the test doubles it to compare it with the sum of two columns.
  QTest::addColumn<int>("aceptado");
  QTest::newRow("creador, sí") << kAdmin << int(QMessageBox::Yes) << "SI" << 1;
  QTest::newRow("creador, no") << kAdmin << int(QMessageBox::No) << "NO" << 0;
  QTest::newRow("creador, cancela") << kAdmin << int(QMessageBox::Cancel) << "" << 0;
  // Only the network's creator admits, whatever the message says.
  QTest::newRow("otro, sí") << kMedico << int(QMessageBox::Yes) << "SI" << 0;
}

// Runs once per data row: a request to join arrives, the tick asks about it, and the scripted
// button decides what is stored. The request is inserted after the login, so it is the tick called
// here that raises the question.
void TstMensajes::solicitudDeIngreso() {
  QFETCH(QString, aprobador);
  QFETCH(int, respuesta);
  QFETCH(QString, textoRespuesta);
  QFETCH(int, aceptado);
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, aprobador);
  base.sql(QStringLiteral("INSERT INTO usuarios(login, nombre, clave) VALUES (?, 'NUEVO', '!')"),
           {kNuevo});
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel) "
                          "VALUES (?, 'Red Demo', 4)"),
           {kNuevo});
  // The message row names the applicant nowhere but in this text, login first and then a blank, so
  // admission depends on its form.
  const QString pedido = kNuevo + QStringLiteral(" solicita unirse a tu red de atención Red Demo");
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para, men_tipo) VALUES (current_date, '08:00', ?, 'sistema', ?, "
                          "1)"),
           {pedido, aprobador});
  const int id = base.valor(QStringLiteral("SELECT max(men_id) FROM mensajes")).toInt();
  dialogos.responde(QMessageBox::StandardButton(respuesta));
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos(), QStringList{pedido});
  const auto& pregunta = dialogos.mensajes().first();
  QCOMPARE(pregunta.botones, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QCOMPARE(pregunta.icono, QMessageBox::NoIcon);

  // The answer is a message of its own, from the approver to "sistema", stored as already read.
  const QVariant idRespuesta =
      base.valor(QStringLiteral("SELECT men_id FROM mensajes WHERE men_de = ? AND "
                                "men_para = 'sistema' AND men_leido = 1 AND men_id_respuesta = 0 "
                                "AND men_cuerpo = ?"),
                 {aprobador, textoRespuesta});
  // The request is tied to its answer by holding the answer's id. The filter on men_leido makes
  // this null for a cancelled request, which stays unread.
  const QVariant marca = base.valor(
      QStringLiteral("SELECT men_id_respuesta FROM mensajes WHERE men_id = ? AND men_leido = 1"),
      {id});
  if (textoRespuesta.isEmpty()) {
    QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes")).toInt(), 1);
    QVERIFY(marca.isNull());
  } else {
    QVERIFY(idRespuesta.isValid() && !idRespuesta.isNull());
    QCOMPARE(marca.toInt(), idRespuesta.toInt());
  }
  // The sum checks both flags at once: 2 when the user is accepted and active, 0 when neither. A
  // half-done admission gives 1 and fails in every row.
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado + rda_activo FROM "
                                     "redes_de_atencion_usuario WHERE login = ?"),
                      {kNuevo})
               .toInt(),
           2 * aceptado);
  // With no acceptance date the comparison is null in SQL, and toBool turns that into false, which
  // is what the rows without admission expect.
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_fecha_aceptacion = current_date FROM "
                                     "redes_de_atencion_usuario WHERE login = ?"),
                      {kNuevo})
               .toBool(),
           aceptado == 1);

  // Answered messages are asked no more; a cancelled one comes back.
  dialogos.limpia();
  // Used only when the question comes back; after a stored SI or NO there is nothing to ask and
  // the reply stays in the queue.
  dialogos.responde(QMessageBox::Cancel);
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos().size(), textoRespuesta.isEmpty() ? 1 : 0);
}

// Several system messages wait at once, and a single tick has to go through them all, pairing each
// reply with its own message.
void TstMensajes::mensajesDelSistemaVarios() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kAdmin);
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para, men_tipo) VALUES "
                          "(current_date - 1, '08:00', 'antiguo@x.cl pide', 'sistema', ?, 1), "
                          "(current_date, '07:00', 'reciente@x.cl pide', 'sistema', ?, 1), "
                          "(current_date, '07:30', 'sinblanco', 'sistema', ?, 1), "
                          "(current_date, '09:00', NULL, 'sistema', ?, 1), "
                          "(current_date, '09:30', 'para otro', 'sistema', ?, 1), "
                          "(current_date, '09:45', 'de un usuario', ?, ?, 0)"),
           {kAdmin, kAdmin, kAdmin, kAdmin, kMedico, kMedico, kAdmin});
  // Newest first; a null text is never asked; what is not the system's, or not his, neither.
  dialogos.responde(QMessageBox::No);
  dialogos.responde(QMessageBox::Yes);
  dialogos.responde(QMessageBox::Cancel);
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos(),
           (QStringList{"sinblanco", "reciente@x.cl pide", "antiguo@x.cl pide"}));
  // Ordered by id, so it also shows the order in which the answers were written. The cancelled
  // question adds none.
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(men_cuerpo, ',' ORDER BY men_id) FROM "
                                     "mensajes WHERE men_para = 'sistema'"))
               .toString(),
           QStringLiteral("NO,SI"));
  // The two answered messages carry the id of their answer; the cancelled one and the one with a
  // null text do not.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = 'sistema' AND "
                                     "men_id_respuesta > 0"))
               .toInt(),
           2);
  // Nobody was admitted by the answer with no login in it.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM redes_de_atencion_usuario WHERE "
                                     "rda_aceptado = 0"))
               .toInt(),
           0);
}

void TstMensajes::sinLoginCompletoNoPregunta() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  base.sql(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                          "men_para, men_tipo) VALUES (current_date, '08:00', 'x@y.cl pide', "
                          "'sistema', ?, 1)"),
           {kAdmin});
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  // No login, then a login typed with a wrong password: nothing is asked in its name, and the
  // indicators step still runs.
  m->Timer1_Timer();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(kAdmin);
  m->txtPassword->setText(QStringLiteral("mala"));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  // The typed login is in the session even though the password was wrong, so a login being present
  // does not prove that its owner entered. The tick must not ask on that basis alone.
  QCOMPARE(tv::sesion().ingreso.gLogin, kAdmin);
  // Drops whatever the failed login showed, so that the empty list below speaks for the tick that
  // follows.
  dialogos.limpia();
  m->TXfechaIndicadores->setDate(QDate(2000, 1, 1));
  m->Timer1_Timer();
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(m->TXfechaIndicadores->date(), QDate::currentDate());
  QVERIFY(m->Timer1->isActive());
}

// Opening the messages from the menu is modal, and closing that window leaves another instance
// loaded and hidden, with nothing chosen in it.
void TstMensajes::enlaceDejaUnaVentanaOculta() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kMedico);
  ModalesGuionados modales;
  // Turns null by itself if the closed window is deleted, so the comparison below never handles a
  // dangling pointer.
  QPointer<tv::FRmensajes> abierta;
  // Plays the user while the window is open: it keeps the pointer, presses the exit button and
  // hands back the dialog's result. The cast rests on the name the callback is registered under.
  modales.al(QStringLiteral("FRmensajes"), [&](QDialog* d) {
    abierta = static_cast<tv::FRmensajes*>(d);
    abierta->BOsalir_Click();
    return int(QDialog::Rejected);
  });
  m->IMmensajes->click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRmensajes")});
  QVERIFY(dialogos.textos().isEmpty());
  // A fresh one, loaded (its users listed, its timers running) and hidden.
  QVERIFY(plat::Ventanas::cargada<tv::FRmensajes>());
  auto* oculta = plat::Ventanas::de<tv::FRmensajes>();
  QVERIFY(oculta != abierta.data());
  QVERIFY(oculta->isHidden());
  QCOMPARE(oculta->FGHusuarios->Rows(), 3);
  QVERIFY(oculta->Timer1->isActive());
  QVERIFY(oculta->loginElegido.isEmpty());
}

// Supplies main with the application object that the widgets need. The .moc include after it is
// required because classes with Q_OBJECT are defined in this source and not in a header.
QTEST_MAIN(TstMensajes)
#include "tst_mensajes.moc"
