// Correcting the bookable hours: the month grid, a day's hours with their reservations, and
// inserting, moving, deleting and saving hours, with the refusals the server makes at the
// moment of the change.
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "agenda/FRagendaMedica.h"
#include "agenda/FRausencias.h"
#include "agenda/FRprofesionales.h"
#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRagendaMedica;
using tv::FRausencias;
using tv::FRlistaEspera;
using tv::FRprofesionales;

namespace {

const QString kExiste =
    QStringLiteral("ESA HORA YA EXISTE Y NO PUEDE SER RE-ASIGNADA, INTENTE AGREGANDOLE 1 MINUTO");
const QString kSinJornada = QStringLiteral(
    "No puedes insertar horas un día sin jornada horaria. Debes editar el horario y crear las "
    "horas vía proceso de creación de horas.");
const QString kDuracion = QStringLiteral(
    "La duración de la hora debe ser un número de minutos mayor que cero. No se ha insertado "
    "la hora.");
const QDate kLunes(2025, 3, 3);

// The demo doctor's week made into March 2025 (Monday the 3rd: 12 morning hours of 20
// minutes from 08:30 and 8 afternoon hours of 30 minutes from 15:00).
void marzo2025() {
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
}

void reserva(const QString& fecha, const QString& hora, const QVariant& nombre) {
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                     "fecha_lista, hora, nombre_paciente, tipo_paciente, codigo_estado) "
                     "VALUES (?, ?, CAST(? AS date), CAST(? AS time), ?, 'NORMAL', 1)"),
      {centroDemo(), codigoDemo(), fecha, hora, nombre});
}

// The hours of a day as "hh:mm/minutes", by start.
QString horasDe(const QString& fecha) {
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT string_agg(to_char(hora_medica, 'HH24:MI') || '/' || "
                            "minutos_de_duracion, ' ' ORDER BY hora_medica) FROM horas_medicas "
                            "WHERE codigo_profesional = ? AND fecha_agenda = CAST(? AS date)"),
             {codigoDemo(), fecha})
      .toString();
}

FRagendaMedica* abre(const QString& login, const QString& nivel) {
  entra(login, nivel);
  return plat::Ventanas::de<FRagendaMedica>();
}

// Shows the month through the window's own lists.
void muestraMes(FRagendaMedica* w, int ano, int mes) {
  w->CBanos->setCurrentText(QString::number(ano));
  w->CBmeses->setCurrentIndex(mes - 1);
}

// Clicks the cell of that day in the month grid.
void clicDia(FRagendaMedica* w, int dia) {
  for (int f = 1; f <= 6; ++f)
    for (int c = 1; c <= 7; ++c)
      if (w->FGdias->texto(f, c) == QString::number(dia)) return w->FGdias_Click(f, c);
  QFAIL("no such day");
}

int filaDeHora(FRagendaMedica* w, const QString& hora) {
  for (int f = 1; f < w->FGhoras->Rows(); ++f)
    if (w->FGhoras->texto(f, FRagendaMedica::HORA) == hora) return f;
  return -1;
}

// Opens the frame on an hour, sets a time and confirms.
void mueve(FRagendaMedica* w, const QString& de, const QString& a) {
  const int f = filaDeHora(w, de);
  QVERIFY2(f > 0, qPrintable(de));
  w->FGhoras_DblClick(f);
  QVERIFY(w->FrameHoras->isVisibleTo(w));
  w->TXhora->setTime(QTime::fromString(a, QStringLiteral("HH:mm")));
  w->BOok_Click();
}

void automatico(FRagendaMedica* w, bool si) {
  w->CHgrabar->setChecked(si);
  w->CHgrabar_Click();
}

void marcaFilas(FRagendaMedica* w, int desde, int hasta, int colDesde = 1, int colHasta = 6) {
  w->FGhoras->clearSelection();
  w->FGhoras->setCurrentCell(desde, colDesde, QItemSelectionModel::NoUpdate);
  w->FGhoras->setRangeSelected(QTableWidgetSelectionRange(desde, colDesde, hasta, colHasta), true);
}

// A condition of the agenda's windows that must neither end the program nor give a wrong
// result: what the user does in the real windows (with its own checks of what he sees), the
// messages shown, in order (each text begins so), and a count of rows afterwards.
struct Caso {
  std::function<void(DialogosGuionados&)> actua;
  QStringList mensajes;
  QString consulta;  // none: nothing is written either way
  int filas = 0;
};

QString variosCentros(const QString& mostrado) {
  return QStringLiteral(
             "Se ha encontrado más de un centro de salud asociado a su código de profesional: "
             "CENTRO MÉDICO PROVIDENCIA, CENTRO MÉDICO HUÉRFANOS. Se muestra el horario de ") +
         mostrado + QLatin1Char('.');
}

// The insertion of an hour at 12:05 on Monday the 3rd with that duration, saving at once.
Caso insercionConDuracion(const QString& duracion) {
  Caso c;
  c.actua = [duracion](DialogosGuionados&) {
    marzo2025();
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
    muestraMes(w, 2025, 3);
    automatico(w, true);
    clicDia(w, 3);
    w->BOinsercion_Click();
    w->TXhora->setTime(QTime(12, 5));
    w->TXduracion->setText(duracion);
    w->BOok_Click();
    // The frame stays open with what was typed, to be corrected; the day is as it was.
    QVERIFY(w->FrameHoras->isVisibleTo(w));
    QVERIFY(w->modoInsercion());
    QCOMPARE(w->TXduracion->text(), duracion);
    QCOMPARE(w->FGhoras->Rows(), 21);
  };
  c.mensajes = QStringList{kDuracion};
  c.consulta = QStringLiteral("SELECT count(*) FROM horas_medicas WHERE hora_medica = '12:05'");
  return c;
}

