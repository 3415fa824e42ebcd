/*
 * Replaces the credential store behind plat::CredencialesOS with three lambdas over one static
 * hash, so whatever a test saves lasts until the process ends or the key is removed.
 */
#pragma once
#include <QHash>
#include <QString>

#include <optional>

#include "platform/seguridad/CredencialesOS.h"

namespace prueba {

// An in-memory credential store in place of the desktop's.
inline QHash<QString, QString>& almacenDePrueba() {
  static QHash<QString, QString> a;
  return a;
}

inline void instalaAlmacenDePrueba() {
  plat::CredencialesOS::setAlmacen(
      {[](const QString& k, const QString& v) {
         almacenDePrueba()[k] = v;
         return true;
       },
       [](const QString& k) -> std::optional<QString> {
         // An absent key gives nullopt, distinct from a stored empty text.
         if (!almacenDePrueba().contains(k)) return std::nullopt;
         return almacenDePrueba().value(k);
       },
       [](const QString& k) { return almacenDePrueba().remove(k) > 0; }});
}

}  // namespace prueba
