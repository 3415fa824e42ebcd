// The month's bookable hours: the generation function on the server, and the window that
// asks for it.
#include <QtTest>

#include "agenda/FRcrearAgenda.h"
#include "comunes/Conexion.h"
#include "comunes/Validaciones.h"
#include "platform/db/Migrador.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/ClusterPropio.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tools/Generador.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRcrearAgenda;

namespace {

const QString kExito = QStringLiteral("PROCESO TERMINADO EXITOSAMENTE !!");

struct Turno {
  QString dia;
  int amN, amM;
  QString amDesde;
  int pmN, pmM;
  QString pmDesde;
};

// Replaces the demo doctor's week and hours with the given week.
void semana(const QList<Turno>& dias) {
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM horas_medicas"));
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM horario_profesionales"));
  for (const Turno& t : dias)
    prueba::ejecutaPrueba(
        QStringLiteral("INSERT INTO horario_profesionales (codigo_centro, codigo_profesional, "
                       "dia_atencion, amcantidad_atenciones, amduracion_atencion, amdesde, "
                       "pmcantidad_atenciones, pmduracion_atencion, pmdesde) "
                       "VALUES (?, ?, ?, ?, ?, CAST(? AS time), ?, ?, CAST(? AS time))"),
        {centroDemo(), codigoDemo(), t.dia, t.amN, t.amM, t.amDesde, t.pmN, t.pmM, t.pmDesde});
}

int genera(int mes, int ano) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(?, ?, ?, ?)"),
                              {mes, ano, centroDemo(), codigoDemo()})
      .toInt();
}

QString resumen(const QString& sql) { return BaseDeDatos::escalar(sql).toString(); }

}  // namespace

class TstGeneracion : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void generaElMes_data();
  void generaElMes();
  void segundaPasadaNoTocaLoExistente();
  void ventanaDelMedicoGeneraSuMes();
  void ventanaSinNivelOSinProfesionales();
  void ventanaDeSecretariaUsaElCentroDelLogin();
  void falloDeConexionLoDice();
  void generadorSintetico();
  void actividadDeLaRed();
};

