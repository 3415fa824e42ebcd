#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// Records the addresses the program asks the desktop to open, instead of a browser.
class Navegador : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> abiertas;
 public slots:
  void abre(const QUrl& u) { abiertas << u; }
};

const QString kRedNoExiste =
    QStringLiteral("La red de atención Red Fantasma no existe en el sistema");
const QString kUsuarioNoExiste = QStringLiteral("Usuario no existe");
const QString kClaveMala = QStringLiteral("La contraseña no es válida. Vuelva a intentarlo");

}  // namespace

class TstLogin : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void fallos_data();
  void fallos();
  void cuartoFalloTermina();
  void unCentro();
  void claveEnOtroHilo();
  void variosCentros();
  void redSinCreador_data();
  void redSinCreador();
  void unaEntradaConElDashboard();
  void panelesDespuesDeLosMenus();
  void errorEnCentrosRepiteLaVerificacion();
  void teclasYRedVacia();
  void estiloDeEnlaces();
  void sitioWebSoloHttps_data();
  void sitioWebSoloHttps();

 private:
  // Loads the main window on a fresh database with the demo network.
  tv::FRmenu* abre(BaseDePrueba& base);
  void entra(tv::FRmenu* m, const QString& red, const QString& login, const QString& clave);
  QTemporaryDir datos_;
  Navegador navegador_;
};

void TstLogin::initTestCase() {
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador_, "abre");
  QDesktopServices::setUrlHandler(QStringLiteral("http"), &navegador_, "abre");
}

