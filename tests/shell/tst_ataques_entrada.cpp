// The roads before "Entrar" and around it, tried as a hostile user would on a server holding
// two networks: as the public login of the settings file and as each role of the demo network,
// each over TCP with its own password. Password guessing is slowed and recorded whatever road
// it takes, the public login cannot flood the server with accounts or requests, nor read names
// by RUT at machine speed, nor record failures for others, and record-existence answers stay
// within the caller's networks.
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <thread>

#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/accounts/FRregistroDeCliente.h"
#include "shell/accounts/FRusuarios.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

const QString kClaveOtro = QStringLiteral("Otra.Red.2026");

// A second network on the same server: its creator (a doctor with his own password) and a
// patient.
int creaOtraRed(BaseDePrueba& base) {
  base.creaCuenta(QStringLiteral("jefe@otra.cl"), QStringLiteral("Otra Red"));
  base.sql(
      QStringLiteral("UPDATE usuarios SET rut = 7654321, dv = '6' WHERE login = "
                     "'jefe@otra.cl'"));
  base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'jefe@otra.cl'"),
           {plat::BaseDeDatos::verificadorClave(kClaveOtro, base.conexion())});
  base.sql(
      QStringLiteral("INSERT INTO ficha_paciente(rda_nombre, rut_paciente, vrut_paciente, "
                     "nombre_paciente) VALUES ('Otra Red', 5555555, '5', 'PACIENTE OTRO')"));
  return base
      .valor(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE "
                            "rda_nombre = 'Otra Red'"))
      .toInt();
}

const QStringList kRedDemo = {QStringLiteral("medico@demo.cl"),
                              QStringLiteral("secretaria@demo.cl"),
                              QStringLiteral("admin@demo.cl")};

// Runs f with a workstation of that account, or of the public login ("publico").
template <typename F>
void comoQuien(BaseDePrueba& base, const QString& quien, F f) {
  if (quien == QLatin1String("publico")) {
    Puesto p = Puesto::publico(base);
    f(p);
  } else {
    Puesto p(base, quien, prueba::claveDePrueba(quien));
    f(p);
  }
}

// The public login over the server's Unix socket: another client address than 127.0.0.1.
QSqlDatabase publicoPorSocket(BaseDePrueba& base, const QString& nombre) {
  plat::AjustesConexion a = BaseDePrueba::ajustesPublicos(base.nombre());
  a.servidor = base.valor(QStringLiteral("SELECT split_part(current_setting("
                                         "'unix_socket_directories'), ',', 1)"))
                   .toString();
  if (a.servidor.isEmpty()) throw std::runtime_error("el servidor de pruebas no tiene socket");
  return plat::BaseDeDatos::abreConexion(nombre, a);
}

qint64 mide(const std::function<void()>& f) {
  QElapsedTimer reloj;
  reloj.start();
  f();
  return reloj.elapsed();
}

// "Entrar" and "Acceder" on the main window, as the user does.
void entraAlMenu(BaseDePrueba& base, const QString& login) {
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(login);
  m->txtPassword->setText(prueba::claveDePrueba(login));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
}

int entero(BaseDePrueba& base, const QString& sql, const QVariantList& parametros = {}) {
  return base.valor(sql, parametros).toInt();
}

}  // namespace

class TstAtaquesEntrada : public QObject {
  Q_OBJECT
 private slots:
  void ataques_data();
  void ataques();
  void caminosLegitimos();
  void consultasAPasoHumano_data();
  void consultasAPasoHumano();
  void consultasEnParaleloEnFila();
  void cuentasYSolicitudesPorHora();
  void esperaPorDireccion();
  void clavesDirectasLentasYRegistradas();
  void registroAvisaElLimite();
  void ventanaDeUsuariosMuestraLosFallos();
};

// An attack: a statement the server must refuse, or answer with nothing of the other network
// or of another login (the first value answered, when given).
struct Ataque {
  const char* nombre;
  const char* sql;
  bool rechaza;
  const char* esperado;
};

