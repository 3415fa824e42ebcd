// The report functions as each kind of user calls them: a table of filter cases against the
// small fixed data set of InformesDePrueba.h, the counts written by hand. The server decides
// which professionals a login sees: levels 1 and 9 every one, level 4 and any other level only
// his own.
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "reports/FRinforme.h"
#include "tests/reports/InformesDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Programa.h"

using namespace informes_prueba;

// Runs the report queries against a real database and checks row counts, income figures, selection
// lists and grid cell text. The tests that need data build their own BaseDePrueba, fill it with
// cargaDatos and then call entraComo, which needs the codes cargaDatos returned, so the queries
// run under the chosen login's database role. The filter cases are a data table whose SQL carries
// letters in place of codes that are known only once the data is loaded. The cell text tests use
// neither database nor login.
class TstInformes : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls init before every test function and again before each data row, so no row starts
  // with the session left by the previous one.
  void init() { prueba::reiniciaPrograma(); }
  void filasPorFiltro_data();
  void filasPorFiltro();
  void ingresosPorFormaYMes();
  void listasDelMarco();
  void textoDeCelda_data();
  void textoDeCelda();
};

// Each case: the user, the call (the professional written P for the doctor, O for the other
// one), and the rows it must give.
void TstInformes::filasPorFiltro_data() {
  // The column names and types must match the QFETCH lines of filasPorFiltro, which look them up
  // by name at run time.
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("sql");
  QTest::addColumn<int>("filas");
  // C stays in the text for filasPorFiltro to bind; %1 takes a professional (P, O or 0) and %2 the
  // last day. Both are filled by one two-argument arg call.
  const QString resumen = QStringLiteral(
      "SELECT * FROM sp_resumendeatencionesmedicas('Red Demo', C, %1, '2025-03-01', '%2')");
  // C1 to C4 fall in the range. C4 is at 23:30 on the last day, so comparing with midnight of
  // 2025-04-30 would give 3; C5, in May, stays out.
  QTest::newRow("resumen: el último día entero") << kMedico << resumen.arg("P", "2025-04-30") << 4;
  // The start date is fixed in the template, so it is replaced after arg; both ends become
  // 2025-04-30 and only C4 is left.
  QTest::newRow("resumen: un solo día")
      << kMedico << resumen.arg("P", "2025-04-30").replace("2025-03-01", "2025-04-30") << 1;
  QTest::newRow("resumen: médico, otro profesional")
      << kMedico << resumen.arg("O", "2025-04-30") << 0;
  // Code 0 does not widen what the doctor sees: he gets his own four, while the superuser below
  // also gets C6 and so five.
  QTest::newRow("resumen: médico, todos") << kMedico << resumen.arg("0", "2025-04-30") << 4;
  QTest::newRow("resumen: superusuario, otro") << kAdmin << resumen.arg("O", "2025-04-30") << 1;
  QTest::newRow("resumen: superusuario, todos") << kAdmin << resumen.arg("0", "2025-04-30") << 5;
  // The secretary (level 3) sees the professionals of her centre; 0 is all of them.
  QTest::newRow("resumen: secretaria, un profesional")
      << kSecretaria << resumen.arg("P", "2025-04-30") << 4;
  QTest::newRow("resumen: secretaria, todos") << kSecretaria << resumen.arg("0", "2025-04-30") << 5;
  QTest::newRow("atenciones: médico")
      << kMedico
      << "SELECT * FROM sp_traeatencionesdesalud('Red Demo', C, P, '2025-03-01', '2025-04-30')"
      << 4;
  QTest::newRow("atenciones: secretaria, otro profesional")
      << kSecretaria
      << "SELECT * FROM sp_traeatencionesdesalud('Red Demo', C, O, '2025-03-01', '2025-04-30')"
      << 1;
  // The range covers all six consultations and the user is a superuser, so only the network's name
  // can make the result empty.
  QTest::newRow("atenciones: otra red")
      << kAdmin
      << "SELECT * FROM sp_traeatencionesdesalud('Otra Red', C, 0, '2025-01-01', "
         "'2025-12-31')"
      << 0;
  const QString prevision = QStringLiteral(
      "SELECT * FROM sp_traefichasyconsultasconprevision('Red Demo', C, P, %1, '2025-03-01', "
      "'2025-04-30')");
  QTest::newRow("previsión: FONASA") << kMedico << prevision.arg("F") << 2;
  QTest::newRow("previsión: todas") << kMedico << prevision.arg("0") << 4;
  // X is PARTICULAR, a form registered under the administrator's login. The doctor's own list
  // lacks it, yet filtering by it must still find CARLA's consultation, C3.
  QTest::newRow("previsión: fuera de la lista del login") << kMedico << prevision.arg("X") << 1;
  const QString diagnostico = QStringLiteral(
      "SELECT * FROM sp_pacientesxdiagnostico('Red Demo', C, %1, 0, '2025-03-01', '2025-04-30', "
      "%2)");
  QTest::newRow("diagnóstico: sin elegir") << kMedico << diagnostico.arg("P", "NULL") << 4;
  QTest::newRow("diagnóstico: uno")
      << kMedico << diagnostico.arg("P", "ARRAY['hipertensión']") << 2;
  // C1 and C3 each match two of the items and C4 matches the third; a row for each match would
  // give 5 instead of 3.
  QTest::newRow("diagnóstico: dos, una vez cada consulta")
      << kMedico << diagnostico.arg("P", "ARRAY['HIPERTENSIÓN', 'ARTERIAL', 'LUMBAGO']") << 3;
  QTest::newRow("diagnóstico: un ítem vacío no lo trae todo")
      << kMedico << diagnostico.arg("P", "ARRAY['']") << 0;
  // No diagnosis in the data contains a percent sign, so 0 shows it is matched literally; as a
  // wildcard it would bring all four.
  QTest::newRow("diagnóstico: % es un carácter")
      << kMedico << diagnostico.arg("P", "ARRAY['%']") << 0;
  QTest::newRow("diagnóstico: código 0 del médico, solo lo suyo")
      << kMedico << diagnostico.arg("0", "ARRAY['HIPERTENSIÓN ARTERIAL']") << 2;
  QTest::newRow("diagnóstico: código 0 del superusuario")
      << kAdmin << diagnostico.arg("0", "ARRAY['HIPERTENSIÓN ARTERIAL']") << 3;
  const QString ocupacion = QStringLiteral(
      "SELECT * FROM sp_pacientesxocupacion('Red Demo', C, P, 0, '2025-03-01', '2025-04-30', %1)");
  QTest::newRow("ocupación: todas") << kMedico << ocupacion.arg("NULL") << 4;
  // The match is by part of the text and ignores case: ANA's PROFESOR DE MATEMÁTICAS gives C1 and
  // C4, and CARLA's PROFESORA gives C3.
  QTest::newRow("ocupación: PROFESOR") << kMedico << ocupacion.arg("ARRAY['profesor']") << 3;
  QTest::newRow("ocupación: _ es un carácter")
      << kMedico << ocupacion.arg("ARRAY['PROFES_R']") << 0;
  QTest::newRow("ocupación: 100%") << kMedico << ocupacion.arg("ARRAY['100%']") << 1;
  QTest::newRow("ocupación: secretaria") << kSecretaria << ocupacion.arg("NULL") << 4;
  // A report the secretary is not granted gives her nothing.
  QTest::newRow("diagnóstico: secretaria sin el informe")
      << kSecretaria << diagnostico.arg("0", "NULL") << 0;
  const QString anamnesis = QStringLiteral(
      "SELECT * FROM sp_consultasysuanamnesis('Red Demo', C, P, 0, %1, '2025-03-01', "
      "'2025-04-30')");
  QTest::newRow("anamnesis: palabra") << kMedico << anamnesis.arg("'cefalea'") << 1;
  QTest::newRow("anamnesis: en las indicaciones") << kMedico << anamnesis.arg("'LOSART'") << 1;
  // Only C2 has an underscore, in SED_INTENSA. Read as a wildcard it would match any non-empty
  // text and give 4.
  QTest::newRow("anamnesis: _ es un carácter") << kMedico << anamnesis.arg("'_'") << 1;
  QTest::newRow("anamnesis: 100%") << kMedico << anamnesis.arg("'100%'") << 1;
  QTest::newRow("anamnesis: vacía") << kMedico << anamnesis.arg("''") << 0;
  QTest::newRow("licencias: registradas")
      << kMedico
      << "SELECT * FROM sp_licenciasmedicas('Red Demo', C, P, '2025-03-01', '2025-04-30')" << 1;
  // %1 is the payment form (0 for any) and %2 the list of abbreviations. Unlike the diagnosis and
  // occupation filters, a percent sign inside an item here stands for any text.
  const QString abreviaturas = QStringLiteral(
      "SELECT * FROM sp_licenciasenanamnesis('Red Demo', C, P, %1, '2025-03-01', '2025-04-30', "
      "%2)");
  // C2 matches by LICENCIA MÉDICA, C3 by LM, and C4, written "lic med", only through 'lic%med'.
  QTest::newRow("licencias: abreviaturas por omisión")
      << kMedico
      << abreviaturas.arg("0",
                          "ARRAY['licencia', 'licencia%médica', 'licencia%medica', 'LM', "
                          "'lm', 'L.M.', 'l.medica', 'lic.med.', 'lic%med']")
      << 3;
  // Of ANA's two FONASA consultations in the range, C1 mentions no leave, so only C4 counts.
  QTest::newRow("licencias: de una previsión")
      << kMedico << abreviaturas.arg("F", "ARRAY['licencia', 'LM', 'lic%med']") << 1;
  QTest::newRow("licencias: una coma final no lo trae todo")
      << kMedico << abreviaturas.arg("0", "ARRAY['xyz', '']") << 0;
}

