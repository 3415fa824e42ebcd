// What the server itself lets each login do: the public login of the settings file, a user's
// own login role, and the account changes one user may not make for another.
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"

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
};

void TstAcceso::publicoSoloAntesDeEntrar_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<bool>("permitido");
  QTest::newRow("red") << "SELECT 1 FROM redes_de_atencion WHERE rda_nombre = 'Red Demo'" << true;
  QTest::newRow("rol del login") << "SELECT tv_rol_de_login('medico@demo.cl', 'Red Demo') WHERE "
                                    "tv_rol_de_login('medico@demo.cl', 'Red Demo') IS NOT NULL"
                                 << true;
  QTest::newRow("parámetros") << "SELECT par_ruta_home FROM vparametros_sistema" << true;
  QTest::newRow("clave FTP oculta")
      << "SELECT 1 FROM vparametros_sistema WHERE par_pass_ftp = 'secreta'" << false;
  QTest::newRow("usuarios") << "SELECT 1 FROM usuarios" << false;
  QTest::newRow("vusuarios") << "SELECT 1 FROM vusuarios" << false;
  QTest::newRow("pacientes") << "SELECT 1 FROM ficha_paciente" << false;
  QTest::newRow("tabla de parámetros") << "SELECT 1 FROM parametros_sistema" << false;
  QTest::newRow("log") << "DELETE FROM log_ficha_paciente" << false;
  QTest::newRow("cambia clave") << "UPDATE usuarios SET clave = 'x' WHERE login = 'medico@demo.cl'"
                                << false;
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
  const QString ajeno =
      comoRol(base, medico,
              QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = 'secretaria@demo.cl'"),
              {verificador});
  QVERIFY2(ajeno.contains(QStringLiteral("No estás autorizado")), qPrintable(ajeno));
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

QTEST_MAIN(TstAcceso)
#include "tst_acceso.moc"
