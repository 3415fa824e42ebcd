// The file store speaks to an FTP server over TLS and checks its certificate; plain FTP only
// where the settings name the server as such. The test server demands TLS on the control and
// the data channels; a plain server of the test's own stands for an old clinic's.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "platform/ftp/AlmacenArchivos.h"
#include "tests/support/FtpDePrueba.h"

using namespace prueba;

namespace {

// An unreadable or missing file gives the same empty array as an empty one, so comparisons with
// real data fail cleanly, but a comparison of two missing files would pass.
QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString& ruta, const QByteArray& datos) {
  // Parent folders are created first, so callers may pass nested paths such as
  // config/certificados/servidor.pem in a fresh temporary directory.
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  // A failed QVERIFY marks the test as failed but returns from this helper alone; the calling test
  // carries on.
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(datos);
}

// The settings file of the program, with the given [almacen] values.
void usaAjustes(const QString& ruta, const QVariantMap& almacen) {
  // QSettings would merge new values into an existing file, and keys of an earlier call, such as
  // ftp_sin_tls, would survive into the next case.
  QFile::remove(ruta);
  {
    // The inner scope matters: QSettings writes its pending values when destroyed, so the file is
    // on disk before the variable below points the program to it.
    QSettings s(ruta, QSettings::IniFormat);
    for (auto it = almacen.begin(); it != almacen.end(); ++it)
      s.setValue(QStringLiteral("almacen/") + it.key(), it.value());
  }
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
}

// Listening without a port lets the system pick one. The listener closes on return, which leaves
// the number for another process to bind; 0 means that listening failed.
int puertoLibre() {
  QTcpServer s;
  return s.listen(QHostAddress::LocalHost) ? s.serverPort() : 0;
}

// A plain FTP server (no TLS at all) on loopback, for as long as the object lives.
class FtpPlano {
 public:
  // Starts Python with the script inline and returns once the port accepts a connection, so a test
  // can use the server straight after construction. With -c, sys.argv[1] is the served folder and
  // sys.argv[2] the port.
  FtpPlano() {
    puerto_ = puertoLibre();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The password travels in the environment and the script reads it from there, so it does not
    // show up in the process's argument list.
    env.insert(QStringLiteral("FTP_PASS"), clave());
    p_.setProcessEnvironment(env);
    // Merging the channels puts Python's error output, such as a missing pyftpdlib, into the
    // readAll() of the warning below.
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
a = DummyAuthorizer()
a.add_user("plano", os.environ["FTP_PASS"], sys.argv[1], perm="elradfmw")
FTPHandler.authorizer = a
FTPServer(("127.0.0.1", int(sys.argv[2])), FTPHandler).serve_forever()
)"),
                                                  raiz_.path(), QString::number(puerto_)});
    // Up to 100 tries, with at most 100 ms for connecting and a 50 ms pause, so about 15 seconds
    // at the worst. A process that has already ended stops the wait early.
    for (int i = 0; i < 100; ++i) {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, quint16(puerto_));
      if (s.waitForConnected(100)) return;
      if (p_.state() == QProcess::NotRunning) break;
      // qWait runs the event loop, which also lets QProcess notice that Python has exited.
      QTest::qWait(50);
    }
    // A constructor cannot end the test, so a failed start is just reported here; the uploads that
    // follow then fail with their own checks.
    qWarning() << "el servidor plano no partió:" << p_.readAll();
  }
  ~FtpPlano() {
    // serve_forever() does not return by itself, so the process is killed, then waited for, before
    // the members and the served folder go away.
    p_.kill();
    p_.waitForFinished(5000);
  }
  QString url() const { return QStringLiteral("ftp://127.0.0.1:%1/").arg(puerto_); }
  QString raiz() const { return raiz_.path(); }
  static QString usuario() { return QStringLiteral("plano"); }
  static QString clave() { return QStringLiteral("clave-del-servidor-plano"); }

 private:
  // Declared before p_ and therefore destroyed after it: the folder outlasts the process object
  // that serves it.
  QTemporaryDir raiz_;
  QProcess p_;
  int puerto_ = 0;
};

}  // namespace

// The TLS server and the temporary folder are members, shared by all tests of the class. Files
// left in either by one test are visible to the next, which is why settings and certificates are
// rewritten before use.
class TstAlmacenCifrado : public QObject {
  Q_OBJECT
 private slots:
  void init() { tv::Sesion::reinicia(); }
  void conElCertificadoViajaCifrado_data();
  void conElCertificadoViajaCifrado();
  void certificadoQueNoSirveSeRechaza_data();
  void certificadoQueNoSirveSeRechaza();
  void sinTlsSoloSiLosAjustesLoDicen();

 private:
  // The settings sit in a config subfolder, apart from the casa folder used as home, so a
  // certificate path resolved against the wrong one of the two does not pass by chance.
  QString ajustes() const { return dir_.filePath(QStringLiteral("config/tervalon.ini")); }
  FtpDePrueba ftp_;
  QTemporaryDir dir_;
};

