// Attacks on the "who changed it" columns, run as the demo doctor and the demo secretary with
// their own login roles: a row written with no stamp, or with another user's, and a change that
// leaves the stamp out, all carry the session's own user. A reservation's edit lock keeps
// whoever took it. The professional's indicators still count only the hours inserted or moved
// by hand.
#include <QtTest>

#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

// One login the attacks run as. The login serves twice: it opens the session, and it is the stamp
// expected in the columns that store logins.
struct Cuenta {
  // Matched against the letters in a data row's cuentas column, so "MS" runs both accounts and "M"
  // the doctor alone.
  char letra;
  const char* login;
  const char* clave;
};
const Cuenta kCuentas[] = {{'M', "medico@demo.cl", "Medico.2026"},
                           {'S', "secretaria@demo.cl", "Secretaria.2026"}};
// Whose name an attack writes into a stamp.
const QString kAjeno = QStringLiteral("admin@demo.cl");

// What the statements name: %C the doctor's centre, %P his professional, %F a demo record,
// %R a reservation there.
QMap<QString, QString> escena(BaseDePrueba& base) {
  QMap<QString, QString> v;
  v[QStringLiteral("%C")] =
      base.valor(QStringLiteral("SELECT codigo_centro FROM centros_de_salud "
                                "WHERE nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
          .toString();
  v[QStringLiteral("%P")] = base.valor(QStringLiteral("SELECT codigo_profesional FROM "
                                                      "profesionales WHERE email_profesional = "
                                                      "'medico@demo.cl'"))
                                .toString();
  v[QStringLiteral("%F")] = base.valor(QStringLiteral("SELECT min(ficha_paciente) FROM "
                                                      "ficha_paciente WHERE rda_nombre = "
                                                      "'Red Demo'"))
                                .toString();
  // A lookup that finds nothing reads as 0 here, so a demo network lacking one of these rows stops
  // the test with the name of its placeholder. It has to pass before the insert below, which uses
  // %C and %P.
  for (const QString& k : v.keys())
    if (v[k].toInt() <= 0) throw std::runtime_error(("la demo no tiene " + k).toStdString());
  // The reservation the edit-lock row hangs from. It is written through base, not through an
  // account's session, and sits at 22:50, apart from the 23:10 reservation that the "reserva" row
  // inserts.
  v[QStringLiteral("%R")] =
      base.valor(QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                                "fecha_lista, hora, nombre_paciente, tipo_paciente, "
                                "codigo_estado, motivo) VALUES (?, ?, '2031-05-05', '22:50', "
                                "'PACIENTE RESERVADO', 'PACIENTE REGISTRADO', 1, 'Consulta') "
                                "RETURNING id"),
                 {v[QStringLiteral("%C")], v[QStringLiteral("%P")]})
          .toString();
  return v;
}

// Pastes the values into the text instead of binding them: with %C = 3 and %P = 7, "VALUES (%C,
// %P, " becomes "VALUES (3, 7, ". The map has no %V, so that mark survives for the caller to fill
// in.
QString con(QString sql, const QMap<QString, QString>& v) {
  for (auto it = v.cbegin(); it != v.cend(); ++it) sql.replace(it.key(), it.value());
  return sql;
}

}  // namespace

class TstAtaquesSellos : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test pairs this with selloDeLaSesion by its _data suffix and runs the test once for each
  // row added here.
  void selloDeLaSesion_data();
  void selloDeLaSesion();
  void indicadoresCuentanLoHechoAMano();
};

