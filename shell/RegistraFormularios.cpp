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

// A window's entry: it opens touched (loaded) or made unloaded, under its name.
template <class T>
Entrada entrada(const QString& ventana) {
  return {ventana, &touch<T>, &crea<T>};
}

}  // namespace

void RegistraFormularios() {
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  const std::initializer_list<Entrada> tabla = {
      entrada<FRprofesionales>(QStringLiteral("FRprofesionales")),
      entrada<FRcrearAgenda>(QStringLiteral("FRcrearAgenda")),
      entrada<FRusuarios>(QStringLiteral("FRusuarios")),
      entrada<FRparametrosUsuario>(QStringLiteral("FRparametrosUsuario")),
      entrada<FRexplorador>(QStringLiteral("FRexplorador")),
      entrada<FRcoloresAspectoyMas>(QStringLiteral("FRcoloresAspectoyMas")),
      entrada<frmAbout>(QStringLiteral("frmAbout")),
      entrada<FRregistroDeCliente>(QStringLiteral("FRregistroDeCliente")),
      entrada<FRrecuperaContrasena>(QStringLiteral("FRrecuperaContraseña")),
      entrada<FRcambioContrasena>(QStringLiteral("FRcambioContraseña")),
      entrada<FRagendaMedica>(QStringLiteral("FRagendaMedica")),
      entrada<FRmensajes>(QStringLiteral("FRmensajes")),
      entrada<FRfichaMedica2024>(QStringLiteral("FRfichaMedica2024")),
      entrada<FRlistaEspera>(QStringLiteral("FRlistaEspera")),
      entrada<FRbuscarpaciente>(QStringLiteral("FRbuscarpaciente")),
      entrada<FRbuscaProfesionales>(QStringLiteral("FRbuscaProfesionales")),
      entrada<FRhorarioDeAtencion>(QStringLiteral("FRhorarioDeAtencion")),
      entrada<FRausencias>(QStringLiteral("FRausencias")),
      entrada<FRagendaSemanal>(QStringLiteral("FRagendaSemanal")),
      entrada<FRagregaAlergias>(QStringLiteral("FRagregaAlergias")),
      entrada<FRsobreCupo>(QStringLiteral("FRsobreCupo")),
      entrada<FRmuevePaciente>(QStringLiteral("FRmuevePaciente")),
      entrada<FRmuestraSignosVitales>(QStringLiteral("FRmuestraSignosVitales")),
      entrada<FRalias>(QStringLiteral("FRalias")),
      entrada<FRubicaPaciente>(QStringLiteral("FRubicaPaciente")),
      entrada<FRauditar>(QStringLiteral("FRauditar")),
      entrada<FReliminar>(QStringLiteral("FReliminar")),
      entrada<FRreservasDelPacienteHoy>(QStringLiteral("FRreservasDelPacienteHoy")),
      entrada<FRcomoTeHaPagadoElcliente>(QStringLiteral("FRcomoTeHaPagadoElcliente")),
      entrada<FRnutricionales>(QStringLiteral("FRnutricionales")),
      entrada<FRtablas>(QStringLiteral("FRtablas")),
      entrada<FRmisIngresos>(QStringLiteral("FRmisIngresos")),
      entrada<FRatencionesMedicas>(QStringLiteral("FRatencionesMedicas")),
      entrada<FRcuadroDeAtencionesmedicas>(QStringLiteral("FRcuadroDeAtencionesmedicas")),
      entrada<FRcuadroDeDiagnosticos>(QStringLiteral("FRcuadroDeDiagnosticos")),
      entrada<FRpacientesXprevision>(QStringLiteral("FRpacientesXprevision")),
      entrada<FRpacientesXdiagnostico>(QStringLiteral("FRpacientesXdiagnostico")),
      entrada<FRpacientesXocupacionPrevisionyFechas>(
          QStringLiteral("FRpacientesXocupacionPrevisionyFechas")),
      entrada<FRpacientesXanamnesisFechaYprevision>(
          QStringLiteral("FRpacientesXanamnesisFechaYprevision")),
      entrada<FRpacientesConLicenciaMedica>(QStringLiteral("FRpacientesConLicenciaMedica")),
      entrada<FRmiListadeMedicamentos>(QStringLiteral("FRmiListadeMedicamentos")),
      entrada<FRmiListaDeClinicas>(QStringLiteral("FRmiListaDeClinicas")),
      entrada<FRmiListadeFormasDePago>(QStringLiteral("FRmiListadeFormasDePago")),
      entrada<FRfiltraYagregaMedicamentos>(QStringLiteral("FRfiltraYagregaMedicamentos")),
      entrada<FRfiltraYagregaMedicamentosPorLaboratorio>(
          QStringLiteral("FRfiltraYagregaMedicamentosPorLaboratorio")),
      entrada<FRfiltraYagregaClinicas>(QStringLiteral("FRfiltraYagregaClinicas")),
      entrada<FRfiltraYagregaClinicasPorComuna>(QStringLiteral("FRfiltraYagregaClinicasPorComuna")),
      entrada<FRfiltraYagregaFormasDePago>(QStringLiteral("FRfiltraYagregaFormasDePago")),
      entrada<FRdigitalizacionImagenes>(QStringLiteral("FRdigitalizacionImagenes")),
      entrada<FRexploraImagenes>(QStringLiteral("FRexploraImagenes")),
      entrada<FRdigitalizacionPDFs>(QStringLiteral("FRdigitalizacionPDFs")),
      entrada<FRgruposImagenes>(QStringLiteral("FRgruposImagenes")),
      entrada<FRgruposPDFs>(QStringLiteral("FRgruposPDFs")),
      entrada<FRexploraFotoPerfil>(QStringLiteral("FRexploraFotoPerfil")),
      entrada<FRrespaldoFichas>(QStringLiteral("FRrespaldoFichas")),
      entrada<FRdescargaFichasRespaldadas>(QStringLiteral("FRdescargaFichasRespaldadas")),
      entrada<FRftp>(QStringLiteral("FRftp")),
      entrada<FRlicenciamedica>(QStringLiteral("FRlicenciamedica")),
      entrada<FRagregaGES>(QStringLiteral("FRagregaGES")),
      entrada<FRconstanciaGES>(QStringLiteral("FRconstanciaGES")),
      entrada<FRhistorialGES>(QStringLiteral("FRhistorialGES")),
      entrada<FRexamenesVaresco>(QStringLiteral("FRexamenesVaresco")),
      entrada<FRmiReceta>(QStringLiteral("FRmiReceta")),
      entrada<FRexploraLogo>(QStringLiteral("FRexploraLogo")),
      entrada<FReditarHistorial>(QStringLiteral("FReditarHistorial")),
      entrada<FRfichaCirugia>(QStringLiteral("FRfichaCirugia")),
      entrada<FRbuscarExamenesSET>(QStringLiteral("FRbuscarExamenesSET")),
      entrada<FRresultadoExamenesSET>(QStringLiteral("FRresultadoExamenesSET")),
  };
  for (const Entrada& e : tabla) Formularios::registra(e.ventana, e.fabrica, e.creadora);
}

}  // namespace tv
