#include "comunes/Imagenes.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>

#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

constexpr int kErrorImagen = 5;
// A file that holds no picture the program can read.
constexpr int kErrorFormatoImagen = 481;

// A size as plain decimal text with every fraction digit, in the workstation's notation.
QString decimal(double v) {
  QLocale l;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(v, 'f', QLocale::FloatingPointShortest);
}

// The routine's steps once the picture is at hand: the temporary JPEG, the size check and
// the upload. Errors are thrown to the caller's handler.
ImagenGrabada subeImagen(const QImage& imagen) {
  Sesion& s = sesion();
  const QString id = GeneraIdUnico();
  ImagenGrabada hecha;
  hecha.archivoLocal = QDir(s.parametros.gRutaTemporal)
                           .filePath(QStringLiteral("impaso_") + id + QStringLiteral(".jpg"));
  GuardaImagenJPG(imagen, hecha.archivoLocal, 80);

  hecha.bytes = QFileInfo(hecha.archivoLocal).size();
  const double kb = hecha.bytes / 1024.0;
  bool ok = false;
  const double maximo =
      s.parametros.gRsParametrosSintonia.valor(QStringLiteral("imagen_tamano_maximo"))
          .toString()
          .toDouble(&ok);
  if (!ok)
    throw plat::ErrorPrograma(plat::kErrorTipo,
                              QStringLiteral("imagen_tamano_maximo no es un número."));
  const double maximoKb = maximo / 1024.0;

  if (kb > maximoKb) {
    plat::Dialogos::mensaje(
        QStringLiteral("La imagen mide ") + decimal(kb) +
        QStringLiteral(" KiloBytes y excede el tamaño máximo de: ") + decimal(maximoKb) +
        QStringLiteral(" KiloBytes. Para aumentar el límite máximo, modifique los parámetros "
                       "del Sistema.") +
        QStringLiteral(" Este aumento requerirá tener una conexión de Internet Dedicado y/o "
                       "una Red Interna de 1 Gbps. ") +
        QStringLiteral(" El tiempo de respuesta de su sistema podría verse afectado."));
    return {};
  }

  const QString nombre = QStringLiteral("imagen_") + id + QStringLiteral(".jpg");
  const QString ruta = UneRutaRemota(
      s.parametros.gRsParametrosSistema.texto(QStringLiteral("par_ruta_imagenes")), nombre);
  hecha.ruta = ruta;
  ResultadoFTP r = SubeArchivoFTP(hecha.archivoLocal, ruta);
  if (r) {
    r = ExisteArchivoFTP(ruta);
    if (r && !r.existe) {
      r.ok = false;
      r.error = QStringLiteral("El archivo %1 no quedó en el servidor.").arg(ruta);
    }
  }
  if (!r) {
    s.conexion.gNumeroError = QString::number(r.codigo);
    plat::Dialogos::mensaje(
        QStringLiteral("No se pudo guardar la imagen en el servidor de archivos. ") + r.error,
        QMessageBox::Ok, QMessageBox::Warning);
    return {};
  }
  // Only now: callers store this name with their record.
  hecha.nombre = nombre;
  return hecha;
}

// Every error of the routine ends here: its number is kept, a picture that cannot be read as
// an image is told, any other error ends the routine without a message.
ImagenGrabada termina(const plat::ErrorPrograma& e) {
  sesion().conexion.gNumeroError = QString::number(e.numero());
  if (e.numero() == kErrorFormatoImagen)
    plat::Dialogos::mensaje(QStringLiteral("Formato de imagen incorrecta en archivo de origen"));
  return {};
}

}  // namespace

void GuardaImagenJPG(const QImage& imagen, const QString& archivo, int calidad) {
  QImageWriter w(archivo, "jpg");
  w.setQuality(qBound(0, calidad, 100));
  if (imagen.isNull() || !w.write(imagen))
    throw plat::ErrorPrograma(
        kErrorImagen,
        QStringLiteral("No se pudo guardar la imagen %1: %2")
            .arg(archivo, imagen.isNull() ? QStringLiteral("imagen vacía") : w.errorString()));
}

ImagenGrabada GrabaImagen(const QLabel* control) {
  if (!control) return {};
  const QPixmap p = control->pixmap();
  if (p.isNull()) return {};  // an empty control: nothing to store
  return GrabaImagen(p.toImage());
}

ImagenGrabada GrabaImagen(const QImage& imagen) {
  if (imagen.isNull()) return {};
  try {
    return subeImagen(imagen);
  } catch (const plat::ErrorPrograma& e) {
    return termina(e);
  }
}

ImagenGrabada GrabaImagen(const QString& archivoOrigen) {
  try {
    QImageReader lector(archivoOrigen);
    const QImage imagen = lector.read();
    if (imagen.isNull())
      throw plat::ErrorPrograma(lector.error() == QImageReader::FileNotFoundError
                                    ? plat::kErrorArchivo
                                    : kErrorFormatoImagen,
                                lector.errorString());
    return subeImagen(imagen);
  } catch (const plat::ErrorPrograma& e) {
    return termina(e);
  }
}

}  // namespace tv