// The absences window over the list's Monday: `haz` works it and closes it.
void enAusencias(const std::function<void(FRausencias*)>& haz) {
  FRlistaEspera* lista = abreListaDeEspera(kLunes);
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRausencias"), [&](QDialog* d) {
    auto* w = static_cast<FRausencias*>(d);
    w->OPunaFecha->setChecked(true);
    w->TXfecha->setDate(kLunes);
    haz(w);
    return int(QDialog::Accepted);
  });
  lista->BOausencias_Click();
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRausencias")});
}

// "Excel" in the absences window: the window stays with its hours, and "Salir" closes it.
void exportaAusencias() {
  marzo2025();
  enAusencias([](FRausencias* w) {
    w->BOexcel_Click();
    [&] {
      QVERIFY(!w->descargado());
      QCOMPARE(w->FGhoras->Rows(), 21);
    }();
    w->BOsalir_Click();
  });
}

}  // namespace

Q_DECLARE_METATYPE(Caso)

class TstAgendaMedica : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void grillaDelMes_data();
  void grillaDelMes();
  void noTerminaElPrograma_data();
  void noTerminaElPrograma();
  void soloElSobrecupoDuraCero();
  void aperturaSegunNivel();
  void horasDelDia();
  void modificaEInsertaConGrabacionAutomatica();
  void reservaHechaDespuesDeLeerElDia();
  void grabacionManual();
  void eliminacion();
  void diaSinHorasYPaso();
  void reservaRetieneLaHora();
  void crearAgendaNoQuitaElNivel();
};

void TstAgendaMedica::grillaDelMes_data() {
  QTest::addColumn<int>("ano");
  QTest::addColumn<int>("mes");
  QTest::addColumn<int>("dias");
  // Row and column of the 1st and of the last day.
  QTest::addColumn<QPoint>("primero");
  QTest::addColumn<QPoint>("ultimo");
  QTest::newRow("1 de junio 2025 es domingo: seis semanas")
      << 2025 << 6 << 30 << QPoint(1, 7) << QPoint(6, 1);
  QTest::newRow("febrero 2021 de lunes a domingo: cuatro semanas")
      << 2021 << 2 << 28 << QPoint(1, 1) << QPoint(4, 7);
  QTest::newRow("febrero 2016 bisiesto") << 2016 << 2 << 29 << QPoint(1, 1) << QPoint(5, 1);
  QTest::newRow("febrero 2013") << 2013 << 2 << 28 << QPoint(1, 5) << QPoint(5, 4);
  QTest::newRow("diciembre 2024") << 2024 << 12 << 31 << QPoint(1, 7) << QPoint(6, 2);
}

void TstAgendaMedica::grillaDelMes() {
  QFETCH(int, ano);
  QFETCH(int, mes);
  QFETCH(int, dias);
  QFETCH(QPoint, primero);
  QFETCH(QPoint, ultimo);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  muestraMes(w, ano, mes);
  QCOMPARE(w->numeroMes(), mes);
  QCOMPARE(w->diasDelMes(), dias);
  auto* g = w->FGdias;
  QCOMPARE(g->Rows(), 7);
  QCOMPARE(g->Cols(), 8);
  QCOMPARE(g->ColWidth(0), 0);
  QStringList titulos;
  for (int c = 1; c <= 7; ++c) titulos << g->texto(0, c);
  QCOMPARE(titulos,
           (QStringList{"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"}));
  QCOMPARE(g->texto(primero.x(), primero.y()), QStringLiteral("1"));
  QCOMPARE(g->texto(ultimo.x(), ultimo.y()), QString::number(dias));
  // Every day once, nothing else.
  QStringList todos;
  for (int f = 1; f <= 6; ++f)
    for (int c = 1; c <= 7; ++c)
      if (!g->texto(f, c).isEmpty()) todos << g->texto(f, c);
  QCOMPARE(todos.size(), dias);
  QCOMPARE(todos.first(), QStringLiteral("1"));
  QCOMPARE(todos.last(), QString::number(dias));
  QCOMPARE(g->item(1, 3)->textAlignment(), int(Qt::AlignLeft | Qt::AlignBottom));
  QCOMPARE(dialogos.textos(), QStringList());
}

