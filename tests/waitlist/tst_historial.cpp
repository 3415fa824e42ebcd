// Beyond the day's list: the reservation history of a patient (searched from the third
// character, the typed text taken literally, only the login's network, exported with its three
// titles), the patients booked more than once on a day, and the deletion of a patient record
// from the list (every row of the record in one transaction, the logs kept, the bookings
// unlinked, only for a superuser).
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/LibroDePrueba.h"
#include "tests/support/Programa.h"
#include "tests/waitlist/ListaDePrueba.h"
#include "waitlist/EliminaFichaBD.h"
#include "waitlist/FRauditar.h"
#include "waitlist/FReliminar.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRubicaPaciente.h"

using namespace prueba;
using namespace agenda_prueba;
using namespace lista_prueba;
using plat::BaseDeDatos;
using tv::FRauditar;
using tv::FReliminar;
using tv::FRlistaEspera;
using tv::FRubicaPaciente;

namespace {

const QDate kLunes(2025, 3, 3);
const QDate kMartes(2025, 3, 4);
const QString kRedDemo = QStringLiteral("Red Demo");
const QString kRedOtra = QStringLiteral("Red Otra");
const QString kSecretaria = QStringLiteral("secretaria@demo.cl");
const QString kMedico = QStringLiteral("medico@demo.cl");
const QString kAdmin = QStringLiteral("admin@demo.cl");
const QString kExito = QStringLiteral("Información eliminada con éxito");
const QString kErrorDeRed = QStringLiteral(
    "Se ha producido un error de conexión NO atribuible al sistema sino a tu Red interna o "
    "conexión Internet (40002)");

int centroOtro = 0;
int centroHuerfanos = 0;

void preparaRed(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  BaseDeDatos::escalar(QStringLiteral("SELECT sp_creahorasmedicas(3, 2025, ?, ?)"),
                       {centroDemo(), codigoDemo()});
  centroHuerfanos =
      BaseDeDatos::escalar(QStringLiteral("SELECT codigo_centro FROM centros_de_salud WHERE "
                                          "nombre_centro = 'CENTRO MÉDICO HUÉRFANOS'"))
          .toInt();
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO redes_de_atencion (rda_nombre) VALUES (?)"),
                        {kRedOtra});
  centroOtro = prueba::escalarPrueba(QStringLiteral("INSERT INTO centros_de_salud (rda_nombre, "
                                                    "nombre_centro) VALUES (?, 'CENTRO OTRO') "
                                                    "RETURNING codigo_centro"),
                                     {kRedOtra})
                   .toInt();
}

// A reservation of the demo doctor; answers its id.
int reserva(const QDate& dia, const QString& hora, const QString& nombre, int rut, int estado = 1,
            int centro = 0) {
  return prueba::escalarPrueba(
             QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                            "fecha_lista, hora, nombre_paciente, tipo_paciente, codigo_estado, "
                            "rut, vrut, codigo_prestacion, codigo_prevision, valor) VALUES (?, "
                            "?, ?, ?, ?, 'PACIENTE NUEVO', ?, ?, 'K', '101002', 0, 15000) "
                            "RETURNING id"),
             {centro ? centro : centroDemo(), codigoDemo(), dia, hora, nombre, estado, rut})
      .toInt();
}

// A width as the grid gives it back (whole pixels).
int enTwips(int ancho) { return plat::aTwips(plat::twips(ancho)); }

QStringList filaDe(plat::FlexGrid* g, int f, int desde = 1) {
  QStringList l;
  for (int c = desde; c < g->Cols(); ++c) l << g->texto(f, c);
  return l;
}

QStringList columna(plat::FlexGrid* g, int c) {
  QStringList l;
  for (int f = 1; f < g->Rows(); ++f) l << g->texto(f, c);
  return l;
}

FRlistaEspera* abreLista(const QString& login, const QString& nivel, const QDate& dia = kLunes) {
  sesionDeLaLista(login, nivel);
  return abreListaConDoctorDemo(dia);
}

// Presses a button of the list that opens a window; `accion` acts on it while it is shown.
template <class T>
QStringList abreDesdeLista(const std::function<void()>& boton, const QString& ventana,
                           const std::function<void(T*)>& accion) {
  ModalesGuionados modales;
  modales.al(ventana, [&](QDialog* d) {
    accion(static_cast<T*>(d));
    return int(QDialog::Accepted);
  });
  boton();
  return modales.abiertas();
}

// ---------------------------------------------------------------------------------------
// A patient record with rows in the tables that hold records today.

