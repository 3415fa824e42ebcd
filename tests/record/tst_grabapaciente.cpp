// Text entry and saving the patient in the clinical record: the characters each field takes,
// Enter, aliases, the comuna search, the RUT hyphen and the consultation time; a new patient
// and a known one stored with their record log, each refused check with its message, the light
// checks, and a save cut short that leaves nothing behind and keeps the screen.
#include <QClipboard>
#include <QtTest>

#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "platform/db/AjustesConexion.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

// Expected by both cases of grabacionFallida that lose the connection. It is shown although the
// save then succeeds on the new connection.
const QString kRed = QStringLiteral(
    "Se ha producido un error de conexión NO atribuible al sistema sino a tu Red "
    "interna o conexión Internet (40002)");

FRfichaMedica2024* abre(const QString& nivel = QStringLiteral("MEDICO")) {
  return ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), nivel);
}

// The third column is the region, which the save derives from the comuna: 5109 leads to region 5
// and 13120 to region 13. PROVIDENCIA, also expected by busquedaDeComunas, is not inserted here
// and has to be present already.
void preparaBase(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO comunas VALUES (5101, 'VALPARAÍSO', 5), (5109, 'VIÑA DEL MAR', 5), "
      "(13114, 'LAS CONDES', 13), (13120, 'ÑUÑOA', 13) ON CONFLICT DO NOTHING"));
}

// Works like typing the RUT and pressing the button. A known RUT brings the stored patient; an
// unknown one leaves LBidSistema empty, which marks a patient still to be created.
void carga(FRfichaMedica2024* w, const QString& rut) {
  w->TXrut->setText(rut);
  w->BOaceptar_Click();
}

// Keys typed one by one into a field, as the user types them.
void teclea(QWidget* campo, const QString& texto) {
  // Each character travels as the text of its own key press. Except for the space the key code
  // says nothing, so a filter can only judge the character. The event goes straight to the field,
  // with no need of focus or of a visible window.
  for (const QChar c : texto) {
    QKeyEvent k(QEvent::KeyPress, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                Qt::NoModifier, QString(c));
    QApplication::sendEvent(campo, &k);
  }
}

// Sends one key with its modifiers and text. A key such as Return is recognised by its code, so
// here the real code is passed, unlike in teclea.
void tecla(QWidget* campo, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& texto = {}) {
  QKeyEvent k(QEvent::KeyPress, key, mods, texto);
  QApplication::sendEvent(campo, &k);
}

// The field and the frames around it take keys, as after a patient is loaded.
void habilita(QWidget* campo) {
  // Qt treats a widget as disabled while any of its ancestors is, and a disabled widget ignores
  // key events even when they are sent to it directly. Enabling the field alone would not be
  // enough.
  for (QWidget* w = campo; w != nullptr; w = w->parentWidget()) w->setEnabled(true);
}

// Sends only the event of losing focus, so the field does its work on leaving without the window
// being active or another field taking the focus.
void saleDe(QWidget* campo) {
  QFocusEvent f(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(campo, &f);
}

// Gives one text for each log row, the record number and the action joined as in "7|GRABA
// 14222333-3". Ordering by id makes last() the most recent entry.
QStringList log() {
  QStringList r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(
           QStringLiteral("SELECT ficha_paciente, accion FROM log_ficha_paciente ORDER BY id")))
    r << f.value(0).toString() + QLatin1Char('|') + f.value(1).toString();
  return r;
}

// A new patient with every required field filled.
void llenaNuevo(FRfichaMedica2024* w) {
  // The RUT is not in the demo data, so the save has to create the record. It is loaded first
  // because the fields below belong to the patient being entered.
  carga(w, QStringLiteral("12345678-5"));
  w->TXnombre->setText(QStringLiteral("JUAN PÉREZ SOTO"));
  w->TXfecnac->setDate(QDate(1980, 4, 3));
  // Each list has to be filled before a code can be chosen from it. The check stops the helper
  // here if the code is not found.
  w->LlenaOrientacionSexual();
  QVERIFY(w->COsexo->seleccionaCodigo(QStringLiteral("M")));
  w->LlenaEstadoCivil();
  QVERIFY(w->COeCivil->seleccionaCodigo(3));
  // Nothing is chosen from the tobacco and alcohol lists, yet the save accepts them and refuses
  // them once their index is -1. Filling them therefore leaves an entry selected.
  w->LlenaTabaco();
  w->LlenaOH();
  w->LlenaTiposDeSangre();
  w->COtiposDeSangre->setCurrentText(QStringLiteral("O+"));
  w->LlenaPrevisiones2(QStringLiteral("medico@demo.cl"));
  // Written in mixed case on purpose: the table holds ÑUÑOA, the search ignores the case, and
  // nuevoPaciente finds the name stored as typed here.
  w->TXcomuna->setText(QStringLiteral("Ñuñoa"));
  w->TXtelefono1->setText(QStringLiteral("+56 9 1111 2222"));
  // Address and occupation are left empty, so that nuevoPaciente can see the save fill both with
  // "NO INFORMADA".
  w->TXantecedentes->setPlainText(QStringLiteral("SIN ANTECEDENTES"));
}

}  // namespace

// The tests work on the real screen: they type into or set its fields, call the save directly or
// through the button, and read the outcome from the tables, the messages shown and the screen
// itself. Each builds its own database, so the order in which they run does not matter.
class TstGrabaPaciente : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void filtrosDeTeclas_data();
  void filtrosDeTeclas();
  void enterPasaOEscribeLinea();
  void largoMaximoDeLosMemos();
  void alias();
  void busquedaDeComunas();
  void guionDelRut_data();
  void guionDelRut();
  void horaDeLaConsulta();
  void editorDeCeldas();

  void nuevoPaciente();
  void pacienteConocido();
  void grabaSinCambios();
  void rechazos_data();
  void rechazos();
  void validacionLigera();
  void ligeraSinValorPorOmision();
  void grabacionFallida_data();
  void grabacionFallida();
  void rutCeroYTextoPegado();
  void dosPuestosLaMismaFicha();
  void pacienteNuevoCreadoEnOtroPuesto();
  void otrasFichasNoEsperan();
};

// Each row gives the keys typed and the text that must remain. In the first, "1234k5K-" loses the
// small k and the hyphen and leaves "12345K": a refused character vanishes by itself and those
// after it are still taken.
void TstGrabaPaciente::filtrosDeTeclas_data() {
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("tecleado");
  QTest::addColumn<QString>("queda");
  QTest::newRow("rut: k minúscula no, K sí") << "TXrut"
                                             << "1234k5K-"
                                             << "12345K";
  // Temperature takes both the comma and the point, so either way of writing a decimal can be
  // typed.
  QTest::newRow("temperatura: coma y punto") << "TXtemperaturaAxilar"
                                             << "36,5.a"
                                             << "36,5.";
  // Both separators are dropped and the digits close up, so "7,5.2" becomes "752". A decimal
  // weight gets in only when the program sets the text, as with 70.5 in largoMaximoDeLosMemos.
  QTest::newRow("peso: sin decimales") << "TXpeso"
                                       << "7,5.2"
                                       << "752";
  QTest::newRow("presión") << "TXpresion"
                           << "120/80-x"
                           << "120/80-";
  QTest::newRow("saturometría") << "TXsaturometria"
                                << "98%/-a"
                                << "98%/-";
  // Surnames need the apostrophe, so it stays here while the grave accent goes.
  QTest::newRow("nombre: con apóstrofo, sin acento grave") << "TXnombre"
                                                           << "O'Higgins `ñ"
                                                           << "O'Higgins ñ";
  // Unlike the name, the clinical text drops the apostrophe too; brackets and digits pass.
  QTest::newRow("anamnesis: sin comilla ni acento grave") << "TXanamnesis"
                                                          << "dolor 'agudo` (3)"
                                                          << "dolor agudo (3)";
  QTest::newRow("correo: todo") << "TXemail"
                                << "a'b@c.cl"
                                << "a'b@c.cl";
}