void TstInformes::filasPorFiltro() {
  QFETCH(QString, login);
  QFETCH(QString, sql);
  QFETCH(int, filas);
  prueba::BaseDePrueba base;
  Datos d;
  // Loading and connecting can throw; catching here makes the row fail with the message. QFAIL
  // returns from the function, so no query runs after a failed setup.
  try {
    d = cargaDatos(base);
    entraComo(base, login, d);
  } catch (const std::exception& e) {
    QFAIL(e.what());
  }
  // The codes of this run (C, P, O, F, X standing alone) go in as bound values.
  const QHash<QString, int> codigos = {
      {"C", d.centro}, {"P", d.medico}, {"O", d.otra}, {"F", d.fonasa}, {"X", d.particular}};
  // One value is added per letter found, in text order, so the list lines up with the question
  // marks even when a letter appears twice.
  QVariantList valores;
  // The word boundaries leave the letters inside names and keywords alone, but quoted text is
  // searched too: a filter word in a new case must not contain C, P, O, F or X standing alone.
  static const QRegularExpression codigo(QStringLiteral("\\b([CPOFX])\\b"));
  QString s;
  qsizetype desde = 0;
  for (auto it = codigo.globalMatch(sql); it.hasNext();) {
    const auto m = it.next();
    // Copies the text since the previous match, then the placeholder. "C, P" becomes "CAST(? AS
    // integer), CAST(? AS integer)" with the centre and the doctor as values; the cast gives each
    // argument a definite type.
    s += sql.mid(desde, m.capturedStart() - desde) + QStringLiteral("CAST(? AS integer)");
    valores << codigos.value(m.captured(1));
    desde = m.capturedEnd();
  }
  // The text after the last letter; without it the call would lose its closing arguments.
  s += sql.mid(desde);
  int n = -1;
  try {
    n = plat::BaseDeDatos::consulta(s, valores).size();
  } catch (const plat::ErrorPrograma& e) {
    QFAIL(qPrintable(e.texto()));
  }
  QCOMPARE(n, filas);
}

