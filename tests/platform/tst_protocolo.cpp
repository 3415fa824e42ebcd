// Statements with values go in one round trip through libpq, and read-ahead batches in one
// flight; both must hand the program exactly what the Qt driver handed it before.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cmath>
#include <ctime>
#include <functional>

#include "platform/db/BaseDeDatos.h"
#include "tests/support/BaseDePrueba.h"

using plat::BaseDeDatos;
using prueba::BaseDePrueba;

class TstProtocolo : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void mismasFilasQueElControlador_data();
  void mismasFilasQueElControlador();
  void unaIdaYVueltaPorSentencia();
  void anticipadasSeTomanUnaVez();
  void sinEsperarSeLeeAlUsarLaConexion();
  void conAvisoLlenaDespues();
  void anticipadasNuncaViejas_data();
  void anticipadasNuncaViejas();
  void mismoEfectoPorAmbosCaminos_data();
  void mismoEfectoPorAmbosCaminos();
  void enCursoMientrasCorrenLosEventos();
  void cleanupTestCase();

 private:
  std::unique_ptr<BaseDePrueba> base_;
  QSqlDatabase controlador_;
};

void TstProtocolo::initTestCase() {
  // A clinic's time zone with summer time: moments must keep their wall time both ways.
  qputenv("TZ", "America/Santiago");
  tzset();
  base_ = std::make_unique<BaseDePrueba>();
  BaseDeDatos::abre(base_->ajustes());
  controlador_ = BaseDeDatos::abreConexion(QStringLiteral("controlador"), base_->ajustes());
}

void TstProtocolo::cleanupTestCase() {
  controlador_ = QSqlDatabase();
  BaseDeDatos::cierraTodo();
  base_.reset();
}

void TstProtocolo::mismasFilasQueElControlador_data() {
  QTest::addColumn<QString>("zona");  // the session's time zone on both connections
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QVariantList>("valores");
  const QDateTime invierno(QDate(2026, 7, 14), QTime(9, 30, 15, 250));
  const QDateTime verano(QDate(2026, 1, 5), QTime(23, 59, 59, 999));
  const QString textos =
      QStringLiteral("SELECT ?::text AS a, ?::text AS b, ?::text AS c, ?::varchar AS d, ? AS e");
  const QVariantList valoresTexto = {QStringLiteral("O'Brien; --"),
                                     QStringLiteral("a\\b $$ ? \"x\""),
                                     QStringLiteral("ñandú ÁÉÍÓÚ"), QString(), QStringLiteral("")};
  const QString numeros = QStringLiteral(
      "SELECT ?::int AS a, ?::int8 AS b, ?::int8 AS c, ?::float8 AS d, ?::float8 AS e, "
      "?::numeric AS f, ?::bool AS g, ?::bool AS h, ?::int2 AS i, 12345678901234::int8 AS j, "
      "1.25::float4 AS k, 'NaN'::numeric AS l, 123456789.123456789::numeric AS m, NULL::int AS n, "
      "NULL::numeric AS o, NULL::bool AS p, NULL::int8 AS q, 4000000000::oid AS r, "
      "'5'::xid AS s, 'now'::regproc AS t, '3'::cid AS u, 7::int2 AS v");
  const QVariantList valoresNumero = {
      -7, qlonglong(-9000000000), qlonglong(9000000000), 0.1, 1e20, 2.5, true, false, 3};
  const QString momentos = QStringLiteral(
      "SELECT ?::timestamp AS a, ?::timestamptz AS b, ?::date AS c, ?::timestamp AS d, "
      "?::date AS e, ?::time AS f, ?::timestamp AS g, "
      "'2026-01-05 10:00:00.123456'::timestamp AS h, '2026-07-05 10:00:00-04'::timestamptz AS i, "
      "'2026-03-01'::date AS j, 'infinity'::date AS k, '23:59:59.5'::time AS l, "
      "NULL::timestamp AS m, NULL::date AS n, NULL::time AS o, "
      "'2026-07-05 10:00:00.9999'::timestamp AS p, '2026-07-05 10:00:00+05:30'::timestamptz AS q, "
      "date_trunc('day', ?::timestamp) AS r, extract(hour FROM ?::timestamp)::int AS s, "
      // Santiago's clocks skip the first and repeat the second; what the fast reading of a
      // date or a timestamp leaves to Qt's parser.
      "'2026-09-06 00:30:00'::timestamp AS t, '2026-04-04 23:30:00'::timestamp AS u, "
      "'infinity'::timestamp AS v, '0099-03-01'::date AS w, '2026-03-01 BC'::date AS x, "
      "'10000-01-01 00:00:00'::timestamp AS y, '2026-02-28 07:05:03'::timestamp AS z");
  const QVariantList valoresMomento = {
      invierno,          invierno,    invierno, verano,  QDate(2026, 2, 28),
      QTime(7, 5, 3, 4), QDateTime(), verano,   invierno};
  const QString binarios = QStringLiteral(
      "SELECT ?::bytea AS a, ?::bytea AS b, NULL::bytea AS c, decode('00ff10', 'hex') AS d, "
      "length(?::bytea) AS e");
  const QVariantList valoresBinario = {QByteArray("a\0b\\c'", 6), QByteArray(""),
                                       QByteArray("\x01\x02", 2)};
  const QString vacio = QStringLiteral("SELECT 1 AS uno, ?::text AS t WHERE false");
  for (const QString& zona : {QStringLiteral("America/Santiago"), QStringLiteral("Asia/Kolkata"),
                              QStringLiteral("UTC")}) {
    const QByteArray z = zona.toUtf8();
    QTest::newRow(z + " textos") << zona << textos << valoresTexto;
    QTest::newRow(z + " números") << zona << numeros << valoresNumero;
    QTest::newRow(z + " momentos") << zona << momentos << valoresMomento;
    QTest::newRow(z + " binarios") << zona << binarios << valoresBinario;
    QTest::newRow(z + " sin filas") << zona << vacio << QVariantList{QStringLiteral("x")};
  }
}

