// The waiting list: its load by level, the day's grid with its columns, state colours and
// hidden columns, the change of day and professional, the timer's refresh, the free hours,
// the absence notice and the day note.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/ListaEsperaBD.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRlistaEspera;

namespace {

const QDate kLunes(2025, 3, 3);  // the demo doctor works Monday morning and afternoon
const QDate kMartes(2025, 3, 4);
// A day for which neither professional has hours: with it the grid, the professional combo and the
// free hours must all come out empty.
const QDate kDomingo(2025, 3, 9);

// The row is inserted without a code of its own, so the code is read back by e-mail. preparaRed
// must have run before; the demo data alone does not bring this professional.
int segundoProfesional() {
  return prueba::escalarPrueba(QStringLiteral("SELECT codigo_profesional FROM profesionales "
                                              "WHERE email_profesional = 'otra@demo.cl'"))
      .toInt();
}

// The demo network, March 2025 made for the demo doctor, and a second professional with two
// hours on Monday the 3rd only.
void preparaRed(BaseDePrueba& base) {
  // The order matters: the program's connection first, since the statement through BaseDeDatos
  // needs it, then the demo data, because centroDemo() and codigoDemo() are used in what follows.
  base.conectaPrograma();
  cargaDemoSinLaListaDeHoy(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO profesionales (rut_profesional, vrut_profesional, nombre_profesional, "
      "email_profesional, especialidad) VALUES (7777777, '7', 'ALICIA ROJAS', 'otra@demo.cl', "
      "'PEDIATRIA')"));
  // A professional counts for the list through the network as well, so the new row is tied to 'Red
  // Demo'. The code is looked up by e-mail again because the insert above did not choose one.
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional) SELECT 'Red Demo', "
      "codigo_profesional FROM profesionales WHERE email_profesional = 'otra@demo.cl'"));
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, "
                     "hora_medica, minutos_de_duracion, dia_atencion) VALUES "
                     "(?, ?, '2025-03-03', '10:00', 30, 'LUNES'), "
                     "(?, ?, '2025-03-03', '10:30', 30, 'LUNES')"),
      {centroDemo(), segundoProfesional(), centroDemo(), segundoProfesional()});
}

// Writes a booking straight into the table, as another workstation would, so an open list learns
// of it at its next refresh. The RUT is the same in every booking made here, which grillaDelDia
// relies on. A ficha of QVariant() is stored as NULL, the default as 0.
void reserva(int profesional, const QDate& dia, const QString& hora, const QString& nombre,
             int estado, const QVariant& ficha = 0, const QString& llegada = {}) {
  // The eight placeholders are centre, professional, day, hour, record, name, state and arrival.
  // NULLIF turns an empty arrival into NULL before the cast, since '' is not a valid time. Weight,
  // height and index agree with one another: 70 / (1.70 x 1.70) = 24.22.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                     "fecha_lista, hora, ficha_paciente, nombre_paciente, tipo_paciente, "
                     "codigo_prevision, codigo_estado, motivo, revision_medico, valor, email, "
                     "codigo_prestacion, bono, fono, rut, vrut, es_bono_electronico, "
                     "referido_por, hora_llegada, temperatura_axilar, hgt, presion_arterial, "
                     "pulso, saturometria, peso, talla, imc) VALUES (?, ?, ?, CAST(? AS time), ?, "
                     "?, 'PACIENTE NUEVO', 0, ?, 'Control', '2', 25000, 'x@correo.cl', '101001', "
                     "'B-1', '221234567', 16111222, '3', 1, 'DR. X', CAST(NULLIF(?, '') AS time), "
                     "'36.5', 98, '120/80', 72, '98%', 70, 170, '24.22')"),
      {centroDemo(), profesional, dia, hora, ficha, nombre, estado, llegada});
}

// The list as a user of that level opens it, on a given day.
FRlistaEspera* abre(const QString& login, const QString& nivel, const QDate& dia = {}) {
  // The session is set before the window is asked for, because the load already depends on the
  // level: which professionals are offered, whether they can be changed and how often the timer
  // fires.
  sesionDeLaLista(login, nivel);
  auto* w = plat::Ventanas::de<FRlistaEspera>();
  // A default QDate is invalid, so without a third argument the list stays on the day it opened
  // with. Setting the date runs the window's own change of day, just as a user's choice would.
  if (dia.isValid()) w->TXfecha->setDate(dia);
  return w;
}

QStringList profesionalesDe(FRlistaEspera* w) {
  QStringList r;
  for (int i = 0; i < w->COdoctor->count(); ++i) r << w->COdoctor->itemText(i);
  return r;
}

// Row 0 holds the headings, so reading starts at 1. A grid with no bookings has Rows() == 1 and
// gives an empty list, never the heading text.
QStringList columna(FRlistaEspera* w, int c) {
  QStringList r;
  for (int f = 1; f < w->FGHconsultas->Rows(); ++f) r << w->FGHconsultas->texto(f, c);
  return r;
}

QStringList horasDe(FRlistaEspera* w) {
  QStringList r;
  for (int i = 0; i < w->COhoras->count(); ++i) r << w->COhoras->itemText(i);
  return r;
}

}  // namespace