// The income of a year by payment form and month, with and without the reservations'
// state; the years of the doctor's reservations.
void TstInformes::ingresosPorFormaYMes() {
  prueba::BaseDePrueba base;
  const Datos d = cargaDatos(base);
  entraComo(base, kMedico, d);
  // Joins form, month and total into one string per row, such as "FONASA 1 50000"; the cast to
  // bigint drops decimals from the total's text.
  const QString sql = QStringLiteral(
      "SELECT forma_de_pago || ' ' || mes || ' ' || total::bigint FROM sp_misingresos('Red "
      "Demo', ?, 2025, ?, ?)");
  // The lists are compared in order, so the rows must come by form and then by month.
  auto lineas = [&](int ignora) {
    QStringList l;
    for (const QSqlRecord& r : plat::BaseDeDatos::consulta(sql, {d.centro, d.medico, ignora}))
      l << r.value(0).toString();
    return l;
  };
  // With 1, the February reservation of 30000, only booked (state 1), is counted; with 0 it
  // disappears and the other three lines stay the same. The 5000 of 2024 is outside the year asked
  // for in both.
  QCOMPARE(lineas(1), QStringList({"FONASA 1 50000", "FONASA 3 20000", "ISAPRE BANMÉDICA 1 10000",
                                   "ISAPRE BANMÉDICA 2 30000"}));
  QCOMPARE(lineas(0),
           QStringList({"FONASA 1 50000", "FONASA 3 20000", "ISAPRE BANMÉDICA 1 10000"}));
  // Four reservations fall in 2025 and one in 2024: two distinct years, not one row per
  // reservation.
  QCOMPARE(plat::BaseDeDatos::consulta(
               QStringLiteral("SELECT agno FROM sp_anosconreservas('Red Demo', ?)"), {d.medico})
               .size(),
           2);
  // Another professional's income is not the doctor's to see.
  QVERIFY(plat::BaseDeDatos::consulta(
              QStringLiteral("SELECT * FROM sp_misingresos('Red Demo', ?, 2025, ?, 1)"),
              {d.centro, d.otra})
              .vacia());
}