void TstGrabaPaciente::filtrosDeTeclas() {
  QFETCH(QString, campo);
  QFETCH(QString, tecleado);
  QFETCH(QString, queda);
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre();
  // A typed space may expand the word before it. Aliases are switched off so that the filter alone
  // decides the result.
  w->CHalias->setChecked(false);
  // The field is found by its object name, so a misspelt name in the data fails on the next line
  // instead of on a null pointer.
  auto* c = w->findChild<QWidget*>(campo);
  QVERIFY(c);
  habilita(c);
  teclea(c, tecleado);
  // The paste shortcut types nothing in a filtered box.
  QGuiApplication::clipboard()->setText(QStringLiteral("'"));
  // Ctrl+V carries character 22 as its text, as a keyboard sends it. The name and the e-mail
  // accept the quote held by the clipboard, so in those rows a paste that got through would show
  // in the result.
  tecla(c, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
  // The fields are either a line edit or a plain text edit, and the text is read through the cast
  // that succeeds. A row naming another kind of widget would need its own branch, since the second
  // cast is used unchecked.
  const QString texto = qobject_cast<QLineEdit*>(c)
                            ? qobject_cast<QLineEdit*>(c)->text()
                            : qobject_cast<QPlainTextEdit*>(c)->toPlainText();
  QCOMPARE(texto, queda);
}

void TstGrabaPaciente::enterPasaOEscribeLinea() {
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre();
  carga(w, QStringLiteral("14222333-3"));
  w->show();
  // Qt gives a focus widget only in an active window, so the checks on focusWidget below need the
  // window shown and active.
  QVERIFY(QTest::qWaitForWindowActive(w));
  // Enter in the diagnosis moves on; in the anamnesis it starts a new line.
  w->TXdiagnostico->setPlainText(QStringLiteral("x"));
  w->TXdiagnostico->setFocus();
  tecla(w->TXdiagnostico, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCOMPARE(w->TXdiagnostico->toPlainText(), QStringLiteral("x"));
  // The text stays "x" and the focus has gone elsewhere, so the key was used to move on and was
  // not written.
  QVERIFY(QApplication::focusWidget() != w->TXdiagnostico);
  w->TXanamnesis->clear();
  w->TXanamnesis->setFocus();
  // These keys go through QTest, which adds the text of each one: A, Return and B leave "a", a
  // line break and "b".
  QTest::keyClick(w->TXanamnesis, Qt::Key_A);
  QTest::keyClick(w->TXanamnesis, Qt::Key_Return);
  QTest::keyClick(w->TXanamnesis, Qt::Key_B);
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("a\nb"));
  QCOMPARE(QApplication::focusWidget(), w->TXanamnesis);
}

void TstGrabaPaciente::largoMaximoDeLosMemos() {
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre();
  habilita(w->TXantecedentes);
  // One character short of the limit: of the three typed next, b makes 255 while c and d are
  // refused.
  w->TXantecedentes->setPlainText(QString(254, QLatin1Char('a')));
  QTextCursor c = w->TXantecedentes->textCursor();
  // setPlainText leaves the caret at the start of the text. Without this move the letters would go
  // in front and the check on the ending would fail.
  c.movePosition(QTextCursor::End);
  w->TXantecedentes->setTextCursor(c);
  teclea(w->TXantecedentes, QStringLiteral("bcd"));
  QCOMPARE(w->TXantecedentes->toPlainText().size(), 255);
  QVERIFY(w->TXantecedentes->toPlainText().endsWith(QLatin1Char('b')));
  habilita(w->TXpeso);
  // The weight takes three typed characters, so the 4 is lost.
  teclea(w->TXpeso, QStringLiteral("1234"));
  QCOMPARE(w->TXpeso->text(), QStringLiteral("123"));
  // Written by the program, a longer text stays whole.
  w->TXpeso->setText(QStringLiteral("70.5"));
  // The text has four characters and a point, both beyond what typing allows. A limit set with
  // QLineEdit::setMaxLength would also cut this text, so the limit has to apply to keys only.
  QCOMPARE(w->TXpeso->text(), QStringLiteral("70.5"));
}

// A typed space looks at the word just before the caret and replaces it if it is an alias of the
// current user. The word reaches back to a space, a line break or the start of the text, so a
// bracket or comma stuck to it becomes part of it and prevents the match.
void TstGrabaPaciente::alias() {
  BaseDePrueba base;
  preparaBase(base);
  // The second alias belongs to another login and must never expand here. Both are stored before
  // the screen opens, so the test does not depend on when the screen reads them.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO alias VALUES ('medico@demo.cl', 'hta', 'hipertensión arterial'), "
                     "('otro@demo.cl', 'dm', 'diabetes mellitus')"));
  auto* w = abre();
  // The boxes are of different classes, so each is cast to QWidget to give the list a single type.
  for (QWidget* c : {static_cast<QWidget*>(w->TXanamnesis), static_cast<QWidget*>(w->TXdiagnostico),
                     static_cast<QWidget*>(w->TXnombre), static_cast<QWidget*>(w->TXglosaECG)})
    habilita(c);
  // Holds the text before the space is typed and the text expected after it. For example "paciente
  // con hta" becomes "paciente con hipertensión arterial " with the typed space at the end, while
  // "(hta" only gains the space.
  struct Caso {
    QString antes;  // the caret at the end
    QString queda;
  };
  // The word gives way to its text; the typed space comes after it.
  for (const Caso& c : {Caso{QStringLiteral("paciente con hta"),
                             QStringLiteral("paciente con hipertensión arterial ")},
                        Caso{QStringLiteral("hta"), QStringLiteral("hipertensión arterial ")},
                        Caso{QStringLiteral("antecedente:\nhta"),
                             QStringLiteral("antecedente:\nhipertensión arterial ")},
                        Caso{QStringLiteral("(hta"), QStringLiteral("(hta ")},
                        Caso{QStringLiteral("a,hta"), QStringLiteral("a,hta ")},
                        Caso{QStringLiteral("HTA"), QStringLiteral("HTA ")},
                        Caso{QStringLiteral("dm"), QStringLiteral("dm ")},  // another user's
                        Caso{QStringLiteral("x "), QStringLiteral("x  ")}}) {
    // The whole text is replaced for each case, and the caret then has to be moved, as it starts
    // out at the beginning where no word precedes it.
    w->TXanamnesis->setPlainText(c.antes);
    w->TXanamnesis->moveCursor(QTextCursor::End);
    QTest::keyClick(w->TXanamnesis, Qt::Key_Space);
    QCOMPARE(w->TXanamnesis->toPlainText(), c.queda);
  }
  // In the middle of a text, and what is typed next follows the expansion.
  w->TXdiagnostico->setPlainText(QStringLiteral("hta y dolor"));
  QTextCursor cur = w->TXdiagnostico->textCursor();
  // Position 3 is right after "hta". The space gives "hipertensión arterial " with the caret
  // behind it, and the x lands there, before the old " y dolor".
  cur.setPosition(3);
  w->TXdiagnostico->setTextCursor(cur);
  QTest::keyClick(w->TXdiagnostico, Qt::Key_Space);
  QTest::keyClick(w->TXdiagnostico, Qt::Key_X);
  QCOMPARE(w->TXdiagnostico->toPlainText(), QStringLiteral("hipertensión arterial x y dolor"));
  // Not ticked: nothing expands; a box without aliases never expands.
  w->CHalias->setChecked(false);
  w->TXanamnesis->setPlainText(QStringLiteral("hta"));
  w->TXanamnesis->moveCursor(QTextCursor::End);
  QTest::keyClick(w->TXanamnesis, Qt::Key_Space);
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("hta "));
  // Ticked again before the name is tried; otherwise the name would stay unexpanded because of the
  // tick and not because its box has no aliases.
  w->CHalias->setChecked(true);
  w->TXnombre->setText(QStringLiteral("hta"));
  QTest::keyClick(w->TXnombre, Qt::Key_Space);
  QCOMPARE(w->TXnombre->text(), QStringLiteral("hta "));
  // A pasted quote in the word is only a character of it.
  w->TXglosaECG->setPlainText(QStringLiteral("h'ta"));
  // The quote is set by the program, past the filter on typed keys. It has to be looked up as
  // plain data: inside the text of a statement it would end the literal and break the query.
  w->TXglosaECG->moveCursor(QTextCursor::End);
  QTest::keyClick(w->TXglosaECG, Qt::Key_Space);
  QCOMPARE(w->TXglosaECG->toPlainText(), QStringLiteral("h'ta "));
}

