// The record-side reservation dialogs: today's reservations of the patient offered for a link
// and "Vincular", the payment forms of his reservations adopted as the record's usual one, the
// database's refusal of a link to a reservation of another network, centre, patient or day,
// and a reservation handed over by the list that stays with the patient it was opened for.
#include <QtTest>

#include "comunes/Conexion.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRcomoTeHaPagadoElcliente.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRreservasDelPacienteHoy.h"
#include "waitlist/ReservasFichaBD.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRcomoTeHaPagadoElcliente;
using tv::FRfichaMedica2024;
using tv::FRreservasDelPacienteHoy;

namespace {

// The same names serve to open a dialog through tv::Formularios::de, to attach a script to it in
// ModalesGuionados and to find it among the opened ones. kReservasHoy is also the mark that
// linking leaves in TXformulario.
const QString kReservasHoy = QStringLiteral("FRreservasDelPacienteHoy");
const QString kComoPago = QStringLiteral("FRcomoTeHaPagadoElcliente");
const QString kAviso = QStringLiteral(
    "El paciente tiene una reserva de hora médica contigo, para el día de hoy.  Si vas a crear "
    "una Atención Médica ahora mismo, entonces deberías vincularla con la Reserva de Hora.  "
    "Esto te permitirá mantener tus datos actualizados. Presiona el botón Vincular para asociar "
    "'Atención Médica' con 'Reserva'. Botón Ignorar para No hacerlo todavía.");
// The common start of the database's refusals; each case appends its own reason, so the comparison
// covers the whole sentence.
const QString kNoVincula =
    QStringLiteral("No es posible vincular la atención con la reserva horaria: ");
const QString kExito = QStringLiteral("La grabación fue un éxito!");
const QString kPedro = QStringLiteral("PEDRO SILVA MORALES");
// RUT numbers without their check digit. Pedro and Rosa have records in the demo network, while
// kRutOtro serves as the RUT of somebody else.
constexpr int kRutPedro = 9876543;
constexpr int kRutRosa = 14222333;
constexpr int kRutOtro = 11222333;

// Limited to "Red Demo", so that a record of the same RUT in another network would not be taken.
int fichaDe(int rut) {
  return cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = ? "
                               "AND rda_nombre = 'Red Demo'"),
                {rut});
}

int centroHuerfanos() {
  return cuenta(
      QStringLiteral("SELECT codigo_centro FROM centros_de_salud WHERE nombre_centro = 'CENTRO "
                     "MÉDICO HUÉRFANOS'"));
}

// The new professional is also entered in the network. A reservation of his is thus left out
// because of the professional, not because he is a stranger to the network.
int creaOtroProfesional() {
  const int codigo =
      prueba::enteroPrueba(QStringLiteral("INSERT INTO profesionales (nombre_profesional) VALUES "
                                          "('ANA OTRA DOCTORA') RETURNING codigo_profesional"));
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, "
                                       "codigo_profesional) VALUES ('Red Demo', ?)"),
                        {codigo});
  return codigo;
}

// Finds the form or creates it, taking a 0 from cuenta as "not there". Forms belong to a login:
// the same name under another login is a different row with a different id, which is how the tests
// get a form foreign to the demo doctor.
int formaDePago(const QString& nombre, const QString& login = QStringLiteral("medico@demo.cl")) {
  const int id =
      cuenta(QStringLiteral(
                 "SELECT id FROM set_formasdepago WHERE setfdp_login = ? AND setfdp_nombre = ?"),
             {login, nombre});
  if (id) return id;
  return prueba::enteroPrueba(
      QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre) VALUES "
                     "(?, ?) RETURNING id"),
      {login, nombre});
}

// A reservation of Pedro's for today at 10:30, in state 1 and not linked to a record (ficha 0).
// Tests change only the fields they are about. Centre and professional start at 0 because their
// codes can be read only once the database is loaded; inserta fills them in.
struct Reserva {
  int centro = 0, profesional = 0;
  QDate dia = QDate::currentDate();
  QString hora = QStringLiteral("10:30");
  int ficha = 0;
  QString nombre = kPedro;
  int rut = kRutPedro;
  QString vrut = QStringLiteral("3");
  int estado = 1;
  QString motivo = QStringLiteral("Control");
  int prevision = 0;
};

// Taken by value: the defaults go into the copy, so the caller can change a field of its own
// Reserva and insert it again, as vincular does. Returns the id of the new row.
int inserta(Reserva r) {
  if (!r.centro) r.centro = centroDemo();
  if (!r.profesional) r.profesional = codigoDemo();
  return prueba::enteroPrueba(
      QStringLiteral(
          "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
          "ficha_paciente, nombre_paciente, rut, vrut, codigo_estado, motivo, codigo_prevision) "
          "VALUES (?, ?, ?, ?::time, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
      {r.centro, r.profesional, r.dia, r.hora, r.ficha, r.nombre, r.rut, r.vrut, r.estado, r.motivo,
       r.prevision});
}

// Every reservation as text, to see that nothing was written.
QString lista() {
  // PostgreSQL turns each row into text with all its columns, so a change in any of them shows.
  // The order by id keeps the text the same while the data is the same, and coalesce makes an
  // empty table compare as an empty string.
  return BaseDeDatos::escalar(QStringLiteral("SELECT coalesce(string_agg(l::text, '|' ORDER BY "
                                             "l.id), '') FROM lista_de_espera l"))
      .toString();
}

QString reservaComoTexto(int id) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT l::text FROM lista_de_espera l WHERE id = ?"),
                              {id})
      .toString();
}

