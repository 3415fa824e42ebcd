// Saving a consultation from the record: a new one with its texts and vital signs read back
// under its key, the author changing his own, another doctor's refused by the database, the
// waiting list's reservation marked attended, and a failed save that leaves nothing.
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/FRmenu.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

const QString kExito = QStringLiteral("La grabación fue un éxito!");
const QString kAjena =
    QStringLiteral("Solo el profesional que registró esta consulta puede modificarla.");
const QString kRed = QStringLiteral(
    "Se ha producido un error de conexión NO atribuible al sistema sino a tu Red "
    "interna o conexión Internet (40002)");
// Date and time form the consultation's key together with the record number. Several statements
// below spell the same moment out, as '2026-03-04 09:45:30' in SQL and as 04/03/2026 09:45:30 in
// the log text, so a change here has to be made there too.
const QDateTime kClave(QDate(2026, 3, 4), QTime(9, 45, 30));

FRfichaMedica2024* abre(const QString& nivel = QStringLiteral("MEDICO")) {
  return ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), nivel);
}

// Ñuñoa has to be in comunas because escribeConsulta types that name as the patient's comuna. ON
// CONFLICT DO NOTHING keeps the insert harmless when the demo data already holds the row.
void preparaBase(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO comunas VALUES (13120, 'ÑUÑOA', 13) ON CONFLICT DO NOTHING"));
}

// The record number is looked up by RUT and network, so no test depends on the number the demo
// load happens to give the patient.
int fichaDemo() {
  return cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = "
                     "9876543 AND rda_nombre = 'Red Demo'"));
}

// The demo patient loaded, his data complete, and a consultation of the demo doctor typed.
void escribeConsulta(FRfichaMedica2024* w, const QDateTime& clave = kClave) {
  // The RUT is typed with its check digit; the tables hold the two apart, 9876543 and '3'. The
  // patient is loaded before anything else is typed, since loading fills the screen from the
  // stored row.
  w->TXrut->setText(QStringLiteral("9876543-3"));
  w->BOaceptar_Click();
  // QVERIFY returns only from this helper. If the patient does not load, the test is marked as
  // failed but its next lines still run with the fields below left unset, so the first failure in
  // the output is the one to read.
  QVERIFY(!w->LBidSistema->text().isEmpty());
  w->TXcomuna->setText(QStringLiteral("ÑUÑOA"));
  w->TXfechaConsulta->setDate(clave.date());
  w->TXhoraConsulta->setTime(clave.time());
  // Professional and centre come from the session, which makes the logged-in doctor the author. A
  // test that needs another author overwrites the label after this call.
  w->LBcodigoProfesional->setText(tv::sesion().ingreso.codigoProfesional);
  w->LBcentroC->setText(tv::sesion().ingreso.centroCodigo);
  // The measurements are written the way a user would write them, with a decimal comma, a slash
  // and a percent sign, so the tests can tell columns that keep the text from those that hold a
  // number: "80,5" must come back as 80.5.
  w->TXtemperaturaAxilar->setText(QStringLiteral("36,5"));
  w->TXhgt->setText(QStringLiteral("110"));
  w->TXpresion->setText(QStringLiteral("120/80"));
  w->TXpulso->setText(QStringLiteral("70"));
  w->TXsaturometria->setText(QStringLiteral("98%"));
  w->TXpeso->setText(QStringLiteral("80,5"));
  w->TXtalla->setText(QStringLiteral("175"));
  // The single quotes show that the text reaches the database as data and not as part of a
  // statement. They are set by the program because the anamnesis drops a quote typed on the
  // keyboard.
  w->TXanamnesis->setPlainText(QStringLiteral("Tos de 3 días, 'seca'"));
  w->TXexamenFisico->setPlainText(QStringLiteral("Sin hallazgos"));
  w->TXindicaciones->setPlainText(QStringLiteral("Reposo"));
  w->TXdiagnostico->setPlainText(QStringLiteral("Resfrío común"));
  w->TXmotivoConsulta->setPlainText(QStringLiteral("Tos"));
}

// Returns the row stored under the key, or an empty result, which the tests use as proof that
// nothing was saved. The time goes as text down to the second and the server casts it. It reads
// through BaseDeDatos, so in comoLoginDelUsuario the row is read back as the doctor's own role.
plat::Filas consulta(int ficha, const QDateTime& clave = kClave) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM consultas_paciente WHERE "
                     "ficha_paciente = ? AND fecha_consulta = ?::timestamp"),
      {ficha, clave.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
}