void TstAlmacenCifrado::conElCertificadoViajaCifrado_data() {
  // How the server is named, and how the settings name the certificate: relative to the
  // settings file's folder, from the home, or absolute.
  QTest::addColumn<bool>("sinEsquema");
  QTest::addColumn<QString>("certificado");
  QTest::newRow("ftp://, certificado absoluto") << false << QStringLiteral("<absoluto>");
  QTest::newRow("servidor sin esquema, certificado relativo")
      << true << QStringLiteral("certificados/servidor.pem");
  QTest::newRow("ftp://, certificado en el hogar")
      << false << QStringLiteral("~/certificados/servidor.pem");
}

void TstAlmacenCifrado::conElCertificadoViajaCifrado() {
  QFETCH(bool, sinEsquema);
  QFETCH(QString, certificado);
  const QByteArray pem = lee(FtpDePrueba::certificado());
  // Without this check a missing certificate would read as empty, and the comparison of contents
  // further down could match empty with empty.
  QVERIFY(pem.contains("BEGIN CERTIFICATE"));
  escribe(dir_.filePath(QStringLiteral("config/certificados/servidor.pem")), pem);
  escribe(dir_.filePath(QStringLiteral("casa/certificados/servidor.pem")), pem);
  // Redirects the home folder for this process, so that "~/certificados/servidor.pem" leads to the
  // copy written under casa.
  qputenv("HOME", dir_.filePath(QStringLiteral("casa")).toLocal8Bit());
  // The data row holds a marker because the real path comes from the test server's helper.
  if (certificado == QLatin1String("<absoluto>")) certificado = FtpDePrueba::certificado();
  usaAjustes(ajustes(), {{QStringLiteral("certificado"), certificado}});

  QString servidor = ftp_.urlBase() + ftp_.carpeta();
  if (sinEsquema) servidor = servidor.mid(servidor.indexOf(QLatin1String("://")) + 3);
  const plat::DestinoArchivos d = tv::DestinoFTP(servidor, ftp_.usuario(), ftp_.clave());
  QVERIFY(!d.ftpSinTls);
  // Contents are compared, not paths, since the three ways of naming the certificate end in
  // different files with the same bytes.
  QVERIFY2(QFileInfo(d.certificado).isAbsolute() && lee(d.certificado) == pem,
           qPrintable(d.certificado));

  const plat::AlmacenArchivos almacen(d);
  QTemporaryDir local;
  const QByteArray datos = QByteArray("cifrado ") + QByteArray(100000, 'z');
  escribe(local.filePath(QStringLiteral("a.pdf")), datos);
  // Eight random hex digits keep the name unique on the shared server, and the space makes the
  // round trip cover names that need escaping in a URL.
  const QString remoto =
      QStringLiteral("pdfs/a %1.pdf").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
  auto r = almacen.sube(local.filePath(QStringLiteral("a.pdf")), remoto);
  QVERIFY2(r, qPrintable(r.error));
  // Read from the server's own disk, so the upload is proved without relying on the download
  // tested below.
  QCOMPARE(lee(ftp_.carpetaLocal() + QLatin1Char('/') + remoto), datos);
  r = almacen.lista(QStringLiteral("pdfs"));
  // mid(5) drops "pdfs/", as the listing is expected to give bare names.
  QVERIFY2(r && r.nombres.contains(remoto.mid(5)), qPrintable(r.error));
  r = almacen.baja(remoto, local.filePath(QStringLiteral("b.pdf")));
  QVERIFY2(r, qPrintable(r.error));
  QCOMPARE(lee(local.filePath(QStringLiteral("b.pdf"))), datos);
  r = almacen.borra(remoto);
  QVERIFY2(r, qPrintable(r.error));
  QVERIFY(!QFileInfo::exists(ftp_.carpetaLocal() + QLatin1Char('/') + remoto));
}

void TstAlmacenCifrado::certificadoQueNoSirveSeRechaza_data() {
  QTest::addColumn<QString>("certificado");  // the PEM's text; "<ninguno>": not in the settings
  QTest::addColumn<bool>("existe");
  QTest::addColumn<int>("codigo");  // libcurl's
  // A certificate made for 127.0.0.1 by someone else: it does not vouch for this server.
  QTemporaryDir otro;
  QProcess openssl;
  // Name and address match the server, so the one thing wrong with this certificate is who signed
  // it: itself.
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                 QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                 QStringLiteral("-keyout"), otro.filePath(QStringLiteral("k.pem")),
                 QStringLiteral("-out"), otro.filePath(QStringLiteral("c.pem"))});
  QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
  // 60 is libcurl's code for a peer certificate that fails verification; 77 is the one for a CA
  // file that cannot be used.
  QTest::newRow("ninguno: los del sistema") << QStringLiteral("<ninguno>") << false << 60;
  QTest::newRow("de otro servidor")
      << QString::fromLatin1(lee(otro.filePath(QStringLiteral("c.pem")))) << true << 60;
  QTest::newRow("archivo que no existe") << QString() << false << 77;
  QTest::newRow("archivo que no es un certificado")
      << QStringLiteral("no soy un certificado\n") << true << 77;
}

