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

std::function<void(const ResultadoPermiso&)>& oyente() {
  static std::function<void(const ResultadoPermiso&)> o;
  return o;
}

// The check itself, inside the caller's retry: the level it finds is set, and a user without
// the permission is told.
ResultadoPermiso compruebaPermiso(const QString& permiso) {
  Sesion& s = sesion();
  ResultadoPermiso r;
  r.login = s.ingreso.gLogin;
  r.permiso = permiso;
  // Exact comparison, letter case included: only these two names skip the check.
  if (permiso == QStringLiteral("FRrecuperaContraseña") ||
      permiso == QStringLiteral("FRregistroDeCliente")) {
    r.concedido = true;
    r.nivel = nivel::kPaciente;
  } else {
    r.consultado = true;
    const plat::Filas fila =
        ComunesBD::PermisoDeFormulario(s.ingreso.gLogin, permiso, s.ingreso.red);
    r.concedido = !fila.vacia();
    r.nivel = r.concedido ? fila.texto(QStringLiteral("nombre_nivel")) : nivel::kSinPermisos;
  }
  s.ingreso.gNivelUsuario = r.nivel;
  if (oyente()) oyente()(r);
  if (!r.concedido)
    plat::Dialogos::mensaje(MensajeSinAutorizacion(), QMessageBox::Ok, QMessageBox::Information);
  return r;
}

}  // namespace

void EscuchaPermisos(std::function<void(const ResultadoPermiso&)> o) { oyente() = std::move(o); }

ResultadoPermiso TienePermiso(const QString& permiso) {
  ResultadoPermiso r;
  ConReintento([&] { r = compruebaPermiso(permiso); }, Transaccion::Ninguna);
  return r;
}

ResultadoPermiso AbreFormulario(const std::function<QDialog*()>& ventana, const QString& permiso) {
  ResultadoPermiso r;
  ConReintento(
      [&] {
        r = compruebaPermiso(permiso);
        if (!r.concedido) return;
        QDialog* d = ventana ? ventana() : nullptr;
        if (d) plat::Ventanas::muestraModal(d);
      },
      Transaccion::Ninguna);
  return r;
}

ResultadoPermiso AbreFormulario(QDialog* ventana, const QString& permiso) {
  QPointer<QDialog> p(ventana);
  return AbreFormulario(std::function<QDialog*()>([p]() -> QDialog* { return p.data(); }), permiso);
}

ResultadoPermiso AbreFormulario(const QString& ventana, const QString& permiso) {
  return AbreFormulario(std::function<QDialog*()>([ventana] { return Formularios::de(ventana); }),
                        permiso);
}

void MuestraFormulario(const QString& ventana) {
  if (QDialog* d = Formularios::de(ventana)) plat::Ventanas::muestraModal(d);
}

}  // namespace tv
