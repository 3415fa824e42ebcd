// The professional window: the day editor, the load by permission level, and saving the
// profile with the week.
#include <QtTest>

#include "agenda/FRdia.h"
#include "agenda/FRprofesionales.h"
#include "comunes/ValorNumerico.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRdia;
using tv::FRprofesionales;

namespace {

// Expected in two cases of cargaPorNivel_data: a level below 4 and no permission row at all. Both
// give the same text, so a missing row behaves as a level that is too low.
const QString kSinAutorizacion =
    QStringLiteral("No tiene autorización para ver esta información, contácte a su administrador");

// The grid of a freshly built window, for the editor alone.
plat::FlexGrid* grillaVacia(FRprofesionales*& ventana) {
  // The window is created with new instead of through Ventanas::de, so the grid has to be built by
  // hand here. The caller receives the window through the reference and deletes it when done; the
  // returned grid belongs to that window and is not deleted separately.
  ventana = new FRprofesionales;
  ventana->ArmaGrillaHorario();
  return ventana->FGhorarios;
}

// Reads columns 1 to 9 of a row: the day, then count, minutes, start and end of the morning, then
// the same four for the afternoon. The demo Monday reads 12, 20, 08:30, 12:30: 12 visits of 20
// minutes are 240 minutes, four hours after 08:30.
QStringList fila(plat::FlexGrid* g, int f) {
  QStringList l;
  for (int c = 1; c < 10; ++c) l << g->texto(f, c);
  return l;
}

// Double-clicks a day and lets `edita` fill the editor before "&Ok".
void editaDia(FRprofesionales* w, int fila, const std::function<void(FRdia*)>& edita) {
  // The answer to the dialog must be registered before the double-click, because the editor opens
  // during that call and the test gets control back only once it has closed.
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRdia"), [&](QDialog* d) {
    auto* dia = static_cast<FRdia*>(d);
    edita(dia);
    dia->BOok_Click();
    // BOok_Click has already written the row by now; this value is just the result the dialog
    // hands back.
    return int(QDialog::Accepted);
  });
  // The double-click handler takes no argument, so the day to edit is the grid's current row and
  // has to be set first.
  w->FGhorarios->setRow(fila);
  w->FGhorarios_DblClick();
  // Exactly one editor must have opened. If none did, `edita` never ran and the caller's later
  // checks would be about an untouched row.
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRdia")});
}

// Replaces the login's permission for this window. The old row goes first so that just one level
// remains, and a negative level stops after the delete, leaving the login with no row.
void permiso(const QString& login, int nivel) {
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM permisos WHERE login = ? AND "
                                       "nombre_formulario = 'FRprofesionales'"),
                        {login});
  if (nivel >= 0)
    prueba::ejecutaPrueba(
        QStringLiteral("INSERT INTO permisos (login, nombre_formulario, codigo_nivel) "
                       "VALUES (?, 'FRprofesionales', ?)"),
        {login, nivel});
}

}  // namespace

// The editor tests use a bare window and grid; the load and save tests fill a demo database, log
// in and open the window as the program does. Messages are collected by DialogosGuionados and
// compared as text.
class TstSemana : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init and cleanup around each test function and around each row of its data, so
  // no login or open window passes from one case to the next.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  // A slot ending in _data supplies the rows for the slot of the same name, which then runs once
  // per row.
  void finDeJornada_data();
  void finDeJornada();
  void editorConDiaVacioYCancelar();
  void cargaPorNivel_data();
  void cargaPorNivel();
  void grabaPerfilYSemana();
  void cambioDeCentroNoArrastraLaSemana();
  void grabarProfesionalInexistenteAvisa();
  void teclas();
};

