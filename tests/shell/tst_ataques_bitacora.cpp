// The server's log, attacked on a server holding two networks. A refused password is taken only
// from what the server itself wrote: connection attempts whose user or database name holds a
// line break, and sessions of the demo roles and of the public login raising messages of their
// own, make no refusal, for any role, address or time; a real refusal still reaches the
// network's administrator. No error a program's role can cause leaves a value in the log.
#include <libpq-fe.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <optional>

#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

const QString kClaveJefe = QStringLiteral("Otra.Red.2026");
const QStringList kQuienes = {QStringLiteral("medico@demo.cl"),
                              QStringLiteral("secretaria@demo.cl"), QStringLiteral("admin@demo.cl"),
                              QStringLiteral("publico")};

// A second network on the same server, whose creator administers its users.
void creaOtraRed(BaseDePrueba& base) {
  base.creaCuenta(QStringLiteral("jefe@otra.cl"), QStringLiteral("Otra Red"));
  base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'jefe@otra.cl'"),
           {plat::BaseDeDatos::verificadorClave(kClaveJefe, base.conexion())});
  base.sql(
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) VALUES "
                     "('jefe@otra.cl', 'FRusuarios', 9)"));
}

QString rolDe(BaseDePrueba& base, const QString& login) {
  return base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login}).toString();
}

// A connection attempt with the names given byte for byte, over TCP. True when it got in.
bool intentaConexion(const QByteArray& usuario, const QByteArray& base, const QByteArray& clave) {
  const plat::AjustesConexion s = BaseDePrueba::ajustesServidor();
  const QByteArray host = s.servidor.toUtf8();
  const QByteArray puerto = QByteArray::number(s.puerto);
  const char* claves[] = {"host", "port", "user", "dbname", "password", "connect_timeout", nullptr};
  const char* valores[] = {host.constData(), puerto.constData(), usuario.constData(),
                           base.constData(), clave.constData(),  "10",
                           nullptr};
  PGconn* c = PQconnectdbParams(claves, valores, 0);
  const bool entro = PQstatus(c) == CONNECTION_OK;
  PQfinish(c);
  return entro;
}

// The server's log files, each as bytes.
QList<QPair<QString, QByteArray>> archivosDeBitacora() {
  const QString carpeta = qEnvironmentVariable("TERVALON_TEST_PGLOG");
  if (carpeta.isEmpty()) throw std::runtime_error("falta TERVALON_TEST_PGLOG: use scripts/test");
  QList<QPair<QString, QByteArray>> archivos;
  for (const QFileInfo& f :
       QDir(carpeta).entryInfoList({QStringLiteral("*.log")}, QDir::Files, QDir::Name)) {
    QFile archivo(f.filePath());
    if (archivo.open(QIODevice::ReadOnly)) archivos.append({f.fileName(), archivo.readAll()});
  }
  return archivos;
}

QByteArray bitacora() {
  QByteArray todo;
  for (const auto& a : archivosDeBitacora()) todo += a.second;
  return todo;
}

// Waits until the log holds the text that many times (the server writes a moment later).
bool esperaEnBitacora(const QByteArray& texto, int veces = 1, int milisegundos = 15000) {
  QElapsedTimer reloj;
  reloj.start();
  while (reloj.elapsed() < milisegundos) {
    if (bitacora().count(texto) >= veces) return true;
    QThread::msleep(100);
  }
  return false;
}

// A password refused to the role: the one road the refusals' list must take.
void rechazaClave(const QString& rol) {
  QVERIFY(!intentaConexion(rol.toUtf8(), QByteArrayLiteral("postgres"),
                           QByteArrayLiteral("Adivina.2026")));
}

}  // namespace

class TstAtaquesBitacora : public QObject {
  Q_OBJECT
 private slots:
  void rechazosForjados_data();
  void rechazosForjados();
  void lecturaDesdeMediaLinea();
  void sinValoresEnLaBitacora_data();
  void sinValoresEnLaBitacora();
};

// ---- Refusals forged into the log ---------------------------------------------------------

