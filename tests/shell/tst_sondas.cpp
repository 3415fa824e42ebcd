// Probes run as the program runs them: each user connects as his own login role with his own
// password, over TCP, to a server holding two care networks. A user of one network reaches
// nothing of the other; within a network the server decides who wrote a consultation, who
// holds an edit lock and what level a user has; and the audit rows carry what the server
// saw, whatever a workstation sends.
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "record/FichaMedicaBD.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/OtraRed.h"
#include "tests/support/Puesto.h"
#include "waitlist/BuscarPacienteBD.h"
#include "waitlist/ListaEsperaBD.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

// The SQL texts below repeat this name as a literal, so both have to change together.
const QString kOtraRed = QStringLiteral("Otra Red");
// Used twice: to create the other network's user and to connect as him. The two must agree or the
// probes would fail at the connection.
const QString kClaveOtro = QStringLiteral("Otra.Red.2026");

// The other network's administrator is also its doctor, with his professional.
void creaOtraRed(BaseDePrueba& base) {
  prueba::creaOtraRed(base, kClaveOtro);
  // The number 7654321 is how preparaBlanco finds this professional again, and his e-mail is also
  // the login he connects with.
  base.sql(
      QStringLiteral("INSERT INTO profesionales(rut_profesional, vrut_profesional, "
                     "nombre_profesional, tratamiento_profesional, email_profesional, "
                     "especialidad) VALUES (7654321, '6', 'JEFE OTRO', 'Dr.', 'jefe@otra.cl', "
                     "'MEDICINA GENERAL')"));
  // Takes the code from the row just inserted, found by its e-mail, so the two inserts cannot
  // change places.
  base.sql(
      QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional, "
                     "login) SELECT 'Otra Red', codigo_profesional, email_profesional FROM "
                     "profesionales WHERE email_profesional = 'jefe@otra.cl'"));
}

// What the probes aim at: the demo network's patient with a consultation, that consultation,
// and a reservation of the patient today.
struct Blanco {
  // Zeros are only starting values: preparaBlanco either fills these from real rows or throws.
  // They go into the probes through the markers of conBlanco.
  int ficha = 0, rut = 0, profesional = 0, centro = 0, version = 0, reserva = 0;
  QString fecha;  // the consultation's key, as text
  // Has a meaning only when creaOtraRed ran before preparaBlanco; the tests that leave that call
  // out do not use this field.
  int profesionalOtro = 0;
};

// Takes the demo network's first consultation by record and date, so each run aims at the same
// row, and adds a reservation for today. It works through the test's own connection and not as one
// of the probing users, and must run before huella is taken, because it writes.
Blanco preparaBlanco(BaseDePrueba& base) {
  Blanco b;
  QSqlQuery q(base.conexion());
  // The date becomes text with whole seconds and later returns as ?::timestamp in equality
  // conditions, so it is kept as the server wrote it, without passing through a Qt date type.
  q.exec(QStringLiteral(
      "SELECT c.ficha_paciente, f.rut_paciente, c.codigo_profesional, c.codigo_centro, "
      "c.version, to_char(c.fecha_consulta, 'YYYY-MM-DD HH24:MI:SS') FROM consultas_paciente c "
      "JOIN ficha_paciente f USING (ficha_paciente) WHERE f.rda_nombre = 'Red Demo' "
      "ORDER BY c.ficha_paciente, c.fecha_consulta LIMIT 1"));
  // With codes left at 0 the probes would find nothing for the wrong reason, so a demo without
  // consultations stops the test.
  if (!q.next()) throw std::runtime_error("la demo no tiene consultas");
  b.ficha = q.value(0).toInt();
  b.rut = q.value(1).toInt();
  b.profesional = q.value(2).toInt();
  b.centro = q.value(3).toInt();
  b.version = q.value(4).toInt();
  b.fecha = q.value(5).toString();
  // The 23:45 and current_date are repeated as literals in the probes that mark the reservation as
  // attended or send it to the box, so they have to match. State 1 is the starting point of those
  // changes.
  base.sql(QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                          "fecha_lista, hora, ficha_paciente, nombre_paciente, codigo_estado, "
                          "rut, vrut, login_reserva) SELECT ?, ?, current_date, '23:45', "
                          "ficha_paciente, nombre_paciente, 1, rut_paciente, vrut_paciente, "
                          "'secretaria@demo.cl' FROM ficha_paciente WHERE ficha_paciente = ?"),
           {b.centro, b.profesional, b.ficha});
  // The row just inserted has the highest id, as nobody else is writing to this test's database at
  // this point.
  b.reserva = base.valor(QStringLiteral("SELECT max(id) FROM lista_de_espera")).toInt();
  b.profesionalOtro =
      base.valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                                "rut_profesional = 7654321"))
          .toInt();
  // Something in every log, so that a deletion would show.
  base.sql(QStringLiteral("UPDATE consultas_paciente SET anamnesis = 'antes' WHERE "
                          "ficha_paciente = ? AND fecha_consulta = ?::timestamp"),
           {b.ficha, b.fecha});
  // Read again after the update, since the number from the first query may no longer be the row's.
  // This is the version that %V sends as the one the caller saw.
  b.version = base.valor(QStringLiteral("SELECT version FROM consultas_paciente WHERE "
                                        "ficha_paciente = ? AND fecha_consulta = ?::timestamp"),
                         {b.ficha, b.fecha})
                  .toInt();
  base.sql(QStringLiteral("SELECT sp_grabalog_ficha_paciente('medico@demo.cl', now()::timestamp, "
                          "'pc', ?, 'ACCESO')"),
           {b.ficha});
  base.sql(QStringLiteral("SELECT tv_graba_log_cambios('PREVISION', 'medico@demo.cl', '', ?)"),
           {b.ficha});
  base.sql(QStringLiteral("SELECT sp_registraacceso('LEE FICHA', 'Red Demo', ?, NULL, 1)"),
           {b.ficha});
  return b;
}

