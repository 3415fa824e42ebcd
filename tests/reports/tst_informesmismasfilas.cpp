// The reports' faster statements answer exactly what the forms they replaced answered: each
// earlier form is loaded from its own schema file under the schema "antes" and both run on
// the reports' data set, with rows the network rules must keep apart added (another network
// with its own consultation and reservation of the demo doctor, a payment form of another
// network's login, a record without one, a reservation without a record), as the tables'
// owner, the doctor, the secretary, the administrator and another network's administrator.
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <utility>

#include "tests/reports/InformesDePrueba.h"
#include "tests/support/FormasAnteriores.h"
#include "tests/support/OtraRed.h"

using namespace informes_prueba;

namespace {

using prueba::cargaAnterior;
using prueba::cargaVistaAnterior;
using prueba::ejecuta;
using prueba::filas;

}  // namespace

class TstInformesMismasFilas : public QObject {
  Q_OBJECT
 private slots:
  void mismasFilasParaCadaCuenta();
};

void TstInformesMismasFilas::mismasFilasParaCadaCuenta() {
  prueba::BaseDePrueba base;
  const Datos d = cargaDatos(base);
  QSqlDatabase db = base.conexion();
  try {
    const QString jefe = prueba::creaOtraRed(base, QStringLiteral("Otro.2026"));
    // The other network's administrator reads every report of his network.
    base.sql(
        QStringLiteral("INSERT INTO permisos (login, nombre_formulario, codigo_nivel, "
                       "rda_nombre) SELECT 'jefe@otra.cl', f, 1, 'Otra Red' FROM "
                       "unnest(ARRAY['FRatencionesMedicas', 'FRmisIngresos', "
                       "'FRcuadroDeDiagnosticos', 'FRpacientesXdiagnostico']) f"));
    const int centroOtro = base.valor(QStringLiteral("SELECT codigo_centro FROM centros_de_salud "
                                                     "WHERE rda_nombre = 'Otra Red'"))
                               .toInt();
    const int formaOtra = base.valor(QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, "
                                                    "setfdp_nombre) VALUES ('jefe@otra.cl', "
                                                    "'OTRA ISAPRE') RETURNING id"))
                              .toInt();
    // The demo doctor's consultation and reservation in the other network's record and centre.
    base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                            "codigo_profesional, codigo_centro, diagnostico, anamnesis, "
                            "indicaciones) SELECT ficha_paciente, '2025-03-12 08:00', ?, ?, "
                            "'SOLO EN OTRA RED', 'CONTROL', 'LM 2 DÍAS' FROM ficha_paciente "
                            "WHERE rda_nombre = 'Otra Red'"),
             {d.medico, centroOtro});
    base.sql(QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                            "fecha_lista, hora, ficha_paciente, nombre_paciente, "
                            "codigo_prevision, codigo_estado, valor) SELECT ?, ?, '2025-03-12', "
                            "'08:00', ficha_paciente, 'PACIENTE OTRO', ?, 4, 7000 FROM "
                            "ficha_paciente WHERE rda_nombre = 'Otra Red'"),
             {centroOtro, d.medico, formaOtra});
    // In the demo network: a record paying with the other network's form, one without any,
    // and a reservation without a record.
    base.sql(QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, "
                            "vrut_paciente, nombre_paciente, codigo_prevision) VALUES "
                            "('Red Demo', 44444444, '4', 'DIEGO SOTO', ?), ('Red Demo', "
                            "55555555, '5', 'ELISA MORA', NULL)"),
             {formaOtra});
    base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                            "codigo_profesional, codigo_centro, diagnostico, anamnesis, "
                            "indicaciones) SELECT ficha_paciente, CAST(? AS timestamp) + "
                            "rut_paciente % 7 * interval '1 hour', ?, ?, ' LUMBAGO ', "
                            "'DOLOR', 'LM 1 DÍA' FROM ficha_paciente WHERE rut_paciente IN "
                            "(44444444, 55555555)"),
             {QStringLiteral("2025-04-07 08:00"), d.medico, d.centro});
    base.sql(QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                            "fecha_lista, hora, ficha_paciente, nombre_paciente, "
                            "codigo_prevision, codigo_estado, valor) VALUES (?, ?, '2025-01-10', "
                            "'11:00', (SELECT ficha_paciente FROM ficha_paciente WHERE "
                            "rut_paciente = 44444444), 'DIEGO SOTO', ?, 4, 3000), (?, ?, "
                            "'2025-01-10', '12:00', NULL, 'SIN FICHA', ?, 4, 9000)"),
             {d.centro, d.medico, formaOtra, d.centro, d.medico, d.fonasa});
    // A consultation of no professional (seen by those who see every professional), and a
    // member of the demo network who is not active there, with a payment form of his own.
    base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                            "codigo_profesional, codigo_centro, diagnostico) SELECT "
                            "ficha_paciente, '2025-03-14 12:00', NULL, ?, 'SIN PROFESIONAL' "
                            "FROM ficha_paciente WHERE rut_paciente = 44444444"),
             {d.centro});
    base.sql(
        QStringLiteral("INSERT INTO usuarios (login, nombre, clave) VALUES "
                       "('inactivo@demo.cl', 'CUENTA INACTIVA', '-')"));
    base.sql(
        QStringLiteral("INSERT INTO redes_de_atencion_usuario (login, rda_nombre, "
                       "codigo_nivel, rda_aceptado, rda_activo) VALUES "
                       "('inactivo@demo.cl', 'Red Demo', 4, 1, 0)"));
    base.sql(
        QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre) VALUES "
                       "('inactivo@demo.cl', 'FORMA INACTIVA')"));
    // Hours of another year in the other network's centre only: its years are not the demo's.
    base.sql(QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                            "fecha_agenda, hora_medica, dia_atencion) VALUES (?, ?, "
                            "'2021-06-01', '08:00', 'MARTES')"),
             {centroOtro, d.medico});
    ejecuta(db, QStringLiteral("CREATE SCHEMA antes"));
    cargaAnterior(db, QStringLiteral("0191_cuentas_y_redes.sql"),
                  QStringLiteral("sp_nivelenformulario"));
    cargaAnterior(db, QStringLiteral("0130_informes.sql"),
                  QStringLiteral("tv_profesionales_propios"));
    for (const char* f : {"tv_consultas_del_informe", "sp_anosconconsultas",
                          "sp_diagnosticosdelmedico", "sp_misingresos", "sp_anosconreservas"})
      cargaAnterior(db, QStringLiteral("0196_informes_y_respaldos_de_la_secretaria.sql"),
                    QString::fromLatin1(f));
    // The reports that now hand their text filters to the consultations' reading.
    for (const char* f : {"sp_cuadrodediagnosticos", "sp_pacientesxdiagnostico",
                          "sp_consultasysuanamnesis", "sp_licenciasenanamnesis"})
      cargaAnterior(db, QStringLiteral("0130_informes.sql"), QString::fromLatin1(f));
    // The payment forms' lists and the login's professionals, as the rules filtered them row
    // by row.
    for (const char* f :
         {"sp_formasdepagodellogin", "sp_previsioneslistadeespera", "sp_profesionalesdellogin",
          "sp_profesionaldelusuario", "sp_traerdacentrosyprofesionales"})
      cargaAnterior(db, QStringLiteral("0130_informes.sql"), QString::fromLatin1(f));
    cargaAnterior(db, QStringLiteral("0070_ficha_paciente_y_catalogos.sql"),
                  QStringLiteral("sp_traeprevisiones2"));
    cargaVistaAnterior(db, QStringLiteral("0200_caminos_rapidos.sql"),
                       QStringLiteral("vanosdehoramedica"));
    cargaAnterior(db, QStringLiteral("0200_caminos_rapidos.sql"),
                  QStringLiteral("sp_estadodehorasmedicas"));
    ejecuta(db, QStringLiteral("GRANT USAGE ON SCHEMA antes TO tv_usuarios"));
    ejecuta(db, QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA antes TO tv_usuarios"));
    ejecuta(db, QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA antes TO tv_usuarios"));

    const QString red = QStringLiteral("Red Demo");
    const QDate d1(2025, 1, 1), d2(2025, 12, 31), m1(2025, 3, 1), m2(2025, 3, 31);
    const QVariant nulo(QMetaType::fromType<QString>());
    struct Caso {
      QString sql;
      QVariantList p;
    };
    // Each report's statement with its filters: centre or none, the doctor, the other
    // professional or anybody, a payment form, a network written in other letters, the other
    // network, and text filters that match and that do not.
    QList<Caso> casos;
    const QString atenciones =
        QStringLiteral("SELECT * FROM sp_traeatencionesdesalud(?, ?, ?, ?, ?)");
    for (const QString& r : {red, QStringLiteral("RED demo"), QStringLiteral("Otra Red")})
      for (const int prof : {d.medico, d.otra, 0})
        for (const int centro : {d.centro, 0}) {
          casos << Caso{atenciones, {r, centro, prof, d1, d2}};
          casos << Caso{atenciones, {r, centro, prof, m1, m2}};
        }
    for (const int prev : {0, d.fonasa, formaOtra})
      casos << Caso{QStringLiteral("SELECT * FROM sp_traefichasyconsultasconprevision(?, ?, ?, ?, "
                                   "?, ?)"),
                    {red, d.centro, d.medico, prev, d1, d2}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_resumendeatencionesmedicas(?, ?, ?, ?, ?)"),
                  {red, d.centro, 0, d1, d2}};
    for (const QVariant& dx : {nulo, QVariant(QStringLiteral("{HIPERTENSIÓN}"))}) {
      casos << Caso{QStringLiteral("SELECT * FROM sp_cuadrodediagnosticos(?, ?, ?, 2025, "
                                   "CAST(? AS text[]))"),
                    {red, d.centro, d.medico, dx}};
      casos << Caso{QStringLiteral("SELECT * FROM sp_pacientesxdiagnostico(?, ?, ?, 0, ?, ?, "
                                   "CAST(? AS text[]))"),
                    {red, d.centro, 0, d1, d2, dx}};
    }
    casos << Caso{QStringLiteral("SELECT * FROM sp_pacientesxocupacion(?, ?, ?, 0, ?, ?, "
                                 "CAST(? AS text[]))"),
                  {red, d.centro, d.medico, d1, d2, QStringLiteral("{PROFESOR}")}};
    for (const QString& t : {QStringLiteral("control"), QStringLiteral("100%"), QString()})
      casos << Caso{QStringLiteral("SELECT * FROM sp_consultasysuanamnesis(?, ?, ?, 0, ?, ?, ?)"),
                    {red, d.centro, d.medico, t, d1, d2}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_licenciasmedicas(?, ?, ?, ?, ?)"),
                  {red, d.centro, d.medico, d1, d2}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_licenciasenanamnesis(?, ?, ?, 0, ?, ?, "
                                 "CAST(? AS text[]))"),
                  {red, 0, d.medico, d1, d2, QStringLiteral("{LM,lic med}")}};
    for (const QString& r : {red, QStringLiteral("Otra Red")}) {
      // The other professional's years too: a report that may not show him shows none.
      for (const int prof : {d.medico, d.otra, 0}) {
        casos << Caso{QStringLiteral("SELECT * FROM sp_anosconconsultas(?, ?, ?)"),
                      {r, d.centro, prof}};
        casos << Caso{QStringLiteral("SELECT * FROM sp_anosconconsultas(?, 0, ?)"), {r, prof}};
        if (prof == d.otra) continue;
        for (const int ano : {0, 2025, 2024})
          casos << Caso{QStringLiteral("SELECT * FROM sp_diagnosticosdelmedico(?, ?, ?)"),
                        {r, prof, ano}};
      }
      for (const int ano : {2025, 2024})
        for (const int ignora : {0, 1})
          for (const int centro : {d.centro, 0})
            casos << Caso{QStringLiteral("SELECT * FROM sp_misingresos(?, ?, ?, ?, ?)"),
                          {r, centro, ano, d.medico, ignora}};
      casos << Caso{QStringLiteral("SELECT * FROM sp_anosconreservas(?, ?)"), {r, d.medico}};
      casos << Caso{QStringLiteral("SELECT * FROM sp_anosconreservas(?, ?)"), {r, d.otra}};
    }
    casos << Caso{QStringLiteral("SELECT tv_profesionales_propios()"), {}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_profesionalesdellogin()"), {}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_profesionaldelusuario()"), {}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_formasdepagodellogin() ORDER BY "
                                 "nombre_prevision, codigo_prevision"),
                  {}};
    for (const QString& r : {red, QStringLiteral("RED demo"), QStringLiteral("Otra Red")})
      casos << Caso{QStringLiteral("SELECT * FROM sp_previsioneslistadeespera(?, ?, 0)"),
                    {r, d.centro}};
    // The network's professionals: by its members and by the hours of its centres, one centre
    // or all, a network of none of the session's and no network.
    for (const QString& r :
         {red, QStringLiteral("RED demo"), QStringLiteral("Otra Red"), QStringLiteral("Ninguna")})
      for (const int centro : {d.centro, centroOtro, 0})
        casos << Caso{QStringLiteral("SELECT * FROM sp_traerdacentrosyprofesionales(?, ?, 0)"),
                      {r, centro}};
    casos << Caso{QStringLiteral("SELECT * FROM sp_traerdacentrosyprofesionales(NULL, 0)"), {}};
    // One login's forms: each login of the fixture, in other capitals, and one of no form.
    for (const QString& l : {QStringLiteral("medico@demo.cl"), QStringLiteral("secretaria@demo.cl"),
                             QStringLiteral("admin@demo.cl"), QStringLiteral("inactivo@demo.cl"),
                             QStringLiteral("jefe@otra.cl"), QStringLiteral("nadie@ninguna.cl")})
      for (const QString& forma : {l, l.toUpper()})
        casos << Caso{QStringLiteral("SELECT * FROM sp_traeprevisiones2('', ?)"), {forma}};
    // Every professional's consultations, the one of no professional among them.
    for (const int centro : {d.centro, 0})
      casos << Caso{QStringLiteral("SELECT * FROM sp_resumendeatencionesmedicas(?, ?, 0, ?, ?)"),
                    {red, centro, d1, d2}};
    // The month calendar's years (hours in both networks' centres).
    casos << Caso{QStringLiteral("SELECT * FROM vanosdehoramedica ORDER BY ano DESC"), {}};
    // Its month: the demo's hours, a month without any, the other network's centre.
    for (const QString& mes : {QStringLiteral("2025-03"), QStringLiteral("2021-06"),
                               QDate::currentDate().toString(QStringLiteral("yyyy-MM"))})
      for (const int centro : {d.centro, centroOtro})
        casos << Caso{QStringLiteral("SELECT * FROM sp_estadodehorasmedicas(?, ?, ?)"),
                      {centro, d.medico, mes}};
    for (const QString& login :
         {kMedico, QStringLiteral("MEDICO@demo.cl"), kSecretaria, QStringLiteral("jefe@otra.cl")})
      for (const QString& r : {red, QStringLiteral("Otra Red")})
        casos << Caso{QStringLiteral("SELECT sp_nivelenformulario(?, 'FRatencionesMedicas', ?)"),
                      {login, r}};

    const auto rolDe = [&](const QString& cuenta) {
      return cuenta.isEmpty()
                 ? QString()
                 : base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {cuenta})
                       .toString();
    };
    // Every case as the account: the earlier forms and the present ones give the same rows.
    const auto comparaCasos = [&](const QString& cuenta) {
      const QString rol = rolDe(cuenta);
      int conFilas = 0;
      for (const Caso& c : casos) {
        if (!rol.isEmpty()) ejecuta(db, QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
        ejecuta(db, QStringLiteral("SET search_path = antes, public"));
        const QStringList antes = filas(db, c.sql, c.p);
        ejecuta(db, QStringLiteral("SET search_path = public"));
        const QStringList ahora = filas(db, c.sql, c.p);
        ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
        if (ahora != antes) {
          qWarning().noquote() << c.sql << c.p << cuenta << "\nantes:" << antes.mid(0, 5)
                               << "\nahora:" << ahora.mid(0, 5);
          return -1;
        }
        if (!antes.isEmpty() && !antes.contains(QStringLiteral("<null>"))) ++conFilas;
      }
      return conFilas;
    };

    const QStringList cuentas = {QString(), kMedico, kSecretaria, kAdmin,
                                 QStringLiteral("jefe@otra.cl")};
    for (const QString& cuenta : cuentas) {
      const QString rol = rolDe(cuenta);
      int conFilas = comparaCasos(cuenta);
      QVERIFY2(conFilas >= 0, qPrintable(cuenta));
      // A window's permission row: the function gives what the view gives the same caller.
      for (const QString& login : {kMedico, QStringLiteral("MEDICO@demo.cl"), kSecretaria, kAdmin,
                                   QStringLiteral("jefe@otra.cl")})
        for (const QString& r : {red, QStringLiteral("Otra Red"), QStringLiteral("red DEMO")})
          for (const QString& f : {QStringLiteral("FRatencionesMedicas"),
                                   QStringLiteral("FRusuarios"), QStringLiteral("FRnoExiste")}) {
            if (!rol.isEmpty()) ejecuta(db, QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
            const QStringList vista =
                filas(db,
                      QStringLiteral("SELECT * FROM vpermisosniveles WHERE login = ? AND "
                                     "nombre_formulario = ? AND rda_nombre = ? ORDER BY id"),
                      {login, f, r});
            const QStringList funcion =
                filas(db, QStringLiteral("SELECT * FROM tv_permiso_de_formulario(?, ?, ?)"),
                      {login, f, r});
            ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
            QCOMPARE(funcion, vista);
            if (!vista.isEmpty()) ++conFilas;
          }
      // The comparisons are not of empty answers: each demo account sees a good part of its
      // reports (the owner, without a permission row, only the levels).
      if (cuenta == kMedico || cuenta == kSecretaria || cuenta == kAdmin)
        QVERIFY2(conFilas >= 20, qPrintable(cuenta));
    }

    // What the doctor sees: his own consultations of the network only (none in the other
    // network's record), and the other network's payment form by no name.
    ejecuta(db,
            QStringLiteral("SET SESSION AUTHORIZATION ") +
                base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {kMedico})
                    .toString());
    const QStringList suyas =
        filas(db, atenciones, {red, 0, 0, QDate(2025, 4, 7), QDate(2025, 4, 7)});
    ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
    QCOMPARE(suyas.size(), 2);
    for (const QString& f : suyas) QCOMPARE(f.section(QLatin1Char('|'), 5, 5), "SIN PREVISION");
    // The form's owner a member of the doctor's network not yet accepted, or no longer active:
    // his forms stay out of the doctor's reports.
    for (const auto& [aceptado, activo] : {std::pair{0, 1}, std::pair{1, 0}}) {
      base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario (login, rda_nombre, "
                              "codigo_nivel, rda_aceptado, rda_activo) VALUES ('jefe@otra.cl', "
                              "?, 4, ?, ?)"),
               {red, aceptado, activo});
      ejecuta(db, QStringLiteral("SET SESSION AUTHORIZATION ") + rolDe(kMedico));
      const QStringList conMiembro =
          filas(db, atenciones, {red, 0, 0, QDate(2025, 4, 7), QDate(2025, 4, 7)});
      ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
      base.sql(QStringLiteral("DELETE FROM redes_de_atencion_usuario WHERE login = "
                              "'jefe@otra.cl' AND rda_nombre = ?"),
               {red});
      QCOMPARE(conMiembro, suyas);
    }
    const QStringList delDueno =
        filas(db, atenciones, {red, 0, d.medico, QDate(2025, 4, 7), QDate(2025, 4, 7)});
    QVERIFY(delDueno.isEmpty());  // the owner has no permission row: nobody's
    ejecuta(db, QStringLiteral("SET SESSION AUTHORIZATION ") + jefe);
    const QStringList otro = filas(db, atenciones, {red, 0, 0, d1, d2});
    const QStringList propio = filas(db, atenciones, {QStringLiteral("Otra Red"), 0, 0, d1, d2});
    ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
    QVERIFY(otro.isEmpty());
    QCOMPARE(propio.size(), 1);

    // The doctor a member of both networks: the other network's login and forms come within
    // the forms' rule, and his own login is among the logins of both networks; no form may
    // come twice (nor go missing) for him, nor for the accounts of either network.
    base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario (login, rda_nombre, "
                            "codigo_nivel, rda_aceptado, rda_activo) VALUES (?, 'Otra Red', 4, "
                            "1, 1)"),
             {kMedico});
    ejecuta(db, QStringLiteral("SET SESSION AUTHORIZATION ") + rolDe(kMedico));
    const QStringList ambas =
        filas(db, atenciones, {red, 0, 0, QDate(2025, 4, 7), QDate(2025, 4, 7)});
    ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
    QCOMPARE(ambas.size(), 2);
    QVERIFY(ambas.join(QLatin1Char('\n')).contains(QStringLiteral("|OTRA ISAPRE|")));
    for (const QString& cuenta : {kMedico, kAdmin, QStringLiteral("jefe@otra.cl")})
      QVERIFY2(comparaCasos(cuenta) > 0, qPrintable(cuenta));
  } catch (const std::exception& e) {
    QFAIL(e.what());
  }
}

QTEST_MAIN(TstInformesMismasFilas)
#include "tst_informesmismasfilas.moc"
