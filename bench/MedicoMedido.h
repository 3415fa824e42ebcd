/*
 * Finds with one query the account, role and centre a benchmark needs to act as a doctor of a
 * network, and answers an empty optional when nobody matches.
 */
#pragma once
// The doctor a network benchmark logs in as: the given login, else the network's first
// professional with a schedule.
#include <QString>

#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace bench {

struct MedicoMedido {
  int profesional = 0;
  QString login, rol;
  int usuId = 0, centro = 0;
};

inline std::optional<MedicoMedido> medicoDeLaRed(const QString& red, const QString& login) {
  // A null or empty login turns its condition off; a given one matches whatever its case. The
  // inner joins drop professionals with no account or no schedule in the network.
  const plat::Filas p = plat::BaseDeDatos::consulta(
      QStringLiteral(
          "SELECT p.codigo_profesional, u.login::text, u.rol, u.usu_id, h.codigo_centro "
          "FROM profesionales p JOIN usuarios u ON u.login = p.email_profesional::citext "
          "JOIN horario_profesionales h ON h.codigo_profesional = p.codigo_profesional "
          "JOIN centros_de_salud s ON s.codigo_centro = h.codigo_centro "
          "WHERE s.rda_nombre = CAST(? AS citext) AND (coalesce(CAST(? AS text), '') = '' OR "
          "u.login = CAST(? AS citext)) "
          "ORDER BY p.codigo_profesional LIMIT 1"),
      {red, login, login});
  if (p.vacia()) return std::nullopt;
  // Read by position: the SELECT list and these indexes must change together.
  return MedicoMedido{p.fila(0).value(0).toInt(), p.fila(0).value(1).toString(),
                      p.fila(0).value(2).toString(), p.fila(0).value(3).toInt(),
                      p.fila(0).value(4).toInt()};
}

}  // namespace bench
