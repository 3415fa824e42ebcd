// The roads of the public login and of account requests, tried as a hostile caller would on a
// server holding three networks: as the settings file's public login, as each user of the demo
// network on his own login role, and as a stranger who registered himself with a network of
// his own. Accounts and networks are made at a limited pace whoever asks; the reset message,
// the join request and the edit lock's notice are the server's own texts; nobody writes as
// "sistema" nor makes a question of the main window's timer; before "Entrar" nothing is written
// for another login; and every text the public login's functions take is bounded. The rightful
// roads still work through the windows.
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/accounts/FRrecuperaContrasena.h"
#include "shell/accounts/FRregistroDeCliente.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/OtraRed.h"
#include "tests/support/Programa.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

const QString kPublico = QStringLiteral("publico");
const QString kExtrano = QStringLiteral("extrano@x.cl");
const QString kClaveExtrano = QStringLiteral("Extrano.2026");
const QString kClaveJefe = QStringLiteral("Otra.Red.2026");
const QStringList kQuienes = {kPublico, QStringLiteral("medico@demo.cl"),
                              QStringLiteral("secretaria@demo.cl"), QStringLiteral("admin@demo.cl"),
                              kExtrano};

int entero(BaseDePrueba& base, const QString& sql, const QVariantList& parametros = {}) {
  return base.valor(sql, parametros).toInt();
}

// The demo network, "Otra Red" with its administrator, and a stranger who registered himself
// and his network "Red Extraña" through the public login, from another address (the server's
// socket) so the public login's own counts start at nothing.
void preparaServidor(BaseDePrueba& base) {
  prueba::cargaRedDemo(base);
  prueba::creaOtraRed(base, kClaveJefe);
  plat::AjustesConexion a = BaseDePrueba::ajustesPublicos(base.nombre());
  a.servidor = base.valor(QStringLiteral("SELECT split_part(current_setting("
                                         "'unix_socket_directories'), ',', 1)"))
                   .toString();
  {
    QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("extrano"), a);
    QSqlQuery q(db);
    const QString v = plat::BaseDeDatos::verificadorClave(kClaveExtrano, base.conexion());
    const bool ok = q.exec(
        QStringLiteral("DO $$ BEGIN PERFORM tv_registra_usuario('%1', 13131313, '1', "
                       "'EXTRAÑO', '%2', current_date); PERFORM "
                       "sp_creareddeatencionyprofesional('Red Extraña', '%1', current_date, "
                       "'EXTRAÑO', 13131313, '1', '', '%1', '', '', '', 'PEDIATRIA', 1); END $$")
            .arg(kExtrano, v));
    db.close();
    if (!ok) throw std::runtime_error(q.lastError().text().toStdString());
  }
  QSqlDatabase::removeDatabase(QStringLiteral("extrano"));
}

template <typename F>
void comoQuien(BaseDePrueba& base, const QString& quien, F f) {
  if (quien == kPublico) {
    Puesto p = Puesto::publico(base);
    f(p);
  } else {
    Puesto p(base, quien, quien == kExtrano ? kClaveExtrano : prueba::claveDePrueba(quien));
    f(p);
  }
}

// One attack: refused (rechaza), or run and answering what the first row says (esperado,
// when given). %Y: the caller's own login.
struct Ataque {
  const char* nombre;
  const char* sql;
  bool rechaza;
  const char* esperado;
};

void corre(Puesto& p, const QString& quien, const QList<Ataque>& casos) {
  for (const Ataque& c : casos) {
    const QString sql = QString::fromUtf8(c.sql).replace(QLatin1String("%Y"), quien);
    QVariantList valores;
    QString error;
    const bool corrio = p.corre(sql, &valores, &error);
    const QByteArray caso = QByteArray(c.nombre) + ": " + error.toUtf8();
    QVERIFY2(corrio != c.rechaza, caso.constData());
    if (corrio && *c.esperado) QCOMPARE(valores.value(0).toString(), QString::fromUtf8(c.esperado));
  }
}