void TstGrabaPaciente::busquedaDeComunas() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  carga(w, QStringLiteral("12345678-5"));
  w->TXcomuna->clear();
  // Typed: the list follows the text as it stands, any letter case, by name.
  QTest::keyClicks(w->TXcomuna, QStringLiteral("vi"));
  // The window is not shown in this test, so isVisible would be false for all its children.
  // isHidden tells whether the list itself was hidden.
  QVERIFY(!w->ListComunas->isHidden());
  QStringList nombres;
  for (int i = 0; i < w->ListComunas->count(); ++i) nombres << w->ListComunas->item(i)->text();
  // The letters may stand anywhere in the name: "vi" is found inside PROVIDENCIA and at the start
  // of VIÑA DEL MAR. Entries come in order of name, which the positions used below depend on.
  QCOMPARE(nombres, (QStringList{QStringLiteral("PROVIDENCIA"), QStringLiteral("VIÑA DEL MAR")}));
  // Each entry carries the code of its comuna, so a choice does not have to be resolved by name.
  QCOMPARE(w->ListComunas->item(1)->data(Qt::UserRole).toInt(), 5109);
  // A wildcard or a quote is only a character.
  w->TXcomuna->clear();
  QTest::keyClicks(w->TXcomuna, QStringLiteral("%"));
  // Taken as a LIKE wildcard, the percent sign would list all the comunas. No name contains it, so
  // the list is empty and still open.
  QCOMPARE(w->ListComunas->count(), 0);
  QVERIFY(!w->ListComunas->isHidden());
  // A click takes the name and its region.
  w->TXcomuna->setText(QStringLiteral("vi"));
  // Setting the text sends no keys, so the list has to be filled by hand before an entry is
  // clicked.
  w->LlenaListaComunas();
  w->ListComunas_Click(w->ListComunas->item(1));
  QCOMPARE(w->TXcomuna->text(), QStringLiteral("VIÑA DEL MAR"));
  QVERIFY(w->ListComunas->isHidden());
  // The list of regions is reduced to the one the comuna belongs to. VALPARAÍSO is here the name
  // of region 5, not the comuna of the same name.
  QCOMPARE(w->COregiones->count(), 1);
  QCOMPARE(w->COregiones->currentText(), QStringLiteral("VALPARAÍSO"));
  QCOMPARE(w->COregiones->codigo().toInt(), 5);
  // Leaving with an unknown name leaves the region alone.
  w->TXcomuna->setText(QStringLiteral("NARNIA"));
  saleDe(w->TXcomuna);
  QCOMPARE(w->COregiones->currentText(), QStringLiteral("VALPARAÍSO"));
  // The same lookup that runs on leaving the field answers false for an unknown name, without
  // touching the region.
  QVERIFY(!w->BuscaRegionDeComuna());
  w->TXcomuna->setText(QStringLiteral("las condes"));
  saleDe(w->TXcomuna);
  QCOMPARE(w->COregiones->codigo().toInt(), 13);
  // An unknown comuna causes no message while the field is being filled in; it is the save that
  // refuses it.
  QVERIFY(dialogos.textos().isEmpty());
}

// Leaving the field removes the hyphens present and puts one before the last character, the check
// digit. "1234-56785" becomes "123456785" and then "12345678-5". With fewer than two characters
// there is nothing to separate and the text stays.
void TstGrabaPaciente::guionDelRut_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("queda");
  QTest::newRow("nueve sin guión") << "123456785"
                                   << "12345678-5";
  QTest::newRow("ya con guión") << "12345678-5"
                                << "12345678-5";
  QTest::newRow("guión mal puesto") << "1234-56785"
                                    << "12345678-5";
  QTest::newRow("un carácter") << "5"
                               << "5";
  QTest::newRow("vacío") << ""
                         << "";
}

void TstGrabaPaciente::guionDelRut() {
  QFETCH(QString, texto);
  QFETCH(QString, queda);
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre();
  w->TXrut->setText(texto);
  // The hyphen is put in on leaving the field, not when the text is set, so the event has to be
  // sent.
  saleDe(w->TXrut);
  QCOMPARE(w->TXrut->text(), queda);
}

void TstGrabaPaciente::horaDeLaConsulta() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  const QString mensaje = QStringLiteral(
      "EL formato de Hora es 00:00:00, ejemplo: 15:30:00, ningún otro formato es permitido");
  // The time itself stays valid throughout; only the display format changes. In this way the text
  // the field shows can fail the check.
  w->TXhoraConsulta->setTime(QTime(9, 5, 0));
  // Not while saving: nothing is checked.
  w->TXhoraConsulta->setDisplayFormat(QStringLiteral("H:mm"));
  // With the button up the answer is true even though the field shows 9:05, so a user may leave
  // the field half finished.
  QVERIFY(w->TXhoraConsulta_LostFocus());
  // While "Grabar" is pressed: a time that is not hh:mm:ss is refused.
  w->BOgrabar->setDown(true);
  // The pressed state of the button is how the field knows it is being left in order to save. The
  // text 9:05 lacks the seconds and is refused.
  QVERIFY(!w->TXhoraConsulta_LostFocus());
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QCOMPARE(dialogos.mensajes().at(0).icono, QMessageBox::Information);
  w->TXhoraConsulta->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  // The same time now reads 09:05:00 and passes, still with the button down. The count on the next
  // line stays at 1, so no second message came.
  QVERIFY(w->TXhoraConsulta_LostFocus());
  QCOMPARE(dialogos.textos().size(), 1);
  // Only digits and the colon reach the time.
  w->BOgrabar->setDown(false);
  tecla(w->TXhoraConsulta, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCOMPARE(w->TXhoraConsulta->time(), QTime(9, 5, 0));
}