// A booked reservation of the demo doctor today (state 1).
int reservaDemo() {
  // The SELECT takes no column from ficha_paciente; it makes the insert depend on the demo patient
  // being there. Record 0 and the name 'SIN FICHA' mark the reservation as not linked yet, so a
  // later link shows as a changed name. Centre and professional are read from the session, so it
  // is called once the screen is open.
  return prueba::enteroPrueba(
      QStringLiteral(
          "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
          "ficha_paciente, nombre_paciente, codigo_estado, rut, vrut) SELECT ?, ?, current_date, "
          "'09:45', 0, 'SIN FICHA', 1, 9876543, '3' FROM ficha_paciente f "
          "WHERE f.rut_paciente = 9876543 AND f.rda_nombre = 'Red Demo' RETURNING id"),
      {tv::sesion().ingreso.centroCodigo.toInt(), tv::sesion().ingreso.codigoProfesional.toInt()});
}

}  // namespace

// Each test builds its own database and opens the screen again; what they share is the session of
// the program, which init and cleanup reset. The save is started through BOgrabar_Click and judged
// by the messages shown, the stored rows and what is left on the screen.
class TstGrabaConsulta : public QObject {
  Q_OBJECT
 private slots:
  // An id of 0 means that no reservation is pending. It is cleared here because the save takes the
  // id from the session, and one left by an earlier test would point at a row of another database.
  void init() {
    reiniciaPrograma();
    tv::sesion().reserva.gIdListaEspera = 0;
    tv::sesion().reserva.gHoraListaEspera.clear();
  }
  // QtTest calls this after a failed test as well, so the next one does not start with what the
  // failed one left.
  void cleanup() { reiniciaPrograma(); }

  void nuevaConsultaYSuEdicion();
  void consultaDeOtroProfesional();
  void reservaAtendidaSegunOrigen_data();
  void reservaAtendidaSegunOrigen();
  void grabacionFallidaNoDejaNada();
  void textoFallidoNoDejaLaConsulta();
  void historialDeDosEdiciones();
  void consultaCambiadaEnOtroPuesto();
  void comoLoginDelUsuario();
};

