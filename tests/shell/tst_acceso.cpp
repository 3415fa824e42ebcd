// What the server itself lets each login do: the public login of the settings file, a user's
// own login role, and the account changes one user may not make for another.
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/OtraRed.h"

using prueba::BaseDePrueba;

namespace {

// Runs one statement as the given role (session_user included, as for a real login) and
// answers the error text, empty when it ran.
QString comoRol(BaseDePrueba& base, const QString& rol, const QString& sql,
                const QVariantList& parametros = {}) {
  QSqlDatabase db = base.conexion();
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SET SESSION AUTHORIZATION ") + rol))
    throw std::runtime_error(q.lastError().text().toStdString());
  QString error;
  bool ok = q.prepare(sql);
  for (const auto& p : parametros) q.addBindValue(p);
  if (!ok || !q.exec()) error = q.lastError().text();
  if (error.isEmpty() && q.isSelect() && !q.next()) error = QStringLiteral("(sin filas)");
  QSqlQuery(db).exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
  return error;
}

// Runs one statement as the given role and answers how many rows it read or changed, or -1
// with the error in *error when the server refused it.
int filasComoRol(BaseDePrueba& base, const QString& rol, const QString& sql,
                 const QVariantList& parametros = {}, QString* error = nullptr) {
  QSqlDatabase db = base.conexion();
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SET SESSION AUTHORIZATION ") + rol))
    throw std::runtime_error(q.lastError().text().toStdString());
  int filas = -1;
  bool ok = q.prepare(sql);
  for (const auto& p : parametros) q.addBindValue(p);
  if (ok && q.exec()) {
    if (q.isSelect()) {
      filas = 0;
      while (q.next()) ++filas;
    } else {
      filas = q.numRowsAffected();
    }
  } else if (error) {
    *error = q.lastError().text();
  }
  q.finish();
  QSqlQuery(db).exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
  return filas;
}

QString rolDe(BaseDePrueba& base, const char* login) {
  return base
      .valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"),
             {QString::fromLatin1(login)})
      .toString();
}

}  // namespace

class TstAcceso : public QObject {
  Q_OBJECT
 private slots:
  void publicoSoloAntesDeEntrar_data();
  void publicoSoloAntesDeEntrar();
  void cuentasConRolPropio();
  void claveDeOtroUsuario();
  void tablasSinPoliticas();
  void funcionesSinInterruptoresDelPlanificador();
  void sesionAjenaNoVeFilas();
  void otraRedNoAlcanzaLaDemo_data();
  void otraRedNoAlcanzaLaDemo();
  void logSoloSeAgrega();
  void formasDePagoDeLaRed();
  void publicoSoloSuLista();
  void cuentasDeOtraRed_data();
  void cuentasDeOtraRed();
  void cuentasAdministradasFilaAFila();
  void llamadorFalsificado();
  void entradasFallidas();
};

void TstAcceso::publicoSoloAntesDeEntrar_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<bool>("permitido");
  QTest::newRow("red") << "SELECT 1 FROM tv_red_de_atencion('Red Demo')" << true;
  QTest::newRow("rol del login") << "SELECT tv_rol_de_login('medico@demo.cl', 'Red Demo') WHERE "
                                    "tv_rol_de_login('medico@demo.cl', 'Red Demo') IS NOT NULL"
                                 << true;
  QTest::newRow("parámetros") << "SELECT par_ruta_home FROM tv_parametros_de_inicio()" << true;
  QTest::newRow("colores") << "SELECT 1 FROM tv_perfil_de_colores('Default')" << true;
  QTest::newRow("especialidades") << "SELECT 1 FROM tv_especialidades_de_registro()" << true;
  QTest::newRow("clave FTP oculta")
      << "SELECT 1 FROM tv_parametros_de_inicio() WHERE par_pass_ftp = 'secreta'" << false;
  QTest::newRow("vista de parámetros") << "SELECT 1 FROM vparametros_sistema" << false;
  QTest::newRow("tabla de redes") << "SELECT 1 FROM redes_de_atencion" << false;
  QTest::newRow("catálogo") << "SELECT 1 FROM especialidades" << false;
  QTest::newRow("usuarios") << "SELECT 1 FROM usuarios" << false;
  QTest::newRow("vusuarios") << "SELECT 1 FROM vusuarios" << false;
  QTest::newRow("pacientes") << "SELECT 1 FROM ficha_paciente" << false;
  QTest::newRow("tabla de parámetros") << "SELECT 1 FROM parametros_sistema" << false;
  QTest::newRow("log") << "DELETE FROM log_ficha_paciente" << false;
  QTest::newRow("cambia clave") << "UPDATE usuarios SET clave = 'x' WHERE login = 'medico@demo.cl'"
                                << false;
  QTest::newRow("función de usuarios")
      << "SELECT sp_nivelenformulario('medico@demo.cl', 'FRusuarios')" << false;
  QTest::newRow("cuenta de usuarios")
      << "SELECT sp_grabausuariorol('admin@demo.cl', 'Red Demo', 'x@y.cl', 1, '9', 'X', '', "
         "0::smallint, 'médico')"
      << false;
  QTest::newRow("se pone en una red existente")
      << "SELECT sp_creareddeatencionyprofesional('Red Demo', 'medico@demo.cl', current_date, "
         "'X', 1, '9', '', 'x@y.cl', '', '', '', 'PEDIATRIA', 1)"
      << false;
  QTest::newRow("parámetros de una cuenta existente")
      << "SELECT sp_creaparametroslogin('medico@demo.cl')" << false;
  QTest::newRow("carpetas de una cuenta existente")
      << "SELECT tv_rutas_de_cuenta_nueva('medico@demo.cl', '/tmp', '/tmp')" << false;
  QTest::newRow("mensaje sin cuenta nueva") << "SELECT tv_solicitud_de_union('Red Demo')" << false;
  QTest::newRow("borra sus fallos") << "SELECT tv_entrada_exitosa()" << false;
  QTest::newRow("zoom de otra ventana")
      << "SELECT 1 FROM tv_zoom_del_menu('medico@demo.cl', 'FRlistaEspera', 'pc')" << false;
}

