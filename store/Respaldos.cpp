/*
 * Turns the pending records of a backup into PDF files on the file store and marks each one in the
 * database once its file is there. Produce handles a whole backup, writing one PDF while the
 * previous one uploads; GuardaFicha stores a PDF already made for a backup of a single record. A
 * record is marked only after its upload succeeds, so whatever fails or is stopped stays pending
 * and can be taken up by a later call.
 */
#include "store/Respaldos.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <chrono>
#include <future>
#include <optional>

#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "record/FichaPdf.h"
#include "store/Almacen.h"
#include "store/RespaldosBD.h"

namespace tv {

namespace {

// The backup's pending records; false with the error set when the database does not answer.
bool LeePendientes(qint64 respaldo, Respaldos::Resultado& r, plat::Filas& pendientes) {
  if (!ConReintento([&] { pendientes = RespaldosBD::Pendientes(respaldo); },
                    Transaccion::Ninguna)) {
    r.error = QStringLiteral("No se pudo leer el respaldo en la base de datos.");
    return false;
  }
  // The total counts what is pending now, not the whole backup: one of 100 records with 60 already
  // marked reports 40 when resumed.
  r.total = pendientes.size();
  return true;
}

bool HayAlmacen(const plat::DestinoArchivos& destino, Respaldos::Resultado& r) {
  if (!destino.base.isEmpty()) return true;
  r.error = QStringLiteral("No está configurado el servidor de archivos de la red.");
  return false;
}

}  // namespace

QString Respaldos::NombreArchivo(qint64 ficha, qint64 usuario, const QDate& emision,
                                 qint64 respaldo) {
  // The random part: 64 bits from the system's generator, in hex.
  const quint64 azar = QRandomGenerator::system()->generate64();
  // Record 12, user 7, 5 March 2024 and backup 90 give rce12-<16 hex digits>_u7_f20240305_h90.pdf.
  // The random part is padded with zeros to 16 digits.
  return QStringLiteral("rce%1-%5_u%2_f%3_h%4.pdf")
      .arg(ficha)
      .arg(usuario)
      .arg(emision.toString(QStringLiteral("yyyyMMdd")))
      .arg(respaldo)
      .arg(azar, 16, 16, QLatin1Char('0'));
}

QString Respaldos::Patron(qint64 usuario, const QDate& emision, qint64 respaldo) {
  const QString carpeta = ParametroDelSistema(QStringLiteral("par_ruta_respaldo"));
  // Must stay in step with NombreArchivo: the asterisk covers the record and the random part, and
  // the user, date and backup follow in the same order.
  return UneRutaRemota(carpeta, QStringLiteral("rce*_u%1_f%2_h%3.pdf")
                                    .arg(usuario)
                                    .arg(emision.toString(QStringLiteral("yyyyMMdd")))
                                    .arg(respaldo));
}

Respaldos::Resultado Respaldos::Produce(qint64 respaldo, const Avance& avance) {
  Resultado r;
  plat::Filas pendientes;
  if (!LeePendientes(respaldo, r, pendientes)) return r;
  Sesion& s = sesion();
  const QString carpeta = ParametroDelSistema(QStringLiteral("par_ruta_respaldo"));
  // Kept to restore the session, whose network is changed for a moment for each record below.
  const QString redDeLaSesion = s.ingreso.red;
  const plat::DestinoArchivos destino = DestinoFTP();
  if (!HayAlmacen(destino, r)) return r;

  // One record's file on its way to the store, on a thread of its own, while the next record
  // is being written here.
  struct EnCamino {
    std::future<plat::ResultadoArchivos> subida;
    qint64 detalle;
    QString nombre, local;
    qint64 bytes;
  };
  // At most one file is on its way. With three records: write 1 and send it, write 2, wait for 1,
  // send 2, write 3, wait for 2, send 3, and wait for 3 after the loop.
  std::optional<EnCamino> enCamino;
  // Waits for the file on its way; marks its record once the server acknowledged the whole
  // file (that is the check: a thousand records cannot afford a second connection each).
  const auto llega = [&]() -> bool {
    // Moved out and the slot emptied first, so it is free again whether this file succeeds or
    // fails.
    EnCamino e = std::move(*enCamino);
    enCamino.reset();
    const plat::ResultadoArchivos subida = e.subida.get();
    // The temporary PDF holds a patient's record, so it is removed as soon as the upload ends,
    // also when it failed.
    QFile::remove(e.local);
    if (!subida) {
      r.error = QStringLiteral("No se pudo guardar %1 en el servidor de archivos. %2")
                    .arg(e.nombre, subida.error);
      return false;
    }
    if (!ConReintento([&] { RespaldosBD::MarcaFicha(e.detalle, e.nombre, e.bytes); })) {
      r.error = QStringLiteral("No se pudo registrar %1 en la base de datos.").arg(e.nombre);
      return false;
    }
    ++r.hechas;
    if (avance && !avance(r.hechas, r.total)) {
      r.error = QStringLiteral("Respaldo interrumpido: quedan %1 fichas pendientes.")
                    .arg(r.total - r.hechas);
      return false;
    }
    return true;
  };

  for (int i = 0; i < pendientes.size(); ++i) {
    const qint64 ficha = pendientes.valor(i, QStringLiteral("ficha_paciente")).toLongLong();
    const QString nombre =
        NombreArchivo(ficha, pendientes.valor(i, QStringLiteral("usu_id")).toLongLong(),
                      pendientes.valor(i, QStringLiteral("ficgen_fecemi")).toDate(), respaldo);
    QString motivo;
    const QString local = FichaPdf::ArchivoTemporal(&motivo);
    FichaPdf::Resultado pdf{false, motivo, 0};
    if (!local.isEmpty()) {
      // The renderer reads the record in the session's network: the backup's.
      s.ingreso.red = pendientes.texto(i, QStringLiteral("rda_nombre"));
      pdf = FichaPdf::Genera(ficha, local);
      s.ingreso.red = redDeLaSesion;
    }
    // The previous file is awaited even when this PDF could not be made, so that a finished upload
    // still gets marked.
    const bool anterior = !enCamino || llega();
    if (!pdf.hecho || !anterior) {
      if (!local.isEmpty()) QFile::remove(local);
      // If the previous file failed, llega has already set the error, and this record's reason
      // must not overwrite it.
      if (anterior) r.error = pdf.motivo;
      return r;
    }
    const QString remoto = UneRutaRemota(carpeta, nombre);
    // The task owns copies of its arguments because the loop's variables change while it runs. The
    // size is taken now, since llega deletes the local file before marking the record.
    enCamino = EnCamino{std::async(std::launch::async,
                                   [destino, local, remoto] {
                                     return plat::AlmacenArchivos(destino).sube(local, remoto);
                                   }),
                        pendientes.valor(i, QStringLiteral("detficgen_id")).toLongLong(), nombre,
                        local, QFileInfo(local).size()};
  }
  // The last file has no following record to wait for it. With nothing pending the loop and this
  // wait are skipped, and the backup counts as complete with 0 records.
  if (enCamino && !llega()) return r;
  r.completo = true;
  return r;
}

Respaldos::Resultado Respaldos::GuardaFicha(qint64 respaldo, const QString& local) {
  Resultado r;
  plat::Filas pendientes;
  if (!LeePendientes(respaldo, r, pendientes)) return r;
  // The one PDF given can answer for one record only; a backup with none or several pending is
  // refused before anything is uploaded.
  if (r.total != 1) {
    r.error = QStringLiteral("El respaldo no es el de una ficha.");
    return r;
  }
  const plat::DestinoArchivos destino = DestinoFTP();
  if (!HayAlmacen(destino, r)) return r;
  const QString nombre =
      NombreArchivo(pendientes.valor(0, QStringLiteral("ficha_paciente")).toLongLong(),
                    pendientes.valor(0, QStringLiteral("usu_id")).toLongLong(),
                    pendientes.valor(0, QStringLiteral("ficgen_fecemi")).toDate(), respaldo);
  const QString remoto =
      UneRutaRemota(ParametroDelSistema(QStringLiteral("par_ruta_respaldo")), nombre);
  // Off the window's thread, as every transfer.
  auto subida = std::async(std::launch::async, [destino, local, remoto] {
    return plat::AlmacenArchivos(destino).sube(local, remoto);
  });
  // Checked every 20 ms so the window keeps repainting; user input is held back so that no click
  // can start another action in the middle of the transfer.
  while (subida.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const plat::ResultadoArchivos hecho = subida.get();
  if (!hecho) {
    r.error = QStringLiteral("No se pudo guardar %1 en el servidor de archivos. %2")
                  .arg(nombre, hecho.error);
    return r;
  }
  const qint64 detalle = pendientes.valor(0, QStringLiteral("detficgen_id")).toLongLong();
  // The local file is still there to be measured: unlike Produce, this method does not delete it
  // and leaves it to the caller.
  const qint64 bytes = QFileInfo(local).size();
  if (!ConReintento([&] { RespaldosBD::MarcaFicha(detalle, nombre, bytes); })) {
    r.error = QStringLiteral("No se pudo registrar %1 en la base de datos.").arg(nombre);
    return r;
  }
  r.hechas = 1;
  r.completo = true;
  return r;
}

}  // namespace tv
