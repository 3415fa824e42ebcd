// The image store's adding roads: picture files through the chooser, a page from the scanner,
// and the storing of one picture.
#include "store/FRdigitalizacionImagenes.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QSettings>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Imagenes.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/AjustesConexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/escaner/Escaner.h"
#include "platform/ftp/FueraDelHilo.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/Almacen.h"
#include "store/ImagenesBD.h"

namespace tv {
namespace {

using plat::Dialogos;

}  // namespace

// Sends a pending edit of the shown image to the store before the chooser opens, then insists on
// an album, because GrabaNuevaImagen files the picture under the text of CBtipoImagen.
void FRdigitalizacionImagenes::BOagregarImagen_Click() {
  SubeImagenModificada();
  if (CBtipoImagen->currentText().isEmpty()) {
    Dialogos::mensaje(QStringLiteral(
        "Primero debes seleccionar un grupo de imágenes para que quede clasificada."));
    return;
  }
  if (CBtipoImagen->count() == 0) {
    Dialogos::mensaje(
        QStringLiteral("No existen grupos para clasificar imágenes, crea algunas primero."));
    return;
  }
  MientrasProcesa(
      FrameMandosPrincipales, BOagregarImagen, QStringLiteral("Procesando imagen....."), [] {
        AbreFormulario(QStringLiteral("FRexploraImagenes"), QStringLiteral("FRexploraImagenes"));
      });
  ConReintento([] { GrabaLogFicha(QStringLiteral("AGREGA IMAGEN")); });
}

// Picks the device in three steps: a name in the settings file wins without any search, a search
// that finds at most one device needs no question, and otherwise the user is asked. An empty
// answer makes BOescaner_Click report that there is no scanner.
QString FRdigitalizacionImagenes::eligeEscaner() {
  QSettings ajustes(plat::AjustesConexion::rutaArchivo(), QSettings::IniFormat);
  const QString elegido = ajustes.value(QStringLiteral("escaner/dispositivo")).toString().trimmed();
  if (!elegido.isEmpty()) return elegido;
  const QStringList lista =
      plat::fueraDelHilo<QStringList>([] { return plat::Escaner::dispositivos(); });
  // value(0) on an empty list gives an empty string, so zero devices and one device share this
  // line.
  if (lista.size() <= 1) return lista.value(0);
  const auto r = Dialogos::entrada(
      QStringLiteral("Escáner a usar (") + lista.join(QStringLiteral(", ")) + QStringLiteral("):"),
      {}, lista.first());
  return r ? r->trimmed() : QString();
}

void FRdigitalizacionImagenes::BOescaner_Click() {
  SubeImagenModificada();
  if (CBtipoImagen->currentText().isEmpty()) {
    Dialogos::mensaje(QStringLiteral(
        "Primero debes seleccionar un grupo de imágenes para que quede clasificada."));
    return;
  }
  if (CBtipoImagen->count() == 0) {
    Dialogos::mensaje(
        QStringLiteral("No existen grupos para clasificar imágenes, crea algunas primero."));
    return;
  }
  // The controls are locked only after both early returns, and nothing below returns before they
  // are enabled again, so a failed scan or save also leaves them usable.
  BOescaner->setEnabled(false);
  FrameMandosPrincipales->setEnabled(false);
  BOagregarImagen->setEnabled(false);
  vaciaVista();
  const QString dispositivo = eligeEscaner();
  plat::Escaner::Resultado r;
  // Without a device the scan is skipped and the error is filled in here, so both kinds of failure
  // end in the one message below.
  if (dispositivo.isEmpty())
    r.error = QStringLiteral("No se encontró un escáner.");
  else
    r = plat::fueraDelHilo<plat::Escaner::Resultado>(
        [dispositivo] { return plat::Escaner::escanea(dispositivo); });
  if (!r) {
    Dialogos::mensaje(QStringLiteral("No se pudo pasar la imagen al portapapeles.\n") + r.error,
                      QMessageBox::Ok, QMessageBox::Information, QStringLiteral(" "));
  } else {
    // The page becomes a file with a unique name so that it takes the same road as a picked
    // picture. PNG is lossless, so the page is not compressed as a JPEG before GrabaImagen does
    // it.
    const QString pagina =
        QDir(sesion().parametros.gRutaTemporal)
            .filePath(QStringLiteral("im_pass_") + GeneraIdUnico() + QStringLiteral(".png"));
    if (r.imagen.save(pagina, "PNG"))
      GrabaNuevaImagen(pagina);
    else
      Dialogos::mensaje(QStringLiteral("No se pudo guardar la página escaneada en ") + pagina,
                        QMessageBox::Ok, QMessageBox::Warning);
  }
  BOagregarImagen->setEnabled(true);
  FrameMandosPrincipales->setTitle(QString());
  FrameMandosPrincipales->setEnabled(true);
  BOescaner->setEnabled(true);
}

// Works in a fixed order: decode, show, upload, then write the row. A failure before the row
// leaves the database untouched, and a failure of the row takes the uploaded file back.
bool FRdigitalizacionImagenes::GrabaNuevaImagen(const QString& ruta) {
  rutaArchivo_ = ruta;
  const QImage imagen = QImageReader(ruta).read();
  if (imagen.isNull()) {
    Dialogos::mensaje(QStringLiteral("Formato de imagen incorrecta en archivo ") + ruta);
    return false;
  }
  imagenActual_ = imagen;
  AjustaVistaImagen();
  // The JPEG of quality 80, the size limit and the verified upload; nothing is registered
  // for a file the store does not hold.
  const ImagenGrabada grabada = GrabaImagen(imagen);
  if (!grabada) return false;
  const QDateTime ahora = QDateTime::currentDateTime();
  // Rebuilds the time without its milliseconds: 10:15:42.873 becomes 10:15:42.
  const QTime hora(ahora.time().hour(), ahora.time().minute(), ahora.time().second());
  ImagenesBD::NuevaImagen n;
  n.ficha = ficha_;
  n.grupo = CBtipoImagen->currentText();
  // The day comes from the date field and only the time from the clock. With the field on 3 March
  // and today 5 March, fecha says 3 March while momento below says 5 March.
  n.fecha = QDateTime(TXfecIng->date(), hora);
  n.imagen = grabada.nombre;
  n.login = LBlogin->text();
  // The size is that of the JPEG GrabaImagen produced, not of the file the user picked.
  n.largo = grabada.bytes;
  n.nota = TXnota->text();
  n.origen = ruta;
  n.copiaLocal = grabada.archivoLocal;
  n.momento = ahora.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  n.carpeta = rutaImagenes();
  const QString remoto = grabada.ruta;
  // n is complete before the call, so a repeated attempt writes the same values.
  if (ConReintento([&] { ImagenesBD::Graba(n); })) {
    ActualizaEspacioUsado();
    return true;
  }
  // No row names the file: it does not stay on the store.
  QString error;
  if (!BorraDelAlmacen(remoto, &error))
    Dialogos::mensaje(QStringLiteral("No se pudo retirar del servidor de archivos la imagen no "
                                     "registrada ") +
                          remoto + QStringLiteral(". ") + error,
                      QMessageBox::Ok, QMessageBox::Warning);
  return false;
}

}  // namespace tv