void TstLogin::cleanupTestCase() {
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void TstLogin::init() {
  reiniciaPrograma();
  QFile::remove(tv::Recordarme::ruta());
  almacenDePrueba().clear();
  navegador_.abiertas.clear();
}

tv::FRmenu* TstLogin::abre(BaseDePrueba& base) {
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  return m;
}

void TstLogin::entra(tv::FRmenu* m, const QString& red, const QString& login,
                     const QString& clave) {
  m->TXrda->setText(red);
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
}

void TstLogin::fallos_data() {
  QTest::addColumn<QString>("preparacion");
  QTest::addColumn<QString>("red");
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("clave");
  QTest::addColumn<QStringList>("mensajes");
  QTest::addColumn<bool>("termina");
  QTest::addColumn<int>("intentos");
  QTest::addColumn<QString>("gLogin");

  const QString medico = QStringLiteral("medico@demo.cl");
  const QString clave = QStringLiteral("Medico.2026");
  QTest::newRow("red inexistente") << QString() << "Red Fantasma" << medico << clave
                                   << QStringList{kRedNoExiste} << false << 0 << QString();
  QTest::newRow("login inexistente")
      << QString() << "Red Demo"
      << "nadie@demo.cl" << clave << QStringList{kUsuarioNoExiste} << false << 1 << QString();
  QTest::newRow("login de otra red")
      << "INSERT INTO redes_de_atencion(rda_nombre, login_creador) VALUES ('Otra Red', "
         "'admin@demo.cl')"
      << "Otra Red" << medico << clave << QStringList{kUsuarioNoExiste} << false << 1 << QString();
  QTest::newRow("clave incorrecta") << QString() << "Red Demo" << medico << "medico.2026"
                                    << QStringList{kClaveMala} << false << 1 << medico;
  QTest::newRow("cuenta inactiva")
      << "UPDATE redes_de_atencion_usuario SET rda_activo = 0 WHERE login = 'medico@demo.cl'"
      << "Red Demo" << medico << clave
      << QStringList{QStringLiteral("Tu cuenta de usuario aún no se encuentra activa. Falta la "
                                    "aprobación del creador de la Red de atención.")}
      << true << 0 << medico;
  QTest::newRow("cuenta no aceptada")
      << "UPDATE redes_de_atencion_usuario SET rda_aceptado = 0 WHERE login = 'medico@demo.cl'"
      << "Red Demo" << medico << clave
      << QStringList{QStringLiteral(
             "Tu cuenta de usuario aún no ha sido aceptada en la Red de Atención Red Demo. Toma "
             "contacto con el titular de la Red de atención para que te admita.")}
      << true << 0 << medico;
  QTest::newRow("sin centros") << "UPDATE centros_de_salud SET centro_activo = 0"
                               << "Red Demo" << medico << clave
                               << QStringList{QStringLiteral(
                                      "Ooops !, no existe un centro de salud "
                                      "asociado a tu cuenta de usuario.")}
                               << true << 0 << medico;
  QTest::newRow("sin previsiones")
      << "DELETE FROM previsiones"
      << "Red Demo" << medico << clave
      << QStringList{QStringLiteral("La tabla previsiones está ilegible")} << true << 0 << medico;
  QTest::newRow("sin especialidades")
      << "DELETE FROM especialidades"
      << "Red Demo" << medico << clave
      << QStringList{QStringLiteral("La tabla Especialidades está vacía")} << true << 0 << medico;
  QTest::newRow("sin tipos de sangre")
      << "DELETE FROM tipos_de_sangre"
      << "Red Demo" << medico << clave
      << QStringList{QStringLiteral("La tabla Tipos de Sangre está vacía")} << true << 0 << medico;
  QTest::newRow("sin parámetros de usuario")
      << "DELETE FROM parametros_de_usuarios"
      << "Red Demo" << medico << clave
      << QStringList{QStringLiteral("Oops !, faltan tus parámetros de usuario.")} << true << 0
      << medico;
}

void TstLogin::fallos() {
  QFETCH(QString, preparacion);
  QFETCH(QString, red);
  QFETCH(QString, login);
  QFETCH(QString, clave);
  QFETCH(QStringList, mensajes);
  QFETCH(bool, termina);
  QFETCH(int, intentos);
  QFETCH(QString, gLogin);

  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  if (!preparacion.isEmpty()) base.sql(preparacion);
  const bool termino = terminaElPrograma([&] { entra(m, red, login, clave); }).has_value();
  QCOMPARE(termino, termina);
  QCOMPARE(dialogos.textos(), mensajes);
  QCOMPARE(int(m->intentosFallidos), intentos);
  // The server recorded each refused password from what it saw itself (its log); an unknown
  // login is only an attempt of that login from this address.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM registro_de_entradas_fallidas")).toInt(),
           mensajes.first() == kClaveMala ? intentos : 0);
  QCOMPARE(tv::sesion().ingreso.gLogin, gLogin);
  // The wrong password has a caption of its own; the rest carry the program's title.
  const QString titulo = mensajes.first() == kClaveMala ? QStringLiteral("Inicio de sesión")
                                                        : plat::Dialogos::tituloPrograma();
  QCOMPARE(dialogos.mensajes().first().titulo, titulo);
  // A network that does not exist is emptied; the login and password are kept.
  QCOMPARE(m->TXrda->text().isEmpty(), red == QLatin1String("Red Fantasma"));
  QCOMPARE(m->txtUserName->text(), login);
  QCOMPARE(m->txtPassword->text(), clave);
  for (QAction* a : m->entradasDeSesion()) QVERIFY(!a->isEnabled());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_login")).toInt(), 0);
  QVERIFY(!QFile::exists(tv::Recordarme::ruta()));
}

void TstLogin::cuartoFalloTermina() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  const QString red = QStringLiteral("Red Demo");
  entra(m, red, QStringLiteral("nadie@demo.cl"), QStringLiteral("x"));
  entra(m, red, QStringLiteral("medico@demo.cl"), QStringLiteral("x"));
  entra(m, QStringLiteral("Red Fantasma"), QStringLiteral("medico@demo.cl"), QStringLiteral("x"));
  entra(m, red, QStringLiteral("nadie@demo.cl"), QStringLiteral("x"));
  QCOMPARE(int(m->intentosFallidos), 3);  // the wrong network does not count
  QCOMPARE(dialogos.textos(),
           (QStringList{kUsuarioNoExiste, kClaveMala, kRedNoExiste, kUsuarioNoExiste}));
  dialogos.limpia();
  QVERIFY(terminaElPrograma([&] {
            entra(m, red, QStringLiteral("medico@demo.cl"), QStringLiteral("x"));
          }).has_value());
  QCOMPARE(dialogos.textos(),
           (QStringList{kClaveMala, QStringLiteral("Ha superado el número de intentos fallidos "
                                                   "para acceder al sistema")}));

  // After a login that does not exist the message ends with a full stop.
  reiniciaPrograma();
  BaseDePrueba base2;
  DialogosGuionados dialogos2;
  m = abre(base2);
  m->intentosFallidos = 3;
  QVERIFY(terminaElPrograma([&] {
            entra(m, red, QStringLiteral("nadie@demo.cl"), QStringLiteral("x"));
          }).has_value());
  QCOMPARE(dialogos2.textos(),
           (QStringList{kUsuarioNoExiste, QStringLiteral("Ha superado el número de intentos "
                                                         "fallidos para acceder al sistema.")}));
}

