/*
 * Ties the name of each window to two functions that produce it, so that code such as the menu can
 * open a window by a string without including its class. The templates generate that pair of
 * functions for each class, entrada() packs them with the name into a row, and
 * RegistraFormularios() hands the rows to Formularios::registra. No window is built here; only the
 * means to build one are stored. The headers are needed in full because the templates use each
 * class's meta-object and instantiate plat::Ventanas for it.
 */
#include "shell/RegistraFormularios.h"

#include <initializer_list>
#include <utility>

#include "agenda/FRagendaMedica.h"
#include "agenda/FRagendaSemanal.h"
#include "agenda/FRausencias.h"
#include "agenda/FRbuscaProfesionales.h"
#include "agenda/FRcrearAgenda.h"
#include "agenda/FRhorarioDeAtencion.h"
#include "agenda/FRprofesionales.h"
#include "catalogues/FRbuscarExamenesSET.h"
#include "catalogues/FRfichaCirugia.h"
#include "catalogues/FRfiltraYagregaClinicas.h"
#include "catalogues/FRfiltraYagregaClinicasPorComuna.h"
#include "catalogues/FRfiltraYagregaFormasDePago.h"
#include "catalogues/FRfiltraYagregaMedicamentos.h"
#include "catalogues/FRfiltraYagregaMedicamentosPorLaboratorio.h"
#include "catalogues/FRmiListaDeClinicas.h"
#include "catalogues/FRmiListadeFormasDePago.h"
#include "catalogues/FRmiListadeMedicamentos.h"
#include "catalogues/FRresultadoExamenesSET.h"
#include "comunes/Formularios.h"
#include "documents/FRagregaGES.h"
#include "documents/FRconstanciaGES.h"
#include "documents/FReditarHistorial.h"
#include "documents/FRexamenesVaresco.h"
#include "documents/FRexploraLogo.h"
#include "documents/FRhistorialGES.h"
#include "documents/FRlicenciamedica.h"
#include "documents/FRmiReceta.h"
#include "nutrition/FRnutricionales.h"
#include "nutrition/FRtablas.h"
#include "platform/windows/Ventanas.h"
#include "record/FRagregaAlergias.h"
#include "record/FRalias.h"
#include "record/FRfichaMedica2024.h"
#include "reports/FRatencionesMedicas.h"
#include "reports/FRcuadroDeAtencionesmedicas.h"
#include "reports/FRcuadroDeDiagnosticos.h"
#include "reports/FRmisIngresos.h"
#include "reports/FRpacientesConLicenciaMedica.h"
#include "reports/FRpacientesXanamnesisFechaYprevision.h"
#include "reports/FRpacientesXdiagnostico.h"
#include "reports/FRpacientesXocupacionPrevisionyFechas.h"
#include "reports/FRpacientesXprevision.h"
#include "shell/accounts/FRcambioContrasena.h"
#include "shell/accounts/FRcoloresAspectoyMas.h"
#include "shell/accounts/FRexplorador.h"
#include "shell/accounts/FRmensajes.h"
#include "shell/accounts/FRparametrosUsuario.h"
#include "shell/accounts/FRrecuperaContrasena.h"
#include "shell/accounts/FRregistroDeCliente.h"
#include "shell/accounts/FRusuarios.h"
#include "shell/accounts/frmAbout.h"
#include "store/EditorDeAlbumes.h"
#include "store/FRdescargaFichasRespaldadas.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRdigitalizacionPDFs.h"
#include "store/FRexploraFotoPerfil.h"
#include "store/FRexploraImagenes.h"
#include "store/FRftp.h"
#include "store/FRrespaldoFichas.h"
#include "waitlist/FRauditar.h"
#include "waitlist/FRbuscarpaciente.h"
#include "waitlist/FRcomoTeHaPagadoElcliente.h"
#include "waitlist/FReliminar.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuestraSignosVitales.h"
#include "waitlist/FRmuevePaciente.h"
#include "waitlist/FRreservasDelPacienteHoy.h"
#include "waitlist/FRsobreCupo.h"
#include "waitlist/FRubicaPaciente.h"

// One include and one line of the table per window that the menus and links open.