int nuevaFicha(const QString& red, int rut, const QString& nombre) {
  return prueba::escalarPrueba(
             QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
                            "nombre_paciente) VALUES (?, ?, 'K', ?) RETURNING ficha_paciente"),
             {red, rut, nombre})
      .toInt();
}

void llenaFicha(int ficha) {
  const QVariantList f = {ficha};
  for (const char* sql :
       {"INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
        "temperatura_axilar, peso) VALUES (?, '2025-02-01 10:00', 1, '36,5', 70)",
        "INSERT INTO alergias_paciente (ficha_paciente, identificador_alergia) VALUES (?, 'PNC')",
        "INSERT INTO ges_paciente (ficha_paciente, codigo_ges) VALUES (?, 1)",
        "INSERT INTO licencias_consulta VALUES (?, '2025-02-01 10:00', 123)",
        "INSERT INTO detalle_imagenes (ficha_paciente, imagen, login) VALUES (?, 'a.jpg', "
        "'medico@demo.cl')",
        "INSERT INTO detalle_pdfs (ficha_paciente, pdf, login) VALUES (?, 'a.pdf', "
        "'medico@demo.cl')",
        "INSERT INTO log_ficha_paciente (login, fecha, nombre_computador, ficha_paciente, accion) "
        "VALUES ('medico@demo.cl', localtimestamp, 'pc1', ?, 'LEE')",
        "INSERT INTO log_cambios (tipo_cambio, login, ficha_paciente) VALUES ('PREVISION', "
        "'medico@demo.cl', ?)"})
    // The logs take rows only through their functions: the test writes them as itself.
    prueba::ejecutaPrueba(QString::fromLatin1(sql), f);
}

const QStringList kLogs = {QStringLiteral("log_cambios"), QStringLiteral("log_ficha_paciente")};

// The rows of the record in every table with a ficha_paciente column, found as the test's own
// superuser; "tabla=n" for each table that has some.
QStringList rowsDe(BaseDePrueba& base, int ficha, bool conLogs = false) {
  QStringList r;
  QSqlQuery q(base.conexion());
  q.exec(
      QStringLiteral("SELECT c.table_name FROM information_schema.columns c JOIN "
                     "information_schema.tables t USING (table_schema, table_name) WHERE "
                     "c.column_name = 'ficha_paciente' AND t.table_type = 'BASE TABLE' AND "
                     "c.table_schema = 'public' ORDER BY 1"));
  QStringList tablas;
  while (q.next()) tablas << q.value(0).toString();
  for (const QString& t : tablas) {
    if (!conLogs && kLogs.contains(t)) continue;
    const int n = base.valor(QStringLiteral("SELECT count(*) FROM ") + t +
                                 QStringLiteral(" WHERE ficha_paciente = ?"),
                             {ficha})
                      .toInt();
    if (n) r << t + QLatin1Char('=') + QString::number(n);
  }
  return r;
}

}  // namespace

class TstHistorial : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    plat::Escritorio::setManejador([this](const QUrl& u) {
      abiertas_ << u;
      return true;
    });
  }
  void cleanupTestCase() { plat::Escritorio::setManejador(nullptr); }
  void init() {
    reiniciaPrograma();
    abiertas_.clear();
  }
  void cleanup() { reiniciaPrograma(); }

  void historialDesdeLaLista();
  void historialPatronLiteral_data();
  void historialPatronLiteral();
  void historialAExcel();
  void duplicados();
  void eliminaFichaDesdeLaLista();
  void eliminacionRechazada();
  void noEliminar();
  void eliminacionFallidaNoBorraNada();
  void eliminaTablasNuevasEnOrden();

 private:
  QList<QUrl> abiertas_;
  QTemporaryDir tmp_;
};

