/*
 * Drives the program's main window against a test database and checks three of its panels: the
 * doctor's indicators of the day, the yearly attendance charts and the storage totals. Each test
 * creates its own database, and entra loads the demo network into it, fills the session's
 * parameters, logs in through the window's own controls and returns the window. The tests then
 * change rows by SQL, set off a new reading through a control or a method, and compare what the
 * labels, grid and charts show. Later steps of a test build on the rows and figures of earlier
 * ones, so their order counts.
 */
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

const QString kMedico = QStringLiteral("medico@demo.cl");

// Takes the address the login opens in a browser.
class Navegador : public QObject {
  Q_OBJECT
 public slots:
  // Discards the URL, so no real browser starts during the run. setUrlHandler finds this slot by
  // its name as a string, so renaming it breaks the link without a compile error.
  void abre(const QUrl&) {}
};

// What a chart draws: its title, the labels of its bars and their values.
struct Serie {
  QString titulo;
  // Both lists stay empty when the chart has no single bar series, which is how the tests
  // recognise a chart with nothing drawn.
  QStringList etiquetas;
  QList<qreal> valores;
};

// Returns the title alone unless the chart holds exactly one bar series with exactly one set. A
// test that expects twelve values then fails on empty lists instead of reading the wrong series.
Serie serie(QChartView* v) {
  Serie s;
  s.titulo = v->chart()->title();
  const auto series = v->chart()->series();
  if (series.size() != 1) return s;
  auto* barras = qobject_cast<QBarSeries*>(series.first());
  if (!barras || barras->count() != 1) return s;
  const QBarSet* set = barras->barSets().first();
  for (int i = 0; i < set->count(); ++i) s.valores << set->at(i);
  const auto ejes = barras->attachedAxes();
  // An axis that is not a category axis fails the cast and is skipped, so the order in which the
  // axes were attached does not matter.
  for (QAbstractAxis* e : ejes)
    if (auto* categorias = qobject_cast<QBarCategoryAxis*>(e))
      s.etiquetas = categorias->categories();
  return s;
}

// Expands pairs of month and count into the twelve values of a year's chart: {{1, 1}, {3, 1}}
// gives 1 at index 0, 1 at index 2 and 0 elsewhere. Months run from 1 to 12; another number would
// index outside the list.
QList<qreal> meses(std::initializer_list<std::pair<int, qreal>> valores) {
  QList<qreal> r(12, 0);
  for (auto [mes, v] : valores) r[mes - 1] = v;
  return r;
}

const QStringList kMeses{"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                         "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};

}  // namespace

class TstPaneles : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void indicadoresDelDia();
  void indicadoresSoloParaMedico();
  void dashboard();
  void espacioUsado();

 private:
  tv::FRmenu* entra(BaseDePrueba& base, const QString& login, const QString& clave);
  int codigoMedico(BaseDePrueba& base);
  // Lives as long as the test object because XDG_DATA_HOME points inside it for the whole run; the
  // directory is deleted when the object is destroyed.
  QTemporaryDir datos_;
  // A member and not a local, since the handler registered in initTestCase is called later, during
  // the logins.
  Navegador navegador_;
};

void TstPaneles::initTestCase() {
  // Set before any test opens a window, so that paths resolved through this variable fall in the
  // temporary directory and not in the home of whoever runs the tests.
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  // Only https is diverted; an address with another scheme would still go to the system's handler.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador_, "abre");
}

void TstPaneles::init() { reiniciaPrograma(); }

// Logs in as a user would: network, user name and password are typed and the button is clicked.
// The demo data, the settings and the session's parameters have to be in place before that click.
// The panels are filled by answers that arrive afterwards, so a caller can check them only once
// this has returned.
tv::FRmenu* TstPaneles::entra(BaseDePrueba& base, const QString& login, const QString& clave) {
  cargaRedDemo(base);
  base.escribeAjustesDelPrograma();
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  // Read through the program's own database layer and not through base, so this also needs the
  // demo network already loaded.
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  m->TXrda->setText(QStringLiteral("Red Demo"));
  m->txtUserName->setText(login);
  m->txtPassword->setText(clave);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->BOcentro->click();
  return m;
}

