#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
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

}  // namespace

// The file store through the program's routines: against the real FTP server and against a
// folder of this machine (file://), the same behaviour.
class TstAlmacen : public QObject {
  Q_OBJECT
 private slots:
  void init() { tv::Sesion::reinicia(); }
  void cicloCompleto_data();
  void cicloCompleto();
  void claveErradaSeInforma();
  void faltantesSeInforman();
  void ordenesPorPatron();
  void rutasQueSalenSeRechazan();

 private:
  // Points the session at the store of the row; answers the folder on disk behind it.
  QString configura(const QString& tipo);
  FtpDePrueba ftp_;
  QTemporaryDir casa_;
};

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

void TstAlmacen::rutasQueSalenSeRechazan() {
  const QString disco = configura(QStringLiteral("file"));
  QTemporaryDir local;
  escribe(local.filePath(QStringLiteral("a.txt")), "a");
  QVERIFY(
      !tv::SubeArchivoFTP(local.filePath(QStringLiteral("a.txt")), QStringLiteral("../fuera.txt"))
           .ok);
  QVERIFY(!QFileInfo::exists(QFileInfo(disco).absolutePath() + QStringLiteral("/fuera.txt")));
  configura(QStringLiteral("ftp"));
  QVERIFY(!tv::EjecutaComandoFTP(QStringLiteral("delete \"a\r\nDELE b\"")).ok);
}

QTEST_MAIN(TstAlmacen)
#include "tst_almacen.moc"
