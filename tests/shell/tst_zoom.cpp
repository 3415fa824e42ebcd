/*
 * Checks the zoom kept per login, window and computer at three levels: the rows behind LeeZoom and
 * GrabaZoom, the resizing of a hand-built dialog by AplicaZoom, and the zoom controls of the real
 * main window before and after a login. The zoom in force is read from tv::sesion(), which is
 * shared by the whole process, so init() resets the program, the remembered login and the
 * credential store before each test. The database tests build their own BaseDePrueba and prepare
 * their rows and settings before opening the window, because opening it is what they observe.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSysInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "comunes/Recordarme.h"
#include "comunes/Sesion.h"
#include "comunes/Zoom.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/seguridad/CredencialesOS.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// The parent must already have a layout, since it is dereferenced here. addWidget also makes the
// parent own the widget, so nothing is deleted by hand.
template <class T>
T* agrega(QWidget* padre, const QString& nombre) {
  auto* w = new T;
  w->setObjectName(nombre);
  padre->layout()->addWidget(w);
  return w;
}

// Divides by 100.0 so that the result is rounded and not cut: 335 at 85 is 284.75 and gives 285,
// where integer division would give 284.
int escala(int v, int zoom) { return qRound(v * zoom / 100.0); }

}  // namespace

class TstZoom : public QObject {
  Q_OBJECT
 public slots:
  // Public on purpose: QtTest runs private slots as tests. setUrlHandler finds it by name and
  // needs a slot that takes one QUrl.
  void abre(const QUrl&) {}  // the web page the login opens: nothing is launched

 private slots:
  void initTestCase();
  void init();
  void filaPorLoginVentanaYComputador();
  void escalaDesdeElDiseno();
  void menuConLoginRecordado();
  void menuSinLoginRecordado();
  void loginColoreaYMuestraElZoom();

 private:
  QTemporaryDir datos_;
};

void TstZoom::loginColoreaYMuestraElZoom() {
  BaseDePrueba base;
  cargaRedDemo(base);
  instalaAlmacenDePrueba();
  base.escribeAjustesDelPrograma();
  QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abre");
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  // The colour is set before the click, because the login is the moment when the profile reaches
  // the widgets checked below.
  base.sql(
      QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = 'Celeste' WHERE "
                     "login = 'medico@demo.cl'"));
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(QStringLiteral("medico@demo.cl"));
  m->txtPassword->setText(QStringLiteral("Medico.2026"));
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  // Removed before the first QCOMPARE: a failed check returns from the function at once, and the
  // handler would then still point at this object.
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

  // The user's profile on the main window's labels and fields.
  QCOMPARE(m->LBnombreUsuario->palette().color(QPalette::Window), QColor(215, 235, 250));
  QCOMPARE(m->LBnombreUsuario->palette().color(QPalette::WindowText), QColor(0x40, 0x40, 0x40));
  QCOMPARE(m->txtUserName->palette().color(QPalette::Base), QColor(235, 245, 255));
  QCOMPARE(m->TXcentro->palette().color(QPalette::Base), QColor(255, 255, 240));
  // The zoom controls show, at 100; a login reads and stores no zoom.
  QVERIFY(!m->CBzoom->isHidden() && !m->BOestablecerZoom->isHidden() && !m->LBzoom->isHidden());
  QCOMPARE(m->CBzoom->currentText(), QStringLiteral("100"));
  // No login was remembered when the window opened, so neither that step nor "Entrar" had a reason
  // to add a row.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM zoom_usuario")).toInt(), 0);
}

void TstZoom::initTestCase() {
  // Qt's user data paths on Linux follow this variable, so what is kept there goes to the
  // temporary folder that datos_ removes at the end, not to the developer's home.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
}

void TstZoom::init() {
  reiniciaPrograma();
  // Without this, the login that menuConLoginRecordado saves would still be there for
  // menuSinLoginRecordado. When the file does not exist, remove() just returns false.
  QFile::remove(tv::Recordarme::ruta());
  almacenDePrueba().clear();
}

void TstZoom::filaPorLoginVentanaYComputador() {
  BaseDePrueba base;
  base.creaCuenta(QStringLiteral("ana@demo.cl"));
  base.creaCuenta(QStringLiteral("o'hara@demo.cl"));
  base.conectaPrograma(QStringLiteral("ana@demo.cl"));
  // Counts the rows of every login: the 4 at the end are three of ana's and one of o'hara's.
  auto filas = [&] {
    return base.valor(QStringLiteral("SELECT count(*) FROM zoom_usuario")).toInt();
  };
  const QString ana = QStringLiteral("ana@demo.cl"), menu = QStringLiteral("FRmenu");

  // Starts from 0 so that the 100 below can only come from LeeZoom, which also stores a row at 100
  // when it finds none.
  tv::sesion().ingreso.gZoom = 0;
  tv::LeeZoom(ana, menu, QStringLiteral("pc1"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 100);
  QCOMPARE(filas(), 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT zoom_valor FROM zoom_usuario")).toInt(), 100);

  tv::GrabaZoom(ana, menu, QStringLiteral("pc1"), 90);
  QCOMPARE(tv::sesion().ingreso.gZoom, 90);
  // If case counted, this read would find no row, add a second one and set the zoom to 100.
  tv::LeeZoom(QStringLiteral("Ana@Demo.cl"), menu, QStringLiteral("pc1"));  // logins ignore case
  QCOMPARE(tv::sesion().ingreso.gZoom, 90);
  QCOMPARE(filas(), 1);
  // The same login on another computer, or another window: rows of their own.
  tv::LeeZoom(ana, menu, QStringLiteral("pc2"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 100);
  tv::LeeZoom(ana, QStringLiteral("FRlistaEspera"), QStringLiteral("pc1"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 100);
  QCOMPARE(filas(), 3);
  tv::LeeZoom(ana, menu, QStringLiteral("pc1"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 90);

  // A null value reads as 100; a quote in a name is just a character.
  base.sql(
      QStringLiteral("UPDATE zoom_usuario SET zoom_valor = NULL WHERE nombre_computador = 'pc2'"));
  tv::LeeZoom(ana, menu, QStringLiteral("pc2"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 100);
  // The program's statements run with the rights of the connected login, so it changes user before
  // writing a row for o'hara. GrabaZoom has no earlier row to update here and must create it.
  prueba::entraComo(QStringLiteral("o'hara@demo.cl"));
  tv::GrabaZoom(QStringLiteral("o'hara@demo.cl"), menu, QStringLiteral("pc'3"), 87);
  tv::LeeZoom(QStringLiteral("o'hara@demo.cl"), menu, QStringLiteral("pc'3"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 87);
  QCOMPARE(filas(), 4);
}

void TstZoom::escalaDesdeElDiseno() {
  QDialog v;
  v.setObjectName(QStringLiteral("FRlistaEspera"));
  // The font is set before the children exist, so they inherit it. 12 differs from the 7 and 8
  // expected later, which tells a widget that was left alone from one that was changed.
  QFont grande = v.font();
  grande.setPointSize(12);
  v.setFont(grande);
  new QVBoxLayout(&v);
  auto* TXnombre = agrega<QLineEdit>(&v, QStringLiteral("TXnombre"));
  TXnombre->setFixedWidth(300);
  auto* CBzoom = agrega<QComboBox>(&v, QStringLiteral("CBzoom"));
  CBzoom->setFixedSize(120, 30);
  auto* LBtitulo = agrega<QLabel>(&v, QStringLiteral("LBtitulo"));
  LBtitulo->setMinimumWidth(200);
  auto* Line1 = agrega<QFrame>(&v, QStringLiteral("Line1"));
  Line1->setFixedWidth(400);
  auto* FGHlista = agrega<plat::FlexGrid>(&v, QStringLiteral("FGHlista"));
  auto* BOgrabar = agrega<QPushButton>(&v, QStringLiteral("BOgrabar"));
  BOgrabar->setFixedHeight(40);
  auto* TXfecha = agrega<QDateEdit>(&v, QStringLiteral("TXfecha"));
  auto* SStab = agrega<QTabWidget>(&v, QStringLiteral("SStab"));
  auto* otro = agrega<QLabel>(&v, QStringLiteral("otro"));
  auto* FrameDatos = agrega<QGroupBox>(&v, QStringLiteral("FrameDatos"));
  new QVBoxLayout(FrameDatos);
  // These two sit inside FrameDatos, whose font drops to 8. Qt passes a parent's font on to
  // children without one of their own, so the 12 expected below shows that they are kept from
  // inheriting it.
  auto* sinNombre = agrega<QLabel>(FrameDatos, QString());
  auto* OPsi = agrega<QRadioButton>(FrameDatos, QStringLiteral("OPsi"));
  v.resize(800, 600);

  // Never zoomed: 100 leaves everything as it is.
  tv::AplicaZoom(&v, 100);
  QCOMPARE(v.size(), QSize(800, 600));
  QCOMPARE(TXnombre->font().pointSize(), 12);

  // At 85 the width must be 680, from the design's 800; scaling the 720 left by the first pass
  // would give 612. AplicaZoom therefore has to remember the design between calls.
  for (const int zoom : {90, 85}) {  // 85 after 90 is 85 % of the design, not of 90 %
    tv::AplicaZoom(&v, zoom);
    QCOMPARE(v.size(), QSize(escala(800, zoom), escala(600, zoom)));
    QCOMPARE(TXnombre->width(), escala(300, zoom));
    QCOMPARE(CBzoom->minimumWidth(), escala(120, zoom));
    QCOMPARE(CBzoom->maximumHeight(), 30);  // combo boxes keep their height
    QCOMPARE(LBtitulo->minimumWidth(), escala(200, zoom));
    QCOMPARE(BOgrabar->maximumHeight(), escala(40, zoom));
    QCOMPARE(Line1->maximumWidth(), 400);  // lines are never resized
    struct Fuente {
      QWidget* w;
      int puntos;
    };
    // Font sizes are fixed, not scaled: they are the same at 90 and at 85, while 12 points at 90 %
    // would be about 11. The message adds the widget's name, since one check serves the whole
    // list.
    for (const Fuente& f :
         {Fuente{TXnombre, 8}, Fuente{CBzoom, 8}, Fuente{FGHlista, 8}, Fuente{TXfecha, 8},
          Fuente{SStab, 8}, Fuente{FrameDatos, 8}, Fuente{LBtitulo, 7}, Fuente{BOgrabar, 7},
          Fuente{otro, 12}, Fuente{sinNombre, 12}, Fuente{OPsi, 12}})
      QVERIFY2(f.w->font().pointSize() == f.puntos,
               qPrintable(f.w->objectName() + QStringLiteral(" %1").arg(f.w->font().pointSize())));
  }
  // 100 brings the design back.
  tv::AplicaZoom(&v, 100);
  QCOMPARE(v.size(), QSize(800, 600));
  QCOMPARE(TXnombre->width(), 300);
  QCOMPARE(TXnombre->font().pointSize(), 12);
  QCOMPARE(FrameDatos->font().pointSize(), 12);
}

void TstZoom::menuConLoginRecordado() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  QVERIFY(tv::Recordarme::graba(
      {QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"), QStringLiteral("clave")}));
  // The row carries this machine's own host name, because that is the computer the window looks
  // up; any other name would open it at 100. Both the row and the remembered login must exist
  // before the window does.
  base.sql(QStringLiteral("INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, "
                          "zoom_valor) VALUES ('medico@demo.cl', 'FRmenu', ?, 90)"),
           {QSysInfo::machineHostName()});
  const QSize diseno = tv::FRmenu::TamanoEnPantalla(QGuiApplication::primaryScreen());

  auto* m = plat::Ventanas::de<tv::FRmenu>();
  // From 100 down to 85 there are 100 - 85 + 1 = 16 whole percentages.
  QCOMPARE(m->CBzoom->count(), 16);
  QCOMPARE(m->CBzoom->itemText(0), QStringLiteral("100"));
  QCOMPARE(m->CBzoom->itemText(15), QStringLiteral("85"));
  QCOMPARE(m->CBzoom->currentText(), QStringLiteral("90"));
  QCOMPARE(tv::sesion().ingreso.gZoom, 90);
  QCOMPARE(m->size(), QSize(escala(diseno.width(), 90), escala(diseno.height(), 90)));
  // The controls wait for the login to show them.
  QVERIFY(m->CBzoom->isHidden() && m->BOestablecerZoom->isHidden() && m->LBzoom->isHidden());
  QCOMPARE(m->BOestablecerZoom->text(), QStringLiteral("Aplicar"));

  // "Aplicar" keeps the main window (and so the program) alive. Before "Entrar" the choice
  // holds for this run only: nothing is written for a login whose password nobody checked.
  m->CBzoom->setCurrentText(QStringLiteral("85"));
  // terminaElPrograma runs the click and answers a value only if the program ended. Finding the
  // same pointer afterwards shows that the window was resized in place, not loaded again.
  QVERIFY(!terminaElPrograma([&] { m->BOestablecerZoom->click(); }).has_value());
  QVERIFY(!m->descargado());
  QCOMPARE(plat::Ventanas::busca(QStringLiteral("FRmenu")), m);
  QCOMPARE(m->size(), QSize(escala(diseno.width(), 85), escala(diseno.height(), 85)));
  QCOMPARE(base.valor(QStringLiteral("SELECT zoom_valor FROM zoom_usuario WHERE login = "
                                     "'medico@demo.cl' AND nombre_formulario = 'FRmenu'"))
               .toInt(),
           90);
  QVERIFY(dialogos.textos().isEmpty());
}

void TstZoom::menuSinLoginRecordado() {
  BaseDePrueba base;
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  QCOMPARE(m->size(), tv::FRmenu::TamanoEnPantalla(m->screen()));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM zoom_usuario")).toInt(), 0);
  QCOMPARE(m->CBzoom->currentText(), QStringLiteral("100"));

  // A login typed in but not entered: "Aplicar" writes nothing in its name.
  tv::sesion().ingreso.gLogin = QStringLiteral("secretaria@demo.cl");
  m->CBzoom->setCurrentText(QStringLiteral("95"));
  m->BOestablecerZoom_Click();
  QCOMPARE(tv::sesion().ingreso.gZoom, 95);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM zoom_usuario")).toInt(), 0);
}

QTEST_MAIN(TstZoom)
#include "tst_zoom.moc"
