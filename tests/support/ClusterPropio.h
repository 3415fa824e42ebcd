#pragma once
#include <QString>
#include <QTemporaryDir>

#include "platform/db/AjustesConexion.h"

namespace prueba {

// A PostgreSQL cluster of the test's own, which the test may stop and start again (to cut the
// program's connection) without disturbing the other tests.
class ClusterPropio {
 public:
  ClusterPropio();  // starts it with an empty database "prueba"
  ~ClusterPropio();
  void detiene();
  void inicia();
  // The test's own superuser (for the setup).
  plat::AjustesConexion ajustes() const;
  // A plain login of its own for the program (no superuser, owning nothing but what it
  // creates), which may create tables in "prueba".
  plat::AjustesConexion ajustesDelPrograma() const;

 private:
  void script(const QStringList& args);
  QString dir_;
  int puerto_ = 0;
};

}  // namespace prueba