// "Historial" opens the search: nothing below three characters, then every keystroke
// searches; newest first, only the login's network; a pattern without matches leaves the
// header row; a shorter text leaves the last result.
void TstHistorial::historialDesdeLaLista() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(kLunes, QStringLiteral("09:00"), QStringLiteral("ANA SOTO ROJAS"), 11111111, 7);
  reserva(kMartes, QStringLiteral("10:20"), QStringLiteral("ANA SOTO ROJAS"), 11111111, 1,
          centroHuerfanos);
  reserva(kLunes, QStringLiteral("09:20"), QStringLiteral("LUIS PEREZ"), 12222222);
  reserva(kLunes, QStringLiteral("09:40"), QStringLiteral("ANA SOTO OTRA RED"), 13333333, 1,
          centroOtro);
  FRlistaEspera* l = abreLista(kSecretaria, QStringLiteral("SECRETARIA"));
  const QStringList abiertas = abreDesdeLista<FRubicaPaciente>(
      [l] { l->BOubica->click(); }, QStringLiteral("FRubicaPaciente"),
      [](FRubicaPaciente* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Historial de reservas de un paciente"));
        QCOMPARE(w->Frame1->title(),
                 QStringLiteral("Búsqueda de pacientes en la lista de espera histórica"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Apellidos del Paciente:"));
        QCOMPARE(w->BOexcel->text(), QStringLiteral("Excel"));
        w->TXpalabra->setText(QStringLiteral("so"));
        QCOMPARE(w->FGHpaciente->Rows(), 1);
        QVERIFY(w->FGHpaciente->texto(0, 1).isEmpty());
        w->TXpalabra->setText(QStringLiteral("sot"));
        QCOMPARE(filaDe(w->FGHpaciente, 0), (QStringList{"Paciente", "Profesional", "Fecha", "Hora",
                                                         "Centro de salud", "Estado", "RUT"}));
        QCOMPARE(filaDe(w->FGHpaciente, 1),
                 (QStringList{"ANA SOTO ROJAS", "JUAN PÉREZ SOTO", "04-03-2025", "10:20",
                              "CENTRO MÉDICO HUÉRFANOS", "HORA RESERVADA", "11111111-K"}));
        QCOMPARE(filaDe(w->FGHpaciente, 2),
                 (QStringList{"ANA SOTO ROJAS", "JUAN PÉREZ SOTO", "03-03-2025", "09:00",
                              "CENTRO MÉDICO PROVIDENCIA", "CONFIRMADO", "11111111-K"}));
        QCOMPARE(w->FGHpaciente->Rows(), 3);  // the other network's patient is not there
        const int anchos[] = {0, 3000, 3000, 1800, 800, 4000};
        for (int c = 0; c < 6; ++c) QCOMPARE(w->FGHpaciente->ColWidth(c), enTwips(anchos[c]));
        // Every further keystroke searches again.
        w->TXpalabra->setText(QStringLiteral("sotox"));
        QCOMPARE(w->FGHpaciente->Rows(), 1);
        QCOMPARE(w->FGHpaciente->texto(0, 1), QStringLiteral("Paciente"));
        w->TXpalabra->setText(QStringLiteral("perez"));
        QCOMPARE(columna(w->FGHpaciente, 1), QStringList{QStringLiteral("LUIS PEREZ")});
        w->TXpalabra->setText(QStringLiteral("pe"));
        QCOMPARE(columna(w->FGHpaciente, 1), QStringList{QStringLiteral("LUIS PEREZ")});
      });
  QCOMPARE(abiertas, QStringList{QStringLiteral("FRubicaPaciente")});
}

void TstHistorial::historialPatronLiteral_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QStringList>("nombres");
  QTest::newRow("porcentaje") << QStringLiteral("50%") << QStringList{"ROSA 50% DIAZ"};
  QTest::newRow("subrayado") << QStringLiteral("A_B") << QStringList{"CASA_BLANCA"};
  QTest::newRow("barra") << QStringLiteral("O\\P") << QStringList{"LOBO\\PAZ"};
  QTest::newRow("comilla") << QStringLiteral("O'H") << QStringList{"JUAN O'HIGGINS"};
  QTest::newRow("mayúsculas o no")
      << QStringLiteral("rosa 5") << QStringList{"ROSA 50% DIAZ", "ROSA 500 DIAZ"};
}

// The typed text is searched as written: %, _ and \ are no wildcards, a quote is a letter.
void TstHistorial::historialPatronLiteral() {
  QFETCH(QString, texto);
  QFETCH(QStringList, nombres);
  BaseDePrueba base;
  preparaRed(base);
  const QStringList todos = {"ROSA 50% DIAZ", "ROSA 500 DIAZ", "CASA_BLANCA",   "CASAXBLANCA",
                             "LOBO\\PAZ",     "LOBOPAZ",       "JUAN O'HIGGINS"};
  int h = 8;
  for (const QString& n : todos)
    reserva(kLunes, QStringLiteral("%1:00").arg(h++, 2, 10, QLatin1Char('0')), n, 0);
  entra(kSecretaria, QStringLiteral("SECRETARIA"));
  auto* w = plat::Ventanas::de<FRubicaPaciente>();
  w->TXpalabra->setText(texto);
  QStringList encontrados = columna(w->FGHpaciente, 1);
  encontrados.sort();
  QCOMPARE(encontrados, nombres);
}

