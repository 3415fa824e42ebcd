// The first install of the schema, as scripts/run and the test script make it: a new database
// owned by the schema's role, migrated by tervalon-admin acting as that role. It prints no
// warning of privileges that could not be granted or revoked, and still prints the server's
// other messages.
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "platform/db/Migrador.h"
#include "tests/support/BaseDePrueba.h"

#include <unistd.h>

#include <cstdio>

using prueba::BaseDePrueba;

class TstMigracionSinAvisos : public QObject {
  Q_OBJECT
 private slots:
  void instalacionNuevaSinAvisosDePrivilegios();
  void otrosAvisosDelServidorSeMuestran();
};

void TstMigracionSinAvisos::instalacionNuevaSinAvisosDePrivilegios() {
  BaseDePrueba base(BaseDePrueba::Plantilla::Vacia);
  base.sql(QStringLiteral("ALTER DATABASE \"%1\" OWNER TO tervalon_esquema").arg(base.nombre()));
  const QString config = base.escribeAjustesDelPrograma();
  QProcess p;
  p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/tervalon-admin"),
          {QStringLiteral("--config"), config, QStringLiteral("--usuario"),
           BaseDePrueba::ajustesServidor().usuario, QStringLiteral("migrate")});
  QVERIFY(p.waitForFinished(180000));
  const QString errores = QString::fromUtf8(p.readAllStandardError());
  QVERIFY2(p.exitCode() == 0, qPrintable(errores));
  QVERIFY2(!errores.contains(QStringLiteral("no privileges")), qPrintable(errores));
  QVERIFY2(!errores.contains(QStringLiteral("WARNING")), qPrintable(errores));
  // The schema is there, owned by its role, with the users' rights on it.
  QCOMPARE(base.valor(QStringLiteral("SELECT pg_get_userbyid(relowner) FROM pg_class "
                                     "WHERE relname = 'permisos'"))
               .toString(),
           QStringLiteral("tervalon_esquema"));
  QVERIFY(base.valor(QStringLiteral("SELECT has_table_privilege('tv_usuarios', 'permisos', "
                                    "'SELECT')"))
              .toBool());
  QVERIFY(!base.valor(QStringLiteral("SELECT has_function_privilege('tv_usuarios', "
                                     "'sp_restablececlave(text, text)', 'EXECUTE')"))
               .toBool());
}

// A REVOKE that changes nothing on another role's function is not shown; a warning of another
// kind, raised by a schema file, still reaches the installer's screen.
void TstMigracionSinAvisos::otrosAvisosDelServidorSeMuestran() {
  BaseDePrueba base(BaseDePrueba::Plantilla::Vacia);
  QSqlDatabase db = plat::BaseDeDatos::abreConexion(QStringLiteral("avisos"), base.ajustes());
  const QList<plat::Migrador::Migracion> archivos = {
      {1, QStringLiteral("ajena"),
       QStringLiteral("CREATE FUNCTION f_ajena() RETURNS int LANGUAGE sql AS 'SELECT 1'; "
                      "SET ROLE tervalon_esquema; "
                      "REVOKE ALL ON FUNCTION f_ajena() FROM PUBLIC; "
                      "RESET ROLE;")},
      {2, QStringLiteral("aviso"),
       QStringLiteral("DO $$ BEGIN RAISE WARNING 'aviso propio de la prueba'; END $$;")}};
  // Captures what libpq writes to the standard error while the files run.
  QTemporaryFile salida;
  QVERIFY(salida.open());
  fflush(stderr);
  const int copia = dup(2);
  dup2(salida.handle(), 2);
  const auto r = plat::Migrador::aplica(db, archivos);
  fflush(stderr);
  dup2(copia, 2);
  close(copia);
  QVERIFY2(r.ok, qPrintable(r.error));
  salida.seek(0);
  const QString texto = QString::fromUtf8(salida.readAll());
  QVERIFY2(texto.contains(QStringLiteral("aviso propio de la prueba")), qPrintable(texto));
  QVERIFY2(!texto.contains(QStringLiteral("no privileges")), qPrintable(texto));
}

QTEST_MAIN(TstMigracionSinAvisos)
#include "tst_migracionsinavisos.moc"
