// Absences over free and booked hours from the waiting list, and the month calendar of free
// and reserved hours, with the hand-off of the list's refresh timer.
#include <QtTest>

#include "agenda/AusenciasBD.h"
#include "agenda/FRagendaSemanal.h"
#include "agenda/FRausencias.h"
#include "comunes/Colores.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "waitlist/FRlistaEspera.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRagendaSemanal;
using tv::FRausencias;
using tv::FRlistaEspera;

namespace {

const QDate kLunes(2025, 3, 3);  // the demo doctor: 12 morning and 8 afternoon hours
const QString kCrLf = QStringLiteral("\r\n");

// The demo network with March 2025 made for the demo doctor.
void preparaRed(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemoSinLaListaDeHoy(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
}

QStringList columna(plat::FlexGrid* g, int c) {
  QStringList r;
  for (int f = 1; f < g->Rows(); ++f) r << g->texto(f, c);
  return r;
}

int filaDeHora(FRausencias* w, const QString& hora) {
  for (int f = 1; f < w->FGhoras->Rows(); ++f)
    if (w->FGhoras->texto(f, FRausencias::colHora) == hora) return f;
  return -1;
}

}  // namespace

class TstAusencias : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void ausenciaSobreHorasLibresYReservadas();
  void loteTodoONada();
  void loteDecideAlGrabar();
  void diasDelMes_data();
  void diasDelMes();
  void calendarioDelMes();
  void calendarioSinHorasReanudaElTimer();
};

