/*
 * Reads and changes the bookable hours of a professional at a centre through BaseDeDatos, with the
 * values bound to placeholders in the statement text. The lookups list professionals and centres,
 * either for one professional or for a network, and HorasDelDia reads a single day. The writers
 * call server functions and turn the single answer into an int or a Resultado, so a refusal comes
 * back as a value for the caller to report.
 */
#include "agenda/AgendaMedicaBD.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// Times travel as "hh:mm" text, which the server reads as a time of day.
QVariant hora(const QTime& t) {
  // Seconds are dropped, so 08:30:45 goes out as "08:30". An invalid time becomes a null string,
  // because empty text would make the CAST to time fail.
  return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm")))
                     : QVariant(QMetaType::fromType<QString>());
}

}  // namespace

plat::Filas AgendaMedicaBD::Profesional(int codigo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_profesional, codigo_profesional FROM profesionales "
                     "WHERE codigo_profesional = ?"),
      {codigo});
}

plat::Filas AgendaMedicaBD::ProfesionalesDeLaRed(const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_profesional, codigo_profesional FROM "
                     "vprofesionalesconhorarioycentro WHERE rda_nombre = ? "
                     "ORDER BY nombre_profesional"),
      {red});
}

plat::Filas AgendaMedicaBD::CentrosDelProfesional(int codigo) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_centro, codigo_centro FROM vcentrosyrdadelprofesional "
                     "WHERE codigo_profesional = ? ORDER BY nombre_centro ASC"),
      {codigo});
}

plat::Filas AgendaMedicaBD::CentrosDeLaRed(const QString& red) {
  // A centre is listed once however many professionals work there.
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT DISTINCT nombre_centro, codigo_centro FROM "
                     "vcentrosyrdadelprofesional WHERE rda_nombre = ? ORDER BY nombre_centro ASC"),
      {red});
}

plat::Filas AgendaMedicaBD::HorasDelDia(int centro, int profesional, const QDate& fecha) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT fecha_agenda, hora_medica, minutos_de_duracion, nombre_paciente, "
                     "id FROM sp_trae_horas_medicas(?, ?, ?)"),
      {centro, profesional, fecha});
}

// toInt turns a null answer into 0, which the caller reads as a start that already exists.
int AgendaMedicaBD::InsertaHora(int centro, int profesional, const QDate& fecha, const QTime& h,
                                int minutos, const QString& dia, const QString& login) {
  return BaseDeDatos::escalar(QStringLiteral("SELECT sp_inserta_una_hora2(?, ?, CAST(? AS date), "
                                             "CAST(? AS time), ?, ?, ?)"),
                              {centro, profesional, fecha, hora(h), minutos, dia, login})
      .toInt();
}

// Only the start can change: there is no parameter for date or length. A null answer becomes 0,
// that is NoExiste.
AgendaMedicaBD::Resultado AgendaMedicaBD::ActualizaHora(int id, const QTime& h,
                                                        const QString& login) {
  return static_cast<Resultado>(
      BaseDeDatos::escalar(QStringLiteral("SELECT sp_actualiza_una_hora2(?, CAST(? AS time), ?)"),
                           {id, hora(h), login})
          .toInt());
}

// Finds the hour by centre, professional, date and start instead of by id, so the caller must pass
// the start as stored, not one edited on screen.
AgendaMedicaBD::Resultado AgendaMedicaBD::EliminaHora(int centro, int profesional,
                                                      const QDate& fecha, const QTime& h) {
  return static_cast<Resultado>(
      BaseDeDatos::escalar(QStringLiteral("SELECT sp_elimina_una_hora(?, ?, CAST(? AS date), "
                                          "CAST(? AS time))"),
                           {centro, profesional, fecha, hora(h)})
          .toInt());
}

}  // namespace tv