// Looks the code up by e-mail instead of fixing a number, so the tests do not depend on the order
// in which the demo data gave out its codes.
int TstPaneles::codigoMedico(BaseDePrueba& base) {
  return base
      .valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                            "email_profesional = 'medico@demo.cl'"))
      .toInt();
}

// Monday 10-03-2031: the demo doctor works 08:30-12:30 and 15:00-19:00 on Mondays and
// Wednesdays (the latest ends of his week), shorter on the other weekdays.
void TstPaneles::indicadoresDelDia() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kMedico, QStringLiteral("Medico.2026"));
  // A dialog shown during the login leaves its text here; the joined texts are printed so that a
  // failure says which one appeared.
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QVERIFY(!m->FrameIndicadores->isHidden());
  QCOMPARE(m->FrameIndicadores->title(), QStringLiteral("Tus Indicadores del día:"));
  // As a child of the frame, the date field is hidden and shown together with it.
  QCOMPARE(m->TXfechaIndicadores->parentWidget(), m->FrameIndicadores);

  const int medico = codigoMedico(base);
  const int centro = base.valor(QStringLiteral("SELECT codigo_centro FROM centros_de_salud WHERE "
                                               "nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
                         .toInt();
  // Creates the doctor's hours for March 2031. The 08:30 hour moved further down has to exist by
  // then.
  base.sql(QStringLiteral("SELECT sp_creahorasmedicas(3, 2031, ?, ?)"), {centro, medico});
  // The day must lie in the future: after the tick puts today's date back, the booking made on it
  // is still expected to be the next one outside the schedule.
  const QDate dia(2031, 3, 10);
  // Two overbooking hours added by hand, one inside the afternoon and one after it; the
  // late one is booked. One hour of the day is moved by hand, within the morning.
  for (const char* hora : {"16:05", "20:00"})
    base.sql(QStringLiteral("SELECT sp_grabasobrecupo(?, ?, ?, ?::time, 'secretaria@demo.cl')"),
             {centro, medico, dia, QString::fromLatin1(hora)});
  base.sql(QStringLiteral("SELECT sp_actualiza_una_hora2(id, '08:35', 'secretaria@demo.cl') "
                          "FROM horas_medicas WHERE codigo_profesional = ? AND fecha_agenda = ? "
                          "AND hora_medica = '08:30'"),
           {medico, dia});
  const QString reserva = QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "nombre_paciente, tipo_paciente, codigo_estado, motivo) VALUES (?, ?, ?, ?::time, ?, ?, ?, "
      "?)");
  // Inside the schedule, and an absence entry before it: neither counts as outside.
  base.sql(reserva, {centro, medico, dia, "08:50", "ROSA CASTILLO NUÑEZ", "PACIENTE REGISTRADO", 1,
                     "Consulta médica"});
  // 07:00 comes before the 08:30 start, so by its hour alone it would be outside the schedule;
  // being an absence is what keeps it out of rows 3 to 5.
  base.sql(reserva,
           {centro, medico, dia, "07:00", "AUSENCIA", "AUSENCIA", 9, "Ausencia del profesional"});
  // At 20:00, past the 19:00 end, this booking supplies the date, hour and reason expected in rows
  // 3 to 5 and the single reserved overbooking in row 9.
  base.sql(reserva, {centro, medico, dia, "20:00", "PEDRO SILVA MORALES", "PACIENTE REGISTRADO", 1,
                     "Control post operatorio"});

  // No refresh is called after this: the grid is compared straight away, so the change of date has
  // to refill it by itself.
  m->TXfechaIndicadores->setDate(dia);  // the user picks the day
  plat::FlexGrid* g = m->FGHindicadores;
  QCOMPARE(g->Rows(), 13);
  QCOMPARE(g->Cols(), 3);
  // Column 0 has no width, so the user sees columns 1 and 2, the ones compared below.
  QCOMPARE(g->ColWidth(0), 0);
  QVERIFY(qAbs(g->ColWidth(1) - 2500) < 30);
  QVERIFY(qAbs(g->ColWidth(2) - 1500) < 30);
  // One pair for each grid row, with the heading at 0 and a blank row at 12; texts must match
  // exactly, double space included. Monday and Wednesday both add up to 8 hours (4 + 4) and Monday
  // is the expected answer. The two hours added by hand give 2 overbookings and 2 inserted hours,
  // the 20:00 booking gives 1 reserved, and the move from 08:30 to 08:35 gives 1 modified.
  const QList<QStringList> esperado{{"Nombre del indicador", "Valor"},
                                    {"Jornada mas larga por horario", "LUNES"},
                                    {"Última hora larga por horario", "19:00"},
                                    {"Próxima reserva fuera de horario", "10-03-2031"},
                                    {"Hora de reserva fuera de horario", "20:00"},
                                    {"Obs. de reserva fuera de horario", "Control post operatorio"},
                                    {"Próxima fecha fuera de horario", "10-03-2031"},
                                    {"Hora fuera de horario", "20:00"},
                                    {"Sobrecupos del día total", "2"},
                                    {"Sobrecupos del día reservados", "1"},
                                    {"Horas insertadas  para el día", "2"},
                                    {"Horas modificadas para el día", "1"},
                                    {"", ""}};
  for (int f = 0; f < 13; ++f) {
    QCOMPARE(g->texto(f, 1), esperado[f][0]);
    QCOMPARE(g->texto(f, 2), esperado[f][1]);
  }
  QCOMPARE(g->item(3, 2)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));

  // The next day: nothing outside the schedule from then on, no overbooking.
  m->TXfechaIndicadores->setDate(dia.addDays(1));
  // Still Monday although the chosen day is a Tuesday: this row comes from the weekly schedule,
  // not from the date.
  QCOMPARE(g->texto(1, 2), QStringLiteral("LUNES"));
  QCOMPARE(g->texto(3, 2), QString());
  QCOMPARE(g->texto(7, 2), QString());
  QCOMPARE(g->texto(8, 2), QStringLiteral("0"));
  QCOMPARE(g->texto(11, 2), QStringLiteral("0"));

  // The tick puts the day back to today.
  m->Timer1_Timer();
  QCOMPARE(m->TXfechaIndicadores->date(), QDate::currentDate());
  QCOMPARE(g->texto(3, 2), QStringLiteral("10-03-2031"));

  // An empty professional code asks for the professional 0, who has nothing.
  m->LBcodigoProfesional->clear();
  m->LlenaIndicadores();
  // The names remain when there is no data; a text indicator goes blank and a count shows 0.
  QCOMPARE(g->texto(1, 1), QStringLiteral("Jornada mas larga por horario"));
  QCOMPARE(g->texto(1, 2), QString());
  QCOMPARE(g->texto(8, 2), QStringLiteral("0"));
  QVERIFY(dialogos.textos().isEmpty());
}

