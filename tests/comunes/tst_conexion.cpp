/*
 * Runs the program's connection and retry code against real database servers and checks what the
 * user is told, how often the work runs and which rows remain. A connection test points the
 * program at a server, connects it, and hands ConReintento a lambda that counts its own passes.
 * The outcome is then read from the session's connection fields, from the recorded dialogs and
 * from the tables. Some tests stop and restart a cluster of their own; others cut sessions on a
 * test database or raise errors. Session and settings are global to the process, so init resets
 * the program before each test.
 */
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/ClusterPropio.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using plat::BaseDeDatos;

namespace {
// Compared whole, and also the cue on which two tests restart their cluster: if this text and the
// program's differ, the server stays down and those tests fail.
const QString kMensajeRed = QStringLiteral(
    "Se ha producido un error de conexión NO atribuible al sistema sino a tu Red interna o "
    "conexión Internet (40002)");

// The closing message of the limit test, where the seventh handled loss ends the program.
const QString kFin =
    QStringLiteral("Se hicieron 7 intentos infructuosos de conexión. Revisa tu red y cortafuego.");

// A statement that ends its own session on the server (the connection is lost under it).
const QString kCortaSesion =
    QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid()), pg_sleep(10)");

// Points the program's settings file at a server.
void usaServidor(QTemporaryDir& dir, const plat::AjustesConexion& a) {
  // The file lives in the caller's temporary directory, which therefore has to outlast every
  // connection the test makes.
  const QString ruta = dir.filePath(QStringLiteral("tervalon.ini"));
  // QVERIFY returns from this helper alone: if the write fails, the variable keeps its former
  // value and the calling test still goes on.
  QVERIFY(a.escribe(ruta, nullptr));
  // The variable belongs to the process and stays set after the test, so a test that connects
  // through it must set it again first.
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
}
}  // namespace

class TstConexion : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before every test function and before every data row, so counters and
  // connection state do not carry over.
  void init() { reiniciaPrograma(); }
  void reconexionRepiteElTrabajoUnaSolaVez();
  void tresIntentosFallidos();
  void septimoErrorTerminaElPrograma();
  void reconexionConfirmadaReiniciaLaCuenta();
  void errorDeSentenciaSeMuestraUnaVez_data();
  void errorDeSentenciaSeMuestraUnaVez();
  void errorQueNoEsDeBaseTerminaSinReconectar();
  void sinConexionNuncaAbiertaTermina();
  void trabajoAnidadoLoRepiteElExterior();
  void escribirLaConexionGuardaLosDemasGrupos();
};

void TstConexion::reconexionRepiteElTrabajoUnaSolaVez() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  usaServidor(dir, cluster.ajustesDelPrograma());
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OK"));
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TABLE t(x int)"));

  // The server comes back while the user reads the network message.
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje& m) {
    // This runs while the message is being shown, before the program tries to reconnect. Without
    // the restart here the attempts would find no server, as in tresIntentosFallidos.
    if (m.texto == kMensajeRed) cluster.inicia();
  });
  int pasadas = 0;
  const bool ok = tv::ConReintento([&] {
    ++pasadas;
    // The value written is the pass number, so the row left at the end tells which pass was
    // committed.
    BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (?)"), {pasadas});
    // Stopped after the insert and only on pass 1: the transaction is already open, the next
    // statement finds the server gone, and row 1 is lost with it. Pass 2 inserts 2 and commits.
    if (pasadas == 1) cluster.detiene();
    BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM t"));
  });
  QVERIFY(ok);
  QCOMPARE(pasadas, 2);
  QCOMPARE(dialogos.textos(), QStringList{kMensajeRed});
  // Reconnected and confirmed by the work that then succeeded: the count starts again.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OK"));
  // The first pass's insert did not survive: the work wrote once.
  const auto filas = BaseDeDatos::consulta(QStringLiteral("SELECT x FROM t"));
  QCOMPARE(filas.size(), 1);
  QCOMPARE(filas.valor(QStringLiteral("x")).toInt(), 2);
}

