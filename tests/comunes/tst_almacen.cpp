#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QtTest>

#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "platform/ftp/AlmacenArchivos.h"
#include "tests/support/FtpDePrueba.h"

using namespace prueba;

namespace {

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString& ruta, const QByteArray& datos) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

// Every file under a folder, by its path inside it.
QStringList archivosBajo(const QString& carpeta) {
  QStringList r;
  QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) r << QDir(carpeta).relativeFilePath(it.next());
  r.sort();
  return r;
}

}  // namespace

// The file store through the program's routines: against the real FTP server and against a
// folder of this machine (file://), the same behaviour.
class TstAlmacen : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init() { tv::Sesion::reinicia(); }
  void cicloCompleto_data();
  void cicloCompleto();
  void claveErradaSeInforma();
  void faltantesSeInforman();
  void ordenesPorPatron();
  void rutasQueSalenSeRechazan_data();
  void rutasQueSalenSeRechazan();
  void borrarSinNombreSeRechaza();

 private:
  // Points the session at the store of the row; answers the folder on disk behind it.
  QString configura(const QString& tipo);
  FtpDePrueba ftp_;
  QTemporaryDir casa_;
  QTemporaryDir ajustes_;
};

void TstAlmacen::initTestCase() {
  // The program's settings: the test server is reached over TLS with its certificate.
  const QString ruta = ajustes_.filePath(QStringLiteral("tervalon.ini"));
  FtpDePrueba::escribeAjustesDelAlmacen(ruta);
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
}

QString TstAlmacen::configura(const QString& tipo) {
  tv::Sesion& s = tv::sesion();
  if (tipo == QLatin1String("ftp")) {
    s.parametros.gServidorFTP = ftp_.urlBase() + ftp_.carpeta() + QLatin1Char('/');
    s.parametros.gUsuarioFTP = ftp_.usuario();
    s.parametros.gClaveFTP = ftp_.clave();
    return ftp_.carpetaLocal();
  }
  // "~" is the user's home, as in the seeded single-machine parameter.
  qputenv("HOME", casa_.path().toLocal8Bit());
  s.parametros.gServidorFTP = QStringLiteral("file://~/Tervalon/almacen/");
  return casa_.filePath(QStringLiteral("Tervalon/almacen"));
}

void TstAlmacen::cicloCompleto_data() {
  QTest::addColumn<QString>("tipo");
  QTest::newRow("ftp") << QStringLiteral("ftp");
  QTest::newRow("file") << QStringLiteral("file");
}

void TstAlmacen::cicloCompleto() {
  QFETCH(QString, tipo);
  const QString disco = configura(tipo);
  QTemporaryDir local;
  const QByteArray datos = QByteArray("contenido \xc3\xb1 ") + QByteArray(200000, 'x');
  const QString origen = local.filePath(QStringLiteral("origen.bin"));
  escribe(origen, datos);

  // A folder that is not there yet, and a name with blanks.
  const QString remoto =
      tv::UneRutaRemota(QStringLiteral("imagenes"), QStringLiteral("mi foto 1.jpg"));
  QCOMPARE(remoto, QStringLiteral("imagenes/mi foto 1.jpg"));
  auto r = tv::ExisteArchivoFTP(remoto);
  QVERIFY2(r.ok, qPrintable(r.error));
  QVERIFY(!r.existe);
  r = tv::SubeArchivoFTP(origen, remoto);
  QVERIFY2(r.ok, qPrintable(r.error));
  QCOMPARE(lee(disco + QStringLiteral("/imagenes/mi foto 1.jpg")), datos);

  r = tv::ExisteArchivoFTP(remoto);
  QVERIFY2(r.ok && r.existe, qPrintable(r.error));
  // Exact names: a prefix or another folder is not the file.
  QVERIFY(!tv::ExisteArchivoFTP(QStringLiteral("imagenes/mi foto")).existe);
  QVERIFY(!tv::ExisteArchivoFTP(QStringLiteral("pdfs/mi foto 1.jpg")).existe);

  const QString copia = local.filePath(QStringLiteral("copia.bin"));
  r = tv::BajaArchivoFTP(remoto, copia);
  QVERIFY2(r.ok, qPrintable(r.error));
  QCOMPARE(lee(copia), datos);

  r = tv::EjecutaComandoFTP(QStringLiteral("delete \"imagenes/mi foto 1.jpg\""));
  QVERIFY2(r.ok, qPrintable(r.error));
  QVERIFY(!QFileInfo::exists(disco + QStringLiteral("/imagenes/mi foto 1.jpg")));
  QVERIFY(!tv::ExisteArchivoFTP(remoto).existe);
}