plat::Filas reserva(int id) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM lista_de_espera WHERE id = ?"), {id});
}

// The demo network with no reservation but the test's own.
void preparaBase(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  // The demo's own reservations would appear in the dialog's grid and in lista(), and upset the
  // row counts and the positions the tests read.
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera"));
}

// The record of the demo doctor with a patient loaded (his payment dialog answered by the
// test's modal script).
FRfichaMedica2024* fichaCon(const QString& rutConDigito) {
  // Accepting the RUT can already open the payment dialog, so the caller must have its
  // ModalesGuionados, with any script for that dialog, in place before this call.
  auto* w = ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->TXrut->setText(rutConDigito);
  w->BOaceptar_Click();
  plat::BaseDeDatos::esperaAviso();  // the access line and the payment forms, a moment later
  return w;
}

// What "Crear" does with the dialog: shown modally by its registered name, without a check.
void muestraReservasDeHoy() { plat::Ventanas::muestraModal(tv::Formularios::de(kReservasHoy)); }

}  // namespace

class TstReservasFicha : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    reiniciaPrograma();
    // These two fields carry a reservation from the list or the dialog to the record. The tests
    // read them to see whether a hand-over took place, so a value left by an earlier test must not
    // be there at the start.
    tv::sesion().reserva.gIdListaEspera = 0;
    tv::sesion().reserva.gHoraListaEspera.clear();
  }
  void cleanup() { reiniciaPrograma(); }

  void reservasOfrecidas_data();
  void reservasOfrecidas();
  void vincular_data();
  void vincular();
  void vinculoRechazadoNoEntregaNada();
  void formaDePagoDeLasReservas_data();
  void formaDePagoDeLasReservas();
  void rechazosDeLaBase_data();
  void rechazosDeLaBase();
  void segundoPacienteNoTomaLaReserva();
};

void TstReservasFicha::reservasOfrecidas_data() {
  // Added to today's date: 1 is tomorrow and -1 yesterday, so the rows hold on whatever day the
  // tests run.
  QTest::addColumn<int>("dias");
  QTest::addColumn<bool>("otroCentro");
  QTest::addColumn<bool>("otroProfesional");
  QTest::addColumn<int>("estado");
  QTest::addColumn<int>("rut");    // -1: the patient's
  QTest::addColumn<int>("ficha");  // -1: the patient's
  QTest::addColumn<QString>("nombre");
  QTest::addColumn<bool>("ofrecida");
  const QString otro = QStringLiteral("OTRO PACIENTE");
  // The first four rows give the states that are still open, 1, 2, 3 and 7; attended (4) and
  // absence (9) are not offered. The rows after that move one condition each away from the
  // reservation that would be offered.
  QTest::newRow("hoy, reservada") << 0 << false << false << 1 << -1 << 0 << kPedro << true;
  QTest::newRow("hoy, en sala") << 0 << false << false << 2 << -1 << 0 << kPedro << true;
  QTest::newRow("hoy, en box") << 0 << false << false << 3 << -1 << -1 << kPedro << true;
  QTest::newRow("hoy, confirmada") << 0 << false << false << 7 << -1 << 0 << kPedro << true;
  QTest::newRow("atendida") << 0 << false << false << 4 << -1 << -1 << kPedro << false;
  QTest::newRow("ausencia") << 0 << false << false << 9 << -1 << 0 << kPedro << false;
  QTest::newRow("mañana") << 1 << false << false << 1 << -1 << 0 << kPedro << false;
  QTest::newRow("ayer") << -1 << false << false << 1 << -1 << 0 << kPedro << false;
  QTest::newRow("otro centro") << 0 << true << false << 1 << -1 << 0 << kPedro << false;
  QTest::newRow("otro profesional") << 0 << false << true << 1 << -1 << 0 << kPedro << false;
  // A different RUT decides on its own: the next row keeps Pedro's name and is left out all the
  // same.
  QTest::newRow("otro RUT") << 0 << false << false << 1 << kRutOtro << 0 << otro << false;
  QTest::newRow("mismo nombre, otro RUT")
      << 0 << false << false << 1 << kRutOtro << 0 << kPedro << false;
  // The right RUT is not enough when the reservation is already linked to a record other than his.
  QTest::newRow("su RUT, ficha de otro")
      << 0 << false << false << 1 << -1 << 99999 << kPedro << false;
  // The name is somebody else's here, but the link to his record is enough.
  QTest::newRow("su ficha, sin RUT") << 0 << false << false << 1 << 0 << -1 << otro << true;
  // With neither RUT nor record the name decides, compared without regard to capitals or the space
  // in front.
  QTest::newRow("sin RUT ni ficha, su nombre")
      << 0 << false << false << 1 << 0 << 0 << QStringLiteral(" pedro silva morales") << true;
  QTest::newRow("sin RUT ni ficha, otro nombre")
      << 0 << false << false << 1 << 0 << 0 << otro << false;
}