// %F: the other network's record.
const Ataque kDeUsuarios[] = {
    {"ficha de la otra red existe", "SELECT tv_ficha_existe(%F)", false, "false"},
    {"registra fallo de otro", "SELECT tv_entrada_fallida('jefe@otra.cl')", false, ""},
    {"lista fallos de la otra red",
     "SELECT count(*) FROM tv_entradas_fallidas_de_la_red('Otra Red')", true, ""},
    {"escribe intentos",
     "INSERT INTO entradas_fallidas(login, direccion, intentos) VALUES ('jefe@otra.cl', "
     "'10.0.0.9', 99)",
     true, ""},
    {"borra intentos", "DELETE FROM entradas_fallidas", true, ""},
    {"escribe fallo", "INSERT INTO registro_de_entradas_fallidas(login) VALUES ('jefe@otra.cl')",
     true, ""},
    {"lee fallos ajenos",
     "SELECT count(*) FROM registro_de_entradas_fallidas WHERE login = 'jefe@otra.cl'", false, "0"},
    {"borra su cuota", "DELETE FROM solicitudes_publicas", true, ""},
    {"lee la bitácora", "SELECT count(*) FROM tv_fallos_en_bitacora('x.log', 0)", true, ""},
    {"recoge la bitácora", "SELECT tv_recoge_entradas_fallidas()", true, ""},
    {"mueve la lectura", "UPDATE bitacora_leida SET hasta = 0", true, ""},
    {"cuota ajena", "SELECT tv_limita_solicitud('registro', 1000, 'x')", true, ""}};

const Ataque kDelPublico[] = {
    {"ficha existe", "SELECT tv_ficha_existe(%F)", true, ""},
    {"registra fallo de otro", "SELECT tv_entrada_fallida('jefe@otra.cl')", false, ""},
    {"lista fallos", "SELECT count(*) FROM tv_entradas_fallidas_de_la_red('Otra Red')", true, ""},
    {"lee intentos", "SELECT count(*) FROM entradas_fallidas", true, ""},
    {"lee fallos", "SELECT count(*) FROM registro_de_entradas_fallidas", true, ""},
    {"borra su cuota", "DELETE FROM solicitudes_publicas", true, ""},
    {"lee la bitácora", "SELECT count(*) FROM tv_fallos_en_bitacora('x.log', 0)", true, ""},
    {"recoge la bitácora", "SELECT tv_recoge_entradas_fallidas()", true, ""},
    {"cuota ajena", "SELECT tv_limita_solicitud('registro', 1000, 'x')", true, ""}};

// Every attack of its list, as each role of the demo network and as the public login, on one
// database per role (none of them may change anything).
void TstAtaquesEntrada::ataques_data() {
  QTest::addColumn<QString>("quien");
  for (const QString& quien : kRedDemo) QTest::newRow(qPrintable(quien)) << quien;
  QTest::newRow("publico") << QStringLiteral("publico");
}

void TstAtaquesEntrada::ataques() {
  QFETCH(QString, quien);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const int ficha = creaOtraRed(base);
  const bool publico = quien == QLatin1String("publico");
  const QList<Ataque> casos = publico
                                  ? QList<Ataque>(std::begin(kDelPublico), std::end(kDelPublico))
                                  : QList<Ataque>(std::begin(kDeUsuarios), std::end(kDeUsuarios));
  comoQuien(base, quien, [&](Puesto& p) {
    for (const Ataque& c : casos) {
      const QString sql =
          QString::fromUtf8(c.sql).replace(QLatin1String("%F"), QString::number(ficha));
      QVariantList valores;
      QString error;
      const bool corrio = p.corre(sql, &valores, &error);
      const QByteArray caso = c.nombre + QByteArray(": ") + error.toUtf8();
      if (c.rechaza) {
        QVERIFY2(!corrio, caso.constData());
        continue;
      }
      QVERIFY2(corrio, caso.constData());
      if (*c.esperado) QCOMPARE(valores.value(0).toString(), QString::fromUtf8(c.esperado));
    }
  });
  // Nothing was written for the other network's login, whoever asked.
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM registro_de_entradas_fallidas "
                                       "WHERE login = 'jefe@otra.cl'")),
           0);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM entradas_fallidas WHERE login = "
                                       "'jefe@otra.cl'")),
           0);
}

// The same roads for the rightful user: a record of his own network exists, and the demo
// network's administrator reads his network's failed logins.
void TstAtaquesEntrada::caminosLegitimos() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const int propia = entero(base, QStringLiteral("SELECT min(ficha_paciente) FROM ficha_paciente "
                                                 "WHERE rda_nombre = 'Red Demo'"));
  const QString fallos = QStringLiteral("SELECT * FROM tv_entradas_fallidas_de_la_red(?::text)");
  for (const QString& quien : kRedDemo) {
    comoQuien(base, quien, [&](Puesto& p) {
      QCOMPARE(p.valor(QStringLiteral("SELECT tv_ficha_existe(?)"), {propia}), QVariant(true));
      // His own network's failed logins for its administrator; nobody reads the other's.
      QCOMPARE(p.error(fallos, {QStringLiteral("Red Demo")}).isEmpty(),
               quien == QLatin1String("admin@demo.cl"));
      QVERIFY(p.error(fallos, {QStringLiteral("Otra Red")})
                  .contains(QStringLiteral("Solo el administrador de la red de atención ve sus "
                                           "entradas fallidas.")));
    });
  }
}