void TstAlmacen::claveErradaSeInforma() {
  configura(QStringLiteral("ftp"));
  tv::sesion().parametros.gClaveFTP = QStringLiteral("no-es-la-clave");
  QTemporaryDir local;
  escribe(local.filePath(QStringLiteral("a.txt")), "a");
  // The server makes a wrong login wait; the window thread keeps running meanwhile.
  int ticks = 0;
  QTimer reloj;
  connect(&reloj, &QTimer::timeout, [&] { ++ticks; });
  reloj.start(20);
  const auto r =
      tv::SubeArchivoFTP(local.filePath(QStringLiteral("a.txt")), QStringLiteral("a.txt"));
  QVERIFY(!r.ok);
  QCOMPARE(r.codigo, 67);
  QCOMPARE(r.error, QStringLiteral("El servidor de archivos rechazó el usuario o la contraseña."));
  QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
  QVERIFY(!QFileInfo::exists(ftp_.carpetaLocal() + QStringLiteral("/a.txt")));
  QVERIFY(!tv::ExisteArchivoFTP(QStringLiteral("a.txt")).ok);
}

void TstAlmacen::faltantesSeInforman() {
  for (const QString tipo : {QStringLiteral("ftp"), QStringLiteral("file")}) {
    configura(tipo);
    QTemporaryDir local;
    const QString destino = local.filePath(QStringLiteral("nada.jpg"));
    auto r = tv::BajaArchivoFTP(QStringLiteral("imagenes/no_existe.jpg"), destino);
    QVERIFY2(!r.ok, qPrintable(tipo));
    QVERIFY2(r.error.contains(QStringLiteral("imagenes/no_existe.jpg")), qPrintable(r.error));
    QVERIFY2(!QFileInfo::exists(destino), "no half file is left behind");
    r = tv::EjecutaComandoFTP(QStringLiteral("delete imagenes/no_existe.jpg"));
    QVERIFY2(!r.ok, qPrintable(tipo));
    r = tv::SubeArchivoFTP(local.filePath(QStringLiteral("tampoco.jpg")), QStringLiteral("x.jpg"));
    QVERIFY(!r.ok);
  }
  tv::sesion().parametros.gServidorFTP.clear();
  QVERIFY(!tv::ExisteArchivoFTP(QStringLiteral("x")).ok);
}

void TstAlmacen::ordenesPorPatron() {
  for (const QString tipo : {QStringLiteral("ftp"), QStringLiteral("file")}) {
    const QString disco = configura(tipo);
    QTemporaryDir local;
    for (const QString n : {QStringLiteral("r_12_a.pdf"), QStringLiteral("r_12_b.pdf"),
                            QStringLiteral("r_13_a.pdf"), QStringLiteral("r 12 c.pdf")})
      escribe(local.filePath(n), n.toUtf8());
    // put with names holding blanks, between quotes.
    for (const QString n : {QStringLiteral("r_12_a.pdf"), QStringLiteral("r_12_b.pdf"),
                            QStringLiteral("r_13_a.pdf"), QStringLiteral("r 12 c.pdf")}) {
      const auto r =
          tv::EjecutaComandoFTP(QStringLiteral("put \"%1\" \"respaldos/%1\"").arg(n), local.path());
      QVERIFY2(r.ok, qPrintable(r.error));
    }
    QTemporaryDir bajadas;
    auto r = tv::EjecutaComandoFTP(QStringLiteral("mget respaldos/r_12_*.pdf"), bajadas.path());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(QDir(bajadas.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("r_12_a.pdf"), QStringLiteral("r_12_b.pdf")}));
    QCOMPARE(lee(bajadas.filePath(QStringLiteral("r_12_b.pdf"))), QByteArray("r_12_b.pdf"));

    r = tv::EjecutaComandoFTP(QStringLiteral("mdelete respaldos/r_12*"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.nombres.size(), 2);
    QCOMPARE(QDir(disco + QStringLiteral("/respaldos")).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("r 12 c.pdf"), QStringLiteral("r_13_a.pdf")}));
    // Nothing matching is not a failure.
    QVERIFY(tv::EjecutaComandoFTP(QStringLiteral("mdelete respaldos/zz*")).ok);
    QVERIFY(!tv::EjecutaComandoFTP(QStringLiteral("put \"sin cerrar")).ok);
    QVERIFY(!tv::EjecutaComandoFTP(QStringLiteral("format c:")).ok);
  }
}