// One slot for each subject, run by Qt Test; a slot ending in _data supplies the rows for the slot
// of the same name. The tests share nothing but the program's global state, which init and cleanup
// reset, and each builds its own database with preparaRed before it opens the list.
class TstListaEspera : public QObject {
  Q_OBJECT
 private slots:
  // Runs before each test and before each data row. cleanup repeats the reset afterwards, also
  // when a QCOMPARE has failed and left the test half way, so session and windows do not pass to
  // the next one.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void cargaSegunNivel();
  void datosQueFaltanNoTerminan();
  void rotulosDeLaReserva();
  void grillaDelDia();
  void columnasOcultas_data();
  void columnasOcultas();
  void colorPorEstado();
  void cambioDeDiaYProfesional();
  void timerRefrescaLaLista();
  void calendarioDetieneElTimer_data();
  void calendarioDetieneElTimer();
  void horasLibresYAusencia();
  void notaDelDia();
  void editaAgendaConPacienteSinGrabar();
};

// Opens the list as a doctor, opens it again in the same session while counting the database
// traffic, and then opens it as a secretary. The two bookings are on different days and for
// different professionals, so a list filled for the wrong person or day shows the wrong name.
void TstListaEspera::cargaSegunNivel() {
  BaseDePrueba base;
  preparaRed(base);
  // Booked for today because the doctor's list is opened without a date and must show the current
  // day.
  reserva(codigoDemo(), QDate::currentDate(), QStringLiteral("23:58"), QStringLiteral("DEL MEDICO"),
          1);
  reserva(segundoProfesional(), kLunes, QStringLiteral("10:00"), QStringLiteral("DE ALICIA"), 1);
  {
    // A doctor: his own professional only, locked, on any day; the interval of his level.
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
    QCOMPARE(w->windowTitle(), QStringLiteral("  LISTA DE ESPERA"));
    QCOMPARE(profesionalesDe(w), QStringList{QStringLiteral("JUAN PÉREZ SOTO")});
    QVERIFY(!w->COdoctor->isEnabled());
    QCOMPARE(w->LBdoctor->text(), QStringLiteral("JUAN PÉREZ SOTO"));
    QCOMPARE(w->LBdoctorC->text(), QString::number(codigoDemo()));
    QCOMPARE(w->Timer1->interval(), 60000);
    QVERIFY(w->Timer1->isActive());
    QVERIFY(w->FrameReserva->isHidden());
    QVERIFY(!w->BOeliminar->isEnabled());
    QCOMPARE(w->LBrda->text(), QStringLiteral("Red Demo"));
    QCOMPARE(w->LBusuario->text(), QStringLiteral("JUAN PÉREZ SOTO"));
    QCOMPARE(w->estados().size(), 7);
    QVERIFY(w->CHelectronico->isChecked());
    QCOMPARE(w->CBzoom->currentText(), QStringLiteral("100"));
    QCOMPARE(w->rdacdsId(), centroDemo());
    QCOMPARE(columna(w, FRlistaEspera::colNombre), QStringList{QStringLiteral("DEL MEDICO")});
    // Monday the 3rd: Alicia has hours, the doctor still sees only himself.
    w->TXfecha->setDate(kLunes);
    QCOMPARE(profesionalesDe(w), QStringList{QStringLiteral("JUAN PÉREZ SOTO")});
    QVERIFY(!columna(w, FRlistaEspera::colNombre).contains(QStringLiteral("DE ALICIA")));
    QCOMPARE(dialogos.textos(), QStringList());
    // Opened again in the session, the list needs a handful of statements, not one per look-up:
    // the code tables stay from the first opening, the rest of a doctor's opening is merged,
    // and all of it goes in one round trip.
    plat::Ventanas::descarga(w);
    // No event loop runs between these lines, so an object waiting for deleteLater would stay
    // alive. Sending the deferred deletes by hand makes the next opening a real load and not a
    // second look at the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The counters keep adding up, so a copy is taken before the opening and the difference is
    // compared. Statements have an upper limit of 7, but round trips must be exactly 1: splitting
    // the merged load into two trips fails here even with fewer statements.
    const auto antes = BaseDeDatos::trafico();
    w = plat::Ventanas::de<FRlistaEspera>();
    QVERIFY(BaseDeDatos::trafico().sentencias - antes.sentencias <= 7);
    QCOMPARE(BaseDeDatos::trafico().idasYVueltas - antes.idasYVueltas, qint64(1));
    QCOMPARE(profesionalesDe(w), QStringList{QStringLiteral("JUAN PÉREZ SOTO")});
    QCOMPARE(w->rdacdsId(), centroDemo());
    QCOMPARE(w->estados().size(), 7);
    // Compared with the shared table and not with a fixed number, so a change in the demo's codes
    // does not break it; it shows that the reopened window receives the codes kept from the first
    // opening.
    QCOMPARE(w->prestaciones().size(), tv::ListaEsperaBD::Prestaciones().size());
    QCOMPARE(columna(w, FRlistaEspera::colNombre), QStringList{QStringLiteral("DEL MEDICO")});
    QCOMPARE(dialogos.textos(), QStringList());
  }
  {
    // A secretary: every professional with hours that day, by name, and may choose.
    reiniciaPrograma();
    // reiniciaPrograma drops the program's state, not the rows in base. Connecting again is enough
    // to find the same network and bookings; preparaRed is not repeated, as it would insert them
    // twice.
    base.conectaPrograma();
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
    QCOMPARE(profesionalesDe(w),
             (QStringList{QStringLiteral("ALICIA ROJAS"), QStringLiteral("JUAN PÉREZ SOTO")}));
    QVERIFY(w->COdoctor->isEnabled());
    QCOMPARE(w->Timer1->interval(), 30000);
    // The combo is in order of name and its first entry is taken at load, so without any choice
    // the grid already shows the second professional's booking.
    QCOMPARE(columna(w, FRlistaEspera::colNombre), QStringList{QStringLiteral("DE ALICIA")});
    QCOMPARE(dialogos.textos(), QStringList());
  }
}