void TstGrabaPaciente::editorDeCeldas() {
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre();
  // The grid gets two columns and three rows, so the cell written below, row 2 and column 1,
  // exists.
  w->FGcirugiaSET->setTitulos({QStringLiteral("A"), QStringLiteral("B")});
  w->FGcirugiaSET->setRows(3);
  w->TXedicion->setText(QStringLiteral("sin celda"));
  // No cell has been chosen yet, so there is nowhere to write and the editor must keep its text.
  w->EditaCeldaSET();
  QCOMPARE(w->TXedicion->text(), QStringLiteral("sin celda"));
  // Row and column say which cell the editor stands for. They are set here by hand, in place of
  // choosing the cell on the screen.
  w->FilaEdicionSET = 2;
  w->ColumnaEdicionSET = 1;
  // Shown first, so that finding it hidden afterwards proves that Enter closed it.
  w->TXedicion->show();
  tecla(w->TXedicion, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCOMPARE(w->FGcirugiaSET->texto(2, 1), QStringLiteral("sin celda"));
  QVERIFY(w->TXedicion->isHidden());
  QVERIFY(w->TXedicion->text().isEmpty());
  // Both return to 0, the state in which EditaCeldaSET writes nothing, so a further Enter cannot
  // write the empty text over the cell.
  QCOMPARE(w->FilaEdicionSET, 0);
  // QCOMPARE needs both sides to be of one type, hence the conversion to int.
  QCOMPARE(int(w->ColumnaEdicionSET), 0);
}

void TstGrabaPaciente::nuevoPaciente() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  llenaNuevo(w);
  // Both are entered before the patient has a record number. The save has to create the record
  // first and store them under the number it gets, which the counts below check.
  w->AgregaAlergia(QStringLiteral("PNC"), QStringLiteral("PENICILINA Y DERIVADOS"));
  w->AgregaGES(QStringLiteral("21"), QStringLiteral("HTA"), QStringLiteral("No"));
  // Read before the save, because the new record must take the next number within its own network.
  const int maxRda = cuenta(
      QStringLiteral("SELECT max(rda_ficha) FROM ficha_paciente WHERE rda_nombre = 'Red Demo'"));
  QVERIFY(w->GrabaFichaPaciente());
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(w->FichaGrabada, 1);
  const int ficha = cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = 12345678"));
  QVERIFY(ficha > 0);
  // The number given by the database has to reach the screen: the later save relies on it to
  // change this record instead of creating another.
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  QCOMPARE(w->TXfichaRDA->text(), QString::number(maxRda + 1));
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM ficha_paciente WHERE ficha_paciente = ?"), {ficha});
  QCOMPARE(f.texto(QStringLiteral("vrut_paciente")), QStringLiteral("5"));
  QCOMPARE(f.texto(QStringLiteral("nombre_paciente")), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(f.texto(QStringLiteral("sexo")), QStringLiteral("M"));
  QCOMPARE(f.valor(QStringLiteral("fecnac_paciente")).toDate(), QDate(1980, 4, 3));
  QCOMPARE(f.texto(QStringLiteral("comuna_paciente")), QStringLiteral("Ñuñoa"));
  // No region was chosen by hand; 13 follows from the comuna typed.
  QCOMPARE(f.valor(QStringLiteral("reg_numero")).toInt(), 13);
  QCOMPARE(f.valor(QStringLiteral("codigo_ecivil")).toInt(), 3);
  QCOMPARE(f.texto(QStringLiteral("direccion_paciente")), QStringLiteral("NO INFORMADA"));
  QCOMPARE(f.texto(QStringLiteral("ocupacion_paciente")), QStringLiteral("NO INFORMADA"));
  QCOMPARE(f.texto(QStringLiteral("grupo_sanguineo")), QStringLiteral("O+"));
  QCOMPARE(f.texto(QStringLiteral("login_paciente")), QStringLiteral("medico@demo.cl"));
  QCOMPARE(f.texto(QStringLiteral("antecedentes")), QStringLiteral("SIN ANTECEDENTES"));
  // The insurance code depends on what the demo data offers, so the test asks only for a real one.
  QVERIFY(f.valor(QStringLiteral("codigo_prevision")).toInt() > 0);
  // Logged as created under the new record's number, with the RUT.
  QCOMPARE(log(), QStringList{QStringLiteral("%1|CREA 12345678-5").arg(ficha)});
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM alergias_paciente WHERE ficha_paciente "
                                 "= ?"),
                  {ficha}),
           1);
  QCOMPARE(
      cuenta(QStringLiteral("SELECT count(*) FROM ges_paciente WHERE ficha_paciente = ?"), {ficha}),
      1);
  // Loaded again, the record shows what was stored.
  w->BOcancelar_Click();
  // The screen was cleared first, so what it shows now can only come from the database.
  carga(w, QStringLiteral("12345678-5"));
  QCOMPARE(w->COsexo->codigoTexto(), QStringLiteral("M"));
  QCOMPARE(w->TXcomuna->text(), QStringLiteral("Ñuñoa"));
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  // Saved again: the same record, logged as a change.
  QVERIFY(w->GrabaFichaPaciente());
  // Saving again must find the record by its number; a second row under this RUT would mean it had
  // been created twice.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rut_paciente = "
                                 "12345678")),
           1);
  // The verb changes from CREA to GRABA once the record exists.
  QCOMPARE(log().last(), QStringLiteral("%1|GRABA 12345678-5").arg(ficha));
}

void TstGrabaPaciente::pacienteConocido() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  const int ficha = cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = 14222333"));
  // Counted before the save, to show that changing a known patient adds no row.
  const int total = cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente"));
  // Storing the patient's data is open to a secretary, whose saves leave out the consultation.
  auto* w = abre(QStringLiteral("SECRETARIA"));
  carga(w, QStringLiteral("14222333-3"));
  w->TXdireccion->setText(QStringLiteral("NUEVA DIRECCIÓN 10"));
  // Changing the comuna must carry the region along: the stored region is expected to be 5.
  w->TXcomuna->setText(QStringLiteral("VIÑA DEL MAR"));
  w->TXnombreSocial->setText(QStringLiteral("ROSITA"));
  w->TXpartos->setText(QStringLiteral("3"));
  QVERIFY(w->GrabaFichaPaciente());
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente")), total);
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM ficha_paciente WHERE ficha_paciente = ?"), {ficha});
  QCOMPARE(f.texto(QStringLiteral("direccion_paciente")), QStringLiteral("NUEVA DIRECCIÓN 10"));
  QCOMPARE(f.valor(QStringLiteral("reg_numero")).toInt(), 5);
  QCOMPARE(f.texto(QStringLiteral("nombre_social")), QStringLiteral("ROSITA"));
  QCOMPARE(f.valor(QStringLiteral("partos")).toInt(), 3);
  // Sex and the number within the network were not touched on the screen and must come back
  // unchanged, since the save sends the whole patient.
  QCOMPARE(f.texto(QStringLiteral("sexo")), QStringLiteral("F"));
  QCOMPARE(f.valor(QStringLiteral("rda_ficha")).toInt(), 2);
  QCOMPARE(log().last(), QStringLiteral("%1|GRABA 14222333-3").arg(ficha));
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
}

