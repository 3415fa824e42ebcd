// Statements with values travel through libpq on the driver's connection: the values and
// column types a window reads must be exactly those the Qt driver gives, and a first use must
// cost one round trip.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cmath>

#include "platform/db/BaseDeDatos.h"
#include "tests/support/BaseDePrueba.h"

using plat::BaseDeDatos;
using prueba::BaseDePrueba;

namespace {

bool mismoValor(const QVariant& a, const QVariant& b) {
  if (a.typeId() != b.typeId() || a.isNull() != b.isNull()) return false;
  if (a.typeId() == QMetaType::Double && std::isnan(a.toDouble())) return std::isnan(b.toDouble());
  // The same instant is not enough: a window shows the time in the zone it was given.
  if (a.typeId() == QMetaType::QDateTime)
    return a.toDateTime().toString(Qt::ISODateWithMs) == b.toDateTime().toString(Qt::ISODateWithMs);
  return a == b;
}

QString describe(const QVariant& v) {
  return QStringLiteral("%1 %2 %3")
      .arg(QString::fromLatin1(v.typeName()), v.isNull() ? QStringLiteral("null") : QString(),
           v.toString());
}

// The same row read by the driver itself (no values: it runs the text as it is) and through
// this layer (one value bound), column by column.
void comparaConElControlador(const QString& columnas) {
  QSqlQuery q(BaseDeDatos::conexion());
  QVERIFY2(q.exec(QStringLiteral("SELECT ") + columnas), qPrintable(q.lastError().text()));
  QVERIFY(q.next());
  const QSqlRecord esperado = q.record();
  const auto f = BaseDeDatos::consulta(
      QStringLiteral("SELECT ") + columnas + QStringLiteral(", ?::int AS relleno"), {1});
  QCOMPARE(f.size(), 1);
  const QSqlRecord leido = f.fila(0);
  QCOMPARE(leido.count(), esperado.count() + 1);
  for (int i = 0; i < esperado.count(); ++i) {
    QCOMPARE(leido.fieldName(i), esperado.fieldName(i));
    QVERIFY2(mismoValor(leido.value(i), esperado.value(i)),
             qPrintable(esperado.fieldName(i) + QStringLiteral(": ") + describe(leido.value(i)) +
                        QStringLiteral(" / ") + describe(esperado.value(i))));
  }
}

}  // namespace

class TstSentencias : public QObject {
  Q_OBJECT
 private slots:
  void valoresComoLosDelControlador();
  void valoresEnviadosComoLosDelControlador();
  void unViajePorSentencia();
  void variasSentenciasEnUnViaje();
  void fallasYSesionPerdida();
  void lecturasAnticipadas();
};

void TstSentencias::valoresComoLosDelControlador() {
  BaseDePrueba base;
  BaseDeDatos::abre(base.ajustes());
  comparaConElControlador(QStringLiteral(
      "true AS b, false AS b2, 7::int2 AS i2, -8::int4 AS i4, 9000000000::int8 AS i8, "
      "-9000000000::int8 AS i8n, 26::oid AS o, 'now'::regproc AS rp, 1.25::numeric AS n, "
      "'NaN'::numeric AS nn, "
      "0.1::float8 AS f8, 'Infinity'::float8 AS inf, 2.5::float4 AS f4, "
      "'2026-03-01'::date AS d, '13:45:07.25'::time AS t, '13:45:07+02'::timetz AS tz, "
      "'2026-03-01 08:30:15.5'::timestamp AS ts, '2026-03-01 08:30:15+03'::timestamptz AS tstz, "
      "'\\x00ff27'::bytea AS by, 'ñandú O''Brien'::text AS tx, ''::text AS vacio, "
      "'Ab'::citext AS ci, ARRAY[1,2] AS arr, '{\"a\": 1}'::jsonb AS js, "
      "'1 day'::interval AS iv, '4a1f0000-0000-0000-0000-000000000001'::uuid AS u, "
      "'x'::char(3) AS ch"));
  // Nulls keep their column's type.
  comparaConElControlador(QStringLiteral(
      "NULL::bool AS b, NULL::int4 AS i, NULL::int8 AS l, NULL::numeric AS n, NULL::date AS d, "
      "NULL::timestamp AS ts, NULL::text AS tx, NULL::bytea AS by, NULL::time AS t"));
  BaseDeDatos::cierraTodo();
}

