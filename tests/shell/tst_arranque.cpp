/*
 * Runs the main window's start-up against a test database and checks what reaches the widgets and
 * the session. A typical test creates a BaseDePrueba, writes the program settings, puts
 * DialogosGuionados in place to collect dialog texts, and only then asks plat::Ventanas for
 * FRmenu, because loading the window already reads settings and the remembered login. Parameters,
 * folders and the PDF viewer are checked later, in Form_Activate. Calls that may end the program
 * go through terminaElPrograma, whose result has a value when it ended. The session is shared by
 * the whole process, so init resets it before each test.
 */
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Parametros.h"
#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "db/RedDemo.h"
#include "platform/seguridad/CredencialesOS.h"
#include "platform/windows/Ventana.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "tests/support/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// A window with no content, opened over the main one so that closing it activates FRmenu again.
// Its class name is the text the activation test expects in the list of opened modals.
class FRvacia : public plat::Ventana {
  Q_OBJECT
};

}  // namespace

class TstArranque : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cargaSinRecordarme();
  void cargaConRecordarme();
  void recordarmeConMenosLineas();
  void activacionReleeParametrosYCreaCarpetas();
  void sinFilaDeParametrosTermina();
  void sinVisorPdfTermina();
  void carpetaImposibleTermina();
  void flagsSoloEnUno();
  void sinParametrosDeUsuarioTermina();
  void sinArchivoDeAjustesAvisa();
  void demoLlegaAUnaBaseQueYaLaTiene();

 private:
  // A member rather than a local, because the data path set in initTestCase must stay valid until
  // the last test has run.
  QTemporaryDir datos_;
};

void TstArranque::initTestCase() {
  // Qt takes the user's data folder from this variable on Linux, so it is set before any test asks
  // for a path and nothing is written in the real home.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
}

// Clears the three places where one test could leak into the next: program state, the
// remembered-login file and the credential store. Without it, the login saved by
// cargaConRecordarme could fill the fields in a later test. Removing a file that does not exist
// just returns false.
void TstArranque::init() {
  reiniciaPrograma();
  QFile::remove(tv::Recordarme::ruta());
  almacenDePrueba().clear();
}

void TstArranque::cargaSinRecordarme() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OK"));
  QVERIFY(m->TXrda->text().isEmpty());
  QCOMPARE(m->TXrda->placeholderText(), QStringLiteral("Red de atención"));
  QCOMPARE(m->txtUserName->placeholderText(), QStringLiteral("correo electrónico"));
  QVERIFY(!m->CHrecordar->isChecked());
  QVERIFY(tv::sesion().ingreso.gLogin.isEmpty());
  QVERIFY(!tv::sesion().ingreso.gNombreComputador.isEmpty());
  // isHidden reads the widget's own state. isVisible would be false for every child while the
  // window is not on screen, so it could not tell these frames apart.
  QVERIFY(m->FrameCentroSalud->isHidden());
  QVERIFY(m->FrameCentro->isHidden());
  QVERIFY(!m->FrameNoTienesCuenta->isHidden());
  QVERIFY(!m->TXcentroC->isEnabled());
  QCOMPARE(m->TXfechaIndicadores->date(), QDate::currentDate());
  const auto entradas = m->entradasDeSesion();
  // The count is fixed, so an action added to or taken from entradasDeSesion has to be reflected
  // here. The loop names the action that was left enabled.
  QCOMPARE(entradas.size(), 10);
  for (QAction* a : entradas) QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstArranque::cargaConRecordarme() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  // The arguments are network, login and password, in that order. The first two go to the file,
  // one per line; the password comes back in txtPassword below although the file lacks it, so it
  // is kept elsewhere.
  QVERIFY(tv::Recordarme::graba({QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
                                 QStringLiteral("Medico.2026")}));
  // Nothing secret in the file itself.
  QFile f(tv::Recordarme::ruta());
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray contenido = f.readAll();
  QVERIFY(!contenido.contains("Medico.2026"));
  QCOMPARE(contenido, QByteArray("Red Demo\nmedico@demo.cl\n"));
  // The mask keeps just the two read bits for group and others: mode 0600 gives an empty set and
  // passes, 0644 leaves both bits and fails.
  QCOMPARE(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
           QFileDevice::Permissions());

  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(m->TXrda->text(), QStringLiteral("Red Demo"));
  QCOMPARE(m->txtUserName->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(m->txtPassword->text(), QStringLiteral("Medico.2026"));
  QVERIFY(m->CHrecordar->isChecked());
  QCOMPARE(tv::sesion().ingreso.gLogin, QStringLiteral("medico@demo.cl"));
  // A remembered login fills the fields and gLogin but does not sign in, so the session entries
  // stay disabled.
  for (QAction* a : m->entradasDeSesion()) QVERIFY(!a->isEnabled());
}