void TstGrabaConsulta::nuevaConsultaYSuEdicion() {
  BaseDePrueba base;
  preparaBase(base);
  // Collects the texts of the message boxes and answers them. It is created before the screen
  // opens, so a message shown while opening or loading would also appear in textos() and break the
  // exact comparisons.
  DialogosGuionados dialogos;
  auto* w = abre();
  escribeConsulta(w);
  const int ficha = fichaDemo();
  // The counter runs for the whole program, so it is read after the patient is loaded and the
  // difference covers the save alone.
  const qint64 idas = plat::BaseDeDatos::trafico().idasYVueltas;
  w->BOgrabar_Click();
  // The record is saved and shown again in few round trips: its refresh goes in one flight.
  const qint64 idasGrabando = plat::BaseDeDatos::trafico().idasYVueltas - idas;
  // This is a ceiling and not an exact count, so the save may gain or lose a statement without
  // breaking the test. The number reached is printed on failure.
  QVERIFY2(idasGrabando < 15, qPrintable(QString::number(idasGrabando)));
  // Comparing the whole list proves that one message was shown and no other came before or after
  // it.
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  plat::Filas f = consulta(ficha);
  QVERIFY(!f.vacia());
  QCOMPARE(f.valor(QStringLiteral("codigo_profesional")).toString(),
           tv::sesion().ingreso.codigoProfesional);
  QCOMPARE(f.valor(QStringLiteral("codigo_centro")).toString(), tv::sesion().ingreso.centroCodigo);
  QCOMPARE(f.valor(QStringLiteral("rut_paciente")).toInt(), 9876543);
  QCOMPARE(f.texto(QStringLiteral("login")), QStringLiteral("medico@demo.cl"));
  // Measurements kept whole, the decimal comma read as a decimal point.
  QCOMPARE(f.texto(QStringLiteral("temperatura_axilar")), QStringLiteral("36,5"));
  QCOMPARE(f.texto(QStringLiteral("presion_arterial")), QStringLiteral("120/80"));
  QCOMPARE(f.texto(QStringLiteral("saturometria")), QStringLiteral("98%"));
  QCOMPARE(f.valor(QStringLiteral("peso")).toDouble(), 80.5);
  QCOMPARE(f.valor(QStringLiteral("talla")).toDouble(), 175.0);
  // Weight and height give 80.5 / (1.75 * 1.75) = 26.29. With the height taken as 175 metres the
  // result would be close to zero, so the bound also checks the change from centimetres.
  QVERIFY(f.valor(QStringLiteral("imc")).toDouble() > 26);
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Tos de 3 días, 'seca'"));
  QCOMPARE(f.texto(QStringLiteral("examen_fisico")), QStringLiteral("Sin hallazgos"));
  QCOMPARE(f.texto(QStringLiteral("indicaciones")), QStringLiteral("Reposo"));
  QCOMPARE(f.texto(QStringLiteral("diagnostico")), QStringLiteral("Resfrío común"));
  QCOMPARE(f.texto(QStringLiteral("motivo")), QStringLiteral("Tos"));
  // The list is refilled, its newest (this one) first and shown again.
  QCOMPARE(w->FGHfechas->texto(1, 1), kClave.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  // The edit that follows starts from this list, so the save must leave it usable.
  QVERIFY(w->FrameFechas->isEnabled());
  QVERIFY(w->BOnuevoSET->isEnabled());

  // The author changes it: the same row, new texts.
  w->FGHfechas->setRow(1);
  // setRow only moves the selection; this call brings the consultation of that row onto the
  // screen, so the order of the two matters.
  w->EligeConsulta();
  // Checked before the text is replaced, to show that the edit starts from what the database
  // returned, quotes included.
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("Tos de 3 días, 'seca'"));
  w->TXanamnesis->setPlainText(QStringLiteral("Tos que cede"));
  w->TXpresion->setText(QStringLiteral("130/85"));
  w->BOgrabar_Click();
  // The list was not emptied after the first save, so it holds one success for each save.
  QCOMPARE(dialogos.textos(), (QStringList{kExito, kExito}));
  // Counting by key tells a changed row from a second one inserted beside it.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE ficha_paciente "
                                 "= ? AND fecha_consulta = ?::timestamp"),
                  {ficha, kClave.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}),
           1);
  // The result read earlier still holds the values of the first save, so the row has to be queried
  // again.
  f = consulta(ficha);
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Tos que cede"));
  QCOMPARE(f.texto(QStringLiteral("presion_arterial")), QStringLiteral("130/85"));
}

void TstGrabaConsulta::consultaDeOtroProfesional() {
  BaseDePrueba base;
  preparaBase(base);
  // Read before the insert below, which needs the number for the planted row.
  const int ficha = fichaDemo();
  // A consultation written by another professional under this key.
  base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                          "codigo_profesional, anamnesis, presion_arterial) VALUES (%1, "
                          "'2026-03-04 09:45:30', 987654, 'Del otro', '100/60')")
               .arg(ficha));
  DialogosGuionados dialogos;
  // The superuser may open it for edit on screen; the database still refuses.
  auto* w = abre(QStringLiteral("SUPERUSUARIO"));
  escribeConsulta(w);
  // The screen now carries the same code as the stored row, 987654, and the save is still refused.
  // The refusal therefore does not rest on the label the screen shows.
  w->LBcodigoProfesional->setText(QStringLiteral("987654"));
  // A reservation is pending during the refused save so the test can see that it is neither marked
  // attended nor forgotten.
  tv::sesion().reserva.gIdListaEspera = reservaDemo();
  // This field tells the save where the record was opened from; "LISTA ESPERA" is the waiting
  // list.
  w->TXformulario->setText(QStringLiteral("LISTA ESPERA"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kAjena});
  const plat::Filas f = consulta(ficha);
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Del otro"));
  QCOMPARE(f.texto(QStringLiteral("presion_arterial")), QStringLiteral("100/60"));
  QCOMPARE(f.valor(QStringLiteral("codigo_profesional")).toInt(), 987654);
  // State 4 is the attended one. The refusal of the consultation must also stop the mark on the
  // reservation.
  QVERIFY(cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"),
                 {tv::sesion().reserva.gIdListaEspera}) != 4);
  // A successful save from the list sets the id to 0. Keeping it here lets a later save still find
  // the reservation.
  QVERIFY(tv::sesion().reserva.gIdListaEspera > 0);
  // The typed consultation stays on screen.
  QCOMPARE(w->TXdiagnostico->toPlainText(), QStringLiteral("Resfrío común"));

  // Nor can the texts be written without the row's own check.
  QVERIFY_THROWS_EXCEPTION(
      plat::ErrorPrograma,
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM sp_grabamemoconsultas(?, "
                                           "'2026-03-04 09:45:30'::timestamp, 'x', 0)"),
                            {ficha}));
}

