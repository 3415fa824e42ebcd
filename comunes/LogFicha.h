#pragma once
#include <QString>

#include "comunes/Sesion.h"

namespace tv {

// The patient the clinical record shows right now. The record window writes it whenever it
// shows (or clears) a patient; the record log reads it, whichever window logs.
inline Sesion::PacienteFicha& PacienteDeLaFicha() { return sesion().gPacienteFicha; }

// One row of the record log through sp_grabalog_ficha_paciente: the login, now, this
// workstation, the record number (0 with no patient) and the action followed by a blank and
// the patient's RUT ("ACCESO 12345678-5"; "ACCESO 0-" with no patient). Errors go to the
// caller.
void GrabaLogFicha(const QString& accion);

// How many patient records use a payment form (an id of set_formasdepago). The only table it
// knows is "set_formasdepago"; any other name is a program error. Errors go to the caller.
qint64 FormaDePagoEnUso(const QString& tabla, qint64 id);

}  // namespace tv
