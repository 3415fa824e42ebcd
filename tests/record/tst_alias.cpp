// The aliases dialog: opened by name for the doctor, the user's own aliases listed in order,
// the checks of a save (the text first), the replacements in the text, one row per login and
// abbreviation (also with a quote in it), each user's aliases expanding only in his own
// record, the double click on an alias that is gone, and the delete.
#include <QApplication>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRalias.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRalias;

namespace {

const QString kMedico = QStringLiteral("medico@demo.cl");
const QString kAdmin = QStringLiteral("admin@demo.cl");
const QString kEnBlanco = QStringLiteral("EL TEXTO ESTÁ EN BLANCO");
const QString kSinAlias = QStringLiteral("DEBE INGRESAR EL ALIAS !");
const QString kNoExiste = QStringLiteral("ESE ALIAS YA NO EXISTE !");

void preparaBase(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
}

// The dialog of a login, loaded and activated as the opening leaves it, shown so that the
// focus can be seen.
FRalias* abre(const QString& login) {
  entra(login, QStringLiteral("MEDICO"));
  auto* w = plat::Ventanas::de<FRalias>();
  w->show();
  w->activateWindow();
  if (!QTest::qWaitForWindowActive(w)) qWarning("the aliases dialog did not become active");
  w->Form_Activate();
  return w;
}

// Every row of the login's aliases, as "alias=texto", in abbreviation order.
QStringList filasDe(const QString& login) {
  QStringList l;
  // Read with the test's own rights: every login's rows.
  const plat::Filas f = BaseDeDatos::consulta(
      QSqlDatabase::database(QStringLiteral("prueba-") + BaseDeDatos::ajustes().base),
      QStringLiteral("SELECT alias, texto FROM alias WHERE login = ? ORDER BY alias"), {login});
  for (int i = 0; i < f.size(); ++i)
    l << f.texto(i, QStringLiteral("alias")) + QLatin1Char('=') +
             f.texto(i, QStringLiteral("texto"));
  return l;
}

// The grid's data rows the same way.
QStringList grilla(FRalias* w) {
  QStringList l;
  for (int f = 1; f < w->FGalias->Rows(); ++f)
    l << w->FGalias->texto(f, 1) + QLatin1Char('=') + w->FGalias->texto(f, 2);
  return l;
}

void graba(FRalias* w, const QString& alias, const QString& texto) {
  w->TXalias->setText(alias);
  w->TXtexto->setPlainText(texto);
  w->BOok_Click();
}

void dobleClickEn(FRalias* w, int fila) {
  w->FGalias->setRow(fila);
  w->FGalias_DblClick();
}

// What the record writes for the word before the caret, for the login in session.
QString expandeEnLaFicha(const QString& login, const QString& palabra) {
  auto* f = ficha_prueba::abreFicha(login, QStringLiteral("MEDICO"));
  f->TXanamnesis->setPlainText(palabra);
  f->TXanamnesis->moveCursor(QTextCursor::End);
  f->ExpandeAlias(f->TXanamnesis);
  const QString r = f->TXanamnesis->toPlainText();
  f->Unload();
  return r;
}

}  // namespace

class TstAlias : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void abrePorNombre();
  void cargaYActivacion();
  void validaciones_data();
  void validaciones();
  void grabaConReemplazos();
  void unaFilaPorLoginYAlias();
  void comillaEnElAlias();
  void dobleClick();
  void elimina();
};

// The record's button opens the dialog by name: the doctor and the superuser have it, the
// secretary is refused.
void TstAlias::abrePorNombre() {
  BaseDePrueba base;
  preparaBase(base);
  for (const QString& login : {kMedico, kAdmin}) {
    entra(login);
    ModalesGuionados modales;
    tv::AbreFormulario(QStringLiteral("FRalias"), QStringLiteral("FRalias"));
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRalias")});
    reiniciaPrograma();
    base.conectaPrograma();
  }
  entra(QStringLiteral("secretaria@demo.cl"));
  DialogosGuionados d;
  ModalesGuionados modales;
  tv::AbreFormulario(QStringLiteral("FRalias"), QStringLiteral("FRalias"));
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(d.textos(), QStringList{tv::MensajeSinAutorizacion()});
}

