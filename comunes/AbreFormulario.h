#pragma once
#include <QDialog>
#include <QString>

#include <functional>

#include "platform/windows/Ventanas.h"

namespace tv {

// The one way a window opens another: the permission check of gLogin for the permission name
// in vpermisosniveles, the current level (gNivelUsuario) set from it, then the window shown
// modally; returns when it has closed. Without a permission row the user is told and nothing
// is shown ("SIN PERMISOS"). "FRrecuperaContraseña" and "FRregistroDeCliente" open without a
// check, at the level "PACIENTE". A database error runs the whole routine again after a good
// reconnection.
//
// The window is touched only after the check, so its load step sees the level of its own
// permission row. A window that closes itself while loading is simply not shown.
void AbreFormulario(const std::function<QDialog*()>& ventana, const QString& permiso);

// The same for a window the caller already touched (to hand it data first).
void AbreFormulario(QDialog* ventana, const QString& permiso);

// By the window's name (see Formularios): a window that does not exist yet is checked and
// then not shown.
void AbreFormulario(const QString& ventana, const QString& permiso);

// The permission check of AbreFormulario alone, for a caller that must know before it writes
// anything: the level set from the permission row and a user without it told, the same way;
// no window is shown. True when the user may open it.
bool TienePermiso(const QString& permiso);

// Shows the window registered under that name (see Formularios) modally, directly: no
// permission check and no change of the current level. Nothing happens when the program has
// no window of that name.
void MuestraFormulario(const QString& ventana);

// The refusal every window shows to a user without the right to it.
QString MensajeSinAutorizacion();

template <class T>
void AbreFormulario(const QString& permiso) {
  AbreFormulario(std::function<QDialog*()>([] { return plat::Ventanas::de<T>(); }), permiso);
}

}  // namespace tv