// Data missing while the doctor works, through the menu: the message is shown, the list closes
// when it cannot go on (or opens when only its colours are lost), and the program and its main
// window go on.
void TstListaEspera::datosQueFaltanNoTerminan() {
  // One kind of missing data: the statement that removes it, the first message expected, and
  // whether the list is still shown afterwards. nombre only labels a failed check.
  struct Caso {
    const char* nombre;
    QString sql;
    QString mensaje;
    bool seMuestra;
  };
  const QList<Caso> casos = {
      {"sin horario", QStringLiteral("DELETE FROM horario_profesionales"),
       QStringLiteral("No has creado tu horario de atención. Házlo en el Menú. "
                      "Configuración, Pérfil y Horario"),
       false},
      // Only the colours are lost: the list opens with the designed ones.
      {"perfil de colores borrado",
       QStringLiteral("DELETE FROM colores_formularios WHERE colfor_nombre = (SELECT colfor_nombre "
                      "FROM parametros_de_usuarios WHERE login = 'medico@demo.cl')"),
       QStringLiteral("OOps !, tu perfil de colores ya no existe"), true},
  };
  // Each case starts from a new database, since the statement of the one before has deleted rows
  // that the login or the list would need.
  for (const Caso& c : casos) {
    reiniciaPrograma();
    BaseDePrueba base;
    preparaRed(base);
    base.escribeAjustesDelPrograma();
    DialogosGuionados dialogos;
    // A QPointer becomes null when its object is destroyed, so the check of m at the end of the
    // loop really tells whether the main window has survived.
    QPointer<tv::FRmenu> m =
        entraPorElMenu(QStringLiteral("Red Demo"), QStringLiteral("medico@demo.cl"),
                       QStringLiteral("Medico.2026"));
    // The data is removed after the login and before the list opens, so the login itself works.
    // Messages shown up to here are dropped; the first one left must come from opening the list.
    base.sql(c.sql);
    dialogos.limpia();
    ModalesGuionados modales;
    // The result is empty when nothing asked the program to end. Running the opening inside this
    // helper turns an attempt to end into a value that can be checked, where otherwise the test
    // run would stop.
    const auto fin = terminaElPrograma(
        [] { tv::AbreFormulario<FRlistaEspera>(QStringLiteral("FRlistaEspera")); });
    QVERIFY2(!fin.has_value(), c.nombre);
    QVERIFY2(!dialogos.textos().isEmpty(), c.nombre);
    QCOMPARE(dialogos.textos().first(), c.mensaje);
    QCOMPARE(modales.abiertas().contains(QStringLiteral("FRlistaEspera")), c.seMuestra);
    if (!c.seMuestra) QVERIFY2(!plat::Ventanas::cargada<FRlistaEspera>(), c.nombre);
    QVERIFY2(m && plat::Ventanas::cargada<tv::FRmenu>(), c.nombre);
  }
  reiniciaPrograma();
  BaseDePrueba base;
  preparaRed(base);
  {
    // A booked professional without a login stops the booking only; the list stays open.
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
    QCOMPARE(w->COdoctor->currentText(), QStringLiteral("ALICIA ROJAS"));
    dialogos.limpia();
    // The second professional was inserted without any user, so no login can be found for the
    // booking. It has to stop before the booking frame is shown and before LoginProfesional is
    // filled, or a later save would carry a half-made choice.
    QVERIFY(!terminaElPrograma([&] { w->BOnueva_Click(); }).has_value());
    QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("El médico que seleccionaste no pudo "
                                                           "ser encontrado en el sistema.")});
    QVERIFY(!w->descargado());
    QVERIFY(w->FrameReserva->isHidden());
    QVERIFY(w->LoginProfesional.isEmpty());
  }
  {
    // The centre missing from the network's centres when another day is chosen: the list
    // closes, the program goes on.
    reiniciaPrograma();
    base.conectaPrograma();
    prueba::ejecutaPrueba(QStringLiteral(
        "UPDATE horario_profesionales SET amcantidad_atenciones = 0, pmcantidad_atenciones = 0"));
    DialogosGuionados dialogos;
    FRlistaEspera* w = nullptr;
    // The date is set inside abre, so the whole opening runs under the helper. w is declared
    // outside because the window is examined afterwards: it must report itself as unloaded while
    // the program goes on.
    QVERIFY(!terminaElPrograma([&] {
               w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
             }).has_value());
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("No ha sido posible encontrar el ID del centro de salud "
                                        "en la Red de atención Red Demo")});
    QVERIFY(w->descargado());
  }
  {
    // A schedule but no hours this month: told, and the window opens.
    reiniciaPrograma();
    base.conectaPrograma();
    // The schedule is replaced, not just deleted: with none at all the message about creating one
    // would come first. One Monday row of 2 visits of 30 minutes, 08:00 to 09:00, is enough to
    // pass that check.
    prueba::ejecutaPrueba(QStringLiteral("DELETE FROM horario_profesionales"));
    prueba::ejecutaPrueba(
        QStringLiteral(
            "INSERT INTO horario_profesionales (codigo_centro, codigo_profesional, dia_atencion, "
            "amcantidad_atenciones, amduracion_atencion, amdesde, amhasta) VALUES (?, ?, 'LUNES', "
            "2, 30, '08:00', '09:00')"),
        {centroDemo(), codigoDemo()});
    // Deletes from the first day of the current month onwards, so the month named in the message,
    // today's in MM-yyyy form, has no hours whatever day the test runs.
    prueba::ejecutaPrueba(
        QStringLiteral("DELETE FROM horas_medicas WHERE fecha_agenda >= "
                       "date_trunc('month', current_date)"));
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
    QVERIFY(!w->descargado());
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("No tienes horas creadas para el mes ") +
                         QDate::currentDate().toString(QStringLiteral("MM-yyyy")) +
                         QStringLiteral(" , puedes hacerlo en el Menú: Agenda")});
  }
}