void TstAgendaMedica::noTerminaElPrograma_data() {
  QTest::addColumn<Caso>("caso");

  // Weekly hours at two centres: he is told where, and one centre's week is shown (chosen,
  // so a save would write there); a save is still refused while the other centre keeps one.
  Caso dosCentros;
  dosCentros.actua = [](DialogosGuionados&) {
    // A third centre that sorts first, so the list does not start on one of his.
    prueba::ejecutaPrueba(QStringLiteral(
        "INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro, "
        "codigo_comuna) VALUES ('Red Demo', 'CENTRO MÉDICO ZAPALLAR', 'Zapallar 1', 13101)"));
    const int huerfanos =
        BaseDeDatos::escalar(QStringLiteral("SELECT codigo_centro FROM centros_de_salud "
                                            "WHERE nombre_centro = 'CENTRO MÉDICO "
                                            "HUÉRFANOS'"))
            .toInt();
    prueba::ejecutaPrueba(
        QStringLiteral("INSERT INTO horario_profesionales (codigo_centro, codigo_profesional, "
                       "dia_atencion, amcantidad_atenciones, amduracion_atencion, amdesde, "
                       "amhasta, pmcantidad_atenciones, pmduracion_atencion, pmdesde, pmhasta) "
                       "VALUES (?, ?, 'SABADO', 4, 30, '09:00', '11:00', 0, 0, '00:00', "
                       "'00:00')"),
        {huerfanos, codigoDemo()});
    entra(QStringLiteral("medico@demo.cl"));
    auto* w = plat::Ventanas::de<FRprofesionales>();
    QVERIFY(!w->descargado());
    QCOMPARE(w->CBcentros->codigo().toInt(), centroDemo());
    QCOMPARE(w->FGhorarios->texto(1, 2), QStringLiteral("12"));
    QCOMPARE(w->FGhorarios->texto(6, 2), QString());
    QVERIFY(w->FGhorarios->isEnabled());
    w->BOaceptar_Click();
    // The other centre, chosen by hand, shows its own week only.
    QVERIFY(w->CBcentros->seleccionaCodigo(huerfanos));
    QCOMPARE(w->CBcentros->codigo().toInt(), huerfanos);
    QCOMPARE(w->FGhorarios->texto(6, 2), QStringLiteral("4"));
    QCOMPARE(w->FGhorarios->texto(1, 2), QString());
  };
  dosCentros.mensajes = QStringList{
      variosCentros(QStringLiteral("CENTRO MÉDICO PROVIDENCIA")),
      QStringLiteral("El profesional ya tiene horario de atención en otro centro de salud."),
      variosCentros(QStringLiteral("CENTRO MÉDICO HUÉRFANOS"))};
  dosCentros.consulta = QStringLiteral("SELECT count(*) FROM horario_profesionales");
  dosCentros.filas = 6;
  QTest::newRow("profesional con horario en dos centros") << dosCentros;

  // A user who may not correct hours is refused the window, not the program.
  Caso nivelAjeno;
  nivelAjeno.actua = [](DialogosGuionados&) {
    prueba::ejecutaPrueba(QStringLiteral("INSERT INTO niveles VALUES (2, 'AUXILIAR')"));
    prueba::ejecutaPrueba(
        QStringLiteral("UPDATE permisos SET codigo_nivel = 2 WHERE login = "
                       "'secretaria@demo.cl' AND nombre_formulario = 'FRagendaMedica'"));
    entra(QStringLiteral("secretaria@demo.cl"));
    ModalesGuionados modales;
    tv::AbreFormulario<FRagendaMedica>(QStringLiteral("FRagendaMedica"));
    QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("AUXILIAR"));
    QVERIFY(modales.abiertas().isEmpty());
    QVERIFY(!plat::Ventanas::cargada<FRagendaMedica>());
  };
  // The window's own refusal, in its own words.
  nivelAjeno.mensajes =
      QStringList{QStringLiteral("Usted no está autorizado para ejecutar esta opción")};
  QTest::newRow("nivel que no corrige horas, desde AbreFormulario") << nivelAjeno;

  Caso sinNivel;
  sinNivel.actua = [](DialogosGuionados&) {
    entra(QStringLiteral("secretaria@demo.cl"), QString());
    QVERIFY(plat::Ventanas::de<FRagendaMedica>()->descargado());
  };
  sinNivel.mensajes =
      QStringList{QStringLiteral("Usted no está autorizado para ejecutar esta opción")};
  QTest::newRow("sin nivel") << sinNivel;

  Caso medicoSinFicha;
  medicoSinFicha.actua = [](DialogosGuionados&) {
    entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
    tv::sesion().ingreso.codigoProfesional = QStringLiteral("0");
    QVERIFY(plat::Ventanas::de<FRagendaMedica>()->descargado());
  };
  medicoSinFicha.mensajes =
      QStringList{QStringLiteral("Su cuenta de usuario presenta problemas, tiene perfil de "
                                 "Médico pero no cuenta con ficha profesional en el sistema.")};
  QTest::newRow("médico sin ficha profesional") << medicoSinFicha;

  QTest::newRow("duración que no es número") << insercionConDuracion(QStringLiteral("abc"));
  QTest::newRow("duración cero") << insercionConDuracion(QStringLiteral("0"));
  QTest::newRow("duración negativa") << insercionConDuracion(QStringLiteral("-20"));

  // Read booked, then moved to the next day on another workstation before "Procesar": the
  // moved reservation is outside the absence and stays as it is, like the other one; the
  // absent hour gets an absence entry of its own.
  Caso movida;
  movida.actua = [](DialogosGuionados&) {
    marzo2025();
    const int ana = reservaConPaciente(kLunes, QStringLiteral("08:30"), QStringLiteral("ANA"));
    const int beto = reservaConPaciente(kLunes, QStringLiteral("09:10"), QStringLiteral("BETO"));
    enAusencias([&](FRausencias* w) {
      for (int f = 1; f < w->FGhoras->Rows(); ++f)
        if (w->FGhoras->texto(f, FRausencias::colHora) != QLatin1String("08:30"))
          w->FGhoras_Click(f);
      prueba::ejecutaPrueba(
          QStringLiteral("UPDATE lista_de_espera SET fecha_lista = '2025-03-04' WHERE id = ?"),
          {ana});
      w->BOgrabar_Click();
    });
    for (const int id : {ana, beto})
      QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE id = ? AND "
                                     "codigo_estado = 1 AND tipo_paciente = 'PACIENTE NUEVO'"),
                      {id}),
               1);
    QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE fecha_lista = "
                                   "'2025-03-03' AND hora = '08:30' AND nombre_paciente = "
                                   "'AUSENCIA' AND codigo_estado = 9")),
             1);
    QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM ausencias WHERE fecha_agenda = "
                                   "'2025-03-03' AND hora = '08:30'")),
             1);
  };
  movida.consulta = QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE codigo_estado = 9");
  movida.filas = 1;
  QTest::newRow("ausencia con la reserva movida fuera de ella") << movida;

  Caso carpeta;
  carpeta.actua = [](DialogosGuionados&) {
    tv::sesion().parametros.gRutaTemporal = QStringLiteral("/nonexistent/tervalon");
    exportaAusencias();
  };
  carpeta.mensajes = QStringList{
      QStringLiteral("No se pudo escribir la planilla en la carpeta /nonexistent/tervalon. "
                     "Revisa que la carpeta exista y que se pueda escribir en ella.")};
  carpeta.consulta = QStringLiteral("SELECT count(*) FROM ausencias");
  QTest::newRow("planilla en una carpeta que no existe") << carpeta;

  Caso sinPrograma;
  sinPrograma.actua = [](DialogosGuionados& dialogos) {
    QTemporaryDir tmp;
    tv::sesion().parametros.gRutaTemporal = tmp.path();
    exportaAusencias();
    // The workbook was written, and the message says where.
    const QStringList libros = QDir(tmp.path()).entryList({QStringLiteral("planilla_*.xlsx")});
    QCOMPARE(libros.size(), 1);
    QVERIFY(dialogos.textos().value(0).contains(QDir(tmp.path()).filePath(libros.value(0))));
  };
  sinPrograma.mensajes = QStringList{QStringLiteral("La planilla quedó grabada en ")};
  sinPrograma.consulta = QStringLiteral("SELECT count(*) FROM ausencias");
  QTest::newRow("planilla sin programa que la abra") << sinPrograma;
}

