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

template <class T>
QWidget* crea() {
  return plat::Ventanas::creaSinCargar<T>();
}

struct Entrada {
  QString ventana;
  Formularios::Fabrica fabrica;
  Formularios::Creadora creadora;
};

}  // namespace

void RegistraFormularios() {
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  const std::initializer_list<Entrada> tabla = {
      {QStringLiteral("FRprofesionales"), &touch<FRprofesionales>, &crea<FRprofesionales>},
      {QStringLiteral("FRcrearAgenda"), &touch<FRcrearAgenda>, &crea<FRcrearAgenda>},
      {QStringLiteral("FRusuarios"), &touch<FRusuarios>, &crea<FRusuarios>},
      {QStringLiteral("FRparametrosUsuario"), &touch<FRparametrosUsuario>,
       &crea<FRparametrosUsuario>},
      {QStringLiteral("FRexplorador"), &touch<FRexplorador>, &crea<FRexplorador>},
      {QStringLiteral("FRcoloresAspectoyMas"), &touch<FRcoloresAspectoyMas>,
       &crea<FRcoloresAspectoyMas>},
      {QStringLiteral("frmAbout"), &touch<frmAbout>, &crea<frmAbout>},
      {QStringLiteral("FRregistroDeCliente"), &touch<FRregistroDeCliente>,
       &crea<FRregistroDeCliente>},
      {QStringLiteral("FRrecuperaContraseña"), &touch<FRrecuperaContrasena>,
       &crea<FRrecuperaContrasena>},
      {QStringLiteral("FRcambioContraseña"), &touch<FRcambioContrasena>, &crea<FRcambioContrasena>},
      {QStringLiteral("FRagendaMedica"), &touch<FRagendaMedica>, &crea<FRagendaMedica>},
      {QStringLiteral("FRmensajes"), &touch<FRmensajes>, &crea<FRmensajes>},
      {QStringLiteral("FRfichaMedica2024"), &touch<FRfichaMedica2024>, &crea<FRfichaMedica2024>},
      {QStringLiteral("FRlistaEspera"), &touch<FRlistaEspera>, &crea<FRlistaEspera>},
      {QStringLiteral("FRbuscarpaciente"), &touch<FRbuscarpaciente>, &crea<FRbuscarpaciente>},
      {QStringLiteral("FRbuscaProfesionales"), &touch<FRbuscaProfesionales>,
       &crea<FRbuscaProfesionales>},
      {QStringLiteral("FRhorarioDeAtencion"), &touch<FRhorarioDeAtencion>,
       &crea<FRhorarioDeAtencion>},
      {QStringLiteral("FRausencias"), &touch<FRausencias>, &crea<FRausencias>},
      {QStringLiteral("FRagendaSemanal"), &touch<FRagendaSemanal>, &crea<FRagendaSemanal>},
      {QStringLiteral("FRagregaAlergias"), &touch<FRagregaAlergias>, &crea<FRagregaAlergias>},
      {QStringLiteral("FRsobreCupo"), &touch<FRsobreCupo>, &crea<FRsobreCupo>},
      {QStringLiteral("FRmuevePaciente"), &touch<FRmuevePaciente>, &crea<FRmuevePaciente>},
      {QStringLiteral("FRmuestraSignosVitales"), &touch<FRmuestraSignosVitales>,
       &crea<FRmuestraSignosVitales>},
      {QStringLiteral("FRalias"), &touch<FRalias>, &crea<FRalias>},
      {QStringLiteral("FRubicaPaciente"), &touch<FRubicaPaciente>, &crea<FRubicaPaciente>},
      {QStringLiteral("FRauditar"), &touch<FRauditar>, &crea<FRauditar>},
      {QStringLiteral("FReliminar"), &touch<FReliminar>, &crea<FReliminar>},
      {QStringLiteral("FRreservasDelPacienteHoy"), &touch<FRreservasDelPacienteHoy>,
       &crea<FRreservasDelPacienteHoy>},
      {QStringLiteral("FRcomoTeHaPagadoElcliente"), &touch<FRcomoTeHaPagadoElcliente>,
       &crea<FRcomoTeHaPagadoElcliente>},
      {QStringLiteral("FRnutricionales"), &touch<FRnutricionales>, &crea<FRnutricionales>},
      {QStringLiteral("FRtablas"), &touch<FRtablas>, &crea<FRtablas>},
      {QStringLiteral("FRmisIngresos"), &touch<FRmisIngresos>, &crea<FRmisIngresos>},
      {QStringLiteral("FRatencionesMedicas"), &touch<FRatencionesMedicas>,
       &crea<FRatencionesMedicas>},
      {QStringLiteral("FRcuadroDeAtencionesmedicas"), &touch<FRcuadroDeAtencionesmedicas>,
       &crea<FRcuadroDeAtencionesmedicas>},
      {QStringLiteral("FRcuadroDeDiagnosticos"), &touch<FRcuadroDeDiagnosticos>,
       &crea<FRcuadroDeDiagnosticos>},
      {QStringLiteral("FRpacientesXprevision"), &touch<FRpacientesXprevision>,
       &crea<FRpacientesXprevision>},
      {QStringLiteral("FRpacientesXdiagnostico"), &touch<FRpacientesXdiagnostico>,
       &crea<FRpacientesXdiagnostico>},
      {QStringLiteral("FRpacientesXocupacionPrevisionyFechas"),
       &touch<FRpacientesXocupacionPrevisionyFechas>, &crea<FRpacientesXocupacionPrevisionyFechas>},
      {QStringLiteral("FRpacientesXanamnesisFechaYprevision"),
       &touch<FRpacientesXanamnesisFechaYprevision>, &crea<FRpacientesXanamnesisFechaYprevision>},
      {QStringLiteral("FRpacientesConLicenciaMedica"), &touch<FRpacientesConLicenciaMedica>,
       &crea<FRpacientesConLicenciaMedica>},
      {QStringLiteral("FRmiListadeMedicamentos"), &touch<FRmiListadeMedicamentos>,
       &crea<FRmiListadeMedicamentos>},
      {QStringLiteral("FRmiListaDeClinicas"), &touch<FRmiListaDeClinicas>,
       &crea<FRmiListaDeClinicas>},
      {QStringLiteral("FRmiListadeFormasDePago"), &touch<FRmiListadeFormasDePago>,
       &crea<FRmiListadeFormasDePago>},
      {QStringLiteral("FRfiltraYagregaMedicamentos"), &touch<FRfiltraYagregaMedicamentos>,
       &crea<FRfiltraYagregaMedicamentos>},
      {QStringLiteral("FRfiltraYagregaMedicamentosPorLaboratorio"),
       &touch<FRfiltraYagregaMedicamentosPorLaboratorio>,
       &crea<FRfiltraYagregaMedicamentosPorLaboratorio>},
      {QStringLiteral("FRfiltraYagregaClinicas"), &touch<FRfiltraYagregaClinicas>,
       &crea<FRfiltraYagregaClinicas>},
      {QStringLiteral("FRfiltraYagregaClinicasPorComuna"), &touch<FRfiltraYagregaClinicasPorComuna>,
       &crea<FRfiltraYagregaClinicasPorComuna>},
      {QStringLiteral("FRfiltraYagregaFormasDePago"), &touch<FRfiltraYagregaFormasDePago>,
       &crea<FRfiltraYagregaFormasDePago>},
      {QStringLiteral("FRdigitalizacionImagenes"), &touch<FRdigitalizacionImagenes>,
       &crea<FRdigitalizacionImagenes>},
      {QStringLiteral("FRexploraImagenes"), &touch<FRexploraImagenes>, &crea<FRexploraImagenes>},
      {QStringLiteral("FRdigitalizacionPDFs"), &touch<FRdigitalizacionPDFs>,
       &crea<FRdigitalizacionPDFs>},
      {QStringLiteral("FRgruposImagenes"), &touch<FRgruposImagenes>, &crea<FRgruposImagenes>},
      {QStringLiteral("FRgruposPDFs"), &touch<FRgruposPDFs>, &crea<FRgruposPDFs>},
      {QStringLiteral("FRexploraFotoPerfil"), &touch<FRexploraFotoPerfil>,
       &crea<FRexploraFotoPerfil>},
      {QStringLiteral("FRrespaldoFichas"), &touch<FRrespaldoFichas>, &crea<FRrespaldoFichas>},
      {QStringLiteral("FRdescargaFichasRespaldadas"), &touch<FRdescargaFichasRespaldadas>,
       &crea<FRdescargaFichasRespaldadas>},
      {QStringLiteral("FRftp"), &touch<FRftp>, &crea<FRftp>},
      {QStringLiteral("FRlicenciamedica"), &touch<FRlicenciamedica>, &crea<FRlicenciamedica>},
      {QStringLiteral("FRagregaGES"), &touch<FRagregaGES>, &crea<FRagregaGES>},
      {QStringLiteral("FRconstanciaGES"), &touch<FRconstanciaGES>, &crea<FRconstanciaGES>},
      {QStringLiteral("FRhistorialGES"), &touch<FRhistorialGES>, &crea<FRhistorialGES>},
      {QStringLiteral("FRexamenesVaresco"), &touch<FRexamenesVaresco>, &crea<FRexamenesVaresco>},
      {QStringLiteral("FRmiReceta"), &touch<FRmiReceta>, &crea<FRmiReceta>},
      {QStringLiteral("FRexploraLogo"), &touch<FRexploraLogo>, &crea<FRexploraLogo>},
      {QStringLiteral("FReditarHistorial"), &touch<FReditarHistorial>, &crea<FReditarHistorial>},
      {QStringLiteral("FRfichaCirugia"), &touch<FRfichaCirugia>, &crea<FRfichaCirugia>},
      {QStringLiteral("FRbuscarExamenesSET"), &touch<FRbuscarExamenesSET>,
       &crea<FRbuscarExamenesSET>},
      {QStringLiteral("FRresultadoExamenesSET"), &touch<FRresultadoExamenesSET>,
       &crea<FRresultadoExamenesSET>},
  };
  for (const Entrada& e : tabla) Formularios::registra(e.ventana, e.fabrica, e.creadora);
}

}  // namespace tv