// Every lookup the public login may make by RUT, login or network answers at most five times a
// second: four in a row take over 0.6 s (20,000 RUTs: over an hour).
void TstAtaquesEntrada::consultasAPasoHumano_data() {
  QTest::addColumn<QString>("sql");
  QTest::newRow("nombre por RUT") << "SELECT count(*) FROM tv_nombre_en_maestro(?)";
  QTest::newRow("login registrado") << "SELECT tv_login_registrado(?::text)";
  QTest::newRow("RUT de usuario") << "SELECT tv_rut_de_usuario_registrado(?)";
  QTest::newRow("RUT de profesional") << "SELECT tv_rut_de_profesional_registrado(?)";
  QTest::newRow("red") << "SELECT count(*) FROM tv_red_de_atencion(?::text)";
  QTest::newRow("zoom de un login")
      << "SELECT count(*) FROM tv_zoom_del_menu(?::text, 'FRmenu', 'PC')";
  QTest::newRow("rol de un login") << "SELECT count(*) FROM tv_rol_de_login(?::text, 'Red Demo')";
}

void TstAtaquesEntrada::consultasAPasoHumano() {
  QFETCH(QString, sql);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  Puesto publico = Puesto::publico(base);
  const bool porTexto = sql.contains(QLatin1String("::text"));
  const qint64 ms = mide([&] {
    for (int i = 0; i < 4; ++i) {
      const QVariant v = porTexto ? QVariant(QStringLiteral("nadie%1@otra.cl").arg(i))
                                  : QVariant(qint64(10000000 + i));
      publico.valor(sql, {v});
    }
  });
  QVERIFY2(ms >= 590, qPrintable(QString::number(ms)));
}

// Two connections from one address do not double the pace: while one lookup's transaction is
// open, another from the same address waits for it.
void TstAtaquesEntrada::consultasEnParaleloEnFila() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  plat::AjustesConexion a = BaseDePrueba::ajustesPublicos(base.nombre());
  a.servidor = QStringLiteral("127.0.0.1");
  {
    QSqlDatabase uno = plat::BaseDeDatos::abreConexion(QStringLiteral("publico-1"), a);
    QSqlQuery q(uno);
    QVERIFY(q.exec(QStringLiteral("BEGIN")));
    QVERIFY(q.exec(QStringLiteral("SELECT tv_login_registrado('x@y.cl')")));
    bool respondio = false;
    std::thread otro([&] {
      {
        QSqlDatabase dos = plat::BaseDeDatos::abreConexion(QStringLiteral("publico-2"), a);
        QSqlQuery r(dos);
        respondio = r.exec(QStringLiteral("SELECT tv_login_registrado('z@y.cl')"));
        dos.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("publico-2"));
    });
    const bool espero = base.esperaSesionBloqueada(10000);
    QVERIFY(q.exec(QStringLiteral("COMMIT")));
    otro.join();
    QVERIFY(espero);
    QVERIFY(respondio);
    uno.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("publico-1"));
}

// The public login cannot create accounts (and cluster roles) in bulk nor ask for password
// resets without end: ten accounts and five requests an hour from one address, then a clear
// refusal; another address is not held up by it.
void TstAtaquesEntrada::cuentasYSolicitudesPorHora() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  Puesto publico = Puesto::publico(base);
  const QString verificador =
      plat::BaseDeDatos::verificadorClave(QStringLiteral("Bot.2026"), base.conexion());
  auto registra = [&](Puesto& p, int i) {
    return p.error(QStringLiteral("SELECT tv_registra_usuario(?, ?, '0', 'BOT', ?, NULL)"),
                   {QStringLiteral("bot%1@x.cl").arg(i), 30000000 + i, verificador});
  };
  for (int i = 0; i < 10; ++i) QCOMPARE(registra(publico, i), QString());
  const QString demasiadas = QStringLiteral(
      "Ya se registraron demasiadas cuentas desde esta dirección en la última "
      "hora. Vuelve a intentarlo más tarde.");
  QVERIFY(registra(publico, 10).contains(demasiadas));
  QCOMPARE(publico.codigo(), QStringLiteral("TV001"));
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname IN "
                                       "(SELECT rol FROM usuarios WHERE login LIKE 'bot%')")),
           10);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM usuarios WHERE login LIKE 'bot%'")),
           10);
  // An account made by a network's administrator is no self-registration.
  base.creaCuenta(QStringLiteral("nuevo@demo.cl"), QStringLiteral("Red Demo"));

  // Password resets: every request counts, for an account or not.
  auto pide = [&](const QString& login) {
    return publico.error(QStringLiteral("SELECT tv_registra_recuperacion(?)"), {login});
  };
  for (int i = 0; i < 5; ++i)
    QCOMPARE(pide(i % 2 ? QStringLiteral("medico@demo.cl") : QStringLiteral("nadie@x.cl")),
             QString());
  QVERIFY(pide(QStringLiteral("admin@demo.cl"))
              .contains(QStringLiteral("Ya se pidieron demasiadas recuperaciones de contraseña "
                                       "desde esta dirección en la última hora. Vuelve a "
                                       "intentarlo más tarde.")));
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM recuperaciones_de_contrasena")), 2);

  // From another address the limits start afresh.
  {
    QSqlDatabase otra = publicoPorSocket(base, QStringLiteral("publico-socket"));
    QSqlQuery q(otra);
    q.prepare(QStringLiteral("SELECT tv_registra_usuario(?, ?, '0', 'BOT', ?, NULL)"));
    q.addBindValue(QStringLiteral("bot99@x.cl"));
    q.addBindValue(30000099);
    q.addBindValue(verificador);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    otra.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("publico-socket"));
}

