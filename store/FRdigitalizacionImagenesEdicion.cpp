// The shown image: zoom, the accordion, its note, the image editor with the edit check that
// sends a saved copy back to the store, and its deletion.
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
#include "comunes/ValorNumerico.h"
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

// Enlarges the label by a tenth and lets Reescala work from the new size. The steps are relative
// to the current size, so zooming in and then out does not return to the start: a width of 400
// goes to 440 and then to 396.
void FRdigitalizacionImagenes::BOmas_Click() {
  Image2->resize(Image2->size() * 1.1);
  Reescala();
}

void FRdigitalizacionImagenes::BOmenos_Click() {
  Image2->resize(Image2->size() * 0.9);
  Reescala();
}

// The left button enlarges and the right one shrinks, with the factors of BOmas_Click and
// BOmenos_Click. Another button leaves the size alone but still runs Reescala.
void FRdigitalizacionImagenes::Image2_MouseUp(Qt::MouseButton boton) {
  if (boton == Qt::LeftButton)
    Image2->resize(Image2->size() * 1.1);
  else if (boton == Qt::RightButton)
    Image2->resize(Image2->size() * 0.9);
  Reescala();
}

// expandida_ is true while the three side frames are hidden. The first click turns it from false
// to true, hides them and changes the button to ">"; the next click undoes both.
void FRdigitalizacionImagenes::BOacordeon_Click() {
  SubeImagenModificada();
  expandida_ = !expandida_;
  for (QWidget* w : {static_cast<QWidget*>(FrameCategoria), static_cast<QWidget*>(FrameDetalle),
                     static_cast<QWidget*>(FrameNota)})
    w->setVisible(!expandida_);
  BOacordeon->setText(expandida_ ? QStringLiteral(">") : QStringLiteral("<"));
}

void FRdigitalizacionImagenes::BOgrabaNota_Click() {
  SubeImagenModificada();
  if (FGimagenes->Rows() < 2) {
    Dialogos::mensaje(QStringLiteral("Primero debes Agregar una imágen antes de asociar una nota"));
    return;
  }
  // The note goes to the grid's current row, whereas deletion works on filaSeleccionada_.
  const qint64 id = NumeroInicial(FGimagenes->texto(FGimagenes->Row(), kColId));
  const QString nota = TXnota->text();
  if (!ConReintento([&] { ImagenesBD::GrabaNota(id, nota); })) return;
  Dialogos::mensaje(QStringLiteral("Información actualizada"));
}

// Opens the local copy, not the file on the store. What the user saves there reaches the store
// through a later call of SubeImagenModificada, which notices the new file time.
void FRdigitalizacionImagenes::BOimprimir_Click() {
  SubeImagenModificada();
  QString programa;
  if (AbreEnEditorDeImagenes(archivoTemporal_, &programa)) return;
  Dialogos::mensaje(QStringLiteral("No fue posible abrir el editor de imágenes \"") + programa +
                    QStringLiteral("\". Revisa el programa indicado en la sección "
                                   "[editor_imagenes] del archivo de configuración."));
}