void TstAlias::cargaYActivacion() {
  BaseDePrueba base;
  preparaBase(base);
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO alias VALUES ('medico@demo.cl', 'hta', 'hipertensión arterial'), "
      "('medico@demo.cl', 'dm', 'diabetes mellitus'), ('admin@demo.cl', 'ajeno', 'de otro')"));
  auto* w = abre(kMedico);
  QCOMPARE(w->windowTitle(), QStringLiteral("ALIAS O ABREVIATURAS"));
  QCOMPARE(w->TXalias->maxLength(), 25);
  QCOMPARE(w->FGalias->Cols(), 3);
  QCOMPARE(w->FGalias->texto(0, 1), QStringLiteral("ALIAS"));
  QCOMPARE(w->FGalias->texto(0, 2), QStringLiteral("DESCRIPCIÓN DEL ALIAS"));
  QCOMPARE(w->FGalias->ColWidth(0), 0);
  QCOMPARE(w->FGalias->ColWidth(1), plat::aTwips(plat::twips(1000)));
  QCOMPARE(w->FGalias->ColWidth(2), plat::aTwips(plat::twips(12000)));
  QCOMPARE(w->FGalias->item(1, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
  // Only his own, by abbreviation; the current row is the last one.
  QCOMPARE(grilla(w), (QStringList{"dm=diabetes mellitus", "hta=hipertensión arterial"}));
  QCOMPARE(w->FGalias->Row(), 2);
  // Activation empties both boxes and puts the focus on the abbreviation.
  w->TXalias->setText(QStringLiteral("x"));
  w->TXtexto->setPlainText(QStringLiteral("y"));
  w->TXtexto->setFocus();
  w->Form_Activate();
  QVERIFY(w->TXalias->text().isEmpty());
  QVERIFY(w->TXtexto->toPlainText().isEmpty());
  QCOMPARE(QApplication::focusWidget(), w->TXalias);
  // The text box holds at most 255 characters.
  w->TXtexto->setPlainText(QString(300, QLatin1Char('a')));
  QCOMPARE(w->TXtexto->toPlainText().size(), 255);
}

void TstAlias::validaciones_data() {
  QTest::addColumn<QString>("alias");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QString>("mensaje");
  QTest::newRow("ambos vacíos: solo el texto") << QString() << QString() << kEnBlanco;
  QTest::newRow("texto vacío") << QStringLiteral("hta") << QString() << kEnBlanco;
  QTest::newRow("alias vacío") << QString() << QStringLiteral("hipertensión") << kSinAlias;
}

void TstAlias::validaciones() {
  QFETCH(QString, alias);
  QFETCH(QString, texto);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre(kMedico);
  DialogosGuionados d;
  graba(w, alias, texto);
  QCOMPARE(d.textos(), QStringList{mensaje});
  QCOMPARE(d.mensajes().at(0).icono, QMessageBox::Information);
  QVERIFY(filasDe(kMedico).isEmpty());
  // What was typed stays.
  QCOMPARE(w->TXalias->text(), alias);
  QCOMPARE(w->TXtexto->toPlainText(), texto);
}

// Commas and semicolons become full stops and quotes hyphens in the text (the abbreviation is
// kept as typed); the record expands the stored text; after the save the boxes are empty, the
// list is read again and the focus is on the abbreviation, with no message.
void TstAlias::grabaConReemplazos() {
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre(kMedico);
  DialogosGuionados d;
  w->TXtexto->setFocus();
  graba(w, QStringLiteral("rx,1"),
        QStringLiteral("control en 1 mes, con exámenes; traer el 'bono'"));
  QVERIFY(d.textos().isEmpty());
  const QString guardado = QStringLiteral("control en 1 mes. con exámenes. traer el -bono-");
  QCOMPARE(filasDe(kMedico), QStringList{QStringLiteral("rx,1=") + guardado});
  QCOMPARE(grilla(w), QStringList{QStringLiteral("rx,1=") + guardado});
  QVERIFY(w->TXalias->text().isEmpty());
  QVERIFY(w->TXtexto->toPlainText().isEmpty());
  QCOMPARE(QApplication::focusWidget(), w->TXalias);
  // A second alias is listed in abbreviation order.
  graba(w, QStringLiteral("a b"), QStringLiteral("con espacio"));
  QCOMPARE(grilla(w),
           (QStringList{QStringLiteral("a b=con espacio"), QStringLiteral("rx,1=") + guardado}));
  w->Unload();
  QCOMPARE(expandeEnLaFicha(kMedico, QStringLiteral("rx,1")), guardado);
}

// The same abbreviation saved twice by one user is one row with the second text; saved by two
// users it is two rows, each expanding only in its owner's record.
void TstAlias::unaFilaPorLoginYAlias() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados d;  // the record tells a user who is no professional
  auto* w = abre(kMedico);
  graba(w, QStringLiteral("hta"), QStringLiteral("hipertension"));
  graba(w, QStringLiteral("hta"), QStringLiteral("hipertensión arterial"));
  QCOMPARE(filasDe(kMedico), QStringList{QStringLiteral("hta=hipertensión arterial")});
  QCOMPARE(grilla(w), QStringList{QStringLiteral("hta=hipertensión arterial")});
  w->Unload();
  reiniciaPrograma();
  base.conectaPrograma();
  auto* a = abre(kAdmin);
  QVERIFY(grilla(a).isEmpty());  // the doctor's alias is not his
  graba(a, QStringLiteral("hta"), QStringLiteral("hipertensión del administrador"));
  QCOMPARE(grilla(a), QStringList{QStringLiteral("hta=hipertensión del administrador")});
  a->Unload();
  QCOMPARE(prueba::escalarPrueba(QStringLiteral("SELECT count(*) FROM alias WHERE alias = 'hta'"))
               .toInt(),
           2);
  QCOMPARE(expandeEnLaFicha(kMedico, QStringLiteral("hta")),
           QStringLiteral("hipertensión arterial"));
  QCOMPARE(expandeEnLaFicha(kAdmin, QStringLiteral("hta")),
           QStringLiteral("hipertensión del administrador"));
  QCOMPARE(expandeEnLaFicha(QStringLiteral("secretaria@demo.cl"), QStringLiteral("hta")),
           QStringLiteral("hta"));
}

