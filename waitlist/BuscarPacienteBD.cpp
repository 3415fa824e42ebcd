#include "waitlist/BuscarPacienteBD.h"

#include <QStringList>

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

// A search by name, asked only for the columns its window shows: the search is taken into the
// statement, and a column not asked is not computed (the payment form's name, which the search
// by word does not show). Its rows in the search's own order: names, then their records.
plat::Filas PorNombre(QStringList columnas, int limite, const QString& texto, const QString& red) {
  const QString fuera = QStringLiteral("b.") + columnas.join(QStringLiteral(", b."));
  if (!columnas.contains(QStringLiteral("ficha_paciente")))
    columnas << QStringLiteral("ficha_paciente");
  return Registrada(fuera,
                    QStringLiteral("SELECT %1 FROM sp_buscapacientes(?, ?, %2)")
                        .arg(columnas.join(QStringLiteral(", ")))
                        .arg(limite),
                    QStringLiteral("b.nombre_paciente, b.ficha_paciente"),
                    {plat::PatronContiene(texto), red}, red, texto);
}

}  // namespace

plat::Filas BuscarPacienteBD::PorPalabra(const QString& palabra, const QString& red) {
  return PorNombre(
      {QStringLiteral("nombre_paciente"), QStringLiteral("codigo_prevision"),
       QStringLiteral("rut_paciente"), QStringLiteral("vrut_paciente"), QStringLiteral("fic_id"),
       QStringLiteral("telefono1_paciente"), QStringLiteral("telefono2_paciente"),
       QStringLiteral("email_paciente"), QStringLiteral("direccion_paciente")},
      100, palabra, red);
}

plat::Filas BuscarPacienteBD::PorApellidos(const QString& apellidos, const QString& red) {
  return PorNombre(
      {QStringLiteral("nombre_paciente"), QStringLiteral("codigo_prevision"),
       QStringLiteral("nombre_prevision"), QStringLiteral("rut_paciente"),
       QStringLiteral("vrut_paciente"), QStringLiteral("fic_id"), QStringLiteral("ficha_paciente"),
       QStringLiteral("telefono1_paciente"), QStringLiteral("telefono2_paciente"),
       QStringLiteral("email_paciente"), QStringLiteral("direccion_paciente")},
      120, apellidos, red);
}

plat::Filas BuscarPacienteBD::PorRut(int rut, const QString& red) {
  return Registrada(QStringLiteral("b.*"),
                    QStringLiteral("SELECT * FROM vficha_paciente WHERE rut_paciente = ? AND "
                                   "rda_nombre = ?"),
                    QStringLiteral("b.nombre_paciente"), {rut, red}, red,
                    QStringLiteral("RUT ") + QString::number(rut));
}

}  // namespace tv
