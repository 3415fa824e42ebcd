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
  // The login role the connection uses since "Entrar", with its password, kept in memory only
  // so that a reconnection logs in as the same user ("" = the settings file's login).
  QString rolBD;
  QString claveBD;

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
  bool reconexionSinConfirmar = false;  // reconnected, no statement has succeeded since
  int intentosUltimaConexion = 0;       // attempts the last connection took (for diagnosis)
  bool avisoAjustesMostrado = false;

  // Parameter rows, kept for the run and replaced by each reading.
  plat::Filas gRsParametrosSistema;
  plat::Filas gRsParametrosSintonia;
  plat::Filas gRsParametrosUsuario;

  // What the shared routines leave for their callers.
  plat::Filas gRsColores;  // the colour profile of the last window coloured
  // The patient the clinical record shows; the record window keeps it current, and the
  // record log reads it from here whichever window logs.
  struct PacienteFicha {
    QString idSistema;  // record number, as the record shows it ("" = none)
    QString rut;        // RUT number, as text
    QString vrut;       // check digit
  } gPacienteFicha;
  // Kept by the login for the run: the user's row, the network's centres and the shared lists.
  plat::Filas gRsUsuario;
  plat::Filas gRsCentros;
  plat::Filas gRsPrevisiones;
  plat::Filas gRsEspecialidades;
  plat::Filas gRsTiposDeSangre;

  // Which window handed a document to the printable sheet ("FRmenu" from the menu).
  QString gFormularioOrigenReceta;

  static Sesion& actual();
  // Back to the state of a program that has just started (tests).
  static void reinicia();
};

inline Sesion& sesion() { return Sesion::actual(); }

}  // namespace tv
