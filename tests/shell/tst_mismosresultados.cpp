// The faster forms of the login's, the timer's, the dashboard's and the search's statements
// answer exactly what the forms they replaced answered: each earlier form is loaded from its
// own schema file under another schema and both run on one small generated network with the
// odd rows a real one has (hours and reservations outside the week, overbooking, absences,
// one RUT with two records, the same RUT in another network, year boundaries), as the tables'
// owner and as a doctor's own login role.
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "shell/FRmenuPanelesBD.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/FormasAnteriores.h"
#include "tools/Generador.h"

using prueba::BaseDePrueba;
namespace gen = tv::generador;

namespace {

using prueba::cargaAnterior;
using prueba::ejecuta;
using prueba::filas;

struct Red {
  gen::Red red;
  QString otra;
  QString rolMedico;
};

// Two small networks made by the generator, the first with more patients than the search's
// first, name-ordered reading covers, and the odd rows added by hand.
Red preparaRed(BaseDePrueba& base) {
  QSqlDatabase db = base.conexion();
  Red r;
  gen::Opciones o;
  o.red = QStringLiteral("Red Uno");
  o.centros = 2;
  o.profesionales = 4;
  const QDate hoy = QDate::currentDate();
  o.desde = QDate(hoy.year(), hoy.month(), 1).addMonths(-2);
  o.meses = 4;
  r.red = gen::creaRed(db, o);
  gen::creaPacientes(db, r.red, 9000, 7);
  gen::creaMeses(db, r.red, o.desde, o.meses);
  gen::Actividad a;
  a.reservas = 1500;
  a.consultas = 900;
  gen::creaActividad(db, r.red, a);

  gen::Opciones o2 = o;
  o2.red = r.otra = QStringLiteral("Red Dos");
  o2.centros = 1;
  o2.profesionales = 1;
  const gen::Red dos = gen::creaRed(db, o2);
  gen::creaPacientes(db, dos, 50, 3);

  const int prof = r.red.profesionales[0];
  const int centro = r.red.centroDe[0];
  // Names become unique, so that an order by name leaves nothing to chance; a rare one.
  ejecuta(db, QStringLiteral("UPDATE ficha_paciente SET nombre_paciente = nombre_paciente || ' ' "
                             "|| ficha_paciente"));
  ejecuta(db, QStringLiteral("UPDATE ficha_paciente SET nombre_paciente = 'XIMENA QUEZADA "
                             "ZÚÑIGA' WHERE ficha_paciente IN (SELECT min(ficha_paciente) "
                             "FROM ficha_paciente)"));
  // An hour outside the week, inserted by hand; one moved; overbooking hours today, one taken.
  // What is done by hand is dated, as the functions that do it date it.
  const QString manana = hoy.addDays(1).toString(Qt::ISODate);
  const QString hoyT = hoy.toString(Qt::ISODate);
  ejecuta(db, QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                             "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion, "
                             "login_insercion, fecha_insercion) VALUES (%1, %2, '%3', '22:40', "
                             "20, nombre_dia_atencion('%3'), 'admin@x.cl', now()), (%1, %2, "
                             "'%4', '07:00', 0, nombre_dia_atencion('%4'), 'admin@x.cl', now()), "
                             "(%1, %2, '%4', '07:10', 0, nombre_dia_atencion('%4'), NULL, NULL)")
                  .arg(centro)
                  .arg(prof)
                  .arg(manana, hoyT));
  ejecuta(db, QStringLiteral("UPDATE horas_medicas SET login_modificacion = 'admin@x.cl', "
                             "fecha_modificacion = now() "
                             "WHERE id IN (SELECT id FROM horas_medicas WHERE codigo_profesional "
                             "= %1 AND fecha_agenda = '%2' ORDER BY hora_medica LIMIT 2)")
                  .arg(prof)
                  .arg(hoyT));
  // Reservations outside the week: an absence, a cancelled-by-absence row, one with a reason
  // and one without; and one on today's overbooking hour.
  const QString reserva = QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "nombre_paciente, tipo_paciente, codigo_estado, motivo, rut, vrut) VALUES ");
  ejecuta(db,
          reserva + QStringLiteral(
                        "(%1, %2, '%3', '21:00', 'AUSENTE', 'AUSENCIA', 1, '', 0, ''),"
                        "(%1, %2, '%3', '21:10', 'X', 'PACIENTE', 9, '', 0, ''),"
                        "(%1, %2, '%3', '21:20', 'SIN MOTIVO', 'PACIENTE', 1, NULL, 0, ''),"
                        "(%1, %2, '%3', '21:30', 'CON MOTIVO', 'PACIENTE', 1, 'CONTROL', 0, ''),"
                        "(%1, %2, '%4', '07:00', 'SOBRECUPO', 'PACIENTE', 1, '', 0, '')")
                        .arg(centro)
                        .arg(prof)
                        .arg(manana, hoyT));
  // Today's list: a RUT with two records in the network (the lower number is its record), a
  // RUT only in the other network, RUT 0, and a reservation with a wrong record number.
  ejecuta(db, QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
                             "nombre_paciente) SELECT rda_nombre, rut_paciente, vrut_paciente, "
                             "'COPIA ' || nombre_paciente FROM ficha_paciente WHERE ficha_paciente "
                             "= (SELECT max(ficha_paciente) FROM ficha_paciente WHERE rda_nombre "
                             "= 'Red Uno')"));
  ejecuta(db,
          reserva + QStringLiteral(
                        "(%1, %2, '%3', '23:00', 'DOBLE', 'PACIENTE', 1, '', (SELECT max("
                        "rut_paciente) FROM ficha_paciente WHERE rda_nombre = 'Red Uno'), ''),"
                        "(%1, %2, '%3', '23:10', 'OTRA RED', 'PACIENTE', 1, '', (SELECT "
                        "max(rut_paciente) FROM ficha_paciente WHERE rda_nombre = 'Red Dos'), ''),"
                        "(%1, %2, '%3', '23:20', 'SIN RUT', 'PACIENTE', 1, '', 0, '')")
                        .arg(centro)
                        .arg(prof)
                        .arg(hoyT));
  ejecuta(db, QStringLiteral("UPDATE lista_de_espera SET ficha_paciente = 1 WHERE id IN (SELECT "
                             "id FROM lista_de_espera WHERE codigo_profesional = %1 AND "
                             "fecha_lista = '%2' AND rut > 0 ORDER BY hora LIMIT 1)")
                  .arg(prof)
                  .arg(hoyT));
  // Consultations on the first and last second of a year.
  ejecuta(db, QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                             "codigo_profesional) SELECT min(ficha_paciente), ts, %1 FROM "
                             "ficha_paciente, (VALUES (timestamp '2019-12-31 23:59:59'), "
                             "(timestamp '2020-01-01 00:00:00'), (timestamp '2017-06-01 10:00')) "
                             "v(ts) WHERE rda_nombre = 'Red Uno' GROUP BY ts")
                  .arg(prof));
  // Stored files of the doctor's login written in other cases, with no record, in the other
  // network and of no login; backups kept, deleted and of no network.
  const QString login = base.valor(QStringLiteral("SELECT email_profesional FROM profesionales "
                                                  "WHERE codigo_profesional = ?"),
                                   {prof})
                            .toString();
  for (const QString& t : {QStringLiteral("detalle_imagenes"), QStringLiteral("detalle_pdfs")})
    base.valor(QStringLiteral("INSERT INTO %1 (ficha_paciente, login, largo) VALUES "
                              "((SELECT min(ficha_paciente) FROM ficha_paciente WHERE rda_nombre "
                              "= 'Red Uno'), upper(?), 1001), (NULL, ?, 2002), (NULL, "
                              "'otro@x.cl', 4004), ((SELECT min(ficha_paciente) FROM "
                              "ficha_paciente WHERE rda_nombre = 'Red Dos'), ?, 8008), (NULL, "
                              "NULL, 16016) RETURNING 1")
                   .arg(t),
               {login, login, login});
  ejecuta(db, QStringLiteral("INSERT INTO fichas_generadas (rda_nombre, usu_id, ficgen_bytes, "
                             "ficgen_borrado) SELECT v.red, u.usu_id, v.b, v.borrado FROM "
                             "usuarios u, (VALUES ('Red Uno', 300, 0), ('Red Uno', 500, 1), "
                             "(NULL, 700, 0), ('Red Dos', 900, 0)) v(red, b, borrado) WHERE "
                             "u.login = '%1'")
                  .arg(login));
  ejecuta(db, QStringLiteral("ANALYZE"));

  ejecuta(db, QStringLiteral("CREATE SCHEMA antes"));
  cargaAnterior(db, QStringLiteral("0080_indicadores_del_profesional.sql"),
                QStringLiteral("sp_indicadoresdelprofesional"));
  cargaAnterior(db, QStringLiteral("0082_espacio_usado.sql"),
                QStringLiteral("sp_calculaespaciousado"));
  cargaAnterior(db, QStringLiteral("0082_espacio_usado.sql"),
                QStringLiteral("sp_calculaespaciousadoporadjuntos"));
  cargaAnterior(db, QStringLiteral("0060_lista_de_espera.sql"),
                QStringLiteral("sp_ponefichaalistadeespera"));
  cargaAnterior(db, QStringLiteral("0060_lista_de_espera.sql"),
                QStringLiteral("sp_cuentahorascreadasenelperiodo"));
  cargaAnterior(db, QStringLiteral("0066_busqueda_de_pacientes.sql"),
                QStringLiteral("sp_buscapacientes"));
  cargaAnterior(db, QStringLiteral("0023_ausencias_y_calendario.sql"),
                QStringLiteral("sp_estadodehorasmedicas"));
  cargaAnterior(db, QStringLiteral("0130_informes.sql"), QStringLiteral("sp_ocupaciones"));
  cargaAnterior(db, QStringLiteral("0061_reserva_de_horas.sql"),
                QStringLiteral("sp_chequeaincumplimientosdelpaciente"));
  cargaAnterior(db, QStringLiteral("0203_ficha_en_pocas_idas.sql"),
                QStringLiteral("tv_graba_consulta_completa"));
  cargaAnterior(db, QStringLiteral("0112_red_y_usuario_de_la_sesion.sql"),
                QStringLiteral("sp_traeusuarioprofesional"));
  cargaAnterior(db, QStringLiteral("0406_profesional_del_usuario_con_su_login_una_vez.sql"),
                QStringLiteral("sp_profesionaldelusuario"));
  cargaAnterior(db, QStringLiteral("0380_formas_de_pago_por_login.sql"),
                QStringLiteral("tv_consultas_de_la_red"));
  for (const char* f : {"tv_login_de_sesion", "tv_nivel_de_sesion"})
    cargaAnterior(db, QStringLiteral("0110_valores_de_la_sesion.sql"), QLatin1String(f));
  cargaAnterior(db, QStringLiteral("0189_sesion_por_indice_y_busqueda_acotada.sql"),
                QStringLiteral("tv_profesionales_de_sesion"));
  cargaAnterior(db, QStringLiteral("0250_profesionales_de_red.sql"),
                QStringLiteral("tv_profesionales_de_mis_redes"));
  ejecuta(db, QStringLiteral("GRANT USAGE ON SCHEMA antes TO tv_usuarios"));
  ejecuta(db, QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA antes TO tv_usuarios"));
  r.rolMedico = base.valor(QStringLiteral("SELECT u.rol FROM usuarios u JOIN profesionales p ON "
                                          "p.email_profesional = u.login WHERE "
                                          "p.codigo_profesional = ?"),
                           {prof})
                    .toString();
  return r;
}

}  // namespace

