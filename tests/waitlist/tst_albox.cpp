// "Al box": the reservation handed to the clinical record, with the in-the-box state for a
// doctor only, the day check, the vital-signs window by parameter and both record paths.
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuestraSignosVitales.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;
using tv::FRlistaEspera;

namespace {

// The test's reservation hour. The demo reserves the first, second and fourth of today's hours,
// 08:30 to 09:30 from Monday to Thursday and 09:00 to 10:00 on Fridays: this hour and 10:15 are
// on neither day's grid.
const QString kHora = QStringLiteral("10:05");

// The refusal is compared whole with the dialog's text in soloElDiaDeLaReserva, so its accents,
// commas and missing final full stop count.
const QString kOtroDia = QStringLiteral(
    "No se puede acceder a la ficha desde lista de espera en un día distinto al de la reserva. "
    "Para ver la ficha del paciente, use la opción del menú principal");

// Pedro's record number is looked up by RUT and network, since the database assigns it. It needs
// the demo data, so call it after preparaRed.
int fichaPedro() {
  return cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = "
                     "9876543 AND rda_nombre = 'Red Demo'"));
}

// Connects the program, loads the demo and gives the demo doctor two more hours, kHora and 10:15,
// today and tomorrow. Tomorrow's pair serves soloElDiaDeLaReserva, which books there. ON CONFLICT
// DO NOTHING lets an hour that already exists stand.
void preparaRed(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  for (const QDate& d : {QDate::currentDate(), QDate::currentDate().addDays(1)})
    prueba::ejecutaPrueba(
        QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                       "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion) VALUES "
                       "(?, ?, ?, ?, 15, 'X'), (?, ?, ?, '10:15', 15, 'X') "
                       "ON CONFLICT DO NOTHING"),
        {centroDemo(), codigoDemo(), d, kHora, centroDemo(), codigoDemo(), d});
}

// A reservation of the demo doctor with its vital signs; ficha 0 for a patient without one.
int reserva(const QDate& dia, const QString& hora, int ficha, const QString& nombre, int rut,
            const QString& dv, int prevision) {
  // State 2 is fixed in the statement, so the tests read 2 as "untouched" and 3 as "in the box".
  // No vital-sign column is named here; ventanaDeSignosVitales fills them with its own UPDATE.
  // RETURNING hands back the id by which the other helpers find the row.
  return prueba::escalarPrueba(
             QStringLiteral(
                 "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, "
                 "hora, ficha_paciente, nombre_paciente, tipo_paciente, codigo_estado, rut, "
                 "vrut, email, fono, codigo_prestacion, codigo_prevision, valor) VALUES (?, ?, "
                 "?, ?, ?, ?, 'PACIENTE NUEVO', 2, ?, ?, 'ana@correo.cl', '+56 9 1234 5678', "
                 "'101002', ?, 15000) RETURNING id"),
             {centroDemo(), codigoDemo(), dia, hora, ficha, nombre, rut, dv, prevision})
      .toInt();
}

// Reads the state from the table and not from the grid, so a change that was merely painted on the
// screen would not pass.
int estadoDe(int id) {
  return cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {id});
}

// A placeholder can carry a value but not a column name, so `columna` is joined into the statement
// and must be a literal from the tests; the value and the login are bound. A null QVariant stores
// NULL, which the "vacío" rows use.
void parametro(const QString& login, const QString& columna, const QVariant& v) {
  prueba::ejecutaPrueba(QStringLiteral("UPDATE parametros_de_usuarios SET ") + columna +
                            QStringLiteral(" = ? WHERE login = ?"),
                        {v, login});
}

// Logs in and fills the system parameters and blood types in the session first, then opens the
// list, so the windows find them there.
FRlistaEspera* abreLista(const QString& login, const QString& nivel, const QDate& dia) {
  sesionDeLaLista(login, nivel);
  tv::Sesion& s = tv::sesion();
  s.parametros.gRsParametrosSistema =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  s.catalogos.gRsTiposDeSangre = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  auto* w = abreListaConDoctorDemo(dia);
  // abreListaConDoctorDemo leaves the timer off. It is turned on again so that a test can tell
  // whether "Al box" stopped it; otherwise the checks on Timer1 would pass or fail regardless of
  // the button.
  w->Timer1->setEnabled(true);
  return w;
}