void TstAgendaMedica::noTerminaElPrograma() {
  QFETCH(Caso, caso);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // No spreadsheet program on this desktop.
  plat::Escritorio::setManejador([](const QUrl&) { return false; });
  DialogosGuionados dialogos;
  const std::optional<int> fin = terminaElPrograma([&] { caso.actua(dialogos); });
  plat::Escritorio::setManejador(nullptr);
  QVERIFY2(!fin.has_value(), "the program was ended");
  const QStringList textos = dialogos.textos();
  QVERIFY2(textos.size() == caso.mensajes.size(), qPrintable(textos.join(QStringLiteral(" | "))));
  for (int i = 0; i < textos.size(); ++i)
    QVERIFY2(textos[i].startsWith(caso.mensajes[i]), qPrintable(textos[i]));
  if (!caso.consulta.isEmpty()) QCOMPARE(cuenta(caso.consulta), caso.filas);
}

// An hour of 0 minutes is an overbooking hour: the correction's insertion refuses one and
// writes nothing, the waiting list's overbooking still adds it.
void TstAgendaMedica::soloElSobrecupoDuraCero() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  const QString inserta = QStringLiteral(
      "SELECT sp_inserta_una_hora2(?, ?, '2025-03-03', CAST(? AS time), ?, 'LUNES', 'x')");
  for (const QVariant& minutos : {QVariant(0), QVariant(-5), QVariant(QMetaType::fromType<int>())})
    QCOMPARE(BaseDeDatos::escalar(inserta,
                                  {centroDemo(), codigoDemo(), QStringLiteral("12:05"), minutos})
                 .toInt(),
             -1);
  QCOMPARE(horasDe("2025-03-03"), QString());
  QVERIFY(BaseDeDatos::escalar(
              QStringLiteral("SELECT sp_grabasobrecupo(?, ?, '2025-03-03', '12:05', 'x')"),
              {centroDemo(), codigoDemo()})
              .toInt() > 0);
  QVERIFY(BaseDeDatos::escalar(inserta, {centroDemo(), codigoDemo(), QStringLiteral("12:30"), 15})
              .toInt() > 0);
  QCOMPARE(horasDe("2025-03-03"), QStringLiteral("12:05/0 12:30/15"));
}

void TstAgendaMedica::aperturaSegunNivel() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  {
    // A secretary: the network's professionals with hours, the network's centres once each.
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
    QCOMPARE(dialogos.textos(), QStringList());
    QCOMPARE(w->windowTitle(), QStringLiteral("CALENDARIZACION DE HORAS MÉDICAS"));
    QCOMPARE(w->CBprestadores->count(), 1);
    QCOMPARE(w->CBprestadores->currentText(), QStringLiteral("JUAN PÉREZ SOTO"));
    QCOMPARE(w->CBprestadores->codigo().toInt(), codigoDemo());
    QCOMPARE(w->CBcentros->count(), 1);
    QCOMPARE(w->CBcentros->codigo().toInt(), centroDemo());
    QCOMPARE(w->CBmeses->currentIndex(), QDate::currentDate().month() - 1);
    QCOMPARE(w->CBanos->itemText(0), QStringLiteral("2013"));
    QCOMPARE(w->CBanos->currentText(), QString::number(QDate::currentDate().year()));
    QCOMPARE(w->CBanos->count(), QDate::currentDate().year() + 1 - 2013 + 1);
    for (QWidget* b :
         {static_cast<QWidget*>(w->BOinsercion), static_cast<QWidget*>(w->BOprevioMes),
          static_cast<QWidget*>(w->BOproximoMes), static_cast<QWidget*>(w->BOprevioPrestador),
          static_cast<QWidget*>(w->BOproximoPrestador)})
      QVERIFY(!b->isEnabled());
    QVERIFY(!w->FrameHoras->isVisibleTo(w));
    QVERIFY(!w->CHgrabar->isChecked());
    // Nothing loaded until a day is picked.
    QCOMPARE(w->FGhoras->Rows(), 1);
  }
  {
    // A doctor without a week still sees himself, and is told he has no centres.
    reiniciaPrograma();
    base.conectaPrograma();
    prueba::ejecutaPrueba(QStringLiteral("DELETE FROM horario_profesionales"));
    DialogosGuionados dialogos;
    auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("No has creado tu horario de atención !.")});
    QCOMPARE(w->CBprestadores->count(), 1);
    QCOMPARE(w->CBcentros->count(), 0);
  }
  QVERIFY(tv::Formularios::fabrica(QStringLiteral("FRagendaMedica")));
}

