/*
 * Exercises three helpers: the patient log, the count of patients on a payment form, and the
 * reading of a number at the start of a text. The two database tests create an account and connect
 * the program as that login, because the log line carries the login and the computer name from the
 * session. The patient is set through PacienteDeLaFicha and picked up by the next GrabaLogFicha,
 * so the order of those calls decides what each row says. The number test needs no database.
 */
#include <QDateTime>
#include <QtTest>

#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/db/Errores.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

class TstLogFicha : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void registraElPacienteDeLaFicha();
  void formaDePagoEnUso();
  void numeroInicial();
};

void TstLogFicha::registraElPacienteDeLaFicha() {
  BaseDePrueba base;
  // The logged records are of the user's own network.
  base.creaCuenta(QStringLiteral("medico@demo.cl"));
  base.sql(
      QStringLiteral("INSERT INTO ficha_paciente (ficha_paciente, rda_nombre) VALUES "
                     "(1234, 'Red de Prueba'), (77, 'Red de Prueba')"));
  base.conectaPrograma(QStringLiteral("medico@demo.cl"));
  tv::Sesion& s = tv::sesion();
  s.ingreso.gNombreComputador = QStringLiteral("box-1");
  // The stored time has no milliseconds, as the last check shows, so a row logged at 10:00:00.700
  // may read 10:00:00.000. Starting one second early keeps such a row inside the range.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);

  // No patient shown: record 0, the action, a blank, 0 and a hyphen.
  tv::GrabaLogFicha(QStringLiteral("ACCESO"));
  // The record window feeds the patient; whichever window logs, that patient is logged.
  tv::PacienteDeLaFicha() = {1234, QStringLiteral("12345678"), QStringLiteral("K")};
  tv::GrabaLogFicha(QStringLiteral("ELIMINA IMAGEN ID 7"));
  // The number arrives here as text with a decimal part, and the log must show 9876543, not
  // 9876543.0.
  tv::PacienteDeLaFicha() = {77, QStringLiteral("9876543.0"), QStringLiteral("3")};
  // The apostrophe must reach the table unchanged.
  tv::GrabaLogFicha(QStringLiteral("GRABA O'HIGGINS"));

  const QStringList esperado = {
      QStringLiteral("medico@demo.cl|box-1|0|ACCESO 0-"),
      QStringLiteral("medico@demo.cl|box-1|1234|ELIMINA IMAGEN ID 7 12345678-K"),
      QStringLiteral("medico@demo.cl|box-1|77|GRABA O'HIGGINS 9876543-3")};
  // OFFSET i with ORDER BY id takes the rows in the order they were logged, so row i answers to
  // call i.
  for (int i = 0; i < esperado.size(); ++i) {
    const QString fila =
        base.valor(QStringLiteral("SELECT concat_ws('|', login, nombre_computador, ficha_paciente, "
                                  "accion) FROM log_ficha_paciente ORDER BY id OFFSET ?"),
                   {i})
            .toString();
    QCOMPARE(fila, esperado[i]);
  }
  const QDateTime fecha =
      base.valor(QStringLiteral("SELECT max(fecha) FROM log_ficha_paciente")).toDateTime();
  QVERIFY(fecha >= antes && fecha <= QDateTime::currentDateTime());
  QCOMPARE(fecha.time().msec(), 0);
}

void TstLogFicha::formaDePagoEnUso() {
  BaseDePrueba base;
  base.creaCuenta(QStringLiteral("medico@demo.cl"));
  base.conectaPrograma(QStringLiteral("medico@demo.cl"));
  base.sql(
      QStringLiteral("INSERT INTO set_formasdepago (id, setfdp_login, setfdp_nombre) VALUES "
                     "(1, 'medico@demo.cl', 'FONASA'), (2, 'medico@demo.cl', 'ISAPRE'), "
                     "(70000, 'medico@demo.cl', 'PARTICULAR')"));
  // Form 2 is on two patients, form 70000 on one and form 1 on none. The patient with NULL must
  // not count for any of them.
  base.sql(QStringLiteral(
      "INSERT INTO ficha_paciente (codigo_prevision, rda_nombre) VALUES (2, 'Red de Prueba'), "
      "(2, 'Red de Prueba'), (70000, 'Red de Prueba'), (NULL, 'Red de Prueba')"));
  QCOMPARE(tv::FormaDePagoEnUso(QStringLiteral("set_formasdepago"), 1), 0);
  QCOMPARE(tv::FormaDePagoEnUso(QStringLiteral("set_formasdepago"), 2), 2);
  // An id past 16 bits is counted like any other.
  QCOMPARE(tv::FormaDePagoEnUso(QStringLiteral("set_formasdepago"), 70000), 1);
  // Naming another table is a programming error, reported by an exception and not by a count of 0.
  QVERIFY_THROWS_EXCEPTION(plat::ErrorPrograma,
                           tv::FormaDePagoEnUso(QStringLiteral("set_medicamentos"), 1));
}

void TstLogFicha::numeroInicial() {
  // Leading blanks and a sign are accepted and reading stops at the first character that doesn't
  // fit: " 12ab" gives 12 and "3.9" gives 3, without rounding. Text with no number at its start
  // gives 0, the same as an empty one.
  const QList<QPair<QString, qint64>> casos = {{QString(), 0},
                                               {QStringLiteral("12"), 12},
                                               {QStringLiteral(" 12ab"), 12},
                                               {QStringLiteral("ab12"), 0},
                                               {QStringLiteral("-5"), -5},
                                               {QStringLiteral("3.9"), 3}};
  for (const auto& [texto, n] : casos) QCOMPARE(tv::NumeroInicial(texto), n);
}

QTEST_MAIN(TstLogFicha)
#include "tst_logficha.moc"
