#include "comunes/Validaciones.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/dialogs/Dialogos.h"

namespace tv {

QString DigitoRut(qint32 rut) {
  qint64 numero = rut < 0 ? -qint64(rut) : rut;
  int suma = 0;
  int peso = 2;
  while (numero != 0) {
    suma += int(numero % 10) * peso;
    numero /= 10;
    if (++peso == 8) peso = 2;
  }
  const int digito = 11 - suma % 11;
  if (digito == 10) return QStringLiteral("K");
  if (digito == 11) return QStringLiteral("0");
  return QString::number(digito);
}

bool ValidaDigitoRut(qint32 rut, QString& digito) {
  // 0 has a check digit ("0") but is nobody's RUT: no patient may be stored under it.
  if (rut <= 0) return false;
  const QString calculado = DigitoRut(rut);
  if (rut >= 80000000) {
    digito = calculado;
    return true;
  }
  return digito.toUpper() == calculado;
}

bool ValidaEmail(const QString& direccion) {
  // ASCII letters and digits spelled out, not "\w", which in Qt takes accented letters too;
  // \A and \z so that a final line break does not pass.
  static const QRegularExpression patron(
      QStringLiteral("\\A[A-Za-z0-9_.-]+@[A-Za-z0-9_]+\\.[A-Za-z0-9_]+\\z"));
  if (!patron.isValid()) {
    plat::Dialogos::mensaje(patron.errorString(), QMessageBox::Ok, QMessageBox::Critical);
    return false;
  }
  return patron.match(direccion).hasMatch();
}

QString GeneraIdUnico() {
  static QString ultimo;
  QString id;
  do {
    // A "0" and 16 random digits: every id has the 31 digits of the ids that already name
    // files on the store, so old and new names keep one shape.
    const quint64 azar = QRandomGenerator::system()->generate64() % 10000000000000000ULL;
    id = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmmss")) +
         QStringLiteral("0%1").arg(azar, 16, 10, QLatin1Char('0'));
  } while (id == ultimo);  // never twice in a row, even by a one-in-10^16 draw
  ultimo = id;
  return id;
}

}  // namespace tv