void TstLogin::unCentro() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  base.sql(QStringLiteral(
      "UPDATE centros_de_salud SET centro_activo = 0 WHERE nombre_centro <> 'CENTRO MÉDICO "
      "PROVIDENCIA'"));
  const int codigoProfesional =
      base.valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                                "email_profesional = 'medico@demo.cl'"))
          .toInt();
  const int centro = base.valor(QStringLiteral("SELECT codigo_centro FROM centros_de_salud WHERE "
                                               "nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
                         .toInt();
  // The network's own store; a shared account left in the parameters reaches no one.
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_usuario_ftp = 'compartido', "
                     "par_pass_ftp = 'compartida'"));
  fijaAlmacenDeRed(base, QStringLiteral("Red Demo"),
                   {QStringLiteral("ftp://archivos.demo.cl/"), QStringLiteral("red_demo"),
                    QStringLiteral("clave-ftp"), QString()});
  m->CHrecordar->setChecked(true);
  const qint64 idas = plat::BaseDeDatos::trafico().idasYVueltas;
  // Network and login as the user may type them: letter case does not matter.
  entra(m, QStringLiteral("red demo"), QStringLiteral("Medico@Demo.cl"),
        QStringLiteral("Medico.2026"));
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  // Everything below arrived in a few flights: the opening of his own connection included,
  // fewer than 15 round trips.
  const qint64 idasEntrando = plat::BaseDeDatos::trafico().idasYVueltas - idas;
  QVERIFY2(idasEntrando < 15, qPrintable(QString::number(idasEntrando)));

  const tv::Sesion& s = tv::sesion();
  // Logged in as his own role: his network's file store is his to read, and the server's
  // count of his attempts starts afresh.
  QCOMPARE(base.valor(QStringLiteral("SELECT session_user")).toString(),
           QStringLiteral("tervalon"));
  QCOMPARE(plat::BaseDeDatos::escalar(QStringLiteral("SELECT tv_login()")).toString(),
           QStringLiteral("medico@demo.cl"));
  QCOMPARE(s.parametros.gServidorFTP, QStringLiteral("ftp://archivos.demo.cl/"));
  QCOMPARE(s.parametros.gUsuarioFTP, QStringLiteral("red_demo"));
  QCOMPARE(s.parametros.gClaveFTP, QStringLiteral("clave-ftp"));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM entradas_fallidas")).toInt(), 0);
  QCOMPARE(s.ingreso.gLogin, QStringLiteral("Medico@Demo.cl"));
  QCOMPARE(s.ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
  QCOMPARE(m->TXrda2->text(), QStringLiteral("red demo"));
  QCOMPARE(m->LBlogin->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(m->LBnombreUsuario->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(m->LBcodigoProfesional->text(), QString::number(codigoProfesional));
  QCOMPARE(m->LBrol->text(), QStringLiteral("MEDICO"));
  QCOMPARE(m->LBrut->text(), QStringLiteral("12345678"));
  QCOMPARE(m->LBvrut->text(), QStringLiteral("5"));
  QCOMPARE(m->LBespecialidad->text(), QStringLiteral("MEDICINA GENERAL"));
  QCOMPARE(m->LBloginCreador->text(), QStringLiteral("admin@demo.cl"));
  QVERIFY(!m->LBusuID->text().isEmpty());

  // One centre: chosen at once, the login frames are gone.
  QCOMPARE(m->COcentro->count(), 1);
  QCOMPARE(m->TXcentro->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QCOMPARE(m->TXcentroC->text(), QString::number(centro));
  QVERIFY(m->FrameLogin->isHidden());
  QVERIFY(m->FrameCentro->isHidden());
  QVERIFY(m->FrameNoTienesCuenta->isHidden());
  QVERIFY(!m->FrameCentroSalud->isHidden());
  QVERIFY(!m->BOmensajes->isHidden());
  QVERIFY(!m->CHdashboard->isHidden());
  QVERIFY(!m->FrameEspacio->isHidden());
  QVERIFY(!m->FrameMensajes->isHidden());
  QVERIFY(!m->FrameRDA->isHidden());
  QCOMPARE(m->LBdireccionCentro->text(), QStringLiteral("Av. Providencia 1234"));
  QCOMPARE(m->LBcomunaCentro->text(), QStringLiteral("PROVIDENCIA"));
  QCOMPARE(m->LBregionCentro->text(), QStringLiteral("METROPOLITANA"));
  QCOMPARE(m->LBregionCentroC->text(), QStringLiteral("13"));
  QVERIFY(m->Timer1->isActive());

  // The shared data, the menus, the log, the web page.
  QVERIFY(!s.parametros.gRsParametrosSintonia.vacia());
  QVERIFY(!s.parametros.gRsParametrosUsuario.vacia());
  QVERIFY(!s.catalogos.gRsPrevisiones.vacia());
  QCOMPARE(s.catalogos.gRsEspecialidades.texto(0, QStringLiteral("esp_nombre")),
           QStringLiteral("CARDIOLOGIA"));
  QCOMPARE(s.catalogos.gRsTiposDeSangre.texto(0, QStringLiteral("tipo_de_sangre")),
           QStringLiteral("A+"));
  for (QAction* a : m->entradasDeSesion()) QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_login WHERE login = "
                                     "'medico@demo.cl' AND computador = ? AND fecha_hora > now() "
                                     "- interval '1 minute'"),
                      {s.ingreso.gNombreComputador})
               .toInt(),
           1);
  // The demo network has no web page: none is opened.
  QVERIFY(navegador_.abiertas.isEmpty());

  // Remembered: network and login in the file, the password only in the credential store.
  QFile f(tv::Recordarme::ruta());
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), QByteArray("red demo\nMedico@Demo.cl\n"));
  QVERIFY(almacenDePrueba().values().contains(QStringLiteral("Medico.2026")));
}