// A save that changes nothing leaves the row exactly as it was (its version too), still logs
// the save and shows the same numbers; a change after it is taken on that same version.
void TstGrabaPaciente::grabaSinCambios() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  const int ficha = cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = 14222333"));
  // Reads the whole row as texts, so a change in any column shows, the version and the date stamps
  // included. The columns are not named, so one added later is covered too.
  const auto fila = [&] {
    QStringList r;
    const plat::Filas f = BaseDeDatos::consulta(
        QStringLiteral("SELECT * FROM ficha_paciente WHERE ficha_paciente = ?"), {ficha});
    for (int i = 0; i < f.fila(0).count(); ++i) r << f.fila(0).value(i).toString();
    return r;
  };
  auto* w = abre();
  carga(w, QStringLiteral("14222333-3"));
  // The first save stamps the row with this doctor and today.
  QVERIFY(w->GrabaFichaPaciente());
  // The reference is taken after the first save, because that one may rightly change the row.
  const QStringList antes = fila();
  const int version = cuenta(
      QStringLiteral("SELECT version FROM ficha_paciente WHERE ficha_paciente = %1").arg(ficha));
  // After a save the screen must hold the version now stored. With an older one its next save
  // would be refused as if another desk had changed the record.
  QCOMPARE(w->versionPaciente().toInt(), version);
  const QString historica = w->TXfichaHistorica->text();
  const QString rda = w->TXfichaRDA->text();
  const int lineas = int(log().size());
  // Done twice, to show that a save without changes also leaves the screen ready for another one.
  for (int vez = 0; vez < 2; ++vez) {
    QVERIFY(w->GrabaFichaPaciente());
    QCOMPARE(fila(), antes);
  }
  QVERIFY(dialogos.textos().isEmpty());
  // The row did not change, yet each save adds its line to the log.
  QCOMPARE(int(log().size()), lineas + 2);
  QCOMPARE(log().last(), QStringLiteral("%1|GRABA 14222333-3").arg(ficha));
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  QCOMPARE(w->TXfichaHistorica->text(), historica);
  QCOMPARE(w->TXfichaRDA->text(), rda);
  QCOMPARE(w->FichaGrabada, 1);
  w->TXnombreSocial->setText(QStringLiteral("ROSA"));
  QVERIFY(w->GrabaFichaPaciente());
  QVERIFY(dialogos.textos().isEmpty());
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_social, version FROM ficha_paciente WHERE ficha_paciente = ?"),
      {ficha});
  QCOMPARE(f.texto(QStringLiteral("nombre_social")), QStringLiteral("ROSA"));
  // The version rises by exactly one for the real change; the two empty saves did not use up
  // numbers.
  QCOMPARE(f.valor(QStringLiteral("version")).toInt(), version + 1);
  QCOMPARE(w->versionPaciente().toInt(), version + 1);
}

// The first column names the field to spoil, the second the message expected, and the third
// whether the box shows the information icon or none. The messages are compared letter by letter,
// so a change in the program's wording has to be repeated here.
void TstGrabaPaciente::rechazos_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("mensaje");
  QTest::addColumn<bool>("informacion");
  QTest::newRow("grupo") << "grupo"
                         << "Indica grupo sanguíneo, sino lo sabe elija 'No informado'" << true;
  QTest::newRow("orientación") << "orientacion"
                               << "Indica orientación sexual del paciente" << true;
  QTest::newRow("región") << "region"
                          << "Indica región del paciente, la vas a requerir cuando certifiques "
                             "patología GES"
                          << true;
  QTest::newRow("tabaco") << "tabaco"
                          << "Indique la cantidad de tabaco que consume el paciente" << true;
  QTest::newRow("alcohol") << "oh"
                           << "Indique la cantidad de alcohol que consume el paciente" << true;
  QTest::newRow("estado civil") << "ecivil"
                                << "Indica estado civil del paciente" << true;
  QTest::newRow("previsión") << "prevision"
                             << "Indica previsión del paciente" << true;
  QTest::newRow("sin comuna") << "sincomuna"
                              << "Te falta la comuna asociada al domicilio del paciente." << false;
  // A name that is not in the table gets a different message from an empty field, so the two cases
  // are tested apart.
  QTest::newRow("comuna errada") << "comuna"
                                 << "Laa comuna asociada al domicilio del paciente es incorrecta."
                                 << false;
  QTest::newRow("nacimiento 1900") << "nacimiento"
                                   << "Te falta ingresar una fecha de nacimiento válida." << false;
}

void TstGrabaPaciente::rechazos() {
  QFETCH(QString, caso);
  QFETCH(QString, mensaje);
  QFETCH(bool, informacion);
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  // The patient is complete and valid at this point. The case then spoils a single field, so the
  // refusal can come only from that one.
  llenaNuevo(w);
  // Blood group is checked by its text, so it is emptied by text; the other lists are left without
  // a selection.
  if (caso == QLatin1String("grupo")) w->COtiposDeSangre->setCurrentText(QString());
  if (caso == QLatin1String("orientacion")) w->COsexo->setCurrentIndex(-1);
  if (caso == QLatin1String("region")) w->COregiones->setCurrentIndex(-1);
  if (caso == QLatin1String("tabaco")) w->COtabaco->setCurrentIndex(-1);
  if (caso == QLatin1String("oh")) w->COoh->setCurrentIndex(-1);
  if (caso == QLatin1String("ecivil")) w->COeCivil->setCurrentIndex(-1);
  if (caso == QLatin1String("prevision")) w->COprevisiones->setCurrentIndex(-1);
  if (caso == QLatin1String("sincomuna")) w->TXcomuna->clear();
  // Goes with the text "NARNIA", which exists in no region. Setting it does not send the event of
  // leaving the field, so the save itself has to find out.
  if (caso == QLatin1String("comuna")) w->TXcomuna->setText(QStringLiteral("NARNIA"));
  if (caso == QLatin1String("nacimiento")) w->TXfecnac->setDate(QDate(1900, 6, 1));
  QVERIFY(!w->GrabaFichaPaciente());
  // Exactly one message: the checks end at the first one that fails.
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QCOMPARE(dialogos.mensajes().at(0).icono,
           informacion ? QMessageBox::Information : QMessageBox::NoIcon);
  QCOMPARE(w->FichaGrabada, 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rut_paciente = "
                                 "12345678")),
           0);
  // A refused check must come before anything is written, so not even a log line may exist.
  QVERIFY(log().isEmpty());
  // The birth date is refused after the address and occupation defaults were written.
  QCOMPARE(w->TXdireccion->text(),
           caso == QLatin1String("nacimiento") ? QStringLiteral("NO INFORMADA") : QString());
}

