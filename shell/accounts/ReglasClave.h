#pragma once
#include <QString>

namespace tv {

// One rule for every password box: registration and change accept the same passwords, so an
// account made at registration can always change its password. Stored passwords are hashes,
// so the length is free up to a sane bound.
constexpr int kLargoMaximoClave = 64;

// A new password must not be empty.
inline bool ClaveAceptable(const QString& clave) {
  return !clave.isEmpty() && clave.size() <= kLargoMaximoClave;
}

}  // namespace tv