void TstGeneracion::generaElMes_data() {
  QTest::addColumn<QList<Turno>>("dias");
  QTest::addColumn<int>("mes");
  QTest::addColumn<int>("ano");
  QTest::addColumn<int>("horas");
  // Checked as text: dates, weekdays, first and last hour, and the lengths.
  QTest::addColumn<QString>("dias_atencion");
  QTest::addColumn<QString>("extremos");
  const QList<Turno> habiles = {{"LUNES", 4, 30, "09:00", 0, 0, "00:00"},
                                {"MARTES", 4, 30, "09:00", 0, 0, "00:00"},
                                {"MIERCOLES", 4, 30, "09:00", 0, 0, "00:00"},
                                {"JUEVES", 4, 30, "09:00", 0, 0, "00:00"},
                                {"VIERNES", 4, 30, "09:00", 0, 0, "00:00"}};
  // January 2025 has 31 days, 23 of them Monday to Friday.
  QTest::newRow("31 días, lunes a viernes")
      << habiles << 1 << 2025 << 92 << "JUEVES,LUNES,MARTES,MIERCOLES,VIERNES"
      << "2025-01-01 2025-01-31 09:00:00 10:30:00 30";
  QList<Turno> todos;
  for (const QString d : {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"})
    todos << Turno{d, 1, 15, "12:00", 0, 0, "00:00"};
  QTest::newRow("febrero") << todos << 2 << 2025 << 28
                           << "DOMINGO,JUEVES,LUNES,MARTES,MIERCOLES,SABADO,VIERNES"
                           << "2025-02-01 2025-02-28 12:00:00 12:00:00 15";
  QTest::newRow("febrero bisiesto, solo jueves")
      << QList<Turno>{{"JUEVES", 2, 60, "10:00", 0, 0, "00:00"}} << 2 << 2024 << 10 << "JUEVES"
      << "2024-02-01 2024-02-29 10:00:00 11:00:00 60";
  // Mondays of March 2025: 3, 10, 17, 24, 31.
  QTest::newRow("dos jornadas") << QList<Turno>{{"LUNES", 3, 20, "08:00", 2, 30, "15:00"}} << 3
                                << 2025 << 25 << "LUNES"
                                << "2025-03-03 2025-03-31 08:00:00 15:30:00 20,30";
  QTest::newRow("un día sin horas") << QList<Turno>{{"MARTES", 2, 30, "09:00", 0, 0, "00:00"},
                                                    {"MIERCOLES", 0, 30, "09:00", 0, 45, "15:00"},
                                                    {"JUEVES", 3, 0, "09:00", 0, 0, "00:00"}}
                                    << 4 << 2025 << 10 << "MARTES"
                                    << "2025-04-01 2025-04-29 09:00:00 09:30:00 30";
  // The last Saturday, 31 May, runs into Sunday 1 June.
  QTest::newRow("jornada tras medianoche")
      << QList<Turno>{{"SABADO", 3, 30, "23:00", 0, 0, "00:00"}} << 5 << 2025 << 15
      << "DOMINGO,SABADO"
      << "2025-05-03 2025-06-01 00:00:00 23:30:00 30";
}

void TstGeneracion::generaElMes() {
  QFETCH(QList<Turno>, dias);
  QFETCH(int, mes);
  QFETCH(int, ano);
  QFETCH(int, horas);
  QFETCH(QString, dias_atencion);
  QFETCH(QString, extremos);
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  semana(dias);
  QCOMPARE(genera(mes, ano), horas);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas")), horas);
  QCOMPARE(resumen(QStringLiteral("SELECT string_agg(DISTINCT dia_atencion, ',') FROM "
                                  "horas_medicas")),
           dias_atencion);
  QCOMPARE(resumen(QStringLiteral(
               "SELECT min(fecha_agenda) || ' ' || max(fecha_agenda) || ' ' || min(hora_medica) "
               "|| ' ' || max(hora_medica) || ' ' || string_agg(DISTINCT "
               "minutos_de_duracion::text, ',') FROM horas_medicas")),
           extremos);
  // Every hour carries the weekday of its own date, and the centre and professional asked for.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE dia_atencion <> "
                                 "nombre_dia_atencion(fecha_agenda) OR codigo_centro <> ? OR "
                                 "codigo_profesional <> ?"),
                  {centroDemo(), codigoDemo()}),
           0);
}

void TstGeneracion::segundaPasadaNoTocaLoExistente() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  semana({{"LUNES", 4, 30, "09:00", 2, 30, "15:00"}});
  // Before the run: a booked hour corrected to 45 minutes, and an overbooking hour.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                     "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion) "
                     "VALUES (?, ?, '2025-03-10', '09:30', 45, 'LUNES'), "
                     "(?, ?, '2025-03-10', '09:10', 0, 'LUNES')"),
      {centroDemo(), codigoDemo(), centroDemo(), codigoDemo()});
  const QString antes = resumen(QStringLiteral(
      "SELECT string_agg(id || '/' || minutos_de_duracion, ' ' ORDER BY id) FROM horas_medicas"));
  // Five Mondays of six hours, less the one that exists.
  QCOMPARE(genera(3, 2025), 29);
  QCOMPARE(genera(3, 2025), 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas")), 31);
  QCOMPARE(resumen(QStringLiteral("SELECT string_agg(id || '/' || minutos_de_duracion, ' ' "
                                  "ORDER BY id) FROM horas_medicas WHERE fecha_agenda = "
                                  "'2025-03-10' AND hora_medica IN ('09:30', '09:10')")),
           antes);
  // Another month or another centre is not touched.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE fecha_agenda NOT "
                                 "BETWEEN '2025-03-01' AND '2025-03-31'")),
           0);
  // Nonsense arguments make nothing.
  QCOMPARE(BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(13, 2025, ?, ?)"),
                                {centroDemo(), codigoDemo()})
               .toInt(),
           0);
  QCOMPARE(
      BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, 0, 0)")).toInt(), 0);
}

