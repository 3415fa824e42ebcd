/*
 * Checks how a user's colour profile travels from the database to the controls and grids of a
 * window, and how Enter moves the focus between fields. The colour tests open a fresh
 * BaseDePrueba, let usuarioVerde put an account on the "Verde" profile, build a bare window whose
 * object names carry the prefixes under test, call tv::AplicaColores or tv::ColoreaGrilla, and
 * read the result back from palettes and cell backgrounds. Changes to the user's parameters made
 * through SQL are followed by tv::LeeParametrosUsuario, whereas a changed profile shows at the
 * next tv::AplicaColores. The last test needs no database, but it does need a window that can
 * become active.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "comunes/Colores.h"
#include "comunes/EnterComoTab.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Enlace.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// The colours of the seeded "Verde" profile.
const QColor kBoton(200, 230, 200), kLista(240, 250, 240), kGrilla(245, 252, 245),
    kTexto(255, 255, 235), kEtiqueta(220, 240, 220), kTextoEtiqueta(0x20, 0x20, 0x20);

// The colour a control shows as its background, whatever kind of control it is.
QColor fondo(QWidget* w) {
  // Input fields, lists and grids draw their background from the Base role, so the Window role
  // would say nothing about them.
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
    return w->palette().color(QPalette::Base);
  if (qobject_cast<QPushButton*>(w)) return w->palette().color(QPalette::Button);
  // A widget that does not fill its background shows its parent's, reported as an invalid QColor.
  // That equals the QColor() with which the tests say "no colour".
  return w->autoFillBackground() ? w->palette().color(QPalette::Window) : QColor();
}

// The parent must already have a layout. Adding the widget to it hands ownership to the parent, so
// the tests never delete what they get back.
template <class T>
T* agrega(QWidget* v, const QString& nombre) {
  auto* w = new T;
  w->setObjectName(nombre);
  v->layout()->addWidget(w);
  return w;
}

}  // namespace

class TstColores : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void coloresPorPrefijo();
  void excepcionesPorVentana();
  void controlesIgualesComparten();
  void registroUsaDefaultYPerfilSeReleeCadaVez();
  void perfilBorradoNoTermina();
  void grillaYColumnaEstado();
  void enterPasaAlSiguiente();
};

// Qt calls this before each test function, so program state changed by one test is reset for the
// next.
void TstColores::init() { reiniciaPrograma(); }

namespace {
// A user of the "Verde" profile on a fresh database.
void usuarioVerde(BaseDePrueba& base) {
  // The order counts: the account must exist before its parameters can be updated, and the
  // parameters are read once the program is connected as that user. The UPDATE has no WHERE
  // because the database is fresh.
  base.creaCuenta(QStringLiteral("ana@demo.cl"));
  base.sql(QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = 'Verde'"));
  base.conectaPrograma(QStringLiteral("ana@demo.cl"));
  tv::LeeParametrosUsuario();
}
}  // namespace

void TstColores::coloresPorPrefijo() {
  BaseDePrueba base;
  usuarioVerde(base);
  QWidget v;
  // A window name without exceptions of its own, so the general rules by prefix show.
  v.setObjectName(QStringLiteral("FRprueba"));
  new QVBoxLayout(&v);
  struct Caso {
    QWidget* w;
    QColor fondo;
  };
  // An invalid colour means that no rule applies. Both name and class decide: a QLabel called
  // LBnombre is painted while the link LBsalir is not. Some full names are exempt, compared by
  // case: TXpmDesde keeps its look, TXpmdesde is painted like any other TX field.
  const QList<Caso> casos = {
      {agrega<QPushButton>(&v, QStringLiteral("BOgrabar")), kBoton},
      {agrega<plat::Enlace>(&v, QStringLiteral("BOcentro")), kBoton},  // a link named BO
      {agrega<plat::Enlace>(&v, QStringLiteral("BOregistrarse")), QColor()},
      {agrega<plat::Enlace>(&v, QStringLiteral("BOolvido")), QColor()},
      {agrega<QComboBox>(&v, QStringLiteral("COcentros")), kLista},
      {agrega<QComboBox>(&v, QStringLiteral("CBzoom")), kLista},
      {agrega<plat::FlexGrid>(&v, QStringLiteral("FGHlista")), kGrilla},
      {agrega<QLineEdit>(&v, QStringLiteral("txtUserName")), kLista},
      {agrega<QLineEdit>(&v, QStringLiteral("txtPassword")), kLista},
      {agrega<QDateEdit>(&v, QStringLiteral("txtfecha")), QColor()},
      {agrega<QLineEdit>(&v, QStringLiteral("TXnombre")), kTexto},
      {agrega<QDateEdit>(&v, QStringLiteral("TXfechaConsulta")), QColor()},
      {agrega<QLineEdit>(&v, QStringLiteral("TXhoraConsulta")), QColor()},
      {agrega<QLineEdit>(&v, QStringLiteral("TXemision")), QColor()},
      {agrega<QLineEdit>(&v, QStringLiteral("TXamdesde")), QColor()},
      {agrega<QLineEdit>(&v, QStringLiteral("TXpmDesde")), QColor()},
      {agrega<QLineEdit>(&v, QStringLiteral("TXpmdesde")), kTexto},  // case counts
      {agrega<QLabel>(&v, QStringLiteral("LBnombre")), kEtiqueta},
      {agrega<QLabel>(&v, QStringLiteral("LBedad1")), QColor()},
      {agrega<plat::Enlace>(&v, QStringLiteral("LBsalir")), QColor()},
      {agrega<QCheckBox>(&v, QStringLiteral("CHrecordar")), QColor()},
      {agrega<QListWidget>(&v, QStringLiteral("Lista")), kLista},
      {agrega<QRadioButton>(&v, QStringLiteral("OPsi")), QColor()},
      {agrega<QLabel>(&v, QStringLiteral("Label1")), QColor()},
  };
  // Taken after all the controls are in the window, so that the palettes inherited from it are
  // already settled, and before any colouring.
  QList<QPalette> antes;
  for (const Caso& c : casos) antes << c.w->palette();
  tv::AplicaColores(&v);
  for (int i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    if (c.fondo.isValid())
      QVERIFY2(fondo(c.w) == c.fondo,
               qPrintable(c.w->objectName() + QStringLiteral(" ") + fondo(c.w).name()));
    else  // no rule: the designed look stays
      QVERIFY2(c.w->palette() == antes[i] && !c.w->autoFillBackground(),
               qPrintable(c.w->objectName()));
  }
  // Labels get a text colour along with the background, which fondo() does not see.
  QCOMPARE(v.findChild<QLabel*>(QStringLiteral("LBnombre"))->palette().color(QPalette::WindowText),
           kTextoEtiqueta);
}

void TstColores::excepcionesPorVentana() {
  BaseDePrueba base;
  usuarioVerde(base);
  // The first two windows leave labels alone. The third paints its labels and also its check
  // boxes, which elsewhere keep their look, with the label colours. Buttons are coloured in all
  // three.
  for (const QString ventana :
       {QStringLiteral("FRcoloresAspectoyMas"), QStringLiteral("FRmiReceta"),
        QStringLiteral("FRexamenesVaresco")}) {
    QWidget v;
    v.setObjectName(ventana);
    new QVBoxLayout(&v);
    QLabel* lb = agrega<QLabel>(&v, QStringLiteral("LBmuestra"));
    QCheckBox* ch = agrega<QCheckBox>(&v, QStringLiteral("CHexamen"));
    QPushButton* bo = agrega<QPushButton>(&v, QStringLiteral("BOsalir"));
    tv::AplicaColores(&v);
    const bool examenes = ventana == QLatin1String("FRexamenesVaresco");
    QCOMPARE(fondo(lb), examenes ? kEtiqueta : QColor());
    QCOMPARE(fondo(ch), examenes ? kEtiqueta : QColor());
    if (examenes) QCOMPARE(ch->palette().color(QPalette::WindowText), kTextoEtiqueta);
    QCOMPARE(fondo(bo), kBoton);
  }
}

// Controls alike share the palette they get; one whose palette the program changed before
// keeps its own change, and a checkable button is painted as one.
void TstColores::controlesIgualesComparten() {
  BaseDePrueba base;
  usuarioVerde(base);
  QWidget v;
  v.setObjectName(QStringLiteral("FRexamenesVaresco"));
  new QVBoxLayout(&v);
  QList<QCheckBox*> casillas;
  QList<QLabel*> codigos;
  // Six controls of a kind with the same name, so that the later ones could reuse the palette
  // worked out for the first.
  for (int i = 0; i < 6; ++i) {
    casillas << agrega<QCheckBox>(&v, QStringLiteral("CHexamen"));
    codigos << agrega<QLabel>(&v, QStringLiteral("LBcodigo"));
  }
  // One label in the middle gets a role of its own that the profile does not set; colouring must
  // add to this palette, not replace it.
  QPalette propia = codigos[2]->palette();
  propia.setColor(QPalette::Highlight, Qt::red);
  codigos[2]->setPalette(propia);
  auto* normal = agrega<QPushButton>(&v, QStringLiteral("BOnormal"));
  auto* marcable = agrega<QPushButton>(&v, QStringLiteral("BOmarcable"));
  // Set before colouring, since the kind of painting depends on it.
  marcable->setCheckable(true);
  tv::AplicaColores(&v);
  // First and last of a run, plus the label with the changed palette: sharing must not skip any of
  // them.
  for (QWidget* w : std::initializer_list<QWidget*>{casillas[0], casillas[5], codigos[0],
                                                    codigos[2], codigos[5]}) {
    QVERIFY2(w->autoFillBackground(), qPrintable(w->objectName()));
    QCOMPARE(w->palette().color(QPalette::Window), kEtiqueta);
    QCOMPARE(w->palette().color(QPalette::WindowText), kTextoEtiqueta);
    QCOMPARE(w->palette().color(QPalette::Text), kTextoEtiqueta);
  }
  QCOMPARE(codigos[2]->palette().color(QPalette::Highlight), QColor(Qt::red));
  // The other direction: the red of the changed label must not spread to those that share a
  // palette.
  QVERIFY(codigos[0]->palette().color(QPalette::Highlight) != QColor(Qt::red));
  QCOMPARE(codigos[0]->palette(), codigos[5]->palette());
  QCOMPARE(normal->palette().color(QPalette::Button), kBoton);
  QVERIFY(!normal->autoFillBackground());
  // A checkable button is filled through the Window role and its Button role stays as it was, the
  // opposite of the normal button above.
  QVERIFY(marcable->autoFillBackground());
  QCOMPARE(marcable->palette().color(QPalette::Window), kBoton);
  QVERIFY(marcable->palette().color(QPalette::Button) != kBoton);
}

void TstColores::registroUsaDefaultYPerfilSeReleeCadaVez() {
  BaseDePrueba base;
  base.conectaPrograma();
  // Before any login: no user parameters at all.
  QWidget registro;
  registro.setObjectName(QStringLiteral("FRregistroDeCliente"));
  new QVBoxLayout(&registro);
  QPushButton* bo = agrega<QPushButton>(&registro, QStringLiteral("BOregistrar"));
  tv::AplicaColores(&registro);
  // Not the "Verde" button colour: with no user parameters read, the colours of another profile
  // apply.
  QCOMPARE(fondo(bo), QColor(225, 230, 240));

  usuarioVerde(base);
  // Two windows alike, one coloured before the profile changes and one after, tell a fresh read
  // from a remembered one.
  QWidget a, b;
  for (QWidget* w : {&a, &b}) {
    w->setObjectName(QStringLiteral("FRuna"));
    new QVBoxLayout(w);
    agrega<QPushButton>(w, QStringLiteral("BOuno"));
  }
  tv::AplicaColores(&a);
  base.sql(QStringLiteral(
      "UPDATE colores_formularios SET colfor_boton_red = 10 WHERE colfor_nombre = 'Verde'"));
  tv::AplicaColores(&b);
  // The first window is not repainted and keeps red 200; the second gets red 10 with green 230 and
  // blue 200 unchanged.
  QCOMPARE(fondo(a.findChild<QWidget*>(QStringLiteral("BOuno"))), kBoton);
  QCOMPARE(fondo(b.findChild<QWidget*>(QStringLiteral("BOuno"))), QColor(10, 230, 200));
}

// A profile deleted while the user works: told, the window keeps its designed colours and the
// program goes on.
void TstColores::perfilBorradoNoTermina() {
  BaseDePrueba base;
  usuarioVerde(base);
  // Deleted after the user's parameters were read, so these still name a profile that no longer
  // exists.
  base.sql(QStringLiteral("DELETE FROM colores_formularios WHERE colfor_nombre = 'Verde'"));
  // Must be in place before the colouring, so that the message is captured and can be compared
  // below.
  DialogosGuionados dialogos;
  QWidget v;
  new QVBoxLayout(&v);
  auto* boton = agrega<QPushButton>(&v, QStringLiteral("BOuno"));
  const QColor antes = boton->palette().color(QPalette::Button);
  // An empty result means that the colouring did not ask the program to end.
  QVERIFY(!terminaElPrograma([&] { tv::AplicaColores(&v); }).has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("OOps !, tu perfil de colores ya no existe")});
  QCOMPARE(boton->palette().color(QPalette::Button), antes);
  // Grids coloured later keep a readable background, not black.
  QCOMPARE(tv::ColorDelPerfil(QStringLiteral("flexgrid")),
           QGuiApplication::palette().color(QPalette::Base));
}

void TstColores::grillaYColumnaEstado() {
  BaseDePrueba base;
  usuarioVerde(base);
  QWidget v;
  new QVBoxLayout(&v);
  tv::AplicaColores(&v);
  plat::FlexGrid g;
  // The name matters: the exemption of the state column holds for this grid and is gone when it is
  // renamed at the end.
  g.setObjectName(QStringLiteral("FGHconsultas"));
  // Column 0 is the untitled one at the left, so HORA is 1, ESTADO 2 and PACIENTE 3. Row 0 is the
  // header and the three added rows are 1 to 3.
  g.setCols(4);
  g.setTitulos({QStringLiteral("HORA"), QStringLiteral("ESTADO"), QStringLiteral("PACIENTE")});
  for (int i = 0; i < 3; ++i)
    g.agregaFila({QString(), QStringLiteral("10:0%1").arg(i), QStringLiteral("RESERVADA"),
                  QStringLiteral("X")});
  // Needs an existing cell, because item() gives null for one never created.
  auto colorDe = [&](int f, int c) { return g.item(f, c)->background().color(); };

  // Nothing to paint: header only, or row 0.
  plat::FlexGrid vacia;
  vacia.setCols(3);
  tv::ColoreaGrilla(&vacia, 1);
  QCOMPARE(vacia.item(0, 1)->background().color(), vacia.palette().button().color());
  // Painted by hand in the ESTADO column, it stands for a colour per state that must survive the
  // colouring.
  g.item(1, 2)->setBackground(Qt::red);
  const QBrush antes = g.item(1, 1)->background();
  tv::ColoreaGrilla(&g, 0);
  QCOMPARE(g.item(1, 1)->background(), antes);
  QCOMPARE(colorDe(1, 2), QColor(Qt::red));

  // The state column keeps the waiting list's colours while the user wants one per state.
  g.item(2, 2)->setBackground(Qt::yellow);
  // Row 2 becomes the chosen row and takes the text colour, the rest take the grid colour, and
  // column 2 is passed over in both.
  tv::ColoreaGrilla(&g, 2);
  QCOMPARE(colorDe(1, 0), kGrilla);
  QCOMPARE(colorDe(3, 3), kGrilla);
  QCOMPARE(colorDe(2, 1), kTexto);
  QCOMPARE(colorDe(2, 0), kTexto);
  QCOMPARE(colorDe(1, 2), QColor(Qt::red));
  QCOMPARE(colorDe(2, 2), QColor(Qt::yellow));
  // Colouring also moves the current cell to the chosen row, in the first column after the
  // untitled one.
  QCOMPARE(g.currentRow(), 2);
  QCOMPARE(g.currentColumn(), 1);

  base.sql(QStringLiteral(
      "UPDATE parametros_de_usuarios SET parusu_color_diferente_en_cada_estado__lista_espera = 0"));
  // Needed for the UPDATE to count: the preference is taken from the parameters read earlier.
  tv::LeeParametrosUsuario();
  tv::ColoreaGrilla(&g, 3);
  // With the preference off the state column is painted like the others, and the red is lost.
  QCOMPARE(colorDe(1, 2), kGrilla);
  QCOMPARE(colorDe(3, 2), kTexto);
  // The row chosen before goes back to the grid's colour; a row without cells gets them, empty.
  QCOMPARE(colorDe(2, 1), kGrilla);
  // Row 4 now exists without any cells, as the check below confirms.
  g.setRows(5);
  QVERIFY(!g.item(4, 2));
  tv::ColoreaGrilla(&g, 4);
  QCOMPARE(colorDe(3, 1), kGrilla);
  QCOMPARE(colorDe(4, 2), kTexto);
  QCOMPARE(g.texto(4, 2), QString());
  QCOMPARE(colorDe(4, 0), kTexto);
  // The cell created in column 0 is enabled but neither selectable nor editable.
  QCOMPARE(g.item(4, 0)->flags(), Qt::ItemIsEnabled);
  g.setRows(4);

  // Another grid with an "ESTADO" title is painted whole.
  base.sql(QStringLiteral(
      "UPDATE parametros_de_usuarios SET parusu_color_diferente_en_cada_estado__lista_espera = 1"));
  // The preference is on again, so the grid's name is the one thing that differs from the case
  // where the column was kept.
  tv::LeeParametrosUsuario();
  g.setObjectName(QStringLiteral("FGHotra"));
  tv::ColoreaGrilla(&g, 1);
  QCOMPARE(colorDe(2, 2), kGrilla);
  QCOMPARE(colorDe(1, 2), kTexto);
}

void TstColores::enterPasaAlSiguiente() {
  QWidget v;
  v.setObjectName(QStringLiteral("FRdatos"));
  auto* l = new QVBoxLayout(&v);
  // Adds to the window's layout unless another is given. The fields are added in the order in
  // which Enter is expected to visit them.
  auto campo = [&](QWidget* w, const QString& nombre, QLayout* en = nullptr) {
    w->setObjectName(nombre);
    (en ? en : l)->addWidget(w);
    return w;
  };
  QWidget* TXa = campo(new QLineEdit, QStringLiteral("TXa"));
  QWidget* TXb = campo(new QLineEdit, QStringLiteral("TXb"));
  QWidget* TXc = campo(new QLineEdit, QStringLiteral("TXc"));
  campo(new QLineEdit, QStringLiteral("otroCampo"));  // not a field kind Enter stops at
  auto* pestanas = new QTabWidget;
  l->addWidget(pestanas);
  auto* p1 = new QWidget;
  auto* p2 = new QWidget;
  new QVBoxLayout(p1);
  new QVBoxLayout(p2);
  pestanas->addTab(p1, QStringLiteral("uno"));
  pestanas->addTab(p2, QStringLiteral("dos"));
  // Placed on the second tab while the first is current, so the field is hidden when its turn
  // comes.
  QWidget* COd = campo(new QComboBox, QStringLiteral("COd"), p2->layout());
  QWidget* CHe = campo(new QCheckBox, QStringLiteral("CHe"));
  QWidget* BOf = campo(new QPushButton, QStringLiteral("BOf"));
  TXb->setEnabled(false);
  TXc->setEnabled(false);
  v.show();
  v.activateWindow();
  // QApplication::focusWidget() gives nothing useful until the window is active, so the checks
  // below depend on this wait.
  QVERIFY(QTest::qWaitForWindowActive(&v));

  TXa->setFocus();
  // Two disabled fields and a non-field passed over; the next field is on a hidden tab.
  tv::PasaAlSiguienteControl(&v);
  QCOMPARE(QApplication::focusWidget(), COd);
  // The tab had to be brought forward too, as a field on a hidden page cannot hold the focus.
  QCOMPARE(pestanas->currentWidget(), p2);
  tv::PasaAlSiguienteControl(&v);
  QCOMPARE(QApplication::focusWidget(), CHe);
  tv::PasaAlSiguienteControl(&v);
  QCOMPARE(QApplication::focusWidget(), BOf);
  // After the last field, round to the first, as Tab does.
  tv::PasaAlSiguienteControl(&v);
  QCOMPARE(QApplication::focusWidget(), TXa);
}

QTEST_MAIN(TstColores)
#include "tst_colores.moc"