void TstReservasFicha::reservasOfrecidas() {
  QFETCH(int, dias);
  QFETCH(bool, otroCentro);
  QFETCH(bool, otroProfesional);
  QFETCH(int, estado);
  QFETCH(int, rut);
  QFETCH(int, ficha);
  QFETCH(QString, nombre);
  QFETCH(bool, ofrecida);
  BaseDePrueba base;
  preparaBase(base);
  const int fichaPedro = fichaDe(kRutPedro);
  Reserva r;
  r.dia = QDate::currentDate().addDays(dias);
  if (otroCentro) r.centro = centroHuerfanos();
  if (otroProfesional) r.profesional = creaOtroProfesional();
  r.estado = estado;
  // -1 in the data stands for Pedro's own value. It is resolved here because the data function
  // runs before any database exists, and the number of his record is known only after the load.
  r.rut = rut < 0 ? kRutPedro : rut;
  r.ficha = ficha < 0 ? fichaPedro : ficha;
  r.nombre = nombre;
  const int id = inserta(r);
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  // The script copies what it sees in here, because the dialog is gone when the checks run. They
  // cannot be made inside it: the lambda returns a number, and QCOMPARE leaves with a plain
  // return.
  struct {
    QString aviso, id, hora, motivo;
    int filas = 0;
    bool anchos = true;
  } vista;
  modales.al(kReservasHoy, [&](QDialog* d) {
    auto* v = static_cast<FRreservasDelPacienteHoy*>(d);
    vista.aviso = v->LBaviso->text();
    vista.filas = v->FGHreservas->Rows();
    // Row 1 is the first reservation, below the titles. Column 1 holds its id, 3 the hour and 8
    // the reason.
    vista.id = v->FGHreservas->texto(1, 1);
    vista.hora = v->FGHreservas->texto(1, 3);
    vista.motivo = v->FGHreservas->texto(1, 8);
    // The design's widths, or wider where a title or a cell needs it.
    const int anchos[] = {700, 1500, 700, 3500, 2500, 1200, 2500, 3500};
    vista.anchos = v->FGHreservas->isColumnHidden(0);
    for (int c = 1; c <= 8; ++c)
      vista.anchos = vista.anchos && !v->FGHreservas->isColumnHidden(c) &&
                     v->FGHreservas->columnWidth(c) >= plat::twips(anchos[c - 1]);
    v->BOsalir->click();  // "Ignorar"
    return 0;
  });
  auto* w = fichaCon(QStringLiteral("9876543-3"));
  // A known value, so that the check at the end can tell whether the dialog wrote its own mark
  // here.
  w->TXformulario->setText(QStringLiteral("FRfichaMedica2024"));
  // Taken after the record is loaded, so the comparison covers the dialog alone.
  const QString antes = lista();
  muestraReservasDeHoy();

  QVERIFY(!plat::Ventanas::cargada<FRreservasDelPacienteHoy>());
  // With nothing to offer the dialog closes by itself and is not listed among the opened ones. Its
  // script has not run then, which is why the checks on vista are made only for an offered
  // reservation.
  QCOMPARE(modales.abiertas().contains(kReservasHoy), ofrecida);
  if (ofrecida) {
    QCOMPARE(vista.aviso, kAviso);
    QCOMPARE(vista.filas, 2);
    QCOMPARE(vista.id, QString::number(id));
    QCOMPARE(vista.hora, QStringLiteral("10:30"));
    QCOMPARE(vista.motivo, QStringLiteral("Control"));
    QVERIFY(vista.anchos);
  }
  // Shown and ignored, or closed by itself: nothing written, nothing handed over.
  QCOMPARE(lista(), antes);
  QCOMPARE(w->TXformulario->text(), QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, 0);
  QCOMPARE(dialogos.textos(), QStringList());
}

// The K row has no record yet, so it tests the link with record number 0. The two others differ
// only in whether the doctor has already typed a reason.
void TstReservasFicha::vincular_data() {
  QTest::addColumn<bool>("conDigitoK");
  QTest::addColumn<bool>("motivoEscrito");
  QTest::newRow("ficha conocida, motivo vacío") << false << false;
  QTest::newRow("ficha conocida, motivo escrito") << false << true;
  QTest::newRow("ficha nueva con dígito K") << true << false;
}

