// The secretary's reports over the demo's own consultations: she works for the professionals
// of her centre, so each report she is granted lists them and finds their consultations (code
// 0: all of them), with the figures counted by hand in SQL; the doctor's figures stay his own;
// a login a report could only fail is refused when it opens.
#include <QtTest>

#include "platform/windows/Ventanas.h"
#include "reports/FRatencionesMedicas.h"
#include "reports/FRcuadroDeAtencionesmedicas.h"
#include "reports/FRpacientesXdiagnostico.h"
#include "reports/FRpacientesXocupacionPrevisionyFechas.h"
#include "reports/FRpacientesXprevision.h"
#include "tests/reports/InformesDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace informes_prueba;

namespace {

const QString kRehusado = QStringLiteral("Usted no está autorizado para utilizar esta opción");

template <class T>
T* abre() {
  T* w = plat::Ventanas::de<T>();
  if (!w->descargado()) w->Form_Activate();
  return w;
}

void cierra(tv::FRinforme* w) {
  if (!w->descargado()) w->BOsalir_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TstInformesDeLaSecretaria : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void susCuatroInformesConLosDatosDeLaDemo();
  void rehusadosAlAbrir();

 private:
  // The consultations of the demo network at the centre in the range, of one professional
  // (0: any), counted by hand.
  int cuenta(int profesional) const;
  std::unique_ptr<prueba::BaseDePrueba> base_;
  std::unique_ptr<prueba::DialogosGuionados> dialogos_;
  Datos d_;
  QDate desde_, hasta_;
  QString olga_;
};

void TstInformesDeLaSecretaria::init() {
  prueba::reiniciaPrograma();
  base_ = std::make_unique<prueba::BaseDePrueba>();
  dialogos_ = std::make_unique<prueba::DialogosGuionados>();
  prueba::cargaRedDemo(*base_);
  d_.centro = base_
                  ->valor(QStringLiteral("SELECT codigo_centro FROM centros_de_salud WHERE "
                                         "nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
                  .toInt();
  d_.medico = base_
                  ->valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                                         "email_profesional = 'medico@demo.cl'"))
                  .toInt();
  // A second professional of the centre, without a login: she keeps hours there and attended
  // two of the demo's patients.
  olga_ = QStringLiteral("DRA. OLGA TORRES");
  d_.otra = base_
                ->valor(QStringLiteral("INSERT INTO profesionales (rut_profesional, "
                                       "vrut_profesional, nombre_profesional, email_profesional) "
                                       "VALUES (17777777, '7', ?, 'otra@demo.cl') "
                                       "RETURNING codigo_profesional"),
                        {olga_})
                .toInt();
  base_->sql(QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional) "
                            "VALUES ('Red Demo', ?)"),
             {d_.otra});
  base_->sql(QStringLiteral("INSERT INTO horario_profesionales (codigo_centro, "
                            "codigo_profesional, dia_atencion) VALUES (?, ?, 'LUNES')"),
             {d_.centro, d_.otra});
  base_->sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                            "codigo_profesional, codigo_centro, diagnostico, anamnesis) "
                            "SELECT ficha_paciente, now()::timestamp(0) - interval '1 day', ?, ?, "
                            "'CONTROL', 'CONTROL' FROM ficha_paciente WHERE rda_nombre = "
                            "'Red Demo' ORDER BY ficha_paciente LIMIT 2"),
             {d_.otra, d_.centro});
  const plat::Filas r = plat::BaseDeDatos::consulta(
      base_->conexion(),
      QStringLiteral("SELECT min(c.fecha_consulta)::date AS desde, max(c.fecha_consulta)::date "
                     "AS hasta FROM consultas_paciente c JOIN ficha_paciente f ON "
                     "f.ficha_paciente = c.ficha_paciente WHERE f.rda_nombre = 'Red Demo' AND "
                     "c.codigo_centro = ?"),
      {d_.centro});
  desde_ = r.valor(QStringLiteral("desde")).toDate();
  hasta_ = r.valor(QStringLiteral("hasta")).toDate();
}