// The workbook: the three titles (the list's centre and professional and today, whatever the
// history shows), the grid's titles and rows below them.
void TstHistorial::historialAExcel() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(kMartes, QStringLiteral("10:20"), QStringLiteral("ANA SOTO ROJAS"), 11111111, 1,
          centroHuerfanos);
  reserva(kLunes, QStringLiteral("09:00"), QStringLiteral("ANA SOTO ROJAS"), 11111111);
  FRlistaEspera* l = abreLista(kSecretaria, QStringLiteral("SECRETARIA"));
  tv::sesion().parametros.gRutaTemporal = tmp_.path();
  abreDesdeLista<FRubicaPaciente>([l] { l->BOubica_Click(); }, QStringLiteral("FRubicaPaciente"),
                                  [](FRubicaPaciente* w) {
                                    w->TXpalabra->setText(QStringLiteral("soto r"));
                                    w->BOexcel_Click();
                                  });
  QCOMPARE(abiertas_.size(), 1);
  const QJsonObject libro = prueba::LeeLibro(abiertas_.at(0).toLocalFile());
  auto c = [&](const char* celda) { return prueba::ValorCelda(libro, QString::fromLatin1(celda)); };
  QCOMPARE(c("A1"), QStringLiteral("HISTORIAL DE RESERVAS DE HORA MÉDICA"));
  QCOMPARE(c("A2"), QStringLiteral("Centro de Salud: ") + l->COcentros->currentText() +
                        QStringLiteral(" Profesional: ") + l->COdoctor->currentText() +
                        QStringLiteral(" Fecha: ") +
                        QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  QVERIFY(l->COcentros->currentText().contains(QStringLiteral("PROVIDENCIA")));
  QVERIFY(!l->COdoctor->currentText().isEmpty());
  QCOMPARE(c("A3"), QStringLiteral("Patrón de búsqueda: soto r"));
  QCOMPARE(c("A4"), QStringLiteral("Paciente"));
  QCOMPARE(c("E4"), QStringLiteral("Centro de salud"));
  QCOMPARE(c("C5"), QStringLiteral("04-03-2025"));
  QCOMPARE(c("E5"), QStringLiteral("CENTRO MÉDICO HUÉRFANOS"));
  QCOMPARE(c("C6"), QStringLiteral("03-03-2025"));
  QVERIFY(!libro[QStringLiteral("celdas")].toObject().contains(QStringLiteral("A7")));
  // The search that listed the patient and the export each left an access row.
  QVERIFY(base.valor(QStringLiteral("SELECT count(*) FROM log_accesos WHERE tipo = 'BUSCA "
                                    "PACIENTES' AND busqueda = '%soto r%' AND filas = 2"))
              .toInt() >= 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(concat_ws('|', rda_nombre, busqueda, "
                                     "filas), ';') FROM log_accesos WHERE tipo = 'EXPORTA'"))
               .toString(),
           tv::sesion().ingreso.red + QStringLiteral("|HISTORIAL soto r|2"));
}

