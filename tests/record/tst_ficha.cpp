// The clinical record window: its layout by level and user parameters, its screen states and
// clearing, the zoom, the coded catalogues chosen and read by code, the age text, the BMI and
// the chart of the BMI values stored with the consultations.
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;

namespace {

// Tab captions by tab index. The order matters: pestanasOcultasPorParametro pairs entry i with tab
// i and with the parameter column parusu_ocultar_ssset_i.
const QStringList kTabs = {"Exámenes",    "ECG",      "Hospitalizac.", "Receta",   "Control",
                           "Presupuesto", "Imageno.", "Detalle CX",    "Historial"};

// Changes one parameter of a user's existing row; a login without a row is left as it is,
// silently. The tests call it before abre(), or after Unload(), because they look for its effect
// in a newly opened window.
void parametro(const QString& login, const QString& columna, const QVariant& valor) {
  // Column names come from this file only.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE parametros_de_usuarios SET %1 = ? WHERE login = ?").arg(columna),
      {valor, login});
}

// Logs in and opens the record as that user. The session is completed before the window is asked
// for, so that its load finds the computer name and the blood types already there.
FRfichaMedica2024* abre(const QString& login, const QString& nivel) {
  entra(login, nivel);
  // Part of the key of the stored zoom: zoomSeGuardaYCierra looks for its row under this computer
  // name.
  tv::sesion().ingreso.gNombreComputador = QStringLiteral("PC-PRUEBA");
  tv::sesion().catalogos.gRsTiposDeSangre = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  return plat::Ventanas::de<FRfichaMedica2024>();
}

// A patient of the demo network with consultations; answers the record number.
int pacienteConConsultas(const QList<QVariant>& imcs) {
  // The RUT is the same at every call, so a test that calls this twice holds two records with one
  // RUT and must tell them apart by the number answered here.
  const int ficha = prueba::escalarPrueba(
                        QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, "
                                       "vrut_paciente, nombre_paciente) VALUES ('Red Demo', "
                                       "7654321, '6', 'PEDRO PRUEBA') RETURNING ficha_paciente"))
                        .toInt();
  // Consultations run a week apart from 10 January 2024, so the order of the list given is also
  // the order by date: the fifteenth value falls on 17 April 2024.
  QDateTime t(QDate(2024, 1, 10), QTime(9, 0));
  for (const QVariant& imc : imcs) {
    // A null QVariant is bound as SQL NULL, which gives a consultation stored without a BMI.
    prueba::ejecutaPrueba(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, "
                                         "fecha_consulta, imc) VALUES (?, ?, ?)"),
                          {ficha, t, imc});
    t = t.addDays(7);
  }
  return ficha;
}

// The points as drawn, read from the chart itself and not from puntosIMC(). An empty answer can
// mean either no series or a series without points; more than one series also answers empty, so a
// comparison with expected points then fails.
QList<QPointF> puntosDelGrafico(FRfichaMedica2024* w) {
  const auto series = w->GRimc->chart()->series();
  if (series.size() != 1) return {};
  // The cast is not checked at run time: it relies on the chart's only series being a line series.
  return static_cast<QLineSeries*>(series.first())->points();
}

}  // namespace

// The tests share one pattern: a test database, the program's connection, the demo data, scripted
// dialogs, and only then the window. QtTest runs the private slots in the order declared here,
// except that a slot ending in _data only supplies rows to the test of the same name.
class TstFicha : public QObject {
  Q_OBJECT
 private slots:
  // Session and windows are program-wide, so they are reset before a test and again after it.
  // QtTest also calls this pair around every data row, so rows do not see one another's state.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void cargaVaciaConPanelDeUsuario();
  void nacimientoVacioHastaDarlo_data();
  void nacimientoVacioHastaDarlo();
  void calendarioDeNacimiento();
  void usuarioQueNoEsProfesionalNoAbre();
  void menuAbreLaFicha();
  void pestanasOcultasPorParametro();
  void soloAnamnesisLarga();
  void secretariaVeSoloElPaciente();
  void estadosDeLaPantalla();
  void cancelarLimpia();
  void zoomSeGuardaYCierra();
  void catalogosSeLlenanUnaVez();
  void previsionesPorCodigo();
  void previsionQueFaltaQuedaVacia();
  void rotulos();
  void enterEnCombosYFiltroDeSangre();
  void edad_data();
  void edad();
  void edadConParametroYHoy();
  void imc_data();
  void imc();
  void graficoDeImc();
  void validaHora();
};

