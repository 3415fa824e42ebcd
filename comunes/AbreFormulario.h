#pragma once
#include <QDialog>
#include <QString>

#include <functional>

#include "platform/windows/Ventanas.h"

namespace tv {

// What one permission check found: the login and the permission name it looked up in
// vpermisosniveles (consultado false when the name opens without a lookup), the level it set
// and whether the user may open the window.
struct ResultadoPermiso {
  bool concedido = false;
  bool consultado = false;
  QString login;
  QString permiso;
  QString nivel;
  explicit operator bool() const { return concedido; }
};

// The one way a window opens another: the permission check of gLogin for the permission name
// in vpermisosniveles, the current level (gNivelUsuario) set from it, then the window shown
// modally; returns when it has closed, with what the check found. Without a permission row the user
// is told and nothing is shown ("SIN PERMISOS"). "FRrecuperaContraseña" and "FRregistroDeCliente"
// open without a check, at the level "PACIENTE". A database error runs the whole routine again
// after a good reconnection.
//
// The window loads only after the check, so its load step sees the level of its own
// permission row. A window that closes itself while loading is simply not shown.
ResultadoPermiso AbreFormulario(const std::function<QDialog*()>& ventana, const QString& permiso);
// The same for a window that can also be made without loading it (creaSinCargar: the window
// made and not loaded, nullptr when it already exists loaded): made while the check's lookup
// travels, so that it builds itself meanwhile; loaded and shown only when the check grants it,
// dropped unseen otherwise.
ResultadoPermiso AbreFormulario(const std::function<QDialog*()>& ventana,
                                const std::function<QWidget*()>& creaSinCargar,
                                const QString& permiso);

// The same for a window the caller already touched (to hand it data first).
ResultadoPermiso AbreFormulario(QDialog* ventana, const QString& permiso);

// By the window's name (see Formularios): a window that does not exist yet is checked and
// then not shown.
ResultadoPermiso AbreFormulario(const QString& ventana, const QString& permiso);

// The permission check of AbreFormulario alone, for a caller that must know before it writes
// anything: the level set from the permission row and a user without it told, the same way;
// no window is shown. Converts to true when the user may open it.
ResultadoPermiso TienePermiso(const QString& permiso);

// Every check made, with what it found, also goes to this listener while one is set (tests
// watch which permission a click looked up). An empty function removes it.
void EscuchaPermisos(std::function<void(const ResultadoPermiso&)> oyente);

// Shows the window registered under that name (see Formularios) modally, directly: no
// permission check and no change of the current level. Nothing happens when the program has
// no window of that name.
void MuestraFormulario(const QString& ventana);

// The refusal every window shows to a user without the right to it.
QString MensajeSinAutorizacion();

template <class T>
ResultadoPermiso AbreFormulario(const QString& permiso) {
  return AbreFormulario(
      std::function<QDialog*()>([] { return plat::Ventanas::de<T>(); }),
      std::function<QWidget*()>([] { return plat::Ventanas::creaSinCargar<T>(); }), permiso);
}

}  // namespace tv
