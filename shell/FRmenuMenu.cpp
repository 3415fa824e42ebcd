// The main window's menu bar and links: every entry opens one window through the permission
// check and does no work of its own.
#include "comunes/AbreFormulario.h"
#include "comunes/Formularios.h"
#include "comunes/Sesion.h"
#include "shell/FRmenu.h"

namespace tv {

const QList<FRmenu::EntradaMenu>& FRmenu::entradasMenu() {
  // Where the permission name differs from the window's name it is by letter case only.
  static const QList<EntradaMenu> t = {
      {&FRmenu::FichaClinica, "FRfichaMedica2024", "FRfichaMedica2024"},
      {&FRmenu::Agenda, "FRlistaEspera", "FRlistaEspera"},
      {&FRmenu::Coloresyaspecto, "FRcoloresAspectoyMas", "FRcoloresAspectoyMas"},
      {&FRmenu::MiListaDeClinicas, "FRmiListaDeClinicas", "FRmiListadeClinicas"},
      {&FRmenu::Milistadeformasdepago, "FRmiListadeFormasDePago", "FRmiListadeFormasDePago"},
      {&FRmenu::Milistademedicamentos, "FRmiListadeMedicamentos", "FRmiListadeMedicamentos"},
      {&FRmenu::MiInformacionProfesional, "FRprofesionales", "FRprofesionales"},
      {&FRmenu::MiRoldeusuario, "FRprofesionales", "FRprofesionales"},
      {&FRmenu::MisParametrosdelSet, "FRfichaCirugia", "FRfichaCirugia"},
      {&FRmenu::MisParametrosdeUsuario, "FRparametrosUsuario", "FRparametrosUsuario"},
      {&FRmenu::NominadeAtenciones, "FRatencionesMedicas", "FRatencionesMedicas"},
      {&FRmenu::MisIngresos, "FRmisIngresos", "FRmisIngresos"},
      {&FRmenu::ResumendeAtenciones, "FRcuadroDeAtencionesmedicas", "FRcuadroDeAtencionesmedicas"},
      {&FRmenu::ResumendeDiagnosticos, "FRcuadroDeDiagnosticos", "FRcuadroDeDiagnosticos"},
      {&FRmenu::PacientesporPrevision, "FRpacientesXprevision", "FRpacientesXprevision"},
      {&FRmenu::PacientesporDiagnostico, "FRpacientesXdiagnostico", "FRpacientesXdiagnostico"},
      {&FRmenu::PacientesporOcupacion, "FRpacientesXocupacionPrevisionyFechas",
       "FRpacientesXocupacionPrevisionyFechas"},
      {&FRmenu::PacientesporAnamnesis, "FRpacientesXanamnesisFechaYprevision",
       "FRpacientesXanamnesisFechaYprevision"},
      {&FRmenu::PacientesconLicenciaMedica, "FRpacientesConLicenciaMedica",
       "FRpacientesConLicenciaMedica"},
      {&FRmenu::CambiarMiContrasena, "FRcambioContraseña", "FRcambioContraseña"},
      {&FRmenu::CrearHorasMedicas, "FRcrearAgenda", "FRcrearAgenda"},
      {&FRmenu::corrigehorasmedicas, "FRagendaMedica", "FRagendaMedica"},
      {&FRmenu::Descargarfichasrespaldadas, "FRdescargaFichasRespaldadas",
       "FRdescargaFichasRespaldadas"},
      {&FRmenu::RespaldodeInformacion, "FRrespaldoFichas", "FRrespaldoFichas"},
      {&FRmenu::AcercaDe, "frmAbout", "frmAbout"},
  };
  return t;
}

void FRmenu::conectaMenu() {
  for (const EntradaMenu& e : entradasMenu()) {
    const QString ventana = QString::fromUtf8(e.ventana);
    const QString permiso = QString::fromUtf8(e.permiso);
    connect(this->*e.control, &QAction::triggered, this,
            [this, ventana, permiso] { abreEntrada(ventana, permiso); });
  }
  // "Mi lista de cirugías" has no action.
  connect(MiReceta, &QAction::triggered, this, &FRmenu::MiReceta_Click);
  connect(BOmensajes, &plat::Enlace::clicked, this, &FRmenu::BOmensajes_Click);
  connect(IMmensajes, &plat::Enlace::clicked, this, &FRmenu::IMmensajes_Click);
  connect(BOolvido, &plat::Enlace::clicked, this, &FRmenu::BOolvido_Click);
  connect(BOregistrarse, &plat::Enlace::clicked, this, &FRmenu::BOregistrarse_Click);
}

void FRmenu::abreEntrada(const QString& ventana, const QString& permiso) {
  AbreFormulario(ventana, permiso);
}

void FRmenu::MiReceta_Click() {
  // From the menu the sheet opens for arranging the layout, without a patient.
  sesion().documento.gFormularioOrigenReceta = QStringLiteral("FRmenu");
  abreEntrada(QStringLiteral("FRmiReceta"), QStringLiteral("FRMiReceta"));
}

// The messages window unloads when it closes; a fresh hidden one is left behind, already
// loaded, for the next open.
void FRmenu::BOmensajes_Click() {
  abreEntrada(QStringLiteral("FRmensajes"), QStringLiteral("FRmensajes"));
  if (QDialog* d = Formularios::de(QStringLiteral("FRmensajes"))) d->hide();
}

void FRmenu::IMmensajes_Click() { BOmensajes_Click(); }

void FRmenu::BOolvido_Click() {
  abreEntrada(QStringLiteral("FRrecuperaContraseña"), QStringLiteral("FRrecuperaContraseña"));
}

void FRmenu::BOregistrarse_Click() {
  abreEntrada(QStringLiteral("FRregistroDeCliente"), QStringLiteral("FRregistroDeCliente"));
}

}  // namespace tv