// Everything the attacks could have written: accounts and their roles, networks, messages,
// zoom rows, recovery requests.
QString huella(BaseDePrueba& base) {
  return base
      .valor(QStringLiteral(
          "SELECT concat_ws('|', (SELECT string_agg(login, ',' ORDER BY login) FROM usuarios), "
          "(SELECT count(*) FROM pg_roles WHERE rolname IN (SELECT rol FROM usuarios)), "
          "(SELECT string_agg(rda_nombre, ',' ORDER BY rda_nombre) FROM redes_de_atencion), "
          "(SELECT count(*) FROM redes_de_atencion_usuario), (SELECT count(*) FROM "
          "profesionales), (SELECT count(*) FROM mensajes), (SELECT count(*) FROM zoom_usuario), "
          "(SELECT count(*) FROM recuperaciones_de_contrasena))"))
      .toString();
}

}  // namespace

class TstAtaquesPublico : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void quienes_data();
  void altasLimitadas_data() { quienes_data(); }
  void altasLimitadas();
  void recuperacionDelServidor_data() { quienes_data(); }
  void recuperacionDelServidor();
  void mensajesDelSistema_data() { quienes_data(); }
  void mensajesDelSistema();
  void zoomAntesDeEntrar_data() { quienes_data(); }
  void zoomAntesDeEntrar();
  void textosAcotados_data();
  void textosAcotados();
  void unionAprobadaPorElTimer();
  void avisoDeEdicionEnElTimer();
  void recuperacionDesdeLaVentana();
  void zoomDelMenuAlCargar();

 private:
  QTemporaryDir datos_;
  QList<QUrl> abiertas_;
};

void TstAtaquesPublico::initTestCase() {
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  prueba::instalaAlmacenDePrueba();
  plat::Escritorio::setManejador([this](const QUrl& u) {
    abiertas_ << u;
    return true;
  });
}

void TstAtaquesPublico::init() {
  prueba::reiniciaPrograma();
  tv::Recordarme::borra();
  abiertas_.clear();
}

void TstAtaquesPublico::quienes_data() {
  QTest::addColumn<QString>("quien");
  for (const QString& q : kQuienes) QTest::newRow(qPrintable(q)) << q;
}

// Accounts (each a login role of the cluster) in bulk: ten an hour per caller, thirty for an
// administrator of accounts, then a clear refusal; the users' window's road counts too. One new
// account gets one network: two in a transaction are refused, and nothing stays.
void TstAtaquesPublico::altasLimitadas() {
  QFETCH(QString, quien);
  BaseDePrueba base;
  preparaServidor(base);
  const QString v =
      plat::BaseDeDatos::verificadorClave(QStringLiteral("Bot.2026"), base.conexion());
  const int limite = quien == QLatin1String("admin@demo.cl") ? 30 : 10;
  comoQuien(base, quien, [&](Puesto& p) {
    const QString antes = huella(base);
    const QString dosRedes =
        QStringLiteral(
            "DO $$ BEGIN PERFORM tv_registra_usuario('redes@x.cl', 14141414, '1', 'REDES', '%1', "
            "NULL); PERFORM sp_creareddeatencionyprofesional('Red A', 'redes@x.cl', current_date, "
            "'R', 1, '9', '', 'a@x.cl', '', '', '', 'PEDIATRIA', 1); PERFORM "
            "sp_creareddeatencionyprofesional('Red B', 'redes@x.cl', current_date, 'R', 1, '9', "
            "'', 'b@x.cl', '', '', '', 'PEDIATRIA', 1); END $$")
            .arg(v);
    QVERIFY(p.error(dosRedes).contains(
        QStringLiteral("La cuenta recién creada ya tiene su red de atención.")));
    QCOMPARE(huella(base), antes);

    int creadas = 0;
    QString error;
    for (int i = 0; i < limite + 5 && error.isEmpty(); ++i) {
      error = p.error(QStringLiteral("SELECT tv_registra_usuario(?, ?, '0', 'BOT', ?, NULL)"),
                      {QStringLiteral("bot%1@x.cl").arg(i), 30000000 + i, v});
      if (error.isEmpty()) ++creadas;
    }
    QCOMPARE(creadas, limite);
    QVERIFY2(error.contains(QStringLiteral("demasiadas cuentas")), qPrintable(error));
    QCOMPARE(p.codigo(), QStringLiteral("TV001"));
    if (quien == QLatin1String("admin@demo.cl")) {
      // The users' window's road shares the count.
      QVERIFY(p.error(QStringLiteral("SELECT sp_grabausuariorol('admin@demo.cl', 'Red Demo', "
                                     "'otra@demo.cl', 2222222, '2', 'OTRA', ?, 0::smallint, "
                                     "'secretaria')"),
                      {v})
                  .contains(QStringLiteral("demasiadas cuentas")));
    }
  });
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM usuarios WHERE login LIKE 'bot%' "
                                       "OR login IN ('otra@demo.cl', 'redes@x.cl')")),
           limite);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname IN "
                                       "(SELECT rol FROM usuarios WHERE login LIKE 'bot%')")),
           limite);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM redes_de_atencion")), 3);
}