void TstAusencias::ausenciaSobreHorasLibresYReservadas() {
  BaseDePrueba base;
  preparaRed(base);
  const int ana = reservaConPaciente(kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"));
  reservaConPaciente(kLunes, QStringLiteral("08:50"), QStringLiteral("BETO"));
  DialogosGuionados dialogos;
  FRlistaEspera* lista = abreListaDeEspera(kLunes);
  QCOMPARE(columna(lista->FGHconsultas, FRlistaEspera::colNombre), (QStringList{"ANA", "BETO"}));

  ModalesGuionados modales;
  bool visto = false;
  modales.al(QStringLiteral("FRausencias"), [&](QDialog* d) -> int {
    auto* w = static_cast<FRausencias*>(d);
    visto = true;
    // Opening: no period or type chosen, dates today, empty grid; the list keeps refreshing.
    [&] {
      QVERIFY2(lista->Timer1->Enabled(), "the list's timer keeps running");
      QCOMPARE(w->windowTitle(), QStringLiteral("Declaración de ausencia del profesional:"));
      QVERIFY(!w->OPunaFecha->isChecked() && !w->OPrangoFechas->isChecked());
      QVERIFY(w->FrameFecha->isHidden() && w->FrameRango->isHidden());
      QVERIFY(!w->FrameDia->isEnabled() && !w->FrameTipo->isEnabled());
      QCOMPARE(w->TXfecDesde->date(), QDate::currentDate());
      QCOMPARE(w->CBdias->count(), 8);
      QCOMPARE(w->CBdias->itemText(3), QStringLiteral("MIERCOLES"));
      QCOMPARE(w->FGhoras->Rows(), 1);
      QCOMPARE(w->FGhoras->Cols(), 9);
      QCOMPARE(w->FGhoras->texto(0, 8), QStringLiteral("Dejar Ausente"));

      // "Una fecha", then the list's Monday: no type chosen yet, so both kinds are offered.
      w->OPunaFecha->setChecked(true);
      QVERIFY(!w->FrameFecha->isHidden() && w->FrameDia->isHidden());
      w->TXfecha->setDate(kLunes);
      QVERIFY(w->OPdisponiblesYreservadas->isChecked());
      QCOMPARE(w->tipoDeHora(), QStringLiteral("DYR"));
      QCOMPARE(w->LBcentrosC->text(), QString::number(centroDemo()));
      QCOMPARE(w->LBdoctorC->text(), QString::number(codigoDemo()));
      QCOMPARE(w->LBdoctor->text(), QStringLiteral("JUAN PÉREZ SOTO"));
      QCOMPARE(w->LBfecha->text(), QStringLiteral("03-03-2025"));
      QCOMPARE(w->FGhoras->Rows(), 21);
      QCOMPARE(columna(w->FGhoras, 8), QStringList(20, QStringLiteral("Sí")));
      QCOMPARE(w->FGhoras->texto(1, 0), QStringLiteral("1"));
      QCOMPARE(w->FGhoras->texto(20, 0), QStringLiteral("20"));
      // The booked hours list the patients to tell, with their e-mail and reservation.
      const int f = filaDeHora(w, QStringLiteral("08:30"));
      QCOMPARE(w->FGhoras->texto(f, 1), QStringLiteral("2025-03-03"));
      QCOMPARE(w->FGhoras->texto(f, 3), QStringLiteral("LUNES"));
      QCOMPARE(w->FGhoras->texto(f, 4), QStringLiteral("ANA"));
      QCOMPARE(w->FGhoras->texto(f, 5), QStringLiteral("ana@correo.cl"));
      QCOMPARE(w->FGhoras->texto(f, 6), QStringLiteral("HORA RESERVADA"));
      QCOMPARE(w->FGhoras->texto(f, 7), QString::number(ana));
      const int libre = filaDeHora(w, QStringLiteral("09:10"));
      QCOMPARE(w->FGhoras->texto(libre, 4), QString());
      QCOMPARE(w->FGhoras->texto(libre, 7), QStringLiteral("0"));

      // Each type, and a weekday other than the date's own (sent as it is: nothing).
      w->OPreservadas->setChecked(true);
      QCOMPARE(columna(w->FGhoras, 4), (QStringList{"ANA", "BETO"}));
      w->OPdisponibles->setChecked(true);
      QCOMPARE(w->FGhoras->Rows(), 19);
      QVERIFY(!columna(w->FGhoras, 4).contains(QStringLiteral("ANA")));
      w->CBdias->setCurrentIndex(2);
      w->BOfiltrar_Click();
      QCOMPARE(w->FGhoras->Rows(), 1);
      w->CBdias->setCurrentIndex(-1);
      w->OPdisponiblesYreservadas->setChecked(true);
      QCOMPARE(w->CBdias->currentText(), QStringLiteral("TODOS"));
      QCOMPARE(w->FGhoras->Rows(), 21);

      // A range with one weekday: the Mondays of March.
      w->OPrangoFechas->setChecked(true);
      QVERIFY(w->FrameFecha->isHidden() && !w->FrameDia->isHidden() && w->FrameDia->isEnabled());
      {
        const QSignalBlocker b(w->TXfecDesde);
        w->TXfecDesde->setDate(QDate(2025, 3, 1));
      }
      w->TXfecHasta->setDate(QDate(2025, 3, 31));
      w->CBdias->setCurrentIndex(1);
      w->BOfiltrar_Click();
      QCOMPARE(w->FGhoras->Rows(), 5 * 20 + 1);
      const QStringList dias = columna(w->FGhoras, 3);
      QCOMPARE(QSet<QString>(dias.begin(), dias.end()), QSet<QString>{QStringLiteral("LUNES")});

      // Back to Monday the 3rd; leave the booked 08:30 and the free 09:10 marked.
      w->OPunaFecha->setChecked(true);
      QCOMPARE(w->FGhoras->Rows(), 21);
      w->FGhoras_Click(3);
      QCOMPARE(w->FGhoras->texto(3, 8), QStringLiteral("No"));
      w->FGhoras_Click(3);
      QCOMPARE(w->FGhoras->texto(3, 8), QStringLiteral("Sí"));
      for (int r = 1; r < w->FGhoras->Rows(); ++r)
        if (r != filaDeHora(w, QStringLiteral("08:30")) &&
            r != filaDeHora(w, QStringLiteral("09:10")))
          w->FGhoras_Click(r);
      w->BOgrabar_Click();
      QVERIFY(w->descargado());
    }();
    return int(QDialog::Accepted);
  });
  lista->BOausencias_Click();
  QVERIFY(visto);
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRausencias")});
  QVERIFY(!plat::Ventanas::cargada<FRausencias>());
  QVERIFY(lista->Timer1->Enabled());

  // Two announcements by the secretary, today.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ausencias WHERE codigo_profesional = ? "
                                 "AND login_aviso = 'secretaria@demo.cl' AND fecha_aviso = "
                                 "current_date AND fecha_agenda = '2025-03-03' AND hora IN "
                                 "('08:30', '09:10')"),
                  {codigoDemo()}),
           2);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ausencias")), 2);
  // The reservation keeps its patient and becomes an absence entry.
  const plat::Filas r =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM lista_de_espera WHERE id = ?"), {ana});
  QCOMPARE(r.texto(QStringLiteral("nombre_paciente")), QStringLiteral("ANA"));
  QCOMPARE(r.texto(QStringLiteral("tipo_paciente")), QStringLiteral("AUSENCIA"));
  QCOMPARE(r.valor(QStringLiteral("codigo_estado")).toInt(), 9);
  QCOMPARE(r.texto(QStringLiteral("email")), QStringLiteral("ana@correo.cl"));
  QCOMPARE(r.valor(QStringLiteral("rut")).toInt(), 16111222);
  // The free hour gets a new absence entry with the fixed values.
  const plat::Filas n = BaseDeDatos::consulta(QStringLiteral(
      "SELECT * FROM lista_de_espera WHERE fecha_lista = '2025-03-03' AND hora = '09:10'"));
  QCOMPARE(n.size(), 1);
  QCOMPARE(n.valor(QStringLiteral("ficha_paciente")).toInt(), 0);
  for (const char* c : {"nombre_paciente", "tipo_paciente", "referido_por"})
    QCOMPARE(n.texto(QString::fromLatin1(c)), QStringLiteral("AUSENCIA"));
  QCOMPARE(n.valor(QStringLiteral("codigo_prevision")).toInt(), 1);
  QCOMPARE(n.valor(QStringLiteral("codigo_estado")).toInt(), 9);
  QCOMPARE(n.texto(QStringLiteral("motivo")), QStringLiteral("C"));
  QCOMPARE(n.texto(QStringLiteral("codigo_prestacion")), QStringLiteral("101001"));
  QCOMPARE(n.texto(QStringLiteral("bono")), QStringLiteral("0"));
  QCOMPARE(n.texto(QStringLiteral("fono")), QStringLiteral("."));
  QCOMPARE(n.valor(QStringLiteral("rut")).toInt(), 1);
  QCOMPARE(n.texto(QStringLiteral("vrut")), QStringLiteral("9"));
  QVERIFY(!n.texto(QStringLiteral("email")).isEmpty());
  // BETO stays booked; the list was rebuilt and shows the absences.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE codigo_estado = 9")),
           2);
  QCOMPARE(columna(lista->FGHconsultas, FRlistaEspera::colNombre),
           (QStringList{"ANA", "BETO", "AUSENCIA"}));
  QCOMPARE(columna(lista->FGHconsultas, FRlistaEspera::colCodigoEstado),
           (QStringList{"9", "1", "9"}));
  QCOMPARE(dialogos.textos(), QStringList());

  // Declared hours are not offered again, and "Procesar" with nothing marked writes nothing
  // but still refreshes the list and closes.
  ModalesGuionados otra;
  otra.al(QStringLiteral("FRausencias"), [&](QDialog* d) -> int {
    auto* w = static_cast<FRausencias*>(d);
    w->OPunaFecha->setChecked(true);
    w->TXfecha->setDate(kLunes);
    [&] {
      QCOMPARE(w->FGhoras->Rows(), 19);
      QCOMPARE(filaDeHora(w, QStringLiteral("08:30")), -1);
    }();
    for (int f = 1; f < w->FGhoras->Rows(); ++f) w->FGhoras_Click(f);
    w->BOgrabar_Click();
    return int(QDialog::Accepted);
  });
  lista->BOausencias_Click();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ausencias")), 2);
  QVERIFY(!plat::Ventanas::cargada<FRausencias>());
}