namespace {

bool mismoValor(const QVariant& a, const QVariant& b) {
  if (a.metaType() != b.metaType() || a.isNull() != b.isNull()) return false;
  if (a.typeId() == QMetaType::Double && std::isnan(a.toDouble())) return std::isnan(b.toDouble());
  if (a.typeId() == QMetaType::QDateTime)
    return a.toDateTime() == b.toDateTime() &&
           a.toDateTime().timeSpec() == b.toDateTime().timeSpec();
  return a == b;
}

}  // namespace

void TstProtocolo::mismasFilasQueElControlador() {
  QFETCH(QString, zona);
  QFETCH(QString, sql);
  QFETCH(QVariantList, valores);
  BaseDeDatos::consulta(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {zona});
  QSqlQuery ajuste(controlador_);
  QVERIFY(ajuste.exec(QStringLiteral("SET TIME ZONE '%1'").arg(zona)));

  const plat::FilasConColumnas nuevas =
      BaseDeDatos::consultaConColumnas(BaseDeDatos::conexion(), sql, valores);
  QSqlQuery q(controlador_);
  q.setForwardOnly(true);
  QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
  for (const QVariant& v : valores) q.addBindValue(v);
  QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
  QStringList columnas;
  for (int i = 0; i < q.record().count(); ++i) columnas << q.record().fieldName(i);
  QCOMPARE(nuevas.columnas, columnas);
  int fila = 0;
  while (q.next()) {
    QVERIFY(fila < nuevas.filas.size());
    const QSqlRecord esperada = q.record();
    const QSqlRecord obtenida = nuevas.filas.fila(fila);
    for (int i = 0; i < esperada.count(); ++i) {
      QVERIFY2(obtenida.field(i).metaType() == esperada.field(i).metaType(),
               qPrintable(esperada.fieldName(i) + QLatin1Char(' ') +
                          QString::fromLatin1(obtenida.field(i).metaType().name()) +
                          QStringLiteral(" en vez de ") +
                          QString::fromLatin1(esperada.field(i).metaType().name())));
      QVERIFY2(mismoValor(obtenida.value(i), esperada.value(i)),
               qPrintable(QStringLiteral("%1: %2 en vez de %3")
                              .arg(esperada.fieldName(i), QDebug::toString(obtenida.value(i)),
                                   QDebug::toString(esperada.value(i)))));
    }
    ++fila;
  }
  QCOMPARE(nuevas.filas.size(), fila);
}

void TstProtocolo::unaIdaYVueltaPorSentencia() {
  const auto idas = [](auto&& f) {
    const qint64 antes = BaseDeDatos::trafico().idasYVueltas;
    f();
    return BaseDeDatos::trafico().idasYVueltas - antes;
  };
  const QString sql = QStringLiteral("SELECT ?::text AS t, ?::int + 1 AS n");
  QCOMPARE(idas([&] { BaseDeDatos::consulta(sql, {QStringLiteral("a"), 1}); }), 1);
  QCOMPARE(idas([&] { BaseDeDatos::consulta(sql, {QStringLiteral("b"), 2}); }), 1);
  // Rows changed, a refused statement, and the connection still serving afterwards.
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY TABLE t (n int)"));
  const QString inserta = QStringLiteral("INSERT INTO t SELECT generate_series(1, ?)");
  QCOMPARE(BaseDeDatos::ejecuta(inserta, {3}), 3);
  QCOMPARE(BaseDeDatos::ejecuta(QStringLiteral("UPDATE t SET n = n + ? WHERE n > 1"), {10}), 2);
  const QString divide = QStringLiteral("SELECT 10 / ?::int");
  try {
    BaseDeDatos::escalar(divide, {0});
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.numero(), plat::kErrorBaseDeDatos);
    QCOMPARE(e.estadoSql(), QStringLiteral("22012"));
    QCOMPARE(e.mensajeServidor(), QStringLiteral("division by zero"));
    QVERIFY(!e.conexionPerdida());
  }
  QCOMPARE(BaseDeDatos::escalar(divide, {2}).toInt(), 5);
  // Inside a transaction: the statements belong to it and go with its rollback.
  BaseDeDatos::iniciaTransaccion();
  BaseDeDatos::ejecuta(inserta, {5});
  BaseDeDatos::deshaceTransaccion();
  QCOMPARE(
      BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM t WHERE n <= ?"), {100}).toInt(),
      3);
  // Nothing stays prepared on the server.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements "
                                               "WHERE name <> ?"),
                                {QStringLiteral("")})
               .toInt(),
           0);
}