void TstAcceso::publicoSoloAntesDeEntrar() {
  QFETCH(QString, sql);
  QFETCH(bool, permitido);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  base.sql(QStringLiteral("UPDATE parametros_sistema SET par_pass_ftp = 'secreta'"));
  const QString error = comoRol(base, QStringLiteral("tv_publico"), sql);
  if (permitido)
    QVERIFY2(error.isEmpty(), qPrintable(error));
  else
    QVERIFY(!error.isEmpty());
}

// Each account has a login role of its own with the password the server checks, and no row
// or view gives any client a password or a hash.
void TstAcceso::cuentasConRolPropio() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString medico = rolDe(base, "medico@demo.cl");
  const QString secretaria = rolDe(base, "secretaria@demo.cl");
  QVERIFY(medico.startsWith(QLatin1String("tv")));
  QVERIFY(medico != secretaria);
  QVERIFY(base.aceptaClave(QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")));
  QVERIFY(!base.aceptaClave(QStringLiteral("medico@demo.cl"), QStringLiteral("Secretaria.2026")));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM usuarios WHERE clave <> ''")).toInt(),
           0);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ? AND "
                                     "pg_has_role(rolname, 'tv_usuarios', 'MEMBER') AND "
                                     "NOT rolsuper AND rolcanlogin"),
                      {medico})
               .toInt(),
           1);
  // The server's own password store is out of a user's reach.
  QVERIFY(!comoRol(base, medico, QStringLiteral("SELECT rolpassword FROM pg_authid")).isEmpty());
  // An account that goes takes its login role with it.
  base.sql(QStringLiteral("DELETE FROM permisos WHERE login = 'secretaria@demo.cl'"));
  base.sql(
      QStringLiteral("DELETE FROM redes_de_atencion_usuario WHERE login = 'secretaria@demo.cl'"));
  base.sql(QStringLiteral("DELETE FROM parametros_de_usuarios WHERE login = 'secretaria@demo.cl'"));
  base.sql(QStringLiteral("DELETE FROM usuarios WHERE login = 'secretaria@demo.cl'"));
  QCOMPARE(
      base.valor(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {secretaria})
          .toInt(),
      0);
}

