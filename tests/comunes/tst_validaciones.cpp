/*
 * Checks the RUT digit, the form of an e-mail address and the uniqueness of generated ids. The
 * executable has two roles: run normally it is the test, and run with TST_IDS_HIJO set it only
 * prints ids and ends. The test between processes starts its own executable four times in that
 * second role, then looks for repeats among the ids of the children and its own.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cstdio>

#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "tests/support/DialogosGuionados.h"

namespace {
// Shared by the child, which prints this many ids, and by the parent, which requires exactly this
// many lines from each child.
constexpr int kIdsPorHijo = 3000;
}

class TstValidaciones : public QObject {
  Q_OBJECT
 private slots:
  void digitoRut_data();
  void digitoRut();
  void rutProvisionalRecibeSuDigito();
  void email_data();
  void email();
  void idsUnicosEnUnProceso();
  void idsUnicosEntreProcesos();
};

void TstValidaciones::digitoRut_data() {
  QTest::addColumn<int>("rut");
  QTest::addColumn<QString>("digito");
  QTest::addColumn<bool>("valido");
  // By the modulus 11 rule, the digits of 12345678 from the right times 2, 3, 4, 5, 6, 7, 2, 3 add
  // up to 138; 138 mod 11 is 6, and 11 - 6 gives 5.
  QTest::newRow("ejemplo") << 12345678 << "5" << true;
  QTest::newRow("ejemplo otro digito") << 12345678 << "4" << false;
  QTest::newRow("ejemplo k") << 12345678 << "k" << false;
  // Here the sum is 3*2 + 1*3 + 1*3 = 12, the remainder 1, and 11 - 1 = 10 is written K. For
  // 10000004 the sum is 11, the remainder 0, and the result 11 is written 0.
  QTest::newRow("calcula K") << 10000013 << "K" << true;
  QTest::newRow("k minuscula") << 10000013 << "k" << true;
  QTest::newRow("K no es 0") << 10000013 << "0" << false;
  QTest::newRow("calcula 0") << 10000004 << "0" << true;
  QTest::newRow("0 no es K") << 10000004 << "K" << false;
  // Zero is refused as a RUT even though DigitoRut(0) does return "0".
  QTest::newRow("numero cero") << 0 << "0" << false;
  QTest::newRow("corto") << 1 << "9" << true;
  // One below the first provisional number, so the digit is still checked: the right one is 4, and
  // 2 is refused.
  QTest::newRow("justo bajo provisional") << 79999999 << "2" << false;
  QTest::newRow("digito vacio") << 12345678 << "" << false;
  QTest::newRow("dos digitos") << 12345678 << "55" << false;
  QTest::newRow("con espacio") << 12345678 << "5 " << false;
  QTest::newRow("letra") << 12345678 << "x" << false;
  QTest::newRow("negativo") << -12345678 << "5" << false;
}

void TstValidaciones::digitoRut() {
  QFETCH(int, rut);
  QFETCH(QString, digito);
  QFETCH(bool, valido);
  // ValidaDigitoRut can write into its second argument, so the typed text is kept to compare with
  // afterwards.
  const QString antes = digito;
  QCOMPARE(tv::ValidaDigitoRut(rut, digito), valido);
  QCOMPARE(digito, antes);  // below the provisional numbers the typed digit stays
}

void TstValidaciones::rutProvisionalRecibeSuDigito() {
  // Covers the first provisional number, 80000000, one inside the range and the highest of eight
  // figures. The "x" is a digit refused for ordinary numbers, so finding the calculated one
  // afterwards proves it was replaced.
  for (const qint32 rut : {80000000, 90000001, 99999999}) {
    QString digito = QStringLiteral("x");
    QVERIFY(tv::ValidaDigitoRut(rut, digito));
    QCOMPARE(digito, tv::DigitoRut(rut));
  }
  QCOMPARE(tv::DigitoRut(10000013), QStringLiteral("K"));
  QCOMPARE(tv::DigitoRut(0), QStringLiteral("0"));
}

void TstValidaciones::email_data() {
  QTest::addColumn<QString>("direccion");
  QTest::addColumn<bool>("valida");
  QTest::newRow("simple") << "medico@demo.cl" << true;
  QTest::newRow("puntos guiones antes") << "ana.maria-perez_2@clinica.cl" << true;
  QTest::newRow("mayusculas") << "Ana@Demo.CL" << true;
  // The part after the at sign is held to a narrow form: a second dot or a hyphen there is
  // refused, though both are accepted before it.
  QTest::newRow("dos puntos despues") << "ana@demo.co.cl" << false;
  QTest::newRow("guion despues") << "ana@mi-clinica.cl" << false;
  QTest::newRow("espacio") << "ana maria@demo.cl" << false;
  QTest::newRow("espacio final") << "ana@demo.cl " << false;
  // In a regular expression a plain $ also matches just before a final line break, so this case
  // keeps the end of the text strict.
  QTest::newRow("salto final") << "ana@demo.cl\n" << false;
  QTest::newRow("sin punto") << "ana@demo" << false;
  QTest::newRow("sin arroba") << "ana.demo.cl" << false;
  QTest::newRow("dos arrobas") << "a@b@demo.cl" << false;
  QTest::newRow("vacio") << "" << false;
  QTest::newRow("nada antes") << "@demo.cl" << false;
  QTest::newRow("no ascii") << "ñandú@demo.cl" << false;
  QTest::newRow("comilla") << "o'hara@demo.cl" << false;
}

void TstValidaciones::email() {
  QFETCH(QString, direccion);
  QFETCH(bool, valida);
  prueba::DialogosGuionados dialogos;
  QCOMPARE(tv::ValidaEmail(direccion), valida);
  // The answer must come through the result alone, with no message shown by the check itself.
  QVERIFY(dialogos.textos().isEmpty());
}

void TstValidaciones::idsUnicosEnUnProceso() {
  // An id has 31 digits: 8 of date, 6 more, a fixed 0 and 16 more. \A and \z tie the match to the
  // whole text.
  static const QRegularExpression forma(QStringLiteral("\\A[0-9]{8}[0-9]{6}0[0-9]{16}\\z"));
  QSet<QString> vistos;
  for (int i = 0; i < 20000; ++i) {
    const QString id = tv::GeneraIdUnico();
    QVERIFY2(forma.match(id).hasMatch(), qPrintable(id));
    QVERIFY2(!vistos.contains(id), qPrintable(id));
    vistos.insert(id);
  }
  // Date first, as the day-month-year text without separators.
  QVERIFY(
      tv::GeneraIdUnico().startsWith(QDate::currentDate().toString(QStringLiteral("ddMMyyyy"))));
}

void TstValidaciones::idsUnicosEntreProcesos() {
  // Several copies of the program started at the same moment (as workstations would) and
  // this one: no id twice, and no two runs starting with the same id.
  QList<QProcess*> hijos;
  for (int i = 0; i < 4; ++i) {
    // Owned by the test object, so an early return from a failed check doesn't leak the process.
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this variable the child would run the whole test again and start children of its
    // own.
    env.insert(QStringLiteral("TST_IDS_HIJO"), QStringLiteral("1"));
    p->setProcessEnvironment(env);
    hijos << p;
  }
  // Started in a loop of their own, before any wait, so that the four runs overlap; waiting inside
  // this loop would run them one after another.
  for (QProcess* p : hijos) p->start(QCoreApplication::applicationFilePath(), QStringList());
  QSet<QString> vistos;
  QSet<QString> primeros;
  for (QProcess* p : hijos) {
    QVERIFY(p->waitForFinished(30000));
    // The last line break would otherwise leave an empty entry, making 3001 instead of 3000.
    const QStringList ids = QString::fromLatin1(p->readAllStandardOutput())
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(ids.size(), kIdsPorHijo);
    // Drops the first 14 digits, so that two runs whose ids differ only there still count as
    // starting alike.
    primeros.insert(ids.first().mid(14));
    for (const QString& id : ids) {
      QVERIFY2(!vistos.contains(id), qPrintable(id));
      vistos.insert(id);
    }
  }
  QCOMPARE(primeros.size(), hijos.size());
  for (int i = 0; i < 1000; ++i) QVERIFY(!vistos.contains(tv::GeneraIdUnico()));
}

int main(int argc, char** argv) {
  // Decided before any test machinery starts, since the parent takes every line of standard output
  // as an id. The child needs no windows, so a QCoreApplication is enough.
  if (qEnvironmentVariableIsSet("TST_IDS_HIJO")) {
    QCoreApplication app(argc, argv);
    for (int i = 0; i < kIdsPorHijo; ++i) std::printf("%s\n", qPrintable(tv::GeneraIdUnico()));
    return 0;
  }
  QApplication app(argc, argv);
  TstValidaciones t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_validaciones.moc"
