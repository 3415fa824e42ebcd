/*
 * Searches professionals by part of their name, ignoring case, within one care network. The join
 * on RUT gives a row per matching login, while EXISTS tests the network without multiplying rows
 * as a join could.
 */
#include "agenda/BuscaProfesionalesBD.h"

#include "platform/db/PatronLike.h"

namespace tv {

plat::Filas BuscaProfesionalesBD::PorNombre(const QString& texto, const QString& red) {
  // The stored password is never read: the window has no use for it.
  return plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT p.codigo_profesional, p.nombre_profesional, p.rut_profesional, "
                     "p.vrut_profesional, p.email_profesional, u.login "
                     "FROM profesionales p JOIN usuarios u ON u.rut = p.rut_profesional "
                     "WHERE p.nombre_profesional ILIKE ? AND EXISTS (SELECT 1 FROM "
                     "redes_de_atencion_usuario r WHERE r.login = u.login AND r.rda_nombre = ?) "
                     "ORDER BY p.nombre_profesional ASC, u.login"),
      {plat::PatronContiene(texto), red});
}

}  // namespace tv