void TstSemana::finDeJornada_data() {
  QTest::addColumn<QString>("desde");
  QTest::addColumn<QString>("cantidad");
  QTest::addColumn<QString>("minutos");
  QTest::addColumn<QString>("hasta");
  QTest::newRow("3 de 20 desde 08:00") << "08:00"
                                       << "3"
                                       << "20"
                                       << "09:00";
  // 3 x 30 is 90 minutes, so 23:00 ends at 00:30: the end is a time of day that wraps at midnight,
  // with no sign of the date change.
  QTest::newRow("cruza medianoche") << "23:00"
                                    << "3"
                                    << "30"
                                    << "00:30";
  // 5 x 40 is 200 minutes, or 3 h 20 min, which takes 22:00 to 01:20. The wrap must also hold when
  // the end is more than an hour past midnight.
  QTest::newRow("varias horas tras medianoche") << "22:00"
                                                << "5"
                                                << "40"
                                                << "01:20";
  QTest::newRow("sin atenciones") << "10:15"
                                  << "0"
                                  << "15"
                                  << "10:15";
  // Empty boxes count as zero, so the shift ends when it starts.
  QTest::newRow("cantidad vacía") << "10:15"
                                  << ""
                                  << ""
                                  << "10:15";
  // Only the leading digits count: 2 x 45 is 90 minutes, from 07:00 to 08:30.
  QTest::newRow("número con texto detrás") << "07:00"
                                           << "2x"
                                           << "45min"
                                           << "08:30";
}

void TstSemana::finDeJornada() {
  QFETCH(QString, desde);
  QFETCH(QString, cantidad);
  QFETCH(QString, minutos);
  QFETCH(QString, hasta);
  FRprofesionales* w = nullptr;
  plat::FlexGrid* g = grillaVacia(w);
  // This window has not gone through the normal load, so the grid is enabled by hand before the
  // double-click.
  w->FGhorarios->setEnabled(true);
  editaDia(w, 2, [&](FRdia* d) {
    QCOMPARE(d->LBdia->text(), QStringLiteral("MARTES"));
    d->TXamdesde->setTime(QTime::fromString(desde, QStringLiteral("HH:mm")));
    d->TXamCantidad->setText(cantidad);
    d->TXamDuracion->setText(minutos);
    // The second shift is computed the same way.
    d->TXpmDesde->setTime(QTime::fromString(desde, QStringLiteral("HH:mm")));
    d->TXpmCantidad->setText(cantidad);
    d->TXpmDuracion->setText(minutos);
  });
  // Columns 4 and 5 are the morning's start and end, and column 9 is the afternoon's end. Both
  // shifts got the same input, so both ends must agree.
  QCOMPARE(g->texto(2, 4), desde);
  QCOMPARE(g->texto(2, 5), hasta);
  QCOMPARE(g->texto(2, 9), hasta);
  // The grid keeps the number that was understood, not the text typed: "2x" is stored as 2 and an
  // empty count as 0.
  QCOMPARE(g->texto(2, 2), QString::number(tv::ValorEntero(cantidad)));
  QVERIFY(g->isEnabled());
  delete w;
}

void TstSemana::editorConDiaVacioYCancelar() {
  FRprofesionales* w = nullptr;
  plat::FlexGrid* g = grillaVacia(w);
  // The editor is opened directly, not through the modal helper, so the test can look at its
  // fields and at the grid while it is still open.
  auto* d = plat::Ventanas::de<FRdia>();
  d->editaDia(g, 6);
  // An empty day opens with zero counts and both starts at midnight.
  QCOMPARE(d->LBdia->text(), QStringLiteral("SABADO"));
  QCOMPARE(d->TXamCantidad->text(), QStringLiteral("0"));
  QCOMPARE(d->TXpmDuracion->text(), QStringLiteral("0"));
  QCOMPARE(d->TXamdesde->time(), QTime(0, 0));
  QCOMPARE(d->TXpmDesde->time(), QTime(0, 0));
  // The grid stays disabled while the editor is open and is enabled again by cancelling, so no
  // second day can be picked meanwhile.
  QVERIFY(!g->isEnabled());
  d->BOcancelarDia_Click();
  QVERIFY(g->isEnabled());
  // Cancelling leaves the cells blank. The zeros the editor displayed for the empty day must not
  // reach the grid.
  QCOMPARE(fila(g, 6), (QStringList{"SABADO", "", "", "", "", "", "", "", ""}));

  // "&Ok" on the empty day writes zeros and midnight, never empty times.
  d = plat::Ventanas::de<FRdia>();
  d->editaDia(g, 6);
  d->BOok_Click();
  QCOMPARE(fila(g, 6),
           (QStringList{"SABADO", "0", "0", "00:00", "00:00", "0", "0", "00:00", "00:00"}));
  delete w;
}