// The professional and payment-form lists of the frame, as each user gets them.
void TstInformes::listasDelMarco() {
  prueba::BaseDePrueba base;
  const Datos d = cargaDatos(base);
  entraComo(base, kMedico, d);
  // Keeps the order and any duplicates of the rows, so the QCOMPARE checks below are exact while
  // the contains checks tolerate further professionals or forms.
  auto codigos = [](const plat::Filas& f, const QString& col) {
    QList<int> c;
    for (int i = 0; i < f.size(); ++i) c << f.valor(i, col).toInt();
    return c;
  };
  const plat::Filas red = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_traerdacentrosyprofesionales('Red Demo', ?)"), {d.centro});
  QVERIFY(codigos(red, "codigo_profesional").contains(d.medico));
  QVERIFY(codigos(red, "codigo_profesional").contains(d.otra));
  QCOMPARE(codigos(plat::BaseDeDatos::consulta(
                       QStringLiteral("SELECT * FROM sp_profesionalesdellogin()")),
                   "codigo_profesional"),
           QList<int>({d.medico}));
  // The ordering makes the comparison repeatable. PARTICULAR must be missing, since it was
  // registered under the administrator's login.
  QCOMPARE(codigos(plat::BaseDeDatos::consulta(
                       QStringLiteral("SELECT * FROM sp_formasdepagodellogin() ORDER BY 2")),
                   "codigo_prevision"),
           QList<int>({d.fonasa, d.isapre}));
  // Unlike the login's own list above, this one must also offer the doctor a form registered by
  // another login.
  const QList<int> p3 =
      codigos(plat::BaseDeDatos::consulta(
                  QStringLiteral("SELECT * FROM sp_previsioneslistadeespera('Red Demo', ?, 0)"),
                  {d.centro}),
              "codigo_prevision");
  QVERIFY(p3.contains(d.particular) && p3.contains(d.fonasa));
}

// A grid's dates and moments as the locale's formatting writes them ("dd-MM-yyyy" and
// "dd-MM-yyyy HH:mm"), whichever way the cell's text is made.
void TstInformes::textoDeCelda_data() {
  QTest::addColumn<QVariant>("valor");
  QTest::addColumn<QString>("texto");
  const QDate d(2026, 3, 1);
  // One millisecond before the new year: the text must cut to 23:59 and not round up into 2026.
  const QDateTime m(QDate(2025, 12, 31), QTime(23, 59, 59, 999));
  QTest::newRow("fecha") << QVariant(d) << d.toString(QStringLiteral("dd-MM-yyyy"));
  QTest::newRow("momento") << QVariant(m) << m.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
  // The expected text is written out: a moment at midnight keeps its 00:00 and is not shortened to
  // a bare date.
  const QDateTime medianoche(QDate(2026, 1, 9), QTime(0, 0));
  QTest::newRow("medianoche") << QVariant(medianoche) << QStringLiteral("09-01-2026 00:00");
  // QDate takes 99 as the year 99, not 1999, so the year has to be padded to four digits.
  const QDate antigua(99, 7, 4);
  QTest::newRow("año de dos cifras")
      << QVariant(antigua) << antigua.toString(QStringLiteral("dd-MM-yyyy"));
  const QDateTime lejano(QDate(12345, 1, 2), QTime(3, 4));
  QTest::newRow("año de cinco cifras")
      << QVariant(lejano) << lejano.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
  // 30 February makes an invalid QDate, and the next row a null variant that still has the
  // QDateTime type; both must give empty text.
  QTest::newRow("fecha inválida") << QVariant(QDate(2026, 2, 30)) << QString();
  QTest::newRow("momento nulo") << QVariant(QMetaType(QMetaType::QDateTime)) << QString();
  QTest::newRow("número") << QVariant(42) << QStringLiteral("42");
}

void TstInformes::textoDeCelda() {
  QFETCH(QVariant, valor);
  QFETCH(QString, texto);
  QCOMPARE(tv::TextoCelda(valor), texto);
}

// QTEST_MAIN supplies main. The moc file is included after it because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(TstInformes)
#include "tst_informes.moc"