// A quote in the abbreviation is only a character of it: saved, listed, chosen, updated and
// deleted like any other.
void TstAlias::comillaEnElAlias() {
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre(kMedico);
  DialogosGuionados d;
  const QString alias = QStringLiteral("o'h");
  graba(w, alias, QStringLiteral("O'Higgins"));
  graba(w, QStringLiteral("x' OR '1'='1"), QStringLiteral("nada"));
  QCOMPARE(filasDe(kMedico), (QStringList{"o'h=O-Higgins", "x' OR '1'='1=nada"}));
  dobleClickEn(w, 1);
  QCOMPARE(w->TXalias->text(), alias);
  QCOMPARE(w->TXtexto->toPlainText(), QStringLiteral("O-Higgins"));
  w->TXtexto->setPlainText(QStringLiteral("Libertador"));
  w->BOok_Click();
  QCOMPARE(filasDe(kMedico), (QStringList{"o'h=Libertador", "x' OR '1'='1=nada"}));
  w->TXalias->setText(QStringLiteral("x' OR '1'='1"));
  w->BOeliminar_Click();
  QCOMPARE(filasDe(kMedico), QStringList{QStringLiteral("o'h=Libertador")});
  QVERIFY(d.textos().isEmpty());
  w->Unload();
  QCOMPARE(expandeEnLaFicha(kMedico, alias), QStringLiteral("Libertador"));
}

void TstAlias::dobleClick() {
  BaseDePrueba base;
  preparaBase(base);
  auto* w = abre(kMedico);
  DialogosGuionados d;
  // No aliases: the title row's "ALIAS" is taken as the abbreviation.
  w->TXtexto->setFocus();
  w->FGalias_DblClick();
  QCOMPARE(d.textos(), QStringList{kNoExiste});
  QCOMPARE(QApplication::focusWidget(), w->TXalias);
  d.limpia();
  graba(w, QStringLiteral("hta"), QStringLiteral("hipertensión arterial"));
  graba(w, QStringLiteral("dm"), QStringLiteral("diabetes"));
  // Chosen: both boxes filled; saved with another abbreviation it is a new row.
  dobleClickEn(w, 2);
  QCOMPARE(w->TXalias->text(), QStringLiteral("hta"));
  QCOMPARE(w->TXtexto->toPlainText(), QStringLiteral("hipertensión arterial"));
  QCOMPARE(QApplication::focusWidget(), w->TXalias);
  w->TXalias->setText(QStringLiteral("hta2"));
  w->BOok_Click();
  QCOMPARE(filasDe(kMedico),
           (QStringList{"dm=diabetes", "hta=hipertensión arterial", "hta2=hipertensión arterial"}));
  // Deleted meanwhile at another workstation: only the message, the boxes untouched.
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM alias WHERE alias = 'dm'"));
  w->TXalias->setText(QStringLiteral("escrito"));
  dobleClickEn(w, 1);
  QCOMPARE(d.textos(), QStringList{kNoExiste});
  QCOMPARE(w->TXalias->text(), QStringLiteral("escrito"));
  QVERIFY(w->TXtexto->toPlainText().isEmpty());
  QCOMPARE(grilla(w).size(), 3);  // the list is not read again
}

// No question asked; a missing abbreviation changes nothing but the list is read again.
void TstAlias::elimina() {
  BaseDePrueba base;
  preparaBase(base);
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO alias VALUES ('admin@demo.cl', 'hta', 'otro')"));
  auto* w = abre(kMedico);
  DialogosGuionados d;
  graba(w, QStringLiteral("hta"), QStringLiteral("hipertensión arterial"));
  graba(w, QStringLiteral("dm"), QStringLiteral("diabetes"));
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO alias VALUES ('medico@demo.cl', 'otra', 'de otro puesto')"));
  w->TXalias->setText(QStringLiteral("no existe"));
  w->TXtexto->setPlainText(QStringLiteral("algo"));
  w->BOeliminar_Click();
  QCOMPARE(grilla(w),
           (QStringList{"dm=diabetes", "hta=hipertensión arterial", "otra=de otro puesto"}));
  QVERIFY(w->TXalias->text().isEmpty());
  QVERIFY(w->TXtexto->toPlainText().isEmpty());
  w->TXalias->setText(QStringLiteral("hta"));
  w->BOeliminar_Click();
  QCOMPARE(filasDe(kMedico), (QStringList{"dm=diabetes", "otra=de otro puesto"}));
  QCOMPARE(filasDe(kAdmin), QStringList{QStringLiteral("hta=otro")});
  QCOMPARE(grilla(w), (QStringList{"dm=diabetes", "otra=de otro puesto"}));
  QCOMPARE(QApplication::focusWidget(), w->TXalias);
  QVERIFY(d.textos().isEmpty());
}

QTEST_MAIN(TstAlias)
#include "tst_alias.moc"