void TstArranque::recordarmeConMenosLineas() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  // QFile::open does not create parent folders, and init removes only the file, so the folder may
  // not exist yet.
  QDir().mkpath(QFileInfo(tv::Recordarme::ruta()).absolutePath());
  QFile f(tv::Recordarme::ruta());
  QVERIFY(f.open(QIODevice::WriteOnly));
  // One line of the two, ended with CR LF: the carriage return must not reach TXrda, and the
  // missing login must read as empty, without a dialog.
  f.write("Red Demo\r\n");
  f.close();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(m->TXrda->text(), QStringLiteral("Red Demo"));
  QVERIFY(m->txtUserName->text().isEmpty());
  QVERIFY(m->txtPassword->text().isEmpty());
  QVERIFY(tv::sesion().ingreso.gLogin.isEmpty());
  QVERIFY(dialogos.textos().isEmpty());
}

void TstArranque::activacionReleeParametrosYCreaCarpetas() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  QTemporaryDir dir;
  const QString home = dir.filePath(QStringLiteral("casa"));
  // The placeholders take the list in order: home, its tmp folder, and this test's own executable,
  // which serves as the viewer because it surely exists.
  base.sql(QStringLiteral(
               "UPDATE parametros_sistema SET par_ruta_home = ?, par_ruta_temp = ?, "
               "par_intervalo_timer_fichaclinica = 1234, par_ip_servidor_ftp = 'ftp.uno', "
               "par_usuario_ftp = 'u1', par_pass_ftp = 'p1', par_ruta_y_nombredll_acrobat = ?"),
           {home, home + QStringLiteral("/tmp"), QCoreApplication::applicationFilePath()});
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  // Registered as the main window before the modal is shown further down, since that part relies
  // on FRmenu being activated when the modal closes.
  plat::Ventanas::setPrincipal(m, m);
  m->Form_Activate();
  QCOMPARE(m->XLBversion->text(), QStringLiteral("Versión 1.0.91"));
  QVERIFY(QFileInfo(home).isDir());
  QVERIFY(QFileInfo(home + QStringLiteral("/tmp")).isDir());
  QCOMPARE(m->Timer1->interval(), 1234);
  QCOMPARE(tv::sesion().parametros.gRutaTemporal, home + QStringLiteral("/tmp"));
  // The file store is the network's own, told at "Entrar": the parameters name none.
  QVERIFY(tv::sesion().parametros.gServidorFTP.isEmpty());
  QVERIFY(tv::sesion().parametros.gUsuarioFTP.isEmpty());
  QVERIFY(tv::sesion().parametros.gClaveFTP.isEmpty());
  // Set by hand because this test never signs in; the second activation must leave it untouched.
  tv::sesion().parametros.gServidorFTP = QStringLiteral("ftp://servidor/red/");

  // Closing a window opened over the main window activates it again: changed parameters and
  // a removed folder are seen at once.
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_intervalo_timer_fichaclinica = 5000, "
                     "par_ip_servidor_ftp = 'ftp.dos'"));
  QDir(home).removeRecursively();
  // Emptied so that the version text found afterwards can only come from the second activation.
  m->XLBversion->clear();
  ModalesGuionados modales;
  plat::Ventanas::muestraModal(plat::Ventanas::de<FRvacia>());
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRvacia")});
  QCOMPARE(m->XLBversion->text(), QStringLiteral("Versión 1.0.91"));
  QCOMPARE(m->Timer1->interval(), 5000);
  // The network's store outlives every reading of the parameters.
  QCOMPARE(tv::sesion().parametros.gServidorFTP, QStringLiteral("ftp://servidor/red/"));
  // Finding tmp proves that home was created again too, since both had been removed.
  QVERIFY(QFileInfo(home + QStringLiteral("/tmp")).isDir());
  QVERIFY(dialogos.textos().isEmpty());
}