// "Duplicados" shows the list's day: the patients of the network booked more than once that
// day at any centre, most reservations first; a day without them keeps only the header.
void TstHistorial::duplicados() {
  BaseDePrueba base;
  preparaRed(base);
  reserva(kLunes, QStringLiteral("09:00"), QStringLiteral("ANA SOTO"), 11111111);
  reserva(kLunes, QStringLiteral("09:20"), QStringLiteral("ANA SOTO"), 11111111);
  reserva(kLunes, QStringLiteral("11:00"), QStringLiteral("ANA SOTO"), 11111111, 1,
          centroHuerfanos);
  reserva(kLunes, QStringLiteral("10:00"), QStringLiteral("LUIS PEREZ"), 12222222);
  reserva(kLunes, QStringLiteral("10:20"), QStringLiteral("LUIS PEREZ"), 12222222);
  reserva(kLunes, QStringLiteral("10:40"), QStringLiteral("UNA VEZ"), 13333333);
  // Not duplicates: an hour the professional's absence took, another day, another network.
  reserva(kLunes, QStringLiteral("12:00"), QStringLiteral("UNA VEZ"), 13333333, 9);
  reserva(kMartes, QStringLiteral("10:40"), QStringLiteral("UNA VEZ"), 13333333);
  reserva(kLunes, QStringLiteral("08:00"), QStringLiteral("OTRA RED"), 14444444, 1, centroOtro);
  reserva(kLunes, QStringLiteral("08:20"), QStringLiteral("OTRA RED"), 14444444, 1, centroOtro);

  // The secretary has no right to it in the demo network.
  {
    FRlistaEspera* l = abreLista(kSecretaria, QStringLiteral("SECRETARIA"));
    DialogosGuionados d;
    ModalesGuionados modales;
    l->BOauditar_Click();
    QVERIFY(modales.abiertas().isEmpty());
    QCOMPARE(d.textos(), QStringList{tv::MensajeSinAutorizacion()});
  }
  reiniciaPrograma();
  base.conectaPrograma();
  FRlistaEspera* l = abreLista(kAdmin, QStringLiteral("SUPERUSUARIO"));
  QCOMPARE(l->BOauditar->text(), QStringLiteral("Duplicados"));
  const QStringList abiertas = abreDesdeLista<FRauditar>(
      [l] { l->BOauditar->click(); }, QStringLiteral("FRauditar"),
      [](FRauditar* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("PACIENTES CON HORAS MÉDICAS DUPLICADAS"));
        QCOMPARE(w->Frame1->title(), QStringLiteral("EVENTUALES DUPLICIDADES DE DIA:"));
        QCOMPARE(w->TXfecha->date(), kLunes);
        QCOMPARE(filaDe(w->FGcasos, 0),
                 (QStringList{"Paciente", "RUT", "Horas", "Reservas", "Fecha"}));
        QCOMPARE(w->FGcasos->Rows(), 3);
        QCOMPARE(filaDe(w->FGcasos, 1),
                 (QStringList{"ANA SOTO", "11111111-K",
                              "09:00 JUAN PÉREZ SOTO (CENTRO MÉDICO PROVIDENCIA); 09:20 JUAN "
                              "PÉREZ SOTO (CENTRO MÉDICO PROVIDENCIA); 11:00 JUAN PÉREZ SOTO "
                              "(CENTRO MÉDICO HUÉRFANOS)",
                              "3", "03-03-2025"}));
        QCOMPARE(filaDe(w->FGcasos, 2).mid(0, 2), (QStringList{"LUIS PEREZ", "12222222-K"}));
        QCOMPARE(w->FGcasos->texto(2, 4), QStringLiteral("2"));
        const int anchos[] = {0, 4500, 1200, 5000, 1200};
        for (int c = 0; c < 5; ++c) QCOMPARE(w->FGcasos->ColWidth(c), enTwips(anchos[c]));
        w->TXfecha->setDate(kMartes);
        QCOMPARE(w->FGcasos->Rows(), 1);
        QCOMPARE(filaDe(w->FGcasos, 0),
                 (QStringList{"Paciente", "RUT", "Horas", "Reservas", "Fecha"}));
        w->TXfecha->setDate(kLunes);
        QCOMPARE(w->FGcasos->Rows(), 3);
      });
  QCOMPARE(abiertas, QStringList{QStringLiteral("FRauditar")});
}