void TstAusencias::loteTodoONada() {
  BaseDePrueba base;
  preparaRed(base);
  const int ana = reservaConPaciente(kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"));
  // The third hour of the batch fails: nothing of the batch stays.
  prueba::ejecutaPrueba(QStringLiteral(
      "CREATE FUNCTION falla_prueba() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.hora = '09:30' THEN RAISE EXCEPTION 'falla'; END IF; RETURN NEW; END $$"));
  prueba::ejecutaPrueba(
      QStringLiteral("CREATE TRIGGER falla_prueba BEFORE INSERT ON ausencias FOR EACH ROW "
                     "EXECUTE FUNCTION falla_prueba()"));
  const QList<tv::AusenciasBD::Hora> horas = {
      {kLunes, QTime(8, 30), ana}, {kLunes, QTime(9, 10), 0}, {kLunes, QTime(9, 30), 0}};
  QVERIFY_THROWS_EXCEPTION(plat::ErrorPrograma, tv::AusenciasBD::GrabaAusencias(
                                                    centroDemo(), codigoDemo(), QStringLiteral("x"),
                                                    QDate::currentDate(), horas));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ausencias")), 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera")), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {ana}),
           1);
  // Without the failing hour the same batch is written whole.
  QCOMPARE(tv::AusenciasBD::GrabaAusencias(centroDemo(), codigoDemo(), QStringLiteral("x"),
                                           QDate::currentDate(), horas.mid(0, 2)),
           2);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ausencias")), 2);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE codigo_estado = 9")),
           2);
}