// Each row pairs a user level with the place the record was opened from. For a doctor coming from
// "LISTA ESPERA" the state goes from 1 to 4 and no success message is shown; coming from the menu
// the message appears and the reservation stays as it was.
void TstGrabaConsulta::reservaAtendidaSegunOrigen_data() {
  QTest::addColumn<QString>("nivel");
  QTest::addColumn<QString>("origen");
  QTest::addColumn<bool>("atendida");
  QTest::addColumn<bool>("mensaje");
  QTest::newRow("lista de espera") << "MEDICO"
                                   << "LISTA ESPERA" << true << false;
  QTest::newRow("reservas de hoy") << "MEDICO"
                                   << "FRreservasDelPacienteHoy" << true << true;
  QTest::newRow("menú") << "MEDICO"
                        << "FRfichaMedica2024" << false << true;
  // A secretary stores the patient only: linked to the reservation, never attended.
  QTest::newRow("secretaria desde la lista") << "SECRETARIA"
                                             << "LISTA ESPERA" << false << false;
}

void TstGrabaConsulta::reservaAtendidaSegunOrigen() {
  QFETCH(QString, nivel);
  QFETCH(QString, origen);
  QFETCH(bool, atendida);
  QFETCH(bool, mensaje);
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre(nivel);
  escribeConsulta(w);
  const int id = reservaDemo();
  // The state is read back instead of assuming the 1 that was inserted, so the rows without
  // attendance are compared with what the table really held before the save.
  const int estado =
      cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {id});
  tv::sesion().reserva.gIdListaEspera = id;
  tv::sesion().reserva.gHoraListaEspera = QStringLiteral("09:45");
  w->TXformulario->setText(origen);
  w->BOgrabar_Click();
  // Where no message is expected, the empty list also proves that no error was shown.
  QCOMPARE(dialogos.textos(), mensaje ? QStringList{kExito} : QStringList{});
  // The consultation is typed in all the rows, so its absence for the secretary comes from the
  // user level and not from empty fields.
  QCOMPARE(consulta(fichaDemo()).vacia(), nivel == QLatin1String("SECRETARIA"));
  const bool desdeLista = origen == QLatin1String("LISTA ESPERA");
  // The list's reservation, or today's linked by "Crear", is linked to the saved record.
  const bool vinculada = desdeLista || origen == QLatin1String("FRreservasDelPacienteHoy");
  QCOMPARE(BaseDeDatos::escalar(
               QStringLiteral("SELECT nombre_paciente FROM lista_de_espera WHERE id = ?"), {id})
               .toString(),
           vinculada ? BaseDeDatos::escalar(QStringLiteral("SELECT nombre_paciente FROM "
                                                           "ficha_paciente WHERE ficha_paciente "
                                                           "= ?"),
                                            {fichaDemo()})
                           .toString()
                     : QStringLiteral("SIN FICHA"));
  // Only the mark of attendance may change the state. In the secretary's row the reservation is
  // linked to the patient and still keeps its old state.
  QCOMPARE(cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {id}),
           atendida ? 4 : estado);
  // Attended, or cleared with the record: no later save finds the reservation again.
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, atendida || desdeLista ? 0 : id);
  // The hour is not cleared together with the id; it stays in the session in all the rows.
  QCOMPARE(tv::sesion().reserva.gHoraListaEspera, QStringLiteral("09:45"));
  // From the list the record is left cleared for the next patient, the marker with it.
  QCOMPARE(w->LBidSistema->text().isEmpty(), desdeLista);
  QCOMPARE(w->TXformulario->text(), desdeLista ? QStringLiteral("FRfichaMedica2024") : origen);
}

