#include "comunes/AbreFormulario.h"

#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/Formularios.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {

QString MensajeSinAutorizacion() {
  return QStringLiteral(
      "No tiene autorización para ver esta información, contácte a su administrador");
}

namespace {

// The check itself, inside the caller's retry: the level it finds is set, and a user without
// the permission is told.
bool compruebaPermiso(const QString& permiso) {
  Sesion& s = sesion();
  // Exact comparison, letter case included: only these two names skip the check.
  if (permiso == QStringLiteral("FRrecuperaContraseña") ||
      permiso == QStringLiteral("FRregistroDeCliente")) {
    s.gNivelUsuario = nivel::kPaciente;
    return true;
  }
  s.gRsPermisos = ComunesBD::PermisoDeFormulario(s.gLogin, permiso);
  if (s.gRsPermisos.vacia()) {
    s.gNivelUsuario = nivel::kSinPermisos;
    plat::Dialogos::mensaje(MensajeSinAutorizacion(), QMessageBox::Ok, QMessageBox::Information);
    return false;
  }
  s.gNivelUsuario = s.gRsPermisos.texto(QStringLiteral("nombre_nivel"));
  return true;
}

}  // namespace

bool TienePermiso(const QString& permiso) {
  bool si = false;
  ConReintento([&] { si = compruebaPermiso(permiso); }, Transaccion::Ninguna);
  return si;
}

void AbreFormulario(const std::function<QDialog*()>& ventana, const QString& permiso) {
  ConReintento(
      [&] {
        if (!compruebaPermiso(permiso)) return;
        QDialog* d = ventana ? ventana() : nullptr;
        if (d) plat::Ventanas::muestraModal(d);
      },
      Transaccion::Ninguna);
}

void AbreFormulario(QDialog* ventana, const QString& permiso) {
  QPointer<QDialog> p(ventana);
  AbreFormulario(std::function<QDialog*()>([p]() -> QDialog* { return p.data(); }), permiso);
}

void AbreFormulario(const QString& ventana, const QString& permiso) {
  AbreFormulario(std::function<QDialog*()>([ventana] { return Formularios::de(ventana); }),
                 permiso);
}

void MuestraFormulario(const QString& ventana) {
  if (QDialog* d = Formularios::de(ventana)) plat::Ventanas::muestraModal(d);
}

}  // namespace tv