namespace tv {
namespace {

// Gives every window class the same signature, a function without arguments that returns QDialog*,
// so that rows for unrelated classes fit in one table. What de<T>() returns must convert to
// QDialog* implicitly.
template <class T>
QDialog* touch() {
  return plat::Ventanas::de<T>();
}

// The counterpart of touch() for a window that must exist without having been loaded. It answers
// the wider QWidget*, so a caller that needs the dialog's own methods has to cast.
template <class T>
QWidget* crea() {
  return plat::Ventanas::creaSinCargar<T>();
}

// One row of the table. entrada() fills it by position, so the order of the fields must stay in
// step with its return statement.
struct Entrada {
  // The key other code asks with, such as "FRcambioContraseña" in the menu's own table; a change
  // here has to be made there too.
  QString ventana;
  // Holds touch<T>, the loaded way in.
  Formularios::Fabrica fabrica;
  // Holds crea<T>, the unloaded way in.
  Formularios::Creadora creadora;
};

// A window's entry: it opens touched (loaded) or made unloaded, under the name of its class,
// or under the one given where the program knows the window by another.
template <class T>
Entrada entrada(QString ventana = {}) {
  // The name comes from Qt's meta-object, so T needs its own Q_OBJECT: without it staticMetaObject
  // would be the base class's, and the window would be entered under the base's name.
  if (ventana.isEmpty()) ventana = plat::Ventanas::nombreDe(T::staticMetaObject.className());
  // Taking the two addresses instantiates both templates for T but calls neither; the constructor
  // of T does not run at registration.
  return {ventana, &touch<T>, &crea<T>};
}

}  // namespace

void RegistraFormularios() {
  // Static, so it outlives the call and is shared by all callers for the whole run of the program.
  static bool registrados = false;
  if (registrados) return;
  // Raised before the rows are handed over, so a call made while the table is being filled returns
  // at once.
  registrados = true;
  // The rows live only until this function returns, so nothing may keep a reference to one. The
  // two windows given an explicit name have a class spelled with a plain n, while the menu asks
  // with ñ: entrada<FRcambioContrasena>() alone would take its name from the class and not from
  // that spelling. FRgruposImagenes and FRgruposPDFs have no header of their own name above.
  const std::initializer_list<Entrada> tabla = {
      entrada<FRprofesionales>(),
      entrada<FRcrearAgenda>(),
      entrada<FRusuarios>(),
      entrada<FRparametrosUsuario>(),
      entrada<FRexplorador>(),
      entrada<FRcoloresAspectoyMas>(),
      entrada<frmAbout>(),
      entrada<FRregistroDeCliente>(),
      entrada<FRrecuperaContrasena>(QStringLiteral("FRrecuperaContraseña")),
      entrada<FRcambioContrasena>(QStringLiteral("FRcambioContraseña")),
      entrada<FRagendaMedica>(),
      entrada<FRmensajes>(),
      entrada<FRfichaMedica2024>(),
      entrada<FRlistaEspera>(),
      entrada<FRbuscarpaciente>(),
      entrada<FRbuscaProfesionales>(),
      entrada<FRhorarioDeAtencion>(),
      entrada<FRausencias>(),
      entrada<FRagendaSemanal>(),
      entrada<FRagregaAlergias>(),
      entrada<FRsobreCupo>(),
      entrada<FRmuevePaciente>(),
      entrada<FRmuestraSignosVitales>(),
      entrada<FRalias>(),
      entrada<FRubicaPaciente>(),
      entrada<FRauditar>(),
      entrada<FReliminar>(),
      entrada<FRreservasDelPacienteHoy>(),
      entrada<FRcomoTeHaPagadoElcliente>(),
      entrada<FRnutricionales>(),
      entrada<FRtablas>(),
      entrada<FRmisIngresos>(),
      entrada<FRatencionesMedicas>(),
      entrada<FRcuadroDeAtencionesmedicas>(),
      entrada<FRcuadroDeDiagnosticos>(),
      entrada<FRpacientesXprevision>(),
      entrada<FRpacientesXdiagnostico>(),
      entrada<FRpacientesXocupacionPrevisionyFechas>(),
      entrada<FRpacientesXanamnesisFechaYprevision>(),
      entrada<FRpacientesConLicenciaMedica>(),
      entrada<FRmiListadeMedicamentos>(),
      entrada<FRmiListaDeClinicas>(),
      entrada<FRmiListadeFormasDePago>(),
      entrada<FRfiltraYagregaMedicamentos>(),
      entrada<FRfiltraYagregaMedicamentosPorLaboratorio>(),
      entrada<FRfiltraYagregaClinicas>(),
      entrada<FRfiltraYagregaClinicasPorComuna>(),
      entrada<FRfiltraYagregaFormasDePago>(),
      entrada<FRdigitalizacionImagenes>(),
      entrada<FRexploraImagenes>(),
      entrada<FRdigitalizacionPDFs>(),
      entrada<FRgruposImagenes>(),
      entrada<FRgruposPDFs>(),
      entrada<FRexploraFotoPerfil>(),
      entrada<FRrespaldoFichas>(),
      entrada<FRdescargaFichasRespaldadas>(),
      entrada<FRftp>(),
      entrada<FRlicenciamedica>(),
      entrada<FRagregaGES>(),
      entrada<FRconstanciaGES>(),
      entrada<FRhistorialGES>(),
      entrada<FRexamenesVaresco>(),
      entrada<FRmiReceta>(),
      entrada<FRexploraLogo>(),
      entrada<FReditarHistorial>(),
      entrada<FRfichaCirugia>(),
      entrada<FRbuscarExamenesSET>(),
      entrada<FRresultadoExamenesSET>(),
  };
  // Each row has a different class, so their order carries no meaning and a new window can go
  // anywhere in the list.
  for (const Entrada& e : tabla) Formularios::registra(e.ventana, e.fabrica, e.creadora);
}

}  // namespace tv