void TstGrabaPaciente::validacionLigera() {
  BaseDePrueba base;
  preparaBase(base);
  // The light checks are switched on for this user alone, by login, and before the screen opens.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_de_usuarios SET "
                     "parusu_validaciones_light = 1 WHERE login = "
                     "'medico@demo.cl'"));
  // All of these are valid codes of their lists. There is no default for the civil state, which is
  // what the first save below stops at.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_sistema SET par_id_default_grupo_sanguineo = 'O+', "
                     "par_id_default_orientacion_sexual = 'O', par_id_default_region = '13', "
                     "par_id_default_tabaco = '2', par_id_default_oh = '3'"));
  DialogosGuionados dialogos;
  auto* w = abre();
  llenaNuevo(w);
  // Every defaulted combo empty: each gets its default, then the civil state is still asked.
  for (QComboBox* c : {static_cast<QComboBox*>(w->COsexo), static_cast<QComboBox*>(w->COtabaco),
                       static_cast<QComboBox*>(w->COoh), w->COtiposDeSangre})
    c->clear();
  // The regions keep their entries and only lose the selection, unlike the lists cleared above.
  w->COregiones->setCurrentIndex(-1);
  w->COeCivil->setCurrentIndex(-1);
  QVERIFY(!w->GrabaFichaPaciente());
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Indica estado civil del paciente")});
  // The save was refused, but the defaults had already been put on the screen. The lists had been
  // emptied, so finding these codes also shows that they were filled again.
  QCOMPARE(w->COtiposDeSangre->currentText(), QStringLiteral("O+"));
  QCOMPARE(w->COsexo->codigoTexto(), QStringLiteral("O"));
  QCOMPARE(w->COtabaco->codigo().toInt(), 2);
  QCOMPARE(w->COoh->codigo().toInt(), 3);
  // A chosen value is kept; the region then comes from the comuna.
  QVERIFY(w->COtabaco->seleccionaCodigo(5));
  // Choosing the first civil state removes the only thing that stopped the previous save.
  w->COeCivil->setCurrentIndex(0);
  dialogos.limpia();
  QVERIFY(w->GrabaFichaPaciente());
  QVERIFY(dialogos.textos().isEmpty());
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM ficha_paciente WHERE rut_paciente = 12345678"));
  QCOMPARE(f.texto(QStringLiteral("sexo")), QStringLiteral("O"));
  // The chosen 5 is stored and not the default 2: a default goes only into an empty field. Alcohol
  // was left alone and keeps its default 3.
  QCOMPARE(f.valor(QStringLiteral("codigo_tabaco")).toInt(), 5);
  QCOMPARE(f.valor(QStringLiteral("codigo_oh")).toInt(), 3);
  QCOMPARE(f.texto(QStringLiteral("grupo_sanguineo")), QStringLiteral("O+"));
}

void TstGrabaPaciente::ligeraSinValorPorOmision() {
  BaseDePrueba base;
  preparaBase(base);
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_de_usuarios SET "
                     "parusu_validaciones_light = 1 WHERE login = "
                     "'medico@demo.cl'"));
  // No entry of the tobacco list has the code 99, so the default cannot be selected.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_sistema SET par_id_default_tabaco = '99'"));
  DialogosGuionados dialogos;
  auto* w = abre();
  llenaNuevo(w);
  w->COtabaco->clear();
  // A default the list lacks stops at the end of the list and is reported.
  QVERIFY(!w->GrabaFichaPaciente());
  // The message is the one of the ordinary check, so the light checks do not let the field pass
  // empty when the default is of no use.
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Indique la cantidad de tabaco que consume el paciente")});
  // Nothing may remain selected: stopping on the last entry would store an amount nobody chose.
  QCOMPARE(w->COtabaco->currentIndex(), -1);
}

// Each row holds SQL that prepares the fault, whether the sessions are cut just before saving, the
// message expected, and whether the patient must be stored in the end. Refusals by the server end
// without a patient; lost connections end with exactly one.
void TstGrabaPaciente::grabacionFallida_data() {
  QTest::addColumn<QString>("preparacion");
  QTest::addColumn<bool>("cortaAntes");
  QTest::addColumn<QString>("mensaje");
  QTest::addColumn<bool>("grabada");
  // The record log refuses its row: the save fails after the patient row was sent.
  QTest::newRow("verificación de un disparador")
      << "CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
         "USING ERRCODE = 'check_violation', MESSAGE = 'el registro de fichas está cerrado'; "
         "END $$; CREATE TRIGGER falla BEFORE INSERT ON log_ficha_paciente FOR EACH ROW "
         "EXECUTE FUNCTION falla()"
      << false << "No se pudo grabar: el registro de fichas está cerrado." << false;
  // Another patient already holds the telephone llenaNuevo types, and the index then forbids
  // repeating it. The user gets a general text, while the trigger above has its own words passed
  // on. The row is inserted before the index, which covers it all the same.
  QTest::newRow("única")
      << "INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
         "telefono1_paciente) VALUES ('Red Demo', 11111111, '1', '+56 9 1111 2222'); "
         "CREATE UNIQUE INDEX telefono_unico ON ficha_paciente (telefono1_paciente)"
      << false << "No se pudo grabar: ya existe un registro con esos mismos datos." << false;
  // The server ends the program's session while it waits: the save notices, reconnects and
  // runs once.
  QTest::newRow("conexión cortada") << QString() << true << kRed << true;
  // The session ends inside the save, after the patient row was sent: the retry writes once.
  // The log's row is written by its function under the schema owner's rights, so the trigger
  // ends the session with the test's own.
  QTest::newRow("conexión cortada a mitad")
      << "CREATE SEQUENCE cortes; CREATE FUNCTION corta() RETURNS trigger LANGUAGE plpgsql "
         "SECURITY DEFINER AS "
         "$$ BEGIN IF nextval('cortes') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
         "PERFORM pg_sleep(10); END IF; RETURN NEW; END $$; CREATE TRIGGER corta BEFORE INSERT "
         "ON log_ficha_paciente FOR EACH ROW EXECUTE FUNCTION corta()"
      << false << kRed << true;
}