void TstInformesDeLaSecretaria::cleanup() {
  plat::Ventanas::descargaTodas();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dialogos_.reset();
  base_.reset();
}

int TstInformesDeLaSecretaria::cuenta(int profesional) const {
  return base_
      ->valor(QStringLiteral("SELECT count(*) FROM consultas_paciente c JOIN ficha_paciente f ON "
                             "f.ficha_paciente = c.ficha_paciente WHERE f.rda_nombre = 'Red Demo' "
                             "AND c.codigo_centro = ? AND c.fecha_consulta >= ? AND "
                             "c.fecha_consulta < CAST(? AS date) + 1 AND (? = 0 OR "
                             "c.codigo_profesional = ?)"),
              {d_.centro, desde_, hasta_, profesional, profesional})
      .toInt();
}

void TstInformesDeLaSecretaria::susCuatroInformesConLosDatosDeLaDemo() {
  QVERIFY(cuenta(d_.medico) > 2);
  QCOMPARE(cuenta(0), cuenta(d_.medico) + 2);

  struct Caso {
    QString login;
    QStringList profesionales;  // what the lists offer, by name
    int todos;                  // the consultations "all professionals" finds
  };
  for (const Caso& c : {Caso{kSecretaria, {olga_, QStringLiteral("JUAN PÉREZ SOTO")}, cuenta(0)},
                        Caso{kMedico, {QStringLiteral("JUAN PÉREZ SOTO")}, cuenta(d_.medico)}}) {
    prueba::reiniciaPrograma();
    entraComo(*base_, c.login, d_);
    const QString quien = c.login;

    // "Nómina de Atenciones": one professional at a time, the first chosen.
    auto* n = abre<tv::FRatencionesMedicas>();
    QVERIFY2(!n->descargado(), qPrintable(quien));
    QStringList nombres;
    for (int i = 0; i < n->CBprofesionales->count(); ++i)
      nombres << n->CBprofesionales->itemText(i);
    QCOMPARE(nombres, c.profesionales);
    n->TXfechaDesde->setDate(desde_);
    n->TXfechaHasta->setDate(hasta_);
    for (int i = 0; i < nombres.size(); ++i) {
      n->CBprofesionales->setCurrentIndex(i);
      n->BOprocesar_Click();
      const int esperadas = cuenta(n->CBprofesionales->codigo().toInt());
      QCOMPARE(n->LBtotales->text(),
               QStringLiteral("Total de atenciones encontradas :%1").arg(esperadas));
      n->BOotraConsulta_Click();
    }
    cierra(n);

    // "Resumen de Atenciones": nobody chosen counts every professional the list offers.
    auto* r = abre<tv::FRcuadroDeAtencionesmedicas>();
    QCOMPARE(r->CBprofesionales->count(), c.profesionales.size());
    QCOMPARE(r->CBprofesionales->currentIndex(), c.login == kSecretaria ? -1 : 0);
    r->TXfechaDesde->setDate(desde_);
    r->TXfechaHasta->setDate(hasta_);
    r->BOprocesar_Click();
    const int ultima = r->FGcuadro->Rows() - 1;
    QCOMPARE(r->FGcuadro->texto(ultima, 1), QStringLiteral("TOTALES MENSUALES:"));
    QCOMPARE(r->FGcuadro->texto(ultima, r->FGcuadro->Cols() - 1).toInt(), c.todos);
    cierra(r);

    // "Pacientes por Ocupación": a professional must be chosen; no occupation is every one.
    auto* o = abre<tv::FRpacientesXocupacionPrevisionyFechas>();
    QCOMPARE(o->CBprofesionales->count(), c.profesionales.size());
    o->CBprofesionales->setCurrentIndex(0);
    o->TXfechaDesde->setDate(desde_);
    o->TXfechaHasta->setDate(hasta_);
    o->BOprocesar_Click();
    QCOMPARE(o->LBregistros->text(), QStringLiteral("Se encontraron %1 coincidencias.")
                                         .arg(cuenta(o->CBprofesionales->codigo().toInt())));
    cierra(o);

    // "Pacientes por Previsión": the login's own professional, or all the secretary works for,
    // with payment forms to choose from.
    auto* p = abre<tv::FRpacientesXprevision>();
    QVERIFY2(!p->descargado(), qPrintable(quien));
    QCOMPARE(p->LBprofesional->text(), c.login == kSecretaria
                                           ? QStringLiteral("TODOS LOS PROFESIONALES")
                                           : QStringLiteral("JUAN PÉREZ SOTO"));
    QVERIFY(p->CBprevisiones->count() > 0);
    p->TXfechaDesde->setDate(desde_);
    p->TXfechaHasta->setDate(hasta_);
    p->BOprocesar_Click();
    QCOMPARE(p->LBtotal->text().toInt(), c.todos);
    cierra(p);
    QVERIFY2(dialogos_->textos().isEmpty(), qPrintable(dialogos_->textos().join('\n')));
  }
}