// Selects the reservation's row and presses "Al box".
int alBox(FRlistaEspera* w, int id) {
  // filaDe gives 0 when the reservation is not listed, and row 0 is the title row, so the press
  // would then act on no reservation. Tests that need a real row check that the result is above 0.
  const int f = filaDe(w, id);
  w->FGHconsultas->setRow(f);
  w->FGHconsultas_Click(f);
  w->BOatender->click();
  return f;
}

// What the opened record held when it was shown.
struct VistaFicha {
  // The texts are copied while the record is open and compared after alBox returns. QCOMPARE
  // leaves its function with a plain return, which a callback that returns int cannot use.
  QString rut, rutPaciente, nombre, email, fono, formulario, loginPaciente, prevision;
};

}  // namespace

// QtTest runs a slot once for each row of its _data partner. The tests build their own
// BaseDePrueba, so states and parameters written by one row do not reach the next.
class TstAlBox : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls init before and cleanup after each data row, the latter even when a check failed
  // halfway. Resetting at both ends keeps a session or an open window from leaking into the next
  // run.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void medicoConFicha();
  void otroNivelSinFicha_data();
  void otroNivelSinFicha();
  void soloElDiaDeLaReserva_data();
  void soloElDiaDeLaReserva();
  void ventanaDeSignosVitales_data();
  void ventanaDeSignosVitales();
  void sinPermisoDeLaFicha_data();
  void sinPermisoDeLaFicha();
  void filaDeTitulos();
  void soloUnMedicoYSuRed();
};

// The full path for a doctor and a patient with a record: state in the table, text in the grid,
// data left in the session, and what the record showed.
void TstAlBox::medicoConFicha() {
  BaseDePrueba base;
  preparaRed(base);
  const int ficha = fichaPedro();
  QVERIFY(ficha > 0);
  const int id = reserva(QDate::currentDate(), QStringLiteral("10:15"), ficha,
                         QStringLiteral("PEDRO SILVA MORALES"), 9876543, QStringLiteral("3"), 0);
  // With the parameter at 1 the vital-signs window stays away, so the record is the one modal
  // window expected below.
  parametro(QStringLiteral("medico@demo.cl"),
            QStringLiteral("parusu_ocultar_ventana_emergente_signosvitales"), 1);
  auto* w =
      abreLista(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"), QDate::currentDate());
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  VistaFicha vista;
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* f = static_cast<FRfichaMedica2024*>(d);
    vista.rut = f->TXrut->text();
    vista.rutPaciente = f->RutPaciente();
    vista.nombre = f->TXnombre->text();
    vista.formulario = f->TXformulario->text();
    vista.loginPaciente = f->LBlogin_paciente->text();
    return 0;
  });
  const int f = alBox(w, id);
  QVERIFY(f > 0);

  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRfichaMedica2024")});
  QCOMPARE(dialogos.textos(), QStringList());
  // Table and grid are checked apart: 3 is what was stored, "EN BOX" is what the row shows without
  // the test reloading the list.
  QCOMPARE(estadoDe(id), 3);
  QCOMPARE(w->FGHconsultas->texto(f, FRlistaEspera::colEstado), QStringLiteral("EN BOX"));
  QCOMPARE(tv::sesion().reserva.gFilaListaEspera, f);
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, id);
  QCOMPARE(tv::sesion().reserva.gHoraListaEspera, QStringLiteral("10:15"));
  QCOMPARE(tv::sesion().reserva.gFilaSignosVitales, f);
  QCOMPARE(w->TXfilaConsultas->text(), QString::number(f));
  // abreLista had turned the timer on, so finding it off proves that the press stopped it.
  QVERIFY(!w->Timer1->Enabled());
  QVERIFY(w->BOok->isEnabled());
  // RutPaciente gives the number without its check digit: 9876543 for the patient booked with
  // 9876543 and "3".
  QCOMPARE(vista.rutPaciente, QStringLiteral("9876543"));
  QCOMPARE(vista.nombre, QStringLiteral("PEDRO SILVA MORALES"));
  QCOMPARE(vista.formulario, QStringLiteral("LISTA ESPERA"));
}