void TstGrabaPaciente::grabacionFallida() {
  QFETCH(QString, preparacion);
  QFETCH(bool, cortaAntes);
  QFETCH(QString, mensaje);
  QFETCH(bool, grabada);
  BaseDePrueba base;
  preparaBase(base);
  // The fault is installed before the screen opens. The row that cuts the session midway counts
  // its runs with a sequence because PostgreSQL does not roll sequences back: the first run gets 1
  // and dies, the retry gets 2 and goes through. A counter kept in a table would be undone with
  // the failed save and cut the retry too.
  if (!preparacion.isEmpty()) base.sql(preparacion);
  DialogosGuionados dialogos;
  // The -1 stays if no message is ever shown, which the comparison with 0 would then report.
  int pacientesDuranteElMensaje = -1;
  // Counts through the test's own session while the message is on show, so a patient row already
  // committed by the failed run would be seen.
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje&) {
    pacientesDuranteElMensaje = base.valor(QStringLiteral("SELECT count(*) FROM ficha_paciente "
                                                          "WHERE rut_paciente = 12345678"))
                                    .toInt();
  });
  auto* w = abre();
  llenaNuevo(w);
  w->AgregaAlergia(QStringLiteral("PNC"), QStringLiteral("PENICILINA Y DERIVADOS"));
  // Cut only now, with the patient filled in, so the save is the first to meet the dead
  // connection.
  if (cortaAntes) base.cortaSesionesDelPrograma();
  // Starts as the opposite of what is expected, so a call that never gives its result cannot pass
  // the comparison by chance.
  bool resultado = !grabada;
  const auto fin = terminaElPrograma([&] { resultado = w->GrabaFichaPaciente(); });

  QVERIFY(!fin.has_value());  // the program goes on
  QCOMPARE(dialogos.textos(), QStringList{mensaje});
  QCOMPARE(pacientesDuranteElMensaje, 0);  // nothing of the failed run is left meanwhile
  QCOMPARE(resultado, grabada);
  QCOMPARE(w->FichaGrabada, grabada ? 1 : 0);
  // The counter of reconnection attempts must be back at 0 whether or not the connection was lost,
  // so a later failure starts counting afresh.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
  // The screen keeps what was typed.
  QCOMPARE(w->TXnombre->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(w->TXtelefono1->text(), QStringLiteral("+56 9 1111 2222"));
  QCOMPARE(w->TXantecedentes->toPlainText(), QStringLiteral("SIN ANTECEDENTES"));
  // The allergy stands in the last row of its grid. It must survive a failed save, as the user
  // would otherwise have to enter it again.
  QCOMPARE(w->FGHalergias->texto(w->FGHalergias->Rows() - 1, 1), QStringLiteral("PNC"));
  const int fichas = base.valor(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE "
                                               "rut_paciente = 12345678"))
                         .toInt();
  const int logs = base.valor(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")).toInt();
  const int alergias = base.valor(QStringLiteral("SELECT count(*) FROM alergias_paciente a JOIN "
                                                 "ficha_paciente f USING (ficha_paciente) WHERE "
                                                 "f.rut_paciente = 12345678"))
                           .toInt();
  if (grabada) {
    // Written once, whatever the connection did.
    QCOMPARE(fichas, 1);
    // A single line in the log, even where the first run was cut after sending its patient: the
    // retry repeats the whole save and the first run leaves nothing.
    QCOMPARE(logs, 1);
    QCOMPARE(alergias, 1);
    QCOMPARE(w->LBidSistema->text(),
             base.valor(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE "
                                       "rut_paciente = 12345678"))
                 .toString());
  } else {
    // Nothing half-written, and the record number shown before the save.
    QCOMPARE(fichas, 0);
    QCOMPARE(logs, 0);
    // The LEFT JOIN looks for allergies whose patient does not exist. The count by RUT above
    // cannot see those, since it starts from the patient.
    QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM alergias_paciente a LEFT JOIN "
                                       "ficha_paciente f USING (ficha_paciente) WHERE "
                                       "f.ficha_paciente IS NULL"))
                 .toInt(),
             0);
    // A number received during the failed save must not remain; the next save would take the
    // patient for an existing one.
    QVERIFY(w->LBidSistema->text().isEmpty());
    QCOMPARE(tv::PacienteDeLaFicha().ficha, qint64(0));
    // Corrected, the same screen saves.
    base.sql(
        QStringLiteral("DROP TRIGGER IF EXISTS falla ON log_ficha_paciente; "
                       "DROP INDEX IF EXISTS telefono_unico"));
    // The trigger or the index is gone and nothing was typed again, so this also shows that the
    // failed save left the screen fit to use.
    QVERIFY(w->GrabaFichaPaciente());
  }
}

void TstGrabaPaciente::rutCeroYTextoPegado() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  // RUT 0 has a check digit but is nobody's RUT.
  const auto fin = terminaElPrograma([&] { carga(w, QStringLiteral("0000000-0")); });
  // The program must answer with a message and keep running.
  QVERIFY(!fin.has_value());
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("RUT erróneo")});
  QCOMPARE(dialogos.mensajes().at(0).icono, QMessageBox::Critical);
  // The field stays open so the user can correct the RUT.
  QVERIFY(w->TXrut->isEnabled());
  QCOMPARE(w->RutPaciente(), QStringLiteral("0"));

  // Pasted text with a NUL and other control characters.
  dialogos.limpia();
  llenaNuevo(w);
  // PostgreSQL cannot store character 0 in a text. Character 1 it could store, but it means
  // nothing in a clinical text.
  const QChar nul(0), uno(1);
  QGuiApplication::clipboard()->setText(QStringLiteral("JUAN") + nul + QStringLiteral(" PÉREZ"));
  w->TXnombre->clear();
  // Calls the paste of the field itself, because the keyboard shortcut does nothing in the
  // filtered boxes.
  w->TXnombre->paste();
  QGuiApplication::clipboard()->setText(QStringLiteral("ASMA") + uno + QStringLiteral("\n\tHTA"));
  w->TXantecedentes->clear();
  w->TXantecedentes->paste();
  // Makes sure that the character really reached the field; without it the rest would pass and
  // prove nothing.
  QVERIFY(w->TXnombre->text().contains(nul));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("La grabación fue un éxito!")});
  const plat::Filas f = BaseDeDatos::consulta(QStringLiteral(
      "SELECT nombre_paciente, antecedentes FROM ficha_paciente WHERE rut_paciente = 12345678"));
  QCOMPARE(f.size(), 1);
  QCOMPARE(f.texto(QStringLiteral("nombre_paciente")), QStringLiteral("JUAN PÉREZ"));
  // Character 1 is dropped while the line break and the tab remain, so the layout of the text is
  // kept.
  QCOMPARE(f.texto(QStringLiteral("antecedentes")), QStringLiteral("ASMA\n\tHTA"));
  // Only what is sent to the database is cleaned; the field still shows the pasted text.
  QCOMPARE(w->TXnombre->text(), QStringLiteral("JUAN") + nul + QStringLiteral(" PÉREZ"));
  // No reconnection was tried, so the odd characters were not taken for a network failure.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
}