void TstArranque::sinFilaDeParametrosTermina() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  base.sql(QStringLiteral("DELETE FROM parametros_sistema"));
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QVERIFY(terminaElPrograma([&] { m->Form_Activate(); }).has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Problemas al leer parámetros del sistema")});

  // Gone while the program works: told, the parameters read before stay and it goes on.
  dialogos.limpia();
  // One blank record makes the session look as if parameters had been read before, while the table
  // is still empty. That is the difference from the first half: the same failed read is reported
  // but does not end the program, and the held row is not replaced by the empty result.
  tv::sesion().parametros.gRsParametrosSistema = plat::Filas(std::vector<QSqlRecord>{QSqlRecord()});
  QVERIFY(!terminaElPrograma([&] { m->LeeParametrosSistema(); }).has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Problemas al leer parámetros del sistema")});
  QVERIFY(!tv::sesion().parametros.gRsParametrosSistema.vacia());
}

void TstArranque::sinVisorPdfTermina() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  QTemporaryDir dir;
  // Both folders point to a directory that exists, so the viewer path is the one thing left to
  // fail. The download address in the message comes from par_url_acrobat_reader.
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_ruta_home = ?, par_ruta_temp = ?, "
                          "par_ruta_y_nombredll_acrobat = '/no/existe/visor.so', "
                          "par_url_acrobat_reader = 'https://visor.example'"),
           {dir.path(), dir.path()});
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QVERIFY(terminaElPrograma([&] { m->Form_Activate(); }).has_value());
  QCOMPARE(
      dialogos.textos(),
      QStringList{QStringLiteral(
          "Hola !, No tienes instalado Acrobat Reader en tu equipo, y es un prerequisito del "
          "sistema para visualizar fichas y documentos en formato PDF. Es gratuito y lo puedes "
          "descargar desde https://visor.example")});
}

void TstArranque::carpetaImposibleTermina() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  QTemporaryDir dir;
  // The parent "falta" does not exist, unlike the "casa" case, where only the last level was
  // missing. Creation that also built missing parents would succeed here.
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_ruta_home = ?"),
           {dir.filePath(QStringLiteral("falta/casa"))});
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QVERIFY(terminaElPrograma([&] { m->Form_Activate(); }).has_value());
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(
      QStringLiteral("Error de conectividad Internet, al parece un problema de latencia")));
}

void TstArranque::flagsSoloEnUno() {
  // A flag is on only when its value equals one, as a number or as text. 1.5 catches truncation to
  // 1, while 2 and -1 catch code that takes any nonzero value as true.
  const QList<QPair<QVariant, bool>> casos = {{QVariant(), false},
                                              {0, false},
                                              {2, false},
                                              {1, true},
                                              {QStringLiteral("1"), true},
                                              {1.0, true},
                                              {1.5, false},
                                              {QStringLiteral("si"), false},
                                              {-1, false}};
  for (const auto& [v, esperado] : casos) QCOMPARE(tv::esFlag(v), esperado);
}