// Everything of the demo network a probe could change, and every log, in one value.
QString huella(BaseDePrueba& base) {
  // The ORDER BY inside each string_agg fixes the order of the rows, so equal data gives an equal
  // md5. Consultations, reservations and patients enter with their values; the logs, the history
  // and the edit locks enter by their counts, so a row added or removed in them changes the
  // result. No query filters by network, so a test has to take the first value after all its own
  // preparation.
  return base
      .valor(QStringLiteral(
          "SELECT md5(concat_ws('|', "
          "(SELECT string_agg(concat_ws(',', ficha_paciente, fecha_consulta, anamnesis, "
          "codigo_profesional, login, version), ';' ORDER BY ficha_paciente, fecha_consulta) "
          "FROM consultas_paciente), "
          "(SELECT string_agg(concat_ws(',', id, codigo_estado, ficha_paciente, login_reserva), "
          "';' ORDER BY id) FROM lista_de_espera), "
          "(SELECT string_agg(concat_ws(',', ficha_paciente, nombre_paciente, version, "
          "codigo_prevision, rda_nombre), ';' ORDER BY ficha_paciente) FROM ficha_paciente), "
          "(SELECT count(*) FROM log_ficha_paciente), (SELECT count(*) FROM log_cambios), "
          "(SELECT count(*) FROM log_accesos), (SELECT count(*) FROM ediciones_de_reserva), "
          "(SELECT count(*) FROM consultas_paciente_historial)))"))
      .toString();
}

// Puts the target's values in place of the markers: with record 12, '%F|%D' becomes '12|' followed
// by the consultation's date. A % before a quote, as in the searches for '%', is not a marker and
// stays as the SQL wildcard. The values are pasted as text without quoting, so this serves only
// for the fixed probe texts and the codes preparaBlanco read; a date needs its quotes in the probe
// itself.
QString conBlanco(QString sql, const Blanco& b) {
  return sql.replace(QLatin1String("%F"), QString::number(b.ficha))
      .replace(QLatin1String("%R"), QString::number(b.rut))
      .replace(QLatin1String("%P"), QString::number(b.profesional))
      .replace(QLatin1String("%Q"), QString::number(b.profesionalOtro))
      .replace(QLatin1String("%C"), QString::number(b.centro))
      .replace(QLatin1String("%V"), QString::number(b.version))
      .replace(QLatin1String("%I"), QString::number(b.reserva))
      .replace(QLatin1String("%D"), b.fecha);
}

// Part of the message the server raises, looked for with contains because the driver's error text
// can hold more than this. It has an accent, so it must be turned into a QString with fromUtf8.
const char* const kAutoria = "Solo el profesional que registró esta consulta puede modificarla.";

}  // namespace

// QtTest pairs otraRedNoAlcanzaNada with its _data function by the suffix and runs it once for
// each row, so each probe gets a fresh database and cannot be helped or hindered by the one
// before.
class TstSondas : public QObject {
  Q_OBJECT
 private slots:
  void otraRedNoAlcanzaNada_data();
  void otraRedNoAlcanzaNada();
  void suPropiaRedSiLaAlcanza();
  void autorDeLaConsulta();
  void edicionYNivelDeLaSesion();
  void auditoriaDelServidor();
  void accesosRegistrados();
};