// The state right after opening, before any patient is chosen: the user panel is filled from the
// login, and the patient and consultation fields hold their "nothing given" values.
void TstFicha::cargaVaciaConPanelDeUsuario() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // A load can end with the window unloaded again, as usuarioQueNoEsProfesionalNoAbre shows, so
  // this is checked before its fields are read.
  QVERIFY(!w->descargado());
  QCOMPARE(w->windowTitle(), QStringLiteral("Ficha Médica del Paciente"));
  QCOMPARE(w->LBlogin->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->LBnombreUsuario->text(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(w->LBrol->text(), QStringLiteral("médico"));
  QCOMPARE(w->LBcodigoUsuario->text(), QString::number(codigoDemo()));
  QCOMPARE(w->LBrda->text(), QStringLiteral("Red Demo"));
  QCOMPARE(w->LBcentroActual->text(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QCOMPARE(w->LBcentroActualC->text(), QString::number(centroDemo()));
  QCOMPARE(w->TXformulario->text(), QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(w->CBzoom->count(), 16);
  QCOMPARE(w->CBzoom->currentText(), QStringLiteral("100"));
  // The single quote is left out of the accepted characters while the double quote, character 34,
  // is among them.
  QCOMPARE(w->CaracteresValidos().size(), 101);
  QVERIFY(!w->CaracteresValidos().contains(QLatin1Char('\'')));
  QVERIFY(w->CaracteresValidos().contains(QChar(34)));
  // 1 January 1900 stands for "no birth date"; the box shows it as empty after a clear, see
  // nacimientoVacioHastaDarlo.
  QCOMPARE(w->TXfecnac->date(), QDate(1900, 1, 1));
  QCOMPARE(w->TXhoraConsulta->time(), QTime(0, 0));
  QCOMPARE(w->LBfechaSET->text(), QStringLiteral("01-01-1900"));
  QCOMPARE(w->SSTab1->currentIndex(), 0);
  // Index 3 is "Receta", counted from 0 in kTabs.
  QCOMPARE(w->SSset->currentIndex(), 3);
  // Ten characters hold eight digits, the dash and the check character, without thousands dots.
  QCOMPARE(w->TXrut->maxLength(), 10);
  QVERIFY(dialogos.textos().isEmpty());
}

// A new record shows no birth date and no age until a date is given, typed or picked; the
// date stays the "not given" value that the save refuses.
void TstFicha::nacimientoVacioHastaDarlo_data() {
  // "accion" chooses the steps the test takes, "texto" is what the date box must show, and
  // "conEdad" tells whether an age must appear. The values of a row have to follow this order of
  // columns.
  QTest::addColumn<QString>("accion");
  QTest::addColumn<QString>("texto");
  QTest::addColumn<bool>("conEdad");
  QTest::newRow("ficha nueva") << ""
                               << "" << false;
  QTest::newRow("fecha elegida") << "elegida"
                                 << "14-06-1975" << true;
  QTest::newRow("fecha tecleada") << "tecleada"
                                  << "14-06-1975" << true;
  QTest::newRow("limpiada otra vez") << "limpiada"
                                     << "" << false;
}

// Follows what the box shows separately from the date it holds: without a birth date the text and
// the age are empty, yet the date remains in 1900.
void TstFicha::nacimientoVacioHastaDarlo() {
  QFETCH(QString, accion);
  QFETCH(QString, texto);
  QFETCH(bool, conEdad);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // The clear puts the box in its new-record state; the test starts from there in all four rows.
  w->LimpiaFicha();
  if (accion == QLatin1String("elegida") || accion == QLatin1String("limpiada"))
    w->TXfecnac->setDate(QDate(1975, 6, 14));
  // The row "limpiada" was given a date just above, so this second clear has something to remove.
  if (accion == QLatin1String("limpiada")) w->LimpiaFicha();
  if (accion == QLatin1String("tecleada")) {
    // The identification frame is disabled while no patient is loaded, and a widget inside a
    // disabled frame takes neither focus nor keys.
    w->FrameIdentificacion->setEnabled(true);
    w->TXfecnac->setFocus();
    // Only digits are typed: the box itself has to carry the cursor over day, month and year, so
    // that 14061975 becomes 14-06-1975.
    QTest::keyClicks(w->TXfecnac, QStringLiteral("14061975"));
  }
  // Trimmed because a date box that looks empty may still hold blanks.
  QCOMPARE(w->TXfecnac->text().trimmed(), texto);
  QCOMPARE(!w->LBedad1->text().isEmpty(), conEdad);
  if (conEdad) QVERIFY(w->LBedad1->text().contains(QStringLiteral("años")));
  // An empty look must not be taken for an empty date: the year is still 1900 underneath.
  if (!conEdad) QCOMPARE(w->TXfecnac->date().year(), 1900);
}

// The birth date's calendar, opened from the box's arrow: on this month while no date was given,
// on the date's month once there is one.
void TstFicha::calendarioDeNacimiento() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->LimpiaFicha();
  w->FrameIdentificacion->setEnabled(true);
  // Opens the calendar as a user would and answers the first day of the month it shows. If no
  // calendar appears within two seconds it answers an invalid date, which makes the comparison
  // fail.
  const auto abreCalendario = [w] {
    // Four pixels inside the right edge, at half height, is where the box draws its arrow; a click
    // further to the left would land in the text.
    QTest::mouseClick(w->TXfecnac, Qt::LeftButton, {},
                      QPoint(w->TXfecnac->width() - 4, w->TXfecnac->height() / 2));
    QCalendarWidget* c = w->TXfecnac->calendarWidget();
    if (!QTest::qWaitFor([c] { return c->isVisible(); }, 2000)) return QDate();
    const QDate mes(c->yearShown(), c->monthShown(), 1);
    // The calendar lives in a popup window of its own. It is closed here so that the next call
    // opens it afresh and shows the month that belongs to the new date.
    c->window()->hide();
    return mes;
  };
  const QDate hoy = QDate::currentDate();
  QCOMPARE(abreCalendario(), QDate(hoy.year(), hoy.month(), 1));
  w->TXfecnac->setDate(QDate(1975, 6, 14));
  QCOMPARE(abreCalendario(), QDate(1975, 6, 1));
}

// Going through the program's own way of opening a form, a load that refuses its user must leave
// one message, no modal shown and no window registered as loaded.
void TstFicha::usuarioQueNoEsProfesionalNoAbre() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  // The superuser may open the record but is not a professional.
  entra(QStringLiteral("admin@demo.cl"), QStringLiteral("SUPERUSUARIO"));
  tv::AbreFormulario(QStringLiteral("FRfichaMedica2024"), QStringLiteral("FRfichaMedica2024"));
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("El usuario admin@demo.cl no existe !.")});
  QVERIFY(modales.abiertas().isEmpty());
  QVERIFY(!plat::Ventanas::cargada<FRfichaMedica2024>());
}

// The successful counterpart of the test above: the same call, made for a professional, opens the
// record as a modal and says nothing.
void TstFicha::menuAbreLaFicha() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  ModalesGuionados modales;
  entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  tv::sesion().ingreso.gNombreComputador = QStringLiteral("PC-PRUEBA");
  // If the program decides to end itself, the support code turns that into an exception. Catching
  // it makes the failure report show the messages the user would have read.
  try {
    tv::AbreFormulario(QStringLiteral("FRfichaMedica2024"), QStringLiteral("FRfichaMedica2024"));
  } catch (const ProgramaTerminado&) {
    QFAIL(qPrintable(dialogos.textos().join(QLatin1Char('|'))));
  }
  QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRfichaMedica2024")});
  QVERIFY(dialogos.textos().isEmpty());
}

