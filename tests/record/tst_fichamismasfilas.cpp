// The record's faster statements answer and write what the forms they replaced did: each
// earlier form is loaded from its own schema file under schema "antes", and both run on a small
// generated network with the odd rows a real one has (a reservation found only by RUT, one only
// by record, a cancelled one, a RUT of another network, a record without consultations), as the
// tables' owner and as a doctor's own login role.
#include <QSqlQuery>
#include <QtTest>

#include "tests/support/BaseDePrueba.h"
#include "tests/support/FormasAnteriores.h"
#include "tools/Generador.h"

using prueba::BaseDePrueba;
using prueba::cargaAnterior;
using prueba::ejecuta;
using prueba::filas;
namespace gen = tv::generador;

class TstFichaMismasFilas : public QObject {
  Q_OBJECT

  BaseDePrueba* base_ = nullptr;
  gen::Red red_;
  QString otra_, rolMedico_;
  int usuMedico_ = 0;

  QSqlDatabase db() { return base_->conexion(); }

  // Every record of the network (and one of the other), as "ficha|rut".
  QStringList fichas() {
    return filas(db(), QStringLiteral("SELECT ficha_paciente, rut_paciente FROM ficha_paciente "
                                      "ORDER BY ficha_paciente"));
  }

  // Runs "%1"-templated reads with the earlier and the present form, as owner and as doctor.
  void compara(const QString& sql, const QVariantList& p, int* conFilas = nullptr) {
    for (const bool comoMedico : {false, true}) {
      if (comoMedico) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rolMedico_);
      const QStringList antes = filas(db(), sql.arg(QStringLiteral("antes.")), p);
      const QStringList ahora = filas(db(), sql.arg(QString()), p);
      if (comoMedico) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      if (antes != ahora)
        qWarning().noquote() << sql << p << (comoMedico ? "(médico)" : "(dueño)")
                             << "\nantes:" << antes.mid(0, 5) << "\nahora:" << ahora.mid(0, 5);
      QCOMPARE(ahora, antes);
      if (conFilas && !comoMedico) *conFilas += int(antes.size());
    }
  }

 private slots:
  void initTestCase() {
    base_ = new BaseDePrueba;
    QSqlDatabase d = db();
    gen::Opciones o;
    o.red = QStringLiteral("Red Uno");
    o.centros = 2;
    o.profesionales = 3;
    o.clave = QStringLiteral("Prueba.2026");
    const QDate hoy = QDate::currentDate();
    o.desde = QDate(hoy.year(), hoy.month(), 1).addMonths(-2);
    o.meses = 3;
    red_ = gen::creaRed(d, o);
    gen::creaPacientes(d, red_, 120, 5);
    gen::creaMeses(d, red_, o.desde, o.meses);
    gen::Actividad a;
    a.reservas = 400;
    a.consultas = 200;
    gen::creaActividad(d, red_, a);
    gen::Opciones o2 = o;
    o2.red = otra_ = QStringLiteral("Red Dos");
    o2.centros = 1;
    o2.profesionales = 1;
    gen::creaPacientes(d, gen::creaRed(d, o2), 10, 3);

    // A reservation found by RUT only, one by record only, a cancelled one, one of a RUT that
    // only the other network knows, and a payment form's date before some of them.
    const int prof = red_.profesionales[0];
    const int centro = red_.centroDe[0];
    ejecuta(d, QStringLiteral(
                   "UPDATE lista_de_espera SET ficha_paciente = 0 WHERE id IN (SELECT id FROM "
                   "lista_de_espera WHERE rut > 0 ORDER BY id LIMIT 20)"));
    ejecuta(d,
            QStringLiteral("UPDATE lista_de_espera SET rut = 0 WHERE id IN (SELECT id FROM "
                           "lista_de_espera WHERE ficha_paciente > 0 ORDER BY id DESC LIMIT 20)"));
    ejecuta(d, QStringLiteral("UPDATE lista_de_espera SET codigo_estado = 9 WHERE id IN (SELECT "
                              "id FROM lista_de_espera ORDER BY id LIMIT 40 OFFSET 30)"));
    ejecuta(d, QStringLiteral("UPDATE ficha_paciente SET actualizacion_prevision = current_date "
                              "- 40 WHERE ficha_paciente % 3 = 0"));
    ejecuta(d, QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                              "fecha_lista, hora, nombre_paciente, tipo_paciente, codigo_estado, "
                              "rut, vrut, ficha_paciente, codigo_prevision) SELECT %1, %2, "
                              "current_date - 3, '21:00', 'OTRA RED', 'PACIENTE', 1, "
                              "f.rut_paciente, '', 0, (SELECT min(id) FROM set_formasdepago) "
                              "FROM ficha_paciente f WHERE f.rda_nombre = 'Red Dos' LIMIT 1")
                   .arg(centro)
                   .arg(prof));
    ejecuta(d, QStringLiteral("ANALYZE"));

    ejecuta(d, QStringLiteral("CREATE SCHEMA antes"));
    cargaAnterior(d, QStringLiteral("0086_reservas_del_paciente_hoy.sql"),
                  QStringLiteral("sp_comohapagadoelpaciente"));
    cargaAnterior(d, QStringLiteral("0282_ficha_existente_sin_cola.sql"),
                  QStringLiteral("sp_grabafichapaciente"));
    cargaAnterior(d, QStringLiteral("0290_sesion_sin_interruptores_y_permisos_en_una_regla.sql"),
                  QStringLiteral("tv_logins_de_mis_redes"));
    cargaAnterior(d, QStringLiteral("0060_lista_de_espera.sql"),
                  QStringLiteral("sp_traelistadeesperafull"));
    cargaAnterior(d, QStringLiteral("0071_consultas_paciente.sql"),
                  QStringLiteral("sp_traeimcconsultas"));
    cargaAnterior(d, QStringLiteral("0074_textos_de_consulta.sql"),
                  QStringLiteral("sp_traefichaysusconsultas"));
    cargaAnterior(d, QStringLiteral("0075_alergias_y_ges.sql"),
                  QStringLiteral("sp_traealergiaspaciente"));
    cargaAnterior(d, QStringLiteral("0075_alergias_y_ges.sql"),
                  QStringLiteral("sp_traeGESpaciente"));
    ejecuta(d, QStringLiteral("GRANT USAGE ON SCHEMA antes TO tv_usuarios"));
    ejecuta(d, QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA antes TO tv_usuarios"));
    const QStringList u = filas(d,
                                QStringLiteral("SELECT u.rol, u.usu_id FROM usuarios u JOIN "
                                               "profesionales p ON p.email_profesional = u.login "
                                               "WHERE p.codigo_profesional = ?"),
                                {prof});
    rolMedico_ = u.value(0).section(QLatin1Char('|'), 0, 0);
    usuMedico_ = u.value(0).section(QLatin1Char('|'), 1).toInt();
    QVERIFY(!rolMedico_.isEmpty());
  }

  void cleanupTestCase() { delete base_; }

  // Every record with every professional of the network and none, by its own RUT and by
  // another's.
  void formasDePagoUsadas() {
    int total = 0;
    QList<int> profesionales = red_.profesionales;
    profesionales << 0;
    const QStringList todas = fichas();
    for (const QString& f : todas) {
      const int ficha = f.section(QLatin1Char('|'), 0, 0).toInt();
      const int rut = f.section(QLatin1Char('|'), 1).toInt();
      for (const int prof : profesionales)
        compara(QStringLiteral("SELECT * FROM %1sp_comohapagadoelpaciente(?, ?, ?)"),
                {rut, ficha, prof}, &total);
      compara(QStringLiteral("SELECT * FROM %1sp_comohapagadoelpaciente(?, ?, 0)"),
              {rut + 1, ficha}, &total);
    }
    QVERIFY2(total > 50, qPrintable(QString::number(total)));
  }

  // The logins of the session's networks, behind the payment forms' row policy: the doctor's
  // network's members, and none for a session that is no user.
  void loginsDeMisRedes() {
    compara(QStringLiteral("SELECT * FROM %1tv_logins_de_mis_redes() ORDER BY 1"), {});
    ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rolMedico_);
    const QStringList logins =
        filas(db(), QStringLiteral("SELECT * FROM tv_logins_de_mis_redes() ORDER BY 1"));
    const QStringList previsiones =
        filas(db(), QStringLiteral("SELECT DISTINCT setfdp_login FROM set_formasdepago"));
    ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
    QVERIFY2(logins.size() > 3, qPrintable(logins.join(QLatin1Char(','))));
    QVERIFY(!previsiones.isEmpty());
  }

  // The record's and the day list's reads, which keep a plan for the session after their first
  // calls: every record and every reserved day read in one session, so that most calls run on
  // the kept plan, in the record's network and in another.
  void lecturasConPlanGuardado() {
    int conFilas = 0;
    for (const QString& f : fichas()) {
      const int ficha = f.section(QLatin1Char('|'), 0, 0).toInt();
      const int rut = f.section(QLatin1Char('|'), 1).toInt();
      for (const QString& red : {red_.nombre, otra_}) {
        compara(QStringLiteral("SELECT * FROM %1sp_traeimcconsultas(?, ?)"), {ficha, red},
                &conFilas);
        compara(QStringLiteral("SELECT * FROM %1sp_traefichaysusconsultas(?, ?)"), {ficha, red},
                &conFilas);
        compara(QStringLiteral("SELECT * FROM %1sp_traealergiaspaciente(?, ?)"), {rut, red},
                &conFilas);
        compara(QStringLiteral("SELECT * FROM %1sp_traeGESpaciente(?, ?)"), {rut, red}, &conFilas);
      }
    }
    const QStringList dias = filas(db(), QStringLiteral("SELECT DISTINCT codigo_centro, "
                                                        "codigo_profesional, fecha_lista FROM "
                                                        "lista_de_espera ORDER BY 1, 2, 3"));
    QVERIFY(dias.size() > 10);
    for (const QString& dia : dias)
      compara(
          QStringLiteral("SELECT * FROM %1sp_traelistadeesperafull(?, ?, ?)"),
          {dia.section(QLatin1Char('|'), 0, 0).toInt(), dia.section(QLatin1Char('|'), 1, 1).toInt(),
           QDate::fromString(dia.section(QLatin1Char('|'), 2), Qt::ISODate)},
          &conFilas);
    QVERIFY2(conFilas > 500, qPrintable(QString::number(conFilas)));
  }

  // The newest consultation with the rest of the opening: the row tv_consulta_de_la_ficha gives
  // under the newest key of the list, in the record's network and in another.
  void ultimaConsulta() {
    int conConsultas = 0;
    for (const QString& f : fichas()) {
      const int ficha = f.section(QLatin1Char('|'), 0, 0).toInt();
      for (const QString& red : {red_.nombre, otra_})
        for (const bool comoMedico : {false, true}) {
          if (comoMedico) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rolMedico_);
          const QStringList antes =
              filas(db(),
                    QStringLiteral("SELECT l.fecha_consulta, d.* FROM (SELECT * FROM "
                                   "sp_traefichaysusconsultas(?, ?) LIMIT 1) l CROSS JOIN "
                                   "LATERAL tv_consulta_de_la_ficha(?, l.fecha_consulta, ?) d"),
                    {ficha, red, ficha, red});
          const QStringList ahora =
              filas(db(), QStringLiteral("SELECT * FROM tv_ultima_consulta_de_la_ficha(?, ?)"),
                    {ficha, red});
          if (comoMedico) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
          QCOMPARE(ahora, antes);
          conConsultas += !antes.isEmpty() && !comoMedico;
        }
    }
    QVERIFY(conConsultas > 20);
  }

  // The patient's save writes the row as the earlier form did (all but the version, which a
  // save that changes nothing no longer counts) and answers the same outcome: a save that
  // changes nothing, one that changes a field, the login's letter case or only a stamp, a
  // refused version, a photo left empty, a RUT new to the network.
  void grabaFicha() {
    const int ficha = fichas().value(3).section(QLatin1Char('|'), 0, 0).toInt();
    // The values a save sends, as the stored row holds them; a case overrides some.
    const QList<QPair<QString, QString>> columnas = {
        {QStringLiteral("rut"), QStringLiteral("rut_paciente")},
        {QStringLiteral("vrut"), QStringLiteral("vrut_paciente")},
        {QStringLiteral("nombre"), QStringLiteral("nombre_paciente")},
        {QStringLiteral("sexo"), QStringLiteral("sexo")},
        {QStringLiteral("fecnac"), QStringLiteral("fecnac_paciente")},
        {QStringLiteral("direccion"), QStringLiteral("direccion_paciente")},
        {QStringLiteral("comuna"), QStringLiteral("comuna_paciente")},
        {QStringLiteral("tel1"), QStringLiteral("telefono1_paciente")},
        {QStringLiteral("tel2"), QStringLiteral("telefono2_paciente")},
        {QStringLiteral("prevision"), QStringLiteral("codigo_prevision")},
        {QStringLiteral("ecivil"), QStringLiteral("codigo_ecivil")},
        {QStringLiteral("ocupacion"), QStringLiteral("ocupacion_paciente")},
        {QStringLiteral("email"), QStringLiteral("email_paciente")},
        {QStringLiteral("fecing"), QStringLiteral("fecha_ingreso")},
        {QStringLiteral("tabaco"), QStringLiteral("codigo_tabaco")},
        {QStringLiteral("gestaciones"), QStringLiteral("gestaciones")},
        {QStringLiteral("partos"), QStringLiteral("partos")},
        {QStringLiteral("abortos"), QStringLiteral("abortos")},
        {QStringLiteral("oh"), QStringLiteral("codigo_oh")},
        {QStringLiteral("login"), QStringLiteral("login_paciente::text")},
        {QStringLiteral("foto"), QStringLiteral("coalesce(foto, '')")},
        {QStringLiteral("antecedentes"), QStringLiteral("antecedentes")},
        {QStringLiteral("red"), QStringLiteral("rda_nombre::text")},
        {QStringLiteral("ficha"), QStringLiteral("ficha_paciente")},
        {QStringLiteral("historica"), QStringLiteral("ficha_historica")},
        {QStringLiteral("rdaficha"), QStringLiteral("rda_ficha")},
        {QStringLiteral("sangre"), QStringLiteral("grupo_sanguineo")},
        {QStringLiteral("social"), QStringLiteral("nombre_social")},
        {QStringLiteral("usu"), QString::number(usuMedico_)},
        {QStringLiteral("hoy"), QStringLiteral("current_date")},
        {QStringLiteral("region"), QStringLiteral("reg_numero")},
        {QStringLiteral("version"), QStringLiteral("version")}};
    struct Caso {
      const char* nombre;
      QMap<QString, QString> cambios;
    };
    const QList<Caso> casos = {
        {"sin cambios", {}},
        {"otro nombre", {{QStringLiteral("nombre"), QStringLiteral("nombre_paciente || ' X'")}}},
        {"login en mayúsculas",
         {{QStringLiteral("login"), QStringLiteral("upper(login_paciente)")}}},
        {"otra fecha de grabación", {{QStringLiteral("hoy"), QStringLiteral("current_date - 1")}}},
        {"foto vacía", {{QStringLiteral("foto"), QStringLiteral("''")}}},
        {"sin previsión", {{QStringLiteral("prevision"), QStringLiteral("NULL::integer")}}},
        {"versión vieja", {{QStringLiteral("version"), QStringLiteral("version - 1")}}},
        {"RUT nuevo en la red",
         {{QStringLiteral("rut"), QStringLiteral("99888777")},
          {QStringLiteral("ficha"), QStringLiteral("0")}}},
    };
    // The row left behind; a record's own number is told apart from a new one.
    const QString fila =
        QStringLiteral(
            "SELECT ficha_paciente = %1, rda_nombre, rut_paciente, vrut_paciente, "
            "nombre_paciente, codigo_prevision, fecnac_paciente, sexo, direccion_paciente, "
            "comuna_paciente, telefono1_paciente, telefono2_paciente, email_paciente, "
            "codigo_ecivil, ocupacion_paciente, fecha_ingreso, codigo_tabaco, codigo_oh, "
            "reg_numero, grupo_sanguineo, nombre_social, login_paciente, foto, "
            "ficha_historica, rda_ficha, antecedentes, gestaciones, partos, abortos, "
            "usu_id_graba, fecha_graba, actualizacion_prevision FROM ficha_paciente WHERE "
            "rut_paciente IN (SELECT rut_paciente FROM ficha_paciente WHERE ficha_paciente = "
            "%1) OR rut_paciente = 99888777 ORDER BY 1, rda_nombre")
            .arg(ficha);
    for (const bool comoMedico : {false, true})
      for (const Caso& c : casos) {
        QStringList valores, argumentos;
        for (const auto& [nombre, columna] : columnas) {
          valores << c.cambios.value(nombre, columna) + QStringLiteral(" AS ") + nombre;
          argumentos << QStringLiteral("v.") + nombre;
        }
        QStringList r[2];
        for (int k = 0; k < 2; ++k) {
          ejecuta(db(), QStringLiteral("BEGIN"));
          // The doctor saved it today already: the stamps are his and today's.
          ejecuta(db(), QStringLiteral("UPDATE ficha_paciente SET usu_id_graba = %1, fecha_graba "
                                       "= current_date, actualizacion_prevision = current_date, "
                                       "login_paciente = lower(login_paciente) WHERE "
                                       "ficha_paciente = %2")
                            .arg(usuMedico_)
                            .arg(ficha));
          if (comoMedico)
            ejecuta(db(), QStringLiteral("SET LOCAL SESSION AUTHORIZATION ") + rolMedico_);
          r[k] = filas(db(), QStringLiteral("WITH v AS MATERIALIZED (SELECT %1 FROM "
                                            "ficha_paciente WHERE ficha_paciente = %2) SELECT "
                                            "s.ficha_paciente = %2, s.grabada FROM v, "
                                            "%3sp_grabafichapaciente(%4) s")
                                 .arg(valores.join(QStringLiteral(", ")))
                                 .arg(ficha)
                                 .arg(k == 0 ? QStringLiteral("antes.") : QString())
                                 .arg(argumentos.join(QStringLiteral(", "))));
          r[k] += filas(db(), fila);
          ejecuta(db(), QStringLiteral("ROLLBACK"));
        }
        if (r[1] != r[0])
          qWarning().noquote() << c.nombre << (comoMedico ? "(médico)" : "(dueño)")
                               << "\nantes:" << r[0] << "\nahora:" << r[1];
        QCOMPARE(r[1], r[0]);
        QVERIFY2(r[0].size() >= 2, c.nombre);
      }
  }
};

QTEST_MAIN(TstFichaMismasFilas)
#include "tst_fichamismasfilas.moc"