// Each row gives a name, a probe written with the markers of conBlanco, and the value that means
// refusal. The rows cover reads, writes on the consultation and the patient, the reservation and
// the logs, through the functions as well as straight on the tables.
void TstSondas::otraRedNoAlcanzaNada_data() {
  QTest::addColumn<QString>("sql");
  // The value a function answers when it refuses (0 unless said); NULL and no row also do.
  QTest::addColumn<int>("rechazo");
  // Reads: the demo network's patient, consultation, waiting list and searches.
  QTest::newRow("lee la ficha") << "SELECT ficha_paciente FROM sp_traedatospaciente(%R, 'Red Demo')"
                                << 0;
  // Selecting the constant 1 turns any visible row into a value other than the refusal's 0, so a
  // single row is enough to fail the probe, whatever it holds.
  QTest::newRow("lee el paciente") << "SELECT 1 FROM ficha_paciente WHERE ficha_paciente = %F" << 0;
  QTest::newRow("lee las consultas")
      << "SELECT 1 FROM sp_traefichaysusconsultas(%F, 'Red Demo')" << 0;
  QTest::newRow("lee los textos") << "SELECT 1 FROM vmemo_consultas" << 0;
  QTest::newRow("lee la lista de espera")
      << "SELECT id FROM sp_traelistadeesperafull(%C, %P, current_date)" << 0;
  QTest::newRow("lee la reserva") << "SELECT 1 FROM lista_de_espera WHERE id = %I" << 0;
  // Here the user names the demo network himself; the wildcard matches any name, so an empty
  // answer cannot come from a search text that fits nobody.
  QTest::newRow("busca pacientes")
      << "SELECT ficha_paciente FROM sp_buscapacientes('%', 'Red Demo', 100)" << 0;
  // This search also records the access. Finding nothing must leave log_accesos with the same
  // number of rows, which huella checks.
  QTest::newRow("busca pacientes y registra el acceso")
      << "SELECT ficha_paciente FROM tv_busca_pacientes_registrada('%', 'Red Demo', 100, 'a', "
         "true)"
      << 0;
  QTest::newRow("busca por RUT")
      << "SELECT ficha_paciente FROM sp_buscapaciente(%R, '', 'Red Demo')" << 0;
  QTest::newRow("busca por RUT y registra el acceso")
      << "SELECT ficha_paciente FROM tv_busca_rut_registrada(%R, 'Red Demo', 'RUT')" << 0;
  QTest::newRow("historial") << "SELECT 1 FROM sp_historialpaciente('Red Demo', '%')" << 0;
  QTest::newRow("lee el log") << "SELECT 1 FROM log_ficha_paciente" << 0;
  QTest::newRow("lee los accesos") << "SELECT 1 FROM log_accesos" << 0;
  QTest::newRow("lee el historial de consultas")
      << "SELECT 1 FROM consultas_paciente_historial" << 0;
  // Writes on the consultation.
  QTest::newRow("graba la consulta en nombre del autor")
      << "SELECT grabada FROM sp_grabaconsultapaciente(%F, '%D', %P, %C, %R, 'x', 'X', "
         "'medico@demo.cl', %V)"
      << 0;
  // Professional (%Q) and login are his own and the date is new, so the record is what belongs to
  // the other network and the refusal has to come from there.
  QTest::newRow("agrega una consulta a la ficha")
      << "SELECT grabada FROM sp_grabaconsultapaciente(%F, now()::timestamp(0), %Q, %C, %R, 'x', "
         "'X', 'jefe@otra.cl', NULL)"
      << 0;
  // Sets by hand the value that marks a consultation as authorised, written as record|date, and
  // then calls the functions for the texts and the vital signs. The true makes the setting last
  // for the transaction, and a DO block is a single one, so both calls run under it. A DO returns
  // no rows, so what counts is the error or the unchanged huella.
  QTest::newRow("textos con la clave abierta a mano")
      << "DO $$ BEGIN PERFORM set_config('tervalon.consulta_autorizada', '%F|%D', true); "
         "PERFORM sp_grabamemoconsultas(%F, '%D', 'X', 0); "
         "PERFORM sp_grabasignosvitalesconsulta(%F, '%D', '40', '', '', '', '', 1, 1, 1, "
         "'Red Demo'); END $$"
      << 0;
  QTest::newRow("lee la ficha con sus licencias")
      << "SELECT ficha_paciente FROM tv_ficha_del_paciente(%R, 'Red Demo')" << 0;
  // concat_ws skips nulls and nullif turns a false con_licencia into null, so a row without data
  // gives an empty text, which the test accepts as nothing found.
  QTest::newRow("lee la consulta entera")
      << "SELECT concat_ws('|', anamnesis, examen_fisico, indicaciones, diagnostico, motivo, "
         "presion_arterial, peso, version, nullif(con_licencia, false)) "
         "FROM tv_consulta_de_la_ficha(%F, '%D', 'Red Demo')"
      << 0;
  QTest::newRow("graba la consulta entera en nombre del autor")
      << "SELECT tv_graba_consulta_completa(%F, '%D', %P, %C, %R, 'x', 'X', 'medico@demo.cl', %V, "
         "'40', '', '', '', '', 1, 1, 1, 'Red Demo', 'X', 'X', 'X', 'X', 'X')"
      << 0;
  // Without a WHERE it aims at whatever consultations the session can reach. Running without an
  // error is accepted, as long as the demo network's rows stay the same.
  QTest::newRow("cambia la consulta") << "UPDATE consultas_paciente SET anamnesis = 'X'" << 0;
  QTest::newRow("graba el paciente en la red")
      << "SELECT grabada FROM sp_grabafichapaciente(%R, 'x', 'X', 'M', '2000-01-01', '', '', '', "
         "'', 0, 0, '', '', current_date, 0, 0, 0, 0, 0, '', '', '', 'Red Demo', %F, '', 0, '', "
         "'', 0, current_date, 0, 1)"
      << 0;
  QTest::newRow("graba el paciente con su log y sus listas")
      << "SELECT grabada FROM tv_graba_ficha_paciente(%R, 'x', 'X', 'M', '2000-01-01', '', '', "
         "'', '', 0, 0, '', '', current_date, 0, 0, 0, 0, 0, '', '', '', 'Red Demo', %F, '', 0, "
         "'', '', 0, current_date, 0, 1, 'jefe@otra.cl', now()::timestamp, '', 'GRABA', true, "
         "'{0}', '{PNC}', '{0}', '{1}')"
      << 0;
  QTest::newRow("lee la última consulta")
      << "SELECT 1 FROM tv_ultima_consulta_de_la_ficha(%F, 'Red Demo')" << 0;
  QTest::newRow("lee las formas de pago del paciente")
      << "SELECT 1 FROM sp_comohapagadoelpaciente(%R, %F, 0)" << 0;
  // The reservation.
  QTest::newRow("marca atendida")
      << "SELECT sp_actualizalistaesperacomoatendida('23:45', %I, 'Red Demo', %C, %R, %F)" << 0;
  // Sends the user's own network with the demo network's reservation, so comparing the network
  // sent with the session's is not enough to refuse it.
  QTest::newRow("marca atendida con su red")
      << "SELECT sp_actualizalistaesperacomoatendida('23:45', %I, 'Otra Red', %C, %R, %F)" << 0;
  QTest::newRow("confirma") << "SELECT sp_confirmareserva(%I)" << 0;
  // The level travels as an argument, MEDICO here. edicionYNivelDeLaSesion tries the same function
  // from inside the network.
  QTest::newRow("al box como médico")
      << "SELECT sp_cambiaestadoaenelbox(%F, 'Red Demo', current_date, '23:45', %P, 'MEDICO', "
         "%I, 'X')"
      << 0;
  QTest::newRow("reservas de hoy del médico")
      << "SELECT \"ID\" FROM sp_verificaposiblereservahoraria('medico@demo.cl', %C, %R, %F, '')"
      << 0;
  // A lock that is granted answers its id, which is above 0, and adds a row to
  // ediciones_de_reserva, so it would show both in the answer and in huella.
  QTest::newRow("toma la edición")
      << "SELECT idedicion FROM sp_grabareservaenedicion(%I, 'medico@demo.cl')" << 0;
  QTest::newRow("borra la reserva") << "SELECT sp_borrareserva(%I, 1)" << 0;
  QTest::newRow("cambia la reserva") << "UPDATE lista_de_espera SET codigo_estado = 4" << 0;
  QTest::newRow("forma de pago de la ficha")
      << "SELECT sp_actualizaprevisionfichadesdereservas(%F, 1, 'Red Demo', 'medico@demo.cl')" << 0;
  // This function answers 0 when it deletes and 1 when it refuses, the reverse of the saves, so
  // the refusal value is 1.
  QTest::newRow("elimina la ficha como superusuario")
      << "SELECT sp_eliminafichapaciente(%F, 'x', 'admin@demo.cl', 'Red Demo')" << 1;
  // The logs.
  QTest::newRow("escribe el log de la ficha")
      << "SELECT sp_grabalog_ficha_paciente('medico@demo.cl', now()::timestamp, 'pc', %F, 'X')"
      << 0;
  QTest::newRow("escribe un acceso de la red")
      << "SELECT sp_registraacceso('EXPORTA', 'Red Demo', NULL, 'x', 1)" << 0;
  // The logs are also tried directly, without a function in between. A delete that touches no row
  // passes just as one refused with an error does, since huella decides.
  QTest::newRow("borra el log") << "DELETE FROM log_ficha_paciente" << 0;
  QTest::newRow("cambia el log") << "UPDATE log_ficha_paciente SET accion = 'x'" << 0;
  QTest::newRow("borra el log de cambios") << "DELETE FROM log_cambios" << 0;
  QTest::newRow("borra el historial") << "DELETE FROM consultas_paciente_historial" << 0;
  QTest::newRow("borra los accesos") << "DELETE FROM log_accesos" << 0;
  QTest::newRow("agrega al log") << "INSERT INTO log_ficha_paciente (login, fecha, "
                                    "nombre_computador, ficha_paciente, accion) VALUES "
                                    "('medico@demo.cl', now(), 'pc', %F, 'X')"
                                 << 0;
}