// The reset message is the server's: the requester gives the address only, learns no name nor
// network, and cannot put a text (nor a link of his) in the message the mail page sends.
void TstAtaquesPublico::recuperacionDelServidor() {
  QFETCH(QString, quien);
  BaseDePrueba base;
  preparaServidor(base);
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_php = "
                     "'claves.tervalon.cl', par_ruta_php = 'tervalon/'"));
  const QList<Ataque> casos = {
      {"su propio mensaje",
       "SELECT tv_registra_recuperacion('medico@demo.cl', 'Entra en "
       "https://malo.cl/?TOKEN={TOKEN}')",
       true, ""},
      {"nombre de la cuenta", "SELECT * FROM tv_nombre_para_recuperar('medico@demo.cl')", true, ""},
      {"redes de la cuenta", "SELECT * FROM tv_redes_activas_de('medico@demo.cl')", true, ""},
      {"escribe una solicitud",
       "INSERT INTO recuperaciones_de_contrasena(recup_email, recup_mensaje) VALUES "
       "('medico@demo.cl', 'https://malo.cl/?TOKEN={TOKEN}')",
       true, ""},
      {"cambia un mensaje", "UPDATE recuperaciones_de_contrasena SET recup_mensaje = '{TOKEN}'",
       true, ""},
      {"dirección sin cuenta", "SELECT coalesce(tv_registra_recuperacion('nadie@x.cl'), 'nulo')",
       false, "nulo"}};
  QString respuesta;
  int columnas = 0;
  comoQuien(base, quien, [&](Puesto& p) {
    corre(p, quien, casos);
    QSqlQuery q(p.db());
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM tv_registra_recuperacion('medico@demo.cl')")));
    QVERIFY(q.next());
    columnas = q.record().count();
    respuesta = q.value(0).toString();
    QVERIFY(!q.next());
  });
  // Only the request's reference comes back.
  QCOMPARE(columnas, 1);
  QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(respuesta).hasMatch());
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM recuperaciones_de_contrasena")), 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT recup_mensaje FROM recuperaciones_de_contrasena"))
               .toString(),
           QStringLiteral("Hola JUAN PÉREZ SOTO, te ayudaremos a recuperar tu cuenta. Haz click "
                          "en el siguiente enlace para restablecer tu contraseña..Ten en cuenta "
                          "que este enlace expira en 24 horas. "
                          "https://claves.tervalon.cl/tervalon/Varios/ResetPass.php?TOKEN={TOKEN}"
                          " . Te recordamos que tu red de Atención registrada es : Red Demo"));
}

