#include "waitlist/BuscarPacienteBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// A search that lists patients leaves an access row with what was searched, written by the
// search's own statement: "b" is the search (its rows in "orden"), the row is written when it
// found any. The first placeholders are the search's; the last two the network and the text.
plat::Filas Registrada(const QString& columnas, const QString& busqueda, const QString& orden,
                       QVariantList p, const QString& red, const QString& texto) {
  p << red << texto;
  return BaseDeDatos::consulta(
      QStringLiteral("WITH b AS MATERIALIZED (") + busqueda +
          QStringLiteral("), r AS MATERIALIZED (SELECT sp_registraacceso('BUSCA PACIENTES', ?, "
                         "NULL, ?, c.n) FROM (SELECT count(*)::integer AS n FROM b) c WHERE c.n "
                         "> 0) SELECT ") +
          columnas + QStringLiteral(" FROM b WHERE (SELECT count(*) FROM r) >= 0 ORDER BY ") +
          orden,
      p);
}

// The search's own order (its names, then their records). The search is asked only for the
// columns the window shows: it is taken into the statement, and a column not asked is not
// computed (the payment form's name, which the search by word does not show).
const QString kOrdenBusqueda = QStringLiteral("b.nombre_paciente, b.ficha_paciente");

const QString kColumnasBusqueda = QStringLiteral(
    "b.nombre_paciente, b.codigo_prevision, b.nombre_prevision, b.rut_paciente, b.vrut_paciente, "
    "b.fic_id, b.ficha_paciente, b.telefono1_paciente, b.telefono2_paciente, b.email_paciente, "
    "b.direccion_paciente");

}  // namespace

plat::Filas BuscarPacienteBD::PorPalabra(const QString& palabra, const QString& red) {
  return Registrada(
      QStringLiteral("b.nombre_paciente, b.codigo_prevision, b.rut_paciente, b.vrut_paciente, "
                     "b.fic_id, b.telefono1_paciente, b.telefono2_paciente, b.email_paciente, "
                     "b.direccion_paciente"),
      QStringLiteral("SELECT nombre_paciente, codigo_prevision, rut_paciente, vrut_paciente, "
                     "fic_id, ficha_paciente, telefono1_paciente, telefono2_paciente, "
                     "email_paciente, direccion_paciente FROM sp_buscapacientes(?, ?, 100)"),
      kOrdenBusqueda, {plat::PatronContiene(palabra), red}, red, palabra);
}

plat::Filas BuscarPacienteBD::PorApellidos(const QString& apellidos, const QString& red) {
  return Registrada(kColumnasBusqueda, QStringLiteral("SELECT * FROM sp_buscapacientes(?, ?, 120)"),
                    kOrdenBusqueda, {plat::PatronContiene(apellidos), red}, red, apellidos);
}

plat::Filas BuscarPacienteBD::PorRut(int rut, const QString& red) {
  return Registrada(QStringLiteral("b.*"),
                    QStringLiteral("SELECT * FROM vficha_paciente WHERE rut_paciente = ? AND "
                                   "rda_nombre = ?"),
                    QStringLiteral("b.nombre_paciente"), {rut, red}, red,
                    QStringLiteral("RUT ") + QString::number(rut));
}

}  // namespace tv