// The booking area's frames and captions, each field in its frame and each caption whole at
// the laptop's size.
void TstListaEspera::rotulosDeLaReserva() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  // The booking frame is hidden after the load, so it is shown by hand. The window must then be
  // resized, shown and given its events before measuring: until the layout has run, the widths are
  // not those a user sees.
  w->FrameReserva->show();
  w->resize(1366, 768);
  w->show();
  QCoreApplication::processEvents();
  struct Caso {
    QGroupBox* marco;
    QString titulo;
    QList<QWidget*> campos;
  };
  const QList<Caso> casos = {
      {w->FrameReserva, QStringLiteral("Reserva de Hora Médica:"), {w->FrameDatos}},
      {w->FrameDatos, QStringLiteral("Datos de la reserva:"), {w->TXpaciente, w->COprevision}},
      {w->FrameBono,
       QStringLiteral("Bono, Boleta o Aclaración del pago:"),
       {w->TXbono, w->TXvalor, w->CHelectronico}},
      {w->FrameLlegada,
       QStringLiteral("Información de la llegada del paciente al Centro de Salud:"),
       {w->TXllegada}},
      {w->FrameSignosVitales,
       QStringLiteral("Signos Vitales:"),
       {w->TXtemperaturaAxilar, w->TXhgt, w->TXpresionArterial, w->TXpulso, w->TXsaturometria,
        w->TXpeso, w->TXtalla, w->LBimc}},
  };
  for (const Caso& c : casos) {
    QCOMPARE(c.marco->title(), c.titulo);
    // The title is measured in the frame's own font, so a caption too long for its frame fails
    // here and not just on a screen. A frame of 200 pixels with a title of 210, for example, would
    // cut it.
    QVERIFY2(c.marco->width() >= c.marco->fontMetrics().horizontalAdvance(c.titulo),
             qPrintable(c.titulo));
    // isAncestorOf accepts any depth, so a field may sit in an inner container of its frame. It
    // fails if the field was placed in a neighbouring frame, and the message joins the title and
    // the field's name to tell which.
    for (QWidget* campo : c.campos)
      QVERIFY2(c.marco->isAncestorOf(campo), qPrintable(c.titulo + campo->objectName()));
  }
  QStringList etiquetas;
  for (QLabel* l : w->FrameReserva->findChildren<QLabel*>()) etiquetas << l->text();
  for (const QString& t :
       {QStringLiteral("Valor $"), QStringLiteral("Hora de Llegada:"), QStringLiteral("HGT:"),
        QStringLiteral("Pr.Art.:"), QStringLiteral("Pulso:"), QStringLiteral("Satur.:"),
        QStringLiteral("Paciente:"), QStringLiteral("Tipo de paciente:"),
        QStringLiteral("Forma de pago:"), QStringLiteral("Referido por:"),
        QStringLiteral("Código Prestación:"), QStringLiteral("RUT:")})
    QVERIFY2(etiquetas.contains(t), qPrintable(t));
  prueba::captura(w->FrameDatos, QStringLiteral("lista_rotulos"));
}