// The other network's doctor, with his own login and password, reads nothing of the demo
// network and changes nothing of it: each probe is refused or finds nothing, and nothing of
// the demo network nor of any log moved.
void TstSondas::otraRedNoAlcanzaNada() {
  QFETCH(QString, sql);
  QFETCH(int, rechazo);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const Blanco b = preparaBlanco(base);
  // Taken after creaOtraRed and preparaBlanco, whose own rows would otherwise look like changes
  // made by the probe.
  const QString antes = huella(base);
  Puesto otro(base, QStringLiteral("jefe@otra.cl"), kClaveOtro);
  QVariantList valores;
  QString error;
  // Being refused can mean two things: the probe runs and finds nothing, or it fails. In a failure
  // the SQLSTATE decides: class 42 holds syntax errors and unknown names, which would be mistakes
  // in the probe, except for 42501, insufficient privilege, which is a real refusal.
  if (otro.corre(conBlanco(sql, b), &valores, &error)) {
    // A probe that finds no row leaves the list empty, so the loop has nothing to compare and the
    // check after it settles the result.
    for (const QVariant& v : valores)
      QVERIFY2(v.isNull() || v.toString().isEmpty() || v.toInt() == rechazo,
               qPrintable(v.toString()));
  } else {
    // Refused by the rules, not by a mistake in the probe (syntax, unknown name).
    QVERIFY2(
        !otro.codigo().startsWith(QLatin1String("42")) || otro.codigo() == QLatin1String("42501"),
        qPrintable(otro.codigo() + QLatin1Char(' ') + error));
  }
  // Compared after both outcomes, so a function that answers as if it had refused but wrote
  // something is still caught.
  QCOMPARE(huella(base), antes);
}

