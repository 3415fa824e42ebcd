// The editor of the nutrition lists: a list chosen, rows added with the next code, renamed and
// deleted, the record box kept to its list, an entry a stored evaluation holds refused; and
// the lists as the server keeps them, each network's own.
#include <QtTest>

#include "nutrition/FRtablas.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/nutrition/EvaluacionDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using agenda_prueba::cargaDemo;
using agenda_prueba::cuenta;
using plat::BaseDeDatos;
using tv::FRtablas;

namespace {

// The tests compare this text whole with what the dialogs recorded, for a refused save as well as
// a refused deletion, so a change of wording or punctuation in the window has to be made here too.
const QString kEnUso = QStringLiteral(
    "Este valor está registrado en evaluaciones nutricionales grabadas: no se "
    "puede modificar ni eliminar.");

// The session is entered before the window is asked for. nutricion_prueba has an abre() without
// arguments too, so that namespace is not opened in this file: with both in reach the call would
// be ambiguous.
FRtablas* abre() {
  agenda_prueba::entra(QStringLiteral("admin@demo.cl"), QStringLiteral("SUPERUSUARIO"));
  return plat::Ventanas::de<FRtablas>();
}

// The click handler takes no argument, so the cell is made current first. Rows count from 1 under
// the heading: 1 is ACTIVIDAD, 2 DIGESTIÓN, 4 the measurement values.
void eligeTabla(FRtablas* w, int fila) {
  w->FGtablas->setCurrentCell(fila, 1);
  w->FGtablas_Click();
}

// The grid row holding that name (0 when none).
int filaDe(FRtablas* w, const QString& nombre) {
  // Row 0 carries the headings, so the search starts below it; column 1 holds the code and column
  // 2 the name.
  for (int r = 1; r < w->FGinformacion->Rows(); ++r)
    if (w->FGinformacion->texto(r, 2) == nombre) return r;
  return 0;
}

// Takes a row number fresh from filaDe: a save or a deletion may move the rows, so the tests look
// the name up again each time.
void eligeFila(FRtablas* w, int fila) {
  w->FGinformacion->setCurrentCell(fila, 1);
  w->FGinformacion_Click();
}

}  // namespace

class TstTablas : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs init and cleanup around each test function. A failed QVERIFY returns from the
  // test at once, and cleanup still runs after it.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void agregaCambiaYElimina();
  void nombreVacioYFichaDeSuTabla();
  void entradaEnUsoNoSeToca();
  void listasDeCadaRed();
};

// Takes one entry through its whole life: added, renamed, saved after its row has gone, and
// deleted. Each step starts from the row the step before left behind.
void TstTablas::agregaCambiaYElimina() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  QCOMPARE(w->FGtablas->texto(0, 1), QStringLiteral("SELECCION TABLA"));
  QCOMPARE(w->FGtablas->texto(2, 1), QStringLiteral("DIGESTIÓN"));
  QVERIFY(!w->BOnuevo->isEnabled() && !w->BOgrabar->isEnabled() && !w->BOeliminar->isEnabled());
  eligeTabla(w, 1);
  QCOMPARE(w->LBtabla->text(), QStringLiteral("ACTIVIDAD"));
  QCOMPARE(w->FGinformacion->texto(0, 1), QStringLiteral("CODIGO_ACTIVIDAD"));
  // The heading and the network's five activities; unlike the grid of evaluation dates, this one
  // ends without an empty row.
  QCOMPARE(w->FGinformacion->Rows(), 6);
  QVERIFY(filaDe(w, QStringLiteral("SEDENTARIA")) > 0);
  // Read before anything is added, so that the code of the new row can be compared with it below.
  const int mayor = cuenta(QStringLiteral("SELECT max(codigo_actividad) FROM actividad"));

  QVERIFY(w->BOnuevo->isEnabled());
  w->BOnuevo_Click();
  w->TXnombre->setText(QStringLiteral("CAMINATA DIARIA"));
  w->BOgrabar_Click();
  const int fila = filaDe(w, QStringLiteral("CAMINATA DIARIA"));
  QVERIFY(fila > 0);
  QVERIFY(w->FGinformacion->texto(fila, 1).toInt() > mayor);
  // A save empties the box and disables "Grabar", so a second click cannot store the entry twice;
  // a row must be chosen again.
  QVERIFY(w->TXcodigo->text().isEmpty() && !w->BOgrabar->isEnabled());

  eligeFila(w, fila);
  // Kept apart because each save empties the box, while the queries below still need the code.
  const QString codigo = w->TXcodigo->text();
  w->TXnombre->setText(QStringLiteral("CAMINATA DIARIA 30 MIN"));
  w->BOgrabar_Click();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM actividad WHERE codigo_actividad = ? AND "
                                 "nombre_actividad = 'CAMINATA DIARIA 30 MIN'"),
                  {codigo.toInt()}),
           1);

  // A row deleted meanwhile by another workstation is saved as a new one.
  eligeFila(w, filaDe(w, QStringLiteral("CAMINATA DIARIA 30 MIN")));
  // The row goes while the box still holds it, so the save finds nothing to rewrite and inserts.
  // The check for a greater code shows that the old code was not used again.
  base.sql(QStringLiteral("DELETE FROM actividad WHERE codigo_actividad = ?"), {codigo.toInt()});
  w->BOgrabar_Click();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM actividad WHERE nombre_actividad = "
                                 "'CAMINATA DIARIA 30 MIN' AND codigo_actividad > ?"),
                  {codigo.toInt()}),
           1);

  eligeFila(w, filaDe(w, QStringLiteral("CAMINATA DIARIA 30 MIN")));
  QVERIFY(w->BOeliminar->isEnabled());
  w->BOeliminar_Click();
  QCOMPARE(filaDe(w, QStringLiteral("CAMINATA DIARIA 30 MIN")), 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM actividad WHERE nombre_actividad LIKE "
                                 "'CAMINATA%'")),
           0);
  // Nothing left to delete: "Eliminar" waits for another row.
  QVERIFY(!w->BOeliminar->isEnabled() && w->TXcodigo->text().isEmpty());
  QVERIFY(dialogos.textos().isEmpty());
}