void TstArranque::sinParametrosDeUsuarioTermina() {
  BaseDePrueba base;
  // The account is created first and its parameters removed after, so the login is valid and only
  // the parameter row is missing.
  base.creaCuenta(QStringLiteral("alguien@demo.cl"));
  base.sql(QStringLiteral("DELETE FROM parametros_de_usuarios"));
  base.conectaPrograma(QStringLiteral("alguien@demo.cl"));
  DialogosGuionados dialogos;
  QVERIFY(terminaElPrograma([] { tv::LeeParametrosUsuario(); }).has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Oops !, faltan tus parámetros de usuario.")});

  // The row is created with capitals in the login while the session uses lower case; finding it
  // shows that the match ignores case.
  base.sql(QStringLiteral("SELECT sp_creaparametroslogin('Alguien@Demo.cl')"));
  tv::LeeParametrosUsuario();
  QCOMPARE(tv::sesion().parametros.gRsParametrosUsuario.size(), 1);
  QVERIFY(!tv::flag(tv::sesion().parametros.gRsParametrosUsuario,
                    QStringLiteral("parusu_lista_de_espera_resumida")));

  // Read again while working (after a settings window) and gone: told, the session keeps the
  // row it read and the program goes on; at the entry it still ends.
  base.sql(QStringLiteral("DELETE FROM parametros_de_usuarios"));
  dialogos.limpia();
  QVERIFY(!terminaElPrograma([] { tv::LeeParametrosUsuario(); }).has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Oops !, faltan tus parámetros de usuario.")});
  QCOMPARE(tv::sesion().parametros.gRsParametrosUsuario.size(), 1);
  // With true the call counts as the entry, so a missing row ends the program even though the
  // session still holds one.
  QVERIFY(terminaElPrograma([] { tv::LeeParametrosUsuario(true); }).has_value());
}

void TstArranque::sinArchivoDeAjustesAvisa() {
  QTemporaryDir dir;
  // The folder is new and empty, so the settings file cannot exist. The window is requested only
  // for the effects of loading it.
  qputenv("TERVALON_CONFIG", dir.filePath(QStringLiteral("no-existe.ini")).toLocal8Bit());
  DialogosGuionados dialogos;
  plat::Ventanas::de<tv::FRmenu>();
  QVERIFY(!dialogos.textos().isEmpty());
  QVERIFY2(
      dialogos.textos().first().startsWith(QStringLiteral("No existe el archivo de configuración")),
      qPrintable(dialogos.textos().first()));
}

void TstArranque::demoLlegaAUnaBaseQueYaLaTiene() {
  BaseDePrueba base;
  // A viewer path that does not exist, so that the check after the load proves the demo replaced
  // it.
  base.sql(QStringLiteral(
      "UPDATE parametros_sistema SET par_ruta_y_nombredll_acrobat = '/no/existe.so'"));
  QCOMPARE(tv::CargaRedDemo(base.conexion()), tv::RedDemo::Cargada);
  QCOMPARE(tv::CargaRedDemo(base.conexion()), tv::RedDemo::YaExistia);
  // The viewer parameter now names a file of this machine.
  QVERIFY(QFileInfo(base.valor(QStringLiteral("SELECT par_ruta_y_nombredll_acrobat FROM "
                                              "parametros_sistema"))
                        .toString())
              .isFile());
  // A demo file added by a later version reaches the database, and only it runs.
  QTemporaryDir carpeta;
  // The built-in demo files are copied under the same names, so the loader sees the set it already
  // applied plus one new file.
  for (const QString& a : QDir(QStringLiteral(":/db/demo")).entryList(QDir::Files))
    QVERIFY(QFile::copy(QStringLiteral(":/db/demo/") + a, carpeta.filePath(a)));
  QFile nuevo(carpeta.filePath(QStringLiteral("9999_nueva.sql")));
  QVERIFY(nuevo.open(QIODevice::WriteOnly));
  nuevo.write("INSERT INTO especialidades(esp_nombre) VALUES ('ESPECIALIDAD NUEVA');");
  nuevo.close();
  // Kept to compare after the next load: an unchanged value shows that the account was not written
  // again with a different one.
  const QString clave =
      base.valor(QStringLiteral("SELECT clave FROM usuarios WHERE login = 'medico@demo.cl'"))
          .toString();
  QCOMPARE(tv::CargaRedDemo(base.conexion(), nullptr, carpeta.path()), tv::RedDemo::Cargada);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM especialidades WHERE esp_nombre = "
                                     "'ESPECIALIDAD NUEVA'"))
               .toInt(),
           1);
  QCOMPARE(base.valor(QStringLiteral("SELECT clave FROM usuarios WHERE login = 'medico@demo.cl'"))
               .toString(),
           clave);
  // The same folder now brings nothing new, so the added file was remembered as applied and its
  // INSERT does not run twice.
  QCOMPARE(tv::CargaRedDemo(base.conexion(), nullptr, carpeta.path()), tv::RedDemo::YaExistia);
}

// Supplies a main with the application object that widgets need. The moc include follows because
// the Q_OBJECT classes are defined in this source and not in a header.
QTEST_MAIN(TstArranque)
#include "tst_arranque.moc"