void TstSemana::cargaPorNivel_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<int>("nivel");  // -1: no permission row
  QTest::addColumn<bool>("abierta");
  QTest::addColumn<QString>("mensaje");
  QTest::newRow("médico, nivel 4") << "medico@demo.cl" << 4 << true << "";
  QTest::newRow("bajo 4") << "medico@demo.cl" << 3 << false << kSinAutorizacion;
  QTest::newRow("sin fila de permiso") << "medico@demo.cl" << -1 << false << kSinAutorizacion;
  QTest::newRow("sobre 4") << "admin@demo.cl" << 9 << true << "";
  QTest::newRow("nivel 4 sin ficha profesional")
      << "secretaria@demo.cl" << 4 << false
      << "No existe una ficha profesional asociada al login de usuario secretaria@demo.cl";
}

void TstSemana::cargaPorNivel() {
  QFETCH(QString, login);
  QFETCH(int, nivel);
  QFETCH(bool, abierta);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // The permission has to be in place before the window is created, since the window decides while
  // loading whether it stays open.
  permiso(login, nivel);
  entra(login);
  // Created before the window so that messages shown during the load are caught too.
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRprofesionales>();
  QCOMPARE(!w->descargado(), abierta);
  QCOMPARE(dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
  // A refused window has already unloaded itself, so its lists and fields are not examined.
  if (!abierta) return;

  // Names descending: the demo doctor's centre comes first.
  QCOMPARE(w->CBcentros->count(), 2);
  QCOMPARE(w->CBcentros->currentText(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QVERIFY(w->CBespecialidades->count() >= 5);
  QVERIFY(w->BOaceptar->isEnabled());
  // At level 4 the professional comes from the login, so his code is filled in and locked. Above
  // it the window opens without a professional and waits for a code.
  if (nivel == 4) {
    // His own professional, with the demo week, and the code locked.
    QCOMPARE(w->TXcodigo->text(), QString::number(codigoDemo()));
    QVERIFY(!w->TXcodigo->isEnabled());
  } else {
    // Any professional of the network, by his code and Enter.
    QVERIFY(w->TXcodigo->isEnabled());
    QVERIFY(w->TXnombre->text().isEmpty());
    w->TXcodigo->setText(QString::number(codigoDemo()));
    QTest::keyClick(w->TXcodigo, Qt::Key_Return);
  }
  QCOMPARE(w->TXnombre->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(w->TXlogin->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->CBespecialidades->currentText(), QStringLiteral("MEDICINA GENERAL"));
  QVERIFY(w->CHactivo->isChecked());
  QVERIFY(!w->TXrut->isEnabled());
  QCOMPARE(w->CBcentros->codigo().toInt(), centroDemo());
  QCOMPARE(fila(w->FGhorarios, 1),
           (QStringList{"LUNES", "12", "20", "08:30", "12:30", "8", "30", "15:00", "19:00"}));
  // A day without stored hours shows blanks, not zeros.
  QCOMPARE(fila(w->FGhorarios, 7), (QStringList{"DOMINGO", "", "", "", "", "", "", "", ""}));

  // Both levels that open on a professional may save him.
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos().last(), QStringLiteral("Grabación exitosa."));
}

void TstSemana::grabaPerfilYSemana() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  entra(QStringLiteral("medico@demo.cl"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRprofesionales>();
  QVERIFY(!w->descargado());
  // The week shown depends on the selected centre, so the demo centre is chosen before any day is
  // edited.
  QVERIFY(w->CBcentros->seleccionaCodigo(centroDemo()));
  w->TXfono->setText(QStringLiteral("22 333 4444"));
  // Tuesday gets an afternoon; Thursday is emptied; Sunday gets a morning only.
  editaDia(w, 2, [](FRdia* d) {
    // Four visits of 30 minutes from 15:00 end at 17:00, the value expected below in pmhasta.
    d->TXpmDesde->setTime(QTime(15, 0));
    d->TXpmCantidad->setText(QStringLiteral("4"));
    d->TXpmDuracion->setText(QStringLiteral("30"));
  });
  editaDia(w, 4, [](FRdia* d) {
    // Both counts must be zero for the day to count as empty; saving then leaves no row for
    // Thursday.
    d->TXamCantidad->setText(QStringLiteral("0"));
    d->TXpmCantidad->setText(QStringLiteral("0"));
  });
  editaDia(w, 7, [](FRdia* d) {
    // Two visits of 15 minutes from 10:00 end at 10:30. Sunday had no row before, so this save has
    // to insert one.
    d->TXamdesde->setTime(QTime(10, 0));
    d->TXamCantidad->setText(QStringLiteral("2"));
    d->TXamDuracion->setText(QStringLiteral("15"));
  });
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa.")});

  const int cod = codigoDemo();
  // The results are read through the test's own connection, so they show what was really stored
  // and not what the window still holds.
  QCOMPARE(base.valor(QStringLiteral("SELECT fono_profesional FROM profesionales WHERE "
                                     "codigo_profesional = ?"),
                      {cod})
               .toString(),
           QStringLiteral("22 333 4444"));
  QCOMPARE(base.valor(QStringLiteral("SELECT pmcantidad_atenciones || ' ' || pmhasta FROM "
                                     "horario_profesionales WHERE codigo_profesional = ? AND "
                                     "dia_atencion = 'MARTES'"),
                      {cod})
               .toString(),
           QStringLiteral("4 17:00:00"));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM horario_profesionales WHERE "
                                     "codigo_profesional = ? AND dia_atencion = 'JUEVES'"),
                      {cod})
               .toInt(),
           0);
  QCOMPARE(base.valor(QStringLiteral("SELECT amdesde || ' ' || amhasta FROM horario_profesionales "
                                     "WHERE codigo_profesional = ? AND dia_atencion = 'DOMINGO'"),
                      {cod})
               .toString(),
           QStringLiteral("10:00:00 10:30:00"));

  // A new opening shows what was saved.
  w->BOsalir_Click();
  QVERIFY(w->descargado());
  // No event loop runs between these lines, so pending deletions are carried out here. The old
  // window is then gone before the next one is requested, and `w` must be reassigned before it is
  // used again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = plat::Ventanas::de<FRprofesionales>();
  QVERIFY(w->CBcentros->seleccionaCodigo(centroDemo()));
  // The emptied Thursday comes back blank, not as zeros, because it no longer has a row.
  QCOMPARE(fila(w->FGhorarios, 4), (QStringList{"JUEVES", "", "", "", "", "", "", "", ""}));
  QCOMPARE(w->FGhorarios->texto(2, 9), QStringLiteral("17:00"));
}

void TstSemana::cambioDeCentroNoArrastraLaSemana() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  entra(QStringLiteral("medico@demo.cl"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRprofesionales>();
  QVERIFY(w->CBcentros->seleccionaCodigo(centroDemo()));
  // Shows that a week was loaded, without which the blank cells checked after the change of centre
  // would prove nothing.
  QCOMPARE(w->FGhorarios->texto(1, 2), QStringLiteral("12"));
  // The other centre of the network, where he has no week: nothing of this one goes along.
  w->CBcentros->setCurrentIndex(w->CBcentros->currentIndex() == 0 ? 1 : 0);
  for (int f = 1; f <= 7; ++f) QCOMPARE(w->FGhorarios->texto(f, 2), QString());

  // Saving the profile there writes no week and leaves the first centre's week alone.
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos().last(), QStringLiteral("Grabación exitosa."));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horario_profesionales WHERE "
                                 "codigo_centro = ?"),
                  {w->CBcentros->codigo()}),
           0);
  // Counts the rows of all centres: the five days of the demo week are still there, with none
  // added or lost.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horario_profesionales")), 5);

  // A week at a second centre is refused as a whole.
  editaDia(w, 1, [](FRdia* d) {
    d->TXamCantidad->setText(QStringLiteral("4"));
    d->TXamDuracion->setText(QStringLiteral("30"));
  });
  // The phone is changed together with the week to show that the refusal covers the profile too:
  // 999 must not be found in the table afterwards.
  w->TXfono->setText(QStringLiteral("999"));
  w->BOaceptar_Click();
  QVERIFY(dialogos.textos().last().startsWith(
      QStringLiteral("El profesional ya tiene horario de atención en otro centro de salud.")));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horario_profesionales")), 5);
  QVERIFY(base.valor(QStringLiteral("SELECT fono_profesional FROM profesionales WHERE "
                                    "email_profesional = 'medico@demo.cl'"))
              .toString() != QStringLiteral("999"));

  // Back at his centre his week is there again, untouched.
  QVERIFY(w->CBcentros->seleccionaCodigo(centroDemo()));
  QCOMPARE(w->FGhorarios->texto(1, 2), QStringLiteral("12"));
}