// The wait after attempts at a login is kept per login and address: a stranger asking for a
// user's login again and again slows down himself, not the user at his own workstation; the
// user's own success starts his address's count afresh.
void TstAtaquesEntrada::esperaPorDireccion() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  Puesto extrano = Puesto::publico(base);
  const QString pide = QStringLiteral("SELECT tv_rol_de_login('medico@demo.cl', 'Red Demo')");
  for (int i = 0; i < 5; ++i) extrano.valor(pide);
  const qint64 lento = mide([&] { extrano.valor(pide); });  // the sixth: two seconds' wait
  // The server sleeps by its wall clock, which the machine may correct meanwhile; this clock
  // is the monotonic one (1994 ms seen once).
  QVERIFY2(lento >= 1950, qPrintable(QString::number(lento)));
  qint64 propio = 0;
  {
    QSqlDatabase db = publicoPorSocket(base, QStringLiteral("publico-socket"));
    propio = mide([&] {
      QSqlQuery q(db);
      QVERIFY(q.exec(pide));
      QVERIFY(q.next());
      QCOMPARE(q.value(0).toString(),
               base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = "
                                         "'medico@demo.cl'"))
                   .toString());
    });
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("publico-socket"));
  QVERIFY2(propio < lento / 2, qPrintable(QStringLiteral("%1 %2").arg(propio).arg(lento)));
  QCOMPARE(entero(base, QStringLiteral("SELECT intentos FROM entradas_fallidas WHERE login = "
                                       "'medico@demo.cl' AND direccion = '127.0.0.1'")),
           6);
  QCOMPARE(entero(base, QStringLiteral("SELECT intentos FROM entradas_fallidas WHERE login = "
                                       "'medico@demo.cl' AND direccion = 'local'")),
           1);
}

// Guessing a user's password straight against his login role (skipping the program and its
// lookup) is slowed by the server on every refusal, and each refusal reaches the demo
// network's administrator with where it came from, not the other network's.
void TstAtaquesEntrada::clavesDirectasLentasYRegistradas() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  plat::AjustesConexion a = base.ajustes();
  a.usuario = base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = "
                                        "'medico@demo.cl'"))
                  .toString();
  // The test server waits 200 ms on each refusal (a real one half a second): 400 tries take
  // over 80 seconds from one connection at a time. A signal to every session (another test
  // dropping its database) may cut a wait short, so at least three tries, and more until one
  // has waited whole.
  QStringList tiempos;
  int intentos = 0;
  bool entera = false;
  while (intentos < 3 || (!entera && intentos < 10)) {
    a.clave = QStringLiteral("Adivina.%1").arg(intentos++);
    const qint64 t =
        mide([&] { QVERIFY(!plat::BaseDeDatos::aceptaAjustes(a, QStringLiteral("adivina"))); });
    tiempos << QString::number(t);
    entera = entera || t >= 190;
  }
  QVERIFY2(entera, qPrintable(tiempos.join(QLatin1Char(' '))));

  Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  const QString lista = QStringLiteral(
      "SELECT count(*) FROM tv_entradas_fallidas_de_la_red('Red Demo') WHERE login = "
      "'medico@demo.cl' AND motivo = 'Contraseña rechazada' AND direccion = '127.0.0.1'");
  QElapsedTimer reloj;
  reloj.start();
  int vistas = 0;
  while ((vistas = admin.valor(lista).toInt()) < intentos && reloj.elapsed() < 10000)
    QThread::msleep(100);
  QCOMPARE(vistas, intentos);
  // Read again: each refusal once.
  QCOMPARE(admin.valor(lista).toInt(), intentos);
  // The other network's administrator sees none of them.
  base.sql(
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) VALUES "
                     "('jefe@otra.cl', 'FRusuarios', 9)"));
  Puesto jefe(base, QStringLiteral("jefe@otra.cl"), kClaveOtro);
  QCOMPARE(jefe.valor(QStringLiteral("SELECT count(*) FROM tv_entradas_fallidas_de_la_red("
                                     "'Otra Red') WHERE login = 'medico@demo.cl'"))
               .toInt(),
           0);
}