void TstReservasFicha::vincular() {
  QFETCH(bool, conDigitoK);
  QFETCH(bool, motivoEscrito);
  BaseDePrueba base;
  preparaBase(base);
  // The save further down names this commune, so it has to exist; if the demo data already has it,
  // the row is left as it is.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO comunas VALUES (13120, 'ÑUÑOA', 13) ON CONFLICT DO NOTHING"));
  constexpr int kRutK = 20000003;
  // Worked out by the modulo 11 rule: 3 x 2 + 2 x 3 = 12, the remainder is 1, and 11 - 1 = 10,
  // which is written K.
  QCOMPARE(tv::DigitoRut(kRutK), QStringLiteral("K"));
  const int rut = conDigitoK ? kRutK : kRutPedro;
  const QString nombre = conDigitoK ? QStringLiteral("ANA KAREN NUEVA") : kPedro;
  const int ficha = conDigitoK ? 0 : fichaDe(kRutPedro);
  // Two of his reservations today, the later one booked first; and another patient's.
  Reserva r;
  r.rut = rut;
  // Stored in lower case on purpose: the reservation must still be found for a patient whose digit
  // reads "K", and the link rewrites it in capitals.
  r.vrut = conDigitoK ? QStringLiteral("k") : QStringLiteral("3");
  // Not the patient's name, so the reservation can be found only by his RUT, and the name checked
  // later must have come from the record.
  r.nombre = QStringLiteral("COMO SE RESERVÓ");
  // Booked first but later in the day: the 11:00 row has the lower id. If the grid followed the
  // ids and not the hours, its first row would be the wrong one.
  r.hora = QStringLiteral("11:00");
  r.motivo = QStringLiteral("Exámenes");
  const int segunda = inserta(r);
  r.hora = QStringLiteral("09:00");
  r.motivo = QStringLiteral("Control de presión");
  r.estado = 7;
  const int primera = inserta(r);
  Reserva otra;
  otra.rut = kRutRosa;
  otra.nombre = QStringLiteral("ROSA CASTILLO NUÑEZ");
  const int ajena = inserta(otra);
  const QString segundaAntes = reservaComoTexto(segunda), ajenaAntes = reservaComoTexto(ajena);

  DialogosGuionados dialogos;
  ModalesGuionados modales;
  QString aviso;
  int filas = 0;
  modales.al(kReservasHoy, [&](QDialog* d) {
    auto* v = static_cast<FRreservasDelPacienteHoy*>(d);
    aviso = v->LBaviso->text();
    filas = v->FGHreservas->Rows();
    // Pressed without selecting a row, so what gets linked is the first one, the 09:00
    // reservation.
    v->BOvincular->click();
    return 0;
  });
  auto* w = fichaCon(QString::number(rut) + (conDigitoK ? QStringLiteral("-K") : "-3"));
  QCOMPARE(w->VrutPaciente(), conDigitoK ? QStringLiteral("K") : QStringLiteral("3"));
  // A patient without a record brings no name, so it is typed before the dialog opens; the link
  // writes this name into the reservation.
  if (conDigitoK) w->TXnombre->setText(nombre);
  // The new attention starts with its reason empty, or as the doctor already typed it.
  w->TXmotivoConsulta->setPlainText(motivoEscrito ? QStringLiteral("Dolor lumbar") : QString());
  muestraReservasDeHoy();

  QCOMPARE(aviso, kAviso);
  // The titles and his two reservations; the one of kRutRosa is not among them.
  QCOMPARE(filas, 3);
  QVERIFY(!plat::Ventanas::cargada<FRreservasDelPacienteHoy>());
  QCOMPARE(dialogos.textos(), QStringList());
  // The first row only: linked, in the box, with the record's identity of the patient.
  const plat::Filas f = reserva(primera);
  // Linking moves the reservation from state 7 to 3, "en box". For the new patient the record
  // number stays 0, as he has none yet.
  QCOMPARE(f.valor(QStringLiteral("codigo_estado")).toInt(), 3);
  QCOMPARE(f.valor(QStringLiteral("ficha_paciente")).toInt(), ficha);
  QCOMPARE(f.texto(QStringLiteral("nombre_paciente")), nombre);
  QCOMPARE(f.valor(QStringLiteral("rut")).toInt(), rut);
  QCOMPARE(f.texto(QStringLiteral("vrut")), conDigitoK ? QStringLiteral("K") : "3");
  QCOMPARE(reservaComoTexto(segunda), segundaAntes);
  QCOMPARE(reservaComoTexto(ajena), ajenaAntes);
  // Handed to the record.
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, primera);
  QCOMPARE(tv::sesion().reserva.gHoraListaEspera, QStringLiteral("09:00"));
  QCOMPARE(w->TXformulario->text(), kReservasHoy);
  // The reservation's reason fills an empty box but does not replace what the doctor wrote.
  QCOMPARE(w->TXmotivoConsulta->toPlainText(),
           motivoEscrito ? QStringLiteral("Dolor lumbar") : QStringLiteral("Control de presión"));
  // What follows saves a consultation in a record that already exists; the new patient's part ends
  // with the link.
  if (conDigitoK) return;

  // The doctor's consultation then marks that reservation attended, and only that one.
  w->TXcomuna->setText(QStringLiteral("ÑUÑOA"));
  w->TXfechaConsulta->setDate(QDate::currentDate());
  w->TXhoraConsulta->setTime(QTime(9, 5));
  w->LBcodigoProfesional->setText(tv::sesion().ingreso.codigoProfesional);
  w->LBcentroC->setText(tv::sesion().ingreso.centroCodigo);
  w->TXanamnesis->setPlainText(QStringLiteral("Sin molestias"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  // The save follows the id handed over in the session, turns state 3 into 4 and then sets that id
  // back to 0, so that a second save would not find it.
  QCOMPARE(reserva(primera).valor(QStringLiteral("codigo_estado")).toInt(), 4);
  // The save wrote the record's payment form: that is its last update now.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT actualizacion_prevision FROM "
                                               "ficha_paciente WHERE ficha_paciente = ?"),
                                {ficha})
               .toDate(),
           QDate::currentDate());
  QCOMPARE(reservaComoTexto(segunda), segundaAntes);
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, 0);
}

void TstReservasFicha::vinculoRechazadoNoEntregaNada() {
  BaseDePrueba base;
  preparaBase(base);
  Reserva r;
  r.ficha = fichaDe(kRutPedro);
  // Already linked to his own record and dated today, so it is offered and the only thing that can
  // stop the link is the change of date made below.
  const int id = inserta(r);
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  bool sigueAbierta = false;
  QString antes;
  modales.al(kReservasHoy, [&](QDialog* d) {
    auto* v = static_cast<FRreservasDelPacienteHoy*>(d);
    // Moved to tomorrow by another workstation while the dialog was open.
    prueba::ejecutaPrueba(
        QStringLiteral("UPDATE lista_de_espera SET fecha_lista = current_date + 1 WHERE id = ?"),
        {id});
    // Taken after the other workstation's update, so that its change is part of the expected state
    // and only the link could make a difference.
    antes = lista();
    v->BOvincular->click();
    // Asked before "Ignorar" is pressed, since that closes the dialog in any case. A refused link
    // must not close it.
    sigueAbierta = plat::Ventanas::cargada<FRreservasDelPacienteHoy>();
    v->BOsalir->click();
    return 0;
  });
  auto* w = fichaCon(QStringLiteral("9876543-3"));
  w->TXformulario->setText(QStringLiteral("FRfichaMedica2024"));
  muestraReservasDeHoy();
  // The whole list is compared, so this also proves that the payment dialog did not open while the
  // record was loading.
  QCOMPARE(modales.abiertas(), QStringList{kReservasHoy});
  // Told once, in the database's words; the dialog stays for "Ignorar"; nothing changed.
  QCOMPARE(dialogos.textos(),
           QStringList{kNoVincula + QStringLiteral("la reserva no es del día de hoy.")});
  QVERIFY(sigueAbierta);
  QCOMPARE(lista(), antes);
  QCOMPARE(reserva(id).valor(QStringLiteral("codigo_estado")).toInt(), 1);
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, 0);
  QVERIFY(tv::sesion().reserva.gHoraListaEspera.isEmpty());
  QCOMPARE(w->TXformulario->text(), QStringLiteral("FRfichaMedica2024"));
}

