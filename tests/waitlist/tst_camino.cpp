// The whole road of one request through the real windows, today: the secretary books a person
// of the register of persons on a free hour of the demo doctor, the doctor takes him to the
// box, starts a new consultation with "Crear" in the record opened from the list, links it to
// today's reservation, types it and saves it. The database then holds the new patient, the
// consultation dated now by the doctor, and the reservation attended and linked to the record.
// The test sets nothing a user would type or the program would set: it types, picks and
// presses.
#include <QtTest>

#include "agenda/Calendario.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuestraSignosVitales.h"
#include "waitlist/FRreservasDelPacienteHoy.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;
using tv::FRlistaEspera;

namespace {

// A person of the demo master register without a record in the demo network.
constexpr int kRut = 16111222;
const QString kNombre = QStringLiteral("CAROLINA FUENTES DIAZ");

// The list of one user today with the demo doctor chosen, as the menu leaves the session.
FRlistaEspera* abreLista(const QString& login, const QString& nivel) {
  sesionDeLaLista(login, nivel);
  tv::Sesion& s = tv::sesion();
  s.ingreso.usuId =
      BaseDeDatos::escalar(QStringLiteral("SELECT usu_id FROM usuarios WHERE login = ?"), {login})
          .toString();
  s.parametros.gRsParametrosSistema =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  s.catalogos.gRsTiposDeSangre = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  return abreListaConDoctorDemo(QDate::currentDate());
}

int estadoDe(int id) {
  return cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {id});
}

// The user enters a field (the window is not shown under the test's modal stand-in, so the
// focus arrives as its event).
void entra(QWidget* campo) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(campo, &e);
}

// Typing into a field, as the user does.
void escribe(QWidget* campo, const QString& texto) {
  entra(campo);
  for (const QChar c : texto) {
    // QTest knows keys only for ASCII; an accented letter arrives as its text, as from a
    // keyboard with that key.
    if (c.unicode() < 128)
      QTest::keyClick(campo, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

}  // namespace

class TstCamino : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    reiniciaPrograma();
    tv::sesion().reserva.gIdListaEspera = 0;
  }
  void cleanup() { reiniciaPrograma(); }

  void reservaBoxYConsulta();
};