void TstTablas::nombreVacioYFichaDeSuTabla() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  eligeTabla(w, 2);
  eligeFila(w, filaDe(w, QStringLiteral("NORMAL")));
  // Blanks alone count as no name. The refusal also empties the box, and the stored NORMAL keeps
  // its name.
  w->TXnombre->setText(QStringLiteral("  "));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("DEBE COMPLETAR NOMBRE PARA GRABAR !!!")});
  QVERIFY(w->TXcodigo->text().isEmpty() && !w->BOgrabar->isEnabled());
  QCOMPARE(
      cuenta(QStringLiteral("SELECT count(*) FROM digestion WHERE nombre_digestion = 'NORMAL'")),
      1);

  // A row of one list never lands in another: choosing the other list empties the box.
  eligeFila(w, filaDe(w, QStringLiteral("NORMAL")));
  eligeTabla(w, 4);
  QVERIFY(w->TXnombre->text().isEmpty() && !w->BOgrabar->isEnabled());
  QVERIFY(!w->tablaDeLaFicha().has_value());
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM valores_de_medidas WHERE nombre_medida = "
                                 "'NORMAL'")),
           0);
  // Values are listed in text order.
  QVERIFY(filaDe(w, QStringLiteral("100")) < filaDe(w, QStringLiteral("20")));
}

// An entry a stored evaluation holds is neither renamed nor deleted; one no evaluation holds is.
void TstTablas::entradaEnUsoNoSeToca() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Puts one evaluation in the database without the window: it holds MODERADA as activity and 1.5
  // as water, the two entries the cases below try to change.
  BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT sp_grabaconsultanutricional('medico@demo.cl', ?, current_date, ?, '80', '170', "
          "'27', '78', '70', '68', '75', '90', '30', '10', '12', '14', '16', '1.5', 1, 1, 1, "
          "(SELECT min(codigo_digestion) FROM digestion), "
          "(SELECT codigo_actividad FROM actividad WHERE nombre_actividad = 'MODERADA'), f, f, f, "
          "f, "
          "f, f, f) FROM (SELECT min(codigo_frecuencia) AS f FROM frecuencias_de_consumo) x"),
      {nutricion_prueba::numeroFichaDemo(), agenda_prueba::centroDemo()});
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente_nutricionales c JOIN "
                                 "actividad a ON a.codigo_actividad = c.actividad "
                                 "WHERE a.nombre_actividad = 'MODERADA'")),
           1);
  DialogosGuionados dialogos;
  auto* w = abre();
  struct Caso {
    int tabla;
    QString usado, libre;
  };
  // The list writes "1,5" and the evaluation holds "1.5", so the check for use has to match the
  // two spellings. INTENSA and 76 appear nowhere in the evaluation and can go.
  const QList<Caso> casos = {{1, QStringLiteral("MODERADA"), QStringLiteral("INTENSA")},
                             {4, QStringLiteral("1,5"), QStringLiteral("76")}};
  for (const Caso& c : casos) {
    eligeTabla(w, c.tabla);
    eligeFila(w, filaDe(w, c.usado));
    QVERIFY2(w->tablaDeLaFicha().has_value(), qPrintable(c.usado));
    QCOMPARE(w->TXnombre->text(), c.usado);
    w->TXnombre->setText(QStringLiteral("OTRO"));
    dialogos.limpia();
    w->BOgrabar_Click();
    QCOMPARE(dialogos.textos(), QStringList{kEnUso});
    // The refused save leaves the row in the box, so the deletion meets the same entry. The
    // dialogs are not cleared in between, hence the message twice.
    w->BOeliminar_Click();
    QCOMPARE(dialogos.textos(), (QStringList{kEnUso, kEnUso}));
    QVERIFY2(filaDe(w, c.usado) > 0, qPrintable(c.usado));
    eligeFila(w, filaDe(w, c.libre));
    w->BOeliminar_Click();
    QCOMPARE(filaDe(w, c.libre), 0);
  }
  // The server keeps the rule too: a used activity cannot go.
  QSqlQuery q(base.conexion());
  QVERIFY(!q.exec(QStringLiteral(
      "DELETE FROM actividad WHERE nombre_actividad = 'MODERADA' AND rda_nombre = 'Red Demo'")));
}

