/*
 * Drives the account windows (registration, password recovery and password change) against a test
 * database and checks the dialogs, the rows written and the passwords the server accepts. Each
 * test makes its own database and scripted dialogs, loads the demo network, opens a window, fills
 * it and clicks. The registration and change tests then restart the program and log in through the
 * main window to prove the result from the user's side. URLs that the program opens are caught by
 * handlers set once for the whole run and kept in a list that is emptied before each test.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/accounts/FRcambioContrasena.h"
#include "shell/accounts/FRrecuperaContrasena.h"
#include "shell/accounts/FRregistroDeCliente.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// Swallows the web page the login opens, instead of a browser.
class Navegador : public QObject {
  Q_OBJECT
 public slots:
  // Qt calls this by the name given to setUrlHandler, so it has to stay a slot with a single QUrl
  // parameter.
  void abre(const QUrl&) {}
};

const QString kCreada = QStringLiteral("Su cuenta de usuario ha sido creada exitosamente !");
const QString kNuevo = QStringLiteral("nuevo@clinica.cl");
const qint32 kRutNuevo = 16543210;

// A query on the test's own connection, values bound.
QSqlQuery consulta(BaseDePrueba& base, const QString& sql, const QVariantList& valores) {
  // Values are bound in the order of the question marks. The query comes back before its first
  // row, so callers must call next() before reading. It uses the connection of base and must not
  // outlive it. A statement that fails to prepare or run throws with its SQL as the text.
  QSqlQuery q(base.conexion());
  if (!q.prepare(sql)) throw std::runtime_error(sql.toStdString());
  for (const QVariant& v : valores) q.addBindValue(v);
  if (!q.exec()) throw std::runtime_error(sql.toStdString());
  return q;
}

// Derives the check digit instead of fixing it. By the usual modulo 11 rule the weighted sum of
// 16543210 is 100, the remainder is 1, and 11 - 1 = 10 is written K.
QString rutNuevo() {
  return QString::number(kRutNuevo) + QLatin1Char('-') + tv::DigitoRut(kRutNuevo);
}

// Compared as a whole with the dialog's text, so each comma, blank and accent counts. Both answers
// to the question are tested with it: Yes in registraSolicitudDeUnion, No in the last row of the
// rejections.
QString preguntaUnion() {
  return QStringLiteral(
      "La red de atención ya existe. , y fue creada por ANA MUÑOZ VERA, ¿Desea que pidamos "
      "autorización a su creador para que usted se incorpore?. Si usted presiona el botón SÍ, "
      "enviaremos un mensaje interno a quien creó la red de atención. Si usted presióna el botón "
      "NO, deberá crear una red distinta");
}

}  // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase and cleanupTestCase
// once around them all and init before each test and each data row.
class TstCuentas : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void registraRedNueva();
  void registraSolicitudDeUnion();
  void rechazosDelRegistro_data();
  void rechazosDelRegistro();
  void cajaRutYNombreDelMaestro();
  void recuperacionTokenDeUnSoloUso();
  void rechazosDeLaRecuperacion();
  void cambioDeContrasena();

 private:
  tv::FRregistroDeCliente* registro(BaseDePrueba& base);
  void llena(tv::FRregistroDeCliente* w, const QString& red);
  // The main window on the test database, and a login through it.
  tv::FRmenu* menu(BaseDePrueba& base);
  void entra(tv::FRmenu* m, const QString& red, const QString& login, const QString& clave);
  // Declared as a member so that the folder lasts for the whole run; it is deleted with the test
  // object.
  QTemporaryDir datos_;
  Navegador navegador_;
  // Filled by the handler that initTestCase installs, in the order of opening, so tests can tell
  // the first request from the last.
  QList<QUrl> abiertas_;
};

void TstCuentas::initTestCase() {
  // QStandardPaths takes the data folder from this variable on Linux. It is set before any window
  // exists, so data paths asked for later lie in the temporary folder and not in the user's home.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador_, "abre");
  // Returns true for every URL after storing it. The lambda holds this, which is why
  // cleanupTestCase takes the handler away again.
  plat::Escritorio::setManejador([this](const QUrl& u) {
    abiertas_ << u;
    return true;
  });
}

void TstCuentas::cleanupTestCase() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  plat::Escritorio::setManejador(nullptr);
}

// Program state, the file at Recordarme::ruta() and the list of opened URLs outlive a single test,
// so they are reset here; otherwise one data row could change the outcome of the next.
void TstCuentas::init() {
  reiniciaPrograma();
  QFile::remove(tv::Recordarme::ruta());
  abiertas_.clear();
}

// The data goes in first, then the program is connected, and the window is made last so that it
// finds both. The caller keeps base alive for as long as the window is used.
tv::FRregistroDeCliente* TstCuentas::registro(BaseDePrueba& base) {
  cargaRedDemo(base);
  base.conectaPrograma();
  return plat::Ventanas::de<tv::FRregistroDeCliente>();
}

// Fills in a form that passes every check when the network name is new. The rejection test relies
// on this: it spoils one box afterwards, so the message can be traced to that box.
void TstCuentas::llena(tv::FRregistroDeCliente* w, const QString& red) {
  w->TXemail->setText(kNuevo);
  // setText puts in the RUT with its hyphen, which typed keys would not do: the box drops a typed
  // hyphen.
  w->TXrut->setText(rutNuevo());
  w->TXnombre->setText(QStringLiteral("PEDRO NUEVO ROJAS"));
  // Exactly 20 characters. QLineEdit cuts text at its maxLength, so a shorter limit would register
  // another password without any message.
  w->TXcontrasena->setText(QStringLiteral("Una clave larga 2026"));
  w->TXcontrasenaR->setText(QStringLiteral("Una clave larga 2026"));
  w->CBespecialidades->setCurrentText(QStringLiteral("PEDIATRIA"));
  w->TXrda->setText(red);
}

// The settings are written before the window is made. The session's system parameters are then
// loaded here by the test itself, so each restart of the program needs a new call to this method
// before entra.
tv::FRmenu* TstCuentas::menu(BaseDePrueba& base) {
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  return m;
}

// Reports nothing itself: callers read the outcome from the scripted dialogs or from the labels of
// the main window.
void TstCuentas::entra(tv::FRmenu* m, const QString& red, const QString& login,
                       const QString& clave) {
  m->TXrda->setText(red);
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
}

void TstCuentas::registraRedNueva() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* w = registro(base);
  QCOMPARE(w->windowTitle(), QStringLiteral("Registro de clientes"));
  QCOMPARE(w->CBespecialidades->itemText(0), QStringLiteral("CARDIOLOGIA"));
  // Passwords longer than 12 characters are accepted, as in the change window.
  QVERIFY(w->TXcontrasena->maxLength() >= 20);
  llena(w, QStringLiteral("Clínica Nueva"));
  w->BOgrabar->click();
  // The whole list is compared, so this also proves that a new network name raises no question
  // about joining.
  QCOMPARE(dialogos.textos(), QStringList{kCreada});
  // A successful registration closes its own window; from here on the checks read the database.
  QVERIFY(!plat::Ventanas::cargada<tv::FRregistroDeCliente>());

  // The user: the password only in the server's login role, nothing readable in the row.
  QSqlQuery u = consulta(base,
                         QStringLiteral("SELECT rut, dv, nombre, clave, oculta_campos, nombre_rol, "
                                        "fecha_de_registro, activo FROM usuarios WHERE login = ?"),
                         {kNuevo});
  QVERIFY(u.next());
  QCOMPARE(u.value(0).toInt(), kRutNuevo);
  QCOMPARE(u.value(1).toString(), tv::DigitoRut(kRutNuevo));
  QCOMPARE(u.value(2).toString(), QStringLiteral("PEDRO NUEVO ROJAS"));
  // A null column also reads as an empty string, so either form of "no password here" passes.
  QCOMPARE(u.value(3).toString(), QString());
  // The password is tried against the server. The second try differs only in its first letter,
  // which proves that letter case counts.
  QVERIFY(base.aceptaClave(kNuevo, QStringLiteral("Una clave larga 2026")));
  QVERIFY(!base.aceptaClave(kNuevo, QStringLiteral("una clave larga 2026")));
  QCOMPARE(u.value(4).toInt(), 0);
  QCOMPARE(u.value(5).toString(), QStringLiteral("médico"));
  QCOMPARE(u.value(6).toDate(), QDate::currentDate());
  QCOMPARE(u.value(7).toInt(), 1);

  // The network with its creator, accepted and active, and its first centre.
  QCOMPARE(base.valor(QStringLiteral("SELECT login_creador FROM redes_de_atencion WHERE "
                                     "rda_nombre = 'Clínica Nueva' AND rda_activo = 1"))
               .toString(),
           kNuevo);
  // Adding the two flags checks both at once: 2 means accepted and active. The join test expects 0
  // from the same sum.
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado + rda_activo FROM "
                                     "redes_de_atencion_usuario WHERE login = ?"),
                      {kNuevo})
               .toInt(),
           2);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM centros_de_salud WHERE rda_nombre = "
                                     "'Clínica Nueva'"))
               .toInt(),
           1);
  // The professional with the fixed values of a new registration.
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', nombre_profesional, vrut_profesional, "
                                     "domicilio_profesional, email_profesional, fono_profesional, "
                                     "celular_profesional, rcm, especialidad, profesional_activo) "
                                     "FROM profesionales WHERE rut_profesional = ?"),
                      {kRutNuevo})
               .toString(),
           QStringLiteral("PEDRO NUEVO ROJAS|%1|No informada|%2|0|0|.|PEDIATRIA|1")
               .arg(tv::DigitoRut(kRutNuevo), kNuevo));
  // The parameter row, both folders at the user's home.
  QCOMPARE(base.valor(QStringLiteral("SELECT parusu_ruta_imagenes || '|' || parusu_ruta_pdfs FROM "
                                     "parametros_de_usuarios WHERE login = ?"),
                      {kNuevo})
               .toString(),
           QDir::homePath() + QLatin1Char('|') + QDir::homePath());
  // A message is sent only to the creator of an existing network; here the new user is the
  // creator, so there is nobody to ask.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes")).toInt(), 0);

  // The new account logs in with its password.
  reiniciaPrograma();
  // Drops the success dialog of the registration, so that the check for no dialogs below speaks of
  // the login alone.
  dialogos.limpia();
  auto* m = menu(base);
  entra(m, QStringLiteral("Clínica Nueva"), kNuevo, QStringLiteral("Una clave larga 2026"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  // The absence of an error does not prove a login, so the window must also show the new user and
  // the network's name.
  QCOMPARE(m->LBlogin->text(), kNuevo);
  QCOMPARE(m->TXcentro->text(), QStringLiteral("Clínica Nueva"));
}

// Uses the same form as registraRedNueva, but with the name of the demo network. That alone turns
// the registration into a request to join.
void TstCuentas::registraSolicitudDeUnion() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* w = registro(base);
  llena(w, QStringLiteral("Red Demo"));
  // The answer has to be queued before the click, because the question is asked and answered while
  // click() is still running.
  dialogos.responde(QMessageBox::Yes);
  w->BOgrabar->click();
  // The order matters: the question comes first, and the account is reported as created only after
  // the Yes.
  QCOMPARE(dialogos.textos(), (QStringList{preguntaUnion(), kCreada}));
  QCOMPARE(dialogos.mensajes().first().botones, QMessageBox::Yes | QMessageBox::No);

  // One system message to the network's creator, unread and unanswered.
  QSqlQuery q = consulta(base,
                         QStringLiteral("SELECT men_de, men_para, men_cuerpo, men_leido, "
                                        "men_id_respuesta, men_fecha FROM mensajes"),
                         {});
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("sistema"));
  QCOMPARE(q.value(1).toString(), QStringLiteral("admin@demo.cl"));
  QCOMPARE(q.value(2).toString(),
           kNuevo + QStringLiteral(" (PEDRO NUEVO ROJAS) ha solicitado unirse a la Red de "
                                   "Atención Red Demo (creada por Usted). Si desea admitirlo, "
                                   "envíe un SÍ como respuesta a este mensaje."));
  QCOMPARE(q.value(3).toInt(), 0);
  QCOMPARE(q.value(4).toInt(), 0);
  QCOMPARE(q.value(5).toDate(), QDate::currentDate());
  // The query has no WHERE clause, so a second message to anybody would show up here.
  QVERIFY(!q.next());
  QVERIFY(w != nullptr);

  // The membership waits for the creator; no network or centre is added.
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado + rda_activo FROM "
                                     "redes_de_atencion_usuario WHERE login = ? AND rda_nombre = "
                                     "'Red Demo'"),
                      {kNuevo})
               .toInt(),
           0);
  // The demo data already holds one network and two centres, so unchanged counts mean that nothing
  // was added.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM redes_de_atencion")).toInt(), 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM centros_de_salud")).toInt(), 2);
  // The parameter row is written even though the membership is still pending.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM parametros_de_usuarios WHERE login = ?"),
                      {kNuevo})
               .toInt(),
           1);

  // Until then the login turns the user away.
  reiniciaPrograma();
  dialogos.limpia();
  auto* m = menu(base);
  // A pending membership ends the program. A wrong password does not: cambioDeContrasena goes on
  // in the same window after one. The login therefore runs inside a callback, and has_value()
  // tells that the end was reached.
  QVERIFY(terminaElPrograma([&] {
            entra(m, QStringLiteral("Red Demo"), kNuevo, QStringLiteral("Una clave larga 2026"));
          }).has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Tu cuenta de usuario aún no se encuentra activa. Falta la "
                                      "aprobación del creador de la Red de atención.")});
}

// Each row gives SQL to run first, the object name of one box, the value that spoils it and the
// full list of expected dialogs. Object names can differ from the C++ members: the member
// TXcontrasenaR is found as "TXcontraseñaR".
void TstCuentas::rechazosDelRegistro_data() {
  QTest::addColumn<QString>("preparacion");
  QTest::addColumn<QString>("campo");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<QStringList>("mensajes");

  // Takes 1 as the wrong digit, or 2 should 1 be the right one, so the RUT stays wrong if
  // kRutNuevo is changed. With the check digit K the value is 16543210-1.
  const QString rutMalo = QString::number(kRutNuevo) + QLatin1Char('-') +
                          (tv::DigitoRut(kRutNuevo) == QLatin1String("1") ? "2" : "1");
  const QString rutUsuario = QStringLiteral(
      "El RUT de usuario ingresado ya está registrado en el sistema. Si el RUT es correcto, "
      "entonces intente recuperar su contraseña con la opción correcta del sistema.");
  QTest::newRow("dígito verificador malo")
      << QString() << "TXrut" << rutMalo << QStringList{QStringLiteral("El RUT es incorrecto.")};
  // Two messages are expected: a wrong digit does not stop the search for the RUT, and the search
  // finds 12345678 whatever digit was entered.
  QTest::newRow("dígito malo de un RUT registrado")
      << QString() << "TXrut"
      << "12345678-0" << QStringList{QStringLiteral("El RUT es incorrecto."), rutUsuario};
  // The digit is right: the weighted sum is 138, the remainder by 11 is 6, and 11 - 6 = 5. Only
  // the second message of the row above remains.
  QTest::newRow("RUT registrado") << QString() << "TXrut"
                                  << "12345678-5" << QStringList{rutUsuario};
  // The row inserted here has check digit 0 while the form carries the computed one, so the
  // professional must be found by the number alone.
  QTest::newRow("RUT de un profesional")
      << "INSERT INTO profesionales(rut_profesional, vrut_profesional, nombre_profesional) VALUES "
         "(16543210, '0', 'OTRO')"
      << "TXrut" << rutNuevo()
      << QStringList{QStringLiteral(
             "El RUT de profesional ingresado ya está registrado en el sistema. Si el RUT es "
             "correcto, entonces intente recuperar su contraseña con la opción correcta del "
             "sistema.")};
  QTest::newRow("RUT de un carácter")
      << QString() << "TXrut"
      << "5"
      << QStringList{QStringLiteral(
             "Formato de RUT incorrecto, debe escribirlo sin puntos, pero usando guión.")};
  // This address has a dot but no "@", and the next one an "@" but no dot, so each row tests one
  // half of the format rule.
  QTest::newRow("e-mail sin arroba")
      << QString() << "TXemail"
      << "nuevo.clinica.cl" << QStringList{QStringLiteral("Formato incorrecto del e-mail.")};
  QTest::newRow("e-mail sin punto")
      << QString() << "TXemail"
      << "nuevo@clinica" << QStringList{QStringLiteral("Formato incorrecto del e-mail.")};
  // A blank would make the request's first word another login.
  QTest::newRow("e-mail con blanco")
      << QString() << "TXemail"
      << "otro@demo.cl x@y.cl" << QStringList{QStringLiteral("Formato incorrecto del e-mail.")};
  // The demo login is the same address in small letters. The comparison has to ignore case, while
  // the message repeats the address as it was entered.
  QTest::newRow("login existente")
      << QString() << "TXemail"
      << "Medico@Demo.cl"
      << QStringList{QStringLiteral(
             "El e-mail Medico@Demo.cl ya está registrado, intente con otro E-mail. Si la casilla "
             "de correo es suya, entonces intente recuperar su contraseña con la opción correcta "
             "del sistema.")};
  QTest::newRow("contraseñas distintas")
      << QString() << "TXcontraseñaR"
      << "Una clave larga 2025"
      << QStringList{QStringLiteral("Error en la confirmación de contraseña")};
  QTest::newRow("nombre vacío") << QString() << "TXnombre" << QString()
                                << QStringList{QStringLiteral("Error en el Nombre")};
  // The repeated password stays filled in, so the two boxes differ as well. Only the empty
  // password is reported, which fixes the order of the two checks.
  QTest::newRow("contraseña vacía") << QString() << "TXcontraseña" << QString()
                                    << QStringList{QStringLiteral("Error en la contraseña")};
  // The name is given in small letters and still matches "Red Demo". With the network inactive,
  // the question about joining is not asked.
  QTest::newRow("red inactiva")
      << "UPDATE redes_de_atencion SET rda_activo = 0"
      << "TXrda"
      << "red demo"
      << QStringList{QStringLiteral("La red de atencion ya existe, pero sin profesionales activos "
                                    "ni aceptados. Cambiele el nombre pues no puede usarla.")};
  // After a No the question is the only dialog: no account is created and no further message
  // follows.
  QTest::newRow("red existente, respuesta No") << QString() << "TXrda"
                                               << "Red Demo" << QStringList{preguntaUnion()};
}

void TstCuentas::rechazosDelRegistro() {
  QFETCH(QString, preparacion);
  QFETCH(QString, campo);
  QFETCH(QString, valor);
  QFETCH(QStringList, mensajes);
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* w = registro(base);
  // Runs after registro, because the UPDATE of one row needs the demo network to be there already.
  if (!preparacion.isEmpty()) base.sql(preparacion);
  llena(w, QStringLiteral("Red Nueva"));
  // Looked up by object name, so a renamed box fails at the check below and not with a null
  // pointer.
  auto* caja = w->findChild<QLineEdit*>(campo);
  QVERIFY(caja);
  caja->setText(valor);
  // Meant for the join question of the last row; the other rows are turned away before it.
  dialogos.responde(QMessageBox::No);
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(), mensajes);
  // Nothing written, and the window stays for a correction.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM usuarios")).toInt(), 3);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM redes_de_atencion")).toInt(), 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes")).toInt(), 0);
  // Only the row that inserts a professional beforehand combines TXrut with a preparation. It
  // starts with two professionals and must end with two.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM profesionales")).toInt(),
           campo == QLatin1String("TXrut") && !preparacion.isEmpty() ? 2 : 1);
  QVERIFY(plat::Ventanas::cargada<tv::FRregistroDeCliente>());
}

void TstCuentas::cajaRutYNombreDelMaestro() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* w = registro(base);
  // Only digits and a capital K are typed; the hyphen comes when the box is left.
  QTest::keyClicks(w->TXrut, QStringLiteral("12a-k3K"));
  // The letter a, the hyphen and the small k are dropped. The small k is not turned into a
  // capital, so 1, 2, 3 and K remain.
  QCOMPARE(w->TXrut->text(), QStringLiteral("123K"));
  // The handler is called directly, so the test does not depend on the window having the keyboard
  // focus.
  w->TXrut_LostFocus();
  QCOMPARE(w->TXrut->text(), QStringLiteral("123-K"));
  // Leaving the box a second time must not add a second hyphen.
  w->TXrut_LostFocus();
  QCOMPARE(w->TXrut->text(), QStringLiteral("123-K"));
  w->TXrut->clear();
  QTest::keyClicks(w->TXrut, QStringLiteral("123456789012"));
  // Twelve digits are typed and the box stops at ten characters.
  QCOMPARE(w->TXrut->text(), QStringLiteral("1234567890"));

  // Entering the empty name box offers the register's name for the RUT.
  base.sql(QStringLiteral("INSERT INTO maestro(mae_rut, mae_vrut, mae_nombre) VALUES (?, ?, ?), "
                          "(1000001, '0', 'NO SE BUSCA')"),
           {kRutNuevo, tv::DigitoRut(kRutNuevo), QStringLiteral("PEDRO DEL REGISTRO")});
  w->TXrut->setText(rutNuevo());
  w->TXnombre_GotFocus();
  QCOMPARE(w->TXnombre->text(), QStringLiteral("PEDRO DEL REGISTRO"));
  // The name is offered only for an empty box, so the name found before has to go, or the next
  // check would prove nothing.
  w->TXnombre->clear();
  // This RUT is in the table with the same digit 0, yet its name must not be offered. By the
  // modulo 11 rule its digit would be 7: the sum is 4, and 11 - 4 = 7.
  w->TXrut->setText(QStringLiteral("1000001-0"));
  w->TXnombre_GotFocus();
  QCOMPARE(w->TXnombre->text(), QString());
  // Now the number comes without hyphen and digit. The list checked below covers all three calls
  // of the handler, which together may raise one message.
  w->TXrut->setText(QString::number(kRutNuevo));
  w->TXnombre_GotFocus();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Rut Incorrecto")});
  QCOMPARE(w->TXnombre->text(), QString());
}

// Follows a recovery from the click to the new password: the window records a request, the SQL
// function issues its token, and a second function trades the token for a new password. Both
// functions are called directly, in place of the web pages.
void TstCuentas::recuperacionTokenDeUnSoloUso() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  // The blanks around the host and the slash after the folder are deliberate input: the URL
  // checked below must come out without blanks and without a double slash.
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_php = '  "
                     "claves.tervalon.cl ', par_ruta_php = 'tervalon/'"));
  // A second network, with an accepted and active membership, so that the message has to list two
  // names.
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador) VALUES ('Red "
                     "Norte', 'admin@demo.cl')"));
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                     "rda_aceptado, rda_activo) VALUES ('medico@demo.cl', 'Red Norte', 4, "
                     "1, 1)"));
  base.conectaPrograma();
  auto* w = plat::Ventanas::de<tv::FRrecuperaContrasena>();
  QCOMPARE(w->windowTitle(), QStringLiteral("Recuperación de contraseña de registro TERVALON"));
  w->TXemail->setText(QStringLiteral("medico@demo.cl"));
  w->BOenviar->click();
  // The second click makes a request of its own. Its token is needed later to show that one reset
  // also uses up the other request.
  w->BOenviar->click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QVERIFY(plat::Ventanas::cargada<tv::FRrecuperaContrasena>());

  // The browser gets the mail page over https with the request's reference only.
  QCOMPARE(abiertas_.size(), 2);
  const QUrl url = abiertas_.first();
  QCOMPARE(url.toString(QUrl::RemoveQuery),
           QStringLiteral("https://claves.tervalon.cl/tervalon/Varios/MailResetPass.php"));
  const QString solicitud = QUrlQuery(url).queryItemValue(QStringLiteral("SOLICITUD"));
  // 32 hexadecimal digits are 128 bits. Only this reference goes through the browser; the token
  // must not appear in the URL.
  QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(solicitud).hasMatch());
  QVERIFY(!QUrlQuery(url).hasQueryItem(QStringLiteral("TOKEN")));
  QVERIFY(QUrlQuery(abiertas_.last()).queryItemValue(QStringLiteral("SOLICITUD")) != solicitud);

  // The recorded request: today, no token yet, the message with the reset page's place.
  QSqlQuery r =
      consulta(base,
               QStringLiteral("SELECT recup_fecha, recup_codigo, recup_exitoso, recup_mensaje, "
                              "recup_expira > now() + interval '23 hours' FROM "
                              "recuperaciones_de_contrasena WHERE recup_solicitud = ?"),
               {solicitud});
  QVERIFY(r.next());
  QCOMPARE(r.value(0).toDate(), QDate::currentDate());
  QVERIFY(r.value(1).isNull());
  QCOMPARE(r.value(2).toInt(), 0);
  // The stored message keeps the {TOKEN} mark. The real token is put in only when the message is
  // issued, so the table never holds a link that works.
  QCOMPARE(
      r.value(3).toString(),
      QStringLiteral("Hola JUAN PÉREZ SOTO, te ayudaremos a recuperar tu cuenta. Haz click en "
                     "el siguiente enlace para restablecer tu contraseña..Ten en cuenta que "
                     "este enlace expira en 24 horas. "
                     "https://claves.tervalon.cl/tervalon/Varios/ResetPass.php?TOKEN={TOKEN} . "
                     "Te recordamos que tu red de Atención registrada es : Red Demo, Red Norte"));
  // The message promises 24 hours. Asking for more than 23 leaves room for the time the test
  // takes.
  QVERIFY(r.value(4).toBool());

  // The mail page mints the token once: random, 256 bits, only its hash kept.
  QSqlQuery t = consulta(
      base, QStringLiteral("SELECT email, mensaje FROM sp_emitetokenrecuperacion(?)"), {solicitud});
  QVERIFY(t.next());
  QCOMPARE(t.value(0).toString(), QStringLiteral("medico@demo.cl"));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("ResetPass\\.php\\?TOKEN=([0-9a-f]{64}) "))
          .match(t.value(1).toString());
  QVERIFY(m.hasMatch());
  // Has to be taken from this answer: a second call for the same request returns no row, as
  // checked next.
  const QString token = m.captured(1);
  QCOMPARE(
      base.valor(QStringLiteral("SELECT count(*) FROM sp_emitetokenrecuperacion(?)"), {solicitud})
          .toInt(),
      0);
  // Turns the whole row into text, so the plain token would be found in any column and not just in
  // the expected one.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM recuperaciones_de_contrasena r WHERE "
                                     "r::text LIKE '%' || ? || '%'"),
                      {token})
               .toInt(),
           0);
  // The hash is taken over the 64 characters of the token as text, not over the 32 bytes they
  // stand for.
  QCOMPARE(base.valor(QStringLiteral("SELECT recup_codigo = encode(digest(?, 'sha256'), 'hex') "
                                     "FROM recuperaciones_de_contrasena WHERE recup_solicitud = ?"),
                      {token, solicitud})
               .toBool(),
           true);
  // Issued before the reset, while the second request is still open; otherwise its refusal below
  // would prove nothing about the reset.
  const QString otroToken =
      base.valor(QStringLiteral("SELECT substring(mensaje from 'TOKEN=([0-9a-f]+)') FROM "
                                "sp_emitetokenrecuperacion(?)"),
                 {QUrlQuery(abiertas_.last()).queryItemValue(QStringLiteral("SOLICITUD"))})
          .toString();
  QCOMPARE(otroToken.size(), 64);
  QVERIFY(otroToken != token);

  // The reset page: a SCRAM verifier only, the token works once; the reset uses up the other
  // request.
  const QString nueva = QStringLiteral("Recuperada.2026");
  // A plain password is answered with 2 and does not use up the token, since the next call with
  // the same token succeeds.
  QCOMPARE(base.valor(QStringLiteral("SELECT sp_restablececlave(?, ?)"), {token, nueva}).toInt(),
           2);
  const QString hash = plat::BaseDeDatos::verificadorClave(nueva, base.conexion());
  // 1 means that the password was changed. The same call again gives 0, as does the token of the
  // other request.
  QCOMPARE(base.valor(QStringLiteral("SELECT sp_restablececlave(?, ?)"), {token, hash}).toInt(), 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT sp_restablececlave(?, ?)"), {token, hash}).toInt(), 0);
  QCOMPARE(base.valor(QStringLiteral("SELECT sp_restablececlave(?, ?)"), {otroToken, hash}).toInt(),
           0);
  QCOMPARE(base.valor(QStringLiteral("SELECT recup_exitoso FROM recuperaciones_de_contrasena "
                                     "WHERE recup_solicitud = ?"),
                      {solicitud})
               .toInt(),
           1);
  QVERIFY(base.aceptaClave(QStringLiteral("medico@demo.cl"), nueva));
  QVERIFY(!base.aceptaClave(QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")));

  // An expired request gives no token, and an expired token no reset.
  abiertas_.clear();
  // The window is still open with the same address, so this click makes a third request. The list
  // was emptied just before, which makes first() the new one.
  w->BOenviar->click();
  const QString tercera = QUrlQuery(abiertas_.first()).queryItemValue(QStringLiteral("SOLICITUD"));
  const QString tercerToken =
      base.valor(QStringLiteral("SELECT substring(mensaje from 'TOKEN=([0-9a-f]+)') FROM "
                                "sp_emitetokenrecuperacion(?)"),
                 {tercera})
          .toString();
  // The token was issued while the request was valid. Moving the expiry one second into the past
  // tests the time limit without waiting.
  base.sql(QStringLiteral("UPDATE recuperaciones_de_contrasena SET recup_expira = now() - "
                          "interval '1 second' WHERE recup_solicitud = ?"),
           {tercera});
  QCOMPARE(
      base.valor(QStringLiteral("SELECT sp_restablececlave(?, ?)"), {tercerToken, hash}).toInt(),
      0);
}

// One window takes all the attempts: a refused address leaves it open, while a missing reset
// server closes it.
void TstCuentas::rechazosDeLaRecuperacion() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  base.conectaPrograma();
  auto* w = plat::Ventanas::de<tv::FRrecuperaContrasena>();
  // An address whose only dot stands before the "@" passes the format check.
  for (const char* email : {"medico@democl", "nadie.x@democl", "secretaria@demo.cl"}) {
    w->TXemail->setText(QString::fromLatin1(email));
    w->BOenviar->click();
  }
  // The first address fails the format check; the second passes it and fails the search for the
  // user. The third belongs to a demo user who can log in, and it still gets the same answer as an
  // unknown one.
  QCOMPARE(
      dialogos.textos(),
      (QStringList{
          QStringLiteral("Formato incorrecto del e-mail."),
          QStringLiteral("Ese correo electrónico no está en nuestros registros de usuario."),
          QStringLiteral("Ese correo electrónico no está en nuestros registros de usuario.")}));
  // Without the reset server nothing is recorded or opened, and the window closes.
  dialogos.limpia();
  // A host made only of blanks counts as missing. The change comes after the window was opened, so
  // the window has to read the parameters at the click.
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_php = '   '"));
  w->TXemail->setText(QStringLiteral("medico@demo.cl"));
  w->BOenviar->click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("No se pudo acceder a los parámetros del "
                                                         "sistema. Informe a soporte TERVALON.")});
  QVERIFY(!plat::Ventanas::cargada<tv::FRrecuperaContrasena>());
  QVERIFY(abiertas_.isEmpty());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM recuperaciones_de_contrasena")).toInt(),
           0);
}

void TstCuentas::cambioDeContrasena() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  auto* m = menu(base);
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("secretaria@demo.cl"),
        QStringLiteral("Secretaria.2026"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));

  // One attempt at a change: the current password, the new one and its repetition.
  struct Intento {
    const char* actual;
    const char* nueva;
    const char* nueva2;
  };
  // Wrong current password (letter case counts), different new ones, empty new ones, then
  // the change; a 15-character password is typed in full.
  const Intento intentos[] = {{"secretaria.2026", "Nueva.Clave.1", "Nueva.Clave.1"},
                              {"Secretaria.2026", "Nueva.Clave.1", "Nueva.Clave.2"},
                              {"Secretaria.2026", "", ""},
                              {"Secretaria.2026", "Nueva.Clave.1", "Nueva.Clave.1"}};
  ModalesGuionados modales;
  bool cerro = false;
  // Registered before the menu action is triggered, because the modal dialog keeps trigger() from
  // returning until this callback has finished. The key is the dialog's object name, and that is
  // what makes the static_cast below valid.
  modales.al(QStringLiteral("FRcambioContraseña"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRcambioContrasena*>(d);
    for (const Intento& i : intentos) {
      w->TXactual->clear();
      // Typed key by key so that the box's own limits apply: one that cut the 15 characters short
      // would make the right password fail.
      QTest::keyClicks(w->TXactual, QString::fromLatin1(i.actual));
      w->TXnueva->setText(QString::fromLatin1(i.nueva));
      w->TXnueva2->setText(QString::fromLatin1(i.nueva2));
      w->BOgrabar->click();
    }
    // Read straight after the fourth attempt, before the callback returns and the dialog would end
    // anyway. The result is checked outside, because QVERIFY contains a plain return that does not
    // fit a lambda returning int.
    cerro = !plat::Ventanas::cargada<tv::FRcambioContrasena>();
    return int(QDialog::Accepted);
  });
  m->CambiarMiContrasena->trigger();
  // The dialog opens once for all four attempts, so the three refusals leave it open.
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRcambioContraseña")});
  // Three messages for four attempts: the successful change is silent.
  QCOMPARE(dialogos.textos(),
           (QStringList{QStringLiteral("LA CONTRASEÑA ACTUAL INGRESADA NO ES LA CORRECTA"),
                        QStringLiteral("LA NUEVA CONTRASEÑA INGRESADA NO ES IDENTICA EN AMBOS "
                                       "CASILLEROS"),
                        QStringLiteral("LA NUEVA CONTRASEÑA NO PUEDE QUEDAR EN BLANCO")}));
  QVERIFY(cerro);
  // The change must not leave the new password in the users' table either.
  QCOMPARE(
      base.valor(QStringLiteral("SELECT clave FROM usuarios WHERE login = 'secretaria@demo.cl'"))
          .toString(),
      QString());

  // The next login takes the new password and refuses the old one.
  reiniciaPrograma();
  dialogos.limpia();
  m = menu(base);
  // The old password goes first. Its refusal leaves the program running, so the same window can
  // take the new one.
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("secretaria@demo.cl"),
        QStringLiteral("Secretaria.2026"));
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("La contraseña no es válida. Vuelva a intentarlo")});
  dialogos.limpia();
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("secretaria@demo.cl"),
        QStringLiteral("Nueva.Clave.1"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(m->LBlogin->text(), QStringLiteral("secretaria@demo.cl"));
}

// Supplies a main with a QApplication, which the windows need before the first of them is made.
QTEST_MAIN(TstCuentas)
#include "tst_cuentas.moc"
