// The professional search: by part of the name within the login's network, one row per user
// account, passwords never shown, the chosen professional loaded into the professional window
// that opened the search; and the attention-hours layout.
#include <QtTest>

#include "agenda/FRbuscaProfesionales.h"
#include "agenda/FRhorarioDeAtencion.h"
#include "agenda/FRprofesionales.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRbuscaProfesionales;
using tv::FRprofesionales;

namespace {

// Differs from the "!" that usuario() stores by default, so busca() can check that both kinds of
// stored value come out as the same ten asterisks.
const QString kClaveAlicia = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$guardada");

int profesional(int rut, const QString& nombre) {
  return prueba::escalarPrueba(
             QStringLiteral("INSERT INTO profesionales (rut_profesional, vrut_profesional, "
                            "nombre_profesional, email_profesional, especialidad) VALUES "
                            "(?, '1', ?, lower(split_part(?, ' ', 1)) || '@correo.cl', "
                            "'PEDIATRIA') RETURNING codigo_profesional"),
             {rut, nombre, nombre})
      .toInt();
}

// Only the RUT ties the account to a professional, so two logins may carry the same one. The login
// is stored as the account's name too.
void usuario(const QString& login, int rut, const QString& red, const QString& clave = "!") {
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO usuarios (login, rut, dv, nombre, clave) "
                                       "VALUES (?, ?, '1', ?, ?)"),
                        {login, rut, login, clave});
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario (login, rda_nombre, codigo_nivel, "
                     "rda_aceptado, rda_activo) VALUES (?, ?, 4, 1, 1)"),
      {login, red});
}

// The professional belongs to the network, as registration or approval would make him.
void deLaRed(int codigo, const QString& red) {
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, "
                                       "codigo_profesional) VALUES (?, ?)"),
                        {red, codigo});
}

// Valid only after prepara(), which sets it again for each test's database.
int codigoAlicia = 0;

// The demo network plus: a second account on the demo doctor's RUT, a second professional,
// one without an account and one of another network.
void prepara(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  // Same RUT as the demo doctor's own account, so a search that finds him must give two rows.
  usuario(QStringLiteral("juan2@demo.cl"), 12345678, QStringLiteral("Red Demo"));
  codigoAlicia = profesional(7777777, QStringLiteral("ALICIA ROJAS"));
  deLaRed(codigoAlicia, QStringLiteral("Red Demo"));
  usuario(QStringLiteral("alicia@demo.cl"), 7777777, QStringLiteral("Red Demo"), kClaveAlicia);
  // The code is dropped on purpose: with no network and no account, this professional matches
  // "PÉREZ" but must stay out of the results.
  profesional(6666666, QStringLiteral("SIN CUENTA PÉREZ"));
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO redes_de_atencion (rda_nombre) VALUES "
                     "('Red Otra')"));
  // Matches "PÉREZ" and has an account, so the network alone has to keep him out.
  deLaRed(profesional(8888888, QStringLiteral("OTRO PÉREZ")), QStringLiteral("Red Otra"));
  usuario(QStringLiteral("otro@otra.cl"), 8888888, QStringLiteral("Red Otra"));
  // The login comes last, once the data is in place; its network, Red Demo, is the one the
  // searches are limited to.
  entra(QStringLiteral("admin@demo.cl"), QStringLiteral("SUPERUSUARIO"));
}

QStringList filas(plat::FlexGrid* g) {
  QStringList r;
  for (int f = 1; f < g->Rows(); ++f)
    r << g->texto(f, 1) + QLatin1Char('|') + g->texto(f, 5) + QLatin1Char('|') + g->texto(f, 6);
  return r;
}

}  // namespace

// Each test creates its own database and fills it with prepara(), so the tests can run alone or in
// any order.
class TstBuscaProfesionales : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  // Qt Test runs this even when a check fails and leaves the test early, so open windows and the
  // session do not reach the next test.
  void cleanup() { reiniciaPrograma(); }

  void busca();
  void cargaElElegidoEnProfesionales();
  void horarioDeAtencion();
};