// The superuser edits a reservation whose patient has a record and deletes the record from
// the booking: every row of it goes, the logs keep theirs and get the deletion with its reason
// and number, the reservation stays without the record, the booking closes and its lock ends.
// Another patient's rows are untouched; an empty reason is logged empty.
void TstHistorial::eliminaFichaDesdeLaLista() {
  BaseDePrueba base;
  preparaRed(base);
  const int ficha = nuevaFicha(kRedDemo, 10000013, QStringLiteral("ANA SOTO"));
  const int otra = nuevaFicha(kRedDemo, 12222222, QStringLiteral("LUIS PEREZ"));
  llenaFicha(ficha);
  llenaFicha(otra);
  const int id = reserva(kLunes, QStringLiteral("09:00"), QStringLiteral("ANA SOTO"), 10000013);
  reserva(kLunes, QStringLiteral("09:20"), QStringLiteral("LUIS PEREZ"), 12222222);
  FRlistaEspera* l = abreLista(kAdmin, QStringLiteral("SUPERUSUARIO"));
  l->BOrefresh_Click();
  const QStringList antes = rowsDe(base, ficha);
  for (const char* t :
       {"alergias_paciente", "consultas_paciente", "detalle_imagenes", "detalle_pdfs",
        "ficha_paciente", "ges_paciente", "licencias_consulta", "lista_de_espera"})
    QVERIFY2(antes.contains(QString::fromLatin1(t) + QStringLiteral("=1")), t);
  const QStringList otraAntes = rowsDe(base, otra, true);

  // No record in the booking: nothing opens.
  {
    DialogosGuionados d;
    ModalesGuionados modales;
    l->BOeliminaFicha_Click();
    QVERIFY(modales.abiertas().isEmpty());
    QCOMPARE(d.textos(), QStringList{QStringLiteral(
                             "La reserva no tiene una ficha de paciente que se pueda eliminar.")});
  }
  QVERIFY(clicEn(l, id));
  l->BOeditar_Click();
  QCOMPARE(l->TXficha->text(), QString::number(ficha));
  QCOMPARE(cuenta(QStringLiteral(
               "SELECT count(*) FROM ediciones_de_reserva WHERE fecha_hora_fin IS NULL")),
           1);

  DialogosGuionados d;
  const QStringList abiertas = abreDesdeLista<FReliminar>(
      [l] { l->BOeliminaFicha->click(); }, QStringLiteral("FReliminar"),
      [](FReliminar* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral(" Eliminación de Ficha"));
        QCOMPARE(w->Label2->text(),
                 QStringLiteral("Esta acción eliminará definitivamente al paciente de la base "
                                "de datos Clínica. Esta operación es irreversible. Sino está "
                                "seguro de esto, entonces presione el botón \"No Eliminar\"."));
        QCOMPARE(w->Label1->text(), QStringLiteral("Motivo de la eliminación:"));
        QCOMPARE(w->BONoEliminar->text(), QStringLiteral("No Eliminar"));
        w->TXmotivoEliminacion->setText(QStringLiteral("Ficha duplicada; ver O'Brien"));
        w->BOeliminar->click();
      });
  QCOMPARE(abiertas, QStringList{QStringLiteral("FReliminar")});
  QCOMPARE(d.textos(), QStringList{kExito});
  QCOMPARE(d.mensajes().at(0).icono, QMessageBox::Information);
  QVERIFY(!plat::Ventanas::busca(QStringLiteral("FReliminar")));

  QCOMPARE(rowsDe(base, ficha), QStringList());
  QCOMPARE(rowsDe(base, ficha, true), (QStringList{"log_cambios=2", "log_ficha_paciente=1"}));
  QCOMPARE(base.valor(QStringLiteral("SELECT tipo_cambio || '|' || login || '|' || "
                                     "motivo_cambio || '|' || (fecha_cambio = current_date) "
                                     "FROM log_cambios WHERE ficha_paciente = ? AND "
                                     "tipo_cambio = 'ELIMINACION'"),
                      {ficha})
               .toString(),
           QStringLiteral("ELIMINACION|admin@demo.cl|Ficha duplicada; ver O'Brien|true"));
  QCOMPARE(rowsDe(base, otra, true), otraAntes);
  // The booking stays, without the record; the list closed it and let go of its lock.
  QVERIFY(base.valor(QStringLiteral("SELECT ficha_paciente IS NULL AND nombre_paciente = 'ANA "
                                    "SOTO' FROM lista_de_espera WHERE id = ?"),
                     {id})
              .toBool());
  QVERIFY(l->TXficha->text().isEmpty());
  QVERIFY(l->TXpaciente->text().isEmpty());
  QVERIFY(l->FrameReserva->isHidden());
  QVERIFY(l->FrameBotones->isEnabled());
  QCOMPARE(cuenta(QStringLiteral(
               "SELECT count(*) FROM ediciones_de_reserva WHERE fecha_hora_fin IS NULL")),
           0);
  QVERIFY(filaDe(l, id));
  QCOMPARE(l->FGHconsultas->texto(filaDe(l, id), FRlistaEspera::colNombre),
           QStringLiteral("ANA SOTO"));

  // The other patient, with an empty reason.
  d.limpia();
  l->TXficha->setText(QString::number(otra));
  abreDesdeLista<FReliminar>([l] { l->BOeliminaFicha_Click(); }, QStringLiteral("FReliminar"),
                             [](FReliminar* w) { w->BOeliminar_Click(); });
  QCOMPARE(d.textos(), QStringList{kExito});
  QCOMPARE(rowsDe(base, otra), QStringList());
  QCOMPARE(base.valor(QStringLiteral("SELECT motivo_cambio FROM log_cambios WHERE "
                                     "ficha_paciente = ? AND tipo_cambio = 'ELIMINACION'"),
                      {otra})
               .toString(),
           QString());
}