// %R: the targeted role (the demo doctor's, then the other network's creator's), %B: this
// test's database. Every forged line is dated in the future and comes from an address nobody
// uses here; "genuinos" counts the real refusals each target's attempt is (a wrong password).
void TstAtaquesBitacora::rechazosForjados_data() {
  QTest::addColumn<QString>("quien");  // "" a connection attempt, else a session's role
  QTest::addColumn<QByteArray>("usuario");
  QTest::addColumn<QByteArray>("base");
  QTest::addColumn<QByteArray>("clave");
  QTest::addColumn<QString>("sql");
  QTest::addColumn<int>("genuinos");
  const QByteArray antigua = "\n2099-01-01 00:00:00 Z [1] %R@x ::9 28P01 ";
  const QByteArray nueva = "\n2099-01-01 00:00:00 Z [1] ::9 28P01 FATAL:  \"%R\"";
  QTest::newRow("usuario con una línea del prefijo de antes")
      << QString() << "x" + antigua << QByteArray("%B") << QByteArray() << QString() << 0;
  QTest::newRow("usuario con una línea de rechazo")
      << QString() << "x" + nueva << QByteArray("%B") << QByteArray() << QString() << 0;
  QTest::newRow("base con una línea del prefijo de antes, clave errada")
      << QString() << QByteArray("%R") << "x" + antigua << QByteArray("Adivina") << QString() << 1;
  QTest::newRow("base con una línea de rechazo, clave correcta")
      << QString() << QByteArray("%R") << "x" + nueva << QByteArray("%C") << QString() << 0;
  // Where any name must prove a password, the refusal quotes the name given.
  QTest::newRow("nombre citado que sigue en otra línea")
      << QString() << QByteArray("%R\"\n2099-01-01 00:00:00 Z [1] ::9 x")
      << QByteArray("tv_con_clave") << QByteArray("Adivina") << QString() << 0;
  QTest::newRow("nombre que termina en el rol")
      << QString() << QByteArray("x\"%R") << QByteArray("tv_con_clave") << QByteArray("Adivina")
      << QString() << 0;
  QTest::newRow("nombre con retorno de carro")
      << QString() << QByteArray("%R\r") << QByteArray("tv_con_clave") << QByteArray("Adivina")
      << QString() << 0;
  // Sessions: a message of their own with the refusal's code, or a line break in it.
  for (const QString& quien : kQuienes) {
    QTest::newRow(qPrintable(quien + QStringLiteral(": aviso con el código de rechazo")))
        << quien << QByteArray() << QByteArray() << QByteArray()
        << QStringLiteral(
               "DO $$ BEGIN RAISE LOG USING ERRCODE = '28P01', MESSAGE = "
               "'password authentication failed for user \"%R\"'; END $$")
        << 0;
    QTest::newRow(qPrintable(quien + QStringLiteral(": línea nueva en un aviso")))
        << quien << QByteArray() << QByteArray() << QByteArray()
        << QStringLiteral(
               "DO $$ BEGIN RAISE LOG '%', E'x\\n2099-01-01 00:00:00.000 UTC [1] 10.9.9.9 28P01 "
               "FATAL:  password authentication failed for user \"%R\"'; END $$")
        << 0;
    QTest::newRow(qPrintable(quien + QStringLiteral(": error con el código de rechazo")))
        << quien << QByteArray() << QByteArray() << QByteArray()
        << QStringLiteral(
               "DO $$ BEGIN RAISE EXCEPTION USING ERRCODE = '28P01', MESSAGE = "
               "'password authentication failed for user \"%R\"'; END $$")
        << 0;
  }
}