// The fault sits in the last step, so the steps before it have succeeded and must be undone. The
// outcome is read through base, the test's own session, which sees only what the program has
// committed.
void TstGrabaConsulta::grabacionFallidaNoDejaNada() {
  BaseDePrueba base;
  preparaBase(base);
  // The reservation's mark fails after the consultation, its vital signs and texts were sent.
  base.sql(QStringLiteral(
      "CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
      "'lista caída'; END $$; CREATE TRIGGER falla BEFORE UPDATE ON lista_de_espera FOR EACH "
      "ROW EXECUTE FUNCTION falla()"));
  DialogosGuionados dialogos;
  // The value -1 means the callback never ran. The later comparison with 0 thus proves both that
  // the message was shown and that no consultation was stored at that moment.
  int consultasDuranteElError = -1;
  const int ficha = fichaDemo();
  // The text of the trigger's RAISE reaches the user between a fixed opening and a full stop.
  const QString kCaida = QStringLiteral("No se pudo grabar: lista caída.");
  // The callback runs while the message is on show, inside BOgrabar_Click. Messages with another
  // text are skipped, so the count belongs to the failure alone.
  dialogos.alMostrar([&](const plat::Dialogos::Mensaje& m) {
    if (m.texto != kCaida) return;
    consultasDuranteElError =
        base.valor(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE "
                                  "ficha_paciente = %1 AND fecha_consulta = '2026-03-04 09:45:30'")
                       .arg(ficha))
            .toInt();
  });
  auto* w = abre();
  escribeConsulta(w);
  // The trigger fires on UPDATE, so inserting the reservation still works while the mark made by
  // the save fails.
  const int id = reservaDemo();
  tv::sesion().reserva.gIdListaEspera = id;
  w->TXformulario->setText(QStringLiteral("LISTA ESPERA"));
  w->BOgrabar_Click();
  // The server refused a statement: told once, nothing tried again, nothing kept.
  QCOMPARE(dialogos.textos(), QStringList{kCaida});
  QCOMPARE(consultasDuranteElError, 0);
  // Counted again once the button has returned, because a new attempt after the message was closed
  // would not show in the first count.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE "
                                     "ficha_paciente = %1 AND fecha_consulta = "
                                     "'2026-03-04 09:45:30'")
                          .arg(ficha))
               .toInt(),
           0);
  QVERIFY(
      base.valor(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = %1").arg(id))
          .toInt() != 4);
  // The id survives the failure, so saving again can still mark this reservation.
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, id);
  // Not cleared: what was typed is still there to save again.
  QCOMPARE(w->LBidSistema->text(), QString::number(ficha));
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("Tos de 3 días, 'seca'"));
  QVERIFY(w->FrameFechas->isEnabled());
}

// The consultation, its vital signs and its texts go to the server in one call, one row written:
// a text the server refuses leaves none of them.
void TstGrabaConsulta::textoFallidoNoDejaLaConsulta() {
  BaseDePrueba base;
  preparaBase(base);
  // The trigger fires only for the motive 'Tos', the exact text escribeConsulta types. Changing
  // that text there would leave this test without its fault.
  base.sql(QStringLiteral(
      "CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
      "'motivo caído'; END $$; CREATE TRIGGER falla BEFORE INSERT OR UPDATE ON "
      "consultas_paciente FOR EACH ROW WHEN (NEW.motivo = 'Tos') EXECUTE FUNCTION falla()"));
  DialogosGuionados dialogos;
  const int ficha = fichaDemo();
  auto* w = abre();
  escribeConsulta(w);
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("No se pudo grabar: motivo caído.")});
  // The other texts and the vital signs were acceptable, yet they must not be stored without the
  // refused one.
  QVERIFY(consulta(ficha).vacia());
  QCOMPARE(w->TXmotivoConsulta->toPlainText(), QStringLiteral("Tos"));
  QCOMPARE(w->TXpeso->text(), QStringLiteral("80,5"));
  // Without the fault the same screen is stored whole.
  base.sql(QStringLiteral("DROP TRIGGER falla ON consultas_paciente"));
  // Empties the list of messages, so the comparison after the second save sees that save alone.
  dialogos.limpia();
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  const plat::Filas f = consulta(ficha);
  QCOMPARE(f.texto(QStringLiteral("motivo")), QStringLiteral("Tos"));
  QCOMPARE(f.texto(QStringLiteral("presion_arterial")), QStringLiteral("120/80"));
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Tos de 3 días, 'seca'"));
}