// An hour read as free but booked before "Procesar" has its reservation made the absence (no
// second row at that hour); a reservation deleted meanwhile leaves a free hour that gets its
// absence row; an id of another professional's reservation is never touched.
void TstAusencias::loteDecideAlGrabar() {
  BaseDePrueba base;
  preparaRed(base);
  const int tarde = reservaConPaciente(kLunes, QStringLiteral("09:10"), QStringLiteral("TARDE"));
  const int borrada =
      reservaConPaciente(kLunes, QStringLiteral("09:30"), QStringLiteral("BORRADA"));
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera WHERE id = ?"), {borrada});
  const int ajena = reservaConPaciente(kLunes, QStringLiteral("09:50"), QStringLiteral("AJENA"));
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE lista_de_espera SET codigo_profesional = codigo_profesional + 1000 "
                     "WHERE id = ?"),
      {ajena});
  tv::AusenciasBD::GrabaAusencias(
      centroDemo(), codigoDemo(), QStringLiteral("x"), QDate::currentDate(),
      {{kLunes, QTime(9, 10), 0}, {kLunes, QTime(9, 30), borrada}, {kLunes, QTime(8, 30), ajena}});
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE hora = '09:10'")), 1);
  QCOMPARE(
      cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {tarde}), 9);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE hora = '09:30' "
                                 "AND nombre_paciente = 'AUSENCIA' AND codigo_estado = 9")),
           1);
  QCOMPARE(
      cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {ajena}), 1);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE hora = '08:30' "
                                 "AND codigo_profesional = ? AND codigo_estado = 9"),
                  {codigoDemo()}),
           1);
}