// Logs in twice, as a secretary and as a doctor. The inner block ends the first database before
// the program is reset, so the second login shares nothing with it.
void TstPaneles::indicadoresSoloParaMedico() {
  {
    BaseDePrueba base;
    DialogosGuionados dialogos;
    auto* m = entra(base, QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026"));
    QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SECRETARIA"));
    QVERIFY(m->FrameIndicadores->isHidden());
    QCOMPARE(m->FGHindicadores->texto(1, 1), QString());  // nothing was read
  }
  // init runs once for the whole test function, so the second login needs its own reset.
  reiniciaPrograma();
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kMedico, QStringLiteral("Medico.2026"));
  QVERIFY(!m->FrameIndicadores->isHidden());
  // A window opened with another level: the next tick hides the frame and reads nothing.
  m->FGHindicadores->setTexto(1, 2, QStringLiteral("sin tocar"));
  // Only the session changes, while the window stays the one the doctor opened; the frame can hide
  // only if the level is looked at again on the tick.
  tv::sesion().ingreso.gNivelUsuario = QStringLiteral("SUPERUSUARIO");
  m->Timer1_Timer();
  QVERIFY(m->FrameIndicadores->isHidden());
  // The marker would have been overwritten by LUNES or a blank if the indicators had been read.
  QCOMPARE(m->FGHindicadores->texto(1, 2), QStringLiteral("sin tocar"));
  // A change of date is the other way to set off a reading, so it has to respect the level too.
  m->TXfechaIndicadores->setDate(QDate(2031, 3, 10));
  QVERIFY(m->FrameIndicadores->isHidden());
  QCOMPARE(m->FGHindicadores->texto(1, 2), QStringLiteral("sin tocar"));
}