// Goes through the nine tabs twice: first with hidden, shown and unset parameters mixed, then with
// all of them hidden.
void TstFicha::pestanasOcultasPorParametro() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  const QString login = QStringLiteral("medico@demo.cl");
  // 1 hides, 0 and NULL show; the tab names stay in their order.
  for (int i = 0; i <= 8; ++i)
    parametro(login, QStringLiteral("parusu_ocultar_ssset_%1").arg(i),
              i % 3 == 0 ? QVariant(1) : (i % 3 == 1 ? QVariant(0) : QVariant()));
  auto* w = abre(login, QStringLiteral("MEDICO"));
  QCOMPARE(w->SSset->count(), 9);
  // With i % 3 the tabs 0, 3 and 6 hold 1 and are hidden; 1, 4 and 7 hold 0, and 2, 5 and 8 hold
  // NULL, and these six are shown. A hidden tab still counts and keeps its index, so the captions
  // do not move up.
  for (int i = 0; i <= 8; ++i) {
    QCOMPARE(w->SSset->tabText(i), kTabs[i]);
    QCOMPARE(w->SSset->isTabVisible(i), i % 3 != 0);
  }
  // The open window was laid out with the earlier parameters, so it is unloaded before they change
  // and opened again to read them.
  w->Unload();
  for (int i = 0; i <= 8; ++i)
    parametro(login, QStringLiteral("parusu_ocultar_ssset_%1").arg(i), 1);
  w = abre(login, QStringLiteral("MEDICO"));
  for (int i = 0; i <= 8; ++i) QVERIFY(!w->SSset->isTabVisible(i));
}

// With the parameter set, the four other text frames disappear and the anamnesis takes over their
// room.
void TstFicha::soloAnamnesisLarga() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // Expected heights go through the same twips conversion as the design measures, so the test does
  // not depend on a pixel count written by hand.
  QCOMPARE(w->TXanamnesis->height(), plat::twips(1055));
  QVERIFY(!w->FrameMotivo->isHidden());
  w->Unload();
  parametro(QStringLiteral("medico@demo.cl"), QStringLiteral("parusu_usar_solo_anamnesis_larga"),
            1);
  w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  for (QWidget* f : {static_cast<QWidget*>(w->FrameMotivo), static_cast<QWidget*>(w->Frame1),
                     static_cast<QWidget*>(w->FrameIndicaciones), static_cast<QWidget*>(w->Frame3)})
    QVERIFY2(f->isHidden(), qPrintable(f->objectName()));
  QCOMPARE(w->FrameAnamnesis->height(), plat::twips(3975));
  // The text grows from 1055 to 3575 twips, and 400 of the frame's 3975 remain around it.
  QCOMPARE(w->TXanamnesis->height(), plat::twips(3575));
}

// Without the right to see consultations, the window is cut down to the patient part, and that
// height must come back after a cancel.
void TstFicha::secretariaVeSoloElPaciente() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // The secretary made a professional of the network, so that the record opens for her.
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO profesionales (rut_profesional, vrut_profesional, nombre_profesional, "
      "tratamiento_profesional, email_profesional, especialidad) VALUES (15555555, '6', "
      "'MARÍA GONZÁLEZ ROJAS', 'Sra.', 'secretaria@demo.cl', 'MEDICINA GENERAL')"));
  // The professional's code is generated by the first insert, so it is looked up by the e-mail,
  // which also serves as the login.
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional, login) SELECT "
      "'Red Demo', codigo_profesional, email_profesional FROM profesionales WHERE "
      "email_profesional = 'secretaria@demo.cl'"));
  auto* w = abre(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  QVERIFY(!w->descargado());
  // As tall as the patient part (its design height, or more where its frames need it): its
  // frames on the right, or its column on the left where that is taller.
  const int derecha = w->findChild<QWidget*>(QStringLiteral("ZonaPaciente"))->height();
  const int izquierda =
      w->findChild<QWidget*>(QStringLiteral("ZonaPacienteIzquierda"))->minimumSizeHint().height();
  // The design height is only a lower limit: the right-hand zone may be taller where its frames
  // need the room.
  QVERIFY(derecha >= plat::twips(5175));
  // The taller of the two columns decides, plus four pixels. The left one is measured by the least
  // height it needs, the right one by the height it has.
  const int alto = qMax(derecha, izquierda) + 4;
  QCOMPARE(w->height(), alto);
  // The consultation history, the tabs and the bottom buttons are out of the window.
  for (QWidget* x : {static_cast<QWidget*>(w->FrameFechas), static_cast<QWidget*>(w->SSTab1),
                     static_cast<QWidget*>(w->FrameNuevaAtencion)})
    QVERIFY(!x->isVisibleTo(w));
  // isVisibleTo() asks whether a widget would show if the window did. The window is not shown in
  // this test, so isVisible() would be false even for these frames.
  QVERIFY(w->FrameRUT->isVisibleTo(w) && w->FrameIdentificacion->isVisibleTo(w));
  // The window's own height limits are lifted first, otherwise the resize below would be held back
  // and the cancel would have nothing to correct.
  w->setMinimumHeight(0);
  w->setMaximumHeight(QWIDGETSIZE_MAX);
  w->resize(w->width(), plat::twips(12915));
  w->BOcancelar_Click();
  QCOMPARE(w->height(), alto);
}