void TstSentencias::valoresEnviadosComoLosDelControlador() {
  BaseDePrueba base;
  BaseDeDatos::abre(base.ajustes());
  QSqlDatabase db = BaseDeDatos::conexion();
  BaseDeDatos::ejecuta(QStringLiteral(
      "CREATE TEMPORARY TABLE v (ts timestamp, tstz timestamptz, d date, t time, n numeric, "
      "f float8, b bool, by bytea, tx text, i int8)"));
  const QString inserta =
      QStringLiteral("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING *");
  const QDateTime instante(QDate(2026, 3, 1), QTime(8, 30, 15, 250));
  struct Caso {
    const char* nombre;
    QVariantList valores;
  };
  const std::vector<Caso> casos = {
      {"valores",
       {instante, instante, QDate(2026, 2, 28), QTime(23, 59, 58, 5), 0.1, -1.5e-7, true,
        QByteArray("a\0'\\b", 5), QStringLiteral("O'Brien; -- $$ ?"), qlonglong(-9000000000)}},
      {"extremos",
       {instante.toUTC(), instante.toOffsetFromUtc(-4 * 3600), QDate(1, 1, 1), QTime(0, 0),
        12345678.125, qQNaN(), false, QByteArray(), QStringLiteral(""), 0}},
      {"nulos",
       {QVariant(), QDateTime(), QDate(), QTime(), QVariant(QMetaType::fromType<double>()),
        QVariant(), QVariant(QMetaType::fromType<bool>()), QVariant(), QString(),
        QVariant(QMetaType::fromType<qlonglong>())}},
  };
  for (const Caso& c : casos) {
    // The driver's own prepare and execute, then this layer, on the same connection.
    QSqlQuery q(db);
    QVERIFY(q.prepare(inserta));
    for (const QVariant& v : c.valores) q.addBindValue(v);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    const QSqlRecord esperado = q.record();
    const auto f = BaseDeDatos::consulta(inserta, c.valores);
    for (int i = 0; i < esperado.count(); ++i)
      QVERIFY2(mismoValor(f.fila(0).value(i), esperado.value(i)),
               qPrintable(QStringLiteral("%1 %2: %3 / %4")
                              .arg(QLatin1String(c.nombre), esperado.fieldName(i),
                                   describe(f.fila(0).value(i)), describe(esperado.value(i)))));
  }
  BaseDeDatos::cierraTodo();
}

void TstSentencias::unViajePorSentencia() {
  BaseDePrueba base;
  BaseDeDatos::abre(base.ajustes());
  const auto viajes = [](auto&& hace) {
    const auto antes = BaseDeDatos::trafico();
    hace();
    const auto despues = BaseDeDatos::trafico();
    return std::pair{despues.sentencias - antes.sentencias,
                     despues.idasYVueltas - antes.idasYVueltas};
  };
  const QString sql = QStringLiteral("SELECT ?::int * 2 AS n");
  // First use (prepared in the same flight), then reuse; both one round trip.
  QCOMPARE(viajes([&] { QCOMPARE(BaseDeDatos::escalar(sql, {4}).toInt(), 8); }),
           (std::pair<qint64, qint64>{1, 1}));
  QCOMPARE(viajes([&] { QCOMPARE(BaseDeDatos::escalar(sql, {5}).toInt(), 10); }),
           (std::pair<qint64, qint64>{1, 1}));
  // A reader that wants the query itself gets it in one round trip too, prepared once.
  QCOMPARE(viajes([&] {
             QSqlQuery q = BaseDeDatos::ejecutaConsulta(BaseDeDatos::conexion(), sql, {6});
             QCOMPARE(q.record().fieldName(0), QStringLiteral("n"));
             QVERIFY(q.next());
             QCOMPARE(q.value(0).toInt(), 12);
             QVERIFY(!q.next());
           }),
           (std::pair<qint64, qint64>{1, 1}));
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements "
                                               "WHERE statement LIKE '%* 2 AS n%'"))
               .toInt(),
           1);
  // Set with the login: no statement of its own.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SHOW plan_cache_mode")).toString(),
           QStringLiteral("force_custom_plan"));
  // While a query of the driver's is still being read the connection cannot take a flight
  // of ours: the statement still runs, the driver's way.
  QSqlQuery abierta(BaseDeDatos::conexion());
  abierta.setForwardOnly(true);
  QVERIFY(abierta.exec(QStringLiteral("SELECT generate_series(1, 5000)")));
  QVERIFY(abierta.next());
  QCOMPARE(BaseDeDatos::escalar(sql, {7}).toInt(), 14);
  BaseDeDatos::cierraTodo();
}

