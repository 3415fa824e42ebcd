#pragma once
#include <QList>
#include <QVariantList>

#include "comunes/AbreFormulario.h"

namespace prueba {

// Records every permission check made while it lives, with what each found: which permission
// row a click looked up, refusals included.
class PermisosObservados {
 public:
  PermisosObservados() {
    tv::EscuchaPermisos([this](const tv::ResultadoPermiso& r) { vistos_ << r; });
  }
  ~PermisosObservados() { tv::EscuchaPermisos({}); }
  PermisosObservados(const PermisosObservados&) = delete;
  PermisosObservados& operator=(const PermisosObservados&) = delete;

  const QList<tv::ResultadoPermiso>& vistos() const { return vistos_; }
  // Login and permission name of the last lookup in vpermisosniveles; empty when none.
  QVariantList ultimaConsulta() const {
    for (auto it = vistos_.crbegin(); it != vistos_.crend(); ++it)
      if (it->consultado) return {it->login, it->permiso};
    return {};
  }
  void limpia() { vistos_.clear(); }

 private:
  QList<tv::ResultadoPermiso> vistos_;
};

}  // namespace prueba
