// The whole road of one request through the real windows: the secretary books a patient of the
// register of persons on a free hour of the demo doctor, the doctor takes him to the box, writes
// the consultation in the record opened from the list and saves it; the database then holds the
// new patient, the consultation and the reservation attended and linked to the record.
#include <QtTest>

#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/Sesion.h"
#include "shell/Validaciones.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuestraSignosVitales.h"
#include "waitlist/ReservaSeleccionada.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRfichaMedica2024;
using tv::FRlistaEspera;

namespace {

const QDate kLunes(2025, 3, 3);  // the demo doctor works Monday 08:30 to 18:30
// A person of the demo master register without a record in the demo network.
constexpr int kRut = 16111222;
const QString kNombre = QStringLiteral("CAROLINA FUENTES DIAZ");

// The list of one user on Monday with the demo doctor chosen, as the menu leaves the session.
FRlistaEspera* abreLista(const QString& login, const QString& nivel) {
  sesionDeLaLista(login, nivel);
  tv::Sesion& s = tv::sesion();
  s.usuId =
      BaseDeDatos::escalar(QStringLiteral("SELECT usu_id FROM usuarios WHERE login = ?"), {login})
          .toString();
  s.gRsParametrosSistema =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  s.gRsTiposDeSangre = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  return abreListaConDoctorDemo(kLunes);
}

int estadoDe(int id) {
  return cuenta(QStringLiteral("SELECT codigo_estado FROM lista_de_espera WHERE id = ?"), {id});
}

}  // namespace

class TstCamino : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    reiniciaPrograma();
    tv::gIdListaEspera = 0;
  }
  void cleanup() { reiniciaPrograma(); }

  void reservaBoxYConsulta();
};

void TstCamino::reservaBoxYConsulta() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
  BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO comunas VALUES (13120, 'ÑUÑOA', 13) ON CONFLICT DO NOTHING"));
  QCOMPARE(
      cuenta(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rut_paciente = ?"), {kRut}),
      0);
  DialogosGuionados dialogos;

  // The secretary books 08:30 for the person of the register.
  auto* lista = abreLista(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  QVERIFY(lista->COhoras->findText(QStringLiteral("08:30")) >= 0);
  lista->COhoras->setCurrentText(QStringLiteral("08:30"));
  lista->BOnueva_Click();
  lista->TXrut->setText(QString::number(kRut) + tv::DigitoRut(kRut));
  lista->BOaceptar_Click();
  QCOMPARE(lista->TXpaciente->text(), kNombre);
  lista->TXemail->setText(QStringLiteral("ana@correo.cl"));
  lista->TXpeso->setText(QStringLiteral("70"));
  lista->TXtalla->setText(QStringLiteral("170"));
  lista->BOok_Click();
  QCOMPARE(dialogos.textos(), QStringList());
  const int id = cuenta(QStringLiteral("SELECT id FROM lista_de_espera WHERE rut = ? AND "
                                       "fecha_lista = ? AND hora = '08:30'"),
                        {kRut, kLunes});
  QVERIFY(id > 0);
  QCOMPARE(estadoDe(id), 1);
  QVERIFY(lista->COhoras->findText(QStringLiteral("08:30")) < 0);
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
    QString nombre, rut, formulario, fichaTrasGrabar;
    int estadoEnBox = -1;
    bool grabarHabilitado = false;
    QStringList mensajes;
  } vista;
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
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(f->COtiposDeSangre, &entra);
    f->COtiposDeSangre->setCurrentIndex(
        f->COtiposDeSangre->findText(QStringLiteral("NO INFORMADO")));
    // Tobacco and alcohol have no default here: he picks the first entry of each.
    for (QComboBox* c : {f->COtabaco, f->COoh, f->COeCivil}) {
      QCoreApplication::sendEvent(c, &entra);
      if (c->currentIndex() < 0) c->setCurrentIndex(0);
    }
    f->TXfecnac->setDate(QDate(1980, 5, 17));
    f->TXcomuna->setText(QStringLiteral("ÑUÑOA"));
    // "Nueva consulta" has no handler yet: stand in for it as the record's own tests do, with
    // the author and the moment of the consultation.
    f->LBcodigoProfesional->setText(tv::sesion().codigoProfesional);
    f->LBcentroC->setText(tv::sesion().centroCodigo);
    f->TXfechaConsulta->setDate(kLunes);
    f->TXhoraConsulta->setTime(QTime(8, 35));
    f->TXmotivoConsulta->setPlainText(QStringLiteral("Dolor de garganta"));
    f->TXanamnesis->setPlainText(QStringLiteral("Odinofagia de 2 días, sin fiebre"));
    f->TXdiagnostico->setPlainText(QStringLiteral("Faringitis aguda"));
    f->TXpeso->setText(QStringLiteral("68,5"));
    f->TXtalla->setText(QStringLiteral("165"));
    f->BOgrabar->click();
    vista.mensajes = dialogos.textos();
    vista.fichaTrasGrabar = f->LBidSistema->text();
    return 0;
  });
  lista->FGHconsultas->setRow(fila);
  lista->FGHconsultas_Click(fila);
  lista->BOatender->click();

  QCOMPARE(modales.abiertas(), (QStringList{QStringLiteral("FRmuestraSignosVitales"),
                                            QStringLiteral("FRfichaMedica2024")}));
  QCOMPARE(vista.estadoEnBox, 3);
  QCOMPARE(vista.nombre, kNombre);
  QVERIFY2(vista.rut.startsWith(QString::number(kRut).left(2)), qPrintable(vista.rut));
  QCOMPARE(vista.formulario, QStringLiteral("LISTA ESPERA"));
  QVERIFY(vista.grabarHabilitado);
  QVERIFY2(vista.mensajes.isEmpty(), qPrintable(vista.mensajes.join(u'|')));
  // Saved from the list, the record is left cleared for the next patient.
  QCOMPARE(vista.fichaTrasGrabar, QString());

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
  // One consultation under it, by the demo doctor, with its texts and vital signs.
  const plat::Filas c = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM consultas_paciente WHERE ficha_paciente = ?"), {ficha});
  QCOMPARE(c.size(), 1);
  QCOMPARE(c.valor(QStringLiteral("codigo_profesional")).toInt(), codigoDemo());
  QCOMPARE(c.texto(QStringLiteral("motivo")), QStringLiteral("Dolor de garganta"));
  QCOMPARE(c.texto(QStringLiteral("anamnesis")),
           QStringLiteral("Odinofagia de 2 días, sin fiebre"));
  QCOMPARE(c.texto(QStringLiteral("diagnostico")), QStringLiteral("Faringitis aguda"));
  QCOMPARE(c.valor(QStringLiteral("peso")).toDouble(), 68.5);
  QCOMPARE(c.valor(QStringLiteral("talla")).toDouble(), 165.0);
  // The reservation attended and linked to the record; the list no longer points at it.
  QCOMPARE(estadoDe(id), 4);
  QCOMPARE(cuenta(QStringLiteral("SELECT ficha_paciente FROM lista_de_espera WHERE id = ?"), {id}),
           ficha);
  QCOMPARE(tv::gIdListaEspera, 0.0);
  QCOMPARE(dialogos.textos(), QStringList());
}

QTEST_MAIN(TstCamino)
#include "tst_camino.moc"
