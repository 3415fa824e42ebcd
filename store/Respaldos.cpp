#include "store/Respaldos.h"

#include <QFile>
#include <QFileInfo>

#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "record/FichaPdf.h"
#include "store/Almacen.h"
#include "store/RespaldosBD.h"

namespace tv {

QString Respaldos::NombreArchivo(qint64 ficha, qint64 usuario, const QDate& emision,
                                 qint64 respaldo) {
  return QStringLiteral("rce%1_u%2_f%3_h%4.pdf")
      .arg(ficha)
      .arg(usuario)
      .arg(emision.toString(QStringLiteral("yyyyMMdd")))
      .arg(respaldo);
}

QString Respaldos::Patron(qint64 usuario, const QDate& emision, qint64 respaldo) {
  const QString carpeta = ParametroDelSistema(QStringLiteral("par_ruta_respaldo"));
  return UneRutaRemota(carpeta, QStringLiteral("rce*_u%1_f%2_h%3.pdf")
                                    .arg(usuario)
                                    .arg(emision.toString(QStringLiteral("yyyyMMdd")))
                                    .arg(respaldo));
}

Respaldos::Resultado Respaldos::Produce(qint64 respaldo, const Avance& avance) {
  Resultado r;
  plat::Filas pendientes;
  if (!ConReintento([&] { pendientes = RespaldosBD::Pendientes(respaldo); },
                    Transaccion::Ninguna)) {
    r.error = QStringLiteral("No se pudo leer el respaldo en la base de datos.");
    return r;
  }
  r.total = pendientes.size();
  Sesion& s = sesion();
  const QString carpeta = ParametroDelSistema(QStringLiteral("par_ruta_respaldo"));
  const QString redDeLaSesion = s.red;
  for (int i = 0; i < pendientes.size(); ++i) {
    const qint64 detalle = pendientes.valor(i, QStringLiteral("detficgen_id")).toLongLong();
    const qint64 ficha = pendientes.valor(i, QStringLiteral("ficha_paciente")).toLongLong();
    const QString nombre =
        NombreArchivo(ficha, pendientes.valor(i, QStringLiteral("usu_id")).toLongLong(),
                      pendientes.valor(i, QStringLiteral("ficgen_fecemi")).toDate(), respaldo);
    QString motivo;
    const QString local = FichaPdf::ArchivoTemporal(&motivo);
    if (local.isEmpty()) {
      r.error = motivo;
      return r;
    }
    // The renderer reads the record in the session's network: the backup's.
    s.red = pendientes.texto(i, QStringLiteral("rda_nombre"));
    const FichaPdf::Resultado pdf = FichaPdf::Genera(ficha, local);
    s.red = redDeLaSesion;
    // The server's acknowledgement of the whole file is the check: a backup of a thousand
    // records cannot afford a second connection per file.
    ResultadoFTP subida;
    if (pdf.hecho) subida = SubeArchivoFTP(local, UneRutaRemota(carpeta, nombre));
    const bool subido = pdf.hecho && subida.ok;
    const QString error = subida.error;
    const qint64 bytes = QFileInfo(local).size();
    QFile::remove(local);
    if (!pdf.hecho) {
      r.error = pdf.motivo;
      return r;
    }
    if (!subido) {
      r.error =
          QStringLiteral("No se pudo guardar %1 en el servidor de archivos. %2").arg(nombre, error);
      return r;
    }
    if (!ConReintento([&] { RespaldosBD::MarcaFicha(detalle, nombre, bytes); })) {
      r.error = QStringLiteral("No se pudo registrar %1 en la base de datos.").arg(nombre);
      return r;
    }
    ++r.hechas;
    if (avance && !avance(r.hechas, r.total)) {
      r.error = QStringLiteral("Respaldo interrumpido: quedan %1 fichas pendientes.")
                    .arg(r.total - r.hechas);
      return r;
    }
  }
  r.completo = true;
  return r;
}

}  // namespace tv