void TstGeneracion::ventanaDelMedicoGeneraSuMes() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  // The demo holds the current month already.
  const QDate hoy = QDate::currentDate();
  QVERIFY(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE "
                                "date_trunc('month', fecha_agenda) = date_trunc('month', "
                                "current_date)")) > 0);
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRcrearAgenda>();
  QCOMPARE(dialogos.textos(), QStringList());
  QCOMPARE(w->windowTitle(), QStringLiteral("CREACIÓN DE HORAS MÉDICAS PARA LA AGENDA"));
  QCOMPARE(w->CBcentros->count(), 1);
  QCOMPARE(w->CBcentros->currentText(), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QCOMPARE(w->CBprestadores->count(), 1);
  QCOMPARE(w->CBprestadores->currentText(), QStringLiteral("JUAN PÉREZ SOTO"));
  QCOMPARE(w->CBmeses->count(), 12);
  QCOMPARE(w->CBmeses->currentIndex(), hoy.month() - 1);
  QCOMPARE(w->CBanos->itemText(0), QStringLiteral("2013"));
  QCOMPARE(w->CBanos->itemText(w->CBanos->count() - 1), QString::number(hoy.year() + 1));
  QCOMPARE(w->CBanos->currentText(), QString::number(hoy.year()));
  QCOMPARE(w->CBanos->objectName(), QStringLiteral("CBaños"));

  // Next month, through the window's own lists.
  const QDate proximo = hoy.addMonths(1);
  w->CBmeses->setCurrentIndex(proximo.month() - 1);
  w->CBanos->setCurrentText(QString::number(proximo.year()));
  const QString delMes = QStringLiteral(
      "SELECT count(*) FROM horas_medicas WHERE extract(month FROM fecha_agenda) = ? AND "
      "extract(year FROM fecha_agenda) = ?");
  QCOMPARE(cuenta(delMes, {proximo.month(), proximo.year()}), 0);
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  const int hechas = cuenta(delMes, {proximo.month(), proximo.year()});
  QVERIFY(hechas >= 4 * 60);  // at least four weeks of the demo week
  // Again: the same message, nothing more.
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos(), (QStringList{kExito, kExito}));
  QCOMPARE(cuenta(delMes, {proximo.month(), proximo.year()}), hechas);
}

void TstGeneracion::ventanaSinNivelOSinProfesionales() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  {
    entra(QStringLiteral("medico@demo.cl"));
    DialogosGuionados dialogos;
    auto* w = plat::Ventanas::de<FRcrearAgenda>();
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("Usted no está autorizado para ejecutar este proceso !")});
    QVERIFY(!w->BOprocesar->isEnabled());
    QCOMPARE(w->CBcentros->count(), 0);
    w->BOsalir_Click();
  }
  reiniciaPrograma();
  base.conectaPrograma();
  // A doctor without a week.
  semana({});
  entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRcrearAgenda>();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("NO EXISTEN PROFESIONALES ACTIVOS EN EL SISTEMA !")});
  QVERIFY(!w->BOprocesar->isEnabled());
  QCOMPARE(w->CBmeses->count(), 0);
}

void TstGeneracion::ventanaDeSecretariaUsaElCentroDelLogin() {
  BaseDePrueba base;
  base.conectaPrograma();
  cargaDemo(base);
  entra(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRcrearAgenda>();
  QCOMPARE(w->CBcentros->count(), 2);
  QCOMPARE(w->CBcentros->itemText(0), QStringLiteral("CENTRO MÉDICO HUÉRFANOS"));
  QCOMPARE(w->CBcentros->itemText(1), QStringLiteral("CENTRO MÉDICO PROVIDENCIA"));
  QCOMPARE(w->CBprestadores->count(), 1);
  // The centre picked here goes to the call; the doctor has no week there, so nothing comes.
  w->CBcentros->setCurrentIndex(0);
  w->CBmeses->setCurrentIndex(0);
  w->CBanos->setCurrentText(QString::number(QDate::currentDate().year() + 1));
  w->BOprocesar_Click();
  QCOMPARE(dialogos.textos(), QStringList{kExito});
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE codigo_centro = ?"),
                  {w->CBcentros->codigo()}),
           0);

  // A login outside the network gets no centres from the server, even naming a member of it:
  // the server takes the login and its level from the session.
  base.creaCuenta(QStringLiteral("intruso@x.cl"), QStringLiteral("Otra Red"), 3);
  prueba::entraComo(QStringLiteral("intruso@x.cl"));
  for (const QString& login :
       {QStringLiteral("intruso@x.cl"), QStringLiteral("secretaria@demo.cl")})
    QCOMPARE(BaseDeDatos::consulta(
                 QStringLiteral(
                     "SELECT * FROM sp_traecentrosdelardaparasecretariaysuperusuario(?, ?, ?)"),
                 {QStringLiteral("Red Demo"), login, QStringLiteral("SECRETARIA")})
                 .size(),
             0);
}