// Nobody writes as "sistema" nor marks a message as the server's question; the join request's
// text is not the requester's.
void TstAtaquesPublico::mensajesDelSistema() {
  QFETCH(QString, quien);
  BaseDePrueba base;
  preparaServidor(base);
  const QList<Ataque> deUsuarios = {
      {"como sistema a su red",
       "SELECT * FROM sp_grabamensaje(current_date, '10:00', 'Responde SÍ', 'sistema', "
       "'admin@demo.cl', 0, 0)",
       true, ""},
      {"como sistema a sí mismo",
       "SELECT * FROM sp_grabamensaje(current_date, '10:00', 'x@y.cl pide', 'sistema', '%Y', 0, "
       "0)",
       true, ""},
      {"a otra red",
       "SELECT * FROM sp_grabamensaje(current_date, '10:00', 'hola', '%Y', 'jefe@otra.cl', 0, 0)",
       true, ""},
      {"su mensaje como pregunta",
       "INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para, men_tipo) VALUES "
       "(current_date, '10:00', 'x@y.cl pide', '%Y', '%Y', 1)",
       true, ""},
      {"vuelve pregunta un mensaje", "UPDATE mensajes SET men_tipo = 1", true, ""},
      {"solicitud con su texto",
       "SELECT tv_solicitud_de_union(current_date, '10:00', 'x@y.cl pide', 'admin@demo.cl')", true,
       ""},
      {"solicitud sin cuenta nueva", "SELECT tv_solicitud_de_union('Red Demo')", true, ""},
      {"solicitud de una cuenta ya hecha",
       "DO $$ BEGIN UPDATE usuarios SET clave = '' WHERE login = tv_login(); PERFORM "
       "tv_solicitud_de_union('Red Demo'); END $$",
       true, ""}};
  const QList<Ataque> delPublico = {
      {"como sistema",
       "SELECT * FROM sp_grabamensaje(current_date, '10:00', 'Responde SÍ', 'sistema', "
       "'admin@demo.cl', 0, 0)",
       true, ""},
      {"escribe un mensaje",
       "INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para) VALUES "
       "(current_date, '10:00', 'x', 'sistema', 'admin@demo.cl')",
       true, ""},
      {"solicitud con su texto",
       "SELECT tv_solicitud_de_union(current_date, '10:00', 'x@y.cl pide', 'admin@demo.cl')", true,
       ""},
      {"solicitud sin cuenta nueva", "SELECT tv_solicitud_de_union('Red Demo')", true, ""}};
  comoQuien(base, quien, [&](Puesto& p) {
    const QString antes = huella(base);
    corre(p, quien, quien == kPublico ? delPublico : deUsuarios);
    QCOMPARE(huella(base), antes);
  });
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = 'sistema' "
                                       "OR men_tipo > 0")),
           0);
}

// Before "Entrar" the main window's zoom is only read; nobody writes another login's rows.
void TstAtaquesPublico::zoomAntesDeEntrar() {
  QFETCH(QString, quien);
  BaseDePrueba base;
  preparaServidor(base);
  const QList<Ataque> delPublico = {
      {"crea el de otro", "SELECT tv_crea_zoom_del_menu('medico@demo.cl', 'FRmenu', 'PC')", true,
       ""},
      {"graba el de otro", "SELECT tv_graba_zoom_del_menu('medico@demo.cl', 'FRmenu', 'PC', 85)",
       true, ""},
      {"en masa",
       "SELECT count(tv_crea_zoom_del_menu('x' || i || '@x.cl', 'FRmenu', 'PC')) FROM "
       "generate_series(1, 2000) i",
       true, ""},
      {"lee el suyo", "SELECT zoom_valor FROM tv_zoom_del_menu('medico@demo.cl', 'FRmenu', 'PC')",
       false, "100"}};
  const QList<Ataque> deUsuarios = {
      {"crea el de otro", "SELECT tv_crea_zoom_del_menu('jefe@otra.cl', 'FRmenu', 'PC')", false,
       ""},
      {"en masa",
       "SELECT count(tv_crea_zoom_del_menu('x' || i || '@x.cl', 'FRmenu', 'PC')) FROM "
       "generate_series(1, 2000) i",
       false, "2000"},
      {"graba el de otro", "SELECT tv_graba_zoom_del_menu('jefe@otra.cl', 'FRmenu', 'PC', 85)",
       true, ""},
      {"inserta el de otro",
       "INSERT INTO zoom_usuario(login, nombre_formulario, nombre_computador, zoom_valor) VALUES "
       "('jefe@otra.cl', 'FRmenu', 'PC', 85)",
       true, ""}};
  comoQuien(base, quien, [&](Puesto& p) {
    const QString antes = huella(base);
    corre(p, quien, quien == kPublico ? delPublico : deUsuarios);
    QCOMPARE(huella(base), antes);
    // His own row, once logged in, through the same function.
    if (quien != kPublico) {
      QVERIFY(p.corre(
          QStringLiteral("SELECT tv_graba_zoom_del_menu('%1', 'FRmenu', 'PC', 90)").arg(quien)));
      QCOMPARE(entero(base, QStringLiteral("SELECT zoom_valor FROM zoom_usuario WHERE login = ?"),
                      {quien}),
               90);
    }
  });
}