// The consultation saved new, then changed twice by its author: the database keeps both
// earlier versions, the record log names each change.
void TstGrabaConsulta::historialDeDosEdiciones() {
  BaseDePrueba base;
  preparaBase(base);
  DialogosGuionados dialogos;
  auto* w = abre();
  escribeConsulta(w);
  const int ficha = fichaDemo();
  w->BOgrabar_Click();
  // One edit from choosing the row to saving it. The consultation is chosen again each time, so
  // each edit starts from the version the previous save left.
  const auto edita = [&](const QString& anamnesis, const QString& presion) {
    w->FGHfechas->setRow(1);
    w->EligeConsulta();
    // Choosing a consultation brings the version of its row. A save based on an outdated version
    // is refused, as consultaCambiadaEnOtroPuesto shows.
    QVERIFY(!w->versionConsulta().isNull());
    w->TXanamnesis->setPlainText(anamnesis);
    w->TXpresion->setText(presion);
    w->BOgrabar_Click();
  };
  edita(QStringLiteral("Tos que cede"), QStringLiteral("130/85"));
  edita(QStringLiteral("Sin tos"), QStringLiteral("125/80"));
  QCOMPARE(dialogos.textos(), QStringList(3, kExito));

  // Role and time are compared inside the query, so the server checks its own session and its own
  // clock, and the clock of the test machine plays no part. Ordering by id puts the oldest version
  // first.
  const plat::Filas h = BaseDeDatos::consulta(
      QStringLiteral("SELECT anamnesis, presion_arterial, examen_fisico, version, "
                     "login_modificacion, rol_modificacion = session_user AS rol, "
                     "fecha_modificacion > now() - interval '1 minute' AS reciente "
                     "FROM consultas_paciente_historial WHERE ficha_paciente = ? AND "
                     "fecha_consulta = ?::timestamp ORDER BY id"),
      {ficha, kClave.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  // Three saves leave two old versions. "Tos de 3 días, 'seca'" was replaced by "Tos que cede" and
  // that by "Sin tos"; the last one lives only in consultas_paciente.
  QCOMPARE(h.size(), 2);
  QCOMPARE(h.texto(0, QStringLiteral("anamnesis")), QStringLiteral("Tos de 3 días, 'seca'"));
  QCOMPARE(h.texto(0, QStringLiteral("presion_arterial")), QStringLiteral("120/80"));
  QCOMPARE(h.texto(1, QStringLiteral("anamnesis")), QStringLiteral("Tos que cede"));
  QCOMPARE(h.texto(1, QStringLiteral("presion_arterial")), QStringLiteral("130/85"));
  // Only the order of the versions is checked, so their numbers need not start at a given value.
  QVERIFY(h.valor(0, QStringLiteral("version")).toInt() <
          h.valor(1, QStringLiteral("version")).toInt());
  // Neither edit touched the physical examination, but both versions carry it: the history also
  // keeps the fields that did not change.
  for (int i = 0; i < 2; ++i) {
    QCOMPARE(h.texto(i, QStringLiteral("examen_fisico")), QStringLiteral("Sin hallazgos"));
    QCOMPARE(h.texto(i, QStringLiteral("login_modificacion")), QStringLiteral("medico@demo.cl"));
    QVERIFY(h.valor(i, QStringLiteral("rol")).toBool());
    QVERIFY(h.valor(i, QStringLiteral("reciente")).toBool());
  }
  const plat::Filas f = consulta(ficha);
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Sin tos"));
  // Saving the consultation for the first time writes no MODIFICA line, so three saves give two of
  // them.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE ficha_paciente "
                                 "= ? AND accion = 'MODIFICA CONSULTA 04/03/2026 09:45:30 "
                                 "9876543-3'"),
                  {ficha}),
           2);
  // A save that changes nothing of it keeps no version.
  w->FGHfechas->setRow(1);
  w->EligeConsulta();
  w->BOgrabar_Click();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente_historial WHERE "
                                 "ficha_paciente = ?"),
                  {ficha}),
           2);
}

