#pragma once
#include <QString>

#include <functional>
#include <optional>

namespace plat {

// The operating system's credential store (Secret Service / KWallet through QtKeychain),
// where a remembered password lives instead of a file. Calls wait for the store; a store
// that is not available answers failure and the caller goes on without it.
class CredencialesOS {
 public:
  struct Almacen {
    std::function<bool(const QString& clave, const QString& secreto)> guarda;
    std::function<std::optional<QString>(const QString& clave)> lee;
    std::function<bool(const QString& clave)> borra;
  };
  static bool guarda(const QString& clave, const QString& secreto);
  static std::optional<QString> lee(const QString& clave);
  static bool borra(const QString& clave);
  // Tests use a store of their own; pass an empty Almacen to restore the real one.
  static void setAlmacen(Almacen a);
};

}  // namespace plat