void TstConexion::tresIntentosFallidos() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  usaServidor(dir, cluster.ajustesDelPrograma());
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  // One attempt was enough while the server was up; the same field reads 3 below, once it is down.
  QCOMPARE(tv::sesion().conexion.intentosUltimaConexion, 1);
  // Kept only for its name, to show later that a failed connection does not replace the one in
  // use.
  const QSqlDatabase antes = BaseDeDatos::conexion();
  cluster.detiene();

  tv::ConectaBaseDeDatos();
  // An empty state, not an error text, is how a failed connection shows; the call itself returns
  // normally after its three attempts.
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QString());
  QCOMPARE(tv::sesion().conexion.intentosUltimaConexion, 3);
  // The previous connection stays in place.
  QVERIFY(BaseDeDatos::hayConexion());
  QCOMPARE(BaseDeDatos::conexion().connectionName(), antes.connectionName());

  // A protected work whose reconnection fails is left undone; its caller goes on.
  int pasadas = 0;
  const bool ok = tv::ConReintento([&] {
    ++pasadas;
    BaseDeDatos::escalar(QStringLiteral("SELECT 1"));
  });
  QVERIFY(!ok);
  QCOMPARE(pasadas, 0);  // its transaction could not even begin on the dead connection
  QCOMPARE(dialogos.textos(), QStringList{kMensajeRed});
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QString());
  // This counts handled losses, not attempts to connect: the direct call above tried three times
  // and added nothing, and the one loss met by ConReintento makes it 1.
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(1));
}

void TstConexion::septimoErrorTerminaElPrograma() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  // The session is lost on every pass: message, reconnection and a new pass each time, until
  // the seventh handled loss ends the program although each reconnection succeeded.
  int pasadas = 0;
  // The result holds a value only if the program ended inside the lambda, so has_value() tells an
  // ending from a normal return.
  const auto fin = terminaElPrograma([&] {
    tv::ConReintento([&] {
      ++pasadas;
      // The transaction opens normally and the session dies inside the work, so every pass is
      // counted. The sleep keeps the statement running until the termination takes effect. As no
      // pass ever succeeds, nothing resets the count and it climbs from 1 to 7.
      BaseDeDatos::consulta(kCortaSesion);
    });
  });
  QVERIFY(fin.has_value());
  QCOMPARE(pasadas, 7);
  const QStringList textos = dialogos.textos();
  // Seven network messages, one for each loss, plus the closing one.
  QCOMPARE(textos.size(), 8);
  QCOMPARE(textos.count(kMensajeRed), 7);
  QCOMPARE(textos.last(), kFin);
  QCOMPARE(dialogos.mensajes().last().titulo, plat::Dialogos::tituloPrograma());
}

void TstConexion::reconexionConfirmadaReiniciaLaCuenta() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  // Ten losses in a run, each followed by a reconnection and a statement that goes through:
  // the program never reaches its limit.
  const auto fin = terminaElPrograma([&] {
    for (int i = 1; i <= 10; ++i) {
      // Cut from outside before the work starts, so the loss is met when the transaction begins
      // and the lambda runs only after the reconnection.
      base.cortaSesionesDelPrograma();
      int pasadas = 0;
      QVERIFY(tv::ConReintento([&] {
        ++pasadas;
        BaseDeDatos::escalar(QStringLiteral("SELECT 1"));
      }));
      QCOMPARE(pasadas, 1);  // its transaction could not begin on the lost session
      QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
    }
  });
  QVERIFY(!fin.has_value());
  // Ten messages is more than the limit of seven, and none is the closing one, because each
  // success set the count back to 0.
  QCOMPARE(dialogos.textos(), QStringList(10, kMensajeRed));

  // Losses with no statement through in between still add up.
  dialogos.limpia();
  for (int i = 1; i <= 3; ++i) {
    // The handler is called directly with an error built by hand. It reconnects but no work
    // follows to confirm it, so three calls leave the count at 3.
    tv::ManejaErrorDeConexion(plat::ErrorPrograma(plat::kErrorBaseDeDatos,
                                                  QStringLiteral("sesión terminada"),
                                                  QStringLiteral("57P01"), {}, true));
  }
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(3));
  // A single work that succeeds clears all three at once.
  QVERIFY(tv::ConReintento([] { BaseDeDatos::escalar(QStringLiteral("SELECT 1")); }));
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
}