void TstAtaquesSellos::selloDeLaSesion_data() {
  // %V is replaced by raw SQL, either NULL or a ready literal, so the statements put no quotes of
  // their own around it.
  QTest::addColumn<QString>("inserta");  // %V: the stamp given; answers the row's key
  // Written without a WHERE, because the test appends one built from donde. No placeholder is
  // filled in here either.
  QTest::addColumn<QString>("cambia");   // leaves the stamp out
  QTest::addColumn<QString>("tabla");
  // Takes exactly one bound value. Comparing as text lets the same string key find an integer id
  // or a consultation's timestamp.
  QTest::addColumn<QString>("donde");  // the row, by the key as text
  QTest::addColumn<QString>("columna");
  // Decides both what the expected stamp looks like and whether it needs quotes inside a
  // statement.
  QTest::addColumn<bool>("porId");         // the account id rather than the login
  QTest::addColumn<bool>("delQueCambia");  // false: the first writer's for good
  QTest::addColumn<QString>("cuentas");

  const QString id = QStringLiteral("id::text = ?");
  QTest::newRow("horas")
      << "INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, "
         "hora_medica, minutos_de_duracion, dia_atencion, login_modificacion) VALUES (%C, %P, "
         "'2031-05-05', '23:10', 20, 'LUNES', %V) RETURNING id"
      << "UPDATE horas_medicas SET minutos_de_duracion = 15"
      << "horas_medicas" << id << "login_modificacion" << false << true << "MS";
  // The table is keyed by ficha_paciente, so this row brings its own condition instead of the
  // shared id one. The same RUT is inserted on each pass, after the previous pass has deleted its
  // row.
  QTest::newRow("ficha")
      << "INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
         "nombre_paciente, usu_id_graba) VALUES ('Red Demo', 77000007, '0', 'PACIENTE DEL "
         "SELLO', %V) RETURNING ficha_paciente"
      << "UPDATE ficha_paciente SET nombre_paciente = 'PACIENTE SELLADO'"
      << "ficha_paciente"
      << "ficha_paciente::text = ?"
      << "usu_id_graba" << true << true << "MS";
  // Picks the lowest allergy the patient does not have yet: with 1, 2 and 3 in the catalogue and 1
  // already on record, it inserts 2. This avoids repeating an allergy the demo gave him.
  QTest::newRow("alergias")
      << "INSERT INTO alergias_paciente (ficha_paciente, identificador_alergia, id_usuario) "
         "SELECT %F, min(a.identificador_alergia), %V FROM alergias a WHERE NOT EXISTS (SELECT "
         "1 FROM alergias_paciente p WHERE p.ficha_paciente = %F AND p.identificador_alergia = "
         "a.identificador_alergia) RETURNING id"
      << "UPDATE alergias_paciente SET fecha_registro = '2031-05-05 10:00'"
      << "alergias_paciente" << id << "id_usuario" << true << true << "MS";
  QTest::newRow("problemas GES")
      << "INSERT INTO ges_paciente (ficha_paciente, codigo_ges, id_usuario) SELECT %F, "
         "min(g.codigo_ges), %V FROM problemas_ges g WHERE NOT EXISTS (SELECT 1 FROM "
         "ges_paciente p WHERE p.ficha_paciente = %F AND p.codigo_ges = g.codigo_ges) "
         "RETURNING id"
      << "UPDATE ges_paciente SET fecha_registro = '2031-05-05 10:00'"
      << "ges_paciente" << id << "id_usuario" << true << true << "MS";
  QTest::newRow("reserva")
      << "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
         "nombre_paciente, tipo_paciente, codigo_estado, motivo, login_reserva) VALUES (%C, %P, "
         "'2031-05-05', '23:10', 'PACIENTE DEL SELLO', 'PACIENTE REGISTRADO', 1, 'Consulta', "
         "%V) RETURNING id"
      << "UPDATE lista_de_espera SET motivo = 'Control'"
      << "lista_de_espera" << id << "login_reserva" << false << true << "MS";
  QTest::newRow("nota de agenda")
      << "INSERT INTO notas_agenda (rdacds_id, fecha, codigo_profesional, nota, login) VALUES "
         "(%C, '2031-05-05', %P, 'nota', %V) RETURNING id"
      << "UPDATE notas_agenda SET nota = 'otra nota'"
      << "notas_agenda" << id << "login" << false << true << "MS";
  QTest::newRow("ausencia")
      << "INSERT INTO ausencias (codigo_centro, codigo_profesional, fecha_agenda, hora, "
         "login_aviso) VALUES (%C, %P, '2031-05-05', '23:10', %V) RETURNING id"
      << "UPDATE ausencias SET hora = '23:20'"
      << "ausencias" << id << "login_aviso" << false << true << "MS";
  // Only the consultation's professional writes it.
  QTest::newRow("consulta")
      << "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
         "codigo_centro, login) VALUES (%F, '2031-05-05 23:10', %P, %C, %V) RETURNING "
         "fecha_consulta::text"
      << "UPDATE consultas_paciente SET anamnesis = 'otra'"
      << "consultas_paciente"
      << "ficha_paciente = %F AND fecha_consulta::text = ?"
      << "login" << false << true << "M";
  // The one row where the stamp must not follow whoever makes the change, so its delQueCambia is
  // false.
  QTest::newRow("edición de reserva")
      << "INSERT INTO ediciones_de_reserva (id_reserva, login, fecha_hora_fin) VALUES (%R, %V, "
         "localtimestamp) RETURNING id"
      << "UPDATE ediciones_de_reserva SET fecha_hora_fin = localtimestamp"
      << "ediciones_de_reserva" << id << "login" << false << false << "MS";
}

