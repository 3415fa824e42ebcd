#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the aliases dialog sends: each user's abbreviations, keyed by login and abbreviation.
class AliasBD {
 public:
  // The login's aliases (columns alias, texto) in abbreviation order.
  static plat::Filas Lista(const QString& login);
  // The text of one of the login's aliases; null when he has no such alias.
  static QVariant Texto(const QString& alias, const QString& login);
  // Adds the alias or replaces its text, in one statement, so two saves of the same
  // abbreviation never make two rows.
  static void Graba(const QString& login, const QString& alias, const QString& texto);
  static void Elimina(const QString& login, const QString& alias);
};

}  // namespace tv