// A user changes his own password, not another's; a value that is not a verifier is never
// stored nor becomes a password.
void TstAcceso::claveDeOtroUsuario() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString verificador =
      plat::BaseDeDatos::verificadorClave(QStringLiteral("Robada.2026"), base.conexion());
  QVERIFY(verificador.startsWith(QLatin1String("SCRAM-SHA-256$")));
  const QString medico = rolDe(base, "medico@demo.cl");
  // Not his account, nor one he administers: out of his reach.
  QCOMPARE(filasComoRol(base, medico,
                        QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = "
                                       "'secretaria@demo.cl'"),
                        {verificador}),
           0);
  QVERIFY(
      base.aceptaClave(QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")));
  QVERIFY(!base.aceptaClave(QStringLiteral("secretaria@demo.cl"), QStringLiteral("Robada.2026")));
  // His own: done.
  QCOMPARE(comoRol(base, medico,
                   QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'medico@demo.cl'"),
                   {verificador}),
           QString());
  QVERIFY(base.aceptaClave(QStringLiteral("medico@demo.cl"), QStringLiteral("Robada.2026")));
  // A password in clear is neither kept nor taken as one.
  base.sql(
      QStringLiteral("UPDATE usuarios SET clave = 'Medico.2026' WHERE login = 'medico@demo.cl'"));
  QCOMPARE(base.valor(QStringLiteral("SELECT clave FROM usuarios WHERE login = 'medico@demo.cl'"))
               .toString(),
           QString());
  QVERIFY(base.aceptaClave(QStringLiteral("medico@demo.cl"), QStringLiteral("Robada.2026")));
  // Nobody renames his login role.
  base.sql(QStringLiteral("UPDATE usuarios SET rol = 'postgres' WHERE login = 'medico@demo.cl'"));
  QCOMPARE(rolDe(base, "medico@demo.cl"), medico);
}

// No client role writes a table that does not filter its rows by network or login: every
// table, present or future, has row security or is read-only to users and to the public
// login; no view is written through; nothing is truncated; and no default privilege lets a
// new table be emptied.
void TstAcceso::tablasSinPoliticas() {
  BaseDePrueba base;
  QSqlQuery q(base.conexion());
  // Every role a client logs in as, or inherits from.
  const QString roles = QStringLiteral(
      "(SELECT 'public' AS rol UNION ALL SELECT rolname FROM pg_roles "
      "WHERE pg_has_role('tv_usuarios', oid, 'MEMBER') OR pg_has_role('tv_publico', oid, "
      "'MEMBER'))");
  QVERIFY(q.exec(
      QStringLiteral("SELECT DISTINCT c.relname || ' (' || r.rol || ')' FROM pg_class c, %1 r "
                     "WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p') "
                     "AND NOT c.relrowsecurity AND (has_table_privilege(r.rol, c.oid, "
                     "'INSERT, UPDATE, DELETE') OR has_any_column_privilege(r.rol, c.oid, "
                     "'INSERT, UPDATE')) ORDER BY 1")
          .arg(roles)));
  QStringList escribibles;
  while (q.next()) escribibles << q.value(0).toString();
  QVERIFY2(escribibles.isEmpty(), qPrintable(escribibles.join(QLatin1String(", "))));
  // TRUNCATE passes over row security, and a view written through answers to no policy of
  // its own.
  QVERIFY(q.exec(
      QStringLiteral("SELECT DISTINCT c.relname || ' (' || r.rol || ')' FROM pg_class c, %1 r "
                     "WHERE c.relnamespace = 'public'::regnamespace "
                     "AND (has_table_privilege(r.rol, c.oid, 'TRUNCATE') AND c.relkind IN ('r', "
                     "'p') OR c.relkind IN ('v', 'm') AND (has_table_privilege(r.rol, c.oid, "
                     "'INSERT, UPDATE, DELETE, TRUNCATE') OR has_any_column_privilege(r.rol, "
                     "c.oid, 'INSERT, UPDATE'))) ORDER BY 1")
          .arg(roles)));
  QStringList vaciables;
  while (q.next()) vaciables << q.value(0).toString();
  QVERIFY2(vaciables.isEmpty(), qPrintable(vaciables.join(QLatin1String(", "))));
  // A table the schema creates later starts with no right to delete or truncate its rows.
  QVERIFY(q.exec(QStringLiteral(
      "SELECT pg_get_userbyid(d.defaclrole) || ': ' || a.privilege_type || ' -> ' || "
      "CASE a.grantee WHEN 0 THEN 'public' ELSE pg_get_userbyid(a.grantee) END "
      "FROM pg_default_acl d, aclexplode(d.defaclacl) a "
      "WHERE d.defaclobjtype = 'r' AND a.grantee <> d.defaclrole "
      "AND a.privilege_type IN ('DELETE', 'TRUNCATE')")));
  QVERIFY2(!q.next(), qPrintable(q.value(0).toString()));
  // A table under row security with no policy for the users would hide everything.
  QVERIFY(q.exec(QStringLiteral(
      "SELECT c.relname FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
      "AND c.relrowsecurity AND NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = c.oid)")));
  QVERIFY2(!q.next(), qPrintable(q.value(0).toString()));
  // Views read with the reader's rights, except the parameters' view without the password.
  QVERIFY(q.exec(QStringLiteral(
      "SELECT c.relname FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
      "AND c.relkind = 'v' AND c.relname <> 'vparametros_sistema' "
      "AND NOT COALESCE('security_invoker=true' = ANY (c.reloptions), false)")));
  QVERIFY2(!q.next(), qPrintable(q.value(0).toString()));
}

// The planner chooses the plans of every function by itself: a function that turned a plan
// kind off would keep that plan when the tables grow or shrink past the point where it pays.
void TstAcceso::funcionesSinInterruptoresDelPlanificador() {
  BaseDePrueba base;
  QSqlQuery q(base.conexion());
  QVERIFY(q.exec(QStringLiteral(
      "SELECT p.oid::regprocedure::text || ': ' || array_to_string(p.proconfig, ', ') "
      "FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
      "AND EXISTS (SELECT 1 FROM unnest(p.proconfig) c WHERE c LIKE 'enable\\_%') ORDER BY 1")));
  QStringList conInterruptores;
  while (q.next()) conInterruptores << q.value(0).toString();
  QVERIFY2(conInterruptores.isEmpty(), qPrintable(conInterruptores.join(QLatin1Char('\n'))));
}

// A session outside the users' group sees no row: the public login and a new login role that
// is neither a user nor the installer, each given every right a user has on tables and
// functions (but not the membership), read nothing from a table under row security, nor
// through the functions that read past the policies for the installer, which do answer him.
void TstAcceso::sesionAjenaNoVeFilas() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  base.sql(QStringLiteral("CREATE ROLE tv_prueba_ajeno LOGIN"));
  const QStringList ajenos{QStringLiteral("tv_prueba_ajeno"), QStringLiteral("tv_publico")};
  for (const QString& rol : ajenos) {
    base.sql(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(rol));
    base.sql(QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA public TO %1").arg(rol));
  }
  QSqlQuery q(base.conexion());
  QVERIFY(q.exec(QStringLiteral(
      "SELECT c.oid::regclass::text FROM pg_class c WHERE c.relnamespace = "
      "'public'::regnamespace AND c.relkind IN ('r', 'p') AND c.relrowsecurity ORDER BY 1")));
  QStringList tablas;
  while (q.next()) tablas << q.value(0).toString();
  QVERIFY(tablas.contains(QStringLiteral("ficha_paciente")));
  const QString formulario =
      base.valor(QStringLiteral("SELECT min(nombre_formulario::text) FROM permisos "
                                "WHERE login = 'medico@demo.cl' AND rda_nombre = 'Red Demo'"))
          .toString();
  const QStringList lectores{
      QStringLiteral("SELECT 1 WHERE tv_sesion_sin_politicas()"),
      QStringLiteral("SELECT * FROM tv_consultas_de_la_red('Red Demo', 0, 0, 0, '-infinity', "
                     "'infinity', NULL)"),
      QStringLiteral("SELECT * FROM tv_anos_con_consultas('Red Demo', 0, 0, NULL)"),
      QStringLiteral("SELECT * FROM tv_diagnosticos_de_la_red('Red Demo', 0, 0, NULL)"),
      QStringLiteral("SELECT * FROM tv_permiso_de_formulario('medico@demo.cl', '%1', 'Red Demo')")
          .arg(formulario),
      QStringLiteral("SELECT n FROM sp_nivelenformulario('medico@demo.cl', '%1', 'Red Demo') n "
                     "WHERE n IS NOT NULL")
          .arg(formulario),
      QStringLiteral("SELECT * FROM vanosdehoramedica")};
  for (const QString& sql : lectores) {
    QVERIFY2(q.exec(sql), qPrintable(sql));
    QVERIFY2(q.next(), qPrintable(QStringLiteral("el instalador no lee: ") + sql));
  }
  QStringList vistas;
  for (const QString& rol : ajenos) {
    for (const QString& sql : lectores + tablas) {
      const QString lee =
          sql.startsWith(QLatin1String("SELECT ")) ? sql : QStringLiteral("SELECT 1 FROM ") + sql;
      QString error;
      const int filas = filasComoRol(base, rol, lee, {}, &error);
      if (filas != 0)
        vistas << QStringLiteral("%1: %2 (%3 %4)").arg(rol, lee).arg(filas).arg(error);
    }
  }
  QVERIFY2(vistas.isEmpty(), qPrintable(vistas.join(QLatin1Char('\n'))));
}

namespace {

QString creaOtraRed(BaseDePrueba& base) {
  return prueba::creaOtraRed(base, QStringLiteral("Otra.Red.2026"));
}

}  // namespace

void TstAcceso::otraRedNoAlcanzaLaDemo_data() {
  QTest::addColumn<QString>("sql");
  // Rows the other network's user reaches: none of the demo network's.
  QTest::addColumn<int>("filas");
  QTest::newRow("lee pacientes") << "SELECT 1 FROM ficha_paciente WHERE rda_nombre = 'Red Demo'"
                                 << 0;
  QTest::newRow("lee por la vista")
      << "SELECT 1 FROM vficha_paciente WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("lee consultas") << "SELECT 1 FROM consultas_paciente" << 0;
  QTest::newRow("lee textos de consulta") << "SELECT 1 FROM vmemo_consultas" << 0;
  QTest::newRow("lee lista de espera") << "SELECT 1 FROM lista_de_espera" << 0;
  QTest::newRow("lee horas") << "SELECT 1 FROM horas_medicas" << 0;
  QTest::newRow("lee centros de la demo")
      << "SELECT 1 FROM centros_de_salud WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("lee log") << "SELECT 1 FROM log_ficha_paciente" << 0;
  QTest::newRow("lee parámetros de otro")
      << "SELECT 1 FROM parametros_de_usuarios WHERE login = 'medico@demo.cl'" << 0;
  QTest::newRow("cambia paciente")
      << "UPDATE ficha_paciente SET nombre_paciente = 'X' WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("cambia consulta") << "UPDATE consultas_paciente SET anamnesis = 'X'" << 0;
  QTest::newRow("cambia reserva") << "UPDATE lista_de_espera SET codigo_estado = 9" << 0;
  // Records are deleted only through the superuser's deletion, never directly.
  QTest::newRow("borra paciente") << "DELETE FROM ficha_paciente WHERE rda_nombre = 'Red Demo'"
                                  << -1;
  QTest::newRow("borra horas") << "DELETE FROM horas_medicas" << 0;
  QTest::newRow("lleva paciente a su red")
      << "UPDATE ficha_paciente SET rda_nombre = 'Otra Red' WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("agrega consulta a paciente ajeno")
      << "INSERT INTO consultas_paciente(ficha_paciente, fecha_consulta) VALUES (%1, now())" << -1;
  QTest::newRow("lee listas nutricionales")
      << "SELECT 1 FROM actividad WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("cambia listas nutricionales")
      << "UPDATE valores_de_medidas SET nombre_medida = 'X' WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("agrega evaluación nutricional a paciente ajeno")
      << "INSERT INTO consultas_paciente_nutricionales(ficha_paciente, fecha_consulta, "
         "codigo_profesional, codigo_centro) VALUES (%1, current_date, 1, 1)"
      << -1;
}

// A user of another network, logged in as his own role, reads and changes nothing of the demo
// network; the same statements reach his own rows.
void TstAcceso::otraRedNoAlcanzaLaDemo() {
  QFETCH(QString, sql);
  QFETCH(int, filas);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString otro = creaOtraRed(base);
  const int demoPacientes =
      base.valor(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rda_nombre = "
                                "'Red Demo'"))
          .toInt();
  QVERIFY(demoPacientes > 0);
  QVERIFY(base.valor(QStringLiteral("SELECT count(*) FROM consultas_paciente")).toInt() > 0);
  QVERIFY(base.valor(QStringLiteral("SELECT count(*) FROM lista_de_espera")).toInt() +
              base.valor(QStringLiteral("SELECT count(*) FROM horas_medicas")).toInt() >
          0);
  // %1: one of the demo network's records.
  if (sql.contains(QLatin1String("%1")))
    sql = sql.arg(base.valor(QStringLiteral("SELECT min(ficha_paciente) FROM ficha_paciente "
                                            "WHERE rda_nombre = 'Red Demo'"))
                      .toInt());
  QString error;
  QCOMPARE(filasComoRol(base, otro, sql, {}, &error), filas);
  if (filas < 0)
    QVERIFY2(error.contains(QLatin1String("row-level security")) ||
                 error.contains(QLatin1String("permission denied")),
             qPrintable(error));
  // Nothing of the demo network changed.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM ficha_paciente WHERE rda_nombre = "
                                     "'Red Demo' AND nombre_paciente <> 'X'"))
               .toInt(),
           demoPacientes);
}

