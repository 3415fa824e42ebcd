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

template <class T>
QDialog* touch() {
  return plat::Ventanas::de<T>();
}

}  // namespace

void RegistraFormularios() {
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  const std::initializer_list<std::pair<QString, Formularios::Fabrica>> tabla = {
      {QStringLiteral("FRprofesionales"), &touch<FRprofesionales>},
      {QStringLiteral("FRcrearAgenda"), &touch<FRcrearAgenda>},
      {QStringLiteral("FRusuarios"), &touch<FRusuarios>},
      {QStringLiteral("FRparametrosUsuario"), &touch<FRparametrosUsuario>},
      {QStringLiteral("FRexplorador"), &touch<FRexplorador>},
      {QStringLiteral("FRcoloresAspectoyMas"), &touch<FRcoloresAspectoyMas>},
      {QStringLiteral("frmAbout"), &touch<frmAbout>},
      {QStringLiteral("FRregistroDeCliente"), &touch<FRregistroDeCliente>},
      {QStringLiteral("FRrecuperaContraseña"), &touch<FRrecuperaContrasena>},
      {QStringLiteral("FRcambioContraseña"), &touch<FRcambioContrasena>},
      {QStringLiteral("FRagendaMedica"), &touch<FRagendaMedica>},
      {QStringLiteral("FRmensajes"), &touch<FRmensajes>},
      {QStringLiteral("FRfichaMedica2024"), &touch<FRfichaMedica2024>},
      {QStringLiteral("FRlistaEspera"), &touch<FRlistaEspera>},
      {QStringLiteral("FRbuscarpaciente"), &touch<FRbuscarpaciente>},
      {QStringLiteral("FRbuscaProfesionales"), &touch<FRbuscaProfesionales>},
      {QStringLiteral("FRhorarioDeAtencion"), &touch<FRhorarioDeAtencion>},
      {QStringLiteral("FRausencias"), &touch<FRausencias>},
      {QStringLiteral("FRagendaSemanal"), &touch<FRagendaSemanal>},
      {QStringLiteral("FRagregaAlergias"), &touch<FRagregaAlergias>},
      {QStringLiteral("FRsobreCupo"), &touch<FRsobreCupo>},
      {QStringLiteral("FRmuevePaciente"), &touch<FRmuevePaciente>},
      {QStringLiteral("FRmuestraSignosVitales"), &touch<FRmuestraSignosVitales>},
      {QStringLiteral("FRalias"), &touch<FRalias>},
      {QStringLiteral("FRubicaPaciente"), &touch<FRubicaPaciente>},
      {QStringLiteral("FRauditar"), &touch<FRauditar>},
      {QStringLiteral("FReliminar"), &touch<FReliminar>},
      {QStringLiteral("FRreservasDelPacienteHoy"), &touch<FRreservasDelPacienteHoy>},
      {QStringLiteral("FRcomoTeHaPagadoElcliente"), &touch<FRcomoTeHaPagadoElcliente>},
      {QStringLiteral("FRnutricionales"), &touch<FRnutricionales>},
      {QStringLiteral("FRtablas"), &touch<FRtablas>},
      {QStringLiteral("FRmisIngresos"), &touch<FRmisIngresos>},
      {QStringLiteral("FRatencionesMedicas"), &touch<FRatencionesMedicas>},
      {QStringLiteral("FRcuadroDeAtencionesmedicas"), &touch<FRcuadroDeAtencionesmedicas>},
      {QStringLiteral("FRcuadroDeDiagnosticos"), &touch<FRcuadroDeDiagnosticos>},
      {QStringLiteral("FRpacientesXprevision"), &touch<FRpacientesXprevision>},
      {QStringLiteral("FRpacientesXdiagnostico"), &touch<FRpacientesXdiagnostico>},
      {QStringLiteral("FRpacientesXocupacionPrevisionyFechas"),
       &touch<FRpacientesXocupacionPrevisionyFechas>},
      {QStringLiteral("FRpacientesXanamnesisFechaYprevision"),
       &touch<FRpacientesXanamnesisFechaYprevision>},
      {QStringLiteral("FRpacientesConLicenciaMedica"), &touch<FRpacientesConLicenciaMedica>},
      {QStringLiteral("FRmiListadeMedicamentos"), &touch<FRmiListadeMedicamentos>},
      {QStringLiteral("FRmiListaDeClinicas"), &touch<FRmiListaDeClinicas>},
      {QStringLiteral("FRmiListadeFormasDePago"), &touch<FRmiListadeFormasDePago>},
      {QStringLiteral("FRfiltraYagregaMedicamentos"), &touch<FRfiltraYagregaMedicamentos>},
      {QStringLiteral("FRfiltraYagregaMedicamentosPorLaboratorio"),
       &touch<FRfiltraYagregaMedicamentosPorLaboratorio>},
      {QStringLiteral("FRfiltraYagregaClinicas"), &touch<FRfiltraYagregaClinicas>},
      {QStringLiteral("FRfiltraYagregaClinicasPorComuna"),
       &touch<FRfiltraYagregaClinicasPorComuna>},
      {QStringLiteral("FRfiltraYagregaFormasDePago"), &touch<FRfiltraYagregaFormasDePago>},
      {QStringLiteral("FRdigitalizacionImagenes"), &touch<FRdigitalizacionImagenes>},
      {QStringLiteral("FRexploraImagenes"), &touch<FRexploraImagenes>},
      {QStringLiteral("FRdigitalizacionPDFs"), &touch<FRdigitalizacionPDFs>},
      {QStringLiteral("FRgruposImagenes"), &touch<FRgruposImagenes>},
      {QStringLiteral("FRgruposPDFs"), &touch<FRgruposPDFs>},
      {QStringLiteral("FRexploraFotoPerfil"), &touch<FRexploraFotoPerfil>},
      {QStringLiteral("FRrespaldoFichas"), &touch<FRrespaldoFichas>},
      {QStringLiteral("FRdescargaFichasRespaldadas"), &touch<FRdescargaFichasRespaldadas>},
      {QStringLiteral("FRftp"), &touch<FRftp>},
      {QStringLiteral("FRlicenciamedica"), &touch<FRlicenciamedica>},
      {QStringLiteral("FRagregaGES"), &touch<FRagregaGES>},
      {QStringLiteral("FRconstanciaGES"), &touch<FRconstanciaGES>},
      {QStringLiteral("FRhistorialGES"), &touch<FRhistorialGES>},
      {QStringLiteral("FRexamenesVaresco"), &touch<FRexamenesVaresco>},
      {QStringLiteral("FRmiReceta"), &touch<FRmiReceta>},
      {QStringLiteral("FRexploraLogo"), &touch<FRexploraLogo>},
      {QStringLiteral("FReditarHistorial"), &touch<FReditarHistorial>},
      {QStringLiteral("FRfichaCirugia"), &touch<FRfichaCirugia>},
      {QStringLiteral("FRbuscarExamenesSET"), &touch<FRbuscarExamenesSET>},
      {QStringLiteral("FRresultadoExamenesSET"), &touch<FRresultadoExamenesSET>},
  };
  for (const auto& [ventana, fabrica] : tabla) Formularios::registra(ventana, fabrica);
}

}  // namespace tv
