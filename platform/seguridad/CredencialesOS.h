#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace plat {

// One request to the credential store, answered once through `terminado`; it deletes itself
// after answering.
class TrabajoCredenciales : public QObject {
  Q_OBJECT
 public:
  virtual void inicia() = 0;
 signals:
  void terminado(bool ok, const QString& secreto);
};

// The operating system's credential store (Secret Service / KWallet through QtKeychain),
// where a remembered password lives instead of a file. Calls wait for the store a few seconds;
// a store that is not available, refuses or is slower (a prompt left unanswered) answers
// failure and the caller goes on without it. A request still running then is left to end on
// its own and never destroyed before; a password it writes late is removed again, so that a
// slow store leaves it unremembered.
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

  enum class Operacion { Guarda, Lee, Borra };
  using Trabajo = TrabajoCredenciales;
  using Fabrica =
      std::function<Trabajo*(Operacion op, const QString& clave, const QString& secreto)>;
  // Tests put requests of their own (a slow store) in place of the desktop's, and a shorter
  // wait; an empty Fabrica and 0 restore the real ones.
  static void setFabrica(Fabrica f);
  static void setEspera(int milisegundos);
};

}  // namespace plat