void TstCamino::reservaBoxYConsulta() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemoSinLaListaDeHoy(base);
  // The agenda gives the doctor one bookable hour today, whatever day the test runs.
  const QDate hoy = QDate::currentDate();
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, "
                     "hora_medica, minutos_de_duracion, dia_atencion) VALUES (?, ?, ?, '10:00', "
                     "20, ?) ON CONFLICT DO NOTHING"),
      {centroDemo(), codigoDemo(), hoy, tv::DiasDeLaSemana().at(hoy.dayOfWeek() - 1)});
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO comunas VALUES (13120, 'ÑUÑOA', 13) ON CONFLICT DO NOTHING"));
  QCOMPARE(
      cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rut_paciente = ?"), {kRut}),
      0);
  DialogosGuionados dialogos;

  // The secretary books 10:00 for the person of the register, with the reason of the visit.
  auto* lista = abreLista(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  QVERIFY(lista->COhoras->findText(QStringLiteral("10:00")) >= 0);
  lista->COhoras->setCurrentIndex(lista->COhoras->findText(QStringLiteral("10:00")));
  lista->BOnueva->click();
  escribe(lista->TXrut, QString::number(kRut) + tv::DigitoRut(kRut));
  lista->BOaceptar->click();
  QCOMPARE(lista->TXpaciente->text(), kNombre);
  escribe(lista->TXemail, QStringLiteral("ana@correo.cl"));
  escribe(lista->TXmotivo, QStringLiteral("Dolor de garganta"));
  escribe(lista->TXpeso, QStringLiteral("70"));
  escribe(lista->TXtalla, QStringLiteral("170"));
  lista->BOok->click();
  QCOMPARE(dialogos.textos(), QStringList());
  const int id = cuenta(QStringLiteral("SELECT id FROM lista_de_espera WHERE rut = ? AND "
                                       "fecha_lista = ? AND hora = '10:00'"),
                        {kRut, hoy});
  QVERIFY(id > 0);
  QCOMPARE(estadoDe(id), 1);
  QVERIFY(lista->COhoras->findText(QStringLiteral("10:00")) < 0);
  plat::Ventanas::descargaTodas();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The doctor takes the row to the box; the record opens with the patient.
  lista = abreLista(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  const int fila = filaDe(lista, id);
  QVERIFY(fila > 0);
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRmuestraSignosVitales"), [](QDialog* d) {
    static_cast<tv::FRmuestraSignosVitales*>(d)->BOaceptar->click();
    return 0;
  });
  struct {
    QString nombre, rut, formulario, fichaTrasGrabar, aviso, motivoVinculado, profesional;
    QDate fechaConsulta;
    QTime horaConsulta;
    int estadoEnBox = -1;
    bool grabarHabilitado = false, consultaEditable = false;
    QStringList mensajes;
  } vista;
  QTime antesDeCrear;
  // "Crear" offers today's reservation of the patient; the doctor links it.
  modales.al(QStringLiteral("FRreservasDelPacienteHoy"), [&](QDialog* d) {
    auto* r = static_cast<tv::FRreservasDelPacienteHoy*>(d);
    vista.aviso = r->LBaviso->text();
    r->BOvincular->click();
    return 0;
  });
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* f = static_cast<FRfichaMedica2024*>(d);
    vista.estadoEnBox = estadoDe(id);
    vista.nombre = f->TXnombre->text();
    vista.rut = f->TXrut->text();
    vista.formulario = f->TXformulario->text();
    // Not in the network yet: the doctor accepts the RUT shown, which brings the person from
    // the register, and completes what a new record needs.
    f->BOaceptar->click();
    vista.grabarHabilitado = f->BOgrabar->isEnabled();
    // The blood group list fills when the doctor enters it; he picks "NO INFORMADO".
    entra(f->COtiposDeSangre);
    f->COtiposDeSangre->setCurrentIndex(
        f->COtiposDeSangre->findText(QStringLiteral("NO INFORMADO")));
    // Tobacco, alcohol and civil state have no default here: he picks the first entry of each.
    for (QComboBox* c : {f->COtabaco, f->COoh, f->COeCivil}) {
      entra(c);
      if (c->currentIndex() < 0) c->setCurrentIndex(0);
    }
    f->TXfecnac->setDate(QDate(1980, 5, 17));  // picked in the calendar
    escribe(f->TXcomuna, QStringLiteral("ÑUÑOA"));

    // A new consultation now, for the doctor at the current centre.
    antesDeCrear = QTime::currentTime();
    QTest::mouseClick(f->BOnuevo, Qt::LeftButton);
    vista.consultaEditable = f->FrameConsultaActiva->isEnabled() && f->TXanamnesis->isEnabled() &&
                             !f->TXanamnesis->isReadOnly();
    vista.fechaConsulta = f->TXfechaConsulta->date();
    vista.horaConsulta = f->TXhoraConsulta->time();
    vista.profesional = f->LBcodigoProfesional->text();
    vista.motivoVinculado = f->TXmotivoConsulta->toPlainText();
    escribe(f->TXanamnesis, QStringLiteral("Odinofagia de 2 días, sin fiebre"));
    escribe(f->TXdiagnostico, QStringLiteral("Faringitis aguda"));
    escribe(f->TXpeso, QStringLiteral("68"));  // whole kilograms: the box takes digits only
    escribe(f->TXtalla, QStringLiteral("165"));
    QTest::mouseClick(f->BOgrabar, Qt::LeftButton);
    vista.mensajes = dialogos.textos();
    vista.fichaTrasGrabar = f->LBidSistema->text();
    return 0;
  });
  lista->FGHconsultas->setRow(fila);
  lista->FGHconsultas_Click(fila);
  lista->BOatender->click();

  QCOMPARE(modales.abiertas(), (QStringList{QStringLiteral("FRmuestraSignosVitales"),
                                            QStringLiteral("FRfichaMedica2024"),
                                            QStringLiteral("FRreservasDelPacienteHoy")}));
  QCOMPARE(vista.estadoEnBox, 3);
  QCOMPARE(vista.nombre, kNombre);
  QVERIFY2(vista.rut.startsWith(QString::number(kRut).left(2)), qPrintable(vista.rut));
  QCOMPARE(vista.formulario, QStringLiteral("LISTA ESPERA"));
  QVERIFY(vista.grabarHabilitado);
  QVERIFY(vista.consultaEditable);
  QVERIFY2(vista.aviso.startsWith(QStringLiteral("El paciente tiene una reserva de hora médica "
                                                 "contigo, para el día de hoy.")),
           qPrintable(vista.aviso));
  QCOMPARE(vista.motivoVinculado, QStringLiteral("Dolor de garganta"));
  QCOMPARE(vista.profesional, QString::number(codigoDemo()));
  QCOMPARE(vista.fechaConsulta, hoy);
  QVERIFY(vista.horaConsulta >= antesDeCrear.addMSecs(-antesDeCrear.msec()));
  QVERIFY(vista.horaConsulta <= QTime::currentTime());
  QCOMPARE(vista.mensajes, QStringList{QStringLiteral("La grabación fue un éxito!")});

  // The patient now has a record in the network.
  const int ficha = cuenta(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE "
                                          "rut_paciente = ? AND rda_nombre = 'Red Demo'"),
                           {kRut});
  QVERIFY(ficha > 0);
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT nombre_paciente FROM ficha_paciente "
                                               "WHERE ficha_paciente = ?"),
                                {ficha})
               .toString(),
           kNombre);
  // One consultation under it, by the demo doctor, dated when "Crear" was pressed, with its
  // texts and vital signs.
  const plat::Filas c = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM consultas_paciente WHERE ficha_paciente = ?"), {ficha});
  QCOMPARE(c.size(), 1);
  QCOMPARE(c.valor(QStringLiteral("codigo_profesional")).toInt(), codigoDemo());
  QCOMPARE(c.valor(QStringLiteral("fecha_consulta")).toDateTime(),
           QDateTime(vista.fechaConsulta, vista.horaConsulta));
  QCOMPARE(c.texto(QStringLiteral("motivo")), QStringLiteral("Dolor de garganta"));
  QCOMPARE(c.texto(QStringLiteral("anamnesis")),
           QStringLiteral("Odinofagia de 2 días, sin fiebre"));
  QCOMPARE(c.texto(QStringLiteral("diagnostico")), QStringLiteral("Faringitis aguda"));
  QCOMPARE(c.valor(QStringLiteral("peso")).toDouble(), 68.0);
  QCOMPARE(c.valor(QStringLiteral("talla")).toDouble(), 165.0);
  // The list below the record shows it attended.
  QCOMPARE(lista->FGHconsultas->texto(filaDe(lista, id), FRlistaEspera::colEstado),
           QStringLiteral("ATENDIDO"));
  // The reservation attended and linked to the record; nothing points at it any more.
  QCOMPARE(estadoDe(id), 4);
  QCOMPARE(cuenta(QStringLiteral("SELECT ficha_paciente FROM lista_de_espera WHERE id = ?"), {id}),
           ficha);
  QCOMPARE(tv::sesion().reserva.gIdListaEspera, 0);
}

QTEST_MAIN(TstCamino)
#include "tst_camino.moc"