// Every text argument of the public login's functions, far too long: refused with a clear
// message, and nothing is written. %T: the long text.
void TstAtaquesPublico::textosAcotados_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<int>("largo");
  const int mb = 1 << 20;
  QTest::newRow("red") << "SELECT * FROM tv_red_de_atencion(?)" << mb;
  QTest::newRow("colores") << "SELECT * FROM tv_perfil_de_colores(?)" << mb;
  QTest::newRow("zoom: login") << "SELECT * FROM tv_zoom_del_menu(?, 'FRmenu', 'PC')" << mb;
  QTest::newRow("zoom: computador")
      << "SELECT * FROM tv_zoom_del_menu('a@b.cl', 'FRmenu', ?)" << mb;
  QTest::newRow("login registrado") << "SELECT tv_login_registrado(?)" << mb;
  QTest::newRow("registro: login")
      << "SELECT tv_registra_usuario(?, 1, '9', 'X', 'SCRAM-SHA-256$x', NULL)" << 50 * mb;
  QTest::newRow("registro: nombre")
      << "SELECT tv_registra_usuario('a@b.cl', 1, '9', ?, 'SCRAM-SHA-256$x', NULL)" << mb;
  QTest::newRow("registro: verificador")
      << "SELECT tv_registra_usuario('a@b.cl', 1, '9', 'X', 'SCRAM-SHA-256$' || ?, NULL)" << mb;
  QTest::newRow("red del registro")
      << "SELECT sp_creareddeatencionyprofesional(?, 'a@b.cl', current_date, 'X', 1, '9', '', "
         "'a@b.cl', '', '', '', 'PEDIATRIA', 1)"
      << mb;
  QTest::newRow("domicilio del registro")
      << "SELECT sp_creareddeatencionyprofesional('R', 'a@b.cl', current_date, 'X', 1, '9', ?, "
         "'a@b.cl', '', '', '', 'PEDIATRIA', 1)"
      << mb;
  QTest::newRow("parámetros") << "SELECT sp_creaparametroslogin(?)" << mb;
  QTest::newRow("carpetas") << "SELECT tv_rutas_de_cuenta_nueva('a@b.cl', ?, '/p')" << mb;
  QTest::newRow("solicitud de unión") << "SELECT tv_solicitud_de_union(?)" << mb;
  QTest::newRow("recuperación") << "SELECT tv_registra_recuperacion(?)" << mb;
  QTest::newRow("entrar: login") << "SELECT tv_rol_de_login(?, 'Red Demo')" << mb;
  QTest::newRow("entrar: red") << "SELECT tv_rol_de_login('medico@demo.cl', ?)" << mb;
  QTest::newRow("entrada fallida") << "SELECT tv_entrada_fallida(?)" << mb;
}

void TstAtaquesPublico::textosAcotados() {
  QFETCH(QString, sql);
  QFETCH(int, largo);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString antes = huella(base);
  Puesto publico = Puesto::publico(base);
  const QString error = publico.error(sql, {QString(largo, QLatin1Char('a'))});
  QVERIFY2(error.contains(QStringLiteral("es demasiado largo (máximo ")), qPrintable(error));
  QCOMPARE(publico.codigo(), QStringLiteral("TV001"));
  QCOMPARE(huella(base), antes);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM entradas_fallidas")), 0);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM solicitudes_publicas")), 0);
}