// The record log is added to through its function, under the writer's own login, and read
// within the network, never changed nor deleted, not even by the network's own users; a
// user's own network stays in reach.
void TstAcceso::logSoloSeAgrega() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString otro = creaOtraRed(base);
  const QString medico = rolDe(base, "medico@demo.cl");
  const QVariant ficha = base.valor(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rda_nombre = 'Red Demo' "
                     "ORDER BY 1 LIMIT 1"));
  const QVariant fichaOtra = base.valor(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rda_nombre = 'Otra Red'"));
  const QString graba =
      QStringLiteral("SELECT sp_grabalog_ficha_paciente(?, now()::timestamp, 'PC', ?, 'Lee')");
  QCOMPARE(filasComoRol(base, medico, graba, {QStringLiteral("medico@demo.cl"), ficha}), 1);
  // Not on another network's record; another's name is not taken.
  QCOMPARE(filasComoRol(base, medico, graba, {QStringLiteral("medico@demo.cl"), fichaOtra}), -1);
  QCOMPARE(filasComoRol(base, otro, graba, {QStringLiteral("medico@demo.cl"), fichaOtra}), 1);
  QCOMPARE(filasComoRol(base, medico, QStringLiteral("SELECT 1 FROM log_ficha_paciente")), 1);
  QCOMPARE(filasComoRol(base, otro,
                        QStringLiteral("SELECT 1 FROM log_ficha_paciente WHERE login = "
                                       "'jefe@otra.cl'")),
           1);
  for (const QString& rol : {medico, otro}) {
    for (const char* sql :
         {"DELETE FROM log_ficha_paciente",
          "UPDATE log_ficha_paciente SET "
          "accion = 'x'",
          "INSERT INTO log_ficha_paciente(login, fecha, nombre_computador, ficha_paciente, "
          "accion) VALUES ('x', now(), 'PC', 0, 'Lee')",
          "DELETE FROM log_cambios", "DELETE FROM consultas_paciente_historial"}) {
      QString error;
      QCOMPARE(filasComoRol(base, rol, QString::fromLatin1(sql), {}, &error), -1);
      QVERIFY2(error.contains(QLatin1String("permission denied")), qPrintable(error));
    }
  }
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM log_ficha_paciente")).toInt(), 2);

  // The other network's user works on his own patient as the demo doctor on his.
  QCOMPARE(filasComoRol(base, otro, QStringLiteral("SELECT 1 FROM ficha_paciente")), 1);
  QCOMPARE(filasComoRol(base, otro,
                        QStringLiteral("UPDATE ficha_paciente SET nombre_paciente = 'OTRO B'")),
           1);
  QCOMPARE(filasComoRol(base, otro,
                        QStringLiteral("INSERT INTO consultas_paciente(ficha_paciente, "
                                       "fecha_consulta) VALUES (?, now())"),
                        {fichaOtra}),
           1);
  QCOMPARE(filasComoRol(base, otro, QStringLiteral("SELECT 1 FROM consultas_paciente")), 1);
  QCOMPARE(filasComoRol(base, medico,
                        QStringLiteral("SELECT 1 FROM ficha_paciente WHERE rda_nombre = 'Otra "
                                       "Red'")),
           0);
  QVERIFY(filasComoRol(base, medico, QStringLiteral("SELECT 1 FROM consultas_paciente")) > 0);
}