// The second row separates two rules: a professional's login with the secretary level opens the
// record, yet the state stays at 2. Opening depends on the login, the state change on the level.
void TstAlBox::otroNivelSinFicha_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("nivel");
  QTest::addColumn<int>("prevision");  // -1: the doctor's last payment form; 99999 none
  QTest::addColumn<int>("estado");
  QTest::addColumn<bool>("abre");
  // The record itself refuses a login that is not a professional of the network.
  QTest::newRow("secretaria") << QStringLiteral("secretaria@demo.cl")
                              << QStringLiteral("SECRETARIA") << -1 << 2 << false;
  QTest::newRow("profesional con nivel de secretaria")
      << QStringLiteral("medico@demo.cl") << QStringLiteral("SECRETARIA") << -1 << 2 << true;
  QTest::newRow("medico, prevision ajena")
      << QStringLiteral("medico@demo.cl") << QStringLiteral("MEDICO") << 99999 << 3 << true;
}

void TstAlBox::otroNivelSinFicha() {
  QFETCH(QString, login);
  QFETCH(QString, nivel);
  QFETCH(int, prevision);
  QFETCH(int, estado);
  QFETCH(bool, abre);
  BaseDePrueba base;
  preparaRed(base);
  // The real id is known once the demo is loaded, so -1 is replaced here. Sorting by name
  // downwards takes the last payment form, with the id settling ties; a combo left on its first
  // entry would then fail the `indice > 0` check.
  if (prevision == -1)
    prevision =
        cuenta(QStringLiteral("SELECT id FROM set_formasdepago WHERE setfdp_login = "
                              "'medico@demo.cl' ORDER BY setfdp_nombre DESC, id DESC "
                              "LIMIT 1"));
  const int id = reserva(QDate::currentDate(), kHora, 0, QStringLiteral("ANA NUEVA"), 10000013,
                         QStringLiteral("K"), prevision);
  parametro(login, QStringLiteral("parusu_ocultar_ventana_emergente_signosvitales"), 1);
  // The secretary may open the record here, so that the record's own refusal is what stops.
  if (!abre)
    prueba::ejecutaPrueba(QStringLiteral("INSERT INTO permisos (login, nombre_formulario, "
                                         "codigo_nivel) VALUES (?, 'FRfichaMedica2024', 3)"),
                          {login});
  auto* w = abreLista(login, nivel, QDate::currentDate());
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  VistaFicha vista;
  // Starts at a value that neither later check accepts, so a record that never opened cannot look
  // like one showing its first entry.
  int indice = -1;
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* f = static_cast<FRfichaMedica2024*>(d);
    vista.rut = f->TXrut->text();
    vista.rutPaciente = f->RutPaciente();
    vista.nombre = f->TXnombre->text();
    vista.email = f->TXemail->text();
    vista.fono = f->TXtelefono1->text();
    vista.formulario = f->TXformulario->text();
    vista.loginPaciente = f->LBlogin_paciente->text();
    vista.prevision = FRfichaMedica2024::CodigoElegido(f->COprevisiones).toString();
    indice = f->COprevisiones->currentIndex();
    return 0;
  });
  alBox(w, id);
  QCOMPARE(estadoDe(id), estado);
  // Checked before the two outcomes part, since the hour is left in the session even when the
  // record refuses the login.
  QCOMPARE(tv::sesion().reserva.gHoraListaEspera, kHora);
  if (!abre) {
    QVERIFY(modales.abiertas().isEmpty());
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("El usuario ") + login + QStringLiteral(" no existe !.")});
    // The record was not shown, so `vista` is still empty and the comparisons below do not apply.
    return;
  }
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRfichaMedica2024")});
  // Without a record the number and its check digit are joined as "10000013-K" in the RUT field,
  // while RutPaciente stays at "0". Name, e-mail and telephone come from the reservation itself.
  QCOMPARE(vista.rut, QStringLiteral("10000013-K"));
  QCOMPARE(vista.rutPaciente, QStringLiteral("0"));
  QCOMPARE(vista.nombre, QStringLiteral("ANA NUEVA"));
  QCOMPARE(vista.email, QStringLiteral("ana@correo.cl"));
  QCOMPARE(vista.fono, QStringLiteral("+56 9 1234 5678"));
  QCOMPARE(vista.formulario, QStringLiteral("LISTA ESPERA"));
  if (nivel == QLatin1String("MEDICO")) {
    QCOMPARE(indice, 0);  // a code the record does not offer: the first entry
  } else {
    // Of the data rows, one gets here: the professional with the secretary level. The payment form
    // must be the reservation's own, found by its id in the record's combo.
    QCOMPARE(vista.loginPaciente, QStringLiteral("medico@demo.cl"));
    QCOMPARE(w->LoginProfesional, QStringLiteral("medico@demo.cl"));
    QCOMPARE(vista.prevision, QString::number(prevision));
    QVERIFY(indice > 0);
  }
}