void TstBuscaProfesionales::busca() {
  BaseDePrueba base;
  prepara(base);
  auto* w = plat::Ventanas::de<FRbuscaProfesionales>();
  QCOMPARE(w->windowTitle(), QStringLiteral("BÚSQUEDA DE PROFESIONALES Y PRESTADORES DE SALUD"));
  // Nothing is searched on opening: the grid has just its title row until the text changes.
  QCOMPARE(w->FGprofesionales->Rows(), 1);
  QCOMPARE(w->FGprofesionales->Cols(), 8);
  QCOMPARE(w->FGprofesionales->texto(0, 6), QStringLiteral("CONTRASEÑA"));
  QCOMPARE(w->FGprofesionales->ColWidth(0), 0);

  const QString ocultaJuan = QStringLiteral("JUAN PÉREZ SOTO|%1|**********");
  // One row per account on the professional's RUT; nobody without an account or of another
  // network; a password never, not even for the level 9 of the professional window.
  w->TXpalabra->setText(QStringLiteral("PÉREZ"));
  QCOMPARE(filas(w->FGprofesionales),
           (QStringList{ocultaJuan.arg("juan2@demo.cl"), ocultaJuan.arg("medico@demo.cl")}));
  QCOMPARE(w->FGprofesionales->texto(1, 7), w->FGprofesionales->texto(1, 0));

  // An empty word matches everybody in the network who has an account: Alicia once and the demo
  // doctor twice, ordered by name.
  w->TXpalabra->setText(QString());
  QCOMPARE(filas(w->FGprofesionales),
           (QStringList{"ALICIA ROJAS|alicia@demo.cl|**********", ocultaJuan.arg("juan2@demo.cl"),
                        ocultaJuan.arg("medico@demo.cl")}));
  QCOMPARE(w->FGprofesionales->texto(1, 0), QString::number(codigoAlicia));
  QCOMPARE(w->FGprofesionales->texto(1, 4), QStringLiteral("alicia@correo.cl"));

  // Case does not matter; "_" and "%" are taken literally; no match keeps the list.
  w->TXpalabra->setText(QStringLiteral("alicia"));
  QCOMPARE(w->FGprofesionales->Rows(), 2);
  // The list is first narrowed to Alicia's single row. If "_" or "%" acted as a wildcard, the
  // three rows would come back and the comparison would fail.
  for (const QString& t : {QStringLiteral("_"), QStringLiteral("%"), QStringLiteral("XYZ")}) {
    w->TXpalabra->setText(t);
    QCOMPARE(filas(w->FGprofesionales), QStringList{"ALICIA ROJAS|alicia@demo.cl|**********"});
  }
}

void TstBuscaProfesionales::cargaElElegidoEnProfesionales() {
  BaseDePrueba base;
  prepara(base);
  DialogosGuionados dialogos;
  auto* prof = plat::Ventanas::de<FRprofesionales>();
  QVERIFY(!prof->descargado());
  QVERIFY(prof->BObuscar->isEnabled());
  ModalesGuionados modales;
  int filasHalladas = 0;
  // The handler plays the user while the search window is open. It carries the row count out in a
  // variable because QCOMPARE returns without a value on failure, which a lambda returning int
  // does not allow.
  modales.al(QStringLiteral("FRbuscaProfesionales"), [&](QDialog* d) {
    auto* w = static_cast<FRbuscaProfesionales*>(d);
    QTest::keyClicks(w->TXpalabra, QStringLiteral("ROJ"));
    filasHalladas = w->FGprofesionales->Rows();
    // The double click acts on the current row, so the first result, just below the titles, has to
    // be selected beforehand.
    w->FGprofesionales->setRow(1);
    w->FGprofesionales_DblClick();
    return int(QDialog::Accepted);
  });
  prof->BObuscar_Click();
  QCOMPARE(filasHalladas, 2);
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRbuscaProfesionales")});
  QVERIFY(!plat::Ventanas::cargada<FRbuscaProfesionales>());
  QCOMPARE(prof->TXcodigo->text(), QString::number(codigoAlicia));
  QCOMPARE(prof->TXnombre->text(), QStringLiteral("ALICIA ROJAS"));
  QCOMPARE(prof->TXlogin->text(), QStringLiteral("alicia@demo.cl"));
  QVERIFY(!prof->BObuscar->isEnabled());  // a loaded professional is not replaced
  QCOMPARE(dialogos.textos(), QStringList());
  prof->Unload();

  // A doctor sees only himself: no search.
  reiniciaPrograma();
  // Connects again to the same database, so the rows from prepara() are still there and only the
  // program's state starts afresh.
  base.conectaPrograma();
  entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  auto* propio = plat::Ventanas::de<FRprofesionales>();
  QCOMPARE(propio->TXnombre->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QVERIFY(!propio->BObuscar->isEnabled());
}

void TstBuscaProfesionales::horarioDeAtencion() {
  BaseDePrueba base;
  prepara(base);
  // The session's user record is filled by hand before the window is created, since its name label
  // is checked right after opening.
  tv::sesion().catalogos.gRsUsuario =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM usuarios WHERE login = 'admin@demo.cl'"));
  auto* w = plat::Ventanas::de<tv::FRhorarioDeAtencion>();
  QCOMPARE(w->windowTitle(), QStringLiteral("Horario de Atención"));
  QStringList dias;
  for (int i = 0; i < w->CBdias->count(); ++i) dias << w->CBdias->itemText(i);
  QCOMPARE(dias,
           (QStringList{"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"}));
  QCOMPARE(w->LBnombreProfesional->text(), QStringLiteral("ANA MUÑOZ VERA"));
  QCOMPARE(w->CBcentros->count(), 0);
}

QTEST_MAIN(TstBuscaProfesionales)
#include "tst_buscaprofesionales.moc"