void TstGeneracion::falloDeConexionLoDice() {
  ClusterPropio cluster;
  QTemporaryDir dir;
  {
    QSqlDatabase db = BaseDeDatos::abreConexion(QStringLiteral("preparacion"), cluster.ajustes());
    QVERIFY(plat::Migrador::aplica(db, plat::Migrador::delPrograma()).ok);
    cargaDemo(db);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("preparacion"));
  const QString ruta = dir.filePath(QStringLiteral("tervalon.ini"));
  QVERIFY(cluster.ajustesDelPrograma().escribe(ruta, nullptr));
  qputenv("TERVALON_CONFIG", ruta.toLocal8Bit());
  tv::ConectaBaseDeDatos();
  entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<FRcrearAgenda>();
  w->CBanos->setCurrentText(QString::number(QDate::currentDate().year() + 1));
  cluster.detiene();
  w->BOprocesar_Click();
  const QStringList textos = dialogos.textos();
  QCOMPARE(textos.size(), 2);
  QVERIFY(textos[0].startsWith(QStringLiteral("Se ha producido un error de conexión")));
  QVERIFY(textos[1].startsWith(QStringLiteral("No se pudieron crear las horas médicas")));
  QVERIFY(!textos.contains(kExito));
  cluster.inicia();
  tv::ConectaBaseDeDatos();
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE extract(year FROM "
                                 "fecha_agenda) = ?"),
                  {QDate::currentDate().year() + 1}),
           0);
}

void TstGeneracion::generadorSintetico() {
  // The generator is an installer's tool: it works on the test's own connection.
  BaseDePrueba base;
  auto cuenta = [&base](const QString& sql, const QVariantList& p) {
    return base.valor(sql, p).toInt();
  };
  tv::generador::Opciones o;
  o.centros = 3;
  o.profesionales = 7;
  o.desde = QDate(2025, 1, 1);
  o.meses = 2;
  o.dosJornadasDiarias = true;
  const auto red = tv::generador::creaRed(base.conexion(), o);
  QCOMPARE(red.profesionales.size(), 7);
  // Monday to Friday, 12 + 9 hours of 20 minutes: January and February 2025 have 43 such days.
  QCOMPARE(tv::generador::creaMeses(base.conexion(), red, o.desde, o.meses), qint64(7 * 43 * 21));
  // The same hours, to the minute and the weekday's name, as the stored procedure makes them
  // one professional and month at a time.
  const QString horas = QStringLiteral(
      "SELECT string_agg(concat_ws('/', codigo_centro, codigo_profesional, fecha_agenda, "
      "hora_medica, minutos_de_duracion, dia_atencion), ',' ORDER BY codigo_profesional, "
      "fecha_agenda, hora_medica) FROM horas_medicas");
  const QString generadas = base.valor(horas).toString();
  base.valor(QStringLiteral("DELETE FROM horas_medicas RETURNING 1"));
  for (int i = 0; i < red.profesionales.size(); ++i)
    for (const int mes : {1, 2})
      base.valor(QStringLiteral("SELECT sp_creahorasmedicas(?, 2025, ?, ?)"),
                 {mes, red.centroDe[i], red.profesionales[i]});
  QCOMPARE(generadas, base.valor(horas).toString());
  // Every professional is in the views the windows read, at one centre, with a valid RUT.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM vprofesionalesconhorarioycentro WHERE "
                                 "rda_nombre = ?"),
                  {o.red}),
           7);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(DISTINCT codigo_profesional) FROM "
                                 "vusuariosprofesionales WHERE rda_nombre = ?"),
                  {o.red}),
           7);

  // Patients of the network, each RUT with its valid check digit.
  QCOMPARE(tv::generador::creaPacientes(base.conexion(), red, 50, 7), 50);
  const plat::Filas pacientes = BaseDeDatos::consulta(
      base.conexion(),
      QStringLiteral("SELECT rut_paciente, vrut_paciente, nombre_paciente FROM ficha_paciente "
                     "WHERE rda_nombre = ?"),
      {o.red});
  QCOMPARE(pacientes.size(), 50);
  for (int i = 0; i < pacientes.size(); ++i) {
    QString dv = pacientes.texto(i, QStringLiteral("vrut_paciente"));
    QVERIFY(tv::ValidaDigitoRut(pacientes.valor(i, QStringLiteral("rut_paciente")).toInt(), dv));
    QVERIFY(!pacientes.texto(i, QStringLiteral("nombre_paciente")).isEmpty());
  }
}

