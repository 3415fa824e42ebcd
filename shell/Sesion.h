#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Program-wide values of the run: the login state, the connection state and the parameter
// rows every window reads. One instance, Sesion::actual().
struct Sesion {
  // Login state.
  QString gLogin;
  QString gNivelUsuario;
  QString gNombreComputador;
  int gZoom = 100;
  // The rest of the login state (network, chosen centre, the user and his professional),
  // written by the login and read by every window.
  QString red;
  QString centroNombre;
  QString centroCodigo;
  QString usuId;
  QString codigoProfesional;
  QString rut;

  // Working folder and file-server settings, refreshed at every activation of the main window.
  QString gRutaTemporal;
  QString gServidorFTP;
  QString gUsuarioFTP;
  QString gClaveFTP;

  // Connection state: "" while connecting or after three failed attempts, "OK", "OUT" while
  // an error is being handled.
  QString gEstadoConexion;
  QString gNumeroError;
  qint16 gIntentosReconexion = 0;
  int intentosUltimaConexion = 0;  // attempts the last connection took (for diagnosis)
  bool avisoAjustesMostrado = false;

  // Parameter rows, kept for the run and replaced by each reading.
  plat::Filas gRsParametrosSistema;
  plat::Filas gRsParametrosSintonia;
  plat::Filas gRsParametrosUsuario;
  // Specialities (column esp_nombre, in name order), read at login.
  plat::Filas gRsEspecialidades;

  static Sesion& actual();
  // Back to the state of a program that has just started (tests).
  static void reinicia();
};

inline Sesion& sesion() { return Sesion::actual(); }

}  // namespace tv