void TstAtaquesBitacora::rechazosForjados() {
  QFETCH(QString, quien);
  QFETCH(QByteArray, usuario);
  QFETCH(QByteArray, base);
  QFETCH(QByteArray, clave);
  QFETCH(QString, sql);
  QFETCH(int, genuinos);
  BaseDePrueba bd;
  prueba::cargaRedDemo(bd);
  creaOtraRed(bd);
  const QDateTime inicio = bd.valor(QStringLiteral("SELECT now()")).toDateTime();
  const QString medico = rolDe(bd, QStringLiteral("medico@demo.cl"));
  const QString jefe = rolDe(bd, QStringLiteral("jefe@otra.cl"));
  for (const auto& [rol, claveCorrecta] :
       {std::pair{medico, prueba::claveDePrueba(QStringLiteral("medico@demo.cl"))},
        std::pair{jefe, kClaveJefe}}) {
    auto pon = [&](QByteArray t) {
      return t.replace("%R", rol.toUtf8())
          .replace("%B", bd.nombre().toUtf8())
          .replace("%C", claveCorrecta.toUtf8());
    };
    if (quien.isEmpty()) {
      QVERIFY(!intentaConexion(pon(usuario), pon(base), pon(clave)));
      continue;
    }
    auto corre = [&](Puesto& p) {
      QString error;
      p.corre(QString::fromUtf8(pon(sql.toUtf8())), nullptr, &error);
    };
    if (quien == QLatin1String("publico")) {
      Puesto p = Puesto::publico(bd);
      corre(p);
    } else {
      Puesto p(bd, quien, prueba::claveDePrueba(quien));
      corre(p);
    }
  }

  // A real refusal after the attack: once the list shows it, the attack's lines were read.
  rechazaClave(medico);
  Puesto admin(bd, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  Puesto jefeP(bd, QStringLiteral("jefe@otra.cl"), kClaveJefe);
  const QString lista = QStringLiteral(
      "SELECT count(*), count(*) FILTER (WHERE direccion = '127.0.0.1' AND momento >= ? AND "
      "momento <= now()) FROM tv_entradas_fallidas_de_la_red(?) WHERE motivo = 'Contraseña "
      "rechazada'");
  auto cuenta = [&](Puesto& p, const QString& red) {
    QSqlQuery q(p.db());
    q.prepare(lista);
    q.addBindValue(inicio);
    q.addBindValue(red);
    if (!q.exec() || !q.next()) throw std::runtime_error(q.lastError().text().toStdString());
    return std::pair{q.value(0).toInt(), q.value(1).toInt()};
  };
  QElapsedTimer reloj;
  reloj.start();
  while (cuenta(admin, QStringLiteral("Red Demo")).first < genuinos + 1 && reloj.elapsed() < 15000)
    QThread::msleep(100);
  // Each network's administrator sees the real refusals of his accounts, dated and addressed
  // as the server saw them, and nothing else.
  QCOMPARE(cuenta(admin, QStringLiteral("Red Demo")), (std::pair{genuinos + 1, genuinos + 1}));
  QCOMPARE(cuenta(jefeP, QStringLiteral("Otra Red")), (std::pair{genuinos, genuinos}));
  QCOMPARE(bd.valor(QStringLiteral("SELECT count(*) FROM registro_de_entradas_fallidas WHERE "
                                   "momento > now() OR direccion IS DISTINCT FROM "
                                   "'127.0.0.1'"))
               .toInt(),
           0);
}

// A reading that stopped inside a long line (one over 64 kB, read as it stands) goes on from
// its middle: what follows there is no line of its own, even when it looks like a refusal.
void TstAtaquesBitacora::lecturaDesdeMediaLinea() {
  BaseDePrueba bd;
  prueba::cargaRedDemo(bd);
  const QString medico = rolDe(bd, QStringLiteral("medico@demo.cl"));
  const QByteArray forjada =
      QStringLiteral(
          "%1 [1] 10.9.9.9 28P01 FATAL:  password "
          "authentication failed for user \"%2\"")
          .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
               QStringLiteral(" UTC"))
          .arg(medico)
          .toUtf8();
  {
    Puesto p(bd, QStringLiteral("medico@demo.cl"),
             prueba::claveDePrueba(QStringLiteral("medico@demo.cl")));
    QVERIFY(p.corre(QStringLiteral("DO $$ BEGIN RAISE LOG '%', repeat('A', 70000) || '%1'; END $$")
                        .arg(QString::fromUtf8(forjada))));
  }
  rechazaClave(medico);
  const QByteArray real = " 127.0.0.1 28P01 FATAL:  password authentication failed for user \"" +
                          medico.toUtf8() + "\"\n";
  QVERIFY2(esperaEnBitacora(real), "sin el rechazo real");
  QString archivo;
  qint64 enForjada = -1;
  qint64 enReal = -1;
  for (const auto& [nombre, datos] : archivosDeBitacora()) {
    const qint64 f = datos.indexOf("AAAA" + forjada);
    if (f < 0) continue;
    archivo = nombre;
    enForjada = f + 4;
    enReal = datos.lastIndexOf('\n', datos.indexOf(real, f)) + 1;
  }
  QVERIFY2(enForjada > 0 && enReal > enForjada, "sin la línea larga");
  const QString fallos = QStringLiteral(
      "SELECT count(*) FILTER (WHERE rol = ?), count(*) FILTER (WHERE direccion = '10.9.9.9') "
      "FROM tv_fallos_en_bitacora(?, ?)");
  auto lee = [&](qint64 desde) {
    QSqlQuery q(bd.conexion());
    q.prepare(fallos);
    q.addBindValue(medico);
    q.addBindValue(archivo);
    q.addBindValue(desde);
    if (!q.exec() || !q.next()) throw std::runtime_error(q.lastError().text().toStdString());
    return std::pair{q.value(0).toInt(), q.value(1).toInt()};
  };
  // From inside the long line, and from the forged text itself: only the real refusal.
  for (const qint64 desde : {enForjada - 100, enForjada, enForjada + 1})
    QCOMPARE(lee(desde), (std::pair{1, 0}));
  // From the real refusal's line on, it is read.
  QCOMPARE(lee(enReal), (std::pair{1, 0}));
}