void TstSentencias::variasSentenciasEnUnViaje() {
  BaseDePrueba base;
  BaseDeDatos::abre(base.ajustes());
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY TABLE t (n int PRIMARY KEY)"));
  const auto antes = BaseDeDatos::trafico();
  const auto filas = BaseDeDatos::enUnViaje({
      {QStringLiteral("INSERT INTO t VALUES (?) RETURNING n"), {1}},
      {QStringLiteral("SELECT ?::text AS a, NULL::int AS b"), {QStringLiteral("x")}},
      {QStringLiteral("SELECT generate_series(1, 3) AS g"), {}},
  });
  const auto despues = BaseDeDatos::trafico();
  QCOMPARE(despues.idasYVueltas - antes.idasYVueltas, 1);
  QCOMPARE(despues.sentencias - antes.sentencias, 3);
  QCOMPARE(filas.size(), size_t(3));
  QCOMPARE(filas[0].valor(QStringLiteral("n")).toInt(), 1);
  QCOMPARE(filas[1].texto(QStringLiteral("a")), QStringLiteral("x"));
  QVERIFY(filas[1].valor(QStringLiteral("b")).isNull());
  QCOMPARE(filas[2].size(), 3);
  // Outside a transaction one refused statement does not undo the others; the first failure
  // is what the caller gets.
  try {
    BaseDeDatos::enUnViaje({
        {QStringLiteral("INSERT INTO t VALUES (?)"), {2}},
        {QStringLiteral("INSERT INTO t VALUES (?)"), {1}},
        {QStringLiteral("SELECT 1/?::int"), {0}},
        {QStringLiteral("INSERT INTO t VALUES (?)"), {3}},
    });
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.estadoSql(), QStringLiteral("23505"));
    QVERIFY(!e.conexionPerdida());
  }
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM t"))
               .toString(),
           QStringLiteral("1,2,3"));
  // Inside a transaction a refusal loses the whole of it, as any statement's would.
  BaseDeDatos::iniciaTransaccion();
  try {
    BaseDeDatos::enUnViaje({{QStringLiteral("INSERT INTO t VALUES (?)"), {4}},
                            {QStringLiteral("INSERT INTO t VALUES (?)"), {4}}});
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.estadoSql(), QStringLiteral("23505"));
  }
  BaseDeDatos::deshaceTransaccion();
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
  BaseDeDatos::cierraTodo();
}

