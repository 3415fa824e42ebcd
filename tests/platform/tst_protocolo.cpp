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
      "date_trunc('day', ?::timestamp) AS r, extract(hour FROM ?::timestamp)::int AS s");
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

QTEST_MAIN(TstProtocolo)
#include "tst_protocolo.moc"
