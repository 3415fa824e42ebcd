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

// Exact comparison, letter case included: only these two names skip the check.
bool exento(const QString& permiso) {
  return permiso == QStringLiteral("FRrecuperaContraseña") ||
         permiso == QStringLiteral("FRregistroDeCliente");
}

// The check itself, inside the caller's retry: the level it finds is set, and a user without
// the permission is told.
ResultadoPermiso compruebaPermiso(const QString& permiso) {
  Sesion& s = sesion();
  ResultadoPermiso r;
  r.login = s.ingreso.gLogin;
  r.permiso = permiso;
  if (exento(permiso)) {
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

// The check's lookup goes without waiting for its answer, when the check makes one.
bool enviaPermiso(const QString& permiso) {
  if (exento(permiso)) return false;
  const Sesion& s = sesion();
  const auto sql = ComunesBD::PermisoDeFormularioSql(s.ingreso.gLogin, permiso, s.ingreso.red);
  if (!sql) return false;
  plat::BaseDeDatos::anticipaSinEsperar({*sql});
  return true;
}

// The window, when it can be made without loading it (creaSinCargar), builds itself while the
// permission's lookup travels; it loads (reads its data) and shows only once the answer
// grants it, and is dropped unseen otherwise.
ResultadoPermiso abre(const std::function<QDialog*()>& ventana,
                      const std::function<QWidget*()>& creaSinCargar, const QString& permiso) {
  ResultadoPermiso r;
  QPointer<QWidget> sinCargar;
  ConReintento(
      [&] {
        if (creaSinCargar && enviaPermiso(permiso)) sinCargar = creaSinCargar();
        r = compruebaPermiso(permiso);
        if (!r.concedido) return;
        QDialog* d = ventana ? ventana() : nullptr;
        if (d) plat::Ventanas::muestraModal(d);
      },
      Transaccion::Ninguna);
  // Refused, or the check never got through: what was built meanwhile never loaded.
  if (sinCargar) plat::Ventanas::descartaSinCargar(sinCargar);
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
  return abre(ventana, {}, permiso);
}

ResultadoPermiso AbreFormulario(const std::function<QDialog*()>& ventana,
                                const std::function<QWidget*()>& creaSinCargar,
                                const QString& permiso) {
  return abre(ventana, creaSinCargar, permiso);
}

ResultadoPermiso AbreFormulario(QDialog* ventana, const QString& permiso) {
  QPointer<QDialog> p(ventana);
  return AbreFormulario(std::function<QDialog*()>([p]() -> QDialog* { return p.data(); }), permiso);
}

ResultadoPermiso AbreFormulario(const QString& ventana, const QString& permiso) {
  return abre([ventana] { return Formularios::de(ventana); },
              [ventana] { return Formularios::creaSinCargar(ventana); }, permiso);
}

void MuestraFormulario(const QString& ventana) {
  if (QDialog* d = Formularios::de(ventana)) plat::Ventanas::muestraModal(d);
}

}  // namespace tv