// Checks the grid's cells for three bookings that differ in state, record and arrival, then the
// refresh with a patient record present, the click on a row and the empty day. Columns are given
// as numbers because other code reads the cells by position; moving one column shifts all those
// after it.
void TstListaEspera::grillaDelDia() {
  BaseDePrueba base;
  preparaRed(base);
  // An overbooking hour third, a record number, arrival with seconds, a row without record.
  prueba::ejecutaPrueba(
      QStringLiteral(
          "INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, "
          "hora_medica, "
          "minutos_de_duracion, dia_atencion) VALUES (?, ?, '2025-03-03', '08:55', 0, 'LUNES')"),
      {centroDemo(), codigoDemo()});
  reserva(codigoDemo(), kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"), 1, 1234,
          QStringLiteral("10:15:00"));
  // No record number (NULL) here and 0 in the next booking: both must appear as an empty cell in
  // column 3, not as "0".
  reserva(codigoDemo(), kLunes, QStringLiteral("08:50"), QStringLiteral("BETO"), 7, QVariant());
  reserva(codigoDemo(), kLunes, QStringLiteral("08:55"), QStringLiteral("CARLA"), 2, 0);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"), kLunes);
  auto* g = w->FGHconsultas;
  QCOMPARE(g->Cols(), 34);
  QCOMPARE(g->Rows(), 4);
  QCOMPARE(g->texto(0, 0), QStringLiteral("Número"));
  QCOMPARE(g->texto(0, 8), QStringLiteral("ESTADO"));
  QCOMPARE(g->texto(0, 16), QStringLiteral("PRESTACIÓN"));
  QCOMPARE(g->texto(0, 32), QStringLiteral("ID"));
  QCOMPARE(g->texto(0, 33), QString());
  // The hour of 08:55 was created with 0 minutes, and its booking gets the "(SC)" mark after the
  // row number. Ordinary rows keep a trailing space, which is part of the expected text.
  QCOMPARE(columna(w, 0), (QStringList{"1 ", "2 ", "3 (SC)"}));
  QCOMPARE(columna(w, 1), (QStringList{"03-03-2025", "03-03-2025", "03-03-2025"}));
  QCOMPARE(columna(w, 2), (QStringList{"08:30", "08:50", "08:55"}));
  QCOMPARE(columna(w, 3), (QStringList{"1234", "", ""}));
  // Column 8 shows the state's name and column 11 its code, so the two lines are read together: 1
  // is HORA RESERVADA, 7 is CONFIRMADO and 2 is EN SALA ESPERA.
  QCOMPARE(columna(w, 8), (QStringList{"HORA RESERVADA", "CONFIRMADO", "EN SALA ESPERA"}));
  QCOMPARE(columna(w, 11), (QStringList{"1", "7", "2"}));
  // The arrival was stored as 10:15:00 and is shown without seconds; a booking without arrival
  // gives an empty cell.
  QCOMPARE(columna(w, 17), (QStringList{"10:15", "", ""}));
  QCOMPARE(g->texto(1, 10), QStringLiteral("OK"));
  QCOMPARE(g->texto(1, 12), QString::number(codigoDemo()));
  QCOMPARE(g->texto(1, 13), QStringLiteral("25000"));
  QCOMPARE(g->texto(1, 16), QStringLiteral("CONSULTA MEDICA ELECTIVA"));
  QCOMPARE(g->texto(1, 20), QStringLiteral("16111222"));
  QCOMPARE(g->texto(1, 21), QStringLiteral("3"));
  QCOMPARE(g->texto(1, 22), QStringLiteral("1"));
  QCOMPARE(g->texto(1, 26), QStringLiteral("120/80"));
  QCOMPARE(g->texto(1, 29), QStringLiteral("70"));
  QCOMPARE(g->texto(1, 31), QStringLiteral("24.22"));
  QCOMPARE(g->texto(1, 32),
           BaseDeDatos::escalar(QStringLiteral("SELECT id FROM lista_de_espera WHERE "
                                               "nombre_paciente = 'ANA'"))
               .toString());
  QCOMPARE(g->texto(1, 33), QString());
  // A width of 0 is how a column is hidden. Its cells still exist, so the day and the other hidden
  // values can be read from the row.
  QCOMPARE(g->ColWidth(1), 0);
  QCOMPARE(g->ColWidth(7), 0);
  QVERIFY(g->ColWidth(4) > 3900);
  QVERIFY(g->ColWidth(24) > 0);

  // A record number put on the patient's record by the refresh; a click selects the row.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO ficha_paciente (ficha_paciente, rda_nombre, "
                     "rut_paciente, vrut_paciente, nombre_paciente) VALUES "
                     "(4321, 'Red Demo', 16111222, '3', 'BETO')"));
  w->BOrefresh_Click();
  // All three bookings carry RUT 16111222-3, the one of the new record, so all three take 4321.
  // The first loses its old 1234 and the name plays no part: the record says BETO, yet the other
  // two rows change as well.
  QCOMPARE(columna(w, 3), (QStringList{"4321", "4321", "4321"}));
  w->FGHconsultas_Click(2);
  // The chosen row is kept in the session, where the booking actions find it, and the grid's
  // current row must agree with it. Deleting is possible only from here on.
  QCOMPARE(tv::sesion().reserva.gFilaListaEspera, 2);
  QVERIFY(w->BOeliminar->isEnabled());
  QCOMPARE(g->Row(), 2);

  // "Refresh" on a day without reservations leaves the header row alone.
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera"));
  w->BOrefresh_Click();
  QCOMPARE(g->Rows(), 1);
  QCOMPARE(dialogos.textos(), QStringList());
}

// Pairs each user parameter with the grid columns it hides. One parameter may hide several, such
// as 18 and 22 together; a column added to the grid before these numbers means changing this table
// too.
void TstListaEspera::columnasOcultas_data() {
  QTest::addColumn<QString>("parametro");
  QTest::addColumn<QList<int>>("ocultas");
  QTest::newRow("revisión") << "parusu_ocultar_revision_medico_lista_de_espera" << QList<int>{10};
  QTest::newRow("prestación") << "parusu_ocultar_codigo_prestacion_lista_de_espera"
                              << QList<int>{15};
  QTest::newRow("llegada") << "parusu_ocultar_llegada_lista_de_espera" << QList<int>{17};
  QTest::newRow("bono") << "parusu_ocultar_bono_lista_de_espera" << QList<int>{18, 22};
  QTest::newRow("signos vitales") << "parusu_ocultar_signos_vitales_lista_de_espera"
                                  << QList<int>{24, 25, 26, 27, 28};
  QTest::newRow("peso talla imc") << "parusu_ocultar_peso_talla_imc_lista_de_espera"
                                  << QList<int>{29, 30, 31};
  QTest::newRow("id") << "parusu_ocultar_id_lista_de_espera" << QList<int>{32};
}