// Only a superuser of the record's network deletes: the window refuses other levels, the
// database refuses a login that is no superuser of the network (also when called directly),
// and a record of another network is not found.
void TstHistorial::eliminacionRechazada() {
  BaseDePrueba base;
  preparaRed(base);
  const int ficha = nuevaFicha(kRedDemo, 10000013, QStringLiteral("ANA SOTO"));
  llenaFicha(ficha);
  const int ajena = nuevaFicha(kRedOtra, 10000013, QStringLiteral("ANA SOTO"));
  const QStringList antes = rowsDe(base, ficha, true);
  using R = tv::EliminaFichaBD::Resultado;
  // Whoever is named, the level is the session's: each login deletes as himself.
  for (const QString& login : {kMedico, kSecretaria}) {
    prueba::entraComo(login);
    QCOMPARE(tv::EliminaFichaBD::EliminaFicha(ficha, QStringLiteral("x"), kAdmin, kRedDemo),
             R::SinAutorizacion);
  }
  prueba::entraComo(kAdmin);
  QCOMPARE(tv::EliminaFichaBD::EliminaFicha(ajena, QStringLiteral("x"), kAdmin, kRedDemo),
           R::NoExiste);
  QCOMPARE(tv::EliminaFichaBD::EliminaFicha(ficha, QStringLiteral("x"), kAdmin, kRedOtra),
           R::SinAutorizacion);
  QCOMPARE(rowsDe(base, ficha, true), antes);
  QCOMPARE(rowsDe(base, ajena), QStringList{QStringLiteral("ficha_paciente=1")});

  // The doctor has no permission row for the dialog.
  FRlistaEspera* l = abreLista(kMedico, QStringLiteral("MEDICO"));
  l->TXficha->setText(QString::number(ficha));
  {
    DialogosGuionados d;
    ModalesGuionados modales;
    l->BOeliminaFicha_Click();
    QVERIFY(modales.abiertas().isEmpty());
    QCOMPARE(d.textos(), QStringList{tv::MensajeSinAutorizacion()});
  }
  // Given one at his own level, the dialog closes while loading.
  prueba::ejecutaPrueba(
      QStringLiteral("INSERT INTO permisos (login, nombre_formulario, "
                     "codigo_nivel) VALUES ('medico@demo.cl', 'FReliminar', 4)"));
  {
    DialogosGuionados d;
    ModalesGuionados modales;
    l->BOeliminaFicha_Click();
    QVERIFY(modales.abiertas().isEmpty());
    QCOMPARE(d.textos(), QStringList{FReliminar::MensajeSoloSuperusuario()});
  }
  // At superuser level in the window but not in the network: the database refuses.
  prueba::ejecutaPrueba(
      QStringLiteral("UPDATE permisos SET codigo_nivel = 1 WHERE login = "
                     "'medico@demo.cl' AND nombre_formulario = 'FReliminar'"));
  {
    DialogosGuionados d;
    abreDesdeLista<FReliminar>([l] { l->BOeliminaFicha_Click(); }, QStringLiteral("FReliminar"),
                               [](FReliminar* w) { w->BOeliminar_Click(); });
    QCOMPARE(d.textos(), QStringList{FReliminar::MensajeSoloSuperusuario()});
  }
  QCOMPARE(rowsDe(base, ficha, true), antes);
  QCOMPARE(cuenta(QStringLiteral("SELECT count(*) FROM log_cambios WHERE tipo_cambio = "
                                 "'ELIMINACION'")),
           0);
}

void TstHistorial::noEliminar() {
  BaseDePrueba base;
  preparaRed(base);
  const int ficha = nuevaFicha(kRedDemo, 10000013, QStringLiteral("ANA SOTO"));
  llenaFicha(ficha);
  const QStringList antes = rowsDe(base, ficha, true);
  FRlistaEspera* l = abreLista(kAdmin, QStringLiteral("SUPERUSUARIO"));
  l->TXficha->setText(QString::number(ficha));
  DialogosGuionados d;
  abreDesdeLista<FReliminar>([l] { l->BOeliminaFicha_Click(); }, QStringLiteral("FReliminar"),
                             [](FReliminar* w) {
                               w->TXmotivoEliminacion->setText(QStringLiteral("motivo"));
                               w->BONoEliminar->click();
                             });
  QCOMPARE(d.textos(), QStringList{QStringLiteral("La ficha NO HA SIDO ELIMINADA")});
  QVERIFY(!plat::Ventanas::busca(QStringLiteral("FReliminar")));
  QCOMPARE(rowsDe(base, ficha, true), antes);
  QCOMPARE(l->TXficha->text(), QString::number(ficha));
}