// A professional's payment forms are read by his whole network (the secretary's list and
// record show a patient's form from them) and changed only by him.
void TstAcceso::formasDePagoDeLaRed() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString secretaria = rolDe(base, "secretaria@demo.cl");
  const QString medico = rolDe(base, "medico@demo.cl");
  const QString delMedico =
      QStringLiteral("SELECT id FROM set_formasdepago WHERE setfdp_login = 'medico@demo.cl'");
  const int formas =
      base.valor(QStringLiteral("SELECT count(*) FROM (") + delMedico + QStringLiteral(") f"))
          .toInt();
  QVERIFY(formas > 0);
  QCOMPARE(filasComoRol(base, secretaria, delMedico), formas);
  QCOMPARE(filasComoRol(base, medico, delMedico), formas);
  QCOMPARE(filasComoRol(base, secretaria,
                        QStringLiteral("UPDATE set_formasdepago SET setfdp_nombre = 'X' "
                                       "WHERE setfdp_login = 'medico@demo.cl'")),
           0);
  QCOMPARE(filasComoRol(base, secretaria,
                        QStringLiteral("DELETE FROM set_formasdepago "
                                       "WHERE setfdp_login = 'medico@demo.cl'")),
           0);
  QString error;
  QCOMPARE(filasComoRol(base, secretaria,
                        QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, "
                                       "setfdp_nombre) VALUES ('medico@demo.cl', 'X')"),
                        {}, &error),
           -1);
  QVERIFY(!error.isEmpty());

  // Logins compared as citext compares them: a member's form written in other case is read;
  // the form of a member no longer active in the network, and of a login of no network of
  // hers, is not; her own is, also once she is no longer active.
  base.sql(
      QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre) VALUES "
                     "('MEDICO@Demo.CL', 'EN MAYÚSCULAS'), ('admin@demo.cl', 'DEL INACTIVO'), "
                     "('nadie@otra-red.cl', 'DE OTRA RED')"));
  base.sql(
      QStringLiteral("UPDATE redes_de_atencion_usuario SET rda_activo = 0 "
                     "WHERE login = 'admin@demo.cl'"));
  const QString nombres = QStringLiteral(
      "SELECT setfdp_nombre FROM set_formasdepago WHERE setfdp_nombre IN "
      "('EN MAYÚSCULAS', 'DEL INACTIVO', 'DE OTRA RED')");
  QCOMPARE(filasComoRol(base, secretaria, nombres), 1);
  QCOMPARE(filasComoRol(base, secretaria,
                        nombres + QStringLiteral(" AND setfdp_login::text = "
                                                 "'MEDICO@Demo.CL'")),
           1);
  QCOMPARE(filasComoRol(base, rolDe(base, "admin@demo.cl"),
                        nombres + QStringLiteral(" AND setfdp_nombre = 'DEL INACTIVO'")),
           1);
  QCOMPARE(filasComoRol(base, rolDe(base, "admin@demo.cl"), nombres), 1);
}