void TstProtocolo::anticipadasSeTomanUnaVez() {
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY TABLE a (n int)"));
  const QString cuenta = QStringLiteral("SELECT count(*) FROM a WHERE n >= ?");
  const QString inserta = QStringLiteral("INSERT INTO a VALUES (?)");
  const QString falla = QStringLiteral("SELECT 1 / ?::int");
  // After a query of the driver's (which reads row by row), a flight still brings whole
  // answers.
  {
    QSqlQuery q(BaseDeDatos::conexion());
    q.setForwardOnly(true);
    QVERIFY(q.exec(QStringLiteral("SELECT generate_series(1, 3)")));
    while (q.next()) {
    }
    const QString tres = QStringLiteral("SELECT generate_series(1, ?) AS n");
    plat::Anticipadas lote({{tres, {3}}, {tres, {4}}});
    QCOMPARE(BaseDeDatos::consulta(tres, {3}).size(), 3);
    QCOMPARE(BaseDeDatos::consulta(tres, {4}).size(), 4);
  }
  const qint64 antes = BaseDeDatos::trafico().idasYVueltas;
  {
    plat::Anticipadas lote({{inserta, {1}}, {cuenta, {0}}, {falla, {0}}, {cuenta, {1}}});
    QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes, 1);
    // The write ran once, in the flight; its turn takes the answer.
    QCOMPARE(BaseDeDatos::ejecuta(inserta, {1}), 1);
    QCOMPARE(BaseDeDatos::escalar(cuenta, {0}).toInt(), 1);
    QCOMPARE(BaseDeDatos::escalar(cuenta, {1}).toInt(), 1);
    QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes, 1);
    // A failed one was not kept: it runs in its turn and reports its own error.
    QVERIFY_THROWS_EXCEPTION(plat::ErrorPrograma, BaseDeDatos::escalar(falla, {0}));
    // Taken once: a second run, or other values, go to the server.
    BaseDeDatos::ejecuta(inserta, {2});
    QCOMPARE(BaseDeDatos::escalar(cuenta, {0}).toInt(), 2);
  }
  // What was read ahead and not taken goes with the scope.
  { plat::Anticipadas lote({{cuenta, {0}}}); }
  BaseDeDatos::ejecuta(inserta, {3});
  QCOMPARE(BaseDeDatos::escalar(cuenta, {0}).toInt(), 3);
  // Another session of the connection does not take another's answers.
  BaseDeDatos::anticipa({{QStringLiteral("SELECT ?::int AS n"), {5}}});
  QSqlDatabase db = BaseDeDatos::conexion();
  db.close();
  QVERIFY(db.open());
  const qint64 antes2 = BaseDeDatos::trafico().idasYVueltas;
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT ?::int AS n"), {5}).toInt(), 5);
  QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes2, 1);
  BaseDeDatos::olvidaAnticipadas();
}

