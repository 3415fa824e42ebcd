// The single-file upload window: a superuser's only, reached from the about window, with the
// connection values it shows (the password typed, never prefilled) and the outcome told.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/accounts/frmAbout.h"
#include "store/FRftp.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/FtpDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

class TstTraspaso : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs this before each test slot, so no session or window left by one slot decides what
  // the next one finds.
  void init() { reiniciaPrograma(); }
  void superusuarioSubeUnArchivo();
  void otrosNoLlegan();
};

void TstTraspaso::superusuarioSubeUnArchivo() {
  BaseDePrueba base;
  agenda_prueba::cargaDemo(base.conexion());
  base.conectaPrograma();
  FtpDePrueba ftp;
  agenda_prueba::entra(QStringLiteral("admin@demo.cl"), QStringLiteral("SUPERUSUARIO"));
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  // The network's own store, as "Entrar" leaves it.
  tv::sesion().parametros.gServidorFTP = ftp.urlBase() + ftp.carpeta();
  tv::sesion().parametros.gUsuarioFTP = ftp.usuario();
  tv::sesion().parametros.gClaveFTP = ftp.clave();
  QVERIFY(plat::Ventanas::de<tv::frmAbout>()->BOtraspaso->isVisibleTo(
      plat::Ventanas::de<tv::frmAbout>()));

  // Declared before the window opens, so the texts told from here on land in dialogos and can be
  // compared.
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRftp>();
  QCOMPARE(w->TXhost->text(), ftp.urlBase() + ftp.carpeta());
  QCOMPARE(w->TXusuario->text(), ftp.usuario());
  // The session does hold a password by now (gClaveFTP above), so an empty field proves the window
  // leaves it out on purpose.
  QVERIFY(w->TXpassword->text().isEmpty());
  QCOMPARE(w->TXpassword->echoMode(), QLineEdit::Password);
  QCOMPARE(w->TXdestino->text(), QStringLiteral("imagenes/LOGOK52FULL.jpg"));
  QTemporaryDir local;
  const QString origen = local.filePath(QStringLiteral("logo.jpg"));
  QFile f(origen);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("logo de la clínica");
  // Closing flushes the buffered bytes; the upload further down reads this file by its path.
  f.close();

  // Without the password the server refuses it, and the user is told.
  QVERIFY(!w->SubirFTP(origen, QStringLiteral("imagenes/logo.jpg")));
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("No se pudo traspasar el archivo.")));
  QVERIFY(!QFileInfo::exists(ftp.carpetaLocal() + QStringLiteral("/imagenes/logo.jpg")));

  // The list accumulates, so it is emptied before each new step; otherwise the refusal above would
  // still be in the exact comparison below.
  dialogos.limpia();
  w->TXpassword->setText(ftp.clave());
  // This time the values go in through the fields and the button's handler, not as arguments to
  // SubirFTP, so the reading of the form is covered too.
  w->TXorigen->setText(origen);
  w->TXdestino->setText(QStringLiteral("imagenes/logo.jpg"));
  w->BOaceptar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Archivo traspasado a imagenes/logo.jpg")});
  QFile subido(ftp.carpetaLocal() + QStringLiteral("/imagenes/logo.jpg"));
  QVERIFY(subido.open(QIODevice::ReadOnly));
  QCOMPARE(subido.readAll(), QByteArray("logo de la clínica"));
  // The button must be usable once the handler returns, so another file can be sent from the same
  // window.
  QVERIFY(w->BOaceptar->isEnabled());

  // A destination outside the store is refused, and the window says why.
  dialogos.limpia();
  // The right password is still in its field from the step before, so the path alone accounts for
  // this refusal.
  QVERIFY(!w->SubirFTP(origen, QStringLiteral("/tmp/logo.jpg")));
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No se pudo traspasar el archivo. La ruta \"/tmp/logo.jpg\" "
                                      "sale de la carpeta de archivos.")});

  dialogos.limpia();
  // The folder exists but no.jpg was never written in it; the message must carry the full local
  // path.
  QVERIFY(!w->SubirFTP(local.filePath(QStringLiteral("no.jpg")), QStringLiteral("imagenes/x.jpg")));
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("No existe el archivo de origen ") +
                                          local.filePath(QStringLiteral("no.jpg"))});
}

void TstTraspaso::otrosNoLlegan() {
  BaseDePrueba base;
  agenda_prueba::cargaDemo(base.conexion());
  base.conectaPrograma();
  agenda_prueba::entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  auto* about = plat::Ventanas::de<tv::frmAbout>();
  // isVisibleTo asks whether the button would show if the about window did, so nothing has to
  // appear on screen.
  QVERIFY(!about->BOtraspaso->isVisibleTo(about));
  DialogosGuionados dialogos;
  tv::AbreFormulario(QStringLiteral("FRftp"), QStringLiteral("FRftp"));
  QCOMPARE(dialogos.textos(), QStringList{tv::MensajeSinAutorizacion()});
  // Besides telling the user, a refusal must leave no window loaded.
  QVERIFY(!plat::Ventanas::cargada<tv::FRftp>());
  // A permission row at a lower level does not open it either.
  dialogos.limpia();
  tv::sesion().ingreso.gNivelUsuario = QStringLiteral("MEDICO");
  // Asked for directly, without AbreFormulario, so the refusal has to hold on this route as well.
  plat::Ventanas::de<tv::FRftp>();
  QCOMPARE(dialogos.textos(), QStringList{tv::MensajeSinAutorizacion()});
  QVERIFY(!plat::Ventanas::cargada<tv::FRftp>());
}

// A class with Q_OBJECT defined in a .cpp needs its moc output included here, after the class.
QTEST_MAIN(TstTraspaso)
#include "tst_traspaso.moc"