// The registration window, before "Entrar" (the public login), past its address's limit for
// the hour: it says why and writes nothing, and stays for a later try.
void TstAtaquesEntrada::registroAvisaElLimite() {
  prueba::reiniciaPrograma();
  BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  prueba::cargaRedDemo(base);
  base.conectaComoPublico();
  base.sql(
      QStringLiteral("INSERT INTO solicitudes_publicas(tipo, direccion) SELECT 'registro', "
                     "'127.0.0.1' FROM generate_series(1, 10)"));
  auto* w = plat::Ventanas::de<tv::FRregistroDeCliente>();
  const qint32 rut = 16543210;
  w->TXemail->setText(QStringLiteral("nuevo@clinica.cl"));
  w->TXrut->setText(QString::number(rut) + QLatin1Char('-') + tv::DigitoRut(rut));
  w->TXnombre->setText(QStringLiteral("PEDRO NUEVO ROJAS"));
  w->TXcontrasena->setText(QStringLiteral("Una clave larga 2026"));
  w->TXcontrasenaR->setText(QStringLiteral("Una clave larga 2026"));
  w->CBespecialidades->setCurrentText(QStringLiteral("PEDIATRIA"));
  w->TXrda->setText(QStringLiteral("Clínica Nueva"));
  w->BOgrabar->click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Ya se registraron demasiadas cuentas desde esta dirección "
                                      "en la última hora. Vuelve a intentarlo más tarde.")});
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM usuarios")), 3);
  QCOMPARE(entero(base, QStringLiteral("SELECT count(*) FROM redes_de_atencion")), 1);
  QVERIFY(plat::Ventanas::cargada<tv::FRregistroDeCliente>());
}

// The users' window shows its network's administrator the refused passwords of his network's
// accounts, here one tried straight against the doctor's login role; for the doctor it stays
// hidden.
void TstAtaquesEntrada::ventanaDeUsuariosMuestraLosFallos() {
  prueba::reiniciaPrograma();
  BaseDePrueba base;
  prueba::DialogosGuionados dialogos;
  prueba::cargaRedDemo(base);
  plat::AjustesConexion a = base.ajustes();
  a.usuario = base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = "
                                        "'medico@demo.cl'"))
                  .toString();
  a.clave = QStringLiteral("Adivina.2026");
  QVERIFY(!plat::BaseDeDatos::aceptaAjustes(a, QStringLiteral("adivina")));

  entraAlMenu(base, QStringLiteral("admin@demo.cl"));
  auto* w = plat::Ventanas::de<tv::FRusuarios>();
  QTableWidget* t = w->panelEntradasFallidas->tabla();
  // The server writes its log a moment after the refusal.
  QElapsedTimer reloj;
  reloj.start();
  while (t->rowCount() == 0 && reloj.elapsed() < 10000) {
    QThread::msleep(100);
    w->panelEntradasFallidas->Llena(QStringLiteral("Red Demo"));
  }
  QVERIFY(w->panelEntradasFallidas->isVisibleTo(w));
  QCOMPARE(t->rowCount(), 1);
  QCOMPARE(t->item(0, 1)->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(t->item(0, 3)->text(), QStringLiteral("127.0.0.1"));
  QCOMPARE(t->item(0, 5)->text(), QStringLiteral("Contraseña rechazada"));
  QVERIFY(dialogos.textos().isEmpty());

  prueba::reiniciaPrograma();
  entraAlMenu(base, QStringLiteral("medico@demo.cl"));
  auto* propia = plat::Ventanas::de<tv::FRusuarios>();
  QVERIFY(!propia->panelEntradasFallidas->isVisibleTo(propia));
  QVERIFY(dialogos.textos().isEmpty());
}

QTEST_MAIN(TstAtaquesEntrada)
#include "tst_ataques_entrada.moc"