namespace {

qint64 idas() { return BaseDeDatos::trafico().idasYVueltas; }

// The SQLSTATE a call fails with; empty when it does not fail.
QString estadoDe(const std::function<void()>& f, bool* perdida = nullptr) {
  try {
    f();
  } catch (const plat::ErrorPrograma& e) {
    if (perdida) *perdida = e.conexionPerdida();
    return e.estadoSql();
  }
  return {};
}

struct Caso {
  const char* nombre;
  std::function<void()> prueba;
};

const QString kCuenta = QStringLiteral("SELECT count(*) FROM vistas WHERE n >= ?");
const QString kInserta = QStringLiteral("INSERT INTO vistas VALUES (?)");
const QString kDivide = QStringLiteral("SELECT 10 / ?::int");

// Every case starts from an empty table, outside a transaction, with nothing kept.
const std::vector<Caso>& casosAnticipadas() {
  static const std::vector<Caso> casos = {
      {"nulo y texto vacío",
       [] {
         const QString sql = QStringLiteral("SELECT ?::text IS NULL");
         BaseDeDatos::anticipa({{sql, {QString()}}});
         QCOMPARE(BaseDeDatos::escalar(sql, {QStringLiteral("")}).toBool(), false);
         BaseDeDatos::anticipa({{sql, {QStringLiteral("")}}});
         QCOMPARE(BaseDeDatos::escalar(sql, {QString()}).toBool(), true);
         // Null as a text and null as nothing at all are not the same value either.
         BaseDeDatos::anticipa({{sql, {QVariant()}}});
         QCOMPARE(BaseDeDatos::escalar(sql, {QString()}).toBool(), true);
       }},
      {"escritura por el controlador",
       [] {
         plat::Anticipadas lote({{kCuenta, {0}}});
         BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO vistas VALUES (1)"));
         QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 1);
       }},
      {"escritura en una ida y vuelta",
       [] {
         plat::Anticipadas lote({{kCuenta, {0}}});
         QCOMPARE(BaseDeDatos::ejecuta(kInserta, {1}), 1);
         QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 1);
         // Also a statement run on another connection, and a query handed back whole.
         BaseDeDatos::anticipa({{kCuenta, {0}}});
         BaseDeDatos::ejecutaConsulta(BaseDeDatos::conexion(), kInserta, {2});
         QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 2);
       }},
      {"FOR UPDATE en una transacción iniciada después",
       [] {
         const QString bloquea = QStringLiteral("SELECT n FROM vistas WHERE n = ? FOR UPDATE");
         BaseDeDatos::ejecuta(kInserta, {7});
         BaseDeDatos::anticipa({{bloquea, {7}}});
         BaseDeDatos::iniciaTransaccion();
         const qint64 antes = idas();
         QCOMPARE(BaseDeDatos::escalar(bloquea, {7}).toInt(), 7);
         QCOMPARE(idas() - antes, 1);
         // The row is locked now: another workstation cannot take it.
         QSqlQuery otra(QSqlDatabase::database(QStringLiteral("controlador"), false));
         QVERIFY(!otra.exec(QStringLiteral("SELECT n FROM vistas WHERE n = 7 FOR UPDATE NOWAIT")));
         QCOMPARE(otra.lastError().nativeErrorCode(), QStringLiteral("55P03"));
         BaseDeDatos::deshaceTransaccion();
       }},
      {"lo leído en una transacción no sale de ella",
       [] {
         // Begun and ended by the driver itself, behind this class's back.
         QSqlDatabase db = BaseDeDatos::conexion();
         QVERIFY(db.transaction());
         BaseDeDatos::ejecuta(kInserta, {1});
         BaseDeDatos::anticipa({{kCuenta, {0}}});
         QVERIFY(db.rollback());
         QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 0);
         // Read outside, then a transaction begun by the driver: not taken inside it.
         BaseDeDatos::anticipa({{kCuenta, {0}}});
         QVERIFY(db.transaction());
         const qint64 antes = idas();
         QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 0);
         QCOMPARE(idas() - antes, 1);
         QVERIFY(db.rollback());
       }},
      {"una falla se informa una vez, sin volver a correr",
       [] {
         BaseDeDatos::anticipa({{kDivide, {0}}, {kCuenta, {0}}});
         const qint64 antes = idas();
         QCOMPARE(estadoDe([] { BaseDeDatos::escalar(kDivide, {0}); }), QStringLiteral("22012"));
         QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 0);
         QCOMPARE(idas() - antes, 0);
         // Reported once: a second run goes to the server.
         QCOMPARE(estadoDe([] { BaseDeDatos::escalar(kDivide, {0}); }), QStringLiteral("22012"));
         QCOMPARE(idas() - antes, 1);
       }},
      {"un tiempo agotado no se paga dos veces",
       [] {
         BaseDeDatos::ejecuta(QStringLiteral("SET statement_timeout = 300"));
         const QString duerme = QStringLiteral("SELECT pg_sleep(?)");
         BaseDeDatos::anticipa({{duerme, {5}}});
         QElapsedTimer reloj;
         reloj.start();
         const qint64 antes = idas();
         const QString estado = estadoDe([&] { BaseDeDatos::escalar(duerme, {5}); });
         const qint64 tiempo = reloj.elapsed(), vueltas = idas() - antes;
         BaseDeDatos::ejecuta(QStringLiteral("SET statement_timeout = 0"));
         QCOMPARE(estado, QStringLiteral("57014"));
         QCOMPARE(vueltas, 0);
         QVERIFY2(tiempo < 250, qPrintable(QString::number(tiempo)));
       }},
      {"en una transacción, la falla y no 25P02",
       [] {
         // Taken in order, out of order, passed over by another statement, or committed: the
         // error is the one that aborted the transaction.
         const std::vector<std::function<void()>> pasos = {
             [] {
               BaseDeDatos::ejecuta(kInserta, {1});
               BaseDeDatos::escalar(kDivide, {0});
             },
             [] { BaseDeDatos::escalar(kCuenta, {0}); },
             [] { BaseDeDatos::escalar(QStringLiteral("SELECT ?::int"), {1}); },
             [] { BaseDeDatos::ejecuta(QStringLiteral("SELECT 1")); },
             [] { BaseDeDatos::confirmaTransaccion(); },
         };
         for (const auto& paso : pasos) {
           BaseDeDatos::iniciaTransaccion();
           BaseDeDatos::anticipa({{kInserta, {1}}, {kDivide, {0}}, {kCuenta, {0}}});
           const qint64 antes = idas();
           QCOMPARE(estadoDe(paso), QStringLiteral("22012"));
           QCOMPARE(idas() - antes, 0);
           // Once: what runs next hears of the aborted transaction from the server.
           QCOMPARE(estadoDe([] { BaseDeDatos::escalar(kCuenta, {0}); }), QStringLiteral("25P02"));
           BaseDeDatos::deshaceTransaccion();
           QCOMPARE(BaseDeDatos::escalar(kCuenta, {0}).toInt(), 0);
         }
       }},
      {"conexión cortada en medio del vuelo",
       [] {
         const QString eco = QStringLiteral("SELECT ?::int");
         const QString corta =
             QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid()) AND ?::bool");
         const int pid = BaseDeDatos::escalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
         BaseDeDatos::anticipa({{eco, {1}}, {corta, {true}}, {eco, {2}}});
         // The next statement learns that the session is gone, whatever was read before.
         bool perdida = false;
         estadoDe([&] { BaseDeDatos::escalar(eco, {1}); }, &perdida);
         QVERIFY(perdida);
         // The retry protocol opens a new session; nothing of the old one is taken there.
         BaseDeDatos::abre(BaseDeDatos::ajustes());
         const qint64 antes = idas();
         QCOMPARE(BaseDeDatos::escalar(eco, {2}).toInt(), 2);
         QCOMPARE(idas() - antes, 1);
         QVERIFY(BaseDeDatos::escalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() != pid);
       }},
  };
  return casos;
}

}  // namespace