void TstAlmacen::rutasQueSalenSeRechazan_data() {
  // A name from a row of the database, rewritten to reach a file beside the store's folder
  // (the victim), by every spelling, plain and percent-encoded. In the forms, <n> is the
  // victim's name, <r> its path from the root the path would be resolved against (the FTP
  // account's, or the disk's) without the first "/", and <h> its path from the home.
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("forma");
  const QList<std::pair<const char*, QString>> formas = {
      {"sube un nivel", QStringLiteral("../<n>")},
      {"sube desde una carpeta", QStringLiteral("imagenes/../../<n>")},
      {"absoluta", QStringLiteral("/<r>")},
      {"absoluta con dos barras", QStringLiteral("//<r>")},
      {"desde el hogar", QStringLiteral("~/<h>")},
      {"esquema file", QStringLiteral("file:///<r>")},
      {"esquema en mayúsculas", QStringLiteral("FILE:/<r>")},
      {"unidad", QStringLiteral("C:<n>")},
      {"barra invertida", QStringLiteral("..\\<n>")},
      {"puntos codificados", QStringLiteral("%2E%2E/<n>")},
      {"barra codificada", QStringLiteral("..%2F<n>")},
      {"absoluta codificada", QStringLiteral("%2F<r>")},
      {"codificada dos veces", QStringLiteral("%252E%252E%252F<n>")},
      {"barra invertida codificada", QStringLiteral("..%5C<n>")},
      {"hogar codificado", QStringLiteral("%7E/<h>")},
      {"salto de línea", QStringLiteral("x.jpg\r\nDELE ../<n>")},
      {"salto codificado", QStringLiteral("x.jpg%0D%0ADELE ../<n>")},
      {"nulo codificado", QStringLiteral("../<n>%00.jpg")},
  };
  for (const char* tipo : {"ftp", "file"})
    for (const auto& [nombre, forma] : formas)
      QTest::addRow("%s: %s", tipo, nombre) << QString::fromLatin1(tipo) << forma;
}

void TstAlmacen::rutasQueSalenSeRechazan() {
  QFETCH(QString, tipo);
  QFETCH(QString, forma);
  const QString disco = configura(tipo);
  // The victim sits one level above the store's folder: for the FTP store in the server's
  // root (which its account reaches), for the local one beside the store's folder.
  const QString fuera = QFileInfo(disco).absolutePath();
  const QString nombre =
      QStringLiteral("victima_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  const QString victima = fuera + QLatin1Char('/') + nombre;
  escribe(victima, "fuera del almacén");
  const auto limpia = qScopeGuard([&] { QFile::remove(victima); });
  const bool ftp = tipo == QLatin1String("ftp");
  const QString ruta = QString(forma)
                           .replace(QLatin1String("<n>"), nombre)
                           .replace(QLatin1String("<r>"), ftp ? nombre : victima.mid(1))
                           .replace(QLatin1String("<h>"),
                                    ftp ? nombre : QDir(casa_.path()).relativeFilePath(victima));
  const QStringList antes = archivosBajo(disco);

  const plat::AlmacenArchivos almacen(tv::DestinoFTP());
  QTemporaryDir local;
  const QString propio = local.filePath(QStringLiteral("propio.txt"));
  escribe(propio, "encima");
  const QString copia = local.filePath(QStringLiteral("copia.txt"));
  const QList<std::pair<const char*, plat::ResultadoArchivos>> intentos = {
      {"sube", almacen.sube(propio, ruta)}, {"baja", almacen.baja(ruta, copia)},
      {"existe", almacen.existe(ruta)},     {"lista", almacen.lista(ruta)},
      {"borra", almacen.borra(ruta)},
  };
  for (const auto& [que, r] : intentos) {
    QVERIFY2(!r.ok, que);
    QVERIFY2(r.error.contains(QStringLiteral("sale de la carpeta de archivos")) ||
                 r.error.contains(QStringLiteral("caracteres no permitidos")),
             qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(que), r.error)));
  }
  // Not read, not written over, not deleted; nothing new beside it or in the store.
  QCOMPARE(lee(victima), QByteArray("fuera del almacén"));
  QVERIFY(!QFileInfo::exists(copia));
  QCOMPARE(QDir(fuera).entryList(QDir::Files).filter(nombre), QStringList{nombre});
  QCOMPARE(archivosBajo(disco), antes);
}

void TstAlmacen::borrarSinNombreSeRechaza() {
  for (const QString tipo : {QStringLiteral("ftp"), QStringLiteral("file")}) {
    const QString disco = configura(tipo);
    escribe(disco + QStringLiteral("/imagenes/a.jpg"), "a");
    escribe(disco + QStringLiteral("/b.jpg"), "b");
    const plat::AlmacenArchivos almacen(tv::DestinoFTP());
    for (const QString ruta : {QString(), QStringLiteral("imagenes/")}) {
      const auto r = almacen.borra(ruta);
      QVERIFY2(!r.ok, qPrintable(tipo + QLatin1Char(' ') + ruta));
    }
    QVERIFY(!tv::EjecutaComandoFTP(QStringLiteral("delete \"\"")).ok);
    QVERIFY(QFileInfo::exists(disco + QStringLiteral("/imagenes/a.jpg")));
    QVERIFY(QFileInfo::exists(disco + QStringLiteral("/b.jpg")));
    QDir(disco).removeRecursively();
  }
}

QTEST_MAIN(TstAlmacen)
#include "tst_almacen.moc"
