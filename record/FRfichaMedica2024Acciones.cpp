// The record's action buttons: a new consultation now, a provisional RUT, the patient search,
// the refused deletion, the photo and its editor, the windows of images, PDFs, sick leave,
// the GES notice and coded exam orders.
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "comunes/LogFicha.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/db/AjustesConexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "record/AccionesFichaBD.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/FRbuscarpaciente.h"

namespace tv {
namespace {

// The image editor that stands in for Paint: the [editor_imagenes] group of the settings
// file names it; a bare name is looked up on the PATH.
const QString kEditorPorOmision = QStringLiteral("kolourpaint");

QString editorDeImagenes() {
  QSettings ajustes(plat::AjustesConexion::rutaArchivo(), QSettings::IniFormat);
  const QString programa =
      ajustes.value(QStringLiteral("editor_imagenes/programa")).toString().trimmed();
  return programa.isEmpty() ? kEditorPorOmision : programa;
}

void aviso(const QString& texto) { plat::Dialogos::mensaje(texto); }

bool imagenesActivas() {
  return flag(sesion().parametros.gRsParametrosUsuario,
              QStringLiteral("parusu_boton_imagenes_activo"));
}

const QString kNoActiva = QStringLiteral("Esta opción no está activa para ti.");

}  // namespace

void FRfichaMedica2024::conectaAcciones() {
  const QList<QPair<QPushButton*, void (FRfichaMedica2024::*)()>> acciones = {
      {BOnuevo, &FRfichaMedica2024::BOnuevo_Click},
      {BOsinRUT, &FRfichaMedica2024::BOsinRUT_Click},
      {BObuscar, &FRfichaMedica2024::BObuscar_Click},
      {BOalias, &FRfichaMedica2024::BOalias_Click},
      {BOeliminar, &FRfichaMedica2024::BOeliminar_Click},
      {BOfotoPerfil, &FRfichaMedica2024::BOfotoPerfil_Click},
      {BOpaint, &FRfichaMedica2024::BOpaint_Click},
      {BOimagenes, &FRfichaMedica2024::BOimagenes_Click},
      {BOpdfS, &FRfichaMedica2024::BOpdfS_Click},
      {BOlicencia, &FRfichaMedica2024::BOlicencia_Click},
      {BOconstanciaGES, &FRfichaMedica2024::BOconstanciaGES_Click},
      {BOordenExamenCodificada, &FRfichaMedica2024::BOordenExamenCodificada_Click},
  };
  for (const auto& [boton, accion] : acciones) connect(boton, &QPushButton::clicked, this, accion);
  // Inside the consultation's frame: usable while a consultation is on screen.
  connect(BOnutricion, &QPushButton::clicked, this, [] {
    AbreFormulario(QStringLiteral("FRnutricionales"), QStringLiteral("FRnutricionales"));
  });
}

void FRfichaMedica2024::BOnuevo_Click() {
  BOordenExamenCodificada->setVisible(
      flag(sesion().parametros.gRsParametrosUsuario,
           QStringLiteral("parusu_ver_boton_examenes_codificados")));
  BOnuevo->setEnabled(false);
  BOabortar->show();
  HabilitaBotonesConsulta();
  // No past consultation can be chosen over the one being written; "Abortar" (also pressed
  // by the save) brings the list back.
  FrameFechas->hide();
  FrameConsultaActiva->show();
  FrameConsultaActiva->setEnabled(true);
  LimpiaConsulta();
  // One reading of the clock, so that the date and the time never straddle midnight.
  const QDateTime ahora = QDateTime::currentDateTime();
  TXfechaConsulta->setDate(ahora.date());
  const QTime hora = ahora.time();
  TXhoraConsulta->setTime(QTime(hora.hour(), hora.minute(), hora.second()));
  // The new consultation belongs to the logged-in professional at the current centre.
  LBnombreProfesional->setText(LBnombreUsuario->text());
  LBcodigoProfesional->setText(LBcodigoUsuario->text());
  LBcentro->setText(LBcentroActual->text());
  LBcentroC->setText(LBcentroActualC->text());
  HabilitaEdicionConsulta();
  MuestraFormulario(QStringLiteral("FRreservasDelPacienteHoy"));
}

void FRfichaMedica2024::BOsinRUT_Click() {
  QVariant numero;
  if (!ConReintento([&] { numero = AccionesFichaBD::TomaRutFicticio(); })) return;
  if (numero.isNull()) {
    aviso(QStringLiteral(
        "No se encontraron los parámetros del sistema, por lo que no es posible asignar un RUT "
        "provisorio. Informa a soporte."));
    return;
  }
  const QString rut = QString::number(numero.toLongLong());
  setRutPaciente(rut);
  // The check digit is computed when the RUT is accepted.
  TXrut->setText(rut + QStringLiteral("-1"));
}

void FRfichaMedica2024::BObuscar_Click() {
  // The search hands the chosen patient to the window named in its hidden field.
  auto* busqueda = plat::Ventanas::de<FRbuscarpaciente>();
  busqueda->TXformulario->setText(QStringLiteral("FRfichaMedica2024"));
  AbreFormulario(busqueda, QStringLiteral("FRbuscarpaciente"));
}

void FRfichaMedica2024::BOalias_Click() {
  AbreFormulario(QStringLiteral("FRalias"), QStringLiteral("FRalias"));
}

void FRfichaMedica2024::BOeliminar_Click() {
  aviso(QStringLiteral("No se puede eliminar un expediente clínico."));
  ConReintento([] { GrabaLogFicha(QStringLiteral("INTENTA ELIMINAR")); });
}

void FRfichaMedica2024::BOfotoPerfil_Click() {
  if (NumeroInicial(TXfichaRDA->text()) == 0) {
    aviso(QStringLiteral(
        "Primero debes crear la Ficha, grabándola, luego podrás subir la foto del paciente"));
    return;
  }
  AbreFormulario(QStringLiteral("FRexploraFotoPerfil"), QStringLiteral("FRexploraFotoPerfil"));
}

void FRfichaMedica2024::BOpaint_Click() {
  // A photo chosen since the last save is not the file the local copy holds.
  if (LBnombreImagen->text().isEmpty()) {
    aviso(QStringLiteral(
        "Has cambiado la imagen, y Paint se ha desactivado hasta que grabes de nuevo la ficha."));
    return;
  }
  const QString programa = editorDeImagenes();
  const QString ruta =
      programa.contains(QLatin1Char('/')) ? programa : QStandardPaths::findExecutable(programa);
  const QFileInfo ejecutable(ruta);
  // An absolute path never reads as an option of the editor.
  QStringList argumentos;
  if (!archivoTemporalFoto_.isEmpty())
    argumentos << QFileInfo(archivoTemporalFoto_).absoluteFilePath();
  if (!ruta.isEmpty() && ejecutable.isFile() && ejecutable.isExecutable() &&
      QProcess::startDetached(ruta, argumentos))
    return;
  aviso(QStringLiteral("No fue posible abrir el editor de imágenes \"") + programa +
        QStringLiteral("\". Revisa el programa indicado en la sección [editor_imagenes] del "
                       "archivo de configuración."));
}

void FRfichaMedica2024::BOimagenes_Click() {
  if (!imagenesActivas()) {
    aviso(kNoActiva);
    return;
  }
  AbreFormulario(QStringLiteral("FRdigitalizacionImagenes"),
                 QStringLiteral("FRdigitalizacionImagenes"));
}

void FRfichaMedica2024::BOpdfS_Click() {
  if (!imagenesActivas()) {
    aviso(kNoActiva);
    return;
  }
  AbreFormulario(QStringLiteral("FRdigitalizacionPDFs"), QStringLiteral("FRdigitalizacionPDFs"));
}

void FRfichaMedica2024::BOlicencia_Click() {
  AbreFormulario(QStringLiteral("FRlicenciamedica"), QStringLiteral("FRlicenciamedica"));
}

void FRfichaMedica2024::BOconstanciaGES_Click() {
  if (NumeroInicial(TXfichaRDA->text()) == 0) {
    aviso(QStringLiteral(
        "Primero debes crear la Ficha, grabándola, luego podrás emitir la constancia GES."));
    return;
  }
  if (FGHges->Rows() < 2) {
    aviso(QStringLiteral("Primero debes agregar la patología GES."));
    return;
  }
  // The notice reads the list with the ids it has once stored; a list that could not be
  // stored is not certified.
  if (!GrabaGESPaciente()) return;
  LlenaGESPaciente();
  AbreFormulario(QStringLiteral("FRconstanciaGES"), QStringLiteral("FRconstanciaGES"));
}

void FRfichaMedica2024::BOordenExamenCodificada_Click() {
  AbreFormulario(QStringLiteral("FRexamenesVaresco"), QStringLiteral("FRexamenesVaresco"));
}

}  // namespace tv
