// The file store split by network, against the real FTP server of the test script: each
// network's account is shut in its own folder tree and no spelling of a path or of an account
// reaches another network's files; only a logged-in member of a network is told its account;
// "Entrar" gives the program its own network's store, where its files land; the installer sets
// a network's account and copies its files out of the store every network used to share.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include "comunes/Imagenes.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/ftp/AlmacenArchivos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "store/FRftp.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/OtraRed.h"
#include "tests/support/Programa.h"
#include "tests/support/Puesto.h"

using namespace prueba;

namespace {

const QString kClaveOtro = QStringLiteral("Otra.Red.2026");

void creaOtraRed(BaseDePrueba& base) { prueba::creaOtraRed(base, kClaveOtro); }

QString unico(const QString& prefijo) {
  return prefijo + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void escribe(const QString& ruta, const QByteArray& contenido) {
  QVERIFY(QDir().mkpath(QFileInfo(ruta).absolutePath()));
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(contenido);
}

QByteArray lee(const QString& ruta) {
  QFile f(ruta);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

plat::AlmacenArchivos almacenDe(const CuentaDeRed& c, const QString& carpeta = {}) {
  return plat::AlmacenArchivos(FtpDePrueba::destinoDe(c, carpeta));
}

}  // namespace

class TstAlmacenPorRed : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init() { reiniciaPrograma(); }
  void unaRedNoAlcanzaLosArchivosDeOtra_data();
  void unaRedNoAlcanzaLosArchivosDeOtra();
  void cadaRedUsaSuPropioArbol();
  void soloSusMiembrosLeenLaCuenta_data();
  void soloSusMiembrosLeenLaCuenta();
  void entrarDaElAlmacenDeLaRed();
  void tervalonAdminFijaElAlmacenYTraslada();

 private:
  QTemporaryDir datos_;
};

void TstAlmacenPorRed::initTestCase() {
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
}

void TstAlmacenPorRed::unaRedNoAlcanzaLosArchivosDeOtra_data() {
  // Network 1's account (or network 2's name with what network 1 knows) aimed at a file of
  // network 2 by every road: the same path, climbing out of its tree, the server's absolute
  // paths, the folder's path on the server's disk.
  const CuentaDeRed a = FtpDePrueba::cuentaDeRed(1), b = FtpDePrueba::cuentaDeRed(2);
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("usuario");
  QTest::addColumn<QString>("clave");
  QTest::addColumn<QString>("operacion");
  struct Camino {
    const char* nombre;
    QString base, usuario, clave;
  };
  const QList<Camino> caminos = {
      {"misma ruta", a.url, a.usuario, a.clave},
      {"sube de su carpeta", a.url + QStringLiteral("../") + b.usuario + QLatin1Char('/'),
       a.usuario, a.clave},
      {"ruta absoluta", a.url + QStringLiteral("%2F") + b.usuario + QLatin1Char('/'), a.usuario,
       a.clave},
      {"ruta del disco", a.url + QStringLiteral("%2F") + b.carpetaLocal.mid(1) + QLatin1Char('/'),
       a.usuario, a.clave},
      {"cuenta de la otra con la clave propia", a.url, b.usuario, a.clave},
      {"cuenta de la otra sin clave", a.url, b.usuario, QString()},
  };
  for (const Camino& c : caminos)
    for (const char* op : {"lista", "existe", "baja", "sube", "borra"})
      QTest::addRow("%s: %s", c.nombre, op) << c.base << c.usuario << c.clave << QString(op);
}

void TstAlmacenPorRed::unaRedNoAlcanzaLosArchivosDeOtra() {
  QFETCH(QString, base);
  QFETCH(QString, usuario);
  QFETCH(QString, clave);
  QFETCH(QString, operacion);
  const CuentaDeRed b = FtpDePrueba::cuentaDeRed(2);
  const QString nombre = unico(QStringLiteral("imagen_")) + QStringLiteral(".jpg");
  const QString ruta = QStringLiteral("imagenes/") + nombre;
  const QString deB = QDir(b.carpetaLocal).filePath(ruta);
  escribe(deB, "de la otra red");
  const auto borraAlFinal = qScopeGuard([&] { QFile::remove(deB); });
  const plat::AlmacenArchivos almacen = almacenDe({base, usuario, clave, QString()});
  QTemporaryDir local;

  if (operacion == QLatin1String("lista")) {
    const plat::ResultadoArchivos r = almacen.lista(QStringLiteral("imagenes"));
    QVERIFY(!r || !r.nombres.contains(nombre));
  } else if (operacion == QLatin1String("existe")) {
    const plat::ResultadoArchivos r = almacen.existe(ruta);
    QVERIFY(!r || !r.existe);
  } else if (operacion == QLatin1String("baja")) {
    const QString copia = local.filePath(QStringLiteral("copia.jpg"));
    QVERIFY(!almacen.baja(ruta, copia));
    QVERIFY(lee(copia) != "de la otra red");
  } else if (operacion == QLatin1String("sube")) {
    const QString propio = local.filePath(QStringLiteral("propio.jpg"));
    escribe(propio, "encima");
    almacen.sube(propio, ruta);  // may land in its own tree; never over the other's file
  } else {
    almacen.borra(ruta);
  }
  QCOMPARE(lee(deB), QByteArray("de la otra red"));
}

void TstAlmacenPorRed::cadaRedUsaSuPropioArbol() {
  // The rightful road: each account lists, reads, writes and deletes in its own tree, and what
  // it writes lands there.
  QTemporaryDir local;
  const QString origen = local.filePath(QStringLiteral("origen.pdf"));
  escribe(origen, "documento");
  for (int n : {1, 2}) {
    const CuentaDeRed c = FtpDePrueba::cuentaDeRed(n);
    const plat::AlmacenArchivos almacen = almacenDe(c);
    const QString nombre = unico(QStringLiteral("pdf_")) + QStringLiteral(".pdf");
    const QString ruta = QStringLiteral("pdfs/") + nombre;
    QVERIFY2(almacen.sube(origen, ruta), qPrintable(almacen.sube(origen, ruta).error));
    QCOMPARE(lee(QDir(c.carpetaLocal).filePath(ruta)), QByteArray("documento"));
    QVERIFY(almacen.existe(ruta).existe);
    QVERIFY(almacen.lista(QStringLiteral("pdfs")).nombres.contains(nombre));
    const QString copia = local.filePath(QStringLiteral("copia.pdf"));
    QVERIFY(almacen.baja(ruta, copia));
    QCOMPARE(lee(copia), QByteArray("documento"));
    QVERIFY(almacen.borra(ruta));
    QVERIFY(!QFile::exists(QDir(c.carpetaLocal).filePath(ruta)));
  }
}

void TstAlmacenPorRed::soloSusMiembrosLeenLaCuenta_data() {
  QTest::addColumn<QString>("login");  // empty: the public login, before "Entrar"
  QTest::addColumn<QString>("sql");
  // The first column of the first row; "<nada>" for no row, "<rechazo>" when refused.
  QTest::addColumn<QString>("esperado");
  const CuentaDeRed a = FtpDePrueba::cuentaDeRed(1), b = FtpDePrueba::cuentaDeRed(2);
  const QString nada = QStringLiteral("<nada>"), rechazo = QStringLiteral("<rechazo>");
  const QString cuentaDe = QStringLiteral("SELECT alm_usuario FROM tv_almacen_de_red('%1')");
  const QString claveDe = QStringLiteral("SELECT alm_clave FROM tv_almacen_de_red('%1')");
  const QStringList demo = {QStringLiteral("medico@demo.cl"), QStringLiteral("secretaria@demo.cl"),
                            QStringLiteral("admin@demo.cl")};
  for (const QString& l : demo) {
    QTest::addRow("%s: su red", qPrintable(l)) << l << cuentaDe.arg("Red Demo") << a.usuario;
    QTest::addRow("%s: su red sin mayúsculas", qPrintable(l))
        << l << claveDe.arg("red demo") << a.clave;
    QTest::addRow("%s: la otra red", qPrintable(l)) << l << claveDe.arg("Otra Red") << nada;
    QTest::addRow("%s: la tabla", qPrintable(l))
        << l << QStringLiteral("SELECT alm_clave FROM almacenes_de_red") << rechazo;
    QTest::addRow("%s: el almacén compartido", qPrintable(l))
        << l << QStringLiteral("SELECT ant_clave FROM almacen_anterior") << rechazo;
    QTest::addRow("%s: la clave compartida", qPrintable(l))
        << l << QStringLiteral("SELECT par_pass_ftp FROM vparametros_sistema") << QString();
    QTest::addRow("%s: el usuario compartido", qPrintable(l))
        << l << QStringLiteral("SELECT par_usuario_ftp FROM tv_parametros_de_inicio()")
        << QString();
    QTest::addRow("%s: cambia el servidor", qPrintable(l))
        << l << QStringLiteral("UPDATE vparametros_sistema SET par_ip_servidor_ftp = 'ftp://mio'")
        << rechazo;
  }
  const QString jefe = QStringLiteral("jefe@otra.cl");
  QTest::newRow("otra red: la suya") << jefe << cuentaDe.arg("Otra Red") << b.usuario;
  QTest::newRow("otra red: la demo") << jefe << claveDe.arg("Red Demo") << nada;
  QTest::newRow("público: la demo") << QString() << claveDe.arg("Red Demo") << rechazo;
  QTest::newRow("público: la otra") << QString() << claveDe.arg("Otra Red") << rechazo;
  QTest::newRow("público: la tabla")
      << QString() << QStringLiteral("SELECT alm_clave FROM almacenes_de_red") << rechazo;
  QTest::newRow("público: la clave compartida")
      << QString() << QStringLiteral("SELECT par_pass_ftp FROM tv_parametros_de_inicio()")
      << QString();
}

void TstAlmacenPorRed::soloSusMiembrosLeenLaCuenta() {
  QFETCH(QString, login);
  QFETCH(QString, sql);
  QFETCH(QString, esperado);
  BaseDePrueba base;
  cargaRedDemo(base);
  creaOtraRed(base);
  const CuentaDeRed a = FtpDePrueba::cuentaDeRed(1), b = FtpDePrueba::cuentaDeRed(2);
  fijaAlmacenDeRed(base, QStringLiteral("Red Demo"), a);
  fijaAlmacenDeRed(base, QStringLiteral("Otra Red"), b);
  // A shared account as an older install kept it: no one is told it any more.
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_usuario_ftp = 'compartido', "
                     "par_pass_ftp = 'secreta'"));
  base.sql(
      QStringLiteral("UPDATE almacen_anterior SET ant_url = 'ftp://compartido/', "
                     "ant_usuario = 'compartido', ant_clave = 'secreta'"));
  static const QHash<QString, QString> claves = {
      {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
      {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
      {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")},
      {QStringLiteral("jefe@otra.cl"), kClaveOtro}};
  Puesto puesto = login.isEmpty() ? Puesto::publico(base) : Puesto(base, login, claves[login]);
  QVariantList valores;
  QString error;
  QString obtenido;
  if (!puesto.corre(sql, &valores, &error))
    obtenido = QStringLiteral("<rechazo>");
  else if (valores.isEmpty())
    obtenido = QStringLiteral("<nada>");
  else
    obtenido = valores.first().toString();
  QVERIFY2(obtenido == esperado, qPrintable(obtenido + QStringLiteral(" | ") + error));
}

void TstAlmacenPorRed::entrarDaElAlmacenDeLaRed() {
  BaseDePrueba base;
  cargaRedDemo(base);
  creaOtraRed(base);
  const CuentaDeRed a = FtpDePrueba::cuentaDeRed(1), b = FtpDePrueba::cuentaDeRed(2);
  // The demo network's tree is a folder of its account, so that this test's files are its own.
  const QString carpeta = unico(QStringLiteral("t"));
  fijaAlmacenDeRed(base, QStringLiteral("Red Demo"),
                   {a.url + carpeta + QLatin1Char('/'), a.usuario, a.clave, a.carpetaLocal});
  fijaAlmacenDeRed(base, QStringLiteral("Otra Red"), b);
  const auto limpia =
      qScopeGuard([&] { QDir(a.carpetaLocal + '/' + carpeta).removeRecursively(); });
  base.sql(
      QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_ftp = 'ftp://compartido', "
                     "par_usuario_ftp = 'compartido', par_pass_ftp = 'secreta'"));
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  tv::Sesion& s = tv::sesion();
  s.parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  // Before "Entrar" the program knows no store at all.
  QVERIFY(s.parametros.gClaveFTP.isEmpty());
  DialogosGuionados dialogos;
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("medico@demo.cl"));
  m->txtPassword->setText(QStringLiteral("Medico.2026"));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  QCOMPARE(s.ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
  QCOMPARE(s.parametros.gServidorFTP, a.url + carpeta + QLatin1Char('/'));
  QCOMPARE(s.parametros.gUsuarioFTP, a.usuario);
  QCOMPARE(s.parametros.gClaveFTP, a.clave);

  // A picture the program stores lands in the network's own tree, under a name with a random
  // part, and nowhere in the other network's.
  QTemporaryDir temporal;
  s.parametros.gRutaTemporal = temporal.path();
  s.parametros.gRsParametrosSintonia =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sintonia"));
  QImage imagen(40, 30, QImage::Format_RGB32);
  imagen.fill(Qt::darkCyan);
  const tv::ImagenGrabada g = tv::GrabaImagen(imagen);
  QVERIFY2(g, qPrintable(dialogos.textos().join('|')));
  QVERIFY(QFile::exists(QDir(a.carpetaLocal).filePath(carpeta + '/' + g.ruta)));
  QVERIFY(!QFile::exists(QDir(b.carpetaLocal).filePath(g.ruta)));
  QVERIFY(QRegularExpression(QStringLiteral("\\d{16}")).match(g.nombre).hasMatch());

  // The about window's upload offers the network's store, not the shared one.
  s.ingreso.gNivelUsuario = QStringLiteral("SUPERUSUARIO");
  auto* ftp = plat::Ventanas::de<tv::FRftp>();
  QCOMPARE(ftp->TXhost->text(), a.url + carpeta + QLatin1Char('/'));
  QCOMPARE(ftp->TXusuario->text(), a.usuario);
}

void TstAlmacenPorRed::tervalonAdminFijaElAlmacenYTraslada() {
  BaseDePrueba base;
  cargaRedDemo(base);
  creaOtraRed(base);
  const CuentaDeRed a = FtpDePrueba::cuentaDeRed(1), b = FtpDePrueba::cuentaDeRed(2);
  const QString config = base.escribeAjustesDelPrograma();
  const auto admin = [&](const QStringList& args, const QByteArray& entrada = {},
                         const QString& clave = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TERVALON_CLAVE_ALMACEN"));
    // It reads everything, the file store's certificate too, from the file it is given.
    env.remove(QStringLiteral("TERVALON_CONFIG"));
    if (!clave.isEmpty()) env.insert(QStringLiteral("TERVALON_CLAVE_ALMACEN"), clave);
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/tervalon-admin"),
            QStringList{QStringLiteral("--config"), config, QStringLiteral("--usuario"),
                        BaseDePrueba::ajustesServidor().usuario} +
                args);
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    struct {
      int codigo;
      QString salida;
    } r{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
    return r;
  };
  const auto fila = [&](const QString& red) {
    return base
        .valor(QStringLiteral("SELECT concat_ws('|', alm_url, alm_usuario, alm_clave) FROM "
                              "almacenes_de_red JOIN redes_de_atencion USING (rda_id) WHERE "
                              "rda_nombre = ?"),
               {red})
        .toString();
  };

  // The password from the environment, never shown back.
  auto r = admin({QStringLiteral("almacen"), QStringLiteral("Otra Red"), QStringLiteral("--url"),
                  b.url, QStringLiteral("--usuario"), b.usuario},
                 {}, b.clave);
  QVERIFY2(r.codigo == 0, qPrintable(r.salida));
  QVERIFY(!r.salida.contains(b.clave));
  QCOMPARE(fila(QStringLiteral("Otra Red")), b.url + '|' + b.usuario + '|' + b.clave);
  r = admin({QStringLiteral("almacen"), QStringLiteral("otra red")});
  QCOMPARE(r.codigo, 0);
  QVERIFY(r.salida.contains(b.url) && r.salida.contains(b.usuario) && !r.salida.contains(b.clave));
  // A folder of the machine needs no account; setting it again replaces the account.
  r = admin({QStringLiteral("almacen"), QStringLiteral("Otra Red"), QStringLiteral("--url"),
             QStringLiteral("file://~/Tervalon/almacen/otra-red/")});
  QVERIFY2(r.codigo == 0, qPrintable(r.salida));
  QCOMPARE(fila(QStringLiteral("Otra Red")),
           QStringLiteral("file://~/Tervalon/almacen/otra-red/||"));

  // Refusals: a network without a store of its own, one that does not exist, a URL of another
  // kind, an account without a password.
  QCOMPARE(admin({QStringLiteral("almacen"), QStringLiteral("Red Demo")}).codigo, 3);
  QCOMPARE(admin({QStringLiteral("almacen"), QStringLiteral("Red Fantasma"),
                  QStringLiteral("--url"), a.url})
               .codigo,
           1);
  QCOMPARE(admin({QStringLiteral("almacen"), QStringLiteral("Red Demo"), QStringLiteral("--url"),
                  QStringLiteral("http://servidor/")})
               .codigo,
           2);
  QCOMPARE(admin({QStringLiteral("almacen"), QStringLiteral("Red Demo"), QStringLiteral("--url"),
                  a.url, QStringLiteral("--usuario"), a.usuario})
               .codigo,
           2);
  QVERIFY(fila(QStringLiteral("Red Demo")).isEmpty());

  // The password from the standard input.
  const QString carpeta = unico(QStringLiteral("t"));
  const auto limpia =
      qScopeGuard([&] { QDir(a.carpetaLocal + '/' + carpeta).removeRecursively(); });
  const QString urlDemo = a.url + carpeta + QLatin1Char('/');
  r = admin({QStringLiteral("almacen"), QStringLiteral("Red Demo"), QStringLiteral("--url"),
             urlDemo, QStringLiteral("--usuario"), a.usuario},
            a.clave.toUtf8() + '\n');
  QVERIFY2(r.codigo == 0, qPrintable(r.salida));
  QCOMPARE(fila(QStringLiteral("Red Demo")), urlDemo + '|' + a.usuario + '|' + a.clave);

  // The store every network shared, with a picture of each network's patient: the demo
  // network's is copied into its tree under the same path; the other network's is not.
  FtpDePrueba compartido;
  base.sql(QStringLiteral("UPDATE almacen_anterior SET ant_url = ?, ant_usuario = ?, "
                          "ant_clave = ?"),
           {compartido.urlBase() + compartido.carpeta(), compartido.usuario(), compartido.clave()});
  base.sql(
      QStringLiteral("UPDATE ficha_paciente SET foto = 'imagen_demo.jpg' WHERE "
                     "ficha_paciente = (SELECT min(ficha_paciente) FROM ficha_paciente "
                     "WHERE rda_nombre = 'Red Demo')"));
  base.sql(
      QStringLiteral("UPDATE ficha_paciente SET foto = 'imagen_otra.jpg' WHERE "
                     "rda_nombre = 'Otra Red'"));
  escribe(compartido.carpetaLocal() + QStringLiteral("/imagenes/imagen_demo.jpg"), "foto demo");
  escribe(compartido.carpetaLocal() + QStringLiteral("/imagenes/imagen_otra.jpg"), "foto otra");
  r = admin({QStringLiteral("traslada"), QStringLiteral("Red Demo")});
  QVERIFY2(r.codigo == 0, qPrintable(r.salida));
  const QDir arbol(a.carpetaLocal + '/' + carpeta + QStringLiteral("/imagenes"));
  QCOMPARE(arbol.entryList(QDir::Files), QStringList{QStringLiteral("imagen_demo.jpg")});
  QCOMPARE(lee(arbol.filePath(QStringLiteral("imagen_demo.jpg"))), QByteArray("foto demo"));
  // Again: nothing left to copy, nothing copied twice.
  r = admin({QStringLiteral("traslada"), QStringLiteral("Red Demo")});
  QVERIFY2(r.codigo == 0 && r.salida.contains(QStringLiteral("0 archivos copiados, 1 ya estaban")),
           qPrintable(r.salida));
}

QTEST_MAIN(TstAlmacenPorRed)
#include "tst_almacenporred.moc"