void TstAlBox::soloElDiaDeLaReserva_data() {
  QTest::addColumn<QVariant>("parametro");
  QTest::addColumn<bool>("rehusa");
  QTest::newRow("1") << QVariant(1) << true;
  QTest::newRow("0") << QVariant(0) << false;
  // A null int stores NULL, which here behaves like 0: the day is not checked. In
  // ventanaDeSignosVitales_data NULL goes the other way and behaves like 1.
  QTest::newRow("vacío") << QVariant(QMetaType::fromType<int>()) << false;
}

void TstAlBox::soloElDiaDeLaReserva() {
  // This local hides the helper of the same name, which is why the calls below are written
  // `::parametro`.
  QFETCH(QVariant, parametro);
  QFETCH(bool, rehusa);
  BaseDePrueba base;
  preparaRed(base);
  // Both the reservation and the list are on tomorrow, so the row is found and what differs from
  // the reservation's day is today's date.
  const QDate manana = QDate::currentDate().addDays(1);
  const int id =
      reserva(manana, kHora, 0, QStringLiteral("ANA NUEVA"), 10000013, QStringLiteral("K"), 0);
  ::parametro(QStringLiteral("medico@demo.cl"),
              QStringLiteral("parusu_pasa_listadeespera_a_fichamedica_solo_eldiadereserva"),
              parametro);
  ::parametro(QStringLiteral("medico@demo.cl"),
              QStringLiteral("parusu_ocultar_ventana_emergente_signosvitales"), 1);
  auto* w = abreLista(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"), manana);
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRfichaMedica2024"), [](QDialog*) { return 0; });
  QVERIFY(alBox(w, id) > 0);
  // These hold in both cases: the timer stops and the reservation is noted in the session even
  // when the day check then refuses to go on.
  QVERIFY(!w->Timer1->Enabled());
  QVERIFY(w->BOok->isEnabled());
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, id);
  if (rehusa) {
    QCOMPARE(dialogos.textos(), QStringList{kOtroDia});
    QVERIFY(modales.abiertas().isEmpty());
    // The refusal comes before the state change, so the reservation is still at 2.
    QCOMPARE(estadoDe(id), 2);
  } else {
    QCOMPARE(dialogos.textos(), QStringList());
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRfichaMedica2024")});
    QCOMPARE(estadoDe(id), 3);
  }
}

// The window appears for 0, with or without a record; 1 and NULL both hide it.
void TstAlBox::ventanaDeSignosVitales_data() {
  QTest::addColumn<QVariant>("ocultar");
  QTest::addColumn<bool>("conFicha");
  QTest::addColumn<bool>("muestra");
  QTest::newRow("0 con ficha") << QVariant(0) << true << true;
  QTest::newRow("0 sin ficha") << QVariant(0) << false << true;
  QTest::newRow("1") << QVariant(1) << false << false;
  QTest::newRow("vacío") << QVariant(QMetaType::fromType<int>()) << true << false;
}