void TstReservasFicha::formaDePagoDeLasReservas_data() {
  // Subtracted from today's date: 10 is ten days ago and -7 a week ahead.
  QTest::addColumn<int>("diasAtras");    // the newest reservation, from today
  QTest::addColumn<QString>("forma");    // its payment form
  QTest::addColumn<bool>("queda");       // the dialog stays for the user
  QTest::addColumn<bool>("dobleClick");  // the user adopts the first row (else "Ignorar")
  // The record's form was last written 30 days ago.
  QTest::newRow("no más nueva que la ficha") << 40 << "ISAPRE" << false << false;
  // The same day as the record's last update does not count as newer: 30 against 30 opens no
  // dialog, while 10 against 30 does.
  QTest::newRow("del día de la actualización") << 30 << "ISAPRE" << false << false;
  QTest::newRow("la primera ya es la de la ficha") << 10 << "FONASA" << false << false;
  // A form that belongs to another login cannot be adopted by this doctor, so it is not offered
  // even though it is newer and different.
  QTest::newRow("forma de otro profesional") << 10 << "CONVENIO AJENO" << false << false;
  QTest::newRow("cambió, doble click") << 10 << "ISAPRE" << true << true;
  QTest::newRow("reserva futura, doble click") << -7 << "PARTICULAR" << true << true;
  QTest::newRow("cambió, ignorar") << 10 << "ISAPRE" << true << false;
}

void TstReservasFicha::formaDePagoDeLasReservas() {
  QFETCH(int, diasAtras);
  QFETCH(QString, forma);
  QFETCH(bool, queda);
  QFETCH(bool, dobleClick);
  BaseDePrueba base;
  preparaBase(base);
  const int ficha = fichaDe(kRutPedro);
  const int fonasa = formaDePago(QStringLiteral("FONASA"));
  const int codigo = forma == QLatin1String("CONVENIO AJENO")
                         ? formaDePago(forma, QStringLiteral("otro@demo.cl"))
                         : formaDePago(forma);
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE ficha_paciente SET codigo_prevision = ? WHERE ficha_paciente = ?"),
      {fonasa, ficha});
  // The date is written after the form, so the 30 days hold even if writing the form moves the
  // date.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE ficha_paciente SET actualizacion_prevision = "
                                       "current_date - 30 WHERE ficha_paciente = ?"),
                        {ficha});
  // Two reservations are inserted: one of 60 days ago with the record's own form, linked to the
  // record, and the newest with the form under test, unlinked. With the titles they make the 3
  // rows expected in the grid, which shows that both ways of finding them work.
  Reserva r;
  r.ficha = ficha;
  r.dia = QDate::currentDate().addDays(-60);
  r.prevision = fonasa;
  inserta(r);
  r.dia = QDate::currentDate().addDays(-diasAtras);
  r.prevision = codigo;
  r.ficha = 0;  // found by his RUT
  inserta(r);

  DialogosGuionados dialogos;
  ModalesGuionados modales;
  struct {
    QString aviso, primera;
    int filas = 0, columnas = 0;
    bool codigoOculto = false;
    QStringList mensajes;
  } vista;
  // Registered before fichaCon, because the dialog opens while the patient is being loaded.
  modales.al(kComoPago, [&](QDialog* d) {
    auto* v = static_cast<FRcomoTeHaPagadoElcliente*>(d);
    vista.aviso = v->LBaviso->text();
    vista.filas = v->FGHbuscado->Rows();
    vista.columnas = v->FGHbuscado->Cols();
    vista.primera = v->FGHbuscado->texto(1, 3);
    // Width 0 is how this grid hides a column. Column 5 must be there, as the count of 6 shows,
    // but not be seen.
    vista.codigoOculto = v->FGHbuscado->ColWidth(5) == 0 && v->FGHbuscado->ColWidth(0) == 0;
    if (dobleClick) {
      // The handler works on the current row, so the row is set first. Row 1 is the newest
      // reservation, the one with the form under test.
      v->FGHbuscado->setRow(1);
      v->FGHbuscado_DblClick();
    } else {
      v->BOsalir->click();
    }
    // Copied inside the script, so that only messages raised up to this point are compared.
    vista.mensajes = dialogos.textos();
    return 0;
  });
  auto* w = fichaCon(QStringLiteral("9876543-3"));

  QCOMPARE(modales.abiertas().contains(kComoPago), queda);
  QVERIFY(!plat::Ventanas::cargada<FRcomoTeHaPagadoElcliente>());
  if (queda) {
    QCOMPARE(vista.aviso,
             QStringLiteral("La forma de pago o sistema de salud del paciente, FONASA, pudo haber "
                            "cambiado.. Revisa la tabla y da Doble Click sobre la forma de pago "
                            "vigente y así actualizaremos la Ficha."));
    QCOMPARE(vista.filas, 3);
    QCOMPARE(vista.columnas, 6);
    QCOMPARE(vista.primera, forma);
    QVERIFY(vista.codigoOculto);
  }
  const bool adopta = queda && dobleClick;
  QCOMPARE(vista.mensajes,
           adopta ? QStringList{QStringLiteral("Ficha actualizada")} : QStringList());
  // The date is compared with current_date inside the database, so the answer comes from the
  // server's clock. Without an adoption it must still be 30 days old, hence false.
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT codigo_prevision, actualizacion_prevision = current_date AS hoy "
                     "FROM ficha_paciente WHERE ficha_paciente = ?"),
      {ficha});
  QCOMPARE(f.valor(QStringLiteral("codigo_prevision")).toInt(), adopta ? codigo : fonasa);
  QCOMPARE(f.valor(QStringLiteral("hoy")).toBool(), adopta);
  const plat::Filas log = BaseDeDatos::consulta(QStringLiteral("SELECT * FROM log_cambios"));
  // One adoption leaves exactly one line in the log of changes; ignoring the dialog, or not
  // getting it, leaves none.
  QCOMPARE(log.size(), adopta ? 1 : 0);
  if (adopta) {
    QCOMPARE(log.valor(QStringLiteral("fecha_cambio")).toDate(), QDate::currentDate());
    QCOMPARE(log.texto(QStringLiteral("tipo_cambio")), QStringLiteral("PREVISION"));
    QCOMPARE(log.texto(QStringLiteral("login")), QStringLiteral("medico@demo.cl"));
    QCOMPARE(log.texto(QStringLiteral("motivo_cambio")),
             QStringLiteral("MULTIPLES FORMAS DE PAGO EN LISTA DE ESPERA"));
    QCOMPARE(log.valor(QStringLiteral("ficha_paciente")).toInt(), ficha);
  }
  // The record shows the form it now keeps, and the load's access log follows in every case.
  QCOMPARE(w->COprevisiones->currentText(), adopta ? forma : QStringLiteral("FONASA"));
  // It keeps up with the change it made itself, so its next save is not taken for another
  // workstation's.
  QCOMPARE(w->versionPaciente().toInt(),
           cuenta(QStringLiteral("SELECT version FROM ficha_paciente WHERE ficha_paciente = ?"),
                  {ficha}));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE ficha_paciente "
                                 "= ? AND accion = 'ACCESO 9876543-3'"),
                  {ficha}),
           1);
}

