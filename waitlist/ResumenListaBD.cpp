#include "waitlist/ResumenListaBD.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tv {

using plat::BaseDeDatos;

ResumenListaBD::Resumen ResumenListaBD::ListaDeEsperaResumida(int centro, int profesional,
                                                              const QDate& dia) {
  const QString sql = QStringLiteral("SELECT * FROM sp_traelistadeesperaresumida(?, ?, ?)");
  QSqlDatabase db = BaseDeDatos::conexionExtra(QStringLiteral("FRlistaEspera_resumen"));
  // Read by hand so the column names come back also when the day has no reservation.
  QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, {centro, profesional, dia});
  Resumen r;
  const QSqlRecord cabecera = q.record();
  for (int i = 0; i < cabecera.count(); ++i) r.columnas << cabecera.fieldName(i);
  std::vector<QSqlRecord> filas;
  while (q.next()) filas.push_back(q.record());
  r.filas = plat::Filas(std::move(filas));
  return r;
}

}  // namespace tv