void TstConexion::errorDeSentenciaSeMuestraUnaVez_data() {
  QTest::addColumn<QString>("preparacion");
  QTest::addColumn<QString>("sentencia");
  QTest::addColumn<QString>("mensaje");
  // One preparation serves every row: a table with UNIQUE and CHECK, a trigger that raises under
  // the same error code as a CHECK, and two functions that raise, one with its own code TV001 and
  // one with the default.
  const QString tabla = QStringLiteral(
      "CREATE TABLE t(x int UNIQUE CHECK (x < 100)); INSERT INTO t VALUES (1); "
      "CREATE FUNCTION regla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.x = 50 "
      "THEN RAISE EXCEPTION USING ERRCODE = 'check_violation', MESSAGE = 'el 50 no se "
      "admite'; END IF; RETURN NEW; END $$; "
      "CREATE TRIGGER regla BEFORE INSERT ON t FOR EACH ROW EXECUTE FUNCTION regla(); "
      "CREATE FUNCTION rechaza() RETURNS void LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
      "USING ERRCODE = 'TV001', MESSAGE = 'La regla de la base dice que no.'; END $$; "
      "CREATE FUNCTION falla() RETURNS void LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
      "'no se puede ahora'; END $$");
  // The preparation already inserted 1, so this breaks UNIQUE.
  QTest::newRow("única") << tabla << "INSERT INTO t VALUES (1)"
                         << "No se pudo grabar: ya existe un registro con esos mismos datos.";
  // 500 passes the trigger, which objects only to 50, and then fails CHECK (x < 100). The user
  // gets a general sentence rather than the server's text.
  QTest::newRow("verificación del esquema")
      << tabla << "INSERT INTO t VALUES (500)"
      << "No se pudo grabar: un dato no cumple las reglas de la base de datos.";
  // 50 satisfies the CHECK, so the refusal comes from the trigger. The error code is the same as
  // in the row above, yet here the raised text itself is shown.
  QTest::newRow("verificación de un disparador") << tabla << "INSERT INTO t VALUES (50)"
                                                 << "No se pudo grabar: el 50 no se admite.";
  QTest::newRow("mensaje levantado") << tabla << "SELECT falla()"
                                     << "No se pudo grabar: no se puede ahora.";
  // With code TV001 the raised text is the whole message, without the "No se pudo grabar" opening
  // that the default code gets.
  QTest::newRow("regla de la base") << tabla << "SELECT rechaza()"
                                    << "La regla de la base dice que no.";
  QTest::newRow("valor con otro formato")
      << tabla << "SELECT 'doce'::integer"
      << "No se pudo grabar: un valor no tiene el formato esperado.";
  // An error with no sentence of its own is told with its code, here PostgreSQL's 42P01 for an
  // undefined table.
  QTest::newRow("tabla que no existe")
      << tabla << "SELECT * FROM tabla_que_no_existe"
      << "No se pudo completar la operación: la base de datos la rechazó (código 42P01). Lo "
         "que escribiste sigue en pantalla; si se repite, informa a soporte.";
}

void TstConexion::errorDeSentenciaSeMuestraUnaVez() {
  QFETCH(QString, preparacion);
  QFETCH(QString, sentencia);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  base.sql(preparacion);
  // The program works as a user's own login role, with what the test's objects grant it.
  base.sql(
      QStringLiteral("GRANT SELECT, INSERT ON t TO tv_usuarios; "
                     "GRANT EXECUTE ON FUNCTION falla(), rechaza() TO tv_usuarios"));
  // The account comes before conectaPrograma, which connects the program under that same address.
  base.creaCuenta(QStringLiteral("conexion@prueba.cl"));
  base.conectaPrograma(QStringLiteral("conexion@prueba.cl"));
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  const QString conexion = BaseDeDatos::conexion().connectionName();
  int pasadas = 0;
  // Starts as true so that the false checked below can only have come from ConReintento.
  bool ok = true;
  const auto fin = terminaElPrograma([&] {
    ok = tv::ConReintento([&] {
      ++pasadas;
      // 7 breaks no rule of the table, so the row's own statement is the one that fails, and the
      // absence of 7 afterwards proves the rollback.
      BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (7)"));
      BaseDeDatos::consulta(sentencia);
    });
  });
  // Told once, given up, the program goes on on the same connection, nothing counted.
  QVERIFY(!fin.has_value());
  QVERIFY(!ok);
  QCOMPARE(pasadas, 1);
  QCOMPARE(dialogos.textos().size(), 1);
  QCOMPARE(dialogos.textos().first(), mensaje);
  QCOMPARE(tv::sesion().conexion.gIntentosReconexion, qint16(0));
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OK"));
  QCOMPARE(BaseDeDatos::conexion().connectionName(), conexion);
  // The work's first statement went back with it.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM t WHERE x = 7")).toInt(), 0);
  // The failed transaction must be closed by now, or the server would refuse this insert on the
  // same connection.
  QVERIFY(
      tv::ConReintento([] { BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (8)")); }));
}

void TstConexion::errorQueNoEsDeBaseTerminaSinReconectar() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  const QString conexion = BaseDeDatos::conexion().connectionName();
  int pasadas = 0;
  const auto fin = terminaElPrograma([&] {
    tv::ConReintento([&] {
      ++pasadas;
      // Thrown inside the work with the connection healthy: what sends it to the ending instead of
      // a retry is the kind of error, not the state of the server.
      throw plat::ErrorPrograma(plat::kErrorArchivo, QStringLiteral("carpeta"));
    });
  });
  QVERIFY(fin.has_value());
  QCOMPARE(pasadas, 1);
  // This is the only message, so the network one was not shown first.
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Error de conectividad Internet, al parece un problema de "
                                      "latencia o un cortafuego demasiado riguroso. 75")});
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OUT"));
  QCOMPARE(BaseDeDatos::conexion().connectionName(), conexion);  // no reconnection
}