void TstAgendaMedica::horasDelDia() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  reserva("2025-03-03", "08:50", QStringLiteral("ANA PÉREZ"));
  reserva("2025-03-03", "15:30", QVariant(QMetaType::fromType<QString>()));  // no name
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  muestraMes(w, 2025, 3);
  clicDia(w, 3);
  QCOMPARE(w->fechaSeleccionada(), QDate(2025, 3, 3));
  auto* g = w->FGhoras;
  QCOMPARE(g->Rows(), 21);
  QCOMPARE(g->Cols(), 7);
  QStringList titulos;
  for (int c = 0; c < 7; ++c) titulos << g->texto(0, c);
  QCOMPARE(titulos, (QStringList{"R", "FECHA", "HORA", "MIN", "H-ORIG", "TIPO", "ID"}));
  QCOMPARE(g->ColWidth(0), 0);
  const int id = BaseDeDatos::escalar(QStringLiteral("SELECT id FROM horas_medicas WHERE "
                                                     "fecha_agenda = '2025-03-03' AND "
                                                     "hora_medica = '08:30'"))
                     .toInt();
  QStringList primera;
  for (int c = 0; c < 7; ++c) primera << g->texto(1, c);
  QCOMPARE(primera,
           (QStringList{"", "03-03-2025", "08:30", "20", "08:30", "NORMAL", QString::number(id)}));
  QCOMPARE(g->texto(20, FRagendaMedica::HORA), QStringLiteral("18:30"));
  QCOMPARE(g->texto(20, FRagendaMedica::MIN), QStringLiteral("30"));
  // Only the two booked hours are marked, and only they keep the lists colour.
  const QColor lista = tv::ColorDelPerfil(QStringLiteral("combobox"));
  QStringList reservadas;
  for (int f = 1; f < g->Rows(); ++f) {
    const bool r = g->texto(f, 0) == QLatin1String("S");
    if (r) reservadas << g->texto(f, FRagendaMedica::HORA);
    for (int c = 1; c <= 6; ++c)
      QCOMPARE(g->item(f, c)->background().color(), r ? lista : QColor(Qt::white));
  }
  QCOMPARE(reservadas, (QStringList{"08:50", "15:30"}));
  QCOMPARE(g->palette().color(QPalette::Base), lista);
  QCOMPARE(g->currentRow(), 20);
  QVERIFY(!w->BOinsercion->isEnabled());  // not while saving by hand

  // A choice of professional or centre blanks the rows, titles included.
  w->CBprestadores_Click();
  QCOMPARE(g->Rows(), 21);
  for (int f = 0; f < g->Rows(); ++f)
    for (int c = 0; c < 7; ++c) QCOMPARE(g->texto(f, c), QString());
  // Blank rows hold no hour: nothing opens and nothing is saved.
  w->FGhoras_DblClick(1);
  QVERIFY(!w->FrameHoras->isVisibleTo(w));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList());

  // An empty cell leaves the titles only.
  w->FGdias_Click(1, 1);
  QCOMPARE(g->Rows(), 1);
  // A typed key loads the current day too.
  clicDia(w, 4);
  QCOMPARE(g->Rows(), 13);
  w->FGdias->setCurrentCell(2, 1);
  QTest::keyClick(w->FGdias, Qt::Key_A);
  QCOMPARE(w->fechaSeleccionada(), QDate(2025, 3, 3));
  QCOMPARE(g->Rows(), 21);

  // The 29th of a leap February.
  muestraMes(w, 2016, 2);
  clicDia(w, 29);
  QCOMPARE(w->fechaSeleccionada(), QDate(2016, 2, 29));
  QCOMPARE(g->Rows(), 1);
  QVERIFY(!w->BOinsercion->isEnabled());
  QCOMPARE(dialogos.textos(), QStringList());
}