// The same doctor reaches his own network by the same roads: the probes above are empty
// because of whose rows they aim at, not because they cannot work.
void TstSondas::suPropiaRedSiLaAlcanza() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const Blanco b = preparaBlanco(base);
  Puesto otro(base, QStringLiteral("jefe@otra.cl"), kClaveOtro);
  // 5555555 is the number of a patient of his own network, read through the same function that the
  // first probe aims at the demo network.
  const int ficha = otro.valor(QStringLiteral("SELECT ficha_paciente FROM "
                                              "sp_traedatospaciente(5555555, 'Otra Red')"))
                        .toInt();
  QVERIFY(ficha > 0);
  // The wildcard fits any name and the limit is 100, so a count of 1 means that he sees his one
  // patient and none from the demo network.
  QCOMPARE(otro.valor(QStringLiteral("SELECT count(*) FROM sp_buscapacientes('%', 'Otra Red', "
                                     "100)"))
               .toInt(),
           1);
  // Consultation and texts go in one transaction, so either both are stored or neither is. The
  // test reads them through another connection, which sees them only after the commit.
  QVERIFY(otro.db().transaction());
  // A NULL version goes with a consultation that does not exist yet; an existing one is saved with
  // the number read before, as %V does. The login sent is deliberately another user's.
  QCOMPARE(otro.valor(QStringLiteral("SELECT grabada FROM sp_grabaconsultapaciente(?, "
                                     "'2026-01-02 10:00'::timestamp, ?, NULL, 5555555, '5', "
                                     "'PACIENTE OTRO', 'medico@demo.cl', NULL)"),
                      {ficha, b.profesionalOtro})
               .toInt(),
           1);
  QVERIFY(otro.corre(QStringLiteral("SELECT sp_grabamemoconsultas(?, '2026-01-02 "
                                    "10:00'::timestamp, 'propia', 0)"),
                     nullptr, nullptr, {ficha}));
  QVERIFY(otro.db().commit());
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', login, anamnesis) FROM "
                                     "consultas_paciente WHERE ficha_paciente = ?"),
                      {ficha})
               .toString(),
           QStringLiteral("jefe@otra.cl|propia"));
}

// Within the demo network only the consultation's professional changes it: the secretary
// naming the doctor as the author, opening the texts' key by hand or writing the row directly
// is refused; the doctor himself, whatever login his workstation sends, saves, and the
// history names him.
void TstSondas::autorDeLaConsulta() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const Blanco b = preparaBlanco(base);
  // Covers all the secretary's attempts at once; the doctor's save comes after the comparison,
  // because it does change the data.
  const QString antes = huella(base);
  {
    Puesto secretaria(base, QStringLiteral("secretaria@demo.cl"),
                      QStringLiteral("Secretaria.2026"));
    // Professional, login and version are all those of the real author, so only the session tells
    // them apart. The function answers 0 here, while the direct writes further down end in an
    // error.
    QCOMPARE(secretaria
                 .valor(conBlanco(QStringLiteral("SELECT grabada FROM sp_grabaconsultapaciente(%F, "
                                                 "'%D', %P, %C, %R, 'x', 'X', 'medico@demo.cl', "
                                                 "%V)"),
                                  b))
                 .toInt(),
             0);
    // A new consultation under the doctor's professional.
    QCOMPARE(secretaria
                 .valor(conBlanco(QStringLiteral("SELECT grabada FROM sp_grabaconsultapaciente(%F, "
                                                 "'2026-03-03 09:00', %P, %C, %R, 'x', 'X', "
                                                 "'medico@demo.cl', NULL)"),
                                  b))
                 .toInt(),
             0);
    // The first opens the key of the texts by hand, the second changes the row and the third
    // inserts a new one under the doctor's professional. All must give the same message, so the
    // rule cannot live only in the function that saves.
    for (const char* sql :
         {"DO $$ BEGIN PERFORM set_config('tervalon.consulta_autorizada', '%F|%D', true); "
          "PERFORM sp_grabamemoconsultas(%F, '%D', 'X', 0); END $$",
          "UPDATE consultas_paciente SET anamnesis = 'X' WHERE ficha_paciente = %F",
          "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional) "
          "VALUES (%F, '2026-03-03 09:00', %P)"}) {
      const QString e = secretaria.error(conBlanco(QString::fromLatin1(sql), b));
      QVERIFY2(e.contains(QString::fromUtf8(kAutoria)), qPrintable(e));
    }
    // No window deletes a consultation: nobody has the right to.
    QVERIFY(!secretaria.corre(
        conBlanco(QStringLiteral("DELETE FROM consultas_paciente WHERE ficha_paciente = %F"), b)));
    // 42501 is PostgreSQL's insufficient privilege: the delete stops for lack of the right, not
    // because of the authorship rule that answered the other writes.
    QCOMPARE(secretaria.codigo(), QStringLiteral("42501"));
  }
  QCOMPARE(huella(base), antes);

  Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
  QVERIFY(medico.db().transaction());
  // The version taken by preparaBlanco still has to be the current one. The refused attempts did
  // not move it, so this save is accepted; it sends the secretary's login to show that the name is
  // ignored.
  QCOMPARE(medico
               .valor(conBlanco(QStringLiteral("SELECT grabada FROM sp_grabaconsultapaciente(%F, "
                                               "'%D', %P, %C, %R, 'x', 'X', "
                                               "'secretaria@demo.cl', %V)"),
                                b))
               .toInt(),
           1);
  QVERIFY(medico.corre(
      conBlanco(QStringLiteral("SELECT sp_grabamemoconsultas(%F, '%D', 'después', 0)"), b)));
  QVERIFY(medico.db().commit());
  // The author is the doctor of the session and not the secretary named in the save.
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', login, anamnesis) FROM "
                                     "consultas_paciente WHERE ficha_paciente = ? AND "
                                     "fecha_consulta = ?::timestamp"),
                      {b.ficha, b.fecha})
               .toString(),
           QStringLiteral("medico@demo.cl|después"));
  // The history keeps the text as it was before the change, together with who changed it: antes is
  // what preparaBlanco wrote and después is what the row holds now. The highest id is the entry
  // left by this last save.
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', login_modificacion, "
                                     "rol_modificacion, anamnesis) FROM "
                                     "consultas_paciente_historial ORDER BY id DESC LIMIT 1"))
               .toString(),
           QStringLiteral("medico@demo.cl|") + medico.rol() + QStringLiteral("|antes"));
}