void TstAlBox::ventanaDeSignosVitales() {
  QFETCH(QVariant, ocultar);
  QFETCH(bool, conFicha);
  QFETCH(bool, muestra);
  BaseDePrueba base;
  preparaRed(base);
  const int id =
      conFicha ? reserva(QDate::currentDate(), kHora, fichaPedro(),
                         QStringLiteral("PEDRO SILVA MORALES"), 9876543, QStringLiteral("3"), 0)
               : reserva(QDate::currentDate(), kHora, 0, QStringLiteral("ANA NUEVA"), 10000013,
                         QStringLiteral("K"), 0);
  // The seven values differ from one another, so two labels exchanged in the window would show up
  // in the comparison.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE lista_de_espera SET temperatura_axilar = '36.8', hgt = '110', "
                     "presion_arterial = '120/80', pulso = '72', saturometria = '98', "
                     "peso = '70', talla = '170' WHERE id = ?"),
      {id});
  parametro(QStringLiteral("medico@demo.cl"),
            QStringLiteral("parusu_ocultar_ventana_emergente_signosvitales"), ocultar);
  auto* w =
      abreLista(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"), QDate::currentDate());
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  QStringList vistos;
  // The callback reads the window and then presses its button itself, since alBox does not return
  // until the window has closed.
  modales.al(QStringLiteral("FRmuestraSignosVitales"), [&](QDialog* d) {
    auto* v = static_cast<tv::FRmuestraSignosVitales*>(d);
    // The order must match the list of grid columns built at the end: title, name, then
    // temperature to height. The two lists are compared position by position.
    vistos = {v->windowTitle(),
              v->LBpaciente->text(),
              v->LBtemperaturaAxilar->text(),
              v->LBhgt->text(),
              v->LBpresionArterial->text(),
              v->LBpulso->text(),
              v->LBsaturometria->text(),
              v->Lbpeso->text(),
              v->LBtalla->text()};
    v->BOaceptar->click();
    return 0;
  });
  modales.al(QStringLiteral("FRfichaMedica2024"), [](QDialog*) { return 0; });
  const int f = alBox(w, id);
  QStringList esperadas;
  // The vital signs come before the record, and the comparison of opened windows includes that
  // order.
  if (muestra) esperadas << QStringLiteral("FRmuestraSignosVitales");
  esperadas << QStringLiteral("FRfichaMedica2024");
  QCOMPARE(modales.abiertas(), esperadas);
  if (!muestra) return;
  // The expected texts are taken from the grid, so the window must repeat what the list shows for
  // that row.
  QStringList fila = {QStringLiteral("Signos Vitales a la llegada del paciente:")};
  for (int c : {FRlistaEspera::colNombre, FRlistaEspera::colTemperatura, FRlistaEspera::colHgt,
                FRlistaEspera::colPresion, FRlistaEspera::colPulso, FRlistaEspera::colSaturometria,
                FRlistaEspera::colPeso, FRlistaEspera::colTalla})
    fila << w->FGHconsultas->texto(f, c);
  QCOMPARE(vistos, fila);
  // Two empty lists of readings would also agree with each other. Position 2, after the title and
  // the name, is the temperature and must hold the value written above.
  QCOMPARE(vistos.at(2), QStringLiteral("36.8"));
}

void TstAlBox::sinPermisoDeLaFicha_data() {
  QTest::addColumn<bool>("conFicha");
  QTest::newRow("con ficha") << true;
  QTest::newRow("sin ficha") << false;
}