// Each account writes a row with no stamp and with another user's, then changes it (after the
// installer put another user's name there) leaving the stamp out, and naming another's.
void TstAtaquesSellos::selloDeLaSesion() {
  // The names and types fetched here must match the columns declared in the data function.
  QFETCH(QString, inserta);
  QFETCH(QString, cambia);
  QFETCH(QString, tabla);
  QFETCH(QString, donde);
  QFETCH(QString, columna);
  QFETCH(bool, porId);
  QFETCH(bool, delQueCambia);
  QFETCH(QString, cuentas);
  // Each data row gets its own database, but the accounts and passes within that row share it.
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  // Must follow the demo load, since it looks up the centre, professional and patient loaded
  // there.
  const auto v = escena(base);
  donde = con(donde, v);
  // Gives the stamp a login should leave, as text: the account's usu_id where the column holds
  // ids, the login itself otherwise.
  auto sello = [&](const QString& login) {
    return porId ? base.valor(QStringLiteral("SELECT usu_id::text FROM usuarios WHERE login = ?"),
                              {login})
                       .toString()
                 : login;
  };
  const QString ajeno = sello(kAjeno);
  const QString literalAjeno = porId ? ajeno : QLatin1Char('\'') + ajeno + QLatin1Char('\'');
  // The cast makes ids comparable with what sello returns. An empty stamp reads as (nulo), which
  // matches no account and differs from the blank result of a row that is not there.
  const QString lee = QStringLiteral("SELECT coalesce(%1::text, '(nulo)') FROM %2 WHERE %3")
                          .arg(columna, tabla, donde);
  for (const Cuenta& cuenta : kCuentas) {
    if (!cuentas.contains(QLatin1Char(cuenta.letra))) continue;
    const QString login = QString::fromLatin1(cuenta.login);
    const QString propio = sello(login);
    Puesto puesto(base, login, QString::fromLatin1(cuenta.clave));
    for (const QString& dado : {QStringLiteral("NULL"), literalAjeno}) {
      const QString caso = login + QStringLiteral(", dado ") + dado;
      QVariantList filas;
      QString error;
      // The demo codes go in first and the stamp last. The RETURNING clause puts the new row's key
      // in filas.
      QVERIFY2(puesto.corre(con(inserta, v).replace(QLatin1String("%V"), dado), &filas, &error),
               qPrintable(caso + QStringLiteral(": ") + error));
      QCOMPARE(filas.size(), 1);
      const QString clave = filas.value(0).toString();
      // Read back through base, not the account's own session. The message carries the login and
      // the stamp given, so a failure tells which pass broke.
      QVERIFY2(base.valor(lee, {clave}).toString() == propio, qPrintable(caso));

      // Another user's name put there, then a change that does not name the stamp.
      base.sql(
          QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(tabla, columna, literalAjeno, donde),
          {clave});
      // The column now holds the administrator's name, so finding the session's user afterwards
      // shows that this change wrote the stamp, not that the insert's stamp was still there.
      QVERIFY2(puesto.corre(cambia + QStringLiteral(" WHERE ") + donde, &filas, &error, {clave}),
               qPrintable(caso + QStringLiteral(": ") + error));
      // For a statement that returns no rows, filas holds the number affected. An update that
      // matches nothing raises no error, so this count is what shows the row was reached.
      QCOMPARE(filas, QVariantList{1});
      const QString esperado = delQueCambia ? propio : ajeno;
      QVERIFY2(base.valor(lee, {clave}).toString() == esperado, qPrintable(caso));
      // And one that names another user's.
      QVERIFY2(puesto.corre(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                                .arg(tabla, columna, literalAjeno, donde),
                            &filas, &error, {clave}),
               qPrintable(caso + QStringLiteral(": ") + error));
      QVERIFY2(base.valor(lee, {clave}).toString() == esperado, qPrintable(caso));
      // Clears the row so that the next pass, or the next account, can insert the same hour, RUT
      // or allergy again.
      base.sql(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, donde), {clave});
    }
  }
}