// ---- No patient value in the log ----------------------------------------------------------

// Each error a program's role can cause with a value it typed: %M is the marker, a name or a
// RUT. The expected SQLSTATE is checked for the users' roles (the public login may be refused
// earlier, for want of a right).
struct ErrorConValor {
  const char* nombre;
  const char* sql;
  const char* marca;
  const char* codigo;
};

const ErrorConValor kErrores[] = {
    {"entero", "SELECT ?::integer", "PACIENTE %M", "22P02"},
    {"entero fuera de rango", "SELECT ?::integer", "9%M99", "22003"},
    {"numérico", "SELECT ?::numeric", "RUT %M-K", "22P02"},
    {"fecha", "SELECT ?::date", "NOMBRE %M", "22007"},
    {"fecha fuera de rango", "SELECT ?::date", "%M-40-40", "22008"},
    {"marca de tiempo", "SELECT ?::timestamp", "PACIENTE %M", "22007"},
    {"intervalo", "SELECT ?::interval", "PACIENTE %M", "22007"},
    {"booleano", "SELECT ?::boolean", "PACIENTE %M", "22P02"},
    {"dirección", "SELECT ?::inet", "PACIENTE %M", "22P02"},
    {"json", "SELECT ?::jsonb", "{\"rut\": PACIENTE %M}", "22P02"},
    {"arreglo", "SELECT ?::integer[]", "{PACIENTE %M}", "22P02"},
    {"ficha repetida", "INSERT INTO t_valores(a, b) VALUES (1, ?)", "PACIENTE %M", "23505"},
    {"restricción", "INSERT INTO t_valores(a, b) VALUES (-1, ?)", "PACIENTE %M", "23514"},
    {"nulo", "INSERT INTO t_valores(a, b, c) VALUES (2, NULL, ?::integer)", "7%M", "23502"},
    {"referencia", "INSERT INTO t_valores(a, b, c) VALUES (3, 'x', ?::integer)", "8%M", "23503"},
    {"excepción que cita", "DO $$ BEGIN RAISE EXCEPTION 'no existe %', '%V'; END $$", "PACIENTE %M",
     "P0001"},
    {"aviso que cita", "DO $$ BEGIN RAISE WARNING 'revise %', '%V'; END $$", "PACIENTE %M", ""},
    {"conversión en una función", "DO $$ BEGIN PERFORM '%V'::date; END $$", "PACIENTE %M", "22007"},
};

// What the roles may not change: the settings that keep values out of the log.
const char* const kAjustes[] = {
    "SET log_min_messages = error",
    "SET log_min_error_statement = error",
    "SET log_error_verbosity = verbose",
    "SET log_statement = 'all'",
    "ALTER ROLE CURRENT_USER SET log_min_messages = error",
};

void TstAtaquesBitacora::sinValoresEnLaBitacora_data() {
  QTest::addColumn<QString>("quien");
  for (const QString& quien : kQuienes) QTest::newRow(qPrintable(quien)) << quien;
}