// The server's password check runs off the window's thread: meanwhile the window keeps
// processing events and its controls take no click, and the connection it gets afterwards
// works on its thread; a refused password leaves them enabled with the previous connection.
void TstLogin::claveEnOtroHilo() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  const QString antes = plat::BaseDeDatos::conexion().connectionName();
  struct Visto {
    bool llamado = false, habilitada = true;
  };
  const auto mira = [m](Visto* v) {
    // Fires at the first event the window's thread processes after the click.
    QTimer::singleShot(0, m, [m, v] {
      v->llamado = true;
      v->habilitada = m->centralWidget()->isEnabled();
    });
  };
  Visto refusada;
  mira(&refusada);
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"), QStringLiteral("mala"));
  QVERIFY(refusada.llamado);
  QVERIFY(!refusada.habilitada);
  QVERIFY(m->centralWidget()->isEnabled());
  QCOMPARE(plat::BaseDeDatos::conexion().connectionName(), antes);
  QCOMPARE(dialogos.textos().size(), 1);

  Visto aceptada;
  mira(&aceptada);
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
        QStringLiteral("Medico.2026"));
  QVERIFY(aceptada.llamado);
  QVERIFY(!aceptada.habilitada);
  QVERIFY(m->centralWidget()->isEnabled());
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(m->Agenda->isEnabled());
  QCOMPARE(plat::BaseDeDatos::escalar(QStringLiteral("SELECT tv_login()")).toString(),
           QStringLiteral("medico@demo.cl"));
}