// Walks through the screen states in the order a user meets them: empty, new patient, known
// patient, and a consultation begun and abandoned. The widgets are grouped by what enables them
// together.
void TstFicha::estadosDeLaPantalla() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // Set before opening, because the button for coded exams depends on it both at the load and in
  // DesbloqueaFicha().
  parametro(QStringLiteral("medico@demo.cl"),
            QStringLiteral("parusu_ver_boton_examenes_codificados"), 1);
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  const QList<QWidget*> busqueda = {w->TXrut, w->BOaceptar, w->BObuscar, w->BOsinRUT};
  const QList<QWidget*> marcos = {
      w->FrameNombre,         w->FrameIdentificacion, w->FrameContacto,      w->FrameRDA,
      w->FrameGrupoSanguineo, w->FrameAlergias,       w->FrameGES,           w->FrameOtros,
      w->FrameObstetricos,    w->FrameNuevaAtencion,  w->FrameDigitalizacion};
  const QList<QWidget*> ficha = {w->BOgrabar, w->BOcancelar, w->BOimprimir, w->BOalias};
  const QList<QWidget*> nuevos = {w->BOnuevo, w->BOnuevoSET, w->BOnuevoSEThoy, w->BOfotoPerfil,
                                  w->BOpaint};
  const QList<QWidget*> consulta = {w->BOlicencia, w->BOimagenes, w->BOpdfS};
  // Answers the name of the first widget that is not in the wanted state, or an empty string when
  // all agree, so a failed comparison names the culprit. This needs the widgets to have object
  // names. isEnabled() is also false for a widget whose parent is disabled.
  auto todos = [](const QList<QWidget*>& ws, bool habilitados) {
    for (QWidget* x : ws)
      if (x->isEnabled() != habilitados) return x->objectName();
    return QString();
  };
  // Empty.
  QCOMPARE(todos(busqueda, true), QString());
  QCOMPARE(todos(marcos, false), QString());
  QCOMPARE(todos(ficha, false), QString());
  QVERIFY(!w->BOeliminar->isEnabled());
  QCOMPARE(todos(nuevos, false), QString());
  QCOMPARE(todos(consulta, false), QString());
  QVERIFY(w->BOabortar->isHidden());
  QVERIFY(!w->BOordenExamenCodificada->isHidden());
  QVERIFY(!w->FrameConsultaActiva->isEnabled());
  QVERIFY(w->FGHfechas->isHidden() && w->FGHalergias->isHidden() && w->FGHges->isHidden());
  QCOMPARE(todos({w->BOsalir, w->CBzoom, w->BOestablecerZoom}, true), QString());

  // New patient.
  w->DeshabilitaBusqueda();
  // The RUT box is disabled separately here, as it is in the known-patient case below; the check
  // that follows expects the whole search group to be off.
  w->TXrut->setEnabled(false);
  w->DesbloqueaFichaNueva();
  QCOMPARE(todos(busqueda, false), QString());
  QCOMPARE(todos(marcos, true), QString());
  QCOMPARE(todos(ficha, true), QString());
  // Deleting is the difference between the two unlocks: DesbloqueaFichaNueva() leaves it off,
  // DesbloqueaFicha() turns it on.
  QVERIFY(!w->BOeliminar->isEnabled());
  QCOMPARE(todos(nuevos, true), QString());
  QCOMPARE(todos(consulta, false), QString());
  QVERIFY(w->SSTab1->isEnabled());
  QVERIFY(w->BOabortar->isHidden());

  // Known patient: delete enabled, the coded-exam button by the user parameter.
  w->BOcancelar_Click();
  w->DeshabilitaBusqueda();
  w->TXrut->setEnabled(false);
  // The button was visible after the load, the cancel hid it, and DesbloqueaFicha() has to bring
  // it back.
  QVERIFY(w->BOordenExamenCodificada->isHidden());
  w->DesbloqueaFicha();
  QVERIFY(w->BOeliminar->isEnabled());
  QVERIFY(!w->BOordenExamenCodificada->isHidden());
  QCOMPARE(todos(marcos, true), QString());

  // A consultation started and abandoned.
  w->HabilitaBotonesConsulta();
  w->BOabortar->show();
  w->FrameConsultaActiva->setEnabled(true);
  w->TXanamnesis->setPlainText(QStringLiteral("dolor"));
  w->BOabortar_Click();
  QVERIFY(w->TXanamnesis->toPlainText().isEmpty());
  QVERIFY(w->BOabortar->isHidden());
  // Abandoning returns to the known-patient state: another consultation can be started and the
  // history can be used, while the buttons that need a chosen consultation are off again.
  QVERIFY(w->BOnuevo->isEnabled() && w->FrameFechas->isEnabled());
  QVERIFY(!w->FrameConsultaActiva->isEnabled());
  QCOMPARE(todos(consulta, false), QString());
  QVERIFY(w->BOnuevoSET->isEnabled() && w->BOnuevoSEThoy->isEnabled());
}

// Fills fields of different kinds with values unlike their cleared ones, so that a field the
// cancel forgets shows up in the checks.
void TstFicha::cancelarLimpia() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // The lists are filled first, because an empty combo would have no item for the clear to go back
  // to.
  w->LlenaTiposDeSangre();
  w->LlenaEstadoCivil();
  w->TXformulario->setText(QStringLiteral("LISTA ESPERA"));
  w->MuestraNumeroFicha(15);
  w->setRutPaciente(QStringLiteral("7654321"));
  w->setVrutPaciente(QStringLiteral("6"));
  // The record log gets its patient from the window's current values, so it follows the setters
  // here and the clear at the end.
  QCOMPARE(tv::PacienteDeLaFicha().rut, QStringLiteral("7654321"));
  QCOMPARE(tv::PacienteDeLaFicha().ficha, qint64(15));
  // With its dots the RUT has 11 characters and the usual limit of 10 would cut it. The raised
  // limit also lets the test see that the cancel puts 10 back.
  w->TXrut->setMaxLength(12);
  w->TXrut->setText(QStringLiteral("7.654.321-6"));
  w->TXnombre->setText(QStringLiteral("PEDRO"));
  w->TXgestaciones->setText(QStringLiteral("3"));
  w->TXpartos->setText(QStringLiteral("2"));
  w->TXabortos->setText(QStringLiteral("1"));
  w->TXpeso->setText(QStringLiteral("70"));
  w->LBimc->setText(QStringLiteral("24.22"));
  w->TXdiagnostico->setPlainText(QStringLiteral("gripe"));
  w->COeCivil->setCurrentIndex(3);
  w->TXfecnac->setDate(QDate(1980, 5, 5));
  w->SSTab1->setCurrentIndex(1);
  w->BOcancelar_Click();
  QCOMPARE(w->RutPaciente(), QStringLiteral("0"));
  // The three obstetric fields do not clear alike: pregnancies go back to "0", births and
  // abortions to an empty text.
  QCOMPARE(w->TXgestaciones->text(), QStringLiteral("0"));
  QVERIFY(w->TXpartos->text().isEmpty() && w->TXabortos->text().isEmpty());
  QVERIFY(w->TXrut->text().isEmpty() && w->TXnombre->text().isEmpty());
  QCOMPARE(w->TXrut->maxLength(), 10);
  QVERIFY(w->TXpeso->text().isEmpty() && w->LBimc->text().isEmpty());
  QVERIFY(w->TXdiagnostico->toPlainText().isEmpty());
  QVERIFY(w->LBidSistema->text().isEmpty());
  QCOMPARE(w->COeCivil->currentIndex(), 0);
  // The blood type goes back to the second item and not to the first, unlike the marital status
  // above; right after being filled the list stands at 0.
  QCOMPARE(w->COtiposDeSangre->currentIndex(), 1);
  QCOMPARE(w->TXfecnac->date(), QDate(1900, 1, 1));
  QCOMPARE(w->SSTab1->currentIndex(), 0);
  QVERIFY(!w->SSTab1->isEnabled());
  QVERIFY(w->BOordenExamenCodificada->isHidden());
  QVERIFY(w->TXrut->isEnabled() && w->BOaceptar->isEnabled());
  // The reservation handed over ends with its patient: the marker is back at the menu's.
  QCOMPARE(w->TXformulario->text(), QStringLiteral("FRfichaMedica2024"));
  // What a load set stays: the user panel, the centre.
  QCOMPARE(w->LBlogin->text(), QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->LBrda->text(), QStringLiteral("Red Demo"));
  // The record log sees the cleared record.
  QCOMPARE(tv::PacienteDeLaFicha().rut, QStringLiteral("0"));
  QCOMPARE(tv::PacienteDeLaFicha().ficha, qint64(0));
}