void TstAgendaMedica::modificaEInsertaConGrabacionAutomatica() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  reserva("2025-03-03", "08:50", QStringLiteral("ANA PÉREZ"));
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  muestraMes(w, 2025, 3);
  automatico(w, true);
  QVERIFY(w->BOproximoPrestador->isEnabled());
  QVERIFY(w->BOprevioMes->isEnabled());
  clicDia(w, 3);
  QVERIFY(w->BOinsercion->isEnabled());

  // A reserved hour does not open.
  w->FGhoras_DblClick(filaDeHora(w, "08:50"));
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("NO SE PUEDE MODIFICAR LA HORA 08:50 POR QUE YA ESTÁ "
                                      "RESERVADA")});
  QVERIFY(!w->FrameHoras->isVisibleTo(w));
  dialogos.limpia();

  // Moving a free hour.
  const int f = filaDeHora(w, "08:30");
  const QString id = w->FGhoras->texto(f, FRagendaMedica::ID);
  w->FGhoras_DblClick(f);
  QCOMPARE(w->FrameHoras->title(), QStringLiteral("MODIFICACIÓN DE HORA MÉDICA: "));
  QCOMPARE(w->LBdia->text(), QStringLiteral("LUNES"));
  QCOMPARE(w->LBfecha->text(), QStringLiteral("03-03-2025"));
  QCOMPARE(w->TXhora->time(), QTime(8, 30));
  QCOMPARE(w->TXduracion->text(), QStringLiteral("20"));
  QVERIFY(w->TXduracion->isReadOnly());
  QVERIFY(!w->BOinsercion->isEnabled());
  w->TXhora->setTime(QTime(7, 45));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           (QStringList{"Grabación exitosa !", "Modificación correcta de la hora."}));
  dialogos.limpia();
  QCOMPARE(
      BaseDeDatos::escalar(QStringLiteral("SELECT to_char(hora_medica, 'HH24:MI') || ' ' || "
                                          "login_modificacion FROM horas_medicas WHERE id = ?"),
                           {id.toInt()})
          .toString(),
      QStringLiteral("07:45 medico@demo.cl"));
  QCOMPARE(w->FGhoras->texto(1, FRagendaMedica::HORA), QStringLiteral("07:45"));
  QCOMPARE(w->FGhoras->texto(1, FRagendaMedica::HORIG), QStringLiteral("07:45"));
  QVERIFY(!w->FrameHoras->isVisibleTo(w));
  QCOMPARE(w->TXhora->time(), QTime(0, 0));
  QVERIFY(w->BOinsercion->isEnabled());

  // Onto a time the day has already: refused, nothing changes.
  const QString antes = horasDe("2025-03-03");
  mueve(w, "07:45", "09:10");
  QCOMPARE(dialogos.textos(), QStringList{kExiste});
  dialogos.limpia();
  QCOMPARE(horasDe("2025-03-03"), antes);
  QCOMPARE(w->FGhoras->texto(1, FRagendaMedica::HORA), QStringLiteral("07:45"));

  // Inserting an hour of 10 minutes.
  w->BOinsercion_Click();
  QVERIFY(w->modoInsercion());
  QCOMPARE(w->FrameHoras->title(), QStringLiteral("INSERCIÓN DE HORA MÉDICA: "));
  QCOMPARE(w->TXduracion->text(), QStringLiteral("0"));
  QVERIFY(!w->TXduracion->isReadOnly());
  QVERIFY(!w->BOinsercion->isEnabled());
  QCOMPARE(w->LBfecha->text(), QStringLiteral("03-03-2025"));
  w->TXhora->setTime(QTime(12, 5));
  w->TXduracion->setText(QStringLiteral("10"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           (QStringList{"Inserción correcta de la hora !", "Inserción correcta de la hora."}));
  dialogos.limpia();
  QCOMPARE(BaseDeDatos::escalar(
               QStringLiteral("SELECT minutos_de_duracion || ' ' || dia_atencion || ' ' || "
                              "login_insercion FROM horas_medicas WHERE fecha_agenda = "
                              "'2025-03-03' AND hora_medica = '12:05'"))
               .toString(),
           QStringLiteral("10 LUNES medico@demo.cl"));
  QCOMPARE(w->FGhoras->Rows(), 22);
  QVERIFY(filaDeHora(w, "12:05") > 0);
  QVERIFY(!w->modoInsercion());

  // Inserting at a time that exists: refused, the day stays as it is.
  const QString conNueva = horasDe("2025-03-03");
  w->BOinsercion_Click();
  w->TXhora->setTime(QTime(9, 10));
  w->TXduracion->setText(QStringLiteral("15"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExiste});
  QCOMPARE(horasDe("2025-03-03"), conNueva);
  dialogos.limpia();

  // The frame's "&Cancelar" applies nothing.
  w->FGhoras_DblClick(filaDeHora(w, "09:30"));
  w->TXhora->setTime(QTime(6, 0));
  w->BOcancelarHora_Click();
  QVERIFY(!w->FrameHoras->isVisibleTo(w));
  QCOMPARE(w->FGhoras->texto(filaDeHora(w, "09:30"), FRagendaMedica::HORIG),
           QStringLiteral("09:30"));
  QCOMPARE(horasDe("2025-03-03"), conNueva);
  QCOMPARE(dialogos.textos(), QStringList());
}

void TstAgendaMedica::reservaHechaDespuesDeLeerElDia() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  muestraMes(w, 2025, 3);
  automatico(w, true);
  clicDia(w, 3);
  // Booked on another workstation after the day was read: the grid still shows it free.
  reserva("2025-03-03", "09:30", QStringLiteral("PEDRO SOTO"));
  reserva("2025-03-03", "09:50", QStringLiteral("LUIS ROJAS"));
  const QString antes = horasDe("2025-03-03");
  mueve(w, "09:30", "06:00");
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("NO SE PUEDE MODIFICAR LA HORA 09:30 POR QUE YA ESTÁ "
                                      "RESERVADA")});
  QCOMPARE(horasDe("2025-03-03"), antes);
  // The day is read again and shows the booking now.
  QCOMPARE(w->FGhoras->texto(filaDeHora(w, "09:30"), 0), QStringLiteral("S"));
  dialogos.limpia();

  // The same for a deletion.
  clicDia(w, 3);
  reserva("2025-03-03", "10:10", QStringLiteral("EVA DÍAZ"));
  const int f = filaDeHora(w, "10:10");
  QCOMPARE(w->FGhoras->texto(f, 0), QString());
  marcaFilas(w, f, f);
  w->FGhoras_KeyDown(Qt::Key_Delete);
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("NO SE PUEDE BORRAR LA HORA 10:10 POR QUE YA ESTÁ "
                                      "RESERVADA")});
  QCOMPARE(horasDe("2025-03-03"), antes);
}