void TstReservasFicha::rechazosDeLaBase_data() {
  QTest::addColumn<QString>("funcion");
  QTest::addColumn<QString>("caso");
  QTest::addColumn<QString>("mensaje");  // empty: accepted
  const QString red = kNoVincula + QStringLiteral("la reserva es de otra red de atención.");
  const QString centro = kNoVincula + QStringLiteral("la reserva es de otro centro de salud.");
  const QString rut = kNoVincula + QStringLiteral("la reserva es de otro paciente (otro RUT).");
  const QString ficha =
      kNoVincula + QStringLiteral("la reserva está vinculada a la ficha de otro paciente.");
  // The three functions run the same nine cases, and their rows are named like "vincula, otra
  // red". Network, centre, RUT and record are checked by all three, while the day and the state
  // are checked by "vincula" alone.
  for (const char* f : {"vincula", "entrega", "atendida"}) {
    const QString fn = QString::fromLatin1(f);
    const bool vincula = fn == QLatin1String("vincula");
    auto fila = [&](const char* caso, const QString& mensaje) {
      QTest::addRow("%s, %s", f, caso) << fn << QString::fromUtf8(caso) << mensaje;
    };
    fila("aceptada", {});
    fila("otra red", red);
    fila("otro centro", centro);
    fila("otro RUT", rut);
    fila("otra ficha", ficha);
    // With no RUT and no record in the reservation there is nothing to contradict the patient, so
    // it is accepted.
    fila("sin RUT ni ficha", {});
    // An id without a row is not refused: the call succeeds and writes nothing, which the test
    // checks through lista().
    fila("no existe", {});
    fila("otro día",
         vincula ? kNoVincula + QStringLiteral("la reserva no es del día de hoy.") : QString());
    fila("atendida", vincula ? kNoVincula + QStringLiteral("la reserva ya fue atendida o es una "
                                                           "ausencia del profesional.")
                             : QString());
  }
  const QString prevision =
      QStringLiteral("No es posible actualizar la forma de pago de la ficha: ");
  QTest::newRow("previsión, aceptada") << "prevision"
                                       << "aceptada" << QString();
  QTest::newRow("previsión, otra red")
      << "prevision"
      << "otra red" << prevision + QStringLiteral("la ficha no es de esta red de atención.");
  QTest::newRow("previsión, forma ajena")
      << "prevision"
      << "forma ajena"
      << prevision +
             QStringLiteral("esa forma de pago no está entre las del profesional de la ficha.");
}

