/*
 * Reads the day's summary over a separately named connection and returns the rows together with
 * their column names, so an empty day still yields headings.
 */
#include "waitlist/ResumenListaBD.h"

namespace tv {

using plat::BaseDeDatos;

ResumenListaBD::Resumen ResumenListaBD::ListaDeEsperaResumida(int centro, int profesional,
                                                              const QDate& dia) {
  const QString sql = QStringLiteral("SELECT * FROM sp_traelistadeesperaresumida(?, ?, ?)");
  QSqlDatabase db = BaseDeDatos::conexionExtra(QStringLiteral("FRlistaEspera_resumen"));
  return BaseDeDatos::consultaConColumnas(db, sql, {centro, profesional, dia});
}

}  // namespace tv