// A table that refuses the delete stops the deletion: at the error message every row of the
// record is still there, the reconnection fails, and the dialog stays with its reason.
void TstHistorial::eliminacionFallidaNoBorraNada() {
  BaseDePrueba base;
  preparaRed(base);
  const int ficha = nuevaFicha(kRedDemo, 10000013, QStringLiteral("ANA SOTO"));
  llenaFicha(ficha);
  reserva(kLunes, QStringLiteral("09:00"), QStringLiteral("ANA SOTO"), 10000013);
  prueba::ejecutaPrueba(QStringLiteral("UPDATE lista_de_espera SET ficha_paciente = ?"), {ficha});
  const QStringList antes = rowsDe(base, ficha, true);
  // Past the alphabet's middle, so the tables before it were already emptied.
  base.sql(QStringLiteral(
      "CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
      "'licencias caídas'; END $$; CREATE TRIGGER falla BEFORE DELETE ON licencias_consulta "
      "FOR EACH ROW EXECUTE FUNCTION falla()"));
  FRlistaEspera* l = abreLista(kAdmin, QStringLiteral("SUPERUSUARIO"));
  l->TXficha->setText(QString::number(ficha));
  DialogosGuionados d;
  QStringList durante;
  const QString kCaidas = QStringLiteral("No se pudo grabar: licencias caídas.");
  d.alMostrar([&](const plat::Dialogos::Mensaje& m) {
    if (m.texto == kCaidas) durante = rowsDe(base, ficha, true);
  });
  bool sigueAbierta = false;
  QString motivo;
  abreDesdeLista<FReliminar>([l] { l->BOeliminaFicha_Click(); }, QStringLiteral("FReliminar"),
                             [&](FReliminar* w) {
                               w->TXmotivoEliminacion->setText(QStringLiteral("prueba"));
                               w->BOeliminar_Click();
                               sigueAbierta = !w->descargado();
                               motivo = w->TXmotivoEliminacion->text();
                             });
  // Refused by the server: told once, nothing tried again, nothing kept.
  QCOMPARE(d.textos(), QStringList{kCaidas});
  QCOMPARE(durante, antes);
  QCOMPARE(rowsDe(base, ficha, true), antes);
  QVERIFY(sigueAbierta);
  QCOMPARE(motivo, QStringLiteral("prueba"));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_cambios WHERE tipo_cambio = "
                                     "'ELIMINACION'"))
               .toInt(),
           0);
}

// A table added later with a ficha_paciente column is emptied too, also when another table
// references its rows (the referencing one goes first), and a history table named in the
// exceptions keeps its rows.
void TstHistorial::eliminaTablasNuevasEnOrden() {
  BaseDePrueba base;
  preparaRed(base);
  const int ficha = nuevaFicha(kRedDemo, 10000013, QStringLiteral("ANA SOTO"));
  llenaFicha(ficha);
  base.sql(QStringLiteral(
      "CREATE TABLE a_examenes (id serial PRIMARY KEY, ficha_paciente integer NOT NULL); "
      "CREATE TABLE b_resultados (id serial, ficha_paciente integer, "
      "examen integer NOT NULL REFERENCES a_examenes); "
      "CREATE TABLE historial_accesos (ficha_paciente integer); "
      "INSERT INTO tablas_conservadas_al_eliminar_ficha VALUES ('historial_accesos', "
      "'CONSERVA'); "
      // As a migration's new tables are, open to the users.
      "GRANT SELECT, INSERT, UPDATE, DELETE ON a_examenes, b_resultados, historial_accesos "
      "TO tv_usuarios; "
      // Owned as a migration's tables are: by the schema's role, which the deletion runs as.
      "ALTER TABLE a_examenes OWNER TO tervalon_esquema; "
      "ALTER TABLE b_resultados OWNER TO tervalon_esquema; "
      "ALTER TABLE historial_accesos OWNER TO tervalon_esquema"));
  base.sql(QStringLiteral("WITH e AS (INSERT INTO a_examenes (ficha_paciente) VALUES (?) "
                          "RETURNING id) INSERT INTO b_resultados (ficha_paciente, examen) "
                          "SELECT ?, id FROM e"),
           {ficha, ficha});
  base.sql(QStringLiteral("INSERT INTO historial_accesos VALUES (?)"), {ficha});
  QVERIFY(rowsDe(base, ficha).contains(QStringLiteral("b_resultados=1")));
  prueba::entraComo(kAdmin);
  QCOMPARE(tv::EliminaFichaBD::EliminaFicha(ficha, QString(), kAdmin, kRedDemo),
           tv::EliminaFichaBD::Resultado::Eliminada);
  QCOMPARE(rowsDe(base, ficha), QStringList{QStringLiteral("historial_accesos=1")});
}

QTEST_MAIN(TstHistorial)
#include "tst_historial.moc"
