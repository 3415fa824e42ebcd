/*
 * Moves, lists, looks up and deletes files in a store that is either a local folder or an FTP
 * server. Each operation first passes its remote path through rutaAceptable, since the later steps
 * build URLs, local paths and FTP commands from it. Transfers go through libcurl for both kinds of
 * store, while listing, lookup and deletion use Qt's file classes when the base is file:. Each
 * libcurl operation builds its own Curl handle, so calls share just the one-time global start and
 * the unchanging destination. Failures of libcurl are worded by fallaCurl, which keeps the numeric
 * code.
 */
#include "platform/ftp/AlmacenArchivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <mutex>

namespace plat {
namespace {

// Threads that arrive together wait here until the single global start has finished.
void iniciaCurl() {
  static std::once_flag una;
  std::call_once(una, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One easy handle with the options every operation shares.
class Curl {
 public:
  Curl(const DestinoArchivos& d, const QString& url) {
    iniciaCurl();
    h_ = curl_easy_init();
    // An empty buffer is what tells detalle() that libcurl left no message of its own.
    error_[0] = '\0';
    const QByteArray u = url.toUtf8();
    // libcurl copies string options, so this buffer and the temporaries below need not outlive
    // their calls.
    curl_easy_setopt(h_, CURLOPT_URL, u.constData());
    curl_easy_setopt(h_, CURLOPT_ERRORBUFFER, error_);
    // Without this, libcurl may use signals for its timeouts, which does not work with transfers
    // on several threads.
    curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h_, CURLOPT_PROTOCOLS_STR, "ftp,ftps,file");
    curl_easy_setopt(h_, CURLOPT_CONNECTTIMEOUT, 20L);
    // A stalled transfer ends instead of waiting for ever.
    curl_easy_setopt(h_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for 60 seconds ends the transfer with CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(h_, CURLOPT_LOW_SPEED_TIME, 60L);
    if (!url.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
      // Given apart, never inside the URL: nothing to escape and nothing to leak in a message.
      curl_easy_setopt(h_, CURLOPT_USERNAME, d.usuario.toUtf8().constData());
      curl_easy_setopt(h_, CURLOPT_PASSWORD, d.clave.toUtf8().constData());
      // The account and the files cross the network encrypted: an ftp:// server must accept
      // AUTH TLS for the control and the data channels (ftps:// demands TLS from the start).
      // Plain FTP only where the settings name the server as such.
      curl_easy_setopt(h_, CURLOPT_USE_SSL, long(d.ftpSinTls ? CURLUSESSL_NONE : CURLUSESSL_ALL));
      // The server's certificate is checked, against the given file or the system's.
      if (!d.certificado.isEmpty())
        curl_easy_setopt(h_, CURLOPT_CAINFO, QFile::encodeName(d.certificado).constData());
    }
  }
  ~Curl() {
    if (lista_) curl_slist_free_all(lista_);
    curl_easy_cleanup(h_);
  }
  // A copy would free the same handle twice, and libcurl holds the address of this object's
  // error_.
  Curl(const Curl&) = delete;
  Curl& operator=(const Curl&) = delete;

  CURL* h() { return h_; }
  // libcurl keeps the list's pointer, not a copy, so the list belongs to this object and is freed
  // in the destructor, after ejecuta() has used it. An order the server rejects makes ejecuta()
  // return CURLE_QUOTE_ERROR.
  void despuesDelCwd(const QByteArray& orden) {
    lista_ = curl_slist_append(lista_, orden.constData());
    curl_easy_setopt(h_, CURLOPT_POSTQUOTE, lista_);
  }
  CURLcode ejecuta() { return curl_easy_perform(h_); }
  QString detalle(CURLcode rc) const {
    return error_[0] ? QString::fromUtf8(error_) : QString::fromUtf8(curl_easy_strerror(rc));
  }

 private:
  CURL* h_ = nullptr;
  curl_slist* lista_ = nullptr;
  char error_[CURL_ERROR_SIZE];
};

// Returning 0 at the end of the file tells libcurl the upload is complete, so a read error needs
// the separate abort code.
size_t leeArchivo(char* buf, size_t tam, size_t n, void* p) {
  const qint64 r = static_cast<QFile*>(p)->read(buf, static_cast<qint64>(tam * n));
  return r < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(r);
}

// A count other than the one offered makes libcurl stop with a write error, so 0 reports a failed
// write, such as a full disk.
size_t escribeArchivo(char* buf, size_t tam, size_t n, void* p) {
  const qint64 r = static_cast<QSaveFile*>(p)->write(buf, static_cast<qint64>(tam * n));
  return r < 0 ? 0 : static_cast<size_t>(r);
}

size_t juntaTexto(char* buf, size_t tam, size_t n, void* p) {
  static_cast<QByteArray*>(p)->append(buf, static_cast<qsizetype>(tam * n));
  return tam * n;
}

// que is the name shown to the user, normally the remote path. A missing file has two codes: one
// from a server, the other from a file: URL.
ResultadoArchivos fallaCurl(const Curl& c, CURLcode rc, const QString& que) {
  QString texto;
  switch (rc) {
    case CURLE_LOGIN_DENIED:
      texto = QStringLiteral("El servidor de archivos rechazó el usuario o la contraseña.");
      break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FILE_COULDNT_READ_FILE:
      texto = QStringLiteral("No existe el archivo %1.").arg(que);
      break;
    case CURLE_USE_SSL_FAILED:
      texto = QStringLiteral(
          "El servidor de archivos no ofrece conexión cifrada (TLS); sin ella no se le envían "
          "la cuenta ni los archivos.");
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
      texto = QStringLiteral(
                  "No se pudo comprobar el certificado del servidor de archivos; revise el "
                  "certificado indicado en la configuración (%1).")
                  .arg(c.detalle(rc));
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      texto = QStringLiteral("No se pudo conectar con el servidor de archivos (%1).")
                  .arg(c.detalle(rc));
      break;
    default:
      texto = QStringLiteral("Falló la operación con el servidor de archivos sobre %1 (%2: %3).")
                  .arg(que)
                  .arg(int(rc))
                  .arg(c.detalle(rc));
  }
  return ResultadoArchivos::falla(texto, int(rc));
}

// CR or LF would end an FTP command line early, and a NUL would cut the C string handed to
// libcurl.
bool tieneControl(const QString& t) {
  return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n')) || t.contains(QChar(0));
}

// A name that could reach outside the base: a step up, an absolute or home path, a Windows
// separator, a drive or a scheme ("C:", "file:"). A row of the database names the file, so a
// rewritten row must not make a file:// store open or delete a file of this machine.
bool saleDeLaBase(const QString& t) {
  // Matches only before the first slash: "foto:1.jpg" is refused, while "imagenes/a:b.jpg" and
  // "12:30.jpg" pass.
  static const QRegularExpression prefijo(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
  if (t.startsWith(QLatin1Char('/')) || t.startsWith(QLatin1Char('~')) ||
      t.contains(QLatin1Char('\\')) || prefijo.match(t).hasMatch())
    return true;
  // Only a whole segment counts: "a/../b" is refused, "a..b" is not.
  for (const QString& s : t.split(QLatin1Char('/')))
    if (s == QLatin1String("..")) return true;
  return false;
}

// Refuses what could leave the store's folder or smuggle a second FTP command, as written and
// as it reads once percent-decoded (by a server or by a later step).
bool rutaAceptable(const QString& remoto, QString* error) {
  // Each round checks the current form and then decodes it once more. "%252e%252e/x" becomes
  // "%2e%2e/x", then "../x", and is refused in the third round. Callers go on using remoto as
  // written, not the decoded form.
  QString t = remoto;
  // A name encoded over and over is no file name of ours.
  for (int vuelta = 0; vuelta < 4; ++vuelta) {
    if (tieneControl(t)) {
      static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f]"));
      *error = QStringLiteral("El nombre \"%1\" tiene caracteres no permitidos.")
                   .arg(QString(remoto).replace(control, QStringLiteral("?")));
      return false;
    }
    if (saleDeLaBase(t)) break;
    const QString decodificado = QUrl::fromPercentEncoding(t.toUtf8());
    // Accepted only when decoding changes nothing, so every form the name can take has been
    // checked; one still changing in the fourth round is refused.
    if (decodificado == t) return true;
    t = decodificado;
  }
  *error = QStringLiteral("La ruta \"%1\" sale de la carpeta de archivos.").arg(remoto);
  return false;
}

// Keeps the final slash: "imagenes/a.jpg" gives "imagenes/", and a bare "a.jpg" gives an empty
// string, meaning the base.
QString carpetaDe(const QString& remoto) {
  const int i = remoto.lastIndexOf(QLatin1Char('/'));
  return i < 0 ? QString() : remoto.left(i + 1);
}

// With no slash the index is -1, so the whole text is the name; "imagenes/" gives an empty one,
// which callers must handle.
QString nombreDe(const QString& remoto) {
  return remoto.mid(remoto.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace

AlmacenArchivos::AlmacenArchivos(DestinoArchivos destino) : d_(std::move(destino)) {
  // url() joins the remote path directly to the base and relies on this slash.
  if (!d_.base.endsWith(QLatin1Char('/'))) d_.base += QLatin1Char('/');
}

bool AlmacenArchivos::esLocal() const {
  return d_.base.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// Encodes segment by segment, so slashes still separate and a "#", "?" or "%" in a name stays part
// of it: "fotos/a b.jpg" gives "fotos/a%20b.jpg". Repeated slashes collapse into one.
QString AlmacenArchivos::url(const QString& remoto) const {
  QStringList partes;
  for (const QString& s : remoto.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    partes << QString::fromLatin1(QUrl::toPercentEncoding(s));
  QString u = d_.base + partes.join(QLatin1Char('/'));
  // libcurl takes an FTP URL ending in a slash as a folder to list, not a file to fetch.
  if (remoto.endsWith(QLatin1Char('/')) && !partes.isEmpty()) u += QLatin1Char('/');
  return u;
}

QString AlmacenArchivos::rutaLocalDe(const QString& remoto) const {
  // filePath() returns an absolute path unchanged, ignoring the base, so remoto must have passed
  // rutaAceptable first.
  return QDir(QUrl(d_.base).toLocalFile()).filePath(remoto);
}

ResultadoArchivos AlmacenArchivos::sube(const QString& local, const QString& remoto) const {
  QString error;
  // An empty error after this test means the path was acceptable but names no file, as in
  // "imagenes/".
  if (!rutaAceptable(remoto, &error) || nombreDe(remoto).isEmpty())
    return ResultadoArchivos::falla(error.isEmpty() ? QStringLiteral("Falta el nombre de destino.")
                                                    : error);
  QFile f(local);
  if (!f.open(QIODevice::ReadOnly))
    return ResultadoArchivos::falla(QStringLiteral("No se pudo leer el archivo %1.").arg(local));
  // libcurl creates missing folders for FTP only; for a file: URL they must exist before the
  // transfer.
  if (esLocal() && !QDir().mkpath(QFileInfo(rutaLocalDe(remoto)).absolutePath()))
    return ResultadoArchivos::falla(
        QStringLiteral("No se pudo crear la carpeta de %1.").arg(rutaLocalDe(remoto)));
  Curl c(d_, url(remoto));
  curl_easy_setopt(c.h(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c.h(), CURLOPT_READFUNCTION, leeArchivo);
  curl_easy_setopt(c.h(), CURLOPT_READDATA, &f);
  curl_easy_setopt(c.h(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(f.size()));
  // If creating a folder fails, libcurl tries to enter it once more, which covers another client
  // having just created it.
  curl_easy_setopt(c.h(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
  const CURLcode rc = c.ejecuta();
  if (rc != CURLE_OK) return fallaCurl(c, rc, remoto);
  return {};
}

ResultadoArchivos AlmacenArchivos::baja(const QString& remoto, const QString& local) const {
  QString error;
  if (!rutaAceptable(remoto, &error)) return ResultadoArchivos::falla(error);
  // The data goes to a temporary file that replaces local at commit(), so a failed download leaves
  // an earlier file there as it was.
  QSaveFile destino(local);
  if (!destino.open(QIODevice::WriteOnly))
    return ResultadoArchivos::falla(
        QStringLiteral("No se pudo escribir el archivo %1.").arg(local));
  Curl c(d_, url(remoto));
  curl_easy_setopt(c.h(), CURLOPT_WRITEFUNCTION, escribeArchivo);
  curl_easy_setopt(c.h(), CURLOPT_WRITEDATA, &destino);
  const CURLcode rc = c.ejecuta();
  if (rc != CURLE_OK) {
    destino.cancelWriting();
    return fallaCurl(c, rc, remoto);
  }
  // Also fails if an earlier write did, so success is reported only after this.
  if (!destino.commit())
    return ResultadoArchivos::falla(
        QStringLiteral("No se pudo escribir el archivo %1.").arg(local));
  return {};
}

ResultadoArchivos AlmacenArchivos::lista(const QString& carpeta) const {
  QString error;
  if (!rutaAceptable(carpeta, &error)) return ResultadoArchivos::falla(error);
  ResultadoArchivos r;
  if (esLocal()) {
    // Subfolders are left out, and a folder that does not exist gives an empty list with ok still
    // true.
    r.nombres = QDir(rutaLocalDe(carpeta)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return r;
  }
  QString u = url(carpeta);
  if (!u.endsWith(QLatin1Char('/'))) u += QLatin1Char('/');
  QByteArray texto;
  Curl c(d_, u);
  // Asks for bare names, one per line, instead of the server's long listing, whose layout varies.
  curl_easy_setopt(c.h(), CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(c.h(), CURLOPT_WRITEFUNCTION, juntaTexto);
  curl_easy_setopt(c.h(), CURLOPT_WRITEDATA, &texto);
  const CURLcode rc = c.ejecuta();
  // The server refuses to enter a folder that is not there: it holds nothing.
  if (rc == CURLE_REMOTE_ACCESS_DENIED) return r;
  if (rc != CURLE_OK) return fallaCurl(c, rc, carpeta.isEmpty() ? QStringLiteral("/") : carpeta);
  for (QByteArray linea : texto.split('\n')) {
    // Lines may end in CR LF and some servers put the folder first: "imagenes/a.jpg\r" becomes
    // "a.jpg". The empty piece after the last line break is skipped below.
    linea = linea.trimmed();
    const QString n = nombreDe(QString::fromUtf8(linea));
    if (!n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..")) r.nombres << n;
  }
  return r;
}

ResultadoArchivos AlmacenArchivos::existe(const QString& remoto) const {
  QString error;
  if (!rutaAceptable(remoto, &error)) return ResultadoArchivos::falla(error);
  const QString nombre = nombreDe(remoto);
  ResultadoArchivos r;
  if (nombre.isEmpty()) return r;
  if (esLocal()) {
    r.existe = QFileInfo(rutaLocalDe(remoto)).isFile();
    return r;
  }
  // On a server the answer costs a listing of the whole folder, compared by exact, case-sensitive
  // name. A missing folder lists nothing and so answers no; a failed listing is returned as the
  // failure.
  r = lista(carpetaDe(remoto));
  if (r.ok) r.existe = r.nombres.contains(nombre);
  r.nombres.clear();
  return r;
}

ResultadoArchivos AlmacenArchivos::borra(const QString& remoto) const {
  QString error;
  if (!rutaAceptable(remoto, &error)) return ResultadoArchivos::falla(error);
  const QString nombre = nombreDe(remoto);
  if (nombre.isEmpty())
    return ResultadoArchivos::falla(QStringLiteral("Falta el nombre a borrar."));
  if (esLocal()) {
    const QString ruta = rutaLocalDe(remoto);
    // Also keeps a folder from being taken as the target.
    if (!QFileInfo(ruta).isFile())
      return ResultadoArchivos::falla(QStringLiteral("No existe el archivo %1.").arg(remoto));
    if (!QFile::remove(ruta))
      return ResultadoArchivos::falla(QStringLiteral("No se pudo borrar %1.").arg(remoto));
    return {};
  }
  // The URL names the folder, not the file: libcurl enters it, and the deletion goes as a command
  // of its own.
  QString u = url(carpetaDe(remoto));
  if (!u.endsWith(QLatin1Char('/'))) u += QLatin1Char('/');
  Curl c(d_, u);
  // No listing is transferred; only the change of folder and the command matter. The name goes out
  // unencoded, so it is rutaAceptable's refusal of CR and LF that keeps it a single command.
  curl_easy_setopt(c.h(), CURLOPT_NOBODY, 1L);
  // After the change into the folder, so the bare name is enough (and may hold spaces).
  c.despuesDelCwd("DELE " + nombre.toUtf8());
  const CURLcode rc = c.ejecuta();
  // The first code is the rejected DELE, the second a folder that cannot be entered; lista() takes
  // that second one as an empty folder, but here nothing was deleted.
  if (rc == CURLE_QUOTE_ERROR || rc == CURLE_REMOTE_ACCESS_DENIED)
    return ResultadoArchivos::falla(
        QStringLiteral("El servidor de archivos no pudo borrar %1 (no existe o no hay permiso).")
            .arg(remoto),
        int(rc));
  if (rc != CURLE_OK) return fallaCurl(c, rc, remoto);
  return {};
}

}  // namespace plat