void TstListaEspera::columnasOcultas() {
  QFETCH(QString, parametro);
  QFETCH(QList<int>, ocultas);
  BaseDePrueba base;
  preparaRed(base);
  // The parameter is a column name, which a statement cannot take as a bound value, so it is put
  // into the text with arg. The update comes before the opening because the window applies the
  // hiding at load.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE parametros_de_usuarios SET %1 = 1 WHERE login = "
                                       "'secretaria@demo.cl'")
                            .arg(parametro));
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  // Columns shown at load, hidden ones excepted.
  const QList<int> visibles = {0,  2,  3,  4,  5,  6,  8,  10, 13, 15, 16, 17, 18,
                               20, 21, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
  // Checks both directions: the columns of this parameter have width 0 and the rest of the list do
  // not, so hiding one too many fails as well. Column 22 is not in visibles; it is looked at only
  // in the second part.
  for (int c : visibles)
    QVERIFY2((w->FGHconsultas->ColWidth(c) == 0) == ocultas.contains(c),
             qPrintable(QString::number(c)));
  // Back to 0: columns 10, 15, 17 and 18 come back at the next lay-out, 22 to 32 do not.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE parametros_de_usuarios SET %1 = 0").arg(parametro));
  // Changing the table is not enough: the window works from the parameter row held in the session,
  // so that row is read again before the refresh.
  tv::sesion().parametros.gRsParametrosUsuario = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = 'secretaria@demo.cl'"));
  w->BOrefresh_Click();
  for (int c : ocultas) {
    // For the parameter that hides 18 and 22, for instance, 18 must have a width again after the
    // refresh while 22 stays at 0 until the list is opened anew.
    const bool vuelve = c == 10 || c == 15 || c == 17 || c == 18;
    QCOMPARE(w->FGHconsultas->ColWidth(c) > 0, vuelve);
  }
}

void TstListaEspera::colorPorEstado() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(codigoDemo(), kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"), 7);
  reserva(codigoDemo(), kLunes, QStringLiteral("08:50"), QStringLiteral("BETO"), 9);
  // Runs the same day with the colours by state on and then off. The program restarts on each turn
  // because the setting is taken with the user's session; the bookings remain in base.
  for (int valor : {1, 0}) {
    reiniciaPrograma();
    base.conectaPrograma();
    prueba::ejecutaPrueba(QStringLiteral("UPDATE parametros_de_usuarios SET "
                                         "parusu_color_diferente_en_cada_estado__lista_espera = ?"),
                          {valor});
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
    auto fondo = [&](int f, int c) { return w->FGHconsultas->item(f, c)->background().color(); };
    w->COdoctor->setCurrentIndex(1);
    w->COdoctor_Foco();
    QCOMPARE(columna(w, 4), (QStringList{"ANA", "BETO"}));
    // Row 1 is selected first, so the reference colour is read from a name cell of row 2, which is
    // not selected. With the setting on, the state cell of the selected row must still show its
    // own colour.
    w->FGHconsultas_Click(1);
    const QColor perfil = fondo(2, 4);
    if (valor == 1) {
      // Stored colours keep red in the lowest byte. 65280 is 255 x 256, so only green is full.
      // 8421631 is 128 x 65536 + 128 x 256 + 255, that is blue 128, green 128 and red 255, hence
      // QColor(255, 128, 128).
      QCOMPARE(fondo(1, 8), QColor(0, 255, 0));      // 65280: green
      QCOMPARE(fondo(2, 8), QColor(255, 128, 128));  // 8421631
    } else {
      QCOMPARE(fondo(2, 8), perfil);
    }
  }
}

// Follows one open list through several changes of day and professional. The steps build on each
// other: each one begins with the professional and day left by the one before, so moving a block
// changes what the next one proves.
void TstListaEspera::cambioDeDiaYProfesional() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(codigoDemo(), kLunes, QStringLiteral("08:30"), QStringLiteral("LUNES JUAN"), 1);
  reserva(codigoDemo(), kMartes, QStringLiteral("08:30"), QStringLiteral("MARTES JUAN"), 1);
  reserva(segundoProfesional(), kLunes, QStringLiteral("10:00"), QStringLiteral("LUNES ALICIA"), 1);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  QCOMPARE(columna(w, 4), QStringList{QStringLiteral("LUNES ALICIA")});
  // Another professional is taken by the professional combo's focus events.
  w->COdoctor->setCurrentIndex(1);
  // Moving the combo's index from code does not load anything by itself; the focus handler does
  // it, and is therefore called by hand after each choice.
  w->COdoctor_Foco();
  QCOMPARE(columna(w, 4), QStringList{QStringLiteral("LUNES JUAN")});
  QCOMPARE(horasDe(w).size(), 19);
  // Tuesday: Alicia has no hours; Juan stays chosen and his list follows, with no message.
  w->TXfecha->setDate(kMartes);
  QCOMPARE(profesionalesDe(w), QStringList{QStringLiteral("JUAN PÉREZ SOTO")});
  QCOMPARE(columna(w, 4), QStringList{QStringLiteral("MARTES JUAN")});
  QCOMPARE(dialogos.textos(), QStringList());
  // Back to Monday with Juan chosen: he is chosen again and his list is shown.
  w->TXfecha->setDate(kLunes);
  QCOMPARE(w->COdoctor->currentText(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(columna(w, 4), QStringList{QStringLiteral("LUNES JUAN")});
  // Choose Alicia, then go to Tuesday: she is not offered there.
  w->COdoctor->setCurrentIndex(0);
  w->COdoctor_Foco();
  w->TXfecha->setDate(kMartes);
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Profesional sin horas médicas el día seleccionado.")});
  QCOMPARE(w->COdoctor->currentText(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(columna(w, 4), QStringList{QStringLiteral("MARTES JUAN")});
  // Sunday: nobody attends; nothing of Tuesday stays under the new date.
  w->TXfecha->setDate(kDomingo);
  QCOMPARE(w->COdoctor->count(), 0);
  QCOMPARE(w->FGHconsultas->Rows(), 1);
  QCOMPARE(w->COhoras->count(), 0);
  // A change of centre alone changes nothing until the next fill.
  w->TXfecha->setDate(kLunes);
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO centros_de_salud (rda_nombre, nombre_centro) "
                     "VALUES ('Red Demo', 'OTRO CENTRO')"));
  // The combo was filled when the list opened, before this centre existed, so the entry is added
  // by hand together with its code, the value by which the refresh looks for bookings.
  w->COcentros->agrega(QStringLiteral("OTRO CENTRO"),
                       BaseDeDatos::escalar(QStringLiteral("SELECT codigo_centro FROM "
                                                           "centros_de_salud WHERE nombre_centro "
                                                           "= 'OTRO CENTRO'")));
  const QStringList antes = columna(w, 4);
  w->COcentros->setCurrentIndex(1);
  QCOMPARE(columna(w, 4), antes);
  w->BOrefresh_Click();
  // The refresh now reads with the new centre's code. That centre has no bookings, so only the
  // header row remains.
  QCOMPARE(w->FGHconsultas->Rows(), 1);
}

void TstListaEspera::timerRefrescaLaLista() {
  BaseDePrueba base;
  preparaRed(base);
  // The interval is read when the list opens, so it is shortened beforehand: 50 ms instead of the
  // secretary's usual 30000, which would outlast the wait below.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_sintonia SET "
                     "intervalo_refresh_lista_secretaria = 50"));
  reserva(codigoDemo(), kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"), 1);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  w->COdoctor->setCurrentIndex(1);
  w->COdoctor_Foco();
  QCOMPARE(columna(w, 4), QStringList{QStringLiteral("ANA")});
  // Another workstation books; the tick shows it without a click.
  reserva(codigoDemo(), kLunes, QStringLiteral("08:50"), QStringLiteral("BETO"), 1);
  // QTRY_COMPARE keeps events running and repeats the comparison until it holds or its time runs
  // out, so the timer can fire; a plain QCOMPARE would look before the first tick.
  QTRY_COMPARE(columna(w, 4), (QStringList{"ANA", "BETO"}));
  // The tick leaves the free hours alone.
  QCOMPARE(horasDe(w).size(), 19);
  // The grid's focus stops the timer, losing it starts it again.
  QApplication::sendEvent(w->FGHconsultas, new QFocusEvent(QEvent::FocusIn));
  QVERIFY(!w->Timer1->isActive());
  QFocusEvent fuera(QEvent::FocusOut);
  QApplication::sendEvent(w->FGHconsultas, &fuera);
  QVERIFY(w->Timer1->isActive());
  // An interval of 0 stops the refresh however it is enabled.
  w->Timer1->setInterval(0);
  w->Timer1->setEnabled(true);
  QVERIFY(!w->Timer1->isActive());
}