// A flight sent without waiting travels while the program works; whatever next uses the
// connection reads it first, so nothing finds the connection busy and no answer is lost.
void TstProtocolo::sinEsperarSeLeeAlUsarLaConexion() {
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY SEQUENCE sv"));
  const QString siguiente = QStringLiteral("SELECT nextval(?::regclass)::int");
  const QVariantList sv{QStringLiteral("sv")};
  const QString espera = QStringLiteral("SELECT true AS ok FROM pg_sleep(?)");
  const auto idas = [] { return BaseDeDatos::trafico().idasYVueltas; };

  // Its own statement takes the answer: one round trip in all, the statement run once.
  qint64 antes = idas();
  BaseDeDatos::anticipaSinEsperar({{siguiente, sv}});
  QCOMPARE(BaseDeDatos::escalar(siguiente, sv).toInt(), 1);
  QCOMPARE(idas() - antes, 1);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT currval(?::regclass)::int"), sv).toInt(), 1);

  // The program works meanwhile: sending does not wait for a slow answer.
  QElapsedTimer reloj;
  reloj.start();
  BaseDeDatos::anticipaSinEsperar({{espera, {0.3}}});
  QVERIFY2(reloj.elapsed() < 200, qPrintable(QString::number(reloj.elapsed())));
  QVERIFY(BaseDeDatos::escalar(espera, {0.3}).toBool());
  QVERIFY(reloj.elapsed() >= 300);

  // Each statement of a flight takes its answer as soon as it has come: the first is there
  // while a later one still sleeps on the server, which its own turn then waits for; the same
  // statement twice takes its answers in order. One round trip in all.
  antes = idas();
  reloj.restart();
  BaseDeDatos::anticipaSinEsperar({{siguiente, sv}, {espera, {1.5}}, {siguiente, sv}});
  QCOMPARE(BaseDeDatos::escalar(siguiente, sv).toInt(), 2);
  QVERIFY2(reloj.elapsed() < 1000, qPrintable(QString::number(reloj.elapsed())));
  QVERIFY(BaseDeDatos::escalar(espera, {1.5}).toBool());
  QVERIFY(reloj.elapsed() >= 1500);
  QCOMPARE(BaseDeDatos::escalar(siguiente, sv).toInt(), 3);
  QCOMPARE(idas() - antes, 1);

  // Each way of using the connection first: the flight is read and the use goes through.
  // Its answer is then dropped, as anything else that runs drops what was read ahead (it may
  // be stale), except where the use only reads ahead too.
  struct Uso {
    const char* nombre;
    std::function<void()> uso;
    bool guardada;
  };
  const std::vector<Uso> usos = {
      {"otra sentencia", [] { BaseDeDatos::escalar(QStringLiteral("SELECT ?::int"), {7}); }, false},
      {"sentencia sin valores", [] { BaseDeDatos::consulta(QStringLiteral("SELECT 1")); }, false},
      {"transacción",
       [] {
         BaseDeDatos::iniciaTransaccion();
         BaseDeDatos::confirmaTransaccion();
       },
       false},
      {"lo anticipado olvidado", [] { BaseDeDatos::olvidaAnticipadas(); }, false},
      {"otra lectura anticipada",
       [] {
         BaseDeDatos::anticipa({{QStringLiteral("SELECT 2"), {}}});
       },
       true},
      {"una sentencia del vuelo después de la primera",
       [] { BaseDeDatos::consulta(QStringLiteral("SELECT 4")); }, true},
      {"otro vuelo sin esperar",
       [] {
         BaseDeDatos::anticipaSinEsperar({{QStringLiteral("SELECT 3"), {}}});
       },
       true},
  };
  int esperado = 3;
  for (const Uso& u : usos) {
    // Two statements: a pipeline, which the driver's own commands cannot cross.
    BaseDeDatos::anticipaSinEsperar({{siguiente, sv}, {QStringLiteral("SELECT 4"), {}}});
    u.uso();
    ++esperado;  // the flight's own run on the server
    if (!u.guardada) ++esperado;
    QVERIFY2(BaseDeDatos::escalar(siguiente, sv).toInt() == esperado, u.nombre);
    BaseDeDatos::olvidaAnticipadas();
  }

  // A failure in the flight is reported in its turn; the connection serves on.
  const QString falla = QStringLiteral("SELECT 1 / ?::int");
  BaseDeDatos::anticipaSinEsperar({{falla, {0}}, {siguiente, sv}});
  QVERIFY_THROWS_EXCEPTION(plat::ErrorPrograma, BaseDeDatos::escalar(falla, {0}));
  QCOMPARE(BaseDeDatos::escalar(siguiente, sv).toInt(), ++esperado);

  // Its connection closed before anyone read it: forgotten, and the next one serves.
  BaseDeDatos::anticipaSinEsperar({{espera, {0.2}}});
  QSqlDatabase db = BaseDeDatos::conexion();
  db.close();
  QVERIFY(db.open());
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT ?::int + 1"), {1}).toInt(), 2);
  BaseDeDatos::anticipaSinEsperar({{espera, {0.2}}});
  BaseDeDatos::abre(base_->ajustes());  // a reconnection replaces it
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT ?::int + 1"), {2}).toInt(), 3);
}