void TstLogin::variosCentros() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  cargaRedDemo(base);
  // A network with a web page: each login opens it.
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = "
                     "'https://www.tervalon.cl'"));
  // A file found at load and "Recordar contraseña" unticked at login: the file goes.
  QVERIFY(tv::Recordarme::graba({QStringLiteral("Red Demo"), QStringLiteral("secretaria@demo.cl"),
                                 QStringLiteral("Secretaria.2026")}));
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  QVERIFY(m->CHrecordar->isChecked());
  QCOMPARE(m->txtPassword->text(), QStringLiteral("Secretaria.2026"));
  m->CHrecordar->setChecked(false);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QVERIFY(!QFile::exists(tv::Recordarme::ruta()));
  QVERIFY(almacenDePrueba().isEmpty());

  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SECRETARIA"));
  QCOMPARE(m->LBcodigoProfesional->text(), QStringLiteral("0"));
  QCOMPARE(m->LBespecialidad->text(), QString());
  // Two centres: the user chooses; the shared data are already loaded for the first.
  QCOMPARE(m->COcentro->count(), 2);
  QVERIFY(!m->FrameCentro->isHidden());
  QVERIFY(!m->FrameLogin->isHidden());
  QCOMPARE(m->TXcentro->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QCOMPARE(m->LBdireccionCentro->text(), QStringLiteral("Av. Providencia 1234"));
  for (QAction* a : m->entradasDeSesion()) QVERIFY(a->isEnabled());

  m->COcentro->setCurrentIndex(1);
  QCOMPARE(m->TXcentro->text(), QStringLiteral("CENTRO MÉDICO HUÉRFANOS"));
  QCOMPARE(m->TXcentroC->text(), m->COcentro->codigoTexto());
  QVERIFY(m->TXcentroC->text() != QString());
  QCOMPARE(m->LBdireccionCentro->text(), QStringLiteral("Av. Providencia 1234"));
  QCOMPARE(m->LBcomunaCentro->text(), QStringLiteral("PROVIDENCIA"));

  // "Entrar" again before "Acceder" runs the whole login again.
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_login")).toInt(), 2);
  QCOMPARE(navegador_.abiertas.size(), 2);
  QCOMPARE(m->TXcentro->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  m->COcentro->setCurrentIndex(1);

  m->BOcentro->click();
  QVERIFY(m->FrameLogin->isHidden());
  QVERIFY(m->FrameNoTienesCuenta->isHidden());
  QVERIFY(!m->FrameCentro->isHidden());  // the centre can still be changed
  QVERIFY(!m->BOmensajes->isHidden());
  QCOMPARE(m->TXcentro->text(), QStringLiteral("CENTRO MÉDICO HUÉRFANOS"));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstLogin::redSinCreador_data() {
  QTest::addColumn<QString>("creador");
  QTest::newRow("vacío") << "''";
  QTest::newRow("nulo") << "NULL";
}

void TstLogin::redSinCreador() {
  QFETCH(QString, creador);
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  base.sql(QStringLiteral("UPDATE redes_de_atencion SET login_creador = ") + creador);
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
        QStringLiteral("Medico.2026"));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(m->LBnombreUsuario->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(m->COcentro->count(), 2);
  QVERIFY(m->Timer1->isActive());
  QVERIFY(m->LBloginCreador->text().isEmpty());
  for (QAction* a : m->entradasDeSesion()) QVERIFY(!a->isEnabled());
  QVERIFY(m->FrameEspacio->isHidden());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_login")).toInt(), 0);
  QVERIFY(navegador_.abiertas.isEmpty());
}

// The log entry goes with the panels' reads; the dashboard shown at once runs statements of its
// own after them, and the entry is still written once.
void TstLogin::unaEntradaConElDashboard() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  base.sql(
      QStringLiteral("UPDATE parametros_de_usuarios SET "
                     "parusu_mostrar_dashboard_automaticamente = 1 WHERE login = "
                     "'medico@demo.cl'"));
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
        QStringLiteral("Medico.2026"));
  QVERIFY(dialogos.textos().isEmpty());
  QVERIFY(m->CHdashboard->isChecked());
  QVERIFY(!m->FrameDashBoard->isHidden());
  for (QAction* a : m->entradasDeSesion()) QVERIFY(a->isEnabled());
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_login WHERE login = "
                                     "'medico@demo.cl'"))
               .toInt(),
           1);
}