void TstSentencias::fallasYSesionPerdida() {
  BaseDePrueba base;
  BaseDeDatos::abre(base.ajustes());
  // A statement the server refuses to prepare is not kept: fixed tables make it work later.
  const QString lee = QStringLiteral("SELECT m FROM t2 WHERE n = ?");
  try {
    BaseDeDatos::consulta(lee, {1});
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.numero(), plat::kErrorBaseDeDatos);
    QCOMPARE(e.estadoSql(), QStringLiteral("42P01"));
    QVERIFY(e.mensajeServidor().contains(QStringLiteral("t2")));
    QVERIFY(!e.conexionPerdida());
  }
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY TABLE t2 (n int, m int)"));
  BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t2 VALUES (?, ?)"), {1, 5});
  QCOMPARE(BaseDeDatos::escalar(lee, {1}).toInt(), 5);
  // A schema change under a prepared reading outside a transaction: prepared anew at once.
  const QString todo = QStringLiteral("SELECT * FROM t2 WHERE n = ?");
  QCOMPARE(BaseDeDatos::consulta(todo, {1}).size(), 1);
  BaseDeDatos::ejecuta(QStringLiteral("ALTER TABLE t2 ADD COLUMN o int DEFAULT 9"));
  QCOMPARE(BaseDeDatos::consulta(todo, {1}).valor(QStringLiteral("o")).toInt(), 9);
  // ... and inside one the transaction is lost, the next call works again.
  BaseDeDatos::ejecuta(QStringLiteral("ALTER TABLE t2 ADD COLUMN p int DEFAULT 8"));
  BaseDeDatos::iniciaTransaccion();
  try {
    BaseDeDatos::consulta(todo, {1});
    QFAIL("debió fallar");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.estadoSql(), QStringLiteral("0A000"));
  }
  BaseDeDatos::deshaceTransaccion();
  QCOMPARE(BaseDeDatos::consulta(todo, {1}).valor(QStringLiteral("p")).toInt(), 8);
  // The stale forms were released, the live ones kept.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM pg_prepared_statements "
                                               "WHERE statement LIKE '%FROM t2 WHERE%'"))
               .toInt(),
           2);
  // A session the server ended is reported as lost, with values or without.
  base.cortaSesionesDelPrograma();
  for (const QVariantList& valores : {QVariantList{1}, QVariantList{}}) {
    try {
      BaseDeDatos::consulta(valores.isEmpty() ? QStringLiteral("SELECT 1") : lee, valores);
      QFAIL("debió fallar");
    } catch (const plat::ErrorPrograma& e) {
      QCOMPARE(e.numero(), plat::kErrorBaseDeDatos);
      QVERIFY(e.conexionPerdida());
    }
  }
  BaseDeDatos::cierraTodo();
}

void TstSentencias::lecturasAnticipadas() {
  BaseDePrueba base;
  BaseDeDatos::abre(base.ajustes());
  const QString doble = QStringLiteral("SELECT ?::int * 2 AS n");
  const QString divide = QStringLiteral("SELECT 10 / ?::int AS n");
  const QString lista = QStringLiteral("SELECT generate_series(1, 3) AS g");
  {
    const auto antes = BaseDeDatos::trafico();
    const BaseDeDatos::Anticipadas anticipadas(
        {{doble, {4}}, {divide, {0}}, {lista, {}}, {doble, {5}}});
    QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, 1);
    // Each taken once, by text and values, in any order; its error comes when it is called.
    QCOMPARE(BaseDeDatos::escalar(doble, {5}).toInt(), 10);
    QCOMPARE(BaseDeDatos::consulta(lista).size(), 3);
    try {
      BaseDeDatos::escalar(divide, {0});
      QFAIL("debió fallar");
    } catch (const plat::ErrorPrograma& e) {
      QCOMPARE(e.estadoSql(), QStringLiteral("22012"));
    }
    QCOMPARE(BaseDeDatos::escalar(doble, {4}).toInt(), 8);
    QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, 1);
    // Taken already, or other values: the statement runs.
    QCOMPARE(BaseDeDatos::escalar(doble, {4}).toInt(), 8);
    QCOMPARE(BaseDeDatos::escalar(doble, {6}).toInt(), 12);
    QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, 3);
  }
  // What was not taken goes with the object: a later call reads the table as it is then.
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TEMPORARY TABLE t (n int)"));
  const QString cuenta = QStringLiteral("SELECT count(*) FROM t WHERE n > ?");
  { const BaseDeDatos::Anticipadas anticipadas({{cuenta, {0}}}); }
  BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
  QCOMPARE(BaseDeDatos::escalar(cuenta, {0}).toInt(), 1);
  BaseDeDatos::cierraTodo();
}

QTEST_MAIN(TstSentencias)
#include "tst_sentencias.moc"