// A report the login has no row for, and a level that sees only the login's own professionals
// for a login that has none: refused as they open, never shown.
void TstInformesDeLaSecretaria::rehusadosAlAbrir() {
  base_->sql(
      QStringLiteral("UPDATE permisos SET codigo_nivel = 4 WHERE login = "
                     "'secretaria@demo.cl' AND nombre_formulario IN "
                     "('FRcuadroDeAtencionesmedicas', 'FRatencionesMedicas', "
                     "'FRpacientesXprevision')"));
  entraComo(*base_, kSecretaria, d_);
  const QList<std::function<tv::FRinforme*()>> ventanas = {
      [] { return plat::Ventanas::de<tv::FRpacientesXdiagnostico>(); },
      [] { return plat::Ventanas::de<tv::FRcuadroDeAtencionesmedicas>(); },
      [] { return plat::Ventanas::de<tv::FRatencionesMedicas>(); },
      [] { return plat::Ventanas::de<tv::FRpacientesXprevision>(); }};
  for (const auto& ventana : ventanas) {
    dialogos_->limpia();
    tv::FRinforme* w = ventana();
    QVERIFY2(w->descargado(), qPrintable(w->forma().nombre));
    QCOMPARE(dialogos_->textos(), QStringList{kRehusado});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Her level in another network is not this network's: a superuser there stays a secretary
  // here, who sees her centre's professionals.
  base_->sql(
      QStringLiteral("INSERT INTO redes_de_atencion (rda_nombre, login_creador) VALUES "
                     "('Otra Red', 'admin@demo.cl')"));
  base_->sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario (login, rda_nombre, "
                     "codigo_nivel, rda_aceptado, rda_activo) VALUES "
                     "('secretaria@demo.cl', 'Otra Red', 1, 1, 1)"));
  base_->sql(
      QStringLiteral("INSERT INTO permisos (login, nombre_formulario, codigo_nivel, "
                     "rda_nombre) VALUES ('secretaria@demo.cl', "
                     "'FRpacientesXocupacionPrevisionyFechas', 1, 'Otra Red')"));
  QCOMPARE(plat::BaseDeDatos::consulta(
               QStringLiteral("SELECT * FROM sp_pacientesxocupacion('Red Demo', ?, 0, 0, ?, ?, "
                              "NULL)"),
               {d_.centro, desde_, hasta_})
               .size(),
           cuenta(0));
  QCOMPARE(plat::BaseDeDatos::consulta(
               QStringLiteral("SELECT * FROM sp_pacientesxocupacion('Otra Red', 0, 0, 0, ?, ?, "
                              "NULL)"),
               {desde_, hasta_})
               .size(),
           0);
}

QTEST_MAIN(TstInformesDeLaSecretaria)
#include "tst_informesdelasecretaria.moc"
