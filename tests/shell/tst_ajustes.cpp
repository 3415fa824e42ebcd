/*
 * Drives the settings windows (accounts, folders, colour profiles, about) by filling and clicking
 * their widgets, then checks the messages shown and the rows left in a test database. A test
 * starts with its own BaseDePrueba and DialogosGuionados, and entra() loads the demo network and
 * logs one of its accounts in. Windows come from Ventanas::de and session data from tv::sesion(),
 * both shared by the whole program, which is why init() resets the program before each run.
 * DialogosGuionados collects message texts until limpia() is called, so tests clear it just before
 * the action whose messages they compare.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/accounts/FRcoloresAspectoyMas.h"
#include "shell/accounts/FRexplorador.h"
#include "shell/accounts/FRparametrosUsuario.h"
#include "shell/accounts/FRusuarios.h"
#include "shell/accounts/frmAbout.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/PermisosObservados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using plat::Ventanas;

namespace {

// In the demo data, RUT 12345678 fetches kMedico and 15555555 fetches kSecretaria; the tests type
// those numbers directly.
const QString kAdmin = QStringLiteral("admin@demo.cl");
const QString kMedico = QStringLiteral("medico@demo.cl");
const QString kSecretaria = QStringLiteral("secretaria@demo.cl");
// Expected when saving or deleting an account is refused. Messages are compared whole, so accents
// and punctuation have to match the program's text exactly.
const QString kSinAutorizacion =
    QStringLiteral("No tiene autorización para manipular los datos, contácte a su administrador");
// Expected when opening a window is refused, as opposed to changing data in one that is already
// open.
const QString kNegado =
    QStringLiteral("No tiene autorización para ver esta información, contácte a su administrador");
const QString kSinInfo =
    QStringLiteral("La información del sistema no está disponible en este momento");

// A login other than the first two falls through to the secretary's password, so another demo
// account needs its own branch here before entra() can use it.
QString clave(const QString& login) {
  if (login == kAdmin) return QStringLiteral("Admin.2026");
  if (login == kMedico) return QStringLiteral("Medico.2026");
  return QStringLiteral("Secretaria.2026");
}

// Permission rows of a login that are not the role's detail rows, and the other way round.
int diferenciasConRol(BaseDePrueba& base, const QString& login, const QString& rol) {
  // EXCEPT ALL keeps repeated rows: a form held twice by the login but once by the role leaves one
  // row and gives 1, where plain EXCEPT would give 0. The two halves catch extra and absent rows,
  // so 0 means both sets are identical. The four values bind in the order of the question marks:
  // login, role, role, login.
  return base
      .valor(QStringLiteral(
                 "SELECT count(*) FROM ("
                 " (SELECT nombre_formulario::text, codigo_nivel FROM permisos WHERE login = ?"
                 "  EXCEPT ALL SELECT nombre_formulario::text, codigo_nivel FROM detalle_roles"
                 "  WHERE nombre_rol = ?)"
                 " UNION ALL"
                 " (SELECT nombre_formulario::text, codigo_nivel FROM detalle_roles"
                 "  WHERE nombre_rol = ?"
                 "  EXCEPT ALL SELECT nombre_formulario::text, codigo_nivel FROM permisos"
                 "  WHERE login = ?)) d"),
             {login, rol, rol, login})
      .toInt();
}

// Meant for count(*) queries, which return one row even when nothing matches. toInt() also turns a
// null into 0, so with another kind of query a check for zero could pass by accident.
int cuenta(BaseDePrueba& base, const QString& sql, const QVariantList& p = {}) {
  return base.valor(sql, p).toInt();
}

// The account window with the account of a RUT fetched.
tv::FRusuarios* usuariosCon(const QString& rut) {
  // The same "K" is typed for every RUT although it is not the check digit of the demo accounts
  // (15555555 has 6); the tests expect the account to be found all the same. Saving tests that
  // care about the digit set TXdv themselves afterwards.
  auto* w = Ventanas::de<tv::FRusuarios>();
  w->TXrut->setText(rut);
  w->TXdv->setText(QStringLiteral("K"));
  w->BOtraeCampos->click();
  return w;
}

}  // namespace

// Qt Test runs the private slots as tests in the order declared, except initTestCase (once,
// first), init (before each test) and the _data slot, which only feeds the rows of
// rechazosPorNivel.
class TstAjustes : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void rolReconstruyePermisosYNoMuestraClaves();
  void cuentaNuevaYCamposFaltantes();
  void rechazosPorNivel_data();
  void rechazosPorNivel();
  void nivelSeVerificaAlGrabar();
  void eliminarConfirmadoYSoloEnLaRed();
  void carpetasGrabadasYReleidas();
  void exploradorSinPermiso();
  void perfilDeColoresGuardadoYAplicado();
  void perfilAusenteSeEligeOtro();
  void acercaDeYSuInformacionDelSistema();

 private:
  // Returns the main menu, so that a test can check what saving in a settings window changes
  // there.
  tv::FRmenu* entra(BaseDePrueba& base, const QString& login);
  // A member and not a local, because the folder is deleted with its object and XDG_DATA_HOME
  // points into it during the whole run.
  QTemporaryDir datos_;
};

void TstAjustes::initTestCase() {
  // On Unix, Qt's standard data location follows this variable. It is set once, before any test
  // logs in, to keep test data out of the user's own folder.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
}

// Also runs before each row of a data-driven test, so every permission level in rechazosPorNivel
// starts from a reset program.
void TstAjustes::init() { reiniciaPrograma(); }

// The order matters: the accounts must exist before the login click, and the answers still pending
// after it are waited for before the centre button is clicked. Tests that need other permissions
// or parameters change the rows after this returns, so that the login itself runs on the plain
// demo data.
tv::FRmenu* TstAjustes::entra(BaseDePrueba& base, const QString& login) {
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  auto* m = Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave(login));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  return m;
}

void TstAjustes::rolReconstruyePermisosYNoMuestraClaves() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kAdmin);
  // Kept to prove further down that saving with an empty password box leaves the stored hash as it
  // was.
  const QString hashAntes =
      base.valor(QStringLiteral("SELECT clave FROM usuarios WHERE login = ?"), {kSecretaria})
          .toString();
  // A stray row that the role does not have must go.
  base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) "
                          "VALUES (?, 'FRtablas', 9)"),
           {kSecretaria});
  dialogos.limpia();

  tv::FRusuarios* w = usuariosCon(QStringLiteral("15555555"));
  // Fetched twice: each role once, then the account's; the roles and the account in one
  // round trip.
  const auto antes = plat::BaseDeDatos::trafico();
  // usuariosCon() has already opened the window and fetched once, so the traffic measured around
  // this second click is that of the fetch alone.
  w->BOtraeCampos->click();
  QCOMPARE(plat::BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(1));
  QCOMPARE(w->TXlogin->text(), kSecretaria);
  QCOMPARE(w->TXnombre->text(), QStringLiteral("MARÍA GONZÁLEZ ROJAS"));
  // The login and name of an existing account cannot be edited; both boxes are enabled again for a
  // new account or after a save.
  QVERIFY(!w->TXlogin->isEnabled() && !w->TXnombre->isEnabled());
  QStringList roles;
  for (int i = 0; i < w->CBroles->count(); ++i) roles << w->CBroles->itemText(i);
  // The three roles come first in alphabetical order and the account's own role is appended, so
  // "secretaria" appears twice, at 1 and at 3. The selected entry is the appended one, index 3. A
  // second fetch that did not empty the list first would make it longer.
  QCOMPARE(roles, (QStringList{"médico", "secretaria", "superusuario", "secretaria"}));
  QCOMPARE(w->CBroles->currentIndex(), 3);
  // Neither the stored hash nor anything else of the password is in the window.
  QVERIFY(w->TXpassword->text().isEmpty());
  // findChildren searches all descendants, so a hidden or nested box is covered too. Encoded
  // Argon2 hashes begin with this prefix.
  for (QLineEdit* e : w->findChildren<QLineEdit*>())
    QVERIFY(!e->text().contains(QLatin1String("$argon2")));
  QVERIFY(w->BOeliminar->isEnabled() && w->BOgrabar->isEnabled());

  // findText returns the first match, so this moves from the account's own entry at 3 to "médico"
  // at 0.
  w->CBroles->setCurrentIndex(w->CBroles->findText(QStringLiteral("médico")));
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Privilegios asignados con éxito")});
  // Zero also proves that the extra FRtablas row is gone: had saving only added the new role's
  // rows, it would still count as a difference.
  QCOMPARE(diferenciasConRol(base, kSecretaria, QStringLiteral("médico")), 0);
  // Guards the comparison above, which would also give 0 if the role and the login both had no
  // rows at all.
  QVERIFY(cuenta(base, QStringLiteral("SELECT count(*) FROM permisos WHERE login = ?"),
                 {kSecretaria}) > 10);
  QCOMPARE(
      base.valor(QStringLiteral("SELECT nombre_rol FROM usuarios WHERE login = ?"), {kSecretaria})
          .toString(),
      QStringLiteral("médico"));
  // No password typed: the old one stays.
  QCOMPARE(base.valor(QStringLiteral("SELECT clave FROM usuarios WHERE login = ?"), {kSecretaria})
               .toString(),
           hashAntes);
  // Reset after saving.
  QVERIFY(w->TXrut->text().isEmpty() && w->TXlogin->isEnabled() && w->CBroles->count() == 0);
  // Without a fetched account there is nothing to save or delete, so both buttons wait for the
  // next fetch.
  QVERIFY(!w->BOgrabar->isEnabled() && !w->BOeliminar->isEnabled());

  // A role without detail rows leaves the login with none; a typed password replaces the old.
  base.sql(QStringLiteral("INSERT INTO roles VALUES ('vacío')"));
  dialogos.limpia();
  // The save emptied the role list, so the account has to be fetched again; that fetch also brings
  // in the role just inserted.
  w = usuariosCon(QStringLiteral("15555555"));
  w->CBroles->setCurrentIndex(w->CBroles->findText(QStringLiteral("vacío")));
  w->TXpassword->setText(QStringLiteral("Nueva.2026"));
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Privilegios asignados con éxito")});
  QCOMPARE(
      cuenta(base, QStringLiteral("SELECT count(*) FROM permisos WHERE login = ?"), {kSecretaria}),
      0);
  // Both directions are needed: the new password must work and the former one must stop working.
  QVERIFY(base.aceptaClave(kSecretaria, QStringLiteral("Nueva.2026")));
  QVERIFY(!base.aceptaClave(kSecretaria, QStringLiteral("Secretaria.2026")));

  // A null role shows "No asignado", and saving it gives that name's rows (none).
  base.sql(QStringLiteral("UPDATE usuarios SET nombre_rol = NULL WHERE login = ?"), {kMedico});
  dialogos.limpia();
  w = usuariosCon(QStringLiteral("12345678"));
  QCOMPARE(w->CBroles->currentText(), QStringLiteral("No asignado"));
  // The notice comes from the fetch, so it is checked before the save adds its own message.
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Este usuario no tiene un rol asignado !")});
  w->BOgrabar->click();
  QCOMPARE(base.valor(QStringLiteral("SELECT nombre_rol FROM usuarios WHERE login = ?"), {kMedico})
               .toString(),
           QStringLiteral("No asignado"));
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM permisos WHERE login = ?"), {kMedico}),
           0);
}

void TstAjustes::cuentaNuevaYCamposFaltantes() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kAdmin);
  dialogos.limpia();
  // An existing account first, then an unknown RUT: nothing of the first may stay behind.
  tv::FRusuarios* w = usuariosCon(QStringLiteral("15555555"));
  // Typed with a leading zero over the fetched account. The window is expected to rewrite it as
  // 22222222, the form used in the rut column.
  w->TXrut->setText(QStringLiteral("022222222"));
  w->BOtraeCampos->click();
  QCOMPARE(dialogos.textos().last(), QStringLiteral("Usuario nuevo"));
  QCOMPARE(w->TXrut->text(), QStringLiteral("22222222"));
  QVERIFY(w->TXlogin->text().isEmpty() && w->TXlogin->isEnabled() && w->TXnombre->isEnabled());
  // There is no stored account to delete yet, but a new one can be saved.
  QVERIFY(!w->BOeliminar->isEnabled() && w->BOgrabar->isEnabled());

  // The checks in their order, each stopping with its message.
  w->CBroles->setCurrentIndex(w->CBroles->findText(QStringLiteral("secretaria")));
  w->TXdv->clear();
  dialogos.limpia();
  // The messages are not cleared between the three clicks, so the list shows one message per
  // click. This first click has the check digit, login and password all empty and must name only
  // the digit; with "2" typed the next names the login, and with a login typed the third names the
  // password.
  w->BOgrabar->click();
  w->TXdv->setText(QStringLiteral("2"));
  w->BOgrabar->click();
  w->TXlogin->setText(QStringLiteral("nueva@demo.cl"));
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(),
           (QStringList{"Falta digito verificador", "Falta login", "Falta la clave"}));
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM usuarios WHERE rut = 22222222")), 0);

  // A login that is another account's is refused, not taken over.
  w->TXlogin->setText(kMedico);
  // Now no field is empty, so the refusal below can only come from the login belonging to somebody
  // else.
  w->TXpassword->setText(QStringLiteral("Nueva.2026"));
  dialogos.limpia();
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Ese login pertenece a otra cuenta de usuario")});
  // Had the save taken the account over, this login would now carry RUT 22222222 and the count
  // would be 0.
  QCOMPARE(cuenta(base,
                  QStringLiteral("SELECT count(*) FROM usuarios WHERE login = ? AND "
                                 "rut = 12345678"),
                  {kMedico}),
           1);

  w->TXlogin->setText(QStringLiteral("nueva@demo.cl"));
  // The apostrophe would end a string literal in SQL built by joining text, so the name must come
  // back from the table unchanged.
  w->TXnombre->setText(QStringLiteral("ROSA O'HIGGINS"));
  dialogos.limpia();
  // The role and password entered before the refused save are still in the window; the checks
  // below rely on both, so a refusal must not reset the form.
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Privilegios asignados con éxito")});
  QCOMPARE(
      base.valor(QStringLiteral("SELECT nombre FROM usuarios WHERE rut = 22222222")).toString(),
      QStringLiteral("ROSA O'HIGGINS"));
  QVERIFY(base.aceptaClave(QStringLiteral("nueva@demo.cl"), QStringLiteral("Nueva.2026")));
  // A member of the administrator's network, with its parameters and the role's permissions.
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM redes_de_atencion_usuario WHERE "
                                       "login = 'nueva@demo.cl' AND rda_nombre = 'Red Demo' "
                                       "AND codigo_nivel = 3 AND rda_aceptado = 1")),
           1);
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM parametros_de_usuarios WHERE "
                                       "login = 'nueva@demo.cl'")),
           1);
  QCOMPARE(diferenciasConRol(base, QStringLiteral("nueva@demo.cl"), QStringLiteral("secretaria")),
           0);
}

void TstAjustes::rechazosPorNivel_data() {
  QTest::addColumn<int>("nivel");  // 0 = no permission row
  QTest::addColumn<bool>("graba");
  // Rows 3 and 4 sit on each side of the limit: 3 is the highest level tested that is refused and
  // 4 the lowest that may save. 1 and 9 check that the rule holds further from it.
  QTest::newRow("sin fila") << 0 << false;
  QTest::newRow("nivel 1") << 1 << false;
  QTest::newRow("nivel 3") << 3 << false;
  QTest::newRow("nivel 4") << 4 << true;
  QTest::newRow("nivel 9") << 9 << true;
}

void TstAjustes::rechazosPorNivel() {
  QFETCH(int, nivel);
  QFETCH(bool, graba);
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kAdmin);
  // The demo row is removed first, so the login ends up with at most one row for this form; level
  // 0 simply skips the insert.
  base.sql(QStringLiteral("DELETE FROM permisos WHERE login = ? AND nombre_formulario = "
                          "'FRusuarios'"),
           {kAdmin});
  if (nivel > 0)
    base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) "
                            "VALUES (?, 'FRusuarios', ?)"),
             {kAdmin, nivel});
  const int antes =
      cuenta(base, QStringLiteral("SELECT count(*) FROM permisos WHERE login = ?"), {kSecretaria});
  // The window is opened directly and not through the menu, so even a login without a permission
  // row gets as far as the save button, where the level is checked.
  tv::FRusuarios* w = usuariosCon(QStringLiteral("15555555"));
  w->CBroles->setCurrentIndex(w->CBroles->findText(QStringLiteral("médico")));
  dialogos.limpia();
  w->BOgrabar->click();
  if (graba) {
    QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Privilegios asignados con éxito")});
    QCOMPARE(diferenciasConRol(base, kSecretaria, QStringLiteral("médico")), 0);
  } else {
    QCOMPARE(dialogos.textos(), QStringList{kSinAutorizacion});
    QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM permisos WHERE login = ?"),
                    {kSecretaria}),
             antes);
    QCOMPARE(w->TXlogin->text(), kSecretaria);  // the window stays as it was
  }
  // Deleting asks the same level.
  dialogos.limpia();
  // A successful save has emptied the window and disabled BOeliminar, so the account is fetched
  // again. The second limpia() drops whatever that fetch reported.
  w = usuariosCon(QStringLiteral("15555555"));
  dialogos.limpia();
  dialogos.responde(QMessageBox::Yes);
  w->BOeliminar->click();
  // Only the last message is compared, because the confirmation question can be recorded before
  // it.
  QCOMPARE(dialogos.textos().last(),
           graba ? QStringLiteral("Usuario eliminado con exito") : kSinAutorizacion);
  // The secretary belongs to one network in the demo data, so the count is 1 if the deletion was
  // refused and 0 if it went through.
  QCOMPARE(cuenta(base,
                  QStringLiteral("SELECT count(*) FROM redes_de_atencion_usuario WHERE "
                                 "login = ?"),
                  {kSecretaria}),
           graba ? 0 : 1);
}

// The level read at load is not trusted at saving time: the server asks again.
void TstAjustes::nivelSeVerificaAlGrabar() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kAdmin);
  tv::FRusuarios* w = usuariosCon(QStringLiteral("15555555"));
  // Lowered to just under the required 4 after the window has loaded, so a level remembered from
  // loading would still let the save pass.
  base.sql(QStringLiteral("UPDATE permisos SET codigo_nivel = 3 WHERE login = ? AND "
                          "nombre_formulario = 'FRusuarios'"),
           {kAdmin});
  w->CBroles->setCurrentIndex(w->CBroles->findText(QStringLiteral("superusuario")));
  dialogos.limpia();
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(), QStringList{kSinAutorizacion});
  // The permissions still match the old role exactly, so the refusal came before any row was
  // touched.
  QCOMPARE(diferenciasConRol(base, kSecretaria, QStringLiteral("secretaria")), 0);
  QCOMPARE(
      base.valor(QStringLiteral("SELECT nombre_rol FROM usuarios WHERE login = ?"), {kSecretaria})
          .toString(),
      QStringLiteral("secretaria"));
  // Nor can a login without the level call the server's procedure directly.
  QCOMPARE(base.valor(QStringLiteral("SELECT sp_grabausuariorol(?, 'Red Demo', ?, 15555555, '6', "
                                     "'', '', 0::smallint, 'superusuario')"),
                      {kMedico, kSecretaria})
               .toInt(),
           1);
}

void TstAjustes::eliminarConfirmadoYSoloEnLaRed() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kAdmin);
  // The secretary also works in another network; someone else there shares a RUT with nobody
  // in this one.
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador) "
                     "VALUES ('Red Otra', 'otro@otra.cl')"));
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave) VALUES "
                     "('otro@otra.cl', 33333333, '3', 'OTRO', '!')"));
  // With this row the secretary has two memberships, which is why 2 are expected after the
  // cancelled deletion and only "Red Otra" after the confirmed one.
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                          "rda_aceptado, rda_activo) VALUES ('otro@otra.cl', 'Red Otra', 4, 1, 1), "
                          "(?, 'Red Otra', 3, 1, 1)"),
           {kSecretaria});
  dialogos.limpia();
  // Accounts of other networks are not there for this administrator.
  tv::FRusuarios* w = usuariosCon(QStringLiteral("33333333"));
  // An account of another network gets the same message as an unknown RUT, so the window does not
  // reveal that it exists.
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Usuario nuevo")});
  QVERIFY(w->TXlogin->text().isEmpty());

  w = usuariosCon(QStringLiteral("15555555"));
  dialogos.limpia();
  // The answer has to be set before the click, because the question is asked while the click is
  // being handled.
  dialogos.responde(QMessageBox::No);
  w->BOeliminar->click();
  QCOMPARE(dialogos.textos(),
           (QStringList{"Si elimina al usuario, éste ya no tendrá acceso al sistema. ¿Desea "
                        "continuar?",
                        "Acción cancelada por el usuario"}));
  QCOMPARE(dialogos.mensajes().first().botones, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(cuenta(base,
                  QStringLiteral("SELECT count(*) FROM redes_de_atencion_usuario WHERE "
                                 "login = ?"),
                  {kSecretaria}),
           2);

  dialogos.limpia();
  dialogos.responde(QMessageBox::Yes);
  w->BOeliminar->click();
  QCOMPARE(dialogos.textos().last(), QStringLiteral("Usuario eliminado con exito"));
  QVERIFY(w->TXlogin->text().isEmpty() && !w->BOeliminar->isEnabled());
  // Out of this network only: the account and its other membership stay.
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(rda_nombre::text, ',') FROM "
                                     "redes_de_atencion_usuario WHERE login = ?"),
                      {kSecretaria})
               .toString(),
           QStringLiteral("Red Otra"));
  QCOMPARE(
      cuenta(base, QStringLiteral("SELECT count(*) FROM usuarios WHERE login = ?"), {kSecretaria}),
      1);
  // The permission rows go even though the account itself stays.
  QCOMPARE(
      cuenta(base, QStringLiteral("SELECT count(*) FROM permisos WHERE login = ?"), {kSecretaria}),
      0);
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM usuarios WHERE rut = 33333333")), 1);

  // A member of this network only goes altogether.
  w = usuariosCon(QStringLiteral("12345678"));
  dialogos.responde(QMessageBox::Yes);
  w->BOeliminar->click();
  // The doctor had no second network, so here the account row and its parameters are deleted as
  // well, unlike the secretary's.
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM usuarios WHERE login = ?"), {kMedico}),
           0);
  QCOMPARE(cuenta(base,
                  QStringLiteral("SELECT count(*) FROM parametros_de_usuarios WHERE "
                                 "login = ?"),
                  {kMedico}),
           0);
}

void TstAjustes::carpetasGrabadasYReleidas() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kMedico);
  QTemporaryDir carpetas;
  // The accent here and the apostrophe in the other folder check that paths pass through the boxes
  // and the database unchanged.
  const QString imagenes = carpetas.filePath(QStringLiteral("imágenes"));
  const QString pdfs = carpetas.filePath(QStringLiteral("pdf's"));
  QVERIFY(QDir().mkpath(imagenes) && QDir().mkpath(pdfs));

  // Without a row, both boxes start at home.
  base.sql(QStringLiteral("DELETE FROM parametros_de_usuarios WHERE login = ?"), {kMedico});
  // Opened only after the parameters row is deleted, so the window has no saved folders to show.
  auto* w = Ventanas::de<tv::FRparametrosUsuario>();
  QCOMPARE(w->LBlogin->text(), kMedico);
  QCOMPARE(w->LBnombreUsuario->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(w->TXrutaImagenes->text(), QDir::homePath());
  QCOMPARE(w->TXrutaPDFs->text(), QDir::homePath());

  ModalesGuionados modales;
  QString inicio;
  // The script stands in for the user when a dialog with this name opens, and its return value is
  // the dialog's result. It notes the starting folder before moving to another one. The cast is
  // unchecked, so the name has to belong to that class.
  modales.al(QStringLiteral("FRexplorador"), [&](QDialog* d) {
    auto* e = static_cast<tv::FRexplorador*>(d);
    inicio = e->Dir1->directory().absolutePath();
    e->Dir1->setDirectory(imagenes);
    e->BOaceptar->click();
    return int(QDialog::Accepted);
  });
  w->BOexplorarImagenes->click();
  QCOMPARE(inicio, QDir::homePath());
  QCOMPARE(w->TXrutaImagenes->text(), imagenes);
  // Each browse button fills only its own box.
  QCOMPARE(w->TXrutaPDFs->text(), QDir::homePath());
  QVERIFY(dialogos.textos().isEmpty());

  w->TXrutaPDFs->setText(pdfs);
  w->BOgrabar->click();
  // Still just the one chooser from before: typing a path and saving open no dialog.
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRexplorador")});
  QCOMPARE(base.valor(QStringLiteral("SELECT parusu_ruta_imagenes || '|' || parusu_ruta_pdfs "
                                     "FROM parametros_de_usuarios WHERE login = ?"),
                      {kMedico})
               .toString(),
           imagenes + QLatin1Char('|') + pdfs);
  // Read again at once: the next chooser starts at the saved folder.
  const plat::Filas& p = tv::sesion().parametros.gRsParametrosUsuario;
  QCOMPARE(p.texto(QStringLiteral("parusu_ruta_imagenes")), imagenes);
  QCOMPARE(p.texto(QStringLiteral("parusu_ruta_pdfs")), pdfs);
  // Saving unloads the window, so w must not be used again until Ventanas::de supplies a new one
  // below.
  QVERIFY(!Ventanas::cargada<tv::FRparametrosUsuario>());

  w = Ventanas::de<tv::FRparametrosUsuario>();
  QCOMPARE(w->TXrutaPDFs->text(), pdfs);
  // The earlier script is still in scope. The checks below hold only if this later one handles the
  // chooser, since the first would accept and put the images folder in the PDF box.
  ModalesGuionados otra;
  otra.al(QStringLiteral("FRexplorador"), [&](QDialog* d) {
    auto* e = static_cast<tv::FRexplorador*>(d);
    inicio = e->Dir1->directory().absolutePath();
    // Moves to another folder before leaving, so the unchanged box shows that the choice was
    // dropped.
    e->Dir1->setDirectory(QDir::tempPath());
    e->BOsalir->click();  // leaves without writing
    return int(QDialog::Rejected);
  });
  w->BOexplorarPDFs->click();
  QCOMPARE(inicio, pdfs);
  QCOMPARE(w->TXrutaPDFs->text(), pdfs);
  QCOMPARE(w->TXrutaImagenes->text(), imagenes);
  // "Salir" stores nothing.
  w->TXrutaImagenes->setText(QStringLiteral("/otra"));
  w->BOsalir->click();
  QCOMPARE(base.valor(QStringLiteral("SELECT parusu_ruta_imagenes FROM parametros_de_usuarios "
                                     "WHERE login = ?"),
                      {kMedico})
               .toString(),
           imagenes);
}

void TstAjustes::exploradorSinPermiso() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kSecretaria);
  auto* w = Ventanas::de<tv::FRparametrosUsuario>();
  ModalesGuionados modales;
  dialogos.limpia();
  const QString antes = w->TXrutaImagenes->text();
  // The parameters window itself opens for the secretary; only the folder chooser needs the
  // permission, and it must be refused before any dialog appears.
  w->BOexplorarImagenes->click();
  QCOMPARE(dialogos.textos(), QStringList{kNegado});
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(w->TXrutaImagenes->text(), antes);
}

void TstAjustes::perfilDeColoresGuardadoYAplicado() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  // The user's profile is the last of the list: the load walks every entry to reach it.
  auto* m = entra(base, kMedico);
  base.sql(QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = 'Verde' "
                          "WHERE login = ?"),
           {kMedico});
  dialogos.limpia();
  auto* w = Ventanas::de<tv::FRcoloresAspectoyMas>();
  QCOMPARE(w->CBcolores->count(), 4);
  QCOMPARE(w->CBcolores->currentText(), QStringLiteral("Verde"));
  QVERIFY(!w->CHdashboard->isChecked());
  // The labels are samples painted with the selected profile's colours: background on some, text
  // colour on LBlabel.
  QCOMPARE(w->LBboton->palette().color(QPalette::Window), QColor(200, 230, 200));
  QCOMPARE(w->LBgrilla->palette().color(QPalette::Window), QColor(245, 252, 245));
  QCOMPARE(w->LBlabel->palette().color(QPalette::WindowText), QColor(0x20, 0x20, 0x20));
  // Selecting another profile repaints the samples at once, with nothing saved yet.
  w->CBcolores->setCurrentIndex(w->CBcolores->findText(QStringLiteral("Oscuro")));
  QCOMPARE(w->LBcomboBox->palette().color(QPalette::Window), QColor(55, 60, 70));
  QCOMPARE(w->LBlabel->palette().color(QPalette::WindowText), QColor(0xF0, 0xF0, 0xF0));

  w->CHdashboard->setChecked(true);
  // Ticking the box in this window must not reach the main menu until it is saved.
  QVERIFY(!m->CHdashboard->isChecked());
  w->BOgrabar->click();
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(base.valor(QStringLiteral("SELECT colfor_nombre || ',' || "
                                     "parusu_mostrar_dashboard_automaticamente FROM "
                                     "parametros_de_usuarios WHERE login = ?"),
                      {kMedico})
               .toString(),
           QStringLiteral("Oscuro,1"));
  // The session's copy is checked besides the table, because it has to be read again after the
  // save.
  QCOMPARE(tv::sesion().parametros.gRsParametrosUsuario.texto(QStringLiteral("colfor_nombre")),
           QStringLiteral("Oscuro"));
  // The main window shows the new profile and the dashboard option at once.
  QCOMPARE(m->BOestablecerZoom->palette().color(QPalette::Button), QColor(70, 75, 85));
  QVERIFY(m->CHdashboard->isChecked());
  QVERIFY(!Ventanas::cargada<tv::FRcoloresAspectoyMas>());

  // Clearing the option and saving unticks it again.
  w = Ventanas::de<tv::FRcoloresAspectoyMas>();
  QCOMPARE(w->CBcolores->currentText(), QStringLiteral("Oscuro"));
  QVERIFY(w->CHdashboard->isChecked());
  w->CHdashboard->setChecked(false);
  w->BOgrabar->click();
  QVERIFY(!m->CHdashboard->isChecked());
  QCOMPARE(base.valor(QStringLiteral("SELECT parusu_mostrar_dashboard_automaticamente FROM "
                                     "parametros_de_usuarios WHERE login = ?"),
                      {kMedico})
               .toInt(),
           0);
}

// The user's profile is missing from the list: told, and the window stays open on the first
// profile for him to choose another; the program goes on and nothing is written.
void TstAjustes::perfilAusenteSeEligeOtro() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  entra(base, kMedico);
  // Another letter case counts as missing.
  base.sql(QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = 'verde' "
                          "WHERE login = ?"),
           {kMedico});
  dialogos.limpia();
  tv::FRcoloresAspectoyMas* w = nullptr;
  // Opening the window inside terminaElPrograma shows whether loading it tried to end the program;
  // an empty result means it did not. w is declared outside so the window can be examined
  // afterwards.
  const auto fin = terminaElPrograma([&] { w = Ventanas::de<tv::FRcoloresAspectoyMas>(); });
  QVERIFY(!fin.has_value());
  QVERIFY(dialogos.textos().contains(QStringLiteral("Oops !, no está tu perfil de colores")));
  QVERIFY(!w->descargado());
  QCOMPARE(w->CBcolores->currentIndex(), 0);
  // The unmatched name stays in the row: showing the first profile must not store it as the user's
  // choice.
  QCOMPARE(base.valor(QStringLiteral("SELECT colfor_nombre FROM parametros_de_usuarios "
                                     "WHERE login = ?"),
                      {kMedico})
               .toString(),
           QStringLiteral("verde"));
}

void TstAjustes::acercaDeYSuInformacionDelSistema() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kAdmin);
  dialogos.limpia();
  {
    // From the menu bar, through the permission check; the roles window from the about window.
    ModalesGuionados modales;
    // Lives only in this block, like the dialog script, so it observes just the route that starts
    // at the menu.
    PermisosObservados permisos;
    modales.al(QStringLiteral("frmAbout"), [](QDialog* d) {
      auto* a = static_cast<tv::frmAbout*>(d);
      // Opens the accounts window while the about dialog is still open, which explains the order
      // of the names recorded below.
      a->BOusuarios->click();
      a->cmdOK->click();
      return int(QDialog::Accepted);
    });
    m->AcercaDe->trigger();
    QCOMPARE(modales.abiertas(),
             (QStringList{QStringLiteral("frmAbout"), QStringLiteral("FRusuarios")}));
    // The about window has a check of its own, so the last query must be the one for FRusuarios,
    // made with the logged-in user.
    QCOMPARE(permisos.ultimaConsulta(), (QVariantList{kAdmin, QStringLiteral("FRusuarios")}));
    QVERIFY(dialogos.textos().isEmpty());
  }
  auto* a = Ventanas::de<tv::frmAbout>();
  QCOMPARE(a->windowTitle(), QStringLiteral("Acerca de ") + plat::Dialogos::tituloPrograma());
  QVERIFY(a->lblDescription->text().contains(QStringLiteral("Registro Clínico Electrónico")));

  const QString ajustes = base.escribeAjustesDelPrograma();
  // The QSettings object is local on purpose: its destructor writes the file when the lambda
  // returns, so the values are on disk before the next click on cmdSysInfo.
  auto configura = [&](const QString& programa, const QStringList& argumentos) {
    QSettings s(ajustes, QSettings::IniFormat);
    s.setValue(QStringLiteral("info_sistema/programa"), programa);
    s.setValue(QStringLiteral("info_sistema/argumentos"), argumentos);
  };
  // A configured program that is not there, and no program at all.
  configura(QStringLiteral("/no/existe/sysinfo"), {});
  a->cmdSysInfo->click();
  QCOMPARE(dialogos.textos(), QStringList{kSinInfo});
  QCOMPARE(dialogos.mensajes().first().botones, QMessageBox::Ok);
  configura(QString(), {});
  QTemporaryDir vacia;
  const QByteArray path = qgetenv("PATH");
  // For this one click PATH leads to an empty folder, so no program can be found there by name. It
  // is restored straight afterwards because "touch" below is found through it.
  qputenv("PATH", vacia.path().toLocal8Bit());
  a->cmdSysInfo->click();
  qputenv("PATH", path);
  // The list was not cleared, so it holds one message for each failed attempt.
  QCOMPARE(dialogos.textos(), (QStringList{kSinInfo, kSinInfo}));

  // A program that starts gets its arguments as they are, never through a shell.
  QTemporaryDir salida;
  // A shell would split this name at the spaces and the semicolon. Passed as one argument, it
  // becomes a single file with the whole name.
  const QString archivo = salida.filePath(QStringLiteral("a b; touch x"));
  configura(QStringLiteral("touch"), {archivo});
  a->cmdSysInfo->click();
  // The started program runs on its own, so the file may appear after the click returns; this
  // polls for up to five seconds.
  QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(archivo), 5000);
  QVERIFY(!QFile::exists(salida.filePath(QStringLiteral("x"))));
  QCOMPARE(dialogos.textos().size(), 2);

  // A user without the roles permission is refused there.
  dialogos.limpia();
  base.sql(QStringLiteral("DELETE FROM permisos WHERE login = ? AND nombre_formulario = "
                          "'FRusuarios'"),
           {kAdmin});
  ModalesGuionados modales;
  // The permission row was deleted while the about window was open, so the refusal shows that the
  // permission is checked when the accounts window is asked for.
  a->AbreUsuarios();
  QCOMPARE(dialogos.textos(), QStringList{kNegado});
  QVERIFY(modales.abiertas().isEmpty());
}

// Supplies main(). The class with Q_OBJECT is declared in a .cpp, so its moc code has to be
// included after it or the program will not link.
QTEST_MAIN(TstAjustes)
#include "tst_ajustes.moc"