// A flight nothing waits for: its aviso runs from the event loop once the answers come and
// takes them there; whatever uses the connection first reads them for it, so its statements
// (a write among them) still run once, and a closed session drops it.
void TstProtocolo::conAvisoLlenaDespues() {
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY SEQUENCE sa"));
  const QString siguiente = QStringLiteral("SELECT nextval(?::regclass)::int");
  const QVariantList sa{QStringLiteral("sa")};
  const QString espera = QStringLiteral("SELECT true AS ok FROM pg_sleep(?)");
  const auto idas = [] { return BaseDeDatos::trafico().idasYVueltas; };
  QList<int> vistos;
  const auto aviso = [&] { vistos << BaseDeDatos::escalar(siguiente, sa).toInt(); };

  // Sent without waiting; the answer comes while the event loop runs, and the aviso takes it:
  // one round trip for both.
  qint64 antes = idas();
  QElapsedTimer reloj;
  reloj.start();
  BaseDeDatos::anticipaConAviso({{espera, {0.2}}, {siguiente, sa}}, [&] {
    QVERIFY(BaseDeDatos::escalar(espera, {0.2}).toBool());
    aviso();
  });
  QVERIFY(reloj.elapsed() < 150);
  QVERIFY(BaseDeDatos::avisoPendiente());
  // Dropping what was read ahead (a window's scope ending) leaves it in the air.
  BaseDeDatos::olvidaAnticipadas();
  QVERIFY(BaseDeDatos::avisoPendiente());
  QTRY_COMPARE_WITH_TIMEOUT(vistos, QList<int>{1}, 5000);
  QVERIFY(reloj.elapsed() >= 200);
  QVERIFY(!BaseDeDatos::avisoPendiente());
  QCOMPARE(idas() - antes, 1);

  // Another statement first: it reads the flight and goes through; the aviso runs later with
  // the flight's answer (the sequence moved once by the flight, once by the other statement).
  BaseDeDatos::anticipaConAviso({{siguiente, sa}}, aviso);
  QCOMPARE(BaseDeDatos::escalar(siguiente, sa).toInt(), 3);
  QVERIFY(BaseDeDatos::avisoPendiente());
  QTRY_COMPARE_WITH_TIMEOUT(vistos, (QList<int>{1, 2}), 5000);

  // What the aviso does not take goes when it ends: a later run goes to the server.
  BaseDeDatos::anticipaConAviso({{siguiente, sa}}, [] {});
  BaseDeDatos::esperaAviso();
  QCOMPARE(BaseDeDatos::escalar(siguiente, sa).toInt(), 5);

  // The session closed before the answers were read: the aviso never runs.
  BaseDeDatos::anticipaConAviso({{espera, {0.1}}, {siguiente, sa}}, aviso);
  BaseDeDatos::abre(base_->ajustes());
  QTest::qWait(300);
  QCOMPARE(vistos, (QList<int>{1, 2}));
  QVERIFY(!BaseDeDatos::avisoPendiente());
}

void TstProtocolo::anticipadasNuncaViejas_data() {
  QTest::addColumn<int>("caso");
  for (size_t i = 0; i < casosAnticipadas().size(); ++i)
    QTest::newRow(casosAnticipadas()[i].nombre) << static_cast<int>(i);
}

// What was read ahead is handed out only while it is still what the statement would answer
// now, in the same transaction; a failure read ahead costs nothing more and is told once.
void TstProtocolo::anticipadasNuncaViejas() {
  QFETCH(int, caso);
  BaseDeDatos::olvidaAnticipadas();
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TABLE IF NOT EXISTS vistas (n int)"));
  BaseDeDatos::ejecuta(QStringLiteral("TRUNCATE vistas"));
  casosAnticipadas()[caso].prueba();
  BaseDeDatos::olvidaAnticipadas();
  BaseDeDatos::deshaceTransaccion();
}