// The zoom is stored per user, form and computer and takes effect only at the next load, so
// setting it closes the window.
void TstFicha::zoomSeGuardaYCierra() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // Measured at zoom 100, as the reference for the reopened window.
  const QSize disenado = w->size();
  w->CBzoom->setCurrentText(QStringLiteral("90"));
  w->BOestablecerZoom_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "Para que el cambio tenga efecto debes volver a ingresar al formulario.")});
  QVERIFY(!plat::Ventanas::cargada<FRfichaMedica2024>());
  QCOMPARE(BaseDeDatos::escalar(
               QStringLiteral("SELECT zoom_valor FROM zoom_usuario WHERE login = "
                              "'medico@demo.cl' AND nombre_formulario = 'FRfichaMedica2024' "
                              "AND nombre_computador = 'PC-PRUEBA'"))
               .toInt(),
           90);
  // The closed window is destroyed by a deferred delete, which needs the event loop. None is
  // running here, so the deletion is carried out by hand before a new window is opened.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  QCOMPARE(w->CBzoom->currentText(), QStringLiteral("90"));
  // The design width is scaled and rounded to whole pixels: 1000 would become 900.
  QCOMPARE(w->width(), qRound(disenado.width() * 0.9));
  // "Salir" unloads and asks nothing.
  dialogos.limpia();
  w->BOsalir_Click();
  QVERIFY(!plat::Ventanas::cargada<FRfichaMedica2024>());
  QVERIFY(dialogos.textos().isEmpty());
}

// The lists start empty and are read from the database at their first use; later calls keep what
// is there.
void TstFicha::catalogosSeLlenanUnaVez() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  QCOMPARE(w->COsexo->count(), 0);
  w->LlenaOrientacionSexual();
  w->LlenaEstadoCivil();
  w->LlenaRegiones();
  w->LlenaTabaco();
  w->LlenaOH();
  w->LlenaTiposDeSangre();
  QCOMPARE(w->COsexo->itemText(0), QStringLiteral("NO INFORMADA"));
  // This catalogue's codes are letters, which is why SeleccionaPorCodigoTexto() stands beside the
  // search by number.
  QCOMPARE(w->COsexo->codigo(0).toString(), QStringLiteral("X"));
  QCOMPARE(w->COeCivil->count(), 7);
  QCOMPARE(w->COregiones->count(), 16);
  QCOMPARE(w->COtabaco->count(), 6);
  QCOMPARE(w->COoh->count(), 5);
  QCOMPARE(w->COtiposDeSangre->count(), 9);
  for (QComboBox* c : {static_cast<QComboBox*>(w->COsexo), static_cast<QComboBox*>(w->COeCivil),
                       static_cast<QComboBox*>(w->COregiones), static_cast<QComboBox*>(w->COtabaco),
                       static_cast<QComboBox*>(w->COoh), w->COtiposDeSangre})
    QCOMPARE(c->currentIndex(), 0);
  // Read back by code, and a code at the last place is found.
  QVERIFY(FRfichaMedica2024::SeleccionaPorCodigo(w->COregiones, 16));
  QCOMPARE(w->COregiones->currentText(), QStringLiteral("ÑUBLE"));
  QCOMPARE(FRfichaMedica2024::CodigoElegido(w->COregiones).toInt(), 16);
  QVERIFY(FRfichaMedica2024::SeleccionaPorCodigo(w->COeCivil, 3));
  QCOMPARE(w->COeCivil->currentText(), QStringLiteral("CASADO(A)"));
  // A code that is not in the list answers false and leaves the earlier choice in place, as the
  // next line checks.
  QVERIFY(!FRfichaMedica2024::SeleccionaPorCodigo(w->COeCivil, 99));
  QCOMPARE(w->COeCivil->currentText(), QStringLiteral("CASADO(A)"));
  QVERIFY(FRfichaMedica2024::SeleccionaPorCodigoTexto(w->COsexo, QStringLiteral("F")));
  QCOMPARE(w->COsexo->currentText(), QStringLiteral("FEMENINO"));
  w->COtabaco->setCurrentIndex(-1);
  // Nothing chosen reads as null and not as 0, so it can be told from a real code.
  QVERIFY(FRfichaMedica2024::CodigoElegido(w->COtabaco).isNull());

  // Fill once: a catalogue changed afterwards is not read again, and clearing keeps the lists.
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO estado_civil VALUES (8, 'OTRO')"));
  // If the list were read again it would now have eight entries, the new row included.
  w->LlenaEstadoCivil();
  w->BOcancelar_Click();
  QCOMPARE(w->COeCivil->count(), 7);
  // Also through the focus, as the user reaches the combo.
  w->show();
  // Focus events reach a widget only once its window is on screen and active.
  QVERIFY(QTest::qWaitForWindowExposed(w));
  w->COeCivil->setFocus();
  QCOMPARE(w->COeCivil->count(), 7);
  // An empty catalogue leaves the list empty and nothing chosen.
  reiniciaPrograma();
  // The reset concerns the program, not the test database: the demo data are still there, so only
  // the connection is made again.
  base.conectaPrograma();
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM consumo_oh"));
  w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->LlenaOH();
  QCOMPARE(w->COoh->count(), 0);
  QCOMPARE(w->COoh->currentIndex(), -1);
}

