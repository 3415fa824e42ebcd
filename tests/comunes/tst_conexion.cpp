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
const QString kMensajeRed = QStringLiteral(
    "Se ha producido un error de conexión NO atribuible al sistema sino a tu Red interna o "
    "conexión Internet (40002)");

// Points the program's settings file at a server.
void usaServidor(QTemporaryDir& dir, const plat::AjustesConexion& a) {
  const QString ruta = dir.filePath(QStringLiteral("tervalon.ini"));
  QVERIFY(a.escribe(ruta, nullptr));
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
}
}  // namespace

class TstConexion : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void reconexionRepiteElTrabajoUnaSolaVez();
  void tresIntentosFallidos();
  void septimoErrorTerminaElPrograma();
  void errorQueNoEsDeBaseTerminaSinReconectar();
  void sinConexionNuncaAbiertaTermina();
  void trabajoAnidadoLoRepiteElExterior();
};

void TstConexion::reconexionRepiteElTrabajoUnaSolaVez() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  usaServidor(dir, cluster.ajustes());
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  QCOMPARE(tv::sesion().gEstadoConexion, QStringLiteral("OK"));
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TABLE t(x int)"));

  // The server comes back while the user reads the network message.
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje& m) {
    if (m.texto == kMensajeRed) cluster.inicia();
  });
  int pasadas = 0;
  const bool ok = tv::ConReintento([&] {
    ++pasadas;
    BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (?)"), {pasadas});
    if (pasadas == 1) cluster.detiene();
    BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM t"));
  });
  QVERIFY(ok);
  QCOMPARE(pasadas, 2);
  QCOMPARE(dialogos.textos(), QStringList{kMensajeRed});
  QCOMPARE(tv::sesion().gIntentosReconexion, qint16(1));
  QCOMPARE(tv::sesion().gEstadoConexion, QStringLiteral("OK"));
  // The first pass's insert did not survive: the work wrote once.
  const auto filas = BaseDeDatos::consulta(QStringLiteral("SELECT x FROM t"));
  QCOMPARE(filas.size(), 1);
  QCOMPARE(filas.valor(QStringLiteral("x")).toInt(), 2);
}

void TstConexion::tresIntentosFallidos() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  usaServidor(dir, cluster.ajustes());
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  QCOMPARE(tv::sesion().intentosUltimaConexion, 1);
  const QSqlDatabase antes = BaseDeDatos::conexion();
  cluster.detiene();

  tv::ConectaBaseDeDatos();
  QCOMPARE(tv::sesion().gEstadoConexion, QString());
  QCOMPARE(tv::sesion().intentosUltimaConexion, 3);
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
  QCOMPARE(tv::sesion().gEstadoConexion, QString());
  QCOMPARE(tv::sesion().gIntentosReconexion, qint16(1));
}

void TstConexion::septimoErrorTerminaElPrograma() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  tv::ConectaBaseDeDatos();
  // A statement the server always rejects: message, reconnection and a new pass each time,
  // until the seventh handled error ends the program although each reconnection succeeded.
  int pasadas = 0;
  const auto fin = terminaElPrograma([&] {
    tv::ConReintento([&] {
      ++pasadas;
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tabla_que_no_existe"));
    });
  });
  QVERIFY(fin.has_value());
  QCOMPARE(pasadas, 7);
  const QStringList textos = dialogos.textos();
  QCOMPARE(textos.size(), 8);
  QCOMPARE(textos.count(kMensajeRed), 7);
  QCOMPARE(textos.last(), QStringLiteral("Se hicieron 7 intentos infructuosos de conexión. Revisa "
                                         "tu red y cortafuego."));
  QCOMPARE(dialogos.mensajes().last().titulo, plat::Dialogos::tituloPrograma());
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
      throw plat::ErrorPrograma(plat::kErrorArchivo, QStringLiteral("carpeta"));
    });
  });
  QVERIFY(fin.has_value());
  QCOMPARE(pasadas, 1);
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Error de conectividad Internet, al parece un problema de "
                                      "latencia o un cortafuego demasiado riguroso. 75")});
  QCOMPARE(tv::sesion().gEstadoConexion, QStringLiteral("OUT"));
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
  QCOMPARE(tv::sesion().gEstadoConexion, QString());
  QCOMPARE(tv::sesion().intentosUltimaConexion, 3);
  const auto fin = terminaElPrograma(
      [] { tv::ConReintento([] { BaseDeDatos::escalar(QStringLiteral("SELECT 1")); }); });
  QVERIFY(fin.has_value());
  QVERIFY(dialogos.textos().last().startsWith(QStringLiteral("Error de conectividad Internet")));
}

void TstConexion::trabajoAnidadoLoRepiteElExterior() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  usaServidor(dir, cluster.ajustes());
  DialogosGuionados dialogos;
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje& m) {
    if (m.texto == kMensajeRed) cluster.inicia();
  });
  tv::ConectaBaseDeDatos();
  BaseDeDatos::ejecuta(QStringLiteral("CREATE TABLE t(x int)"));
  int exterior = 0, interior = 0;
  QVERIFY(tv::ConReintento([&] {
    ++exterior;
    BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (1)"));
    tv::ConReintento([&] {
      ++interior;
      if (interior == 1) cluster.detiene();
      BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO t VALUES (2)"));
    });
  }));
  QCOMPARE(exterior, 2);
  QCOMPARE(interior, 2);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

QTEST_MAIN(TstConexion)
#include "tst_conexion.moc"