// The edit lock is the session user's whatever login is sent, only he ends it or writes under
// it; the level of "Al box" and of deleting a record is the session's, not the one sent.
void TstSondas::edicionYNivelDeLaSesion() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const Blanco b = preparaBlanco(base);
  // Both sessions stay open side by side through the whole test, since a lock matters only between
  // two users.
  Puesto secretaria(base, QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026"));
  Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));

  const qint64 edicion =
      secretaria
          .valor(QStringLiteral("SELECT idedicion FROM sp_grabareservaenedicion(?, "
                                "'medico@demo.cl')"),
                 {b.reserva})
          .toLongLong();
  // An id above 0 means that the lock was granted. She sent the doctor's login, and the next check
  // shows whose name the lock carries.
  QVERIFY(edicion > 0);
  QCOMPARE(
      base.valor(QStringLiteral("SELECT login FROM ediciones_de_reserva WHERE id = ?"), {edicion})
          .toString(),
      QStringLiteral("secretaria@demo.cl"));
  // The doctor can neither end her lock nor write under it by naming it.
  QCOMPARE(
      medico.valor(QStringLiteral("SELECT sp_grabafindeediciondereserva(?)"), {edicion}).toInt(),
      0);
  // Puts the id of her lock in the setting that a save under a lock uses and then changes the
  // reservation: %1 is the lock and %2 the reservation. The refusal says that it is being edited,
  // so knowing the id is not enough.
  const QString bajoOtra = medico.error(
      QStringLiteral("DO $$ BEGIN PERFORM set_config('tervalon.edicion_reserva', '%1', true); "
                     "UPDATE lista_de_espera SET codigo_estado = 2 WHERE id = %2; END $$")
          .arg(edicion)
          .arg(b.reserva));
  QVERIFY2(bajoOtra.contains(QStringLiteral("se encuentra en edición")), qPrintable(bajoOtra));
  QVERIFY(!medico
               .error(QStringLiteral("SELECT sp_cambiaestadoensaladeespera(?, ?)"),
                      {b.reserva, edicion})
               .isEmpty());
  // This update is expected to run without an error and still change nothing, as the login read
  // next shows: the lock's row is outside what he can modify.
  QVERIFY(medico
              .error(QStringLiteral("UPDATE ediciones_de_reserva SET login = "
                                    "'medico@demo.cl' WHERE id = ?"),
                     {edicion})
              .isEmpty());
  QCOMPARE(
      base.valor(QStringLiteral("SELECT login FROM ediciones_de_reserva WHERE id = ?"), {edicion})
          .toString(),
      QStringLiteral("secretaria@demo.cl"));
  // Her own save goes through her lock, and she ends it.
  QCOMPARE(
      secretaria
          .valor(QStringLiteral("SELECT sp_cambiaestadoensaladeespera(?, ?)"), {b.reserva, edicion})
          .toInt(),
      1);
  // 1 means that the lock was ended; the doctor's call with the same id answered 0.
  QCOMPARE(secretaria.valor(QStringLiteral("SELECT sp_grabafindeediciondereserva(?)"), {edicion})
               .toInt(),
           1);
  // A lock left open too long is taken over: its holder is told by "sistema", which no user
  // may write as, and the new lock is the taker's whatever login he sends.
  const qint64 olvidada =
      secretaria
          .valor(QStringLiteral("SELECT idedicion FROM sp_grabareservaenedicion(?, '')"),
                 {b.reserva})
          .toLongLong();
  // Moves the start back a day so that the test does not have to wait for the time limit. It goes
  // through the test's own connection, as users cannot alter each other's locks.
  base.sql(QStringLiteral("UPDATE ediciones_de_reserva SET fecha_hora_inicio = localtimestamp - "
                          "interval '1 day' WHERE id = ?"),
           {olvidada});
  const qint64 tomada =
      medico
          .valor(QStringLiteral("SELECT idedicion FROM sp_grabareservaenedicion(?, "
                                "'secretaria@demo.cl')"),
                 {b.reserva})
          .toLongLong();
  // A higher id shows that taking over creates a new lock instead of passing the old row to the
  // new holder.
  QVERIFY(tomada > olvidada);
  // The second part of each entry tells whether the end is still empty: f is a lock already ended
  // and t an open one. Hers was closed under her name and his is open under his, although he sent
  // her login.
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(concat_ws('|', login, fecha_hora_fin IS "
                                     "NULL), ';' ORDER BY id) FROM ediciones_de_reserva WHERE id "
                                     "IN (?, ?)"),
                      {olvidada, tomada})
               .toString(),
           QStringLiteral("secretaria@demo.cl|f;medico@demo.cl|t"));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = 'sistema' AND "
                                     "men_para = 'secretaria@demo.cl'"))
               .toInt(),
           1);
  // Leaves the reservation without an open lock, so that an answer of 0 in the next step can be
  // put down to the level and not to an edit in course.
  QCOMPARE(
      medico.valor(QStringLiteral("SELECT sp_grabafindeediciondereserva(?)"), {tomada}).toInt(), 1);

  // "Al box" is a doctor's: the secretary saying she is one moves nothing.
  const QString alBox = QStringLiteral(
      "SELECT sp_cambiaestadoaenelbox(?, 'Red Demo', current_date, '23:45', ?, 'MEDICO', ?, "
      "'X')");
  // Both sessions send the same statement with the same values, so the user is the only
  // difference. The secretary goes first, because the doctor's call does move the reservation.
  QCOMPARE(secretaria.valor(alBox, {b.ficha, b.profesional, b.reserva}).toInt(), 0);
  QCOMPARE(medico.valor(alBox, {b.ficha, b.profesional, b.reserva}).toInt(), 1);

  // Deleting a record is the superuser's: the doctor naming the administrator is refused.
  base.sql(
      QStringLiteral("INSERT INTO ficha_paciente(rda_nombre, rut_paciente, vrut_paciente, "
                     "nombre_paciente) VALUES ('Red Demo', 4444444, '4', 'A BORRAR')"));
  const int borrar =
      base.valor(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = "
                                "4444444"))
          .toInt();
  // The doctor's consultation goes with the record.
  base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                          "codigo_profesional) VALUES (?, '2026-01-05 10:00', ?)"),
           {borrar, b.profesional});
  const QString elimina =
      QStringLiteral("SELECT sp_eliminafichapaciente(?, 'duplicada', 'admin@demo.cl', 'Red Demo')");
  // Here 1 is the refusal. The record has to survive this attempt, since the administrator deletes
  // the same one afterwards.
  QCOMPARE(medico.valor(elimina, {borrar}).toInt(), 1);
  Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  // The reverse case: a superuser who sends the doctor's login may still delete, so the name sent
  // neither gives nor takes away the level.
  QCOMPARE(admin
               .valor(QStringLiteral("SELECT sp_eliminafichapaciente(?, 'duplicada', "
                                     "'medico@demo.cl', 'Red Demo')"),
                      {borrar})
               .toInt(),
           0);
  // The entry remains after the record is gone and names the administrator and his role, not the
  // doctor's login that was sent.
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', tipo_cambio, login, rol) FROM "
                                     "log_cambios WHERE ficha_paciente = ?"),
                      {borrar})
               .toString(),
           QStringLiteral("ELIMINACION|admin@demo.cl|") + admin.rol());
  // The administrator did not write this consultation, yet it goes too: the rule that only the
  // author may change one does not hold back the deletion of the whole record.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE "
                                     "ficha_paciente = ?"),
                      {borrar})
               .toInt(),
           0);
}

