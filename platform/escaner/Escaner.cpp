/*
 * Acquires a page through SANE's C interface and turns it into a QImage. Both public calls take
 * the same mutex and then open a Sesion, so the library starts and shuts down within the call. A
 * scan opens the device, asks for colour, starts, gets the parameters, reads to the end of data,
 * cancels and closes; only then are the collected bytes converted. Failures come back as text
 * beside a null image.
 */
#include "platform/escaner/Escaner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>

#include <cstring>

namespace plat {
namespace {

// sane_init and sane_exit act on the whole process: without this lock, one call's exit would close
// the device another is still reading.
QMutex& cerrojo() {
  static QMutex m;
  return m;
}

// sane_init and sane_exit around one use: a device list or one scan.
class Sesion {
 public:
  Sesion() { estado_ = sane_init(nullptr, nullptr); }
  ~Sesion() {
    if (estado_ == SANE_STATUS_GOOD) sane_exit();
  }
  bool ok() const { return estado_ == SANE_STATUS_GOOD; }
  SANE_Status estado() const { return estado_; }

 private:
  SANE_Status estado_;
};

QString texto(SANE_Status s) { return QString::fromLocal8Bit(sane_strstatus(s)); }

// Sets the scan mode to colour when the device has such an option; others keep their own.
void pideColor(SANE_Handle h) {
  // Option 0 holds the option count, so the search starts at 1; a null descriptor marks the end.
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor* o = sane_get_option_descriptor(h, i);
    if (!o) return;
    if (!o->name || std::strcmp(o->name, SANE_NAME_SCAN_MODE) != 0) continue;
    if (o->type != SANE_TYPE_STRING || !(o->cap & SANE_CAP_SOFT_SELECT)) return;
    if (o->constraint_type != SANE_CONSTRAINT_STRING_LIST) return;
    for (const SANE_String_Const* v = o->constraint.string_list; v && *v; ++v) {
      if (std::strcmp(*v, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
        // The buffer has the size the option demands and is zero filled; copying one byte less
        // keeps the terminator.
        QByteArray valor(o->size, '\0');
        std::strncpy(valor.data(), *v, valor.size() - 1);
        sane_control_option(h, i, SANE_ACTION_SET_VALUE, valor.data(), nullptr);
        return;
      }
    }
    return;
  }
}

// The frame's bytes as a picture: grey or RGB at 8 bits, or line art at 1 bit.
QImage aImagen(const SANE_Parameters& p, const QByteArray& datos, int lineas) {
  if (lineas <= 0 || p.pixels_per_line <= 0) return {};
  const int ancho = p.pixels_per_line;
  QImage img(ancho, lineas, QImage::Format_RGB32);
  for (int y = 0; y < lineas; ++y) {
    const uchar* fila = reinterpret_cast<const uchar*>(datos.constData()) + y * p.bytes_per_line;
    auto* destino = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < ancho; ++x) {
      if (p.format == SANE_FRAME_RGB && p.depth == 8) {
        destino[x] = qRgb(fila[3 * x], fila[3 * x + 1], fila[3 * x + 2]);
      } else if (p.format == SANE_FRAME_GRAY && p.depth == 8) {
        destino[x] = qRgb(fila[x], fila[x], fila[x]);
      } else if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
        // The highest bit is the leftmost pixel and a set bit is black: x = 10 reads byte 1 with
        // mask 0x20.
        const bool negro = fila[x / 8] & (0x80 >> (x % 8));
        destino[x] = negro ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
      } else {
        return {};
      }
    }
  }
  return img;
}

}  // namespace

QStringList Escaner::dispositivos() {
  QMutexLocker bloqueo(&cerrojo());
  // Declared after the lock and so destroyed before it: sane_exit runs while the mutex is still
  // held.
  Sesion s;
  if (!s.ok()) return {};
  const SANE_Device** lista = nullptr;
  QStringList r;
  if (sane_get_devices(&lista, SANE_TRUE) == SANE_STATUS_GOOD)
    for (int i = 0; lista && lista[i]; ++i) r << QString::fromLocal8Bit(lista[i]->name);
  return r;
}

Escaner::Resultado Escaner::escanea(const QString& dispositivo) {
  QMutexLocker bloqueo(&cerrojo());
  Resultado r;
  Sesion s;
  if (!s.ok()) {
    r.error = QStringLiteral("No se pudo iniciar SANE: ") + texto(s.estado());
    return r;
  }
  SANE_Handle h = nullptr;
  SANE_Status st = sane_open(dispositivo.toLocal8Bit().constData(), &h);
  if (st != SANE_STATUS_GOOD) {
    r.error = QStringLiteral("No se pudo abrir el escáner %1: %2").arg(dispositivo, texto(st));
    return r;
  }
  pideColor(h);
  st = sane_start(h);
  SANE_Parameters p{};
  if (st == SANE_STATUS_GOOD) st = sane_get_parameters(h, &p);
  QByteArray datos;
  if (st == SANE_STATUS_GOOD) {
    if (p.lines > 0) datos.reserve(p.lines * p.bytes_per_line);
    SANE_Byte bufer[65536];
    SANE_Int leidos = 0;
    while ((st = sane_read(h, bufer, sizeof bufer, &leidos)) == SANE_STATUS_GOOD)
      datos.append(reinterpret_cast<const char*>(bufer), leidos);
    // End of data is how a complete read finishes; another status here is a failure.
    if (st == SANE_STATUS_EOF) st = SANE_STATUS_GOOD;
  }
  // Reached after a failed start or read too; st keeps that earlier status for the message below.
  sane_cancel(h);
  sane_close(h);
  if (st != SANE_STATUS_GOOD) {
    r.error = QStringLiteral("El escáner %1 no entregó la imagen: %2").arg(dispositivo, texto(st));
    return r;
  }
  // Rows are counted from the bytes received, because p.lines is -1 when the length is not known
  // beforehand. A partial last row is dropped: 1000 bytes at 300 per row give 3.
  const int lineas = p.bytes_per_line > 0 ? int(datos.size() / p.bytes_per_line) : 0;
  r.imagen = aImagen(p, datos, lineas);
  if (r.imagen.isNull())
    r.error =
        QStringLiteral("El escáner %1 entregó un formato de imagen no soportado.").arg(dispositivo);
  return r;
}

}  // namespace plat