// The public login may run its fixed list of functions and nothing else of the schema: no
// other function of ours, no table, view or sequence.
void TstAcceso::publicoSoloSuLista() {
  const QStringList lista = {QStringLiteral("tv_rol_de_login"),
                             QStringLiteral("tv_entrada_fallida"),
                             QStringLiteral("tv_red_de_atencion"),
                             QStringLiteral("tv_parametros_de_inicio"),
                             QStringLiteral("tv_perfil_de_colores"),
                             QStringLiteral("tv_zoom_del_menu"),
                             QStringLiteral("tv_especialidades_de_registro"),
                             QStringLiteral("tv_nombre_en_maestro"),
                             QStringLiteral("tv_login_registrado"),
                             QStringLiteral("tv_rut_de_usuario_registrado"),
                             QStringLiteral("tv_rut_de_profesional_registrado"),
                             QStringLiteral("tv_registra_usuario"),
                             QStringLiteral("sp_creareddeatencionyprofesional"),
                             QStringLiteral("sp_creaparametroslogin"),
                             QStringLiteral("tv_rutas_de_cuenta_nueva"),
                             QStringLiteral("tv_solicitud_de_union"),
                             QStringLiteral("tv_servidor_de_restablecimiento"),
                             QStringLiteral("tv_registra_recuperacion")};
  BaseDePrueba base;
  QSqlQuery q(base.conexion());
  QVERIFY(q.exec(QStringLiteral(
      "SELECT p.proname FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace "
      "AND has_function_privilege('tv_publico', p.oid, 'EXECUTE') "
      // A trigger's function cannot be called by itself.
      "AND p.prorettype <> 'trigger'::regtype "
      "AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_proc'::regclass "
      "                AND d.objid = p.oid AND d.deptype = 'e')")));
  QStringList alcanza;
  while (q.next()) alcanza << q.value(0).toString();
  alcanza.sort();
  QStringList esperadas = lista;
  esperadas.sort();
  QVERIFY2(alcanza == esperadas, qPrintable(alcanza.join(QLatin1Char(' '))));
  QVERIFY(q.exec(QStringLiteral(
      "SELECT c.relname FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace "
      "AND c.relkind IN ('r', 'p', 'v', 'm', 'S') AND (has_table_privilege('tv_publico', c.oid, "
      "'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER') "
      "OR (c.relkind = 'S' AND has_sequence_privilege('tv_publico', c.oid, 'USAGE, UPDATE')))")));
  QVERIFY2(!q.next(), qPrintable(q.value(0).toString()));
}

namespace {

// One statement as a role, answering its first value (the error text when refused).
QVariant valorComoRol(BaseDePrueba& base, const QString& rol, const QString& sql,
                      const QVariantList& parametros = {}) {
  QSqlDatabase db = base.conexion();
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SET SESSION AUTHORIZATION ") + rol))
    throw std::runtime_error(q.lastError().text().toStdString());
  QVariant v;
  bool ok = q.prepare(sql);
  for (const auto& p : parametros) q.addBindValue(p);
  if (ok && q.exec())
    v = q.next() ? q.value(0) : QVariant();
  else
    v = QStringLiteral("error: ") + q.lastError().text();
  q.finish();
  QSqlQuery(db).exec(QStringLiteral("RESET SESSION AUTHORIZATION"));
  return v;
}

// The other network's creator may administer his own accounts (the roles window's permission).
QString jefeDeOtraRed(BaseDePrueba& base) {
  const QString jefe = creaOtraRed(base);
  base.sql(
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) VALUES "
                     "('jefe@otra.cl', 'FRusuarios', 9)"));
  return jefe;
}

}  // namespace

void TstAcceso::cuentasDeOtraRed_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<int>("filas");
  QTest::newRow("lee usuarios") << "SELECT 1 FROM usuarios WHERE login LIKE '%@demo.cl'" << 0;
  QTest::newRow("lee por la vista") << "SELECT 1 FROM vusuarios WHERE login LIKE '%@demo.cl'" << 0;
  QTest::newRow("lee membresías")
      << "SELECT 1 FROM redes_de_atencion_usuario WHERE rda_nombre = 'Red Demo'" << 0;
  QTest::newRow("lee permisos") << "SELECT 1 FROM permisos WHERE login LIKE '%@demo.cl'" << 0;
  QTest::newRow("lee profesionales")
      << "SELECT 1 FROM profesionales WHERE email_profesional LIKE '%@demo.cl'" << 0;
  QTest::newRow("lee recuperaciones") << "SELECT 1 FROM recuperaciones_de_contrasena" << 0;
  QTest::newRow("cambia clave ajena")
      << "UPDATE usuarios SET clave = '' WHERE login = 'medico@demo.cl'" << 0;
  QTest::newRow("cambia profesional ajeno")
      << "UPDATE profesionales SET nombre_profesional = 'X' WHERE email_profesional LIKE "
         "'%@demo.cl'"
      << 0;
  QTest::newRow("renombra cuenta") << "UPDATE usuarios SET nombre = 'X'" << -1;
  QTest::newRow("borra permisos") << "DELETE FROM permisos" << -1;
  QTest::newRow("se da permisos")
      << "INSERT INTO permisos(login, nombre_formulario, codigo_nivel) VALUES ('jefe@otra.cl', "
         "'FRfichaMedica2024', 9)"
      << -1;
  QTest::newRow("se mete en la red")
      << "INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado, "
         "rda_activo) VALUES ('jefe@otra.cl', 'Red Demo', 9, 1, 1)"
      << -1;
  QTest::newRow("borra cuenta") << "DELETE FROM usuarios WHERE login = 'medico@demo.cl'" << -1;
}

