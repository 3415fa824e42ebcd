#pragma once

#include <QDate>
#include <QMap>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Program-wide values of the run, grouped by what they describe: who is logged in, the state
// of the connection, the parameter rows every window reads and the lists kept for the run.
// One instance, Sesion::actual().
struct Sesion {
  // Who is working, where, and as which database role.
  struct Ingreso {
    QString gLogin;
    QString gNivelUsuario;
    QString gNombreComputador;
    int gZoom = 100;
    QString red;
    QString centroNombre;
    QString centroCodigo;
    QString usuId;
    QString codigoProfesional;
    QString rut;
    // The login role the connection uses since "Entrar", with its password, kept in memory
    // only so that a reconnection logs in as the same user ("" = the settings file's login).
    QString rolBD;
    QString claveBD;
  } ingreso;

  // Connection state: "" while connecting or after three failed attempts, "OK", "OUT" while
  // an error is being handled.
  struct EstadoConexion {
    QString gEstadoConexion;
    QString gNumeroError;
    qint16 gIntentosReconexion = 0;
    bool reconexionSinConfirmar = false;  // reconnected, no statement has succeeded since
    int intentosUltimaConexion = 0;       // attempts the last connection took (for diagnosis)
    bool avisoAjustesMostrado = false;
  } conexion;

  // Parameter rows, kept for the run and replaced by each reading, with the working folder
  // refreshed at every activation of the main window; the file store is the entered network's
  // own, set at "Entrar".
  struct Parametros {
    plat::Filas gRsParametrosSistema;
    plat::Filas gRsParametrosSintonia;
    plat::Filas gRsParametrosUsuario;
    QString gRutaTemporal;
    QString gServidorFTP;
    QString gUsuarioFTP;
    QString gClaveFTP;
    plat::Filas gRsColores;  // the colour profile last read
  } parametros;

  // Kept by the login for the run: the user's row, the network's centres and the shared lists.
  struct Catalogos {
    plat::Filas gRsUsuario;
    plat::Filas gRsCentros;
    plat::Filas gRsPrevisiones;
    plat::Filas gRsEspecialidades;
    plat::Filas gRsTiposDeSangre;
    // The services and the reservation states (read-only code tables), read by the first list.
    plat::Filas gRsPrestaciones, gRsEstadosListaEspera;
    // Other read-only rows the record keeps by name, and the server, login and network they
    // were read under (another of them starts the map afresh).
    QMap<QString, plat::Filas> guardados;
    QString guardadosDe;
  } catalogos;

  // The patient the clinical record shows; the record window keeps it current, and the
  // record log reads it from here whichever window logs.
  struct PacienteFicha {
    qint64 ficha = 0;  // record number (0 = none)
    QString rut;       // RUT number, as text
    QString vrut;      // check digit
  } gPacienteFicha;

  // The reservation the waiting list's last row action worked on: its grid row, its id and its
  // hour, and the row the vital-signs window reads. Other windows read them after the list
  // wrote them.
  struct ReservaSeleccionada {
    int gFilaListaEspera = 0;
    int gIdListaEspera = 0;  // lista_de_espera.id, an integer column
    QString gHoraListaEspera;
    int gFilaSignosVitales = 0;
  } reserva;

  // What a window hands to the printable sheet.
  struct Documento {
    // Which window opened the sheet ("FRfichaMedica2024" prints a document, "FRmenu" edits
    // the layout).
    QString gFormularioOrigenReceta;
    QString gTextoAImprimir;  // the document's body
    QString gTipoDocumento;   // the kind of document, as the sheet names it
    QDate fecha;              // the date the sheet shows: the set's, or the stored one on reprint
    // Which window opened the SET editor ("FRresultadoExamenesSET" shows its exams only);
    // cleared when the editor closes.
    QString gFormularioOrigenSet;
  } documento;

  static Sesion& actual();
  // Back to the state of a program that has just started (tests).
  static void reinicia();
};

inline Sesion& sesion() { return Sesion::actual(); }

}  // namespace tv