void TstSemana::grabarProfesionalInexistenteAvisa() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Adds the second professional whose e-mail the test tries to take.
  base.sql(
      QStringLiteral("INSERT INTO profesionales(rut_profesional, vrut_profesional, "
                     "nombre_profesional, email_profesional) VALUES (9999999, '3', 'OTRA', "
                     "'otra@demo.cl')"));
  entra(QStringLiteral("medico@demo.cl"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRprofesionales>();

  // An e-mail of another professional is refused, nothing written.
  w->TXemail->setText(QStringLiteral("OTRA@demo.cl"));
  w->TXfono->setText(QStringLiteral("111"));
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos().last(), QStringLiteral("El e-mail OTRA@demo.cl ya pertenece a otro "
                                                    "profesional. No se ha grabado nada."));

  // The professional left the network while the window was open.
  base.sql(QStringLiteral("DELETE FROM redes_de_atencion_usuario WHERE login = 'medico@demo.cl'"));
  // The e-mail is put right again so that the missing network membership is the only reason left
  // to refuse.
  w->TXemail->setText(QStringLiteral("medico@demo.cl"));
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos().last(),
           QStringLiteral("No existe un profesional con el código ") +
               QString::number(codigoDemo()) +
               QStringLiteral(" en la red de atención Red Demo. No se ha grabado nada."));
  // Checked after both refusals: neither attempt may have stored the phone 111, so the field is
  // still empty.
  QCOMPARE(base.valor(QStringLiteral("SELECT fono_profesional FROM profesionales WHERE "
                                     "email_profesional = 'medico@demo.cl'"))
               .toString(),
           QString());

  // The minimum information comes first.
  w->TXcelular->clear();
  // The membership is still missing, so two refusals could apply here. Getting the message about
  // minimum information shows that this check runs before the one for the professional.
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos().last(),
           QStringLiteral(
               "No se puede grabar, revisa bien que has ingresado toda la información mínima."));
}