void TstAgendaMedica::grabacionManual() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  muestraMes(w, 2025, 3);
  clicDia(w, 3);
  const QString antes = horasDe("2025-03-03");
  // Two hours swap their places in the grid only.
  mueve(w, "08:30", "07:30");
  mueve(w, "08:50", "08:30");
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(horasDe("2025-03-03"), antes);
  QCOMPARE(w->FGhoras->texto(1, FRagendaMedica::HORA), QStringLiteral("07:30"));
  QCOMPARE(w->FGhoras->texto(1, FRagendaMedica::HORIG), QStringLiteral("08:30"));
  // An insertion confirmed while saving by hand stores nothing.
  w->BOinsercion_Click();
  w->TXhora->setTime(QTime(13, 0));
  w->BOok_Click();
  QCOMPARE(horasDe("2025-03-03"), antes);
  QVERIFY(!w->BOinsercion->isEnabled());

  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa !")});
  dialogos.limpia();
  QVERIFY(horasDe("2025-03-03").startsWith(QStringLiteral("07:30/20 08:30/20 09:10/20")));
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE "
                                               "login_modificacion = 'secretaria@demo.cl'"))
               .toInt(),
           2);
  // Saving again sends nothing new and still succeeds.
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa !")});
  dialogos.limpia();

  // Deleting the hour first moved (now at 07:30) takes that hour, not the one now at 08:30.
  marcaFilas(w, 1, 1);
  w->FGhoras_KeyDown(Qt::Key_Delete);
  QCOMPARE(dialogos.textos(), QStringList());
  QVERIFY(horasDe("2025-03-03").startsWith(QStringLiteral("08:30/20 09:10/20")));
  QCOMPARE(w->FGhoras->Rows(), 20);

  // With the box unticked the professional buttons stay off; other levels do nothing.
  w->CHgrabar_Click();
  QVERIFY(!w->BOproximoPrestador->isEnabled());
}

void TstAgendaMedica::eliminacion() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  reserva("2025-03-05", "09:10", QStringLiteral("ANA PÉREZ"));
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  muestraMes(w, 2025, 3);
  clicDia(w, 5);  // Wednesday: 08:30, 08:50, 09:10 (booked), 09:30 ...
  QCOMPARE(w->FGhoras->Rows(), 21);

  // A selection short of the last column deletes nothing and drops unsaved changes.
  mueve(w, "09:30", "07:00");
  marcaFilas(w, 1, 2, 1, 4);
  w->FGhoras_KeyDown(Qt::Key_Delete);
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("PARA ELIMINAR DEBES MARCAR INTEGRAMENTE LA FILA CON LOS "
                                      "DATOS A ELIMINAR")});
  dialogos.limpia();
  QCOMPARE(w->FGhoras->Rows(), 21);
  QVERIFY(filaDeHora(w, "07:00") < 0);
  QVERIFY(filaDeHora(w, "09:30") > 0);

  // Three whole rows, one booked: two go, one is refused.
  marcaFilas(w, 2, 4);
  w->FGhoras_KeyDown(Qt::Key_Delete);
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("NO SE PUEDE BORRAR LA HORA 09:10 POR QUE YA ESTÁ "
                                      "RESERVADA")});
  dialogos.limpia();
  QVERIFY(horasDe("2025-03-05").startsWith(QStringLiteral("08:30/20 09:10/20 09:50/20")));
  QCOMPARE(w->FGhoras->Rows(), 19);

  // An hour moved but not saved is deleted by its stored time.
  mueve(w, "09:50", "11:55");
  const int f = filaDeHora(w, "11:55");
  marcaFilas(w, f, f);
  w->FGhoras_KeyDown(Qt::Key_Delete);
  QCOMPARE(dialogos.textos(), QStringList());
  QVERIFY(horasDe("2025-03-05").startsWith(QStringLiteral("08:30/20 09:10/20 10:10/20")));
  QVERIFY(!horasDe("2025-03-05").contains(QStringLiteral("11:55")));
  // Other days are untouched.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE "
                                               "fecha_agenda = '2025-03-03'"))
               .toInt(),
           20);
}