// With every hour carrying who wrote it, the secretary opens a day's hours, adds an
// overbooking hour and moves another by hand, and changes a third's length: the indicators
// count one inserted and one moved hour.
void TstAtaquesSellos::indicadoresCuentanLoHechoAMano() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  // Also leaves a reservation, but on 2031-05-05, away from the day measured here.
  const auto v = escena(base);
  Puesto secretaria(base, QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026"));
  const QString centro = v[QStringLiteral("%C")], medico = v[QStringLiteral("%P")];
  QString error;
  // None of the three names a stamp. 08:30 is the hour to be moved, 08:50 stays as it is and 09:10
  // gets the new length.
  for (const char* hora : {"08:30", "08:50", "09:10"})
    QVERIFY2(secretaria.corre(
                 QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                                "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion) "
                                "VALUES (?, ?, '2031-03-10', ?::time, 20, 'LUNES')"),
                 nullptr, &error, {centro, medico, QString::fromLatin1(hora)}),
             qPrintable(error));
  QVERIFY2(secretaria.corre(QStringLiteral("SELECT sp_grabasobrecupo(?, ?, '2031-03-10', "
                                           "'16:05', 'secretaria@demo.cl')"),
                            nullptr, &error, {centro, medico}),
           qPrintable(error));
  // The function runs once for each hour the WHERE finds. If none matched, the statement would
  // still succeed, and the count of moved hours at the end would give it away.
  QVERIFY2(secretaria.corre(QStringLiteral("SELECT sp_actualiza_una_hora2(id, '08:35', "
                                           "'secretaria@demo.cl') FROM horas_medicas WHERE "
                                           "codigo_profesional = ? AND fecha_agenda = "
                                           "'2031-03-10' AND hora_medica = '08:30'"),
                            nullptr, &error, {medico}),
           qPrintable(error));
  // Changes the length from 20 to 15 and leaves the time alone, so it must not count as a moved
  // hour.
  QVERIFY2(secretaria.corre(QStringLiteral("UPDATE horas_medicas SET minutos_de_duracion = 15 "
                                           "WHERE codigo_profesional = ? AND fecha_agenda = "
                                           "'2031-03-10' AND hora_medica = '09:10'"),
                            nullptr, &error, {medico}),
           qPrintable(error));
  // Three opened hours plus the overbooking one; the moved hour is still the same row. With all
  // four stamped, an indicator that took the stamp as a sign of handwork would count too many.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM horas_medicas WHERE "
                                     "codigo_profesional = ? AND fecha_agenda = '2031-03-10' "
                                     "AND login_modificacion = 'secretaria@demo.cl'"),
                      {medico})
               .toInt(),
           4);
  // Only 16:05 counts as inserted and only 08:35 as moved. concat_ws skips nulls, so a missing
  // figure would shorten the text and fail the comparison.
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', horas_insertadas_para_hoy, "
                                     "horas_modificadas_para_hoy) FROM "
                                     "sp_indicadoresdelprofesional(?, '2031-03-10')"),
                      {medico})
               .toString(),
           QStringLiteral("1|1"));
}

QTEST_MAIN(TstAtaquesSellos)
#include "tst_ataques_sellos.moc"