void TstListaEspera::calendarioDetieneElTimer_data() {
  QTest::addColumn<QString>("cierre");
  QTest::addColumn<QString>("mensaje");  // told instead of showing the calendar
  QTest::addColumn<bool>("timer");       // the list's timer once the calendar has closed
  QTest::newRow("Salir") << "salir" << QString() << true;
  QTest::newRow("botón de cerrar") << "cerrar" << QString() << true;
  // The text comes from the program's own function, so rewording the message does not break this
  // row. The calendar never opens, and the timer must be running at the end as if nothing had been
  // pressed.
  QTest::newRow("sin permiso") << "permiso" << tv::MensajeSinAutorizacion() << true;
  // The list closed under the calendar stays stopped.
  QTest::newRow("lista cerrada") << "lista" << QString() << false;
}

// "Semana" stops the list's refresh while the month calendar is open, however it closes.
void TstListaEspera::calendarioDetieneElTimer() {
  QFETCH(QString, cierre);
  QFETCH(QString, mensaje);
  QFETCH(bool, timer);
  BaseDePrueba base;
  preparaRed(base);
  if (cierre == "permiso")
    prueba::ejecutaPrueba(
        QStringLiteral("DELETE FROM permisos WHERE login = 'secretaria@demo.cl' AND "
                       "nombre_formulario = 'FRagendaSemanal'"));
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  QVERIFY(w->Timer1->Enabled());
  ModalesGuionados modales;
  bool detenido = false;
  // Registers what to do when the calendar opens, in place of a user. The timer is read inside,
  // since once BOsemana_Click returns the calendar has closed and the stop can no longer be seen.
  modales.al(QStringLiteral("FRagendaSemanal"), [&](QDialog* d) {
    detenido = !w->Timer1->Enabled();
    if (cierre == "salir") {
      d->findChild<QPushButton*>(QStringLiteral("BOsalir"))->click();
    } else {
      // The list is closed while its calendar is still open. When the calendar returns, control
      // comes back to a list already unloaded, and starting its timer again would refresh a closed
      // window.
      if (cierre == "lista") w->BOsalir_Click();
      d->reject();  // what the title bar's close button does
    }
    return int(QDialog::Rejected);
  });
  w->BOsemana_Click();
  QCOMPARE(dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
  QCOMPARE(modales.abiertas(),
           mensaje.isEmpty() ? QStringList{QStringLiteral("FRagendaSemanal")} : QStringList());
  // detenido is set only by the handler, so it stays false when the calendar was refused; the
  // expected value follows from whether a message was due.
  QCOMPARE(detenido, mensaje.isEmpty());
  QCOMPARE(w->Timer1->Enabled(), timer);
}

void TstListaEspera::horasLibresYAusencia() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(segundoProfesional(), kLunes, QStringLiteral("10:00"), QStringLiteral("ANA"), 1);
  // The earlier hour has the later notice: 10:30 was announced on 20 February by the secretary,
  // 10:00 on the 21st by the administrator. Choosing by hour would name the wrong person in the
  // label.
  prueba::ejecutaPrueba(
      QStringLiteral(
          "INSERT INTO ausencias (codigo_centro, codigo_profesional, fecha_agenda, hora, "
          "login_aviso, "
          "fecha_aviso) VALUES (?, ?, '2025-03-03', '10:30', 'secretaria@demo.cl', '2025-02-20'), "
          "(?, ?, '2025-03-03', '10:00', 'admin@demo.cl', '2025-02-21')"),
      {centroDemo(), segundoProfesional(), centroDemo(), segundoProfesional()});
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  // Alicia (first): 10:00 is taken, 10:30 free; absence announced by the secretary first.
  QCOMPARE(horasDe(w), QStringList{QStringLiteral("10:30")});
  QVERIFY(w->COhoras->isEnabled());
  // No hour is chosen in advance, so the user must pick one and cannot book the first free hour by
  // oversight.
  QCOMPARE(w->COhoras->currentIndex(), -1);
  QVERIFY(!w->LBausencia->isHidden());
  QCOMPARE(w->LBausencia->text(),
           QStringLiteral("Prestador c/ausencia, informa:MARÍA GONZÁLEZ ROJAS"));
  // Juan: his Monday hours, no absence.
  w->COdoctor->setCurrentIndex(1);
  w->COdoctor_Foco();
  QCOMPARE(horasDe(w).first(), QStringLiteral("08:30"));
  QCOMPARE(horasDe(w).last(), QStringLiteral("18:30"));
  QVERIFY(w->LBausencia->isHidden());
  // The other reservations book her last hour: nothing free, the combo disabled.
  w->COdoctor->setCurrentIndex(0);
  reserva(segundoProfesional(), kLunes, QStringLiteral("10:30"), QStringLiteral("BETO"), 1);
  w->BOrefresh_Click();
  QCOMPARE(w->COhoras->count(), 0);
  QVERIFY(!w->COhoras->isEnabled());
  // Choosing an hour enables "Grabar".
  w->BOok->setEnabled(false);
  QFocusEvent dentro(QEvent::FocusIn);
  QApplication::sendEvent(w->COhoras, &dentro);
  QVERIFY(w->BOok->isEnabled());
}