class TstMismosResultados : public QObject {
  Q_OBJECT

  BaseDePrueba* base_ = nullptr;
  Red red_;

  QSqlDatabase db() { return base_->conexion(); }
  // Runs the statement with "%1" as the earlier and as the present function, as the owner
  // and as the doctor's role; both must answer the same rows (and some rows at all, when
  // asked).
  void compara(const QString& sql, const QVariantList& p, bool conFilas = false) {
    for (const bool comoMedico : {false, true}) {
      if (comoMedico) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
      const QStringList antes = filas(db(), sql.arg(QStringLiteral("antes.")), p);
      const QStringList ahora = filas(db(), sql.arg(QString()), p);
      if (comoMedico) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      if (antes != ahora) {
        qWarning().noquote() << sql << p << (comoMedico ? "(médico)" : "(dueño)")
                             << "\nantes:" << antes.mid(0, 5) << "\nahora:" << ahora.mid(0, 5);
      }
      QCOMPARE(ahora, antes);
      if (conFilas && !comoMedico) QVERIFY2(!antes.isEmpty(), qPrintable(sql));
    }
  }

  void profesionalesDeLasRedesCon() {
    const QString uno = red_.red.nombre;
    const int centroUno = red_.red.centros[0];
    const auto nuevo = [&](const QString& nombre) {
      return filas(db(),
                   QStringLiteral("INSERT INTO profesionales (rut_profesional, "
                                  "vrut_profesional, nombre_profesional) VALUES ((SELECT "
                                  "coalesce(max(rut_profesional), 0) + 1 FROM "
                                  "profesionales), 'K', ?) RETURNING codigo_profesional"),
                   {nombre})
          .value(0)
          .toInt();
    };
    const int conHora = nuevo(QStringLiteral("CON HORA"));
    const int conReserva = nuevo(QStringLiteral("CON RESERVA"));
    const int conConsulta = nuevo(QStringLiteral("CON CONSULTA"));
    const int deLaRed = nuevo(QStringLiteral("DE LA RED"));
    ejecuta(db(), QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                                 "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion) "
                                 "VALUES (%1, %2, '2020-03-02', '08:00', 20, "
                                 "nombre_dia_atencion('2020-03-02'))")
                      .arg(centroUno)
                      .arg(conHora));
    ejecuta(db(), QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                                 "fecha_lista, hora, nombre_paciente, tipo_paciente, "
                                 "codigo_estado, rut, vrut) VALUES (%1, %2, '2020-03-02', "
                                 "'08:00', 'X', 'PACIENTE', 1, 0, '')")
                      .arg(centroUno)
                      .arg(conReserva));
    ejecuta(db(), QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                                 "codigo_profesional) SELECT min(ficha_paciente), timestamp "
                                 "'2020-03-02 08:00', %1 FROM ficha_paciente WHERE rda_nombre = "
                                 "'%2'")
                      .arg(conConsulta)
                      .arg(uno));
    ejecuta(db(), QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, "
                                 "codigo_profesional) VALUES ('%1', %2)")
                      .arg(uno)
                      .arg(deLaRed));
    const QString rolOtra =
        filas(db(),
              QStringLiteral("SELECT u.rol FROM usuarios u JOIN redes_de_atencion_usuario r "
                             "ON r.login = u.login WHERE r.rda_nombre = ? LIMIT 1"),
              {red_.otra})
            .value(0);
    QVERIFY(!rolOtra.isEmpty());
    for (const QString& rol : {red_.rolMedico, rolOtra}) {
      const QString red = rol == red_.rolMedico ? uno : red_.otra;
      const QStringList relacion =
          filas(db(),
                QStringLiteral("SELECT codigo_profesional FROM profesionales_de_red WHERE "
                               "rda_nombre = ? ORDER BY codigo_profesional"),
                {red});
      ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
      const QStringList ahora =
          filas(db(), QStringLiteral("SELECT p FROM unnest(tv_profesionales_de_mis_redes()) p"));
      ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      QVERIFY(!relacion.isEmpty());
      QCOMPARE(ahora, relacion);
      for (const int p : {conHora, conReserva, conConsulta})
        QVERIFY(!ahora.contains(QString::number(p)));
      QCOMPARE(ahora.contains(QString::number(deLaRed)), red == uno);
    }
  }

  void cuentasVisiblesCon() {
    const QString uno = red_.red.nombre;
    ejecuta(db(), QStringLiteral("INSERT INTO usuarios (login, nombre, clave) VALUES "
                                 "('pendiente@x.cl', 'PENDIENTE', '-'), ('retirado@x.cl', "
                                 "'RETIRADO', '-'), ('Mayus@Ejemplo.CL', 'MAYUS', '-'), "
                                 "('solo.dos@x.cl', 'SOLO DOS', '-'), ('ambas@x.cl', 'AMBAS', "
                                 "'-')"));
    ejecuta(db(), QStringLiteral("INSERT INTO redes_de_atencion_usuario (login, rda_nombre, "
                                 "codigo_nivel, rda_aceptado, rda_activo) VALUES "
                                 "('pendiente@x.cl', '%1', 4, 0, 1), ('retirado@x.cl', '%1', 4, "
                                 "1, 0), ('MAYUS@ejemplo.cl', '%1', 4, 1, 1), ('solo.dos@x.cl', "
                                 "'%2', 4, 1, 1), ('ambas@x.cl', '%1', 4, 1, 1), ('ambas@x.cl', "
                                 "'%2', 4, 1, 1)")
                      .arg(uno, red_.otra));
    cargaAnterior(db(), QStringLiteral("0190_profesionales_de_mis_redes_por_indice.sql"),
                  QStringLiteral("tv_cuentas_visibles"));
    ejecuta(db(), QStringLiteral("GRANT EXECUTE ON FUNCTION antes.tv_cuentas_visibles() TO "
                                 "tv_usuarios"));
    const QString regla = filas(db(), QStringLiteral("SELECT qual FROM pg_policies WHERE "
                                                     "tablename = 'usuarios' AND policyname = "
                                                     "'de_mis_redes'"))
                              .value(0);
    QVERIFY(!regla.isEmpty());
    const auto rolDe = [&](const QString& login) {
      return filas(db(), QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login})
          .value(0);
    };
    const QString rolDos =
        filas(db(),
              QStringLiteral("SELECT min(u.rol) FROM usuarios u JOIN "
                             "redes_de_atencion_usuario r ON r.login = u.login WHERE "
                             "r.rda_nombre = ? AND u.login <> 'ambas@x.cl' AND u.login <> "
                             "'solo.dos@x.cl'"),
              {red_.otra})
            .value(0);
    const QStringList roles = {QString(), red_.rolMedico, rolDos,
                               rolDe(QStringLiteral("ambas@x.cl")),
                               rolDe(QStringLiteral("pendiente@x.cl"))};
    const QStringList lecturas = {
        QStringLiteral("SELECT login FROM usuarios ORDER BY login"),
        QStringLiteral(
            "SELECT login, rda_nombre, codigo_profesional FROM vusuarios ORDER BY 1, 2, 3"),
        QStringLiteral("SELECT login FROM vusuariosprofesionales ORDER BY 1")};
    const auto lee = [&] {
      QList<QStringList> r;
      for (const QString& rol : roles) {
        if (!rol.isEmpty()) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
        for (const QString& l : lecturas) r << filas(db(), l);
        ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      }
      return r;
    };
    const QList<QStringList> ahora = lee();
    ejecuta(db(),
            QStringLiteral("ALTER POLICY de_mis_redes ON usuarios USING ((lower((login)::text) "
                           "COLLATE \"C\") = ANY ((SELECT antes.tv_cuentas_visibles())::"
                           "text[]))"));
    const QList<QStringList> antes = lee();
    ejecuta(db(), QStringLiteral("ALTER POLICY de_mis_redes ON usuarios USING (") + regla +
                      QStringLiteral(")"));
    QCOMPARE(ahora, antes);
    // The doctor of the first network sees its members in every state, and not the other's.
    const QStringList delMedico = ahora[lecturas.size()];
    for (const char* l : {"pendiente@x.cl", "retirado@x.cl", "Mayus@Ejemplo.CL", "ambas@x.cl"})
      QVERIFY2(delMedico.contains(QString::fromLatin1(l)), l);
    QVERIFY(!delMedico.contains(QStringLiteral("solo.dos@x.cl")));
    // The pending member sees only himself: his network does not count for him yet.
    QCOMPARE(ahora[4 * lecturas.size()], QStringList{QStringLiteral("pendiente@x.cl")});
  }

  // A row's size is that of the whole row as a value, and the earlier form measured some rows
  // under 127 bytes with a short header, 3 bytes less, by its plan (a row handed on to an
  // aggregate is packed inside another): its figures are compared within 3 bytes a row. The
  // same sums, each row measured where it is read, must come out exactly.
  void comparaEspacio() {
    const QString exacto = QStringLiteral(
        "SELECT 'fichas', coalesce(sum(x.largo), 0) FROM (SELECT f.ficha_paciente, "
        "pg_column_size(f.*) AS largo FROM ficha_paciente f OFFSET 0) x WHERE x.ficha_paciente "
        "IN (SELECT c.ficha_paciente FROM consultas_paciente c WHERE c.codigo_profesional = ?) "
        "UNION ALL SELECT 'consultas', coalesce(sum(x.largo), 0) FROM (SELECT "
        "pg_column_size(c.*) AS largo FROM consultas_paciente c WHERE c.codigo_profesional = ? "
        "OFFSET 0) x UNION ALL SELECT 'login', coalesce(sum(x.largo), 0) FROM (SELECT "
        "pg_column_size(l.*) AS largo FROM log_login l WHERE l.login = ?::citext OFFSET 0) x");
    QList<QPair<int, QString>> casos;
    for (const int prof : red_.red.profesionales)
      casos.append({prof, filas(db(),
                                QStringLiteral("SELECT email_profesional FROM "
                                               "profesionales WHERE codigo_profesional = ?"),
                                {prof})
                              .value(0)});
    casos.append({99999, QStringLiteral("nadie@x.cl")});
    const QString sql = QStringLiteral("SELECT * FROM %1sp_calculaespaciousado(?, ?, ?)");
    for (const auto& [prof, login] : casos) {
      for (const bool comoMedico : {false, true}) {
        if (comoMedico)
          ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
        const QStringList cuantas =
            filas(db(),
                  QStringLiteral("SELECT count(DISTINCT ficha_paciente), count(*), (SELECT "
                                 "count(*) FROM log_login WHERE login = ?::citext) FROM "
                                 "consultas_paciente WHERE codigo_profesional = ?"),
                  {login, prof})
                .value(0)
                .split(QLatin1Char('|'));
        QCOMPARE(cuantas.size(), 3);
        const QStringList antes = filas(db(), sql.arg(QStringLiteral("antes.")), {prof, login, 0});
        const QStringList ahora = filas(db(), sql.arg(QString()), {prof, login, 0});
        const QStringList medidas = filas(db(), exacto, {prof, prof, login});
        if (comoMedico) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
        QCOMPARE(ahora, medidas);
        QCOMPARE(ahora.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
          const QString item = antes[i].section(QLatin1Char('|'), 0, 0);
          const double a = antes[i].section(QLatin1Char('|'), 1).toDouble();
          const double b = ahora[i].section(QLatin1Char('|'), 1).toDouble();
          QCOMPARE(ahora[i].section(QLatin1Char('|'), 0, 0), item);
          QVERIFY2(qAbs(a - b) <= 3 * cuantas[i].toDouble(),
                   qPrintable(QStringLiteral("%1 %2 %3: %4 / %5")
                                  .arg(prof)
                                  .arg(comoMedico ? "médico" : "dueño", item)
                                  .arg(a)
                                  .arg(b)));
        }
        if (prof == red_.red.profesionales[0] && !comoMedico)
          QVERIFY(antes[0].section(QLatin1Char('|'), 1).toDouble() > 0);
      }
    }
  }

 private slots:
  void initTestCase() {
    base_ = new BaseDePrueba();
    try {
      red_ = preparaRed(*base_);
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }
  void cleanupTestCase() {
    delete base_;
    base_ = nullptr;
  }

  void indicadores() {
    const QDate hoy = QDate::currentDate();
    QList<int> profesionales = red_.red.profesionales;
    profesionales << 0 << 99999;  // none, unknown
    for (const int prof : profesionales)
      for (const QDate& d : {hoy, hoy.addDays(1), hoy.addDays(2), hoy.addMonths(-3),
                             hoy.addMonths(5), QDate(2000, 1, 1)})
        compara(QStringLiteral("SELECT * FROM %1sp_indicadoresdelprofesional(?, ?)"), {prof, d},
                true);
  }

  // The professionals a network's doctor sees are those the server made members of it, in the
  // order of their codes: an hour, a reservation or a consultation in one of its centres or
  // records makes nobody a member.
  void profesionalesDeLasRedes() {
    try {
      profesionalesDeLasRedesCon();
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }
  // The session's helpers answer as their earlier forms did, as the owner (no program user)
  // and as the doctor: the level in his network, in the other one, in none and without a
  // network; the login passed or none; his professionals and his networks' professionals.
  void ayudantesDeLaSesion() {
    const QVariant nulo(QMetaType(QMetaType::QString));
    for (const QVariant& red : {QVariant(red_.red.nombre), QVariant(red_.otra),
                                QVariant(QStringLiteral("Ninguna")), nulo})
      compara(QStringLiteral("SELECT %1tv_nivel_de_sesion(?, 'SECRETARIA')"), {red});
    for (const QVariant& login : {QVariant(QStringLiteral("Alguien@X.cl")), nulo})
      compara(QStringLiteral("SELECT %1tv_login_de_sesion(?)"), {login});
    compara(QStringLiteral("SELECT * FROM %1tv_profesionales_de_sesion() ORDER BY 1"), {});
    compara(QStringLiteral("SELECT %1tv_profesionales_de_mis_redes()"), {});
    // As the doctor they answer something at all.
    ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
    const QStringList suyos = filas(db(),
                                    QStringLiteral("SELECT tv_nivel_de_sesion(?, NULL), (SELECT "
                                                   "count(*) FROM tv_profesionales_de_sesion()), "
                                                   "cardinality(tv_profesionales_de_mis_redes())"),
                                    {red_.red.nombre});
    ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
    QCOMPARE(suyos.value(0).section(QLatin1Char('|'), 0, 1), QStringLiteral("MEDICO|1"));
    QVERIFY(suyos.value(0).section(QLatin1Char('|'), 2).toInt() > 1);
  }
  void espacioUsado() { comparaEspacio(); }

  // The stored files' sums: each login in its own and in other letter cases, none and an
  // unknown one, as the owner; as the doctor, his login (also written otherwise), and another
  // login, which now answers for the session's own login as the earlier form did for his.
  void espacioDeAdjuntos() {
    const QString sql =
        QStringLiteral("SELECT * FROM %1sp_calculaespaciousadoporadjuntos(?, ?, ?)");
    const QStringList usuarios =
        filas(db(), QStringLiteral("SELECT login || '|' || usu_id FROM usuarios ORDER BY usu_id"));
    const QString medico =
        filas(db(), QStringLiteral("SELECT login || '|' || usu_id FROM usuarios WHERE rol = ?"),
              {red_.rolMedico})
            .value(0);
    QVERIFY(!medico.isEmpty());
    const QVariant nulo(QMetaType(QMetaType::QString));
    struct Caso {
      QVariant login;
      int usuId;
    };
    QList<Caso> casos;
    for (const QString& u : usuarios) {
      const QString login = u.section(QLatin1Char('|'), 0, 0);
      const int id = u.section(QLatin1Char('|'), 1).toInt();
      casos.append({login, id});
      casos.append({login.toUpper(), id});
    }
    casos.append({nulo, 0});
    casos.append({QStringLiteral("nadie@x.cl"), 99999});
    for (const Caso& c : casos) {
      const QStringList antes =
          filas(db(), sql.arg(QStringLiteral("antes.")), {0, c.login, c.usuId});
      QCOMPARE(filas(db(), sql.arg(QString()), {0, c.login, c.usuId}), antes);
    }

    const QString login = medico.section(QLatin1Char('|'), 0, 0);
    const int id = medico.section(QLatin1Char('|'), 1).toInt();
    ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
    const QStringList antes = filas(db(), sql.arg(QStringLiteral("antes.")), {0, login, id});
    QStringList ahora[3];
    int k = 0;
    for (const QVariant& l :
         {QVariant(login), QVariant(login.toUpper()), QVariant(QStringLiteral("otro@x.cl"))})
      ahora[k++] = filas(db(), sql.arg(QString()), {0, l, id});
    ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
    for (const QStringList& a : ahora) QCOMPARE(a, antes);
    // His files of the network and of no record (the other network's and others' left out),
    // and his kept backups.
    const QStringList v = antes.value(0).split(QLatin1Char('|'));
    QCOMPARE(v.size(), 3);
    for (const auto& [i, t] : {std::pair{0, QStringLiteral("detalle_imagenes")},
                               std::pair{1, QStringLiteral("detalle_pdfs")}})
      QCOMPARE(v[i], filas(db(),
                           QStringLiteral("SELECT coalesce(sum(a.largo), 0) FROM %1 a LEFT JOIN "
                                          "ficha_paciente f ON f.ficha_paciente = a.ficha_paciente "
                                          "WHERE lower(a.login) = lower(?) AND (a.ficha_paciente "
                                          "IS NULL OR f.rda_nombre = 'Red Uno')")
                               .arg(t),
                           {login})
                         .value(0));
    QCOMPARE(v[2], QStringLiteral("1000"));
  }

  void horasDelMes() {
    const QDate hoy = QDate::currentDate();
    const QStringList periodos = {hoy.toString(QStringLiteral("yyyy-MM")),
                                  hoy.addMonths(-2).toString(QStringLiteral("yyyy-MM")),
                                  hoy.addMonths(-3).toString(QStringLiteral("yyyy-MM")),
                                  QStringLiteral("2026-13"),
                                  QStringLiteral("2026-00"),
                                  QStringLiteral("2026-1"),
                                  QStringLiteral("0000-01"),
                                  QStringLiteral(""),
                                  QStringLiteral("abcd-ef"),
                                  QStringLiteral(" 2026-01")};
    for (int i = 0; i < red_.red.profesionales.size(); ++i)
      for (const int centro : red_.red.centros)
        for (const QString& p : periodos)
          compara(QStringLiteral("SELECT * FROM %1sp_cuentahorascreadasenelperiodo(?, ?, ?)"),
                  {centro, red_.red.profesionales[i], p});
    compara(
        QStringLiteral("SELECT * FROM %1sp_cuentahorascreadasenelperiodo(?, ?, ?)"),
        {red_.red.centroDe[0], red_.red.profesionales[0], QVariant(QMetaType(QMetaType::QString))});
    // The month of the generated hours has some.
    QVERIFY(!filas(db(), QStringLiteral("SELECT * FROM sp_cuentahorascreadasenelperiodo(?, ?, ?)"),
                   {red_.red.centroDe[0], red_.red.profesionales[0], periodos[0]})
                 .isEmpty());
  }

  // The login's own professional, for every account of both networks (one of them typed in
  // capitals), an unknown login, an empty one and none.
  void profesionalDelUsuario() {
    QStringList logins =
        filas(db(), QStringLiteral("SELECT login::text FROM usuarios ORDER BY usu_id"), {});
    QVERIFY(!logins.isEmpty());
    logins << logins.first().toUpper() << QStringLiteral("nadie@ninguna.cl") << QString();
    for (const QString& l : logins)
      compara(QStringLiteral("SELECT * FROM %1sp_traeusuarioprofesional(?)"), {l});
    compara(QStringLiteral("SELECT * FROM %1sp_traeusuarioprofesional(?)"),
            {QVariant(QMetaType(QMetaType::QString))});
    // Some account is a professional's.
    int conProfesional = 0;
    for (const QString& l : logins)
      conProfesional +=
          filas(db(), QStringLiteral("SELECT * FROM sp_traeusuarioprofesional(?)"), {l}).size();
    QVERIFY(conProfesional > 0);
    compara(QStringLiteral("SELECT * FROM %1sp_profesionaldelusuario()"), {});

    // On every account's own role (doctors, secretaries, administrators of both networks): his
    // own professional, and what another login, an unknown one and none ask for.
    const QStringList roles = filas(
        db(),
        QStringLiteral("SELECT rol::text FROM usuarios WHERE rol IS NOT NULL ORDER BY usu_id"), {});
    QVERIFY(roles.size() > 2);
    int propios = 0;
    for (const QString& rol : roles) {
      ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
      for (const QString& sql : {QStringLiteral("SELECT * FROM %1sp_profesionaldelusuario()"),
                                 QStringLiteral("SELECT * FROM %1sp_traeusuarioprofesional(?)")}) {
        for (const QVariant& l : {QVariant(logins.first()), QVariant(logins.last()),
                                  QVariant(QStringLiteral("nadie@ninguna.cl")),
                                  QVariant(QMetaType(QMetaType::QString))}) {
          const QVariantList p = sql.contains(QLatin1Char('?')) ? QVariantList{l} : QVariantList{};
          const QStringList antes = filas(db(), sql.arg(QStringLiteral("antes.")), p);
          const QStringList ahora = filas(db(), sql.arg(QString()), p);
          if (antes != ahora) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
          QCOMPARE(ahora, antes);
          if (!sql.contains(QLatin1Char('?'))) propios += ahora.size();
        }
      }
      ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
    }
    // The doctors among them find their professional.
    QVERIFY(propios > 0);
  }

  // The accounts each session reads, under the accounts' rule as it is and as its earlier form
  // wrote it: members of the session's networks in every state there (pending, no longer
  // active), a login whose membership is written in other capitals, an account of
  // the other network only and one of both.
  void cuentasVisibles() {
    try {
      cuentasVisiblesCon();
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }

  // The timer's change itself: what it answers and the day's rows after it, each run from the
  // same rows (rolled back in between).
  void fichaEnLaLista() {
    const QDate hoy = QDate::currentDate();
    struct Caso {
      int centro, profesional;
      QDate dia;
      QString red;
    };
    QList<Caso> casos;
    for (int i = 0; i < red_.red.profesionales.size(); ++i)
      for (const QDate& d : {hoy, hoy.addDays(-1), hoy.addDays(-7), hoy.addDays(3)})
        casos.append({red_.red.centroDe[i], red_.red.profesionales[i], d, red_.red.nombre});
    // The centre is not of the network named, or the network is another.
    casos.append({red_.red.centroDe[0], red_.red.profesionales[0], hoy, red_.otra});
    casos.append({red_.red.centros.last(), red_.red.profesionales[0], hoy, red_.red.nombre});
    casos.append({red_.red.centroDe[0], red_.red.profesionales[0], hoy, QStringLiteral("red uno")});
    int cambiadas = 0;
    for (const Caso& c : casos) {
      QStringList resultado[2];
      for (int k = 0; k < 2; ++k) {
        ejecuta(db(), QStringLiteral("BEGIN"));
        QStringList r = filas(db(),
                              QStringLiteral("SELECT %1sp_ponefichaalistadeespera(?, ?, ?, ?)")
                                  .arg(k == 0 ? QStringLiteral("antes.") : QString()),
                              {c.centro, c.profesional, c.dia, c.red});
        cambiadas += r.value(0).toInt();
        r += filas(db(),
                   QStringLiteral("SELECT id, ficha_paciente FROM lista_de_espera WHERE "
                                  "codigo_profesional = ? AND fecha_lista = ? ORDER BY id"),
                   {c.profesional, c.dia});
        ejecuta(db(), QStringLiteral("ROLLBACK"));
        resultado[k] = r;
      }
      QCOMPARE(resultado[1], resultado[0]);
    }
    QVERIFY(cambiadas > 0);  // the fixture does give it work
  }

  void busqueda() {
    // Ten thousand names ahead of every other one: the first names read in order hold no
    // fragment below, so the pages come from the names' groups and the trigrams; a few names
    // hold "juan" or "luis" further in (a later word, the fifth, inside a word), before and
    // after the names that begin with it.
    ejecuta(db(), QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, "
                                 "vrut_paciente, nombre_paciente) SELECT 'Red Uno', 90000000 + g, "
                                 "'0', 'AAB ' || g FROM generate_series(1, 10000) g UNION ALL "
                                 "SELECT 'Red Uno', 91000000 + g, '0', n || ' ' || g FROM "
                                 "(VALUES ('AAC SAN JUAN'), ('BEA JUANA'), ('ZOE JUAN'), ('JUAN'), "
                                 "('JUÁN PÉREZ'), ('ÑANDÚ MUÑOZ'), ('JU%AN'), ('%JUAN'), "
                                 "('JUAN  CARLOS'), ('ANA-MARÍA ROJAS'), ('ZOE SAN JUAN'), "
                                 "('JOSÉ LUIS ROJAS'), ('ANA LUISA PÉREZ'), ('MARÍA DE LA LUZ "
                                 "LUISA'), ('PEDRO DE LA CRUZ JUAN'), ('ELOJUANO SOTO'), "
                                 "('-JUAN PABLO'), ('EVA SAN JUAN DE LA JUANA'), ('LUISA')) v(n), "
                                 "generate_series(1, 2) g"));
    // More than a thousand names whose second word begins with the same fragment, and a few
    // whose third word does.
    ejecuta(db(), QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, "
                                 "vrut_paciente, nombre_paciente) SELECT 'Red Uno', 92000000 + g, "
                                 "'0', 'ZZB QQQ ' || g FROM generate_series(1, 1100) g UNION ALL "
                                 "SELECT 'Red Uno', 93000000 + g, '0', 'ZZC RRR QQQ ' || g FROM "
                                 "generate_series(1, 5) g"));
    ejecuta(db(), QStringLiteral("ANALYZE ficha_paciente"));
    const QStringList patrones = {
        QStringLiteral("%ara%"), QStringLiteral("%a%"), QStringLiteral("%ñig%"),
        QStringLiteral("%ZÚÑIGA%"), QStringLiteral("%zzz%"), QStringLiteral("%herrera s%"),
        QStringLiteral("%COPIA%"), QStringLiteral("%"), QStringLiteral("%100%"),
        // Runs of three letters split by a space or a wildcard: every one must be in the name.
        QStringLiteral("%rera sil%"), QStringLiteral("%sil_a%"), QStringLiteral("%her%ilva%"),
        QStringLiteral("%ra s%"),
        // Names beginning with the fragment, and the fragment further in as well.
        QStringLiteral("%juan%"), QStringLiteral("%maría jos%"), QStringLiteral("%ana%"),
        QStringLiteral("%juan c\\_%"),
        // Accents, "ñ", two words, digits, wildcards typed among the first three characters.
        QStringLiteral("%juán%"), QStringLiteral("%josé%"), QStringLiteral("%ñan%"),
        QStringLiteral("%muñoz%"), QStringLiteral("%juan carlos%"), QStringLiteral("%juan %"),
        QStringLiteral("%jua%"), QStringLiteral("%1234%"), QStringLiteral("%900%"),
        QStringLiteral("%ju\\%a%"), QStringLiteral("%\\%ju%"), QStringLiteral("%\\_ju%"),
        // Fragments that cross a space between words: one space, two, or a hyphen instead.
        QStringLiteral("%juan  carlos%"), QStringLiteral("%maría roj%"),
        QStringLiteral("%ana-maría%"), QStringLiteral("%san juan%"), QStringLiteral("%oe s%"),
        // A fragment beginning a later word, the fifth, inside a word, or after a separator.
        QStringLiteral("%lui%"), QStringLiteral("%luis r%"), QStringLiteral("%luz lui%"),
        QStringLiteral("% juan%"), QStringLiteral("%-jua%"), QStringLiteral("%a jua%"),
        QStringLiteral("%ojuan%"), QStringLiteral("%uan%"), QStringLiteral("%la juana%"),
        // A fragment beginning a word of more than a thousand names, and of a few; one ending
        // in the last character there is.
        QStringLiteral("%qqq%"), QStringLiteral("%qqq 1%"), QStringLiteral("%qqq 10%"),
        QStringLiteral("%rrr q%"), QStringLiteral("%juan\U0010FFFF%")};
    for (const QString& patron : patrones)
      for (const QVariant& limite : {QVariant(100), QVariant(120), QVariant(1), QVariant(0),
                                     QVariant(20000), QVariant(QMetaType(QMetaType::Int))})
        for (const QString& red : {red_.red.nombre, red_.otra, QStringLiteral("NADA")})
          compara(QStringLiteral("SELECT * FROM %1sp_buscapacientes(?, ?, ?)"),
                  {patron, red, limite});
    // The window asks for its columns and orders the rows by name and record: the order the
    // search itself gave them.
    const QString columnas =
        QStringLiteral("nombre_paciente, codigo_prevision, rut_paciente, fic_id, ficha_paciente");
    for (const bool comoMedico : {false, true}) {
      QStringList distintos;
      if (comoMedico) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
      for (const QString& patron : patrones)
        for (const int limite : {100, 120}) {
          const QVariantList p = {patron, red_.red.nombre, limite};
          const QStringList antes = filas(
              db(),
              QStringLiteral("SELECT %1 FROM antes.sp_buscapacientes(?, ?, ?) WITH ORDINALITY "
                             "ORDER BY ordinality")
                  .arg(columnas),
              p);
          const QStringList ahora =
              filas(db(),
                    QStringLiteral("SELECT b.* FROM (SELECT %1 FROM sp_buscapacientes(?, ?, ?)) b "
                                   "ORDER BY b.nombre_paciente, b.ficha_paciente")
                        .arg(columnas),
                    p);
          if (ahora != antes) distintos << patron;
          // The window's own function: the same rows in the same order, with the payment
          // form's name or without it.
          for (const bool prevision : {false, true}) {
            const QStringList registrada = filas(
                db(),
                QStringLiteral("SELECT %1 FROM tv_busca_pacientes_registrada(?, ?, ?, ?, ?)")
                    .arg(columnas + (prevision ? QStringLiteral(", nombre_prevision") : QString())),
                {patron, red_.red.nombre, limite, patron, prevision});
            const QStringList esperadas =
                prevision ? filas(db(),
                                  QStringLiteral("SELECT b.* FROM (SELECT %1, nombre_prevision "
                                                 "FROM antes.sp_buscapacientes(?, ?, ?)) b ORDER "
                                                 "BY b.nombre_paciente, b.ficha_paciente")
                                      .arg(columnas),
                                  p)
                          : antes;
            if (registrada != esperadas)
              distintos << patron + (prevision ? QStringLiteral(" (con previsión)") : QString());
          }
        }
      if (comoMedico) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      QVERIFY2(distintos.isEmpty(), qPrintable(distintos.join(QLatin1Char(' '))));
    }
  }

  // The reports' words in the consultations' texts: letter case, accents, "ñ", escaped
  // wildcards, a missing text, a missing pattern among others, no patterns and none asked.
  void textosBuscados() {
    ejecuta(db(), QStringLiteral("BEGIN"));
    ejecuta(db(),
            QStringLiteral("UPDATE consultas_paciente c SET anamnesis = v.a, indicaciones = v.i, "
                           "diagnostico = v.d FROM (SELECT c.ficha_paciente, c.fecha_consulta, "
                           "row_number() OVER (ORDER BY c.ficha_paciente, c.fecha_consulta) AS n "
                           "FROM consultas_paciente c JOIN ficha_paciente f USING (ficha_paciente) "
                           "WHERE f.rda_nombre = 'Red Uno') k JOIN (VALUES (1, 'DOLOR ÁGUDO al 50% "
                           "y LM_3', NULL, 'ÑANDÚ'), (2, NULL, 'Licencia Médica por 3 días', "
                           "'Dolor'), (3, 'lic. med. 2', 'l.m.', NULL), (4, 'LM3', 'LIC MED', "
                           "'dolor agudo')) v(n, a, i, d) ON v.n = k.n WHERE c.ficha_paciente = "
                           "k.ficha_paciente AND c.fecha_consulta = k.fecha_consulta"));
    // Patterns split at "|", "NULO" for a missing one; an empty text is no pattern at all.
    const QVariant ninguno(QMetaType(QMetaType::QString));
    const QVariantList patrones = {QStringLiteral("%dolor%"),
                                   QStringLiteral("%ágUDO%"),
                                   QStringLiteral("%agudo%"),
                                   QStringLiteral("%ÁGUDO%"),
                                   QStringLiteral("%50\\%%"),
                                   QStringLiteral("%lm\\_3%"),
                                   QStringLiteral("%lm_3%"),
                                   QStringLiteral("%ñandú%|%LM%"),
                                   QStringLiteral("%licencia%médica%|NULO"),
                                   QStringLiteral("NULO"),
                                   QStringLiteral("lic%med%|l.m.%"),
                                   QString(""),
                                   ninguno};
    const QString sql = QStringLiteral(
        "SELECT * FROM %1tv_consultas_de_la_red(?, 0, 0, 0, '2000-01-01', '2100-01-01', NULL, "
        "string_to_array(?, '|', 'NULO'), string_to_array(?, '|', 'NULO')) ORDER BY 1, 2");
    try {
      for (const QString& red : {red_.red.nombre, red_.otra})
        for (const QVariant& patron : patrones) {
          const bool dolor = patron.toString() == QStringLiteral("%dolor%");
          compara(sql, {red, patron, ninguno}, dolor && red == red_.red.nombre);
          compara(sql, {red, ninguno, patron}, dolor && red == red_.red.nombre);
          compara(sql, {red, patron, patron});
        }
    } catch (const std::exception& e) {
      ejecuta(db(), QStringLiteral("ROLLBACK"));
      QFAIL(e.what());
    }
    ejecuta(db(), QStringLiteral("ROLLBACK"));
  }

  // The month calendar's years and month counts, with hours on both sides of a new year, a
  // lone hour years back at the other centre, hours of the other network (not the doctor's),
  // and reservations that are cancelled, doubled on one hour or have no hour.
  void calendario() {
    try {
      calendarioCon();
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }

 private:
  void calendarioCon() {
    const int prof = red_.red.profesionales[0];
    const int centro = red_.red.centroDe[0];
    const int otroCentro = red_.red.centros.last();
    const int centroDos =
        filas(db(),
              QStringLiteral("SELECT min(codigo_centro) FROM centros_de_salud WHERE "
                             "rda_nombre = ?"),
              {red_.otra})
            .value(0)
            .toInt();
    QVERIFY(centroDos > 0 && otroCentro != centro);
    const QString hora = QStringLiteral(
        "INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, "
        "hora_medica, minutos_de_duracion, dia_atencion) VALUES (?, ?, ?::date, ?::time, 20, "
        "nombre_dia_atencion(?::date)) ON CONFLICT DO NOTHING");
    const struct {
      int centro;
      QString fecha, hora;
    } horas[] = {{centro, QStringLiteral("2018-12-31"), QStringLiteral("08:00")},
                 {centro, QStringLiteral("2019-01-01"), QStringLiteral("08:00")},
                 {centro, QStringLiteral("2019-01-01"), QStringLiteral("08:20")},
                 {centro, QStringLiteral("2019-01-01"), QStringLiteral("08:40")},
                 {otroCentro, QStringLiteral("2003-05-05"), QStringLiteral("09:00")},
                 {centroDos, QStringLiteral("1998-02-02"), QStringLiteral("10:00")},
                 {centroDos, QStringLiteral("2033-02-02"), QStringLiteral("10:00")}};
    for (const auto& h : horas) filas(db(), hora, {h.centro, prof, h.fecha, h.hora, h.fecha});
    // 08:00 reserved twice (one cancelled), 08:20 only cancelled, a reservation with no hour.
    const QString reserva = QStringLiteral(
        "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
        "nombre_paciente, tipo_paciente, codigo_estado, rut, vrut) VALUES (?, ?, '2019-01-01', "
        "?::time, 'X', 'PACIENTE', ?, 0, '')");
    for (const auto& [h, estado] :
         {std::pair{QStringLiteral("08:00"), 1}, std::pair{QStringLiteral("08:00"), 9},
          std::pair{QStringLiteral("08:20"), 9}, std::pair{QStringLiteral("11:00"), 1}})
      filas(db(), reserva, {centro, prof, h, estado});

    const QString anosAntes = QStringLiteral(
        "SELECT DISTINCT extract(year FROM h.fecha_agenda)::integer FROM horas_medicas h "
        "ORDER BY 1 DESC");
    const QString anosAhora = QStringLiteral("SELECT ano FROM vanosdehoramedica ORDER BY ano DESC");
    QStringList vistos[2];
    for (const bool comoMedico : {false, true}) {
      if (comoMedico) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
      const QStringList antes = filas(db(), anosAntes);
      vistos[comoMedico] = filas(db(), anosAhora);
      if (comoMedico) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      QCOMPARE(vistos[comoMedico], antes);
    }
    for (const QString& a :
         {QStringLiteral("2003"), QStringLiteral("2018"), QStringLiteral("2019")})
      QVERIFY(vistos[1].contains(a));
    QVERIFY(vistos[0].contains(QStringLiteral("1998")) &&
            vistos[0].contains(QStringLiteral("2033")));
    QVERIFY(!vistos[1].contains(QStringLiteral("1998")) &&
            !vistos[1].contains(QStringLiteral("2033")));

    const QDate hoy = QDate::currentDate();
    const QString estado = QStringLiteral("SELECT * FROM %1sp_estadodehorasmedicas(?, ?, ?)");
    QStringList meses;
    for (const int m : {0, -1, -2, -3, 1})
      meses << hoy.addMonths(m).toString(QStringLiteral("yyyy-MM"));
    meses << QStringLiteral("2019-01") << QStringLiteral("2018-12") << QStringLiteral("2003-05")
          << QStringLiteral("1998-02");
    for (int i = 0; i < red_.red.profesionales.size(); ++i)
      for (const int c : red_.red.centros + QList<int>{centroDos})
        for (const QString& m : meses) compara(estado, {c, red_.red.profesionales[i], m});
    // The new year's day: three hours; 08:00 reserved twice counts once, and 08:20, whose only
    // row is cancelled, counts as reserved as it always did.
    const QStringList dia =
        filas(db(), estado.arg(QString()), {centro, prof, QStringLiteral("2019-01")});
    QCOMPARE(dia, QStringList{QStringLiteral("20190101|1|2|1|2")});
    // A month the server cannot read fails both ways alike.
    for (const QString& m : {QStringLiteral("2026-13"), QStringLiteral("abcd-ef"), QString()}) {
      QString r[2];
      for (int k = 0; k < 2; ++k) {
        try {
          r[k] = filas(db(), estado.arg(k == 0 ? QStringLiteral("antes.") : QString()),
                       {centro, prof, m})
                     .join(QLatin1Char(';'));
        } catch (const std::exception&) {
          r[k] = QStringLiteral("error");
        }
      }
      QCOMPARE(r[1], r[0]);
    }
  }

 private slots:
  // A consultation's whole save, written once, leaves the row, its history and the storage
  // totals as the save that wrote it field by field: a new consultation, his own with the
  // version read and with another, another doctor's, a record of the other network (no vital
  // signs), texts and signs left empty; as the doctor's own role.
  void consultaCompleta() {
    try {
      const int uno = red_.red.profesionales[0];
      const int dos = red_.red.profesionales[1];
      const QString login =
          filas(db(), QStringLiteral("SELECT login FROM usuarios WHERE rol = ?"), {red_.rolMedico})
              .value(0);
      const QStringList fichas =
          filas(db(),
                QStringLiteral("SELECT f.ficha_paciente, f.rut_paciente FROM ficha_paciente f "
                               "WHERE f.rda_nombre = ? ORDER BY f.ficha_paciente LIMIT 2"),
                {red_.red.nombre});
      const QString otraFicha = filas(db(),
                                      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente "
                                                     "WHERE rda_nombre = ? LIMIT 1"),
                                      {red_.otra})
                                    .value(0);
      const int ficha = fichas.value(0).section(QLatin1Char('|'), 0, 0).toInt();
      const int rut = fichas.value(0).section(QLatin1Char('|'), 1).toInt();
      const QDateTime nueva(QDate(2003, 5, 6), QTime(10, 15));
      const QDateTime propia(QDate(2003, 5, 7), QTime(11, 0));
      const QDateTime ajena(QDate(2003, 5, 8), QTime(12, 0));
      ejecuta(
          db(),
          QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                         "codigo_profesional, codigo_centro, anamnesis, peso, version) "
                         "VALUES (%1, '%2', %3, %5, 'antes', 70, 4), (%1, '%4', %6, %5, "
                         "'de otro', 80, 1)")
              .arg(ficha)
              .arg(propia.toString(Qt::ISODate), QString::number(uno), ajena.toString(Qt::ISODate))
              .arg(red_.red.centroDe[0])
              .arg(dos));
      const QVariant nulo(QMetaType(QMetaType::QString));
      const QVariant nuloN(QMetaType(QMetaType::Double));
      struct Caso {
        int ficha;
        QDateTime fecha;
        int version;
        QString red;
        bool vacios;
      };
      const QList<Caso> casos = {{ficha, nueva, 0, red_.red.nombre, false},
                                 {ficha, propia, 4, red_.red.nombre, false},
                                 {ficha, propia, 3, red_.red.nombre, false},
                                 {ficha, ajena, 1, red_.red.nombre, false},
                                 {ficha, nueva, 0, red_.otra, false},
                                 {ficha, propia, 4, red_.otra, false},
                                 {ficha, propia, 4, red_.red.nombre, true},
                                 {ficha, nueva, 0, red_.red.nombre, true},
                                 {otraFicha.toInt(), nueva, 0, red_.red.nombre, false}};
      const QString fila = QStringLiteral(
          "SELECT ficha_paciente, fecha_consulta, codigo_profesional, codigo_centro, rut_paciente, "
          "vrut_paciente, nombre_paciente, login, temperatura_axilar, hgt, presion_arterial, "
          "pulso, "
          "saturometria, peso, talla, imc, anamnesis, examen_fisico, indicaciones, diagnostico, "
          "motivo FROM consultas_paciente WHERE ficha_paciente = ? AND fecha_consulta = ?");
      const QString historia = QStringLiteral(
          "SELECT codigo_profesional, anamnesis, peso, login_modificacion FROM "
          "consultas_paciente_historial WHERE ficha_paciente = ? AND fecha_consulta = ? ORDER BY "
          "version");
      const QString espacio = QStringLiteral("SELECT * FROM sp_calculaespaciousado(?, ?, 0)");
      int grabadas = 0;
      for (const Caso& c : casos) {
        QStringList r[2];
        for (int k = 0; k < 2; ++k) {
          ejecuta(db(), QStringLiteral("BEGIN"));
          ejecuta(db(), QStringLiteral("SET LOCAL SESSION AUTHORIZATION ") + red_.rolMedico);
          QVariantList p = {c.ficha,
                            c.fecha,
                            uno,
                            red_.red.centroDe[0],
                            rut,
                            QStringLiteral("K"),
                            QStringLiteral("PACIENTE"),
                            login,
                            c.version};
          if (c.vacios)
            p << nulo << nulo << nulo << nulo << nulo << nuloN << nuloN << nuloN;
          else
            p << QStringLiteral("36,5") << QStringLiteral("90") << QStringLiteral("120/80")
              << QStringLiteral("70") << QStringLiteral("98") << 71.5 << 1.72 << 24.17;
          p << c.red;
          for (const char* t : {"anamnesis", "examen", "indicaciones", "diagnóstico", "motivo"})
            p << (c.vacios ? nulo : QVariant(QString::fromUtf8(t) + QStringLiteral(" nuevo")));
          // A refused row is refused by both.
          ejecuta(db(), QStringLiteral("SAVEPOINT graba"));
          try {
            r[k] = filas(db(),
                         QStringLiteral("SELECT %1tv_graba_consulta_completa(?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(k == 0 ? QStringLiteral("antes.") : QString()),
                         p);
          } catch (const std::exception&) {
            ejecuta(db(), QStringLiteral("ROLLBACK TO SAVEPOINT graba"));
            r[k] = QStringList{QStringLiteral("rechazada")};
          }
          grabadas += r[k].value(0) == QStringLiteral("1");
          // The version is left out: it counts writes, and seven writes used to add six.
          r[k] += filas(db(), fila, {c.ficha, c.fecha});
          r[k] += filas(db(), historia, {c.ficha, c.fecha});
          r[k] += filas(db(), espacio, {uno, login});
          ejecuta(db(), QStringLiteral("ROLLBACK"));
        }
        if (r[1] != r[0])
          qWarning().noquote() << c.fecha << c.version << c.red << "\nantes:" << r[0]
                               << "\nahora:" << r[1];
        QCOMPARE(r[1], r[0]);
      }
      QCOMPARE(grabadas, 12);
      ejecuta(db(), QStringLiteral("DELETE FROM consultas_paciente WHERE ficha_paciente = %1 AND "
                                   "fecha_consulta IN ('%2', '%3')")
                        .arg(ficha)
                        .arg(propia.toString(Qt::ISODate), ajena.toString(Qt::ISODate)));
    } catch (const std::exception& e) {
      QSqlQuery(db()).exec(QStringLiteral("ROLLBACK"));
      QFAIL(e.what());
    }
  }

  // The booking's no-show check: a patient named by RUT, by record alone, by name alone (any
  // letter case), by nothing; a day before, among and after his reservations; the other
  // network's name and patients.
  void incumplimientos() {
    const QString uno = red_.red.nombre;
    // The generated past is all attended: some of it becomes booked or confirmed and never
    // attended, a few under the name in other letters, in both networks' centres.
    ejecuta(db(), QStringLiteral("BEGIN"));
    ejecuta(db(), QStringLiteral(
                      "UPDATE lista_de_espera SET codigo_estado = CASE WHEN id % 3 = 0 THEN 7 "
                      "ELSE 1 END, nombre_paciente = CASE WHEN id % 5 = 0 THEN "
                      "lower(nombre_paciente) ELSE nombre_paciente END WHERE id IN (SELECT id "
                      "FROM lista_de_espera WHERE fecha_lista < current_date AND ficha_paciente "
                      "IN (SELECT ficha_paciente FROM lista_de_espera WHERE fecha_lista < "
                      "current_date GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 6))"));
    const QStringList pacientes = filas(
        db(),
        QStringLiteral("SELECT l.rut, l.ficha_paciente, l.nombre_paciente FROM lista_de_espera l "
                       "JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro WHERE "
                       "c.rda_nombre = ? AND l.codigo_estado IN (1, 7) AND l.fecha_lista < "
                       "current_date GROUP BY 1, 2, 3 ORDER BY count(*) DESC, 1 LIMIT 4"),
        {uno});
    QCOMPARE(pacientes.size(), 4);
    const QVariant nada(QMetaType(QMetaType::Int));
    const QVariant sinNombre(QMetaType(QMetaType::QString));
    const QDate hoy = QDate::currentDate();
    const QString otro = filas(db(),
                               QStringLiteral("SELECT rut_paciente FROM ficha_paciente "
                                              "WHERE rda_nombre = ? LIMIT 1"),
                               {red_.otra})
                             .value(0);
    for (const QString& p : pacientes) {
      const QStringList c = p.split(QLatin1Char('|'));
      const int rut = c[0].toInt(), ficha = c[1].toInt();
      const QString nombre = c[2];
      for (const QDate& dia : {hoy, hoy.addDays(30), hoy.addMonths(-1), QDate(2000, 1, 1)})
        for (const QString& red : {uno, QStringLiteral("red uno"), red_.otra}) {
          const QList<QVariantList> formas = {{dia, rut, ficha, nombre, red},
                                              {dia, rut, 0, QString(), red},
                                              {dia, 0, ficha, nombre, red},
                                              {dia, nada, ficha, sinNombre, red},
                                              {dia, 0, 0, nombre, red},
                                              {dia, nada, nada, nombre.toLower(), red},
                                              {dia, 0, 0, QString(), red},
                                              {dia, nada, nada, sinNombre, red},
                                              {dia, otro.toInt(), 0, nombre, red},
                                              {dia, -rut, -ficha, nombre, red}};
          for (const QVariantList& f : formas)
            compara(QStringLiteral("SELECT * FROM %1sp_chequeaincumplimientosdelpaciente(?, ?, "
                                   "?, ?, ?)"),
                    f);
        }
    }
    // The fixture does hold unattended reservations to find.
    const QStringList c = pacientes[0].split(QLatin1Char('|'));
    QVERIFY(!filas(db(),
                   QStringLiteral("SELECT * FROM sp_chequeaincumplimientosdelpaciente(?, ?, "
                                  "0, '', ?)"),
                   {hoy, c[0].toInt(), uno})
                 .isEmpty());
    ejecuta(db(), QStringLiteral("ROLLBACK"));
  }

  // The network's occupations: blanks, padding, letter case, accents, another network's.
  void ocupaciones() {
    const QString fija = QStringLiteral(
        "UPDATE ficha_paciente SET ocupacion_paciente = ? WHERE ficha_paciente = (SELECT "
        "ficha_paciente FROM ficha_paciente WHERE rda_nombre = ? ORDER BY ficha_paciente "
        "OFFSET ? LIMIT 1) RETURNING 1");
    const QVariant nulo(QMetaType(QMetaType::QString));
    const QVariantList valores = {
        QStringLiteral("  PROFESOR  "), QStringLiteral("profesor"), QStringLiteral("Profesor"),
        QStringLiteral("   "),          QStringLiteral(""),         nulo,
        QStringLiteral("ÁRBITRO"),      QStringLiteral("ARBITRO"),  QStringLiteral("zapatero"),
        QStringLiteral("\tCHOFER")};
    for (int i = 0; i < valores.size(); ++i) filas(db(), fija, {valores[i], red_.red.nombre, i});
    filas(db(), fija, {QStringLiteral("SOLO EN LA OTRA"), red_.otra, 0});
    for (const QString& red :
         {red_.red.nombre, QStringLiteral("red uno"), red_.otra, QStringLiteral("NADA")})
      compara(QStringLiteral("SELECT * FROM %1sp_ocupaciones(?)"), {red},
              red != QStringLiteral("NADA"));
    const QStringList uno =
        filas(db(), QStringLiteral("SELECT * FROM sp_ocupaciones(?)"), {red_.red.nombre});
    QVERIFY(uno.contains(QStringLiteral("PROFESOR")) && uno.contains(QStringLiteral("profesor")));
    QVERIFY(!uno.contains(QStringLiteral("SOLO EN LA OTRA")) && !uno.contains(QString()));
  }

  // The dashboard's years: the earlier reading through the view and the present one.
  void anosDelDashboard() {
    plat::BaseDeDatos::abre(base_->ajustes());
    QList<int> profesionales = red_.red.profesionales;
    profesionales << 99999;
    for (const int prof : profesionales) {
      const QStringList antes =
          filas(db(),
                QStringLiteral("SELECT DISTINCT ano_consulta FROM vatencionesxprevisionano "
                               "WHERE codigo_profesional = ? ORDER BY ano_consulta DESC"),
                {prof});
      QStringList ahora;
      for (const QSqlRecord& r : tv::paneles::AnosConAtenciones(prof))
        ahora << r.value(QStringLiteral("ano_consulta")).toString();
      QCOMPARE(ahora, antes);
    }
    // The months and payment forms of each year (and of years with none), as the views give.
    for (const int prof : profesionales)
      for (const int ano :
           {QDate::currentDate().year(), QDate::currentDate().year() - 1, 2019, 2020, 2017, 1999}) {
        QStringList antes = filas(db(),
                                  QStringLiteral("SELECT * FROM vcantidaddeatencionesanomes WHERE "
                                                 "codigo_profesional = ? AND ano_consulta = ? "
                                                 "ORDER BY mes_consulta"),
                                  {prof, ano});
        QStringList ahora;
        for (const QSqlRecord& r : tv::paneles::AtencionesPorMes(prof, ano)) {
          QStringList c;
          for (int i = 0; i < r.count(); ++i) c << r.value(i).toString();
          ahora << c.join(QLatin1Char('|'));
        }
        QCOMPARE(ahora, antes);
        antes = filas(db(),
                      QStringLiteral("SELECT * FROM vatencionesxprevisionano WHERE "
                                     "codigo_profesional = ? AND ano_consulta = ? "
                                     "ORDER BY cantidad DESC, nombre_prevision"),
                      {prof, ano});
        ahora.clear();
        for (const QSqlRecord& r : tv::paneles::AtencionesPorFormaDePago(prof, ano)) {
          QStringList c;
          for (int i = 0; i < r.count(); ++i) c << r.value(i).toString();
          ahora << c.join(QLatin1Char('|'));
        }
        QCOMPARE(ahora, antes);
      }
    QVERIFY(filas(db(),
                  QStringLiteral("SELECT DISTINCT ano_consulta FROM "
                                 "vatencionesxprevisionano WHERE codigo_profesional = ?"),
                  {red_.red.profesionales[0]})
                .size() >= 3);
    plat::BaseDeDatos::cierraTodo();
  }

  // The totals follow every change in the transaction that makes it: consultations added
  // (also by the doctor himself), rewritten, moved to another professional or record, and
  // deleted (his last one in a record takes the record's share away); records grown, moved to
  // the other network and deleted with their consultations; the login log written and pruned.
  // A change rolled back leaves them as they were.
  void espacioUsadoTrasCambios() {
    const int uno = red_.red.profesionales[0];
    const int dos = red_.red.profesionales[1];
    const QString ficha = QStringLiteral(
        "(SELECT min(c.ficha_paciente) FROM consultas_paciente c WHERE c.codigo_profesional = %1)");
    const QString login = filas(db(),
                                QStringLiteral("SELECT email_profesional FROM profesionales WHERE "
                                               "codigo_profesional = ?"),
                                {uno})
                              .value(0);
    const QStringList cambios = {
        QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                       "codigo_profesional, nombre_paciente) SELECT f.ficha_paciente, "
                       "'2001-01-01 10:00', %1, 'NUEVA ' || f.ficha_paciente FROM ficha_paciente f "
                       "WHERE f.rda_nombre = 'Red Uno' AND NOT EXISTS (SELECT 1 FROM "
                       "consultas_paciente c WHERE c.ficha_paciente = f.ficha_paciente) ORDER BY "
                       "f.ficha_paciente LIMIT 3")
            .arg(uno),
        QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                       "codigo_profesional, presion_arterial) SELECT %1, '2001-01-02 10:00'::"
                       "timestamp + v.k * interval '1 hour', v.p, '120/80' FROM (VALUES (1, %2), "
                       "(2, %3), (3, NULL)) v(k, p)")
            .arg(ficha.arg(uno))
            .arg(uno)
            .arg(dos),
        QStringLiteral("UPDATE consultas_paciente SET nombre_paciente = repeat('X', 500) WHERE "
                       "codigo_profesional = %1 AND fecha_consulta < '2002-01-01'")
            .arg(uno),
        QStringLiteral("UPDATE consultas_paciente SET codigo_profesional = %1 WHERE "
                       "fecha_consulta = '2001-01-01 10:00' AND ficha_paciente = (SELECT "
                       "min(ficha_paciente) FROM consultas_paciente WHERE fecha_consulta = "
                       "'2001-01-01 10:00')")
            .arg(dos),
        QStringLiteral("UPDATE consultas_paciente SET ficha_paciente = (SELECT max(ficha_paciente) "
                       "FROM ficha_paciente WHERE rda_nombre = 'Red Uno') WHERE fecha_consulta = "
                       "'2001-01-01 10:00' AND codigo_profesional = %1 AND ficha_paciente = "
                       "(SELECT max(ficha_paciente) FROM consultas_paciente WHERE fecha_consulta "
                       "= '2001-01-01 10:00')")
            .arg(uno),
        QStringLiteral("UPDATE ficha_paciente SET nombre_paciente = nombre_paciente || "
                       "repeat(' Z', 40) WHERE ficha_paciente IN (SELECT ficha_paciente FROM "
                       "consultas_paciente WHERE codigo_profesional = %1 ORDER BY ficha_paciente "
                       "LIMIT 5)")
            .arg(uno),
        QStringLiteral("UPDATE ficha_paciente SET rda_nombre = 'Red Dos' WHERE ficha_paciente IN "
                       "(SELECT ficha_paciente FROM consultas_paciente WHERE codigo_profesional = "
                       "%1 ORDER BY ficha_paciente DESC LIMIT 4)")
            .arg(uno),
        QStringLiteral("DELETE FROM consultas_paciente WHERE codigo_profesional = %1 AND "
                       "fecha_consulta = '2001-01-01 10:00'")
            .arg(uno),
        QStringLiteral("DELETE FROM consultas_paciente WHERE ctid IN (SELECT ctid FROM "
                       "consultas_paciente WHERE codigo_profesional = %1 ORDER BY ficha_paciente "
                       "DESC, fecha_consulta LIMIT 7)")
            .arg(uno),
        // Records deleted as the program deletes them: their nutrition evaluations first.
        QStringLiteral("WITH f AS (SELECT ficha_paciente FROM consultas_paciente WHERE "
                       "codigo_profesional IN (%1, %2) ORDER BY ficha_paciente LIMIT 3), n AS ("
                       "DELETE FROM consultas_paciente_nutricionales WHERE ficha_paciente IN "
                       "(SELECT ficha_paciente FROM f)) DELETE FROM ficha_paciente WHERE "
                       "ficha_paciente IN (SELECT ficha_paciente FROM f)")
            .arg(uno)
            .arg(dos),
        QStringLiteral("INSERT INTO log_login (login, fecha_hora, computador) SELECT '%1', "
                       "'2001-01-01'::timestamp + g * interval '1 day', repeat('P', g) FROM "
                       "generate_series(1, 20) g")
            .arg(login.toUpper()),
        QStringLiteral("UPDATE log_login SET computador = 'OTRO PC' WHERE fecha_hora < "
                       "'2001-01-05'"),
        QStringLiteral("DELETE FROM log_login WHERE fecha_hora < '2001-01-10'"),
    };
    try {
      for (const QString& sql : cambios) {
        ejecuta(db(), sql);
        comparaEspacio();
        if (QTest::currentTestFailed()) {
          qWarning().noquote() << "tras" << sql;
          return;
        }
      }
      // The doctor writes a consultation of his own through the program's function.
      const QStringList f =
          filas(db(), QStringLiteral("SELECT f.ficha_paciente, f.rut_paciente, f.vrut_paciente, "
                                     "f.nombre_paciente FROM ficha_paciente f WHERE f.rda_nombre = "
                                     "'Red Uno' ORDER BY f.ficha_paciente DESC LIMIT 1"));
      QCOMPARE(f.size(), 1);
      const QStringList c = f[0].split(QLatin1Char('|'));
      ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + red_.rolMedico);
      const QStringList grabada = filas(
          db(), QStringLiteral("SELECT * FROM sp_grabaconsultapaciente(?, ?, ?, ?, ?, ?, ?, ?, 0)"),
          {c[0].toInt(), QDateTime(QDate(2001, 3, 3), QTime(9, 0)), uno, red_.red.centroDe[0],
           c[1].toInt(), c[2], c[3], login});
      ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      QCOMPARE(grabada, QStringList{QStringLiteral("1")});
      comparaEspacio();
      // Undone, the change leaves no trace in the totals.
      ejecuta(db(), QStringLiteral("BEGIN"));
      ejecuta(
          db(),
          QStringLiteral("DELETE FROM consultas_paciente WHERE codigo_profesional = %1").arg(uno));
      ejecuta(db(), QStringLiteral("ROLLBACK"));
      comparaEspacio();
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }

  // What "Entrar" reads of the account: the user's row in a network and a login's parameters
  // by the functions that find the own row first, against the view and the table under their
  // policies, as the owner and as the network's doctor, a secretary and its administrator (who
  // reads the parameters of the accounts he administers), for every account, its login in
  // capitals, an unknown one and networks other than its own.
  void datosDeLaEntrada() {
    try {
      const QStringList roles =
          filas(db(),
                QStringLiteral("SELECT u.rol FROM usuarios u WHERE u.rol IS NOT NULL AND (u.rol = "
                               "? OR u.login ILIKE 'secretaria1@%' OR u.login ILIKE 'admin@%') "
                               "AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE "
                               "ru.login = u.login AND ru.rda_nombre = 'Red Uno') ORDER BY "
                               "u.login"),
                {red_.rolMedico});
      QCOMPARE(roles.size(), 3);
      QStringList logins =
          filas(db(), QStringLiteral("SELECT login FROM usuarios ORDER BY usu_id"));
      logins << QStringLiteral("nadie@x.cl");
      for (const QString& l : logins)
        for (const QString& login : {l, l.toUpper()}) {
          for (const QString& red :
               {QStringLiteral("Red Uno"), QStringLiteral("RED DOS"), QStringLiteral("Red Tres")})
            comparaComo(roles,
                        QStringLiteral("SELECT * FROM vusuarios WHERE login = ? AND "
                                       "rda_nombre = ?"),
                        QStringLiteral("SELECT * FROM tv_usuario_de_entrada(?, ?)"), {login, red});
          comparaComo(roles, QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"),
                      QStringLiteral("SELECT * FROM tv_parametros_de_usuario(?)"), {login});
          if (QTest::currentTestFailed()) return;
        }
      // Some rows at all, as each role: his own row and parameters.
      for (const QString& rol : roles) {
        ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
        const QStringList u = filas(
            db(), QStringLiteral("SELECT login FROM tv_usuario_de_entrada(tv_login(), 'Red Uno')"));
        const QStringList p =
            filas(db(), QStringLiteral("SELECT login FROM tv_parametros_de_usuario(tv_login())"));
        ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
        QCOMPARE(u.size(), 1);
        QCOMPARE(p, u);
      }
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }

  // The stored files' running totals follow every change of the files and of their records:
  // files added on a record of each network, of no record and naming a record that does not
  // exist; grown, regrouped and deleted; their record moved to the other network, the missing
  // record created and deleted again; and a table emptied at once and the change undone.
  void espacioDeAdjuntosTrasCambios() {
    const QString login =
        filas(db(), QStringLiteral("SELECT login FROM usuarios WHERE rol = ?"), {red_.rolMedico})
            .value(0);
    const QString ficha =
        QStringLiteral("(SELECT min(ficha_paciente) FROM ficha_paciente WHERE rda_nombre = '%1')");
    QStringList cambios;
    for (const QString& t : {QStringLiteral("detalle_imagenes"), QStringLiteral("detalle_pdfs")})
      cambios << QStringLiteral(
                     "INSERT INTO %1 (ficha_paciente, login, largo) VALUES (%2, '%3', "
                     "11), (%4, upper('%3'), 13), (NULL, '%3', 17), (987654, '%3', "
                     "19), (%2, 'otro@x.cl', 23)")
                     .arg(t, ficha.arg(QStringLiteral("Red Uno")), login,
                          ficha.arg(QStringLiteral("Red Dos")));
    cambios << QStringLiteral(
                   "UPDATE detalle_imagenes SET largo = largo + 100 WHERE "
                   "login_minusculas = lower('%1')")
                   .arg(login)
            << QStringLiteral("UPDATE detalle_pdfs SET grupo_de_pdfs = 'OTRO' WHERE largo < 20")
            << QStringLiteral(
                   "UPDATE ficha_paciente SET rda_nombre = 'Red Dos' WHERE "
                   "ficha_paciente = %1")
                   .arg(ficha.arg(QStringLiteral("Red Uno")))
            << QStringLiteral(
                   "INSERT INTO ficha_paciente (ficha_paciente, rda_nombre, "
                   "rut_paciente, vrut_paciente, nombre_paciente) VALUES (987654, "
                   "'Red Uno', 1, '9', 'FICHA TARDÍA')")
            << QStringLiteral(
                   "DELETE FROM detalle_imagenes WHERE ficha_paciente IS NULL AND "
                   "login_minusculas = lower('%1')")
                   .arg(login)
            << QStringLiteral("DELETE FROM ficha_paciente WHERE ficha_paciente = 987654")
            << QStringLiteral("DELETE FROM detalle_pdfs WHERE largo = 13");
    try {
      espacioDeAdjuntos();
      for (const QString& sql : cambios) {
        ejecuta(db(), sql);
        espacioDeAdjuntos();
        if (QTest::currentTestFailed()) {
          qWarning().noquote() << "tras" << sql;
          return;
        }
      }
      ejecuta(db(), QStringLiteral("BEGIN"));
      ejecuta(db(), QStringLiteral("TRUNCATE detalle_pdfs"));
      espacioDeAdjuntos();
      ejecuta(db(), QStringLiteral("ROLLBACK"));
      espacioDeAdjuntos();
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
  }

 private:
  // The earlier and the present form answer the same rows as the owner and as each role.
  void comparaComo(const QStringList& roles, const QString& antes, const QString& ahora,
                   const QVariantList& p) {
    for (const QString& rol : QStringList{QString()} + roles) {
      if (!rol.isEmpty()) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
      QStringList a, b;
      try {
        a = filas(db(), antes, p);
        b = filas(db(), ahora, p);
      } catch (...) {
        ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
        throw;
      }
      if (!rol.isEmpty()) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      if (a != b)
        qWarning().noquote() << ahora << p << (rol.isEmpty() ? QStringLiteral("(dueño)") : rol)
                             << "\nantes:" << a << "\nahora:" << b;
      QCOMPARE(b, a);
    }
  }
};

QTEST_MAIN(TstMismosResultados)
#include "tst_mismosresultados.moc"
