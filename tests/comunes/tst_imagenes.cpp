/*
 * Stores pictures through GrabaImagen, given as an image, a label or a file path, and checks the
 * returned name, the files on a test FTP server, the messages and the recorded error number. Each
 * test that stores calls prepara first, which connects the program, sets the size limit and points
 * the session at the test's FTP store. A test that needs a failure then changes one session value
 * after that call, because prepara would overwrite it. Failures come back as a result with an
 * empty name, not as an exception.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Imagenes.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/db/Errores.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// A picture that JPEG cannot squeeze much: a few hundred KiB at quality 80.
QImage ruido(int lado) {
  // The fixed seed makes the same picture on every call, so its JPEG size can be measured once and
  // relied on later.
  QImage img(lado, lado, QImage::Format_RGB32);
  QRandomGenerator azar(42);
  // The top byte is forced to 0xFF, since this format expects opaque pixels.
  for (int y = 0; y < lado; ++y)
    for (int x = 0; x < lado; ++x) img.setPixel(x, y, azar.generate() | 0xFF000000u);
  return img;
}

QStringList imagenesEnElServidor(const FtpDePrueba& ftp) {
  // A folder that does not exist gives an empty list, so this also works before the first upload.
  return QDir(ftp.carpetaLocal() + QStringLiteral("/imagenes")).entryList(QDir::Files);
}

}  // namespace

class TstImagenes : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void limiteExactoSubeUnByteMasNo();
  void controlVacioNoHaceNada();
  void subidaFallidaNoDejaNombre();
  void jpegImposibleEsError5();
  void archivoQueNoEsImagen();

 private:
  // Database, temporary folder and FTP store of the test; the limit in bytes.
  void prepara(BaseDePrueba& base, const FtpDePrueba& ftp, qint64 limite);
  // Shared by all the tests and never emptied between them, which is why they compare counts of
  // "impaso_" files before and after.
  QTemporaryDir tmp_;
};

void TstImagenes::init() { reiniciaPrograma(); }

void TstImagenes::prepara(BaseDePrueba& base, const FtpDePrueba& ftp, qint64 limite) {
  base.creaCuenta(QStringLiteral("imagenes@prueba.cl"));
  base.conectaPrograma(QStringLiteral("imagenes@prueba.cl"));
  // Has to come before the two queries below: the session keeps their results, and a later change
  // to the table would not reach them.
  base.sql(QStringLiteral("UPDATE parametros_sintonia SET imagen_tamano_maximo = ?"), {limite});
  tv::Sesion& s = tv::sesion();
  s.parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  s.parametros.gRsParametrosSintonia =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sintonia"));
  s.parametros.gRutaTemporal = tmp_.path();
  s.parametros.gServidorFTP = ftp.urlBase() + ftp.carpeta() + QLatin1Char('/');
  s.parametros.gUsuarioFTP = ftp.usuario();
  s.parametros.gClaveFTP = ftp.clave();
}

void TstImagenes::limiteExactoSubeUnByteMasNo() {
  const QImage img = ruido(400);
  // The size the routine's own JPEG will have.
  const QString muestra = tmp_.filePath(QStringLiteral("muestra.jpg"));
  // Quality 80 must match the one GrabaImagen uses, or the measured size would not be the size it
  // compares with the limit.
  tv::GuardaImagenJPG(img, muestra, 80);
  const qint64 tamano = QFileInfo(muestra).size();
  QVERIFY(tamano > 50 * 1024);

  {
    BaseDePrueba base;
    FtpDePrueba ftp;
    // With the limit equal to the size the picture is accepted, so the limit itself is allowed.
    prepara(base, ftp, tamano);  // exactly the picture's size
    DialogosGuionados dialogos;
    const tv::ImagenGrabada r = tv::GrabaImagen(img);
    QVERIFY(r);
    QVERIFY(r.nombre.startsWith(QStringLiteral("imagen_")));
    QVERIFY(r.nombre.endsWith(QStringLiteral(".jpg")));
    QCOMPARE(r.ruta, QStringLiteral("imagenes/") + r.nombre);
    // mid(7) drops the seven characters of "imagen_", so "imagen_X.jpg" on the server pairs with
    // "impaso_X.jpg" in the temporary folder.
    QCOMPARE(r.archivoLocal, tmp_.filePath(QStringLiteral("impaso_") + r.nombre.mid(7)));
    QCOMPARE(imagenesEnElServidor(ftp), QStringList{r.nombre});
    QFile subida(ftp.carpetaLocal() + QStringLiteral("/imagenes/") + r.nombre);
    QVERIFY(subida.open(QIODevice::ReadOnly));
    QCOMPARE(subida.size(), tamano);
    // Decoding the stored bytes shows a usable JPEG arrived, beyond the size being right.
    QVERIFY(!QImage::fromData(subida.readAll(), "JPG").isNull());
    QCOMPARE(r.bytes, tamano);
    QVERIFY(dialogos.textos().isEmpty());
  }
  {
    BaseDePrueba base;
    FtpDePrueba ftp;
    prepara(base, ftp, tamano - 1);  // one byte short
    DialogosGuionados dialogos;
    QVERIFY(tv::GrabaImagen(img).nombre.isEmpty());
    QVERIFY(imagenesEnElServidor(ftp).isEmpty());
    // The shortest exact form keeps every digit needed, so two sizes one byte apart, a difference
    // of 1/1024 KB, still read differently. 2560 bytes would show as 2.5.
    const QString kb = QLocale().toString(tamano / 1024.0, 'f', QLocale::FloatingPointShortest);
    const QString max =
        QLocale().toString((tamano - 1) / 1024.0, 'f', QLocale::FloatingPointShortest);
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("La imagen mide ") + kb +
                         QStringLiteral(" KiloBytes y excede el tamaño máximo de: ") + max +
                         QStringLiteral(" KiloBytes. Para aumentar el límite máximo, modifique los "
                                        "parámetros del Sistema. Este aumento requerirá tener una "
                                        "conexión de Internet Dedicado y/o una Red Interna de 1 "
                                        "Gbps.  El tiempo de respuesta de su sistema podría verse "
                                        "afectado.")});
  }
}

void TstImagenes::controlVacioNoHaceNada() {
  BaseDePrueba base;
  FtpDePrueba ftp;
  prepara(base, ftp, 1024 * 1024);
  DialogosGuionados dialogos;
  const int temporales = QDir(tmp_.path()).entryList({QStringLiteral("impaso_*")}).size();
  QLabel vacio;
  // A label without a picture gives an empty result, with no message and no temporary file.
  QVERIFY(tv::GrabaImagen(&vacio).nombre.isEmpty());
  QVERIFY(dialogos.textos().isEmpty());
  QCOMPARE(QDir(tmp_.path()).entryList({QStringLiteral("impaso_*")}).size(), temporales);

  // The same call with a picture does store it, so the empty result above came from the label and
  // not from the setup.
  QLabel conFoto;
  conFoto.setPixmap(QPixmap::fromImage(ruido(40)));
  const tv::ImagenGrabada r = tv::GrabaImagen(&conFoto);
  QVERIFY(r);
  QCOMPARE(imagenesEnElServidor(ftp), QStringList{r.nombre});
}

void TstImagenes::subidaFallidaNoDejaNombre() {
  BaseDePrueba base;
  FtpDePrueba ftp;
  prepara(base, ftp, 1024 * 1024);
  // Replaces the right password that prepara has just set, so the upload fails at login.
  tv::sesion().parametros.gClaveFTP = QStringLiteral("errada");
  DialogosGuionados dialogos;
  QVERIFY(tv::GrabaImagen(ruido(40)).nombre.isEmpty());
  QCOMPARE(tv::sesion().conexion.gNumeroError, QStringLiteral("67"));
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(
      QStringLiteral("No se pudo guardar la imagen en el servidor de archivos.")));
  // The text shown to the user must not reveal the password that was tried.
  QVERIFY(!dialogos.textos().first().contains(QStringLiteral("errada")));
}

void TstImagenes::jpegImposibleEsError5() {
  try {
    // The parent folders do not exist and are not created, so the file cannot be written.
    tv::GuardaImagenJPG(ruido(10), tmp_.filePath(QStringLiteral("no/hay/carpeta.jpg")), 80);
    // QFAIL returns from the test, so the part after the try is reached only if the error was
    // thrown.
    QFAIL("sin error");
  } catch (const plat::ErrorPrograma& e) {
    QCOMPARE(e.numero(), 5);
  }
  // GrabaImagen swallows it: nothing stored, no message.
  BaseDePrueba base;
  FtpDePrueba ftp;
  prepara(base, ftp, 1024 * 1024);
  // Set after prepara, which points the folder at tmp_; here the JPEG cannot be written, so
  // nothing gets as far as the upload.
  tv::sesion().parametros.gRutaTemporal = tmp_.filePath(QStringLiteral("no/existe"));
  DialogosGuionados dialogos;
  QVERIFY(tv::GrabaImagen(ruido(10)).nombre.isEmpty());
  // The number is still recorded in the session, as text, though the user sees nothing.
  QCOMPARE(tv::sesion().conexion.gNumeroError, QStringLiteral("5"));
  QVERIFY(dialogos.textos().isEmpty());
}

// A source file the program cannot read as a picture is told, and nothing is stored; a
// picture file goes up like any picture.
void TstImagenes::archivoQueNoEsImagen() {
  BaseDePrueba base;
  FtpDePrueba ftp;
  prepara(base, ftp, 1024 * 1024);
  // Named .jpg but holding plain text: the content decides, not the extension.
  const QString texto = tmp_.filePath(QStringLiteral("foto.jpg"));
  {
    QFile f(texto);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("esto no es una imagen\n");
  }
  const int temporales = QDir(tmp_.path()).entryList({QStringLiteral("impaso_*")}).size();
  DialogosGuionados dialogos;
  QVERIFY(tv::GrabaImagen(texto).nombre.isEmpty());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Formato de imagen incorrecta en archivo de origen")});
  QCOMPARE(tv::sesion().conexion.gNumeroError, QStringLiteral("481"));
  QVERIFY(imagenesEnElServidor(ftp).isEmpty());
  // The file is refused before any temporary copy is left behind.
  QCOMPARE(QDir(tmp_.path()).entryList({QStringLiteral("impaso_*")}).size(), temporales);

  const QString png = tmp_.filePath(QStringLiteral("foto.png"));
  QVERIFY(ruido(40).save(png, "PNG"));
  const tv::ImagenGrabada r = tv::GrabaImagen(png);
  QVERIFY(r);
  QCOMPARE(imagenesEnElServidor(ftp), QStringList{r.nombre});
  // Still the one message from the text file; the accepted PNG added none.
  QCOMPARE(dialogos.textos().size(), 1);
}

QTEST_MAIN(TstImagenes)
#include "tst_imagenes.moc"