// The network's activity over its hours: the amounts asked for, states that fit the date, a
// consultation for each reservation with its record written, records and accounts of the
// network only, and every account able to log in (its parameters exist).
void TstGeneracion::actividadDeLaRed() {
  // The generator is an installer's tool: it works on the test's own connection, and the
  // checks read everything there, past the row policies.
  BaseDePrueba base;
  QSqlDatabase db = base.conexion();
  auto cuenta = [&base](const QString& sql, const QVariantList& p = {}) {
    return base.valor(sql, p).toInt();
  };
  tv::generador::Opciones o;
  o.centros = 2;
  o.profesionales = 5;
  const QDate hoy = QDate::currentDate();
  o.desde = QDate(hoy.year(), hoy.month(), 1).addMonths(-3);
  o.meses = 5;
  o.dosJornadasDiarias = true;
  const auto red = tv::generador::creaRed(db, o);
  tv::generador::creaPacientes(db, red, 400, 3);
  const qint64 horas = tv::generador::creaMeses(db, red, o.desde, o.meses);
  tv::generador::Actividad a;
  a.reservas = horas / 2;
  a.consultas = horas / 4;
  a.conAlergias = 0.3;
  a.conGes = 0.2;
  a.conImagen = 0.5;
  a.conPdf = 0.5;
  const auto h = tv::generador::creaActividad(db, red, a);
  // Amounts drawn at random: within a tenth of what was asked.
  QVERIFY2(qAbs(h.reservas - a.reservas) < a.reservas / 10,
           qPrintable(QString::number(h.reservas)));
  QVERIFY2(qAbs(h.consultas - a.consultas) < a.consultas / 10,
           qPrintable(QString::number(h.consultas)));
  QVERIFY2(h.alergias > 400 * 0.2 && h.alergias < 400 * 0.6,
           qPrintable(QString::number(h.alergias)));
  QVERIFY(h.ges > 400 * 0.1 && h.ges < 400 * 0.3);
  QCOMPARE(h.logFicha, h.consultas);
  QVERIFY(h.logLogin > 0 && h.imagenes > 0 && h.pdfs > 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera")), int(h.reservas));
  // Past reservations were attended, written or missed; future ones are reserved or
  // confirmed; each reservation holds one of the network's hours and records.
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE fecha_lista < "
                                 "current_date AND codigo_estado NOT IN (1, 4, 5)")),
           0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE fecha_lista > "
                                 "current_date AND codigo_estado NOT IN (1, 7)")),
           0);
  QVERIFY(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE fecha_lista > "
                                "current_date")) > 0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera l WHERE NOT EXISTS ("
                                 "SELECT 1 FROM horas_medicas m WHERE m.codigo_centro = "
                                 "l.codigo_centro AND m.codigo_profesional = l.codigo_profesional "
                                 "AND m.fecha_agenda = l.fecha_lista AND m.hora_medica = l.hora) "
                                 "OR NOT EXISTS (SELECT 1 FROM ficha_paciente f WHERE "
                                 "f.ficha_paciente = l.ficha_paciente AND f.rut_paciente = l.rut "
                                 "AND f.rda_nombre = ?)"),
                  {o.red}),
           0);
  // Every consultation is a written reservation's, with its texts and vital signs, none after
  // today (on a working day some of today's reservations are written already).
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente c WHERE NOT EXISTS ("
                                 "SELECT 1 FROM lista_de_espera l WHERE l.codigo_estado = 5 AND "
                                 "l.ficha_paciente = c.ficha_paciente AND l.fecha_lista + l.hora = "
                                 "c.fecha_consulta AND l.codigo_profesional = "
                                 "c.codigo_profesional) OR c.anamnesis IS NULL OR c.diagnostico "
                                 "IS NULL OR c.presion_arterial !~ '^[0-9]+/[0-9]+$' OR c.imc IS "
                                 "NULL OR c.fecha_consulta >= current_date + 1")),
           0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM usuarios u WHERE NOT EXISTS (SELECT 1 "
                                 "FROM parametros_de_usuarios p WHERE p.login = u.login)")),
           0);
  // Each written reservation got its consultation, but one: a patient booked at the same time
  // with two professionals (a record holds one consultation per second).
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera WHERE codigo_estado = 5")),
           cuenta(QStringLiteral("SELECT count(*) FROM consultas_paciente")) +
               cuenta(QStringLiteral("SELECT count(*) FROM lista_de_espera l WHERE "
                                     "codigo_estado = 5 AND EXISTS (SELECT 1 FROM lista_de_espera "
                                     "k WHERE k.id < l.id AND k.codigo_estado = 5 AND "
                                     "k.ficha_paciente = l.ficha_paciente AND k.fecha_lista = "
                                     "l.fecha_lista AND k.hora = l.hora)")));
  // Documents hang from a consultation of the same record, issued by its professional: one to
  // three medicines a prescription, two to four exams an order; sick leaves of one to fourteen
  // days; GES notices only for a patient's own GES problem, signed by the professional.
  const int consultas = int(h.consultas);
  const int conReceta = cuenta(QStringLiteral(
      "SELECT count(DISTINCT (set_ficha_paciente, set_fecha_consulta)) FROM set_paciente "
      "WHERE set_tipo = 'Receta'"));
  QVERIFY2(conReceta > consultas * a.conReceta * 0.8 && conReceta < consultas * a.conReceta * 1.2,
           qPrintable(QString::number(conReceta)));
  QVERIFY(h.documentos > conReceta);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM set_paciente")), int(h.documentos));
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM set_paciente s WHERE NOT EXISTS (SELECT 1 "
                                 "FROM consultas_paciente c WHERE c.ficha_paciente = "
                                 "s.set_ficha_paciente AND c.fecha_consulta = s.set_fecha_consulta "
                                 "AND c.login = s.set_login)")),
           0);
  QCOMPARE(cuenta(QStringLiteral(
               "SELECT count(*) FROM (SELECT set_tipo, count(*) AS n FROM set_paciente GROUP BY "
               "set_ficha_paciente, set_fecha_consulta, set_tipo) d WHERE (set_tipo = 'Receta' "
               "AND n NOT BETWEEN 1 AND 3) OR (set_tipo = 'Orden de Examen' AND n NOT BETWEEN 2 "
               "AND 4) OR (set_tipo = 'Citacion a Control' AND n <> 1)")),
           0);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(DISTINCT set_tipo) FROM set_paciente")), 3);
  QVERIFY(h.licencias > 0);
  QCOMPARE(cuenta(QStringLiteral(
               "SELECT count(*) FROM licencias_consulta l WHERE numero_dias_licencia NOT BETWEEN "
               "1 AND 14 OR fecha_hasta - fecha_desde + 1 <> numero_dias_licencia OR NOT EXISTS "
               "(SELECT 1 FROM consultas_paciente c WHERE c.ficha_paciente = l.ficha_paciente AND "
               "c.fecha_consulta = l.fecha_consulta)")),
           0);
  QVERIFY(h.constancias > 0);
  QCOMPARE(cuenta(QStringLiteral(
               "SELECT count(*) FROM constancias_ges k WHERE NOT EXISTS (SELECT 1 FROM "
               "ges_paciente g WHERE g.ficha_paciente = k.ficha_paciente AND g.codigo_ges = "
               "k.codigo_ges) OR NOT EXISTS (SELECT 1 FROM consultas_paciente c JOIN "
               "profesionales p ON p.codigo_profesional = c.codigo_profesional WHERE "
               "c.ficha_paciente = k.ficha_paciente AND c.fecha_consulta = k.fecha_notificacion "
               "AND p.rut_profesional = k.rut_notifica AND c.codigo_centro = k.codigo_centro)")),
           0);
}

int correGeneracion(int argc, char** argv) {
  TstGeneracion t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_generacion.moc"