// Every network starts with its own lists and reaches only them; only who may open the editor
// changes them.
void TstTablas::listasDeCadaRed() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // Only the network itself is inserted; the counts below find its lists already filled by the
  // server.
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                     "VALUES ('Otra Red', 'jefe@otra.cl', 1)"));
  // Read on the test's own connection: the program's login sees only its own network's lists.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM frecuencias_de_consumo WHERE "
                                     "rda_nombre = 'Otra Red'"))
               .toInt(),
           8);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM valores_de_medidas WHERE rda_nombre = "
                                     "'Otra Red' AND nombre_medida IN ('1,5', '75', '300')"))
               .toInt(),
           3);
  // Runs one statement as the database role of that login. It returns the first value of a SELECT,
  // the number of rows changed by another statement, or -1 when the server refuses it.
  auto comoRol = [&](const QString& login, const QString& sql) {
    // The role is looked up before the switch, while the connection still has its own rights.
    const QString rol =
        base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login}).toString();
    QSqlQuery q(base.conexion());
    q.exec(QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
    const bool ok = q.exec(sql);
    int filas = ok ? (q.isSelect() && q.next() ? q.value(0).toInt() : q.numRowsAffected()) : -1;
    // Runs after a refused statement too; otherwise the next lookup would be made with the rights
    // of the role just tried.
    QSqlQuery(base.conexion()).exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
    return filas;
  };
  const QString leeOtra =
      QStringLiteral("SELECT count(*) FROM actividad WHERE rda_nombre = 'Otra Red'");
  // 0 and not -1: the rows of another network are hidden from the doctor, the query itself is not
  // refused.
  QCOMPARE(comoRol(QStringLiteral("medico@demo.cl"), leeOtra), 0);
  QCOMPARE(
      comoRol(QStringLiteral("medico@demo.cl"), QStringLiteral("SELECT count(*) FROM actividad")),
      5);
  const QString agrega = QStringLiteral(
      "INSERT INTO actividad (nombre_actividad, rda_nombre) VALUES ('NUEVA', 'Red Demo')");
  // The secretary has no permission for the lists' editor; the demo doctor and the
  // superuser have.
  QCOMPARE(comoRol(QStringLiteral("secretaria@demo.cl"), agrega), -1);
  // The same insert succeeds for both logins, so two entries of one network may carry the same
  // name.
  QCOMPARE(comoRol(QStringLiteral("medico@demo.cl"), agrega), 1);
  QCOMPARE(comoRol(QStringLiteral("admin@demo.cl"), agrega), 1);
  // Permission for the editor does not reach across networks: the superuser who has just added a
  // row to his own list is refused here.
  QCOMPARE(comoRol(QStringLiteral("admin@demo.cl"),
                   QStringLiteral("INSERT INTO actividad (nombre_actividad, rda_nombre) "
                                  "VALUES ('AJENA', 'Otra Red')")),
           -1);
  QCOMPARE(comoRol(QStringLiteral("admin@demo.cl"),
                   QStringLiteral("INSERT INTO alergias_alimentarias VALUES (99, 'X')")),
           -1);
}

// QTEST_MAIN creates the application object that the windows need. The moc file is included
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstTablas)
#include "tst_tablas.moc"