// The administrator of another network, logged in as his own role, neither sees nor changes the
// demo network's accounts, memberships, permissions or professionals; his own he does see.
void TstAcceso::cuentasDeOtraRed() {
  QFETCH(QString, sql);
  QFETCH(int, filas);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  base.sql(
      QStringLiteral("INSERT INTO recuperaciones_de_contrasena(recup_email, recup_mensaje) "
                     "VALUES ('medico@demo.cl', 'x')"));
  const QString jefe = jefeDeOtraRed(base);
  const QString antes =
      base.valor(QStringLiteral("SELECT string_agg(login || nombre || rol, ',' ORDER BY "
                                "login) FROM usuarios"))
          .toString();
  const int permisos = base.valor(QStringLiteral("SELECT count(*) FROM permisos")).toInt();
  QString error;
  QCOMPARE(filasComoRol(base, jefe, sql, {}, &error), filas);
  if (filas < 0) QVERIFY(!error.isEmpty());
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(login || nombre || rol, ',' ORDER BY "
                                     "login) FROM usuarios"))
               .toString(),
           antes);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM permisos")).toInt(), permisos);
  QVERIFY(base.aceptaClave(QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")));
  // His own network's accounts are in reach.
  QCOMPARE(filasComoRol(base, jefe, QStringLiteral("SELECT 1 FROM usuarios")), 1);
  QCOMPARE(filasComoRol(base, jefe, QStringLiteral("SELECT 1 FROM permisos")), 1);
}

// The account functions take the caller from the session: an argument naming another caller, or
// a network the caller does not administer, changes nothing.
// The administrators' policies read the accounts they manage as one list: each one reaches, in
// the accounts and in the parameters, exactly the rows whose login the account test answers
// for (his own included) — a member of both networks in neither's list, an account without a
// network and parameters without an account in both.
void TstAcceso::cuentasAdministradasFilaAFila() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString jefe = jefeDeOtraRed(base);
  base.sql(QStringLiteral(
      "INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado, "
      "rda_activo) VALUES ('medico@demo.cl', 'Otra Red', 4, 1, 1)"));
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, nombre, clave, oculta_campos) VALUES "
                     "('suelto@demo.cl', 'SUELTO', '', 0)"));
  base.sql(
      QStringLiteral("INSERT INTO parametros_de_usuarios(login) VALUES ('suelto@demo.cl'), "
                     "('sin.cuenta@demo.cl')"));
  const QString todos =
      base.valor(QStringLiteral("SELECT array_agg(login::text) FROM parametros_de_usuarios"))
          .toString();
  const QString alcanza = QStringLiteral(
      "SELECT string_agg(l, ',' ORDER BY l) FROM unnest(?::text[]) l "
      "WHERE l::citext = tv_login() OR tv_administra_cuenta(l::citext)");
  QSqlDatabase db = base.conexion();
  const auto lee = [&](const QString& sql, const QVariantList& p = {}) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : p) q.addBindValue(v);
    if (!q.exec() || !q.next()) throw std::runtime_error(q.lastError().text().toStdString());
    return q.value(0).toString();
  };
  for (const QString& rol : {rolDe(base, "admin@demo.cl"), jefe, rolDe(base, "medico@demo.cl")}) {
    try {
      QSqlQuery(db).exec(QStringLiteral("BEGIN"));
      QSqlQuery(db).exec(QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
      const QString esperadas = lee(alcanza, {todos});
      const QString parametros = lee(QStringLiteral(
          "SELECT string_agg(login::text, ',' ORDER BY login::text) FROM parametros_de_usuarios"));
      // Locking a row asks the update policy as well as the reading one.
      const QString cuentas = lee(QStringLiteral(
          "SELECT string_agg(login::text, ',' ORDER BY login::text) FROM (SELECT login FROM "
          "usuarios FOR UPDATE) x"));
      const QString visibles = lee(
          QStringLiteral("SELECT string_agg(login::text, ',' ORDER BY login::text) FROM usuarios "
                         "WHERE login = tv_login() OR tv_administra_cuenta(login)"));
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      QCOMPARE(parametros, esperadas);
      QCOMPARE(cuentas, visibles);
      if (rol == jefe)
        QVERIFY2(!esperadas.contains(QLatin1String("medico@")), qPrintable(esperadas));
      if (rol == rolDe(base, "admin@demo.cl"))
        QVERIFY2(esperadas.contains(QLatin1String("sin.cuenta@")) &&
                     esperadas.contains(QLatin1String("suelto@")) &&
                     !esperadas.contains(QLatin1String("medico@")),
                 qPrintable(esperadas + QLatin1Char(' ') + cuentas));
    } catch (const std::exception& e) {
      QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
      QFAIL(e.what());
    }
  }
}