void TstPaneles::dashboard() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kMedico, QStringLiteral("Medico.2026"));
  QVERIFY(!m->CHdashboard->isChecked());
  QVERIFY(m->FrameDashBoard->isHidden());
  // Removes the demo consultations, so that the counts come only from the rows this test adds.
  base.sql(QStringLiteral("DELETE FROM consultas_paciente"));

  // Without attentions: twelve zeros a year, no payment form, only the current year offered.
  const int ano = QDate::currentDate().year();
  m->CHdashboard->setChecked(true);
  QVERIFY(!m->FrameDashBoard->isHidden());
  QCOMPARE(m->LBano->text(), QString::number(ano));
  // The member is written without the ñ and the object name with it; a lookup by object name has
  // to use the second form.
  QCOMPARE(m->CBanos->objectName(), QStringLiteral("CBaños"));
  QCOMPARE(m->CBanos->count(), 1);
  QCOMPARE(m->CBanos->currentText(), QString::number(ano));
  for (QChartView* v :
       {m->GRatencionesAnoActual, m->GRatencionesAnoAnterior, m->GRatencionesAnoAntepenultimo}) {
    QVERIFY(!v->isHidden());
    QCOMPARE(v->chart()->animationOptions(), QChart::NoAnimation);
    const Serie s = serie(v);
    QCOMPARE(s.etiquetas, kMeses);
    QCOMPARE(s.valores, QList<qreal>(12, 0));
  }
  QCOMPARE(serie(m->GRatencionesAnoAnterior).titulo,
           QStringLiteral("Atenciones año %1").arg(ano - 1));
  QCOMPARE(serie(m->GRatencionesXprevisionAnoActual).etiquetas, QStringList());
  // The space at the end belongs to the title and is compared with it.
  QCOMPARE(serie(m->GRatencionesXprevisionAnoActual).titulo,
           QStringLiteral("Atenciones por forma de pago "));

  // Attentions of the demo patients: PEDRO pays FONASA, ROSA ISAPRE, MARÍA PARTICULAR.
  const QString consulta = QStringLiteral(
      "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional) "
      "SELECT f.ficha_paciente, make_timestamp(?, ?, ?, 10, 0, 0), p.codigo_profesional "
      "FROM ficha_paciente f, profesionales p WHERE f.rut_paciente = ? "
      "AND p.email_profesional = 'medico@demo.cl'");
  // The insert takes its row from a SELECT on rut_paciente, so a number that matches no demo
  // patient would add nothing and raise no error.
  const int pedro = 9876543, rosa = 14222333, maria = 11222333;
  // What will be counted: January has two attentions until the one on the 20th passes to
  // professional 0, leaving 1; March has 1, last December 3, and June two years back 1. The one
  // five years back appears in no year chart, only in the list of years and in the payment-form
  // chart.
  base.sql(consulta, {ano, 1, 5, pedro});
  base.sql(consulta, {ano, 1, 20, pedro});
  base.sql(consulta, {ano, 3, 2, rosa});
  for (int d = 1; d <= 3; ++d) base.sql(consulta, {ano - 1, 12, d, maria});
  base.sql(consulta, {ano - 2, 6, 9, rosa});
  base.sql(consulta, {ano - 5, 2, 1, maria});
  // Another professional's attention is not his.
  base.sql(QStringLiteral("UPDATE consultas_paciente SET codigo_profesional = 0 WHERE "
                          "fecha_consulta = make_timestamp(?, 1, 20, 10, 0, 0)"),
           {ano});

  // Unticking hides without reading; ticking reads everything again.
  m->CHdashboard->setChecked(false);
  QVERIFY(m->FrameDashBoard->isHidden());
  QCOMPARE(serie(m->GRatencionesAnoActual).valores, QList<qreal>(12, 0));
  m->CHdashboard->setChecked(true);
  QVERIFY(!m->FrameDashBoard->isHidden());
  QStringList anos;
  for (int i = 0; i < m->CBanos->count(); ++i) anos << m->CBanos->itemText(i);
  // The current year comes twice, once as the entry that is offered even without attentions and
  // once as a year that has them. The rest run from newest to oldest, which puts ano - 5 at index
  // 4.
  QCOMPARE(anos, (QStringList{QString::number(ano), QString::number(ano), QString::number(ano - 1),
                              QString::number(ano - 2), QString::number(ano - 5)}));
  QCOMPARE(serie(m->GRatencionesAnoActual).titulo, QStringLiteral("Atenciones año %1").arg(ano));
  QCOMPARE(serie(m->GRatencionesAnoActual).valores, meses({{1, 1}, {3, 1}}));
  QCOMPARE(serie(m->GRatencionesAnoAnterior).valores, meses({{12, 3}}));
  QCOMPARE(serie(m->GRatencionesAnoAntepenultimo).titulo,
           QStringLiteral("Atenciones año %1").arg(ano - 2));
  QCOMPARE(serie(m->GRatencionesAnoAntepenultimo).valores, meses({{6, 1}}));
  Serie pago = serie(m->GRatencionesXprevisionAnoActual);
  // One attention each from PEDRO and ROSA; MARÍA has none this year, so PARTICULAR is missing and
  // not drawn as 0.
  QCOMPARE(pago.etiquetas, (QStringList{"FONASA", "ISAPRE"}));
  QCOMPARE(pago.valores, (QList<qreal>{1, 1}));

  // An older year changes only the payment-form chart, whose title names no year.
  m->CBanos->setCurrentIndex(4);  // as the user's choice leaves it
  // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test has
  // to emit it.
  emit m->CBanos->activated(4);
  QCOMPARE(m->anoElegido, ano - 5);
  pago = serie(m->GRatencionesXprevisionAnoActual);
  QCOMPARE(pago.etiquetas, QStringList{"PARTICULAR"});
  QCOMPARE(pago.valores, QList<qreal>{1});
  QCOMPARE(pago.titulo, QStringLiteral("Atenciones por forma de pago "));
  QCOMPARE(serie(m->GRatencionesAnoActual).valores, meses({{1, 1}, {3, 1}}));

  // Thirteen payment forms in the year: twelve are drawn. The colour-profile window's call
  // reads again and goes back to the current year.
  base.sql(
      QStringLiteral(
          "WITH formas AS (INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre) "
          "  SELECT 'medico@demo.cl', 'FORMA ' || lpad(n::text, 2, '0') FROM generate_series(1, "
          "13) n "
          "  RETURNING id, setfdp_nombre), "
          "fichas AS (INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
          "  nombre_paciente, codigo_prevision) "
          "  SELECT 'Red Demo', 30000000 + id, '0', setfdp_nombre, id FROM formas "
          "  RETURNING ficha_paciente) "
          "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional) "
          "SELECT ficha_paciente, make_timestamp(?, 5, 5, 9, 0, 0), ? FROM fichas"),
      {ano, codigoMedico(base)});
  m->DashBoard();
  QCOMPARE(m->anoElegido, ano);
  pago = serie(m->GRatencionesXprevisionAnoActual);
  // With FONASA and ISAPRE from before, the year now holds fifteen payment forms, and the chart
  // stops at twelve.
  QCOMPARE(pago.etiquetas.size(), 12);
  QCOMPARE(pago.valores.size(), 12);
  // The limit belongs to the payment-form chart alone: May still counts all 13 attentions.
  QCOMPARE(serie(m->GRatencionesAnoActual).valores, meses({{1, 1}, {3, 1}, {5, 13}}));
  QVERIFY(dialogos.textos().isEmpty());
}