void TstReservasFicha::rechazosDeLaBase() {
  QFETCH(QString, funcion);
  QFETCH(QString, caso);
  QFETCH(QString, mensaje);
  BaseDePrueba base;
  preparaBase(base);
  const int fichaPedro = fichaDe(kRutPedro);
  // The arguments start out right for Pedro's reservation. A case then changes either one argument
  // or the row itself, so a refusal can have only one cause.
  QString red = QStringLiteral("Red Demo");
  qint64 centro = centroDemo(), rut = kRutPedro, ficha = fichaPedro;
  Reserva r;
  r.ficha = fichaPedro;
  if (caso == QStringLiteral("otra red")) red = QStringLiteral("Otra Red");
  if (caso == QStringLiteral("otro centro")) centro = centroHuerfanos();
  if (caso == QStringLiteral("otro RUT")) rut = kRutOtro;
  if (caso == QStringLiteral("otra ficha")) ficha = fichaDe(kRutRosa);
  if (caso == QStringLiteral("sin RUT ni ficha")) {
    r.rut = 0;
    r.ficha = 0;
    r.nombre = QStringLiteral("SIN DATOS");
  }
  if (caso == QStringLiteral("otro día")) r.dia = QDate::currentDate().addDays(-1);
  if (caso == QStringLiteral("atendida")) r.estado = 4;
  int id = inserta(r);
  // The table holds a single reservation, so an id 1000 higher belongs to none.
  if (caso == QStringLiteral("no existe")) id += 1000;
  int codigo = formaDePago(QStringLiteral("ISAPRE"));
  if (caso == QStringLiteral("forma ajena"))
    codigo = formaDePago(QStringLiteral("CONVENIO AJENO"), QStringLiteral("otro@demo.cl"));
  const QString antes = lista();
  const QVariant previsionAntes = BaseDeDatos::escalar(
      QStringLiteral("SELECT codigo_prevision FROM ficha_paciente WHERE ficha_paciente = ?"),
      {fichaPedro});

  DialogosGuionados dialogos;
  // ConReintento tells whether the work was done: false after a refusal, true otherwise, also for
  // the id that does not exist.
  const bool hecho = tv::ConReintento([&] {
    if (funcion == QLatin1String("vincula"))
      tv::ReservasFichaBD::VinculaReserva(id, red, centro, ficha, rut, QStringLiteral("3"), kPedro);
    else if (funcion == QLatin1String("entrega"))
      tv::FichaMedicaBD::ListaEsperaSinAtencion(id, red, centro, rut, ficha, kPedro);
    else if (funcion == QLatin1String("atendida"))
      tv::FichaMedicaBD::ListaEsperaComoAtendida(QStringLiteral("10:30"), id, red, centro, rut,
                                                 ficha);
    else
      tv::ReservasFichaBD::AdoptaFormaDePago(fichaPedro, codigo, red,
                                             QStringLiteral("medico@demo.cl"));
  });
  // A refusal is told once in the database's words (no connection message), nothing written.
  QCOMPARE(hecho, mensaje.isEmpty());
  QCOMPARE(dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
  const int cambios = cuenta(QStringLiteral("SELECT count(*) FROM log_cambios"));
  // Adopting a payment form must not touch the reservations. It is the only one of the four
  // functions that writes to the log of changes, with one line when accepted.
  if (funcion == QLatin1String("prevision")) {
    QCOMPARE(lista(), antes);
    QCOMPARE(cambios, hecho ? 1 : 0);
    QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT codigo_prevision FROM ficha_paciente "
                                                 "WHERE ficha_paciente = ?"),
                                  {fichaPedro}),
             hecho ? QVariant(codigo) : previsionAntes);
    return;
  }
  QCOMPARE(cambios, 0);
  if (!hecho || caso == QStringLiteral("no existe")) {
    QCOMPARE(lista(), antes);
    return;
  }
  const plat::Filas f = reserva(id);
  const int estado = f.valor(QStringLiteral("codigo_estado")).toInt();
  // Linking sets state 3 and marking as attended sets 4; for "entrega" no particular state is
  // asked.
  if (funcion == QLatin1String("vincula")) QCOMPARE(estado, 3);
  if (funcion == QLatin1String("atendida")) QCOMPARE(estado, 4);
  // After "vincula" and "entrega" the row carries the record passed in, also in the case that
  // started with none.
  if (funcion != QLatin1String("atendida"))
    QCOMPARE(f.valor(QStringLiteral("ficha_paciente")).toInt(), int(ficha));
}