void TstAlmacenCifrado::certificadoQueNoSirveSeRechaza() {
  QFETCH(QString, certificado);
  QFETCH(bool, existe);
  QFETCH(int, codigo);
  const QString ruta = dir_.filePath(QStringLiteral("config/otro.pem"));
  // The path is the same for all rows, so a file left by the previous row would spoil the row that
  // needs it missing.
  QFile::remove(ruta);
  if (existe) escribe(ruta, certificado.toLatin1());
  usaAjustes(ajustes(), certificado == QLatin1String("<ninguno>")
                            ? QVariantMap{}
                            : QVariantMap{{QStringLiteral("certificado"), ruta}});
  tv::Sesion& s = tv::sesion();
  // SubeArchivoFTP and ExisteArchivoFTP take no server or account, so these go in through the
  // session.
  s.parametros.gServidorFTP = ftp_.urlBase() + ftp_.carpeta();
  s.parametros.gUsuarioFTP = ftp_.usuario();
  s.parametros.gClaveFTP = ftp_.clave();
  QTemporaryDir local;
  escribe(local.filePath(QStringLiteral("a.jpg")), "a");

  const auto r =
      tv::SubeArchivoFTP(local.filePath(QStringLiteral("a.jpg")), QStringLiteral("imagenes/a.jpg"));
  QVERIFY(!r.ok);
  QCOMPARE(r.codigo, codigo);
  QVERIFY2(r.error.startsWith(
               QStringLiteral("No se pudo comprobar el certificado del servidor de archivos")),
           qPrintable(r.error));
  QVERIFY(!r.error.contains(ftp_.clave()));
  QVERIFY(!QFileInfo::exists(ftp_.carpetaLocal() + QStringLiteral("/imagenes/a.jpg")));
  QVERIFY(!tv::ExisteArchivoFTP(QStringLiteral("imagenes/a.jpg")).ok);
}

void TstAlmacenCifrado::sinTlsSoloSiLosAjustesLoDicen() {
  FtpPlano plano;
  QTemporaryDir local;
  escribe(local.filePath(QStringLiteral("a.jpg")), "en claro");
  // Builds the destination anew at each call, after usaAjustes, so one test can go through several
  // settings.
  const auto sube = [&](const QString& url, const QString& usuario, const QString& clave) {
    return plat::AlmacenArchivos(tv::DestinoFTP(url, usuario, clave))
        .sube(local.filePath(QStringLiteral("a.jpg")), QStringLiteral("imagenes/a.jpg"));
  };

  // By default a server without TLS is refused before the account goes out.
  usaAjustes(ajustes(), {{QStringLiteral("certificado"), FtpDePrueba::certificado()}});
  auto r = sube(plano.url(), plano.usuario(), plano.clave());
  QVERIFY(!r.ok);
  // libcurl's code for a required TLS level that could not be reached.
  QCOMPARE(r.codigo, 64);
  QCOMPARE(r.error, QStringLiteral("El servidor de archivos no ofrece conexión cifrada (TLS); "
                                   "sin ella no se le envían la cuenta ni los archivos."));
  QVERIFY(!QFileInfo::exists(plano.raiz() + QStringLiteral("/imagenes/a.jpg")));
  // A value that is not "true" does not turn it off either.
  usaAjustes(ajustes(), {{QStringLiteral("ftp_sin_tls"), QStringLiteral("quizas")}});
  QCOMPARE(sube(plano.url(), plano.usuario(), plano.clave()).codigo, 64);

  // Named as plain FTP by the settings, that server is used.
  usaAjustes(ajustes(), {{QStringLiteral("ftp_sin_tls"), true}});
  QVERIFY(tv::DestinoFTP(plano.url(), plano.usuario(), plano.clave()).ftpSinTls);
  r = sube(plano.url(), plano.usuario(), plano.clave());
  QVERIFY2(r.ok, qPrintable(r.error));
  QCOMPARE(lee(plano.raiz() + QStringLiteral("/imagenes/a.jpg")), QByteArray("en claro"));

  // A plain-FTP store against the TLS-only server: the server refuses the account (550 to
  // USER) and nothing lands.
  r = sube(ftp_.urlBase() + ftp_.carpeta(), ftp_.usuario(), ftp_.clave());
  QVERIFY(!r.ok);
  // 67 is libcurl's code for a denied login. The settings still hold ftp_sin_tls from the step
  // above, so this attempt goes out without TLS.
  QCOMPARE(r.codigo, 67);
  QVERIFY(!QFileInfo::exists(ftp_.carpetaLocal() + QStringLiteral("/imagenes/a.jpg")));
}

QTEST_MAIN(TstAlmacenCifrado)
#include "tst_almacencifrado.moc"