void TstGrabaPaciente::dosPuestosLaMismaFicha() {
  BaseDePrueba base;
  preparaBase(base);
  const QString kOtro = QStringLiteral(
      "Otro usuario modificó esta ficha mientras la tenías abierta. ¿Deseas volver a cargarla? "
      "Tus cambios no se han grabado.");
  // A code the catalogue lacks: the load itself rewrites it, and that change of its own does
  // not count against the save.
  base.sql(QStringLiteral("UPDATE ficha_paciente SET sexo = 'Z' WHERE rut_paciente = 14222333"));
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("SECRETARIA"));
  carga(w, QStringLiteral("14222333-3"));
  // Loading a patient brings the version of the row, which the save compares with the stored one.
  QVERIFY(!w->versionPaciente().isNull());
  const int ficha = w->LBidSistema->text().toInt();
  // This save passes although the load has just changed the row, so the screen holds the version
  // left by its own correction.
  QVERIFY(w->GrabaFichaPaciente());
  QVERIFY(dialogos.textos().isEmpty());

  // The other desk saves the same patient meanwhile, on its own connection.
  QSqlDatabase otro = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
  // The change goes straight to the table on another connection, so the open screen keeps its old
  // version.
  BaseDeDatos::consulta(otro,
                        QStringLiteral("UPDATE ficha_paciente SET telefono1_paciente = "
                                       "'+56 2 2000 0000' WHERE ficha_paciente = ?"),
                        {ficha});
  // Counted after the first save, so any new line would come from the refused one.
  const int logs = cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente"));
  w->TXtelefono1->setText(QStringLiteral("+56 9 7777 7777"));
  // The answer is given beforehand because the question comes up inside the save.
  dialogos.responde(QMessageBox::No);
  w->FichaGrabada = 0;  // as "Grabar" starts
  QVERIFY(!w->GrabaFichaPaciente());
  QCOMPARE(dialogos.textos(), QStringList{kOtro});
  // Both buttons are needed, since the user decides whether the typed changes are dropped.
  QVERIFY(dialogos.mensajes().at(0).botones == (QMessageBox::Yes | QMessageBox::No));
  // Nothing written; the screen keeps what was typed.
  QCOMPARE(base.valor(QStringLiteral("SELECT telefono1_paciente FROM ficha_paciente WHERE "
                                     "ficha_paciente = ?"),
                      {ficha})
               .toString(),
           QStringLiteral("+56 2 2000 0000"));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")), logs);
  QCOMPARE(w->TXtelefono1->text(), QStringLiteral("+56 9 7777 7777"));
  QCOMPARE(w->FichaGrabada, 0);
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));

  // Asked again, "Sí" shows the row as the other desk left it; then this desk saves.
  dialogos.limpia();
  dialogos.responde(QMessageBox::Yes);
  // "Sí" only reloads the patient. The save still answers false, since nothing of this screen was
  // stored.
  QVERIFY(!w->GrabaFichaPaciente());
  // Only the first message is compared, and value(0) gives an empty text instead of failing when
  // the list has none.
  QCOMPARE(dialogos.textos().value(0), kOtro);
  QCOMPARE(w->TXtelefono1->text(), QStringLiteral("+56 2 2000 0000"));
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  // The reload replaced the number typed before, so it is entered again. The save now starts from
  // the current version and passes.
  w->TXtelefono1->setText(QStringLiteral("+56 9 7777 7777"));
  dialogos.limpia();
  QVERIFY(w->GrabaFichaPaciente());
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(base.valor(QStringLiteral("SELECT telefono1_paciente FROM ficha_paciente WHERE "
                                     "ficha_paciente = ?"),
                      {ficha})
               .toString(),
           QStringLiteral("+56 9 7777 7777"));
}

void TstGrabaPaciente::pacienteNuevoCreadoEnOtroPuesto() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  llenaNuevo(w);
  // A null version means the screen knows of no stored row and would create the patient.
  QVERIFY(w->versionPaciente().isNull());
  // The other desk creates the same patient first.
  base.sql(
      QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
                     "nombre_paciente) VALUES ('Red Demo', 12345678, '5', 'JUAN P. SOTO')"));
  dialogos.responde(QMessageBox::No);
  // The RUT meanwhile has a row the screen never loaded. It is treated like a change made
  // elsewhere, not as a repeated record or a row to overwrite.
  QVERIFY(!w->GrabaFichaPaciente());
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("Otro usuario modificó esta ficha")));
  // string_agg joins the names of all the rows with this RUT. A lone name proves both that the
  // other desk's row was kept and that no second one was added.
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(nombre_paciente, ',') FROM "
                                     "ficha_paciente WHERE rut_paciente = 12345678"))
               .toString(),
           QStringLiteral("JUAN P. SOTO"));
  QCOMPARE(w->TXnombre->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  // The number of the other desk's record must not slip onto this screen, which still shows a
  // patient of its own.
  QVERIFY(w->LBidSistema->text().isEmpty());
}

// Two desks saving two existing records at once: neither waits for the other (only creating a
// record takes the network's turn).
void TstGrabaPaciente::otrasFichasNoEsperan() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  abre();
  // Each patient is saved with his own stored values, taken from the row f that feeds the
  // function. The last argument is the current version, so the save is accepted, and grabada is
  // expected to be 1.
  const QString graba = QStringLiteral(
      "SELECT g.grabada FROM ficha_paciente f, sp_grabafichapaciente(f.rut_paciente, "
      "f.vrut_paciente, f.nombre_paciente, f.sexo, f.fecnac_paciente, f.direccion_paciente, "
      "f.comuna_paciente, f.telefono1_paciente, f.telefono2_paciente, f.codigo_prevision, "
      "f.codigo_ecivil, f.ocupacion_paciente, f.email_paciente, f.fecha_ingreso, "
      "f.codigo_tabaco, f.gestaciones, f.partos, f.abortos, f.codigo_oh, "
      "f.login_paciente::text, f.foto, f.antecedentes, f.rda_nombre::text, f.ficha_paciente, "
      "f.ficha_historica, f.rda_ficha, f.grupo_sanguineo, f.nombre_social, f.usu_id_graba, "
      "current_date, f.reg_numero, f.version) g WHERE f.ficha_paciente = ?");
  // The lowest and highest numbers of the network give two records without fixing which; the next
  // check rules out that they are the same.
  const QList<int> fichas = {
      base.valor(QStringLiteral("SELECT min(ficha_paciente) FROM ficha_paciente WHERE "
                                "rda_nombre = 'Red Demo'"))
          .toInt(),
      base.valor(QStringLiteral("SELECT max(ficha_paciente) FROM ficha_paciente WHERE "
                                "rda_nombre = 'Red Demo'"))
          .toInt()};
  QVERIFY(fichas[0] != fichas[1]);
  QSqlDatabase a = BaseDeDatos::conexionExtra(QStringLiteral("puesto_a"));
  QSqlDatabase b = BaseDeDatos::conexionExtra(QStringLiteral("puesto_b"));
  // Both connections run in this one thread, so if the second had to wait for the first, the
  // commit that frees it would never be reached. The limit turns that hang into an error. It is
  // needed only on b, the one that saves second.
  BaseDeDatos::consulta(b, QStringLiteral("SET lock_timeout = '3s'"));
  // Open transactions keep the locks of each save until its commit. Without them the first save
  // would release its locks at once and the test would pass even if desks did block each other.
  QVERIFY(a.transaction());
  QVERIFY(b.transaction());
  QCOMPARE(BaseDeDatos::consulta(a, graba, {fichas[0]}).valor(QStringLiteral("grabada")).toInt(),
           1);
  // Refused with 55P03 after three seconds if it had to wait for the first desk.
  QCOMPARE(BaseDeDatos::consulta(b, graba, {fichas[1]}).valor(QStringLiteral("grabada")).toInt(),
           1);
  // The second desk commits while the first is still open, so it can finish completely without the
  // other.
  QVERIFY(b.commit());
  QVERIFY(a.commit());
}

// Supplies main with a QApplication, which the screen and the clipboard need. The moc file follows
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TstGrabaPaciente)
#include "tst_grabapaciente.moc"