// The menus come on before the panels' answers; the user's first action reads them on its way
// and the panels fill after it, the log entry written once. An answer of an earlier "Entrar"
// fills nothing of a later one.
void TstLogin::panelesDespuesDeLosMenus() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  const auto entradas = [&] {
    return base
        .valor(QStringLiteral("SELECT count(*) FROM log_login WHERE login = "
                              "'medico@demo.cl'"))
        .toInt();
  };
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("medico@demo.cl"));
  m->txtPassword->setText(QStringLiteral("Medico.2026"));
  m->cmdOK->click();
  for (QAction* a : m->entradasDeSesion()) QVERIFY(a->isEnabled());
  QVERIFY(plat::BaseDeDatos::avisoPendiente());
  QCOMPARE(m->LBdireccionCentro->text(), QString());
  // The first action uses the connection before the answers were heard.
  QCOMPARE(plat::BaseDeDatos::escalar(QStringLiteral("SELECT ?::int"), {7}).toInt(), 7);
  QTRY_COMPARE(m->LBdireccionCentro->text(), QStringLiteral("Av. Providencia 1234"));
  QCOMPARE(m->LBbytesImagenes->text(), QStringLiteral("0 Bytes"));
  QVERIFY(!m->FGHindicadores->texto(1, 1).isEmpty());
  QVERIFY(!plat::BaseDeDatos::avisoPendiente());
  QCOMPARE(entradas(), 1);

  // "Entrar" twice, the first one's answers unheard: each writes its entry once, and only the
  // second fills the panels.
  m->cmdOK->click();
  m->LBdireccionCentro->clear();
  m->cmdOK->click();
  QTRY_VERIFY(!plat::BaseDeDatos::avisoPendiente());
  QCOMPARE(m->LBdireccionCentro->text(), QStringLiteral("Av. Providencia 1234"));
  QCOMPARE(entradas(), 3);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
}

void TstLogin::errorEnCentrosRepiteLaVerificacion() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  // The connection is lost while the centres are read; while the user is told, the password
  // changes: the repeated check compares the password again and refuses it.
  base.sql(QStringLiteral(
      "CREATE SEQUENCE falla_centros; GRANT USAGE ON SEQUENCE falla_centros TO tv_usuarios; "
      "CREATE OR REPLACE FUNCTION sp_traecentrosalud(p_rda_nombre text) "
      "RETURNS TABLE (codigo_centro integer, nombre_centro text, direccion_centro text) "
      "LANGUAGE plpgsql AS $$ BEGIN "
      "  IF nextval('falla_centros') = 1 THEN "
      "    PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); END IF; "
      "  RETURN QUERY SELECT c.codigo_centro, c.nombre_centro, c.direccion_centro "
      "    FROM centros_de_salud c WHERE c.rda_nombre = p_rda_nombre::citext; END $$"));
  const QString otraClave =
      plat::BaseDeDatos::verificadorClave(QStringLiteral("Otra.2026"), base.conexion());
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje& msg) {
    if (msg.texto.startsWith(QStringLiteral("Se ha producido un error de conexión")))
      base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'medico@demo.cl'"),
               {otraClave});
  });
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
        QStringLiteral("Medico.2026"));
  QCOMPARE(dialogos.textos(),
           (QStringList{QStringLiteral("Se ha producido un error de conexión NO atribuible al "
                                       "sistema sino a tu Red interna o conexión Internet (40002)"),
                        kClaveMala}));
  // The repeated check went through: the count starts again.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
  QCOMPARE(int(m->intentosFallidos), 1);
  for (QAction* a : m->entradasDeSesion()) QVERIFY(!a->isEnabled());

  // With the new password the login goes through.
  dialogos.limpia();
  entra(m, QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
        QStringLiteral("Otra.2026"));
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(m->COcentro->count(), 2);
}