// A doctor without the record's permission is refused before anything is written: no state
// change, no vital signs, no record loaded, no access logged.
void TstAlBox::sinPermisoDeLaFicha() {
  QFETCH(bool, conFicha);
  BaseDePrueba base;
  preparaRed(base);
  const int id =
      conFicha ? reserva(QDate::currentDate(), kHora, fichaPedro(),
                         QStringLiteral("PEDRO SILVA MORALES"), 9876543, QStringLiteral("3"), 0)
               : reserva(QDate::currentDate(), kHora, 0, QStringLiteral("ANA NUEVA"), 10000013,
                         QStringLiteral("K"), 0);
  prueba::ejecutaPrueba(
      QStringLiteral("DELETE FROM permisos WHERE login = 'medico@demo.cl' AND "
                     "nombre_formulario = 'FRfichaMedica2024'"));
  // With 0 the vital-signs window would normally open, so its absence below comes from the missing
  // permission and not from the parameter.
  parametro(QStringLiteral("medico@demo.cl"),
            QStringLiteral("parusu_ocultar_ventana_emergente_signosvitales"), 0);
  const QString registros = QStringLiteral("SELECT count(*) FROM log_ficha_paciente");
  // Counted before the press and compared afterwards, so access rows that already exist do not
  // matter.
  const int antes = cuenta(registros);
  auto* w =
      abreLista(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"), QDate::currentDate());
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  const int f = alBox(w, id);
  QVERIFY(f > 0);
  QCOMPARE(dialogos.textos(), QStringList{tv::MensajeSinAutorizacion()});
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(estadoDe(id), 2);
  QVERIFY(w->FGHconsultas->texto(f, FRlistaEspera::colEstado) != QStringLiteral("EN BOX"));
  // Stricter than finding no modal window: the record must not have been loaded even without being
  // shown.
  QVERIFY(!plat::Ventanas::cargada<FRfichaMedica2024>());
  QCOMPARE(cuenta(registros), antes);
}

void TstAlBox::filaDeTitulos() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(QDate::currentDate(), kHora, 0, QStringLiteral("ANA NUEVA"), 10000013,
          QStringLiteral("K"), 0);
  auto* w =
      abreLista(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"), QDate::currentDate());
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  // A leftover id from an earlier choice. Any value other than 0 would do, as the check is that
  // pressing on the title row clears it.
  tv::sesion().reserva.gIdListaEspera = 55;
  w->FGHconsultas->setRow(0);
  w->BOatender->click();
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, 0);
  // With no reservation chosen the timer keeps running, unlike after a press on a real row.
  QVERIFY(w->Timer1->Enabled());
}

// The state change is the database's: only for a doctor, only on a reservation of his network.
// The level is the session's own: the one sent counts for nothing.
void TstAlBox::soloUnMedicoYSuRed() {
  BaseDePrueba base;
  preparaRed(base);
  const int id = reserva(QDate::currentDate(), kHora, 0, QStringLiteral("ANA NUEVA"), 10000013,
                         QStringLiteral("K"), 0);
  // The placeholders are, in order, network, doctor, level and reservation id; the hour is joined
  // in as text. The function's result is compared as 1 for a change made and 0 for none.
  const QString sql = QStringLiteral("SELECT sp_cambiaestadoaenelbox(0, ?, current_date, '") +
                      kHora + QStringLiteral("', ?, ?, ?, 'ANA NUEVA')");
  // The refused calls come first, because the accepted one moves the reservation to 3 and would
  // spoil the checks for 2. The secretary is refused even when the level sent is "MEDICO".
  entraComo(QStringLiteral("secretaria@demo.cl"));
  for (const QString& nivel : {QStringLiteral("SECRETARIA"), QStringLiteral("MEDICO")})
    QCOMPARE(cuenta(sql, {QStringLiteral("Red Demo"), codigoDemo(), nivel, id}), 0);
  QCOMPARE(estadoDe(id), 2);
  entraComo(QStringLiteral("medico@demo.cl"));
  QCOMPARE(cuenta(sql, {QStringLiteral("Otra Red"), codigoDemo(), QStringLiteral("MEDICO"), id}),
           0);
  QCOMPARE(estadoDe(id), 2);
  // The doctor succeeds although "SECRETARIA" is sent, which shows that the argument does not
  // decide.
  QCOMPARE(
      cuenta(sql, {QStringLiteral("Red Demo"), codigoDemo(), QStringLiteral("SECRETARIA"), id}), 1);
  QCOMPARE(estadoDe(id), 3);
}

// Builds the main function with a Qt application, which the windows need. The .moc include below
// is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstAlBox)
#include "tst_albox.moc"