void TstPaneles::espacioUsado() {
  BaseDePrueba base;
  DialogosGuionados dialogos;
  auto* m = entra(base, kMedico, QStringLiteral("Medico.2026"));
  QCOMPARE(m->FrameEspacio->title(), QStringLiteral("Uso de almacenamiento:"));
  QVERIFY(!m->FrameEspacio->isHidden());
  // At login: no files yet, the demo doctor's records, consultations and login.
  QCOMPARE(m->LBbytesImagenes->text(), QStringLiteral("0 Bytes"));
  QCOMPARE(m->LBbytesPDFs->text(), QStringLiteral("0 Bytes"));
  QCOMPARE(m->LBbytesRespaldos->text(), QStringLiteral("0 Bytes"));
  // chopped(6) takes off the space and the word Bytes. The database share depends on the stored
  // rows, so it is read from the label and carried into the later sums instead of being fixed.
  const qint64 alEntrar = m->LBbytesFichas->text().chopped(6).toLongLong();
  QVERIFY(alEntrar > 0);
  QCOMPARE(m->LBespacioUsado->text(), QStringLiteral("%1 Bytes").arg(alEntrar));

  // Generated backups are tied to the user's number, while images and PDFs are tied to the login.
  const int usuId = m->LBusuID->text().toInt();
  // 1000 + 2500 = 3500: the login counts whatever its case, and the 9999 belong to someone else.
  base.sql(
      QStringLiteral("INSERT INTO detalle_imagenes (login, largo) VALUES ('medico@demo.cl', 1000), "
                     "('MEDICO@demo.cl', 2500), ('secretaria@demo.cl', 9999)"));
  base.sql(
      QStringLiteral("INSERT INTO detalle_pdfs (login, largo) VALUES ('medico@demo.cl', "
                     "4000), ('admin@demo.cl', 8888)"));
  // Only the 7000 count: the 3000 are marked as deleted and the 5000 carry another user's number.
  base.sql(QStringLiteral("INSERT INTO fichas_generadas (usu_id, ficgen_bytes, ficgen_borrado) "
                          "VALUES (?, 7000, 0), (?, 3000, 1), (?, 5000, 0)"),
           {usuId, usuId, usuId + 1000});
  m->BOrecalcularEspacio->click();
  QCOMPARE(m->LBbytesImagenes->text(), QStringLiteral("3500 Bytes"));
  QCOMPARE(m->LBbytesPDFs->text(), QStringLiteral("4000 Bytes"));
  QCOMPARE(m->LBbytesRespaldos->text(), QStringLiteral("7000 Bytes"));
  // The login's own log entry, written after the login measured, now counts too.
  const qint64 fichas = m->LBbytesFichas->text().chopped(6).toLongLong();
  QVERIFY(fichas > alEntrar);
  // 14500 is 3500 of images, 4000 of PDFs and 7000 of backups.
  QCOMPARE(m->LBespacioUsado->text(), QStringLiteral("%1 Bytes").arg(14500 + fichas));
  QCOMPARE(m->LBusadoEnGB->text(), QStringLiteral("(0 GB)"));

  // 1,610,612,736 bytes in all are 1.5 GB; the database figure is past 32 bits on its own.
  base.sql(QStringLiteral("INSERT INTO detalle_imagenes (login, largo) VALUES (?, ?)"),
           {kMedico, qint64(1610612736) - 14500 - fichas});
  m->BOrecalcularEspacio->click();
  // 1610612736 is 1.5 × 1024 × 1024 × 1024. The row just added was sized as that figure less the
  // 14500 and the database share already counted, so the sum lands exactly on it.
  QCOMPARE(m->LBespacioUsado->text(), QStringLiteral("1610612736 Bytes"));
  QCOMPARE(m->LBusadoEnGB->text(), QStringLiteral("(1.5 GB)"));

  // A backup marked deleted stops counting; without consultations or logins the database
  // share is 0.
  base.sql(QStringLiteral("UPDATE fichas_generadas SET ficgen_borrado = 1"));
  base.sql(QStringLiteral("DELETE FROM consultas_paciente"));
  base.sql(QStringLiteral("DELETE FROM log_login"));
  m->CalculaEspacioUsado();
  QCOMPARE(m->LBbytesRespaldos->text(), QStringLiteral("0 Bytes"));
  QCOMPARE(m->LBbytesFichas->text(), QStringLiteral("0 Bytes"));
  // What remains is the large image added last plus the first 3500 of images and 4000 of PDFs; the
  // 7000 of backups and the database share are gone.
  QCOMPARE(m->LBespacioUsado->text(),
           QStringLiteral("%1 Bytes").arg(qint64(1610612736) - 14500 - fichas + 3500 + 4000));
  QVERIFY(dialogos.textos().isEmpty());
}

// Creates the QApplication that the window and its charts need. The moc file is included after it
// because the Q_OBJECT classes are declared in this source and not in a header.
QTEST_MAIN(TstPaneles)
#include "tst_paneles.moc"