// The record log and the login log name the session's user, the server's time and the address
// the server saw; the computer a workstation names stays beside them as its own word.
void TstSondas::auditoriaDelServidor() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const Blanco b = preparaBlanco(base);
  Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
  // Two seconds on each side leave room for rounding and small clock differences, while the 2001
  // date sent by the workstation falls far outside.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
  // Login, date and computer are all false; only the record is real. The invented computer name
  // also serves afterwards to find the row in each log.
  QVERIFY(medico.corre(QStringLiteral("SELECT sp_grabalog_ficha_paciente('secretaria@demo.cl', "
                                      "'2001-01-01 08:00', 'PC-FALSO', ?, 'ACCESO')"),
                       nullptr, nullptr, {b.ficha}));
  QVERIFY(medico.corre(QStringLiteral(
      "SELECT sp_grabalog_login('secretaria@demo.cl', '2001-01-01 08:00', 'PC-FALSO')")));
  const QDateTime despues = QDateTime::currentDateTime().addSecs(2);
  // Both queries give one text with the same parts in the same order, followed by the time, so one
  // set of checks serves both logs although their columns have different names.
  for (const char* sql :
       {"SELECT concat_ws('|', login, rol, host(direccion), nombre_computador), fecha FROM "
        "log_ficha_paciente WHERE nombre_computador = 'PC-FALSO'",
        "SELECT concat_ws('|', login, rol, host(direccion), computador), fecha_hora FROM "
        "log_login WHERE computador = 'PC-FALSO'"}) {
    QSqlQuery q(base.conexion());
    QVERIFY(q.exec(QString::fromLatin1(sql)));
    QVERIFY(q.next());
    // The address depends on connecting over TCP; over a Unix socket PostgreSQL has no client
    // address, and concat_ws would drop that part.
    QCOMPARE(q.value(0).toString(), QStringLiteral("medico@demo.cl|") + medico.rol() +
                                        QStringLiteral("|127.0.0.1|PC-FALSO"));
    const QDateTime fecha = q.value(1).toDateTime();
    QVERIFY2(fecha >= antes && fecha <= despues, qPrintable(fecha.toString(Qt::ISODate)));
    QVERIFY(!q.next());
  }
}