void TstFicha::previsionesPorCodigo() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // The demo doctor's own forms when the demo has them, else new ones.
  auto forma = [](const QString& login, const QString& nombre) {
    const QVariant id = BaseDeDatos::escalar(
        QStringLiteral("SELECT min(id) FROM set_formasdepago WHERE setfdp_login = ? AND "
                       "setfdp_nombre = ?"),
        {login, nombre});
    if (!id.isNull()) return id.toInt();
    return prueba::escalarPrueba(QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, "
                                                "setfdp_nombre) VALUES (?, ?) RETURNING id"),
                                 {login, nombre})
        .toInt();
  };
  const int fonasa = forma(QStringLiteral("medico@demo.cl"), QStringLiteral("FONASA"));
  const int isapre = forma(QStringLiteral("medico@demo.cl"), QStringLiteral("ISAPRE"));
  const int particular = forma(QStringLiteral("medico@demo.cl"), QStringLiteral("PARTICULAR"));
  // Belongs to another login, so it is a valid code that the doctor does not offer.
  const int ajena = forma(QStringLiteral("admin@demo.cl"), QStringLiteral("AJENA"));
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));

  w->LlenaPrevisiones2(QStringLiteral("medico@demo.cl"));
  // Exactly the doctor's three forms: the other login's one must not be listed.
  QCOMPARE(w->COprevisiones->count(), 3);
  QCOMPARE(w->COprevisiones->currentIndex(), 0);
  // The list is in order of name: FONASA, ISAPRE, PARTICULAR. The renaming further down relies on
  // this.
  QCOMPARE(w->COprevisiones->itemText(0), QStringLiteral("FONASA"));
  // The last one is found; 0 or below selects the first without a search.
  w->LlenaPrevisionPaciente(particular, QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("PARTICULAR"));
  QCOMPARE(FRfichaMedica2024::CodigoElegido(w->COprevisiones).toInt(), particular);
  w->LlenaPrevisionPaciente(0, QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("FONASA"));
  w->LlenaPrevisionPaciente(-3, QStringLiteral("medico@demo.cl"));
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("FONASA"));
  // A reservation's code the professional does not offer: first item, silently.
  w->HeredaPrevisionListaDeEspera(isapre);
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("ISAPRE"));
  w->HeredaPrevisionListaDeEspera(ajena);
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("FONASA"));
  QVERIFY(dialogos.textos().isEmpty());

  // The focus lists the first doctor's forms again and keeps the chosen one.
  w->LBlogin_paciente->setText(QStringLiteral("medico@demo.cl"));
  w->COprevisiones->setCurrentIndex(1);
  // The new name sorts before FONASA, so the chosen form moves from place 1 to place 0. Keeping
  // the choice by position would now select FONASA; keeping it by code still finds the right one.
  prueba::ejecutaPrueba(QStringLiteral("UPDATE set_formasdepago SET setfdp_nombre = 'A ISAPRE' "
                                       "WHERE id = ?"),
                        {isapre});
  w->COprevisiones_GotFocus();
  QCOMPARE(w->COprevisiones->itemText(0), QStringLiteral("A ISAPRE"));
  QCOMPARE(FRfichaMedica2024::CodigoElegido(w->COprevisiones).toInt(), isapre);
  // Nothing chosen reads as 0: the first one.
  w->COprevisiones->setCurrentIndex(-1);
  w->COprevisiones_GotFocus();
  QCOMPARE(w->COprevisiones->currentIndex(), 0);
  // Without a first doctor a doctor's record is his own.
  w->LBlogin_paciente->clear();
  w->COprevisiones_GotFocus();
  // The label is filled with the login of the doctor who has the record open, and the forms listed
  // are then his.
  QCOMPARE(w->LBlogin_paciente->text(), QStringLiteral("medico@demo.cl"));
  // A form the first doctor does not offer no longer ends the program from the focus.
  w->LBlogin_paciente->setText(QStringLiteral("admin@demo.cl"));
  w->COprevisiones_GotFocus();
  // The code chosen until now belongs to the doctor's list. It is missing from this one, so the
  // first item is taken, here the only one.
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("AJENA"));
  w->LBlogin_paciente->setText(QStringLiteral("medico@demo.cl"));
  dialogos.limpia();
  w->COprevisiones_GotFocus();
  QCOMPARE(w->COprevisiones->currentText(), QStringLiteral("A ISAPRE"));
  // Going back, the chosen AJENA is missing from the doctor's forms: one message is shown and the
  // first form is selected.
  QCOMPARE(dialogos.textos().size(), 1);
  Q_UNUSED(fonasa);
  // A professional without forms: an empty list.
  w->LlenaPrevisiones2(QStringLiteral("secretaria@demo.cl"));
  QCOMPARE(w->COprevisiones->count(), 0);
}

void TstFicha::previsionQueFaltaQuedaVacia() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // Gives the doctor at least one form, so that what is missing is the code and not the whole
  // list.
  prueba::ejecutaPrueba(QStringLiteral(
      "INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre) VALUES ('medico@demo.cl', 'X')"));
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // An empty result means that the program went on; a value would mean that it had ended itself.
  const auto fin =
      terminaElPrograma([&] { w->LlenaPrevisionPaciente(9999, QStringLiteral("medico@demo.cl")); });
  QVERIFY(!fin.has_value());
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("El código de previsión 9999, no fue posible encontrarlo. "
                                      "Informa a soporte.") +
                       tv::FRfichaMedica2024::kCampoVacio});
  // A direct search that fails leaves nothing chosen, whereas the reservation's code and the focus
  // fall back to the first form.
  QCOMPARE(w->COprevisiones->currentIndex(), -1);
}