void TstConexion::sinConexionNuncaAbiertaTermina() {
  DialogosGuionados dialogos;
  QTemporaryDir dir;
  plat::AjustesConexion a;
  a.servidor = QStringLiteral("127.0.0.1");
  a.puerto = 1;  // nothing listens there
  usaServidor(dir, a);
  tv::ConectaBaseDeDatos();
  // Failing to connect at startup does not end the program by itself; that happens when work is
  // first attempted.
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QString());
  QCOMPARE(tv::sesion().conexion.intentosUltimaConexion, 3);
  // Unlike in tresIntentosFallidos, there is no earlier connection to fall back on, so the work
  // ends the program instead of returning false.
  const auto fin = terminaElPrograma(
      [] { tv::ConReintento([] { BaseDeDatos::escalar(QStringLiteral("SELECT 1")); }); });
  QVERIFY(fin.has_value());
  QVERIFY(dialogos.textos().last().startsWith(QStringLiteral("Error de conectividad Internet")));
}

void TstConexion::trabajoAnidadoLoRepiteElExterior() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  usaServidor(dir, cluster.ajustesDelPrograma());
  DialogosGuionados dialogos;
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje& m) {
    if (m.texto == kMensajeRed) cluster.inicia();
  });
  tv::ConectaBaseDeDatos();
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TABLE t(x int)"));
  int exterior = 0, interior = 0;
  // Both levels share one transaction. The first inner pass stops the server, which also loses the
  // outer insert of 1, so repeating the inner work alone would leave that row missing.
  QVERIFY(tv::ConReintento([&] {
    ++exterior;
    BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (1)"));
    tv::ConReintento([&] {
      ++interior;
      if (interior == 1) cluster.detiene();
      BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (2)"));
    });
  }));
  // The outer work ran twice and called the inner one once per pass, giving 2 and 2. Only the
  // second pass was committed, so the table holds two rows, not three or four.
  QCOMPARE(exterior, 2);
  QCOMPARE(interior, 2);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

void TstConexion::escribirLaConexionGuardaLosDemasGrupos() {
  // The installer rewrites the connection (a new public password): the file store's TLS
  // settings and the other groups a clinic wrote by hand stay.
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("tervalon.ini"));
  {
    // The inner block closes the file, so its contents are on disk before escribe works on it.
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(
        "[conexion]\nservidor=viejo\nclave=vieja\nopciones=requiressl=1\n"
        "[almacen]\ncertificado=certificados/servidor.pem\nftp_sin_tls=false\n"
        "[info_sistema]\nprograma=/usr/bin/inxi\n");
    // Group and others start with read access, so the check after the write shows that escribe
    // removed it and not that it was never there.
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther));
  }
  plat::AjustesConexion a;
  a.servidor = QStringLiteral("nuevo");
  a.usuario = QStringLiteral("tv_publico");
  a.clave = QStringLiteral("nueva");
  QString error;
  QVERIFY2(a.escribe(ruta, &error), qPrintable(error));

  // The mask leaves the owner's bits out; what matters is that nobody else can read or write a
  // file holding a password.
  QCOMPARE(QFile(ruta).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteGroup | QFileDevice::WriteOther),
           QFileDevice::Permissions());
  QSettings s(ruta, QSettings::IniFormat);
  QCOMPARE(s.value(QStringLiteral("almacen/certificado")).toString(),
           QStringLiteral("certificados/servidor.pem"));
  // Compared as text: the hand-written value must come back as it was.
  QCOMPARE(s.value(QStringLiteral("almacen/ftp_sin_tls")).toString(), QStringLiteral("false"));
  QCOMPARE(s.value(QStringLiteral("info_sistema/programa")).toString(),
           QStringLiteral("/usr/bin/inxi"));
  plat::AjustesConexion leidos;
  // Read back through the program's own reader, which must agree with what escribe wrote.
  QVERIFY(plat::AjustesConexion::lee(ruta, &leidos, &error));
  QCOMPARE(leidos.servidor, QStringLiteral("nuevo"));
  QCOMPARE(leidos.clave, QStringLiteral("nueva"));
  // What this write leaves out of [conexion] is gone, not kept from the old one.
  QVERIFY(leidos.opciones.isEmpty());
}

QTEST_MAIN(TstConexion)
#include "tst_conexion.moc"