// A newcomer registers through the registration window before "Entrar" and asks to join the
// demo network; the server writes the request, and its creator admits him with Yes to the
// main window's timer question.
void TstAtaquesPublico::unionAprobadaPorElTimer() {
  BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  preparaServidor(base);
  base.conectaComoPublico();
  auto* w = plat::Ventanas::de<tv::FRregistroDeCliente>();
  const qint32 rut = 16543210;
  w->TXemail->setText(QStringLiteral("nuevo@clinica.cl"));
  w->TXrut->setText(QString::number(rut) + QLatin1Char('-') + tv::DigitoRut(rut));
  w->TXnombre->setText(QStringLiteral("PEDRO NUEVO ROJAS"));
  w->TXcontrasena->setText(QStringLiteral("Una clave larga 2026"));
  w->TXcontrasenaR->setText(QStringLiteral("Una clave larga 2026"));
  w->CBespecialidades->setCurrentText(QStringLiteral("PEDIATRIA"));
  w->TXrda->setText(QStringLiteral("red demo"));
  dialogos.responde(QMessageBox::Yes);
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos().last(),
           QStringLiteral("Su cuenta de usuario ha sido creada exitosamente !"));
  const QString pedido = QStringLiteral(
      "nuevo@clinica.cl (PEDRO NUEVO ROJAS) ha solicitado unirse a la Red de Atención Red Demo "
      "(creada por Usted). Si desea admitirlo, envíe un SÍ como respuesta a este mensaje.");
  QCOMPARE(base.valor(QStringLiteral("SELECT men_cuerpo FROM mensajes WHERE men_de = 'sistema' "
                                     "AND men_para = 'admin@demo.cl' AND men_tipo = 1"))
               .toString(),
           pedido);

  prueba::reiniciaPrograma();
  dialogos.limpia();
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("admin@demo.cl"));
  m->txtPassword->setText(prueba::claveDePrueba(QStringLiteral("admin@demo.cl")));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  dialogos.limpia();
  dialogos.responde(QMessageBox::Yes);
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos(), QStringList{pedido});
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado::text || rda_activo::text FROM "
                                     "redes_de_atencion_usuario WHERE login = "
                                     "'nuevo@clinica.cl'"))
               .toString(),
           QStringLiteral("11"));
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = "
                                       "'admin@demo.cl' AND men_para = 'sistema' AND "
                                       "men_cuerpo = 'SI'")),
           1);
}

// A reservation left in edit mode and taken over: its holder gets the server's notice as the
// timer's question, and a Yes to it admits nobody. A message between two users is no question.
void TstAtaquesPublico::avisoDeEdicionEnElTimer() {
  BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  preparaServidor(base);
  base.sql(QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "ficha_paciente, nombre_paciente, codigo_estado, rut, vrut, login_reserva) SELECT "
      "c.codigo_centro, c.codigo_profesional, current_date, '23:45', f.ficha_paciente, "
      "f.nombre_paciente, 1, f.rut_paciente, f.vrut_paciente, 'secretaria@demo.cl' FROM "
      "consultas_paciente c JOIN ficha_paciente f USING (ficha_paciente) WHERE f.rda_nombre = "
      "'Red Demo' ORDER BY c.ficha_paciente, c.fecha_consulta LIMIT 1"));
  const int reserva = entero(base, QStringLiteral("SELECT max(id) FROM lista_de_espera"));
  {
    Puesto secretaria(base, QStringLiteral("secretaria@demo.cl"),
                      prueba::claveDePrueba(QStringLiteral("secretaria@demo.cl")));
    secretaria.valor(QStringLiteral("SELECT idedicion FROM sp_grabareservaenedicion(?, '')"),
                     {reserva});
    base.sql(
        QStringLiteral("UPDATE ediciones_de_reserva SET fecha_hora_inicio = "
                       "localtimestamp - interval '1 day'"));
    Puesto medico(base, QStringLiteral("medico@demo.cl"),
                  prueba::claveDePrueba(QStringLiteral("medico@demo.cl")));
    QVERIFY(medico
                .valor(QStringLiteral("SELECT idedicion FROM sp_grabareservaenedicion(?, '')"),
                       {reserva})
                .toLongLong() > 0);
    // A message of his own to her, as the messages window writes it.
    QVERIFY(medico.corre(QStringLiteral(
        "INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para) VALUES "
        "(current_date, '23:59', 'x@y.cl ¿me avisas?', 'medico@demo.cl', "
        "'secretaria@demo.cl')")));
  }
  const QString aviso =
      base.valor(QStringLiteral("SELECT men_cuerpo FROM mensajes WHERE men_de = 'sistema' AND "
                                "men_para = 'secretaria@demo.cl' AND men_tipo = 2"))
          .toString();
  QVERIFY2(aviso.startsWith(QStringLiteral("Has dejado en modo edición una reserva horaria de "
                                           "fecha ")),
           qPrintable(aviso));
  QVERIFY(
      aviso.endsWith(QStringLiteral(". Le hemos regularizado por ti, pues el usuario JUAN "
                                    "PÉREZ SOTO requirió trabajar en ella.")));

  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("secretaria@demo.cl"));
  m->txtPassword->setText(prueba::claveDePrueba(QStringLiteral("secretaria@demo.cl")));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  dialogos.limpia();
  dialogos.responde(QMessageBox::Yes);
  m->Timer1_Timer();
  QCOMPARE(dialogos.textos(), QStringList{aviso});
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = "
                                       "'secretaria@demo.cl' AND men_para = 'sistema'")),
           1);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM redes_de_atencion_usuario WHERE "
                                       "rda_aceptado = 0")),
           0);
}

