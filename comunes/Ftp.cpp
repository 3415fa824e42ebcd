/*
 * Turns file store requests into plat::AlmacenArchivos calls made off the calling thread. They go
 * through enSegundoPlano, which works out the destination first and then builds the store inside
 * the background job. EjecutaComandoFTP splits a command line into arguments; put and get reuse
 * the single-file routines, while mget and mdelete list a folder and handle every match within one
 * background job. Failures come back in the result, so callers must test it.
 */
#include "comunes/Ftp.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include "comunes/Comunes.h"
#include "comunes/Sesion.h"
#include "platform/db/AjustesConexion.h"
#include "platform/ftp/FueraDelHilo.h"

namespace tv {
namespace {

using plat::ResultadoArchivos;

// Session and settings are read here, before the job starts, so the job works only on its own
// copies of d and op. Without a configured server it fails at once and starts no job.
ResultadoFTP enSegundoPlano(const std::function<ResultadoFTP(const plat::AlmacenArchivos&)>& op) {
  const plat::DestinoArchivos d = DestinoFTP();
  if (d.base.isEmpty())
    return ResultadoArchivos::falla(
        QStringLiteral("No está configurado el servidor de archivos de la red."));
  return plat::fueraDelHilo<ResultadoFTP>([d, op] { return op(plat::AlmacenArchivos(d)); });
}

// Splits a command line at blanks; double quotes keep blanks inside one argument.
QStringList argumentos(const QString& linea, bool* ok) {
  // For example, put "mi foto.jpg" fotos/a.jpg gives three arguments: put, mi foto.jpg and
  // fotos/a.jpg.
  QStringList r;
  QString actual;
  bool entreComillas = false, hay = false;
  for (const QChar c : linea) {
    if (c == QLatin1Char('"')) {
      entreComillas = !entreComillas;
      // A quote alone counts as an argument begun, so "" yields an empty argument instead of
      // vanishing.
      hay = true;
    } else if (c.isSpace() && !entreComillas) {
      // Runs of blanks add nothing, because hay is false between arguments.
      if (hay) r << actual;
      actual.clear();
      hay = false;
    } else {
      actual += c;
      hay = true;
    }
  }
  if (hay) r << actual;
  *ok = !entreComillas;
  // With an unclosed quote the list is still returned, but ok is false and the caller must reject
  // it.
  return r;
}

// Keeps the final slash: "respaldos/a.pdf" gives "respaldos/", and a bare name gives an empty
// text. Callers rely on this to cut the file name off by length and to join it back without adding
// a slash.
QString carpetaDe(const QString& remoto) {
  const int i = remoto.lastIndexOf(QLatin1Char('/'));
  return i < 0 ? QString() : remoto.left(i + 1);
}

// A name from the server used as a local file name: never a path.
QString nombreLocalSeguro(const QString& nombre) {
  // Drops any folder part. An empty result means the name cannot be used, and mget then fails
  // instead of writing.
  const QString n = QFileInfo(nombre).fileName();
  return (n == QLatin1String(".") || n == QLatin1String("..")) ? QString() : n;
}

// Lists the pattern's folder once and runs cadaUno on each matching name, in the order listed. A
// failure ends the run, leaving the files already handled as they are and the later ones
// untouched.
ResultadoFTP porPatron(const plat::AlmacenArchivos& a, const QString& patronRemoto,
                       const std::function<ResultadoFTP(const QString& remoto)>& cadaUno) {
  const QString carpeta = carpetaDe(patronRemoto);
  const QRegularExpression patron(QRegularExpression::wildcardToRegularExpression(
      patronRemoto.mid(carpeta.size()), QRegularExpression::UnanchoredWildcardConversion));
  // The conversion above leaves the pattern unanchored, so it is anchored here to the whole name:
  // "respaldo_12*.pdf" takes "respaldo_123.pdf" but not "viejo_respaldo_123.pdf".
  const QRegularExpression entero(QStringLiteral("\\A(?:%1)\\z").arg(patron.pattern()));
  ResultadoFTP lista = a.lista(carpeta);
  if (!lista) return lista;
  ResultadoFTP r;
  for (const QString& n : lista.nombres) {
    if (!entero.match(n).hasMatch()) continue;
    const ResultadoFTP uno = cadaUno(carpeta + n);
    if (!uno) return uno;  // stop at the first failure and say which
    r.nombres << carpeta + n;
  }
  return r;
}

}  // namespace

AjustesDelAlmacen LeeAjustesDelAlmacen(const QString& rutaAjustes) {
  const QString ruta = rutaAjustes.isEmpty() ? plat::AjustesConexion::rutaArchivo() : rutaAjustes;
  AjustesDelAlmacen a;
  if (!QFileInfo::exists(ruta)) return a;
  QSettings s(ruta, QSettings::IniFormat);
  s.beginGroup(QStringLiteral("almacen"));
  // Only an explicit yes turns TLS off (QVariant would read any other word as true).
  const QString sinTls = s.value(QStringLiteral("ftp_sin_tls")).toString().trimmed().toLower();
  a.ftpSinTls = sinTls == QLatin1String("true") || sinTls == QLatin1String("1");
  // A relative path is resolved against the settings file's folder, not the program's working
  // folder; an absolute one stays as it is.
  const QString certificado = s.value(QStringLiteral("certificado")).toString().trimmed();
  if (!certificado.isEmpty())
    a.certificado =
        QFileInfo(QFileInfo(ruta).absoluteDir(), RutaLocal(certificado)).absoluteFilePath();
  return a;
}

plat::DestinoArchivos DestinoFTP() {
  const Sesion& s = sesion();
  return DestinoFTP(s.parametros.gServidorFTP, s.parametros.gUsuarioFTP, s.parametros.gClaveFTP);
}

plat::DestinoArchivos DestinoFTP(const QString& servidor, const QString& usuario,
                                 const QString& clave) {
  QString base = servidor.trimmed();
  if (base.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
    base = QUrl::fromLocalFile(RutaLocal(base.mid(7))).toString(QUrl::FullyEncoded);
  } else if (!base.isEmpty() && !base.contains(QLatin1String("://"))) {
    // A bare server name, as clinics write the parameter, means an FTP server (over TLS
    // unless the settings say otherwise).
    base = QStringLiteral("ftp://") + base;
  }
  if (!base.isEmpty() && !base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  const AjustesDelAlmacen a = LeeAjustesDelAlmacen();
  return {base, usuario, clave, a.ftpSinTls, a.certificado};
}

QString UneRutaRemota(const QString& carpeta, const QString& nombre) {
  // With an empty folder the name stays relative to the base, without a leading slash.
  if (carpeta.isEmpty() || carpeta.endsWith(QLatin1Char('/'))) return carpeta + nombre;
  return carpeta + QLatin1Char('/') + nombre;
}

ResultadoFTP ExisteArchivoFTP(const QString& rutaRemota) {
  return enSegundoPlano([=](const plat::AlmacenArchivos& a) { return a.existe(rutaRemota); });
}

ResultadoFTP SubeArchivoFTP(const QString& archivoLocal, const QString& rutaRemota) {
  return enSegundoPlano(
      [=](const plat::AlmacenArchivos& a) { return a.sube(archivoLocal, rutaRemota); });
}

ResultadoFTP BajaArchivoFTP(const QString& rutaRemota, const QString& archivoLocal) {
  return enSegundoPlano(
      [=](const plat::AlmacenArchivos& a) { return a.baja(rutaRemota, archivoLocal); });
}

// The order word is matched in any case, together with its number of arguments. A known order with
// the wrong count matches no branch and ends in the same error as an unknown one.
ResultadoFTP EjecutaComandoFTP(const QString& comando, const QString& carpetaLocal) {
  bool ok = false;
  const QStringList args = argumentos(comando, &ok);
  if (!ok || args.isEmpty())
    return ResultadoArchivos::falla(
        QStringLiteral("Orden de transferencia mal escrita: %1").arg(comando));
  const QString orden = args.first().toLower();
  const auto uso = [&] {
    return ResultadoArchivos::falla(
        QStringLiteral("Orden de transferencia mal escrita: %1").arg(comando));
  };
  // Relative local names are resolved against this folder; filePath() leaves an absolute name
  // unchanged.
  const QDir local(carpetaLocal.isEmpty() ? QDir::currentPath() : RutaLocal(carpetaLocal));

  if (orden == QLatin1String("put") && args.size() == 3) {
    const QString archivo = args[1], remoto = args[2];
    ResultadoFTP r = SubeArchivoFTP(local.filePath(archivo), remoto);
    if (r) r.nombres << remoto;
    return r;
  }
  if (orden == QLatin1String("get") && (args.size() == 2 || args.size() == 3)) {
    const QString remoto = args[1];
    // Without a local name the last part of the remote path is used: "fotos/a.jpg" is saved as
    // "a.jpg". When there is no slash, lastIndexOf gives -1 and the whole name is taken from
    // position 0.
    const QString destino =
        args.size() == 3 ? local.filePath(args[2])
                         : local.filePath(remoto.mid(remoto.lastIndexOf(QLatin1Char('/')) + 1));
    ResultadoFTP r = BajaArchivoFTP(remoto, destino);
    if (r) r.nombres << remoto;
    return r;
  }
  if (orden == QLatin1String("delete") && args.size() == 2) {
    const QString remoto = args[1];
    ResultadoFTP r =
        enSegundoPlano([=](const plat::AlmacenArchivos& a) { return a.borra(remoto); });
    if (r) r.nombres << remoto;
    return r;
  }
  if (orden == QLatin1String("mget") && args.size() == 2) {
    const QString patron = args[1];
    const QString carpeta = local.absolutePath();
    return enSegundoPlano([=](const plat::AlmacenArchivos& a) {
      // Capturing by reference works here because porPatron calls this function before it returns,
      // while the job's copies still exist.
      return porPatron(a, patron, [&](const QString& remoto) {
        const QString n = nombreLocalSeguro(remoto.mid(carpetaDe(remoto).size()));
        if (n.isEmpty())
          return ResultadoArchivos::falla(QStringLiteral("Nombre no válido: %1").arg(remoto));
        return a.baja(remoto, QDir(carpeta).filePath(n));
      });
    });
  }
  if (orden == QLatin1String("mdelete") && args.size() == 2) {
    const QString patron = args[1];
    return enSegundoPlano([=](const plat::AlmacenArchivos& a) {
      // Deletes on the store only; carpetaLocal plays no part in this order.
      return porPatron(a, patron, [&](const QString& remoto) { return a.borra(remoto); });
    });
  }
  return uso();
}

}  // namespace tv
