#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// One exam of an order: the slot it stood on and its nine catalogue values (type, group,
// order, line, code, name, note, vouchers, value), as the sheet holds them.
struct LineaOrdenExamenes {
  int correlativo = 0;
  QStringList catalogo;
};

struct OrdenExamenes {
  QDateTime fecha;
  qint64 ficha = 0;
  QList<LineaOrdenExamenes> lineas;
};

// What the coded exam order window sends: the catalogue by type and group, the patient's
// orders, and the save and delete of one.
class ExamenesVarescoBD {
 public:
  static plat::Sentencia TiposExamenSql();
  static plat::Filas TiposExamen();
  static plat::Filas GruposVaresco(const QString& tipo);
  // The catalogue of a type (all its groups), through sp_traeexamenesvaresco.
  static plat::Filas ExamenesDeTipo(const QString& tipo);
  // The catalogue of a type and, when given, one group.
  static plat::Filas ExamenesDeGrupo(const QString& tipo, const QString& grupo);
  // The patient's orders (record, date, number), newest first.
  static plat::Sentencia HistorialOrdenesSql(qint64 ficha);
  static plat::Filas HistorialOrdenes(qint64 ficha);
  // The lines of one order of the patient.
  static plat::Filas LineasOrden(qint64 numero, qint64 ficha, const QDateTime& fecha);
  // Takes the login's next order number and stores the lines under it, on the given
  // connection (the shared one by default) and inside its transaction; answers the number.
  static int GrabaOrden(const OrdenExamenes& orden, const QString& login,
                        QSqlDatabase db = QSqlDatabase());
  // Deletes the lines of that order of the patient; answers how many went.
  static int EliminaOrden(qint64 numero, qint64 ficha, const QDateTime& fecha);
};

}  // namespace tv