void TstAusencias::diasDelMes_data() {
  QTest::addColumn<QString>("mes");
  QTest::addColumn<int>("ano");
  QTest::addColumn<int>("dias");
  QTest::newRow("febrero 2024") << "FEBRERO" << 2024 << 29;
  QTest::newRow("febrero 2000") << "FEBRERO" << 2000 << 29;
  QTest::newRow("febrero 1900") << "FEBRERO" << 1900 << 28;
  QTest::newRow("febrero 2100") << "FEBRERO" << 2100 << 28;
  QTest::newRow("febrero 2025") << "FEBRERO" << 2025 << 28;
  QTest::newRow("abril") << "ABRIL" << 2025 << 30;
  QTest::newRow("diciembre") << "DICIEMBRE" << 2025 << 31;
}

void TstAusencias::diasDelMes() {
  QFETCH(QString, mes);
  QFETCH(int, ano);
  QFETCH(int, dias);
  QCOMPARE(FRagendaSemanal::DiasDelMes(mes, ano), dias);
}

void TstAusencias::calendarioDelMes() {
  BaseDePrueba base;
  preparaRed(base);
  reservaConPaciente(kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"));
  reservaConPaciente(kLunes, QStringLiteral("15:00"), QStringLiteral("BETO"));
  DialogosGuionados dialogos;
  FRlistaEspera* lista = abreListaDeEspera(kLunes);
  QVERIFY(lista->Timer1->Enabled());

  ModalesGuionados modales;
  bool visto = false;
  modales.al(QStringLiteral("FRagendaSemanal"), [&](QDialog* d) -> int {
    auto* w = static_cast<FRagendaSemanal*>(d);
    visto = true;
    [&] {
      // "Semana" stopped the list's timer before the calendar opened.
      QVERIFY(!lista->Timer1->Enabled());
      QCOMPARE(w->windowTitle(), QStringLiteral("Agenda Semanal"));
      QCOMPARE(w->LBnombreProfesional->text(), QStringLiteral("JUAN PÉREZ SOTO"));
      QCOMPARE(w->LBnombreCentro->text(), lista->COcentros->currentText());
      QCOMPARE(w->CBmeses->currentText(), QStringLiteral("MARZO"));
      QCOMPARE(w->CBanos->itemText(0), QStringLiteral("2025"));
      QVERIFY(w->CBanos->count() >= 2);
      QCOMPARE(w->CBanos->currentText(), QStringLiteral("2025"));
      auto* g = w->FGHdias;
      QCOMPARE(g->Rows(), 7);
      QCOMPARE(g->Cols(), 8);
      QCOMPARE(g->texto(0, 1), QStringLiteral("LUNES"));
      QCOMPARE(g->texto(0, 7), QStringLiteral("DOMINGO"));
      QCOMPARE(g->ColWidth(0), 0);
      QCOMPARE(g->ColWidth(3), 1500);
      // March 2025 starts on a Saturday and reaches row 6; Saturdays and Sundays have no hours.
      QCOMPARE(g->texto(1, 5), QString());
      QCOMPARE(g->texto(1, 6), QStringLiteral("1"));
      QCOMPARE(g->texto(1, 7), QStringLiteral("2"));
      QCOMPARE(g->texto(2, 1), QStringLiteral("03") + kCrLf + kCrLf +
                                   QStringLiteral("Disponibles: 18") + kCrLf +
                                   QStringLiteral("Reservadas: 2"));
      QCOMPARE(g->texto(2, 2).left(4), QStringLiteral("04") + kCrLf);
      QVERIFY(g->texto(6, 1).startsWith(QStringLiteral("31") + kCrLf));
      QCOMPARE(g->texto(6, 2), QString());
      QCOMPARE(g->texto(5, 7), QStringLiteral("30"));
      QCOMPARE(w->FGHreservadas->Rows(), 2);

      // A day: its hours, the free ones in the window colour; the cell in the text colour.
      w->FGHdias_Click(2, 1);
      QCOMPARE(w->fechaDelDia(), kLunes);
      auto* h = w->FGHreservadas;
      QCOMPARE(h->Rows(), 21);
      QCOMPARE(h->ColWidth(0), 0);
      QVERIFY(qAbs(h->ColWidth(2) - 5500) < 15);  // pixels, read back in twips
      QCOMPARE(h->texto(1, 1), QStringLiteral("08:30"));
      QCOMPARE(h->texto(1, 2), QStringLiteral("ANA"));
      QCOMPARE(h->texto(2, 2), QStringLiteral("HORA DISPONIBLE"));
      const QColor ventana = QApplication::palette().color(QPalette::Base);
      QCOMPARE(h->item(2, 1)->background().color(), ventana);
      QVERIFY(h->item(1, 1)->background().style() == Qt::NoBrush ||
              h->item(1, 1)->background().color() != ventana || ventana == QColor(Qt::white));
      QCOMPARE(g->item(2, 1)->background().color(), tv::ColorDelPerfil(QStringLiteral("textbox")));
      QCOMPARE(g->item(1, 6)->background().color(), tv::ColorDelPerfil(QStringLiteral("flexgrid")));
      // A plain day number gives its day too; an empty cell leaves the hours as they were.
      w->FGHdias_Click(1, 6);
      QCOMPARE(w->fechaDelDia(), QDate(2025, 3, 1));
      QCOMPARE(w->FGHreservadas->Rows(), 1);
      w->FGHdias_Click(2, 1);
      w->FGHdias_Click(1, 1);
      QCOMPARE(w->FGHreservadas->Rows(), 21);
      QCOMPARE(g->item(1, 1)->background().color(), tv::ColorDelPerfil(QStringLiteral("textbox")));

      // Another month rebuilds the calendar and empties the day's hours.
      w->CBmeses->setCurrentIndex(1);
      QCOMPARE(w->diasDelMes(), 28);
      QCOMPARE(g->texto(1, 6), QStringLiteral("1"));
      QCOMPARE(g->texto(5, 5), QStringLiteral("28"));
      QCOMPARE(g->texto(5, 6), QString());
      QCOMPARE(w->FGHreservadas->Rows(), 2);
      QCOMPARE(w->FGHreservadas->texto(1, 1), QString());
      // June 2025 starts on a Sunday: column 7 of row 1, and row 6.
      w->CBmeses->setCurrentIndex(5);
      QCOMPARE(g->texto(1, 7), QStringLiteral("1"));
      QCOMPARE(g->texto(6, 1), QStringLiteral("30"));
      // The list's timer stays stopped while the calendar is open; "Salir" starts it again.
      QVERIFY(!lista->Timer1->Enabled());
      w->BOsalir_Click();
      QVERIFY(w->descargado());
    }();
    return int(QDialog::Accepted);
  });
  lista->BOsemana_Click();
  QVERIFY(visto);
  QVERIFY(lista->Timer1->Enabled());
  QVERIFY(lista->Timer1->isActive());

  // Closed any other way, the list's timer runs again too.
  ModalesGuionados otra;
  bool detenido = false;
  otra.al(QStringLiteral("FRagendaSemanal"), [&](QDialog* d) -> int {
    detenido = !lista->Timer1->Enabled();
    d->reject();
    return int(QDialog::Rejected);
  });
  lista->BOsemana_Click();
  QVERIFY(detenido);
  QVERIFY(lista->Timer1->Enabled());
  QVERIFY(lista->Timer1->isActive());
  QCOMPARE(dialogos.textos(), QStringList());
}

void TstAusencias::calendarioSinHorasReanudaElTimer() {
  BaseDePrueba base;
  preparaRed(base);
  FRlistaEspera* lista = abreListaDeEspera(kLunes);
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera"));
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM horas_medicas"));
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  lista->BOsemana_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("No existen horas médicas, crealas !")});
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(!plat::Ventanas::cargada<FRagendaSemanal>());
  // The calendar that closed itself at once leaves the list refreshing.
  QVERIFY(lista->Timer1->Enabled());
}

QTEST_MAIN(TstAusencias)
#include "tst_ausencias.moc"