// Deletes the row first and the file last, so a failure in between cannot leave a row that names a
// missing file. Only a row carrying the active mark in column 0 is accepted.
void FRdigitalizacionImagenes::BOborraImagen_Click() {
  SubeImagenModificada();
  BOborraImagen->setEnabled(false);
  if (FGimagenes->Rows() < 2) {
    Dialogos::mensaje(QStringLiteral("No puedes eliminar porque NO existen imágenes !!!"));
  } else if (filaSeleccionada_ >= 1 && filaSeleccionada_ < FGimagenes->Rows() &&
             FGimagenes->texto(filaSeleccionada_, 0) == kFilaActiva) {
    const qint64 id = NumeroInicial(FGimagenes->texto(filaSeleccionada_, kColId));
    // The name is read now because the refresh below refills the grid before the file is deleted.
    const QString nombre = FGimagenes->texto(filaSeleccionada_, kColImagen);
    bool eliminada = false;
    // The two results differ: hecho tells whether the database work went through, eliminada
    // whether a row was really removed.
    const bool hecho = ConReintento([&] { eliminada = ImagenesBD::Elimina(id); });
    if (hecho && !eliminada) {
      // Another user's image: its row stays, so its file stays on the store too.
      Dialogos::mensaje(QStringLiteral("No se eliminó la imagen: solo quien la guardó puede "
                                       "eliminarla."),
                        QMessageBox::Ok, QMessageBox::Warning);
    } else if (hecho) {
      ActualizaEspacioUsado();
      vaciaVista();
      // The copy of a deleted image is no longer watched: nothing would name its upload.
      if (LBnombreImagen->text() == nombre) LBcarga->clear();
      BOrefreshImagenes_Click();
      BorraArchivoDeFila(UneRutaRemota(rutaImagenes(), nombre), nombre);
      // The log line is a separate call after the deletion, so failing to write it does not bring
      // the image back.
      ConReintento(
          [&] { GrabaLogFicha(QStringLiteral("ELIMINA IMAGEN ID ") + QString::number(id)); });
    }
  } else {
    Dialogos::mensaje(QStringLiteral(
        "Algo raro sucede, la imagen que intentas eliminar no está marcada como ACTIVA."));
  }
  BOborraImagen->setEnabled(true);
}

// Compares the local copy's last write time with the one in LBcarga and, if they differ, uploads
// the copy under its existing remote name. Handlers call it before their own work and mouse moves
// call it too, so it must return quickly when nothing changed.
void FRdigitalizacionImagenes::SubeImagenModificada() {
  // An empty LBcarga means no copy is being watched; BOborraImagen_Click clears it for that
  // purpose.
  if (mostrando_ || LBcarga->text().isEmpty()) return;
  const QString hora = horaDeArchivo(archivoTemporal_);
  // A copy that vanished has nothing to upload.
  if (hora.isEmpty()) return;
  LBcambio->setText(hora);
  if (LBcambio->text() == LBcarga->text()) return;
  mostrando_ = true;  // the transfer lets events in: no second check meanwhile
  FGimagenes->setEnabled(false);
  const QString nombre = LBnombreImagen->text();
  QString error;
  if (SubeAlAlmacen(archivoTemporal_, UneRutaRemota(rutaImagenes(), nombre), &error)) {
    // The remote name stays the same, so the row needs only its new length, and the used space is
    // recounted only if that was written.
    const qint64 largo = QFileInfo(archivoTemporal_).size();
    if (ConReintento([&] { ImagenesBD::ActualizaLargo(nombre, largo); })) ActualizaEspacioUsado();
  } else {
    Dialogos::mensaje(
        QStringLiteral("No se pudo subir la imagen modificada al servidor de archivos. ") + error,
        QMessageBox::Ok, QMessageBox::Warning);
  }
  // The picture is reloaded after a failed upload as well, still under mostrando_ so that events
  // arriving meanwhile cannot start another check.
  CargaImagen();
  AjustaVistaImagen();
  FGimagenes->setEnabled(true);
  mostrando_ = false;
}

// Returning from an external editor usually brings a mouse move, which makes this a cheap moment
// to look for a saved copy. Qt reports moves without a pressed button only when mouse tracking is
// on.
void FRdigitalizacionImagenes::mouseMoveEvent(QMouseEvent* e) {
  SubeImagenModificada();
  plat::Ventana::mouseMoveEvent(e);
}

// Image2 receives its own mouse events, so the window watches them here for both the edit check
// and the click zoom. The event is passed on to the base class and not consumed.
bool FRdigitalizacionImagenes::eventFilter(QObject* o, QEvent* e) {
  if (o == Image2) {
    if (e->type() == QEvent::MouseMove) SubeImagenModificada();
    if (e->type() == QEvent::MouseButtonRelease)
      Image2_MouseUp(static_cast<QMouseEvent*>(e)->button());
  }
  return plat::Ventana::eventFilter(o, e);
}

}  // namespace tv
