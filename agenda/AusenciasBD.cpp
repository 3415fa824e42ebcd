#include "agenda/AusenciasBD.h"

#include <QStringList>

namespace tv {

using plat::BaseDeDatos;

plat::Filas AusenciasBD::HorasParaAusencia(int centro, int profesional, const QDate& desde,
                                           const QDate& hasta, const QString& dia,
                                           const QString& tipo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM sp_traehorasmedicasparaausencia(?, ?, ?, ?, ?, ?)"),
      {centro, profesional, desde, hasta, dia, tipo});
}

namespace {

// A PostgreSQL array literal bound as one parameter; its elements are only ISO dates, "hh:mm"
// times and whole numbers, all written here from typed values.
QString arreglo(const QStringList& valores) {
  return QLatin1Char('{') + valores.join(QLatin1Char(',')) + QLatin1Char('}');
}

}  // namespace

int AusenciasBD::GrabaAusencias(int centro, int profesional, const QString& login, const QDate& hoy,
                                const QList<Hora>& horas) {
  QStringList fechas, hs, ids;
  for (const Hora& h : horas) {
    fechas << h.fecha.toString(Qt::ISODate);
    hs << h.hora.toString(QStringLiteral("HH:mm"));
    ids << QString::number(h.idReserva);
  }
  return BaseDeDatos::escalar(
             QStringLiteral("SELECT sp_grabaausencias(?, ?, ?, ?, CAST(? AS date[]), "
                            "CAST(? AS text[]), CAST(? AS integer[]))"),
             {centro, profesional, login, hoy, arreglo(fechas), arreglo(hs), arreglo(ids)})
      .toInt();
}

}  // namespace tv