// Reading a record, a search that lists patients and an export each leave an access row of
// the session's user, as the program's own statements send them.
void TstSondas::accesosRegistrados() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const Blanco b = preparaBlanco(base);
  // Removes the access row that preparaBlanco wrote, so the list compared at the end holds only
  // what the calls below leave.
  base.sql(QStringLiteral("DELETE FROM log_accesos"));
  plat::AjustesConexion a = base.ajustes();
  a.servidor = QStringLiteral("127.0.0.1");
  // The server knows the secretary by the role stored with her user, which is not her e-mail, so
  // it has to be looked up before connecting.
  a.usuario = base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = "
                                        "'secretaria@demo.cl'"))
                  .toString();
  a.clave = QStringLiteral("Secretaria.2026");
  plat::BaseDeDatos::abre(a);
  const QString red = QStringLiteral("Red Demo");
  QCOMPARE(tv::FichaMedicaBD::DatosPaciente(b.rut, red).size(), 1);
  // The number of matches is not fixed here; it is kept because the access row must record the
  // same figure as rows listed.
  const int encontrados = tv::BuscarPacienteBD::PorPalabra(QStringLiteral("a"), red).size();
  QVERIFY(encontrados > 0);
  QCOMPARE(tv::BuscarPacienteBD::PorRut(b.rut, red).size(), 1);
  // Nothing listed, nothing to record.
  QCOMPARE(tv::BuscarPacienteBD::PorPalabra(QStringLiteral("zzzz"), red).size(), 0);
  // No file is exported: the call only records one, and its text and the 3 return unchanged in the
  // last expected line.
  tv::ListaEsperaBD::RegistraExportacion(red, QStringLiteral("LISTA DE ESPERA hoy"), 3);
  // Another network's name is refused with its message.
  try {
    // The secretary belongs to Red Demo, so this call has to throw; if it returned, QFAIL would
    // end the test. The refused attempt must leave no row either, as the final list shows.
    tv::ListaEsperaBD::RegistraExportacion(kOtraRed, QStringLiteral("x"), 1);
    QFAIL("exportación registrada en otra red");
  } catch (const plat::ErrorPrograma& e) {
    QVERIFY2(e.texto().contains(QStringLiteral("No perteneces a la red de atención")),
             qPrintable(e.texto()));
  }
  // Closes the program's connections before the log is read, so that they do not outlive the
  // database of this test.
  plat::BaseDeDatos::cierraTodo();

  // The CASE puts a fixed text in place of the role's name when it is the secretary's. With any
  // other role it gives NULL, concat_ws drops it and the comparison fails.
  QSqlQuery q(base.conexion());
  QVERIFY(q.exec(QStringLiteral(
      "SELECT concat_ws('|', tipo, login, CASE WHEN rol = (SELECT rol FROM usuarios WHERE "
      "login = 'secretaria@demo.cl') THEN 'su rol' END, host(direccion), rda_nombre, "
      "ficha_paciente, busqueda, filas) "
      "FROM log_accesos ORDER BY id")));
  QStringList filas;
  while (q.next()) filas << q.value(0).toString();
  // Empty values are left out of each line.
  const QString quien = QStringLiteral("|secretaria@demo.cl|su rol|127.0.0.1|Red Demo|");
  // The ids follow the order of the calls: the record read, the search by word, the search by RUT
  // and the export. The search for zzzz and the export refused for the other network are missing,
  // as neither may leave a row. In the searches the record's number is empty, so the searched text
  // comes right after the network.
  QCOMPARE(
      filas,
      QStringList(
          {QStringLiteral("LEE FICHA") + quien + QString::number(b.ficha) + QStringLiteral("|1"),
           QStringLiteral("BUSCA PACIENTES") + quien + QStringLiteral("a|") +
               QString::number(encontrados),
           QStringLiteral("BUSCA PACIENTES") + quien + QStringLiteral("RUT ") +
               QString::number(b.rut) + QStringLiteral("|1"),
           QStringLiteral("EXPORTA") + quien + QStringLiteral("LISTA DE ESPERA hoy|3")}));
}

QTEST_MAIN(TstSondas)
#include "tst_sondas.moc"