void TstAcceso::llamadorFalsificado() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString jefe = jefeDeOtraRed(base);
  const QString medico = rolDe(base, "medico@demo.cl");
  const QString admin = rolDe(base, "admin@demo.cl");
  const QVariant rutSecretaria =
      base.valor(QStringLiteral("SELECT rut FROM usuarios WHERE login = 'secretaria@demo.cl'"));
  const QString graba = QStringLiteral(
      "SELECT sp_grabausuariorol(?, ?, 'secretaria@demo.cl', ?, '9', 'X', '', 0::smallint, "
      "(SELECT min(nombre_rol) FROM roles))");
  const QString elimina =
      QStringLiteral("SELECT sp_eliminausuariodelared(?, ?, 'secretaria@demo.cl')");
  struct Caso {
    const char* que;
    QString rol;
    QString sql;
    QVariantList parametros;
  };
  const QList<Caso> casos = {
      {"el médico a nombre del administrador",
       medico,
       graba,
       {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo"), rutSecretaria}},
      {"el jefe de otra red a nombre propio",
       jefe,
       graba,
       {QStringLiteral("jefe@otra.cl"), QStringLiteral("Red Demo"), rutSecretaria}},
      {"el jefe de otra red a nombre del administrador",
       jefe,
       graba,
       {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo"), rutSecretaria}},
      {"el médico saca a la secretaria",
       medico,
       elimina,
       {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo")}},
      {"el jefe de otra red saca a la secretaria",
       jefe,
       elimina,
       {QStringLiteral("jefe@otra.cl"), QStringLiteral("Red Demo")}},
  };
  for (const Caso& c : casos)
    QVERIFY2(valorComoRol(base, c.rol, c.sql, c.parametros).toInt() == 1, c.que);
  QCOMPARE(base.valor(QStringLiteral("SELECT nombre FROM usuarios WHERE login = "
                                     "'secretaria@demo.cl'"))
                   .toString() != QLatin1String("X"),
           true);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM redes_de_atencion_usuario WHERE login "
                                     "= 'secretaria@demo.cl'"))
               .toInt(),
           1);
  // Approving a join request: only the network's creator, as himself.
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos) VALUES "
                     "('nuevo@otra.cl', 3333333, '3', 'NUEVO', '', 0)"));
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel) "
                     "VALUES ('nuevo@otra.cl', 'Otra Red', 4)"));
  const QString aprueba = QStringLiteral(
      "SELECT sp_apruebausuarioenred('jefe@otra.cl', 'nuevo@otra.cl', 'Otra Red', current_date)");
  QCOMPARE(valorComoRol(base, admin, aprueba).toInt(), 0);
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado FROM redes_de_atencion_usuario WHERE "
                                     "login = 'nuevo@otra.cl'"))
               .toInt(),
           0);
  QCOMPARE(valorComoRol(base, jefe, aprueba).toInt(), 1);
  // The administrator of the demo network, as himself, in his network: done.
  QCOMPARE(
      valorComoRol(base, admin, graba,
                   {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo"), rutSecretaria})
          .toInt(),
      0);
}

// Each login's attempts are counted by the server: after three in a row the role lookup waits,
// the public login cannot record a refusal by saying so, and a successful login (its own role)
// starts afresh.
void TstAcceso::entradasFallidas() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const QString busca = QStringLiteral("SELECT tv_rol_de_login('medico@demo.cl', 'Red Demo')");
  auto duracion = [&] {
    QElapsedTimer reloj;
    reloj.start();
    const QVariant rol = valorComoRol(base, QStringLiteral("tv_publico"), busca);
    if (rol.toString() != rolDe(base, "medico@demo.cl")) throw std::runtime_error("sin rol");
    return reloj.elapsed();
  };
  // Lookups answer at a human pace (five a second at most); the fourth in a row waits longer.
  for (int i = 0; i < 3; ++i) QVERIFY(duracion() < 600);
  QVERIFY(duracion() >= 650);
  QCOMPARE(base.valor(QStringLiteral("SELECT intentos FROM entradas_fallidas WHERE login = "
                                     "'medico@demo.cl'"))
               .toInt(),
           4);
  QString error;
  QCOMPARE(filasComoRol(base, QStringLiteral("tv_publico"),
                        QStringLiteral("SELECT tv_entrada_fallida('medico@demo.cl')"), {}, &error),
           1);
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM registro_de_entradas_fallidas WHERE "
                                     "login = 'medico@demo.cl'"))
               .toInt(),
           0);
  // Unknown logins are counted as well.
  valorComoRol(base, QStringLiteral("tv_publico"),
               QStringLiteral("SELECT tv_rol_de_login('nadie@demo.cl', 'Red Demo')"));
  QCOMPARE(base.valor(QStringLiteral("SELECT intentos FROM entradas_fallidas WHERE login = "
                                     "'nadie@demo.cl'"))
               .toInt(),
           1);
  // Another account's success resets nothing of this one; its own does.
  valorComoRol(base, rolDe(base, "secretaria@demo.cl"),
               QStringLiteral("SELECT tv_entrada_exitosa()"));
  QCOMPARE(base.valor(QStringLiteral("SELECT intentos FROM entradas_fallidas WHERE login = "
                                     "'medico@demo.cl'"))
               .toInt(),
           4);
  valorComoRol(base, rolDe(base, "medico@demo.cl"), QStringLiteral("SELECT tv_entrada_exitosa()"));
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM entradas_fallidas WHERE login = "
                                     "'medico@demo.cl'"))
               .toInt(),
           0);
  QVERIFY(duracion() < 600);
}

QTEST_MAIN(TstAcceso)
#include "tst_acceso.moc"