void TstLogin::teclasYRedVacia() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  m->show();
  m->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m));
  m->txtUserName->setFocus();
  QTest::keyClicks(m->txtUserName, QStringLiteral("medico@demo.cl"));
  QTest::keyClick(m->txtUserName, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), m->txtPassword);
  QTest::keyClicks(m->txtPassword, QStringLiteral("Medico.2026"));
  QTest::keyClick(m->txtPassword, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), m->cmdOK);
  // Enter only moved the focus; with no network "Entrar" does nothing either.
  QVERIFY(tv::sesion().ingreso.gLogin.isEmpty());
  QTest::keyClick(m->cmdOK, Qt::Key_Space);
  QVERIFY(tv::sesion().ingreso.gLogin.isEmpty());
  QCOMPARE(int(m->intentosFallidos), 0);
  QVERIFY(dialogos.textos().isEmpty());
  // The placeholders are not text: an untouched box counts as empty.
  QCOMPARE(m->TXrda->placeholderText(), QStringLiteral("Red de atención"));
  QCOMPARE(m->txtPassword->echoMode(), QLineEdit::Password);
  m->hide();
}

void TstLogin::estiloDeEnlaces() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = abre(base);
  auto color = [](QWidget* w) { return w->palette().color(QPalette::WindowText); };
  const QColor marino(0, 0, 128), azul(0, 0, 255);
  QCOMPARE(color(m->cmdOK), marino);
  QCOMPARE(m->cmdOK->font().pointSize(), 10);

  QEvent entra(QEvent::Enter);
  QCoreApplication::sendEvent(m->cmdOK, &entra);
  QCOMPARE(color(m->cmdOK), azul);
  QCOMPARE(m->cmdOK->font().pointSize(), 11);
  QVERIFY(m->cmdOK->font().underline());

  // Hovering another link restores the first.
  QCoreApplication::sendEvent(m->BOolvido, &entra);
  QCOMPARE(color(m->cmdOK), marino);
  QCOMPARE(m->cmdOK->font().pointSize(), 10);
  QVERIFY(!m->cmdOK->font().underline());
  QCOMPARE(color(m->BOolvido), azul);

  // "Acceder" does not restore the others.
  QCoreApplication::sendEvent(m->BOcentro, &entra);
  QCOMPARE(color(m->BOolvido), azul);
  QCOMPARE(color(m->BOcentro), azul);
  QCOMPARE(m->BOcentro->font().pointSize(), 11);

  QCoreApplication::sendEvent(m->CHrecordar, &entra);
  QCOMPARE(color(m->CHrecordar), azul);
  QCOMPARE(m->CHrecordar->font().pointSize(), 10);
  QCOMPARE(color(m->BOolvido), marino);

  // Losing the focus: "Entrar" and "Salir" get navy back, size and underline stay.
  QCoreApplication::sendEvent(m->cmdCancel, &entra);
  QFocusEvent sale(QEvent::FocusOut);
  QCoreApplication::sendEvent(m->cmdCancel, &sale);
  QCOMPARE(color(m->cmdCancel), marino);
  QCOMPARE(m->cmdCancel->font().pointSize(), 11);
}

void TstLogin::sitioWebSoloHttps_data() {
  QTest::addColumn<QString>("direccion");
  QTest::addColumn<bool>("abre");
  QTest::newRow("https") << "https://ejemplo.cl/inicio" << true;
  QTest::newRow("http") << "http://ejemplo.cl/inicio" << false;
  QTest::newRow("archivo") << "file:///etc/passwd" << false;
  QTest::newRow("vacía") << "" << false;
}

void TstLogin::sitioWebSoloHttps() {
  QFETCH(QString, direccion);
  QFETCH(bool, abre);
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = this->abre(base);
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ?"), {direccion});
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  m->AbreSitioWeb();
  QCOMPARE(navegador_.abiertas.size(), abre ? 1 : 0);
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