void TstProtocolo::mismoEfectoPorAmbosCaminos_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QVariantList>("valores");
  // The server's code every path of the layer answers, where the bare driver would round a
  // fraction into an integer instead ("" = the bare driver's answer).
  QTest::addColumn<QString>("rechazo");
  const QString inserta = QStringLiteral(
      "INSERT INTO efectos (texto, entero, grande, doble, numero, logico, fecha, momento, "
      "binario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING *");
  const QDateTime momento(QDate(2026, 7, 14), QTime(9, 30, 15, 250));
  QTest::newRow("INSERT RETURNING, cada tipo")
      << inserta
      << QVariantList{QStringLiteral("ñandú 'x'"), 42,      qlonglong(9000000000), 2.5, 0.1, true,
                      QDate(2026, 2, 28),          momento, QByteArray("a\0b", 3)}
      << QString();
  QTest::newRow("INSERT RETURNING, nulos")
      << inserta << QVariantList{QString(),  QVariant(), QVariant(),  QVariant(),  QVariant(),
                                 QVariant(), QDate(),    QDateTime(), QByteArray()}
      << QString();
  QTest::newRow("INSERT RETURNING, texto vacío y falso")
      << inserta << QVariantList{QStringLiteral(""),
                                 0,
                                 qlonglong(-1),
                                 -0.0,
                                 0.0,
                                 false,
                                 QDate(2026, 1, 1),
                                 momento.addMonths(6),
                                 QByteArray("")}
      << QString();
  QTest::newRow("números con coma flotante en columnas enteras")
      << inserta << QVariantList{QStringLiteral("n"), 1e6,     1e10,           1e6, 3.0, true,
                                 QDate(2026, 1, 1),   momento, QByteArray("x")}
      << QString();
  QTest::newRow("varias filas RETURNING")
      << QStringLiteral("INSERT INTO efectos (entero) SELECT generate_series(1, ?) RETURNING id")
      << QVariantList{3} << QString();
  QTest::newRow("UPDATE RETURNING")
      << QStringLiteral("UPDATE efectos SET entero = entero + ? WHERE entero >= ? RETURNING entero")
      << QVariantList{1e6, 2.0} << QString();
  QTest::newRow("UPDATE") << QStringLiteral("UPDATE efectos SET texto = ? WHERE entero < ?")
                          << QVariantList{QStringLiteral("b"), 10} << QString();
  QTest::newRow("DELETE RETURNING")
      << QStringLiteral("DELETE FROM efectos WHERE entero = ? RETURNING texto") << QVariantList{1e6}
      << QString();
  QTest::newRow("SELECT") << QStringLiteral("SELECT * FROM efectos WHERE entero = ? OR doble = ?")
                          << QVariantList{1e6, 2.5} << QString();
  // A reservation or record number kept as a floating number must not reach its integer
  // column changed: refused alike through the driver, one round trip and a flight.
  QTest::newRow("fracción en columna entera")
      << inserta << QVariantList{QStringLiteral("f"), 2.5,     qlonglong(1),   2.5, 0.5, true,
                                 QDate(2026, 1, 1),   momento, QByteArray("x")}
      << QStringLiteral("22P02");
  QTest::newRow("fracción en comparación entera")
      << QStringLiteral("UPDATE efectos SET texto = 'x' WHERE entero = ?") << QVariantList{1.5}
      << QStringLiteral("22P02");
}

namespace {

// Rows as text, to compare what two paths answered and left.
QStringList comoTexto(const std::vector<QSqlRecord>& filas) {
  QStringList r;
  for (const QSqlRecord& f : filas) {
    QStringList celdas;
    for (int i = 0; i < f.count(); ++i)
      celdas << QString::fromLatin1(f.value(i).metaType().name()) + QLatin1Char(':') +
                    (f.isNull(i) ? QStringLiteral("NULL") : QDebug::toString(f.value(i)));
    r << celdas.join(QLatin1Char('|'));
  }
  return r;
}

struct Efecto {
  QStringList filas;
  int afectadas = -1;
  QStringList tabla;
  QString error;
};

}  // namespace

// The driver, one round trip, and a flight: the same rows, the same count of rows touched,
// and the same table afterwards, for every kind of value the program binds.
void TstProtocolo::mismoEfectoPorAmbosCaminos() {
  QFETCH(QString, sql);
  QFETCH(QVariantList, valores);
  QFETCH(QString, rechazo);
  QSqlDatabase db = BaseDeDatos::conexion();
  const auto reinicia = [] {
    BaseDeDatos::ejecuta(QStringLiteral(
        "DROP TABLE IF EXISTS efectos; CREATE TABLE efectos (id serial PRIMARY KEY, texto text, "
        "entero int, grande bigint, doble float8, numero numeric, logico bool, fecha date, "
        "momento timestamp, binario bytea); INSERT INTO efectos (texto, entero, doble) VALUES "
        "('a', 1000000, 2.5), ('c', 2, 0.5), (NULL, 1, NULL)"));
  };
  const auto tabla = [] {
    std::vector<QSqlRecord> filas;
    for (const QSqlRecord& f :
         BaseDeDatos::consulta(QStringLiteral("SELECT * FROM efectos ORDER BY id")))
      filas.push_back(f);
    return comoTexto(filas);
  };
  // Each path runs the statement twice from the same table: once for its rows, once for its
  // count.
  const auto por = [&](const std::function<Efecto()>& camino) {
    reinicia();
    Efecto e = camino();
    e.tabla = tabla();
    return e;
  };
  const Efecto controlador = por([&] {
    Efecto e;
    QSqlQuery q(db);
    if (!q.prepare(sql)) return e.error = q.lastError().nativeErrorCode(), e;
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) return e.error = q.lastError().nativeErrorCode(), e;
    e.afectadas = q.numRowsAffected();
    std::vector<QSqlRecord> filas;
    while (q.next()) filas.push_back(q.record());
    e.filas = comoTexto(filas);
    return e;
  });
  if (rechazo.isEmpty()) QVERIFY2(controlador.error.isEmpty(), qPrintable(controlador.error));
  // The layer's own paths: through the driver (taken while a driver query holds the
  // connection), one round trip, and a flight read ahead.
  enum Camino { PorElControlador, UnaIdaYVuelta, Anticipada };
  const auto uno = [&](Camino camino) {
    return por([&] {
      Efecto e;
      try {
        if (camino == PorElControlador) {
          // Read forward only, the count is known once the rows are.
          QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, valores);
          std::vector<QSqlRecord> filas;
          while (q.next()) filas.push_back(q.record());
          e.filas = comoTexto(filas);
          e.afectadas = q.numRowsAffected();
          return e;
        }
        if (camino == Anticipada) BaseDeDatos::anticipa({{sql, valores}});
        const plat::FilasConColumnas f = BaseDeDatos::consultaConColumnas(db, sql, valores);
        std::vector<QSqlRecord> filas(f.filas.begin(), f.filas.end());
        e.filas = comoTexto(filas);
        // Undone, to count the same rows again.
        reinicia();
        if (camino == Anticipada) BaseDeDatos::anticipa({{sql, valores}});
        e.afectadas = BaseDeDatos::ejecuta(sql, valores);
      } catch (const plat::ErrorPrograma& x) {
        e.error = x.estadoSql() + QLatin1Char(' ') + x.mensajeServidor();
      }
      return e;
    });
  };
  const QStringList sinCambios = por([] { return Efecto{}; }).tabla;
  QString errorComun;
  for (const Camino camino : {PorElControlador, UnaIdaYVuelta, Anticipada}) {
    const Efecto e = uno(camino);
    if (!rechazo.isEmpty()) {
      // Refused with the server's own words, the same on every path, and nothing written.
      QVERIFY2(e.error.startsWith(rechazo + QLatin1Char(' ')), qPrintable(e.error));
      if (errorComun.isEmpty()) errorComun = e.error;
      QCOMPARE(e.error, errorComun);
      QCOMPARE(e.tabla, sinCambios);
      continue;
    }
    QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
    QCOMPARE(e.filas, controlador.filas);
    QCOMPARE(e.afectadas, controlador.afectadas);
    QCOMPARE(e.tabla, controlador.tabla);
  }
}