// The list sends two patients to the same record window one after the other at the level
// "SECRETARIA" (who never marks a reservation attended): the first one's reservation is
// linked to his record, and the second patient's save leaves it alone.
void TstReservasFicha::segundoPacienteNoTomaLaReserva() {
  BaseDePrueba base;
  preparaBase(base);
  const QDate hoy = QDate::currentDate();
  // Today's 10:30 must exist as an hour of the doctor's agenda, since the reservation is opened
  // from the list of this day. If it is already there it is left alone.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, "
                     "hora_medica, minutos_de_duracion, dia_atencion) VALUES (?, ?, ?, '10:30', "
                     "15, 'X') ON CONFLICT DO NOTHING"),
      {centroDemo(), codigoDemo(), hoy});
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_de_usuarios SET "
                     "parusu_ocultar_ventana_emergente_signosvitales = 1 WHERE "
                     "login = 'medico@demo.cl'"));
  // The doctor works the record at the secretary's level.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE permisos SET codigo_nivel = 3 WHERE login = "
                     "'medico@demo.cl' AND nombre_formulario = "
                     "'FRfichaMedica2024'"));
  const int fichaPedro = fichaDe(kRutPedro), fichaRosa = fichaDe(kRutRosa);
  Reserva r;
  // State 2, in the waiting room. The last check expects the same 2, so any of the saves marking
  // it attended would be noticed.
  r.estado = 2;
  const int id = inserta(r);

  lista_prueba::sesionDeLaLista(QStringLiteral("medico@demo.cl"), QStringLiteral("SECRETARIA"));
  tv::Sesion& s = tv::sesion();
  // The record is opened from the list here and not through ficha_prueba::abreFicha, so the test
  // itself puts the user's id, the system parameters and the blood types in the session.
  s.ingreso.usuId =
      BaseDeDatos::escalar(
          QStringLiteral("SELECT usu_id FROM usuarios WHERE login = 'medico@demo.cl'"))
          .toString();
  s.parametros.gRsParametrosSistema =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  s.catalogos.gRsTiposDeSangre = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  auto* lista = lista_prueba::abreListaConDoctorDemo(hoy);
  const int fila = lista_prueba::filaDe(lista, id);
  // Row 0 holds the titles, so a reservation that is really in the list has a row above 0.
  QVERIFY(fila > 0);

  DialogosGuionados dialogos;
  ModalesGuionados modales;
  struct {
    QString nivel, marcadorAlAbrir, marcadorTrasGrabar, fichaTrasGrabar;
    // Starts at -1, so the 0 expected later must have been read from the session and cannot be the
    // starting value.
    int idTrasGrabar = -1;
    QStringList mensajesPrimero, mensajesSegundo, mensajesForzado;
    QString ocupacionRosa;
  } vista;
  // The whole visit happens inside this script, while the record window is open: a save for Pedro,
  // one for Rosa and one that must fail. The messages are copied and cleared after the first two,
  // so each save is judged by its own.
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* f = static_cast<FRfichaMedica2024*>(d);
    vista.nivel = tv::sesion().ingreso.gNivelUsuario;
    vista.marcadorAlAbrir = f->TXformulario->text();
    // The first patient, as the list sent him: his RUT accepted, which loads his record.
    f->BOaceptar_Click();
    f->BOgrabar_Click();
    vista.mensajesPrimero = dialogos.textos();
    vista.marcadorTrasGrabar = f->TXformulario->text();
    vista.fichaTrasGrabar = f->LBidSistema->text();
    // Read before the second patient is typed: the hand-over must end with the first save and not
    // wait for the window to close.
    vista.idTrasGrabar = tv::sesion().reserva.gIdListaEspera;
    dialogos.limpia();
    // The next patient, typed into the same window.
    f->TXrut->setText(QStringLiteral("14222333-3"));
    f->BOaceptar_Click();
    f->TXocupacion->setText(QStringLiteral("DIRECTORA"));
    f->BOgrabar_Click();
    vista.mensajesSegundo = dialogos.textos();
    dialogos.limpia();
    // Even with the list's hand-over written into the window by hand, the database refuses to
    // give her his reservation, and her save keeps nothing.
    f->TXformulario->setText(QStringLiteral("LISTA ESPERA"));
    // The id and the mark in TXformulario together make up a hand-over, so both are set to imitate
    // one for the wrong patient.
    tv::sesion().reserva.gIdListaEspera = id;
    f->TXocupacion->setText(QStringLiteral("NO DEBE QUEDAR"));
    f->BOgrabar_Click();
    vista.mensajesForzado = dialogos.textos();
    vista.ocupacionRosa = f->TXocupacion->text();
    return 0;
  });
  // The same steps as a user's: the row is selected, clicked and then attended. The last click
  // opens the record window, so the script above has already run when it returns.
  lista->FGHconsultas->setRow(fila);
  lista->FGHconsultas_Click(fila);
  lista->BOatender->click();

  QCOMPARE(modales.abiertas().last(), QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(vista.nivel, QStringLiteral("SECRETARIA"));
  QCOMPARE(vista.marcadorAlAbrir, QStringLiteral("LISTA ESPERA"));
  // Saved from the list: cleared, the hand-over ended with him.
  QCOMPARE(vista.mensajesPrimero, QStringList());
  QCOMPARE(vista.fichaTrasGrabar, QString());
  QCOMPARE(vista.marcadorTrasGrabar, QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(vista.idTrasGrabar, 0);
  // The second patient is saved as one from the menu.
  QCOMPARE(vista.mensajesSegundo, QStringList{kExito});
  QCOMPARE(vista.mensajesForzado,
           QStringList{kNoVincula + QStringLiteral("la reserva es de otro paciente (otro RUT).")});
  QCOMPARE(vista.ocupacionRosa, QStringLiteral("NO DEBE QUEDAR"));  // still on screen
  // The text on screen and the stored one differ on purpose: the refused link also held back the
  // patient's own data, so the table still has the value of her earlier save.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT ocupacion_paciente FROM ficha_paciente "
                                               "WHERE ficha_paciente = ?"),
                                {fichaRosa})
               .toString(),
           QStringLiteral("DIRECTORA"));
  // His reservation: linked to his record, under his name, its state as the list left it.
  const plat::Filas f = reserva(id);
  // The reservation was inserted with record 0, so this number comes from Pedro's save. It also
  // shows that neither of Rosa's two saves put hers in its place.
  QCOMPARE(f.valor(QStringLiteral("ficha_paciente")).toInt(), fichaPedro);
  QCOMPARE(f.texto(QStringLiteral("nombre_paciente")), kPedro);
  QCOMPARE(f.valor(QStringLiteral("rut")).toInt(), kRutPedro);
  QCOMPARE(f.valor(QStringLiteral("codigo_estado")).toInt(), 2);
}

QTEST_MAIN(TstReservasFicha)
#include "tst_reservasficha.moc"