void TstAgendaMedica::diaSinHorasYPaso() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  // A second professional of the network with the same week at the demo centre.
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO profesionales (rut_profesional, vrut_profesional, nombre_profesional, "
      "email_profesional, especialidad) VALUES (9876543, '3', 'ZOE ALVAREZ', 'zoe@demo.cl', "
      "'MEDICINA GENERAL')"));
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional) SELECT 'Red Demo', "
      "codigo_profesional FROM profesionales WHERE email_profesional = 'zoe@demo.cl'"));
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO horario_profesionales SELECT h.codigo_centro, p.codigo_profesional, "
      "h.dia_atencion, h.amcantidad_atenciones, h.amduracion_atencion, h.amdesde, h.amhasta, "
      "h.pmcantidad_atenciones, h.pmduracion_atencion, h.pmdesde, h.pmhasta FROM "
      "horario_profesionales h, profesionales p WHERE p.email_profesional = 'zoe@demo.cl'"));
  const QDate hoy = QDate::currentDate();
  const int zoe = BaseDeDatos::escalar(QStringLiteral("SELECT codigo_profesional FROM "
                                                      "profesionales WHERE nombre_profesional = "
                                                      "'ZOE ALVAREZ'"))
                      .toInt();
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(?, ?, ?, ?)"),
                       {hoy.month(), hoy.year(), centroDemo(), zoe});
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("admin@demo.cl"), QStringLiteral("SUPERUSUARIO"));
  QCOMPARE(w->CBprestadores->count(), 2);
  QCOMPARE(w->CBprestadores->currentText(), QStringLiteral("JUAN PÉREZ SOTO"));

  // A day without hours: titles only, no insertion, and saving is refused.
  muestraMes(w, 2025, 3);
  automatico(w, true);
  clicDia(w, 1);  // a Saturday
  QCOMPARE(w->FGhoras->Rows(), 1);
  QVERIFY(!w->BOinsercion->isEnabled());
  w->FGhoras_Click();
  QVERIFY(w->BOinsercion->isEnabled());
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kSinJornada});
  dialogos.limpia();
  automatico(w, false);
  w->FGhoras_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Para activar Botón de inserción debes activar grabación automática")});
  dialogos.limpia();

  // Stepping on that day: first the refusal, then the next professional on today's day of
  // the current month.
  muestraMes(w, hoy.year(), hoy.month());
  automatico(w, true);
  clicDia(w, 1);
  w->BOproximoPrestador_Click();
  const QStringList textos = dialogos.textos();
  QCOMPARE(w->CBprestadores->currentText(), QStringLiteral("ZOE ALVAREZ"));
  QCOMPARE(w->fechaSeleccionada(), hoy);
  QCOMPARE(w->FGdias->texto(w->FGdias->currentRow(), w->FGdias->currentColumn()),
           QString::number(hoy.day()));
  const int deHoy = BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE "
                                                        "codigo_profesional = ? AND fecha_agenda "
                                                        "= current_date"),
                                         {zoe})
                        .toInt();
  QCOMPARE(w->FGhoras->Rows(), deHoy + 1);
  // The 1st had hours or not; either way saving came first and said so.
  QCOMPARE(textos.size(), 1);
  QVERIFY(textos.first() == kSinJornada || textos.first() == QStringLiteral("Grabación exitosa !"));
  dialogos.limpia();
  // Past the last professional nothing changes.
  w->BOproximoPrestador_Click();
  QCOMPARE(w->CBprestadores->currentText(), QStringLiteral("ZOE ALVAREZ"));
  w->BOprevioPrestador_Click();
  QCOMPARE(w->CBprestadores->currentText(), QStringLiteral("JUAN PÉREZ SOTO"));

  // The month buttons step across the turn of the year.
  muestraMes(w, 2024, 12);
  w->BOproximoMes_Click();
  QCOMPARE(w->CBanos->currentText(), QStringLiteral("2025"));
  QCOMPARE(w->CBmeses->currentText(), QStringLiteral("ENERO"));
  QCOMPARE(w->FGdias->texto(1, 3), QStringLiteral("1"));  // 1 January 2025 is a Wednesday
  w->BOprevioMes_Click();
  QCOMPARE(w->CBanos->currentText(), QStringLiteral("2024"));
  QCOMPARE(w->numeroMes(), 12);
}

void TstAgendaMedica::reservaRetieneLaHora() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  // A booking under way on another connection holds its hour: a deletion cannot slip in
  // between, it waits (here: gives up after a short wait) and then sees the booking.
  QSqlDatabase otra = base.conexion();
  QSqlQuery q(otra);
  QVERIFY(q.exec(QStringLiteral("BEGIN")));
  QVERIFY2(q.exec(QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                                 "fecha_lista, hora, nombre_paciente) VALUES (%1, %2, "
                                 "'2025-03-03', '10:10', 'EN CURSO')")
                      .arg(centroDemo())
                      .arg(codigoDemo())),
           qPrintable(q.lastError().text()));
  QSqlQuery p(BaseDeDatos::conexion());
  QVERIFY(p.exec(QStringLiteral("SET lock_timeout = '300ms'")));
  const QString borra = QStringLiteral("SELECT sp_elimina_una_hora(%1, %2, '2025-03-03', '10:10')")
                            .arg(centroDemo())
                            .arg(codigoDemo());
  QVERIFY(!p.exec(borra));
  QCOMPARE(p.lastError().nativeErrorCode(), QStringLiteral("55P03"));
  const QString mueve = QStringLiteral(
      "SELECT sp_actualiza_una_hora2((SELECT id FROM horas_medicas "
      "WHERE fecha_agenda = '2025-03-03' AND hora_medica = "
      "'10:10'), '06:00', 'x')");
  QVERIFY(!p.exec(mueve));
  QVERIFY(q.exec(QStringLiteral("COMMIT")));
  QVERIFY(p.exec(borra) && p.next());
  QCOMPARE(p.value(0).toInt(), 2);
  QVERIFY(p.exec(mueve) && p.next());
  QCOMPARE(p.value(0).toInt(), 2);
  QVERIFY(p.exec(QStringLiteral("RESET lock_timeout")));
  QVERIFY(horasDe("2025-03-03").contains(QStringLiteral("10:10/20")));
  // Unknown hours: nothing to do.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT sp_actualiza_una_hora2(-1, '06:00', 'x')"))
               .toInt(),
           0);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT sp_elimina_una_hora(?, ?, '2025-03-03', "
                                               "'05:00')"),
                                {centroDemo(), codigoDemo()})
               .toInt(),
           0);
}

void TstAgendaMedica::crearAgendaNoQuitaElNivel() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  marzo2025();
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  {
    ModalesGuionados modales;
    w->BOcrearAgenda_Click();
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRcrearAgenda")});
  }
  // Refused the generation window, the user still saves here.
  prueba::ejecutaPrueba(
      QStringLiteral("DELETE FROM permisos WHERE login = 'medico@demo.cl' AND nombre_formulario = "
                     "'FRcrearAgenda'"));
  {
    ModalesGuionados modales;
    w->BOcrearAgenda_Click();
    QVERIFY(modales.abiertas().isEmpty());
  }
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SIN PERMISOS"));
  QCOMPARE(dialogos.textos().size(), 1);
  dialogos.limpia();
  muestraMes(w, 2025, 3);
  clicDia(w, 3);
  mueve(w, "08:30", "07:30");
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Grabación exitosa !")});
  QVERIFY(horasDe("2025-03-03").startsWith(QStringLiteral("07:30/20")));
  w->BOsalir_Click();
  QVERIFY(!plat::Ventanas::cargada<FRagendaMedica>());
}

QTEST_MAIN(TstAgendaMedica)
#include "tst_agendamedica.moc"