// The captions of the record as its users know them, each shown whole at the laptop's size,
// and the allergy and GES grids headed by captions rather than column names.
void TstFicha::rotulos() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  const int ficha =
      prueba::escalarPrueba(
          QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = 9876543"))
          .toInt();
  // The demo patient may have these entries already; on a conflict the insert does nothing and the
  // test goes on.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO alergias_paciente (ficha_paciente, "
                     "identificador_alergia) VALUES (?, 'PNC') ON CONFLICT DO NOTHING"),
      {ficha});
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO ges_paciente (ficha_paciente, codigo_ges) VALUES (?, 1) "
                     "ON CONFLICT DO NOTHING"),
      {ficha});
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->TXrut->setText(QStringLiteral("9876543-3"));
  w->BOaceptar_Click();
  w->resize(1366, 768);
  w->show();
  // Lets the pending layout work run, since the widths measured below are only right after it.
  QCoreApplication::processEvents();

  // Finds a widget by its exact caption. Where two widgets share a caption the later one replaces
  // the earlier, and group boxes are entered after labels.
  QHash<QString, QWidget*> vistos;
  for (QLabel* l : w->findChildren<QLabel*>()) vistos.insert(l->text(), l);
  for (QGroupBox* g : w->findChildren<QGroupBox*>()) vistos.insert(g->title(), g);
  const QStringList esperados = {
      QStringLiteral("Anamnesis (sin límite de caractéres):"),
      QStringLiteral("Motivo de consulta (máx. 1024 caractéres):"),
      QStringLiteral("Indicaciones (máx. 1024 caractéres):"),
      QStringLiteral("Temperatura axilar:"),
      QStringLiteral("Presión arterial:"),
      QStringLiteral("Saturometría:"),
      QStringLiteral("ID pro:"),
      QStringLiteral("1er Médico:"),
      QStringLiteral("Anterior:"),
      QStringLiteral("GES:"),
      QStringLiteral("Alergias"),
      QStringLiteral("Historial Consultas: (Click sobre la fecha)"),
      QStringLiteral("Centro salud de la consulta:"),
  };
  for (const QString& t : esperados) {
    QWidget* c = vistos.value(t);
    QVERIFY2(c, qPrintable(t));
    // Whole: the layout made room for the caption.
    QVERIFY2(c->width() >= c->fontMetrics().horizontalAdvance(t), qPrintable(t));
  }
  // Whole captions are compared, so "GES" and "Anamnesis:" do not clash with the "GES:" and the
  // longer anamnesis title required above.
  for (const QString& viejo : {QStringLiteral("T° Ax:"), QStringLiteral("P.A.:"),
                               QStringLiteral("Anamnesis:"), QStringLiteral("GES")})
    QVERIFY2(!vistos.contains(viejo), qPrintable(viejo));

  // Row 0 holds the headers, so more than one row means that entries were loaded.
  QVERIFY(w->FGHalergias->Rows() > 1);
  QCOMPARE(w->FGHalergias->texto(0, 1), QStringLiteral("Código"));
  QVERIFY(w->FGHges->Rows() > 1);
  QCOMPARE(w->FGHges->texto(0, 1), QStringLiteral("Código GES"));
  prueba::captura(w->FrameConsultaActiva, QStringLiteral("ficha_rotulos"));
}

void TstFicha::enterEnCombosYFiltroDeSangre() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // The combos are disabled until a record is unlocked, and a disabled combo cannot take the focus
  // that fills it.
  w->DesbloqueaFichaNueva();
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
  w->COtiposDeSangre->setFocus();
  QCOMPARE(w->COtiposDeSangre->count(), 9);  // filled by the focus
  // Empties the text without choosing an item, so that only the typed characters are compared.
  w->COtiposDeSangre->setEditText(QString());
  QTest::keyClicks(w->COtiposDeSangre, QStringLiteral("A'|+"));
  // The quote and the bar are dropped as they are typed, and "A'|+" is left as "A+".
  QCOMPARE(w->COtiposDeSangre->currentText(), QStringLiteral("A+"));
  w->COtabaco->setFocus();
  QCOMPARE(w->COtabaco->count(), 6);
  w->COtabaco->setEditText(QString());
  QTest::keyClicks(w->COtabaco, QStringLiteral("a'b"));
  // The tobacco combo has no such filter for the quote and keeps free text that is not in its
  // list.
  QCOMPARE(w->COtabaco->currentText(), QStringLiteral("a'b"));
  QTest::keyClick(w->COtabaco, Qt::Key_Return);
  QCOMPARE(w->COtabaco->currentText(), QStringLiteral("a'b"));
  // Enter leaves the typed text alone and moves the focus on, as a Tab would.
  QVERIFY(QApplication::focusWidget() != w->COtabaco);
}

// Rows with a fixed "today", so the results do not change with the calendar. They cover the
// borrowed month at different lengths and the singular forms "año", "mes" and "dia".
void TstFicha::edad_data() {
  QTest::addColumn<QDate>("nacimiento");
  QTest::addColumn<QDate>("hoy");
  QTest::addColumn<bool>("mesesYDias");
  QTest::addColumn<QString>("edad");
  const QDate hoy(2025, 3, 20);
  // A birth after today gives this message in place of an age.
  QTest::newRow("mañana") << hoy.addDays(1) << hoy << true
                          << QStringLiteral("Fecha de Nacimiento Invalida");
  // With years alone the text keeps its trailing space, which the comparison requires.
  QTest::newRow("hoy") << hoy << hoy << false << QStringLiteral("0 años ");
  QTest::newRow("hoy, meses") << hoy << hoy << true << QStringLiteral("0 años 0 meses y 0 dias");
  QTest::newRow("35 años") << QDate(1990, 3, 15) << hoy << false << QStringLiteral("35 años ");
  QTest::newRow("35 años, 5 días")
      << QDate(1990, 3, 15) << hoy << true << QStringLiteral("35 años 0 meses y 5 dias");
  // 34 years and 11 months lead to 20 February 2025; from there it is 8 days to the end of a
  // 28-day February and 15 more in March, 23 in all.
  QTest::newRow("febrero prestado") << QDate(1990, 3, 20) << QDate(2025, 3, 15) << true
                                    << QStringLiteral("34 años 11 meses y 23 dias");
  // The days are borrowed from September: 30 - 25 + 10 = 15.
  QTest::newRow("mes de 30") << QDate(2000, 9, 25) << QDate(2024, 10, 10) << true
                             << QStringLiteral("24 años 0 meses y 15 dias");
  // The leap February lends 29 days: 29 - 30 + 1 = 0, so exactly one month is counted although
  // there is no 30 February.
  QTest::newRow("febrero bisiesto")
      << QDate(2020, 1, 30) << QDate(2024, 3, 1) << true << QStringLiteral("4 años 1 mes y 0 dias");
  QTest::newRow("un mes y un día")
      << QDate(2025, 2, 19) << hoy << true << QStringLiteral("0 años 1 mes y 1 dia");
  QTest::newRow("un año") << QDate(2024, 3, 20) << hoy << false << QStringLiteral("1 año ");
  // In January the month before is December of the previous year, with 31 days: 31 - 20 + 5 = 16.
  QTest::newRow("enero prestado") << QDate(2000, 12, 20) << QDate(2025, 1, 5) << true
                                  << QStringLiteral("24 años 0 meses y 16 dias");
  // Born on the 31st, today the 1st of March of a common year: a day, never a negative count.
  QTest::newRow("31 de enero") << QDate(2023, 1, 31) << QDate(2023, 3, 1) << true
                               << QStringLiteral("0 años 1 mes y 1 dia");
}