// A statement awaited while the events run: the same rows as a plain run, its end heard from
// the event loop; a cancel, a refused statement, an answer never taken and a session that ends
// under it each leave the program knowing why, and a live connection usable.
void TstProtocolo::enCursoMientrasCorrenLosEventos() {
  QSqlDatabase larga = BaseDeDatos::abreConexion(QStringLiteral("larga"), base_->ajustes());
  const QString sql =
      QStringLiteral("SELECT n, ?::text AS t FROM generate_series(1, ?) n, pg_sleep(?)");
  const auto error = [](plat::ConsultaEnCurso& c) {
    try {
      c.toma();
    } catch (const plat::ErrorPrograma& e) {
      return e;
    }
    return plat::ErrorPrograma(0, {});
  };

  const plat::FilasConColumnas llano =
      BaseDeDatos::consultaConColumnas(larga, sql, {QStringLiteral("ñandú"), 3, 0});
  const qint64 antes = BaseDeDatos::trafico().idasYVueltas;
  int avisos = 0, ticks = 0;
  QTimer tic;
  connect(&tic, &QTimer::timeout, [&] { ++ticks; });
  tic.start(20);
  {
    plat::ConsultaEnCurso c(larga, sql, {QStringLiteral("ñandú"), 3, 0.3}, [&] { ++avisos; });
    QVERIFY(!c.terminada());
    QTRY_VERIFY_WITH_TIMEOUT(c.terminada(), 5000);
    QCOMPARE(avisos, 1);
    QVERIFY(ticks >= 5);  // the window's events ran while the server worked
    const plat::FilasConColumnas r = c.toma();
    QCOMPARE(r.columnas, llano.columnas);
    QCOMPARE(r.filas.size(), 3);
    for (int i = 0; i < 3; ++i) QCOMPARE(r.filas.fila(i), llano.filas.fila(i));
  }
  QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes, 1);

  // Cancelled: the server's own answer; refused: its error; either way the connection goes on.
  {
    plat::ConsultaEnCurso c(larga, QStringLiteral("SELECT pg_sleep(30)"), {}, {});
    QTest::qWait(100);
    c.cancela();
    QTRY_VERIFY_WITH_TIMEOUT(c.terminada(), 5000);
    QCOMPARE(error(c).estadoSql(), QStringLiteral("57014"));
  }
  {
    plat::ConsultaEnCurso c(larga, QStringLiteral("SELECT 1/0"), {}, {});
    QCOMPARE(error(c).estadoSql(), QStringLiteral("22012"));  // taken before it was heard
  }
  // Never taken: stopped, read and dropped, so the next statement finds the connection free
  // at once.
  {
    QElapsedTimer reloj;
    reloj.start();
    { plat::ConsultaEnCurso c(larga, sql, {QStringLiteral("x"), 1, 30}, {}); }
    QVERIFY(reloj.elapsed() < 10000);
  }
  QCOMPARE(BaseDeDatos::consultaConColumnas(larga, sql, {QStringLiteral("y"), 2, 0}).filas.size(),
           2);

  // Its session ended by the server: over, and the error says the connection was lost.
  {
    const int pid =
        BaseDeDatos::consultaConColumnas(larga, QStringLiteral("SELECT pg_backend_pid() AS p"))
            .filas.valor(QStringLiteral("p"))
            .toInt();
    plat::ConsultaEnCurso c(larga, QStringLiteral("SELECT pg_sleep(30)"), {}, {});
    BaseDeDatos::escalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    QTRY_VERIFY_WITH_TIMEOUT(c.terminada(), 5000);
    QVERIFY(error(c).conexionPerdida());
  }
  larga = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("larga"));
}

QTEST_MAIN(TstProtocolo)
#include "tst_protocolo.moc"