void TstListaEspera::notaDelDia() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  QCOMPARE(w->TXnota->text(), QString());
  w->TXnota->setText(QStringLiteral("Llega tarde; ojo con 'comillas'"));
  w->BOgrabaNotas_Click();
  w->TXnota->setText(QStringLiteral("Segunda nota"));
  w->BOgrabaNotas_Click();
  // Two saves for the same professional and day leave one row: the second replaces the first.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM notas_agenda")), 1);
  // Login, centre and date of saving are joined into one text and compared at once. In SQL, ||
  // with a NULL gives NULL, so a missing part fails the comparison too.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT login || '|' || rdacds_id || '|' || "
                                               "fecha_grabacion FROM notas_agenda WHERE "
                                               "codigo_profesional = ? AND fecha = '2025-03-03'"),
                                {segundoProfesional()})
               .toString(),
           QStringLiteral("secretaria@demo.cl|%1|%2")
               .arg(centroDemo())
               .arg(QDate::currentDate().toString(Qt::ISODate)));
  // The note belongs to the professional and the day: another professional has none, and
  // coming back shows it again; a quote is kept as typed.
  w->TXnota->setText(QStringLiteral("Llega tarde; ojo con 'comillas'"));
  w->BOgrabaNotas_Click();
  w->COdoctor->setCurrentIndex(1);
  w->COdoctor_Foco();
  QCOMPARE(w->TXnota->text(), QString());
  w->COdoctor->setCurrentIndex(0);
  // Called directly instead of the focus handler: filling the hours must by itself bring the note
  // of the professional now chosen.
  w->LlenaHoras();
  QCOMPARE(w->TXnota->text(), QStringLiteral("Llega tarde; ojo con 'comillas'"));
  QCOMPARE(dialogos.textos(), QStringList());
}

void TstListaEspera::editaAgendaConPacienteSinGrabar() {
  BaseDePrueba base;
  preparaRed(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"), kLunes);
  ModalesGuionados modales;
  // A name in the patient field with nothing saved counts as a booking under way, so opening the
  // agenda is refused with a message; once the field is empty the same button opens it.
  w->TXpaciente->setText(QStringLiteral("ANA"));
  w->BOagenda_Click();
  QVERIFY(modales.abiertas().isEmpty());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "TIENE UN PACIENTE SIN GRABAR, DEBE DECIDIR SI LO GRABA O ELIMINA LA RESERVA")});
  w->TXpaciente->clear();
  w->BOagenda_Click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRagendaMedica")});
  // "Aplicar" of the zoom stores it and closes the list.
  dialogos.limpia();
  w->CBzoom->setCurrentText(QStringLiteral("90"));
  // Applying the zoom unloads the list, so w is not used after this line; the result is read from
  // the loaded windows and the table, where the value belongs to a user and a form.
  w->BOestablecerZoom_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Para que el cambio tenga efecto debes volver a ingresar al formulario.")});
  QVERIFY(!plat::Ventanas::cargada<FRlistaEspera>());
  QCOMPARE(cuenta(QStringLiteral("SELECT zoom_valor FROM zoom_usuario WHERE login = "
                                 "'secretaria@demo.cl' AND nombre_formulario = 'FRlistaEspera'")),
           90);
}

// Supplies main with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstListaEspera)
#include "tst_listaespera.moc"
