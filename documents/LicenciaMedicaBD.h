#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// One sick-leave certificate of a consultation, as the window saves it.
struct LicenciaMedica {
  qint64 ficha = 0;
  QDateTime consulta;  // the consultation's key: its date and time
  qint64 numero = 0;
  QDate emision;
  QDate desde;
  QDate hasta;
  qint64 dias = 0;
  QString motivo;
};

// What the sick-leave window sends: the certificates of a record and of one consultation,
// and their insert, change and delete.
class LicenciaMedicaBD {
 public:
  // The record's certificates of the network, newest consultation first.
  static plat::Filas Historial(qint64 ficha, const QString& red);
  // The certificates of one consultation.
  static plat::Filas DeConsulta(qint64 ficha, const QDateTime& consulta);
  static bool ConsultaGrabada(qint64 ficha, const QDateTime& consulta);
  static bool Existe(qint64 ficha, const QDateTime& consulta, qint64 numero);
  // The statements above, to be read ahead together.
  static plat::Sentencia HistorialSql(qint64 ficha, const QString& red);
  static plat::Sentencia DeConsultaSql(qint64 ficha, const QDateTime& consulta);
  static plat::Sentencia ConsultaGrabadaSql(qint64 ficha, const QDateTime& consulta);
  static plat::Sentencia ExisteSql(qint64 ficha, const QDateTime& consulta, qint64 numero);
  static void Inserta(const LicenciaMedica& l);
  static void Actualiza(const LicenciaMedica& l);
  // Answers how many rows went.
  static int Elimina(qint64 ficha, const QDateTime& consulta, qint64 numero);
};

}  // namespace tv