void TstSemana::teclas() {
  FRprofesionales w;
  DialogosGuionados dialogos;
  // Fields are enabled by hand because a disabled field would not take the simulated keys, and no
  // login or load has run here.
  w.TXlogin->setEnabled(true);
  QTest::keyClicks(w.TXlogin, QStringLiteral("ab9"));
  QTest::keyClick(w.TXlogin, Qt::Key_Return);
  QTest::keyClicks(w.TXlogin, QStringLiteral("X."));
  QCOMPARE(w.TXlogin->text(), QStringLiteral("ab9"));
  // Three messages: one for Enter, one for the capital X and one for the full stop. The accepted
  // "ab9" gives none, and each rejected key leaves the text as it was.
  QCOMPARE(dialogos.textos(),
           QStringList(3, QStringLiteral("Solo letras minúsculas y números, sin símbolos "
                                         "espéciales !!")));
  w.TXrut->setEnabled(true);
  // Letters, dots and dashes are dropped, leaving 1234. Unlike the login field, this one gives no
  // message.
  QTest::keyClicks(w.TXrut, QStringLiteral("12a.3-4"));
  QCOMPARE(w.TXrut->text(), QStringLiteral("1234"));
  w.TXvrut->setEnabled(true);
  // The x is dropped and the k is kept, in lower case as typed.
  QTest::keyClicks(w.TXvrut, QStringLiteral("xk"));
  QCOMPARE(w.TXvrut->text(), QStringLiteral("k"));
  // Enter with a code that is not a number loads nothing.
  w.TXcodigo->setText(QStringLiteral("abc"));
  QTest::keyClick(w.TXcodigo, Qt::Key_Return);
  QVERIFY(w.TXnombre->text().isEmpty());
  // Still the three messages of the login field: the keys dropped in the RUT fields and the code
  // "abc" added none.
  QCOMPARE(dialogos.textos().size(), 3);
}

// Entry point for running this class from outside the file; it returns the number of failed tests,
// 0 when all pass.
int correSemana(int argc, char** argv) {
  TstSemana t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_semana.moc"