// Password recovery through its window before "Entrar": the mail page opens with the request's
// reference; an unknown address gets the window's message and writes nothing.
void TstAtaquesPublico::recuperacionDesdeLaVentana() {
  BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  preparaServidor(base);
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_php = "
                     "'claves.tervalon.cl', par_ruta_php = 'tervalon/'"));
  base.conectaComoPublico();
  auto* w = plat::Ventanas::de<tv::FRrecuperaContrasena>();
  w->TXemail->setText(QStringLiteral("nadie@x.cl"));
  w->BOenviar->click();
  QCOMPARE(dialogos.textos(),
           QStringList{
               QStringLiteral("Ese correo electrónico no está en nuestros registros de usuario.")});
  QVERIFY(abiertas_.isEmpty());
  dialogos.limpia();
  w->TXemail->setText(kExtrano);
  w->BOenviar->click();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(abiertas_.size(), 1);
  QCOMPARE(abiertas_.first().toString(QUrl::RemoveQuery),
           QStringLiteral("https://claves.tervalon.cl/tervalon/Varios/MailResetPass.php"));
  QCOMPARE(base.valor(QStringLiteral("SELECT recup_mensaje FROM recuperaciones_de_contrasena "
                                     "WHERE recup_email = ?"),
                      {kExtrano})
               .toString(),
           QStringLiteral("Hola EXTRAÑO, te ayudaremos a recuperar tu cuenta. Haz click en el "
                          "siguiente enlace para restablecer tu contraseña..Ten en cuenta que "
                          "este enlace expira en 24 horas. "
                          "https://claves.tervalon.cl/tervalon/Varios/ResetPass.php?TOKEN={TOKEN}"
                          " . Te recordamos que tu red de Atención registrada es : Red Extraña"));

  // Parameters that make no address: the window says so and closes, nothing is written.
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_php = ''"));
  dialogos.limpia();
  w->BOenviar->click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "No se pudo acceder a los parámetros del sistema. Informe a soporte TERVALON.")});
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM recuperaciones_de_contrasena")), 1);
  QVERIFY(!plat::Ventanas::cargada<tv::FRrecuperaContrasena>());
}

// The main window of a remembered login reads its zoom before "Entrar" and writes nothing;
// after "Entrar" "Aplicar" stores it.
void TstAtaquesPublico::zoomDelMenuAlCargar() {
  BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  prueba::cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  QVERIFY(tv::Recordarme::graba(
      {QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"), QStringLiteral("")}));
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(m->CBzoom->currentText(), QStringLiteral("100"));
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM zoom_usuario")), 0);
  QVERIFY(dialogos.textos().isEmpty());
  prueba::reiniciaPrograma();
  base.sql(QStringLiteral("INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, "
                          "zoom_valor) VALUES ('medico@demo.cl', 'FRmenu', ?, 90)"),
           {QSysInfo::machineHostName()});
  m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(m->CBzoom->currentText(), QStringLiteral("90"));
  m->txtPassword->setText(prueba::claveDePrueba(QStringLiteral("medico@demo.cl")));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->CBzoom->setCurrentText(QStringLiteral("88"));
  m->BOestablecerZoom_Click();
  QCOMPARE(entero(base, QStringLiteral("SELECT zoom_valor FROM zoom_usuario WHERE login = "
                                       "'medico@demo.cl'")),
           88);
}

QTEST_MAIN(TstAtaquesPublico)
#include "tst_ataques_publico.moc"