void TstFicha::edad() {
  QFETCH(QDate, nacimiento);
  QFETCH(QDate, hoy);
  QFETCH(bool, mesesYDias);
  QFETCH(QString, edad);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // Stored before abre() logs in, so that the session opened there carries the setting.
  parametro(QStringLiteral("medico@demo.cl"), QStringLiteral("parusu_edad_con_meses_y_dias"),
            mesesYDias ? 1 : 0);
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // CalculaEdadAl() takes both dates, which is what makes the fixed rows possible; CalculaEdad()
  // in the next test measures against the current day.
  QCOMPARE(w->CalculaEdadAl(nacimiento, hoy), edad);
}

void TstFicha::edadConParametroYHoy() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  QCOMPARE(FRfichaMedica2024::CalculaDiasFebrero(2024), qint16(29));
  QCOMPARE(FRfichaMedica2024::CalculaDiasFebrero(2100), qint16(29));
  QCOMPARE(FRfichaMedica2024::CalculaDiasFebrero(2025), qint16(28));
  // The birth-date picker writes the age, computed against today.
  w->TXfecnac->setDate(QDate::currentDate().addYears(-40));
  QCOMPARE(w->LBedad1->text(), QStringLiteral("40 años "));
  // A value other than exactly 1 keeps the years alone.
  tv::sesion().parametros.gRsParametrosUsuario =
      BaseDeDatos::consulta(QStringLiteral("SELECT 2 AS parusu_edad_con_meses_y_dias"));
  QCOMPARE(w->CalculaEdad(QDate::currentDate()), QStringLiteral("0 años "));
}

// Weight in kilograms and height in centimetres, as typed. "igual" is the text the test puts in
// the label beforehand, so it means that the label was not touched.
void TstFicha::imc_data() {
  QTest::addColumn<QString>("peso");
  QTest::addColumn<QString>("talla");
  QTest::addColumn<QString>("imc");
  // 70 / (1.70 x 1.70) = 24.221, shown with two decimals.
  QTest::newRow("70/170") << "70"
                          << "170"
                          << "24.22";
  QTest::newRow("decimales") << "70.5"
                             << "170"
                             << "24.39";
  // Reading stops at the comma, so the weight counts as 70 and the result equals that of the first
  // row; 70.9 would give 24.53.
  QTest::newRow("coma termina") << "70,9"
                                << "170"
                                << "24.22";
  // 100 / (2 x 2) = 25, written without trailing zeros.
  QTest::newRow("exacto") << "100"
                          << "200"
                          << "25";
  QTest::newRow("un decimal") << "81"
                              << "180"
                              << "25";
  // A height of zero would be a division by zero, so no BMI is written.
  QTest::newRow("talla 0") << "70"
                           << "0"
                           << "igual";
  QTest::newRow("peso vacío") << ""
                              << "170"
                              << "igual";
  QTest::newRow("texto") << "kg"
                         << "170"
                         << "igual";
}

void TstFicha::imc() {
  QFETCH(QString, peso);
  QFETCH(QString, talla);
  QFETCH(QString, imc);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->LBimc->setText(QStringLiteral("igual"));
  w->TXpeso->setText(peso);
  w->TXtalla->setText(talla);
  w->CalculaIMC();
  QCOMPARE(w->LBimc->text(), imc);
  // The chart is drawn again in every case.
  QCOMPARE(w->puntosIMC().size(), 12);
}

// Checks the chart against stored consultations: gaps, the limit of twelve, the order, and the
// filter by network.
void TstFicha::graficoDeImc() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  // The second consultation has no BMI. It is left out and takes no place on the axis, so 23.25 is
  // drawn at 2 and not at 3.
  const int ficha = pacienteConConsultas({22.5, QVariant(), 23.25, 24});
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  w->MuestraNumeroFicha(ficha);
  w->show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
  w->GraficaIMC();
  QCOMPARE(w->GRimc->chart()->title(), QStringLiteral("Evolución del IMC"));
  QCOMPARE(puntosDelGrafico(w),
           (QList<QPointF>{QPointF(1, 22.5), QPointF(2, 23.25), QPointF(3, 24)}));
  QVERIFY(w->puntosIMC()[3].isNull());
  // Painting the chart into an image makes sure that it can be drawn, beyond having the right
  // points.
  const QPixmap imagen = w->GRimc->grab();
  QVERIFY(!imagen.isNull() && imagen.width() > 0);
  // The value being typed is not drawn: the chart shows what is stored.
  w->TXpeso->setText(QStringLiteral("90"));
  w->TXtalla->setText(QStringLiteral("170"));
  // This would be a BMI of 31.14. CalculaIMC() writes it in the label and redraws the chart, which
  // still has its three stored points.
  w->CalculaIMC();
  QCOMPARE(puntosDelGrafico(w).size(), 3);

  // Fifteen consultations: the latest twelve, oldest first.
  QList<QVariant> muchas;
  // The values are 21 to 35. The latest twelve are 24 to 35, so 24 is drawn at 1 and 35 at 12.
  for (int i = 1; i <= 15; ++i) muchas << 20 + i;
  const int otra = pacienteConConsultas(muchas);
  w->MuestraNumeroFicha(otra);
  w->GraficaIMC();
  const QList<QPointF> p = puntosDelGrafico(w);
  QCOMPARE(p.size(), 12);
  QCOMPARE(p.first(), QPointF(1, 24));
  QCOMPARE(p.last(), QPointF(12, 35));

  // Another network's record draws nothing.
  tv::sesion().ingreso.red = QStringLiteral("Otra Red");
  w->GraficaIMC();
  QVERIFY(puntosDelGrafico(w).isEmpty());
}

// Only the shape is tested: eight characters with a colon in the third place.
void TstFicha::validaHora() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  DialogosGuionados dialogos;
  auto* w = abre(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  QVERIFY(w->ValidaHora(QStringLiteral("10:30:00")));
  // Letters pass, and so does a missing second colon: a true answer does not mean that the text
  // can be read as a time.
  QVERIFY(w->ValidaHora(QStringLiteral("ab:cdefg")));
  QVERIFY(!w->ValidaHora(QStringLiteral("10:30")));
  QVERIFY(!w->ValidaHora(QStringLiteral("9:30:00")));
  // Eight characters long, but the colon is in the second place; the length alone is not enough.
  QVERIFY(!w->ValidaHora(QStringLiteral("9:30:000")));
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstFicha)
#include "tst_ficha.moc"