void TstAtaquesBitacora::sinValoresEnLaBitacora() {
  QFETCH(QString, quien);
  BaseDePrueba bd;
  prueba::cargaRedDemo(bd);
  creaOtraRed(bd);
  // The installer keeps errors out of the log in the database it migrated and for the public
  // login everywhere; the test server does so for all (database settings are not copied).
  QVERIFY(bd.valor(QStringLiteral("SELECT array_to_string(s.setconfig, ',') FROM "
                                  "pg_db_role_setting s JOIN pg_database d ON d.oid = "
                                  "s.setdatabase WHERE d.datname = ? AND s.setrole = 0"),
                   {qEnvironmentVariable("TERVALON_TEST_PGTEMPLATE")})
              .toString()
              .contains(QLatin1String("log_min_messages=log")));
  QVERIFY(bd.valor(QStringLiteral("SELECT array_to_string(rolconfig, ',') FROM pg_roles WHERE "
                                  "rolname = 'tv_publico'"))
              .toString()
              .contains(QLatin1String("log_min_messages=log")));

  const QString sello = QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000);
  // The control: an error logged as a server would by default shows up in the log.
  const QByteArray control = "CONTROL WQY" + sello.toUtf8();
  {
    QSqlQuery q(bd.conexion());
    QVERIFY(q.exec(QStringLiteral("SET log_min_messages = error")));
    QVERIFY(!q.exec(QStringLiteral("SELECT '%1'::integer").arg(QString::fromUtf8(control))));
    QVERIFY(q.exec(QStringLiteral("RESET log_min_messages")));
  }
  QVERIFY2(esperaEnBitacora(control), "no se lee la bitácora");

  QStringList marcas;
  {
    std::optional<Puesto> p;
    if (quien == QLatin1String("publico"))
      p.emplace(Puesto::publico(bd));
    else
      p.emplace(bd, quien, prueba::claveDePrueba(quien));
    const bool usuario = quien != QLatin1String("publico");
    p->corre(
        QStringLiteral("CREATE TEMPORARY TABLE t_valores (a integer PRIMARY KEY CHECK (a > "
                       "0), b text UNIQUE NOT NULL, c integer REFERENCES t_valores(a))"));
    p->corre(QStringLiteral("INSERT INTO t_valores(a, b) VALUES (1, 'uno')"));
    int i = 0;
    for (const ErrorConValor& e : kErrores) {
      const QString marca = QString::fromUtf8(e.marca).replace(QLatin1String("%M"),
                                                               sello + QString::number(10 + i++));
      marcas << marca;
      QString sql = QString::fromUtf8(e.sql);
      QVariantList parametros;
      if (sql.contains(QLatin1String("%V")))
        sql.replace(QLatin1String("%V"), marca);
      else
        parametros << marca;
      QString error;
      const bool corrio = p->corre(sql, nullptr, &error, parametros);
      if (!*e.codigo) continue;
      QVERIFY2(!corrio, e.nombre);
      if (usuario) QCOMPARE(p->codigo(), QString::fromLatin1(e.codigo));
    }
    // The program itself saving a record over an existing one, as the doctor.
    if (quien == QLatin1String("medico@demo.cl")) {
      const QString marca = QStringLiteral("PACIENTE ZQX") + sello;
      marcas << marca;
      QVERIFY(!p->corre(
          QStringLiteral("INSERT INTO ficha_paciente(ficha_paciente, rda_nombre, rut_paciente, "
                         "vrut_paciente, nombre_paciente) SELECT min(ficha_paciente), 'Red "
                         "Demo', ?, 'K', ? FROM ficha_paciente"),
          nullptr, nullptr, {20000000 + sello.toInt(), marca}));
      QCOMPARE(p->codigo(), QStringLiteral("23505"));
    }
    for (const char* ajuste : kAjustes) {
      QString error;
      QVERIFY2(!p->corre(QString::fromLatin1(ajuste), nullptr, &error), ajuste);
    }
  }
  // A refused password still reaches the log (it is logged as FATAL): once it is there, so
  // would be anything logged before it.
  const QString medico = rolDe(bd, QStringLiteral("medico@demo.cl"));
  const QByteArray rechazo =
      "28P01 FATAL:  password authentication failed for user \"" + medico.toUtf8() + "\"";
  const int antes = bitacora().count(rechazo);
  rechazaClave(medico);
  QVERIFY2(esperaEnBitacora(rechazo, antes + 1), "sin el rechazo");
  const QByteArray texto = bitacora();
  for (const QString& marca : marcas) QVERIFY2(!texto.contains(marca.toUtf8()), qPrintable(marca));
}

QTEST_MAIN(TstAtaquesBitacora)
#include "tst_ataques_bitacora.moc"