// The author has the consultation open in two places; the second save must not undo the
// first.
void TstGrabaConsulta::consultaCambiadaEnOtroPuesto() {
  BaseDePrueba base;
  preparaBase(base);
  const QString kOtro = QStringLiteral(
      "Otro usuario modificó esta consulta mientras la tenías abierta. ¿Deseas volver a "
      "cargarla? Tus cambios no se han grabado.");
  DialogosGuionados dialogos;
  auto* w = abre();
  escribeConsulta(w);
  const int ficha = fichaDemo();
  w->BOgrabar_Click();
  w->FGHfechas->setRow(1);
  w->EligeConsulta();
  // The other place saves its change of the anamnesis.
  QSqlDatabase otro = BaseDeDatos::conexionExtra(QStringLiteral("otro_puesto"));
  // A direct UPDATE on a second connection leaves the open screen unaware, still holding the
  // version it loaded before.
  BaseDeDatos::consulta(otro,
                        QStringLiteral("UPDATE consultas_paciente SET anamnesis = 'Del otro "
                                       "puesto' WHERE ficha_paciente = ? AND fecha_consulta = "
                                       "'2026-03-04 09:45:30' RETURNING version"),
                        {ficha});
  w->TXanamnesis->setPlainText(QStringLiteral("De este puesto"));
  dialogos.limpia();
  // The answer has to be set beforehand, because the question is asked inside BOgrabar_Click.
  dialogos.responde(QMessageBox::No);
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kOtro});
  QCOMPARE(consulta(ficha).texto(QStringLiteral("anamnesis")), QStringLiteral("Del otro puesto"));
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("De este puesto"));
  // The other place wrote straight to the table, so a line here could only come from the refused
  // save.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE accion LIKE "
                                 "'MODIFICA CONSULTA%'")),
           0);

  // "Sí" shows it as the other place left it; changed again from there, it saves.
  dialogos.limpia();
  // After "No" the screen still holds the old version, so the same question comes up again.
  dialogos.responde(QMessageBox::Yes);
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kOtro});
  QCOMPARE(w->TXanamnesis->toPlainText(), QStringLiteral("Del otro puesto"));
  // The reload brought the current version along, which is why the same text that was refused
  // before is now accepted.
  w->TXanamnesis->setPlainText(QStringLiteral("De este puesto"));
  dialogos.limpia();
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  QCOMPARE(consulta(ficha).texto(QStringLiteral("anamnesis")), QStringLiteral("De este puesto"));
  // Both earlier versions are kept: the first save's and the other place's.
  QCOMPARE(
      BaseDeDatos::escalar(QStringLiteral("SELECT string_agg(anamnesis, '|' ORDER BY id) FROM "
                                          "consultas_paciente_historial WHERE ficha_paciente = ?"),
                           {ficha})
          .toString(),
      QStringLiteral("Tos de 3 días, 'seca'|Del otro puesto"));
}

// Through "Entrar" the program works as the doctor's own login role, under the network's row
// policies: the demo patient loads and the consultation is saved.
void TstGrabaConsulta::comoLoginDelUsuario() {
  BaseDePrueba base;
  preparaBase(base);
  const int ficha = fichaDemo();
  // The role is read through the test's own session before entering, so the expected value does
  // not depend on the login being tested.
  const QString rol =
      base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = 'medico@demo.cl'"))
          .toString();
  // The settings must be written before entering by the menu, which connects the way the program
  // itself does.
  base.escribeAjustesDelPrograma();
  DialogosGuionados dialogos;
  auto* m = prueba::entraPorElMenu(QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
                                   QStringLiteral("Medico.2026"), false);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT session_user")).toString(), rol);
  // PostgreSQL does not apply row policies to superusers or to roles with BYPASSRLS. Under such a
  // role the rest of the test would pass without proving anything about the policies.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = session_user "
                                 "AND NOT rolsuper AND NOT rolbypassrls")),
           1);

  auto* w = abre();
  escribeConsulta(w);
  // The name was not typed here; it came with the patient's row, so the policies let this role
  // read it.
  QVERIFY(!w->TXnombre->text().isEmpty());
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  const plat::Filas f = consulta(ficha);
  QVERIFY(!f.vacia());
  QCOMPARE(f.texto(QStringLiteral("anamnesis")), QStringLiteral("Tos de 3 días, 'seca'"));
}

// Supplies main with a QApplication, which widgets need. The moc file is included after it because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstGrabaConsulta)
#include "tst_grabaconsulta.moc"
