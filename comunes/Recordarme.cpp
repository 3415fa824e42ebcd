/*
 * Remembers a login in two places: a text file holds the network and login, and the credential
 * store holds the password under a key built from those two. Reading starts with the file to learn
 * the key.
 */
#include "comunes/Recordarme.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/seguridad/CredencialesOS.h"

namespace tv {
namespace {
// Lower case makes the key the same however the network and login were typed.
QString claveDelAlmacen(const QString& red, const QString& login) {
  return QStringLiteral("recordar:") + red.toLower() + QLatin1Char('|') + login.toLower();
}
}  // namespace

QString Recordarme::ruta() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return base + QStringLiteral("/tervalon/qv.txt");
}

bool Recordarme::lee(Datos* d) {
  QFile f(ruta());
  if (!f.exists()) return false;
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    qWarning().noquote() << "no se puede leer" << f.fileName() << f.errorString();
    return false;
  }
  QTextStream in(&f);
  *d = Datos();
  if (!in.atEnd()) d->red = in.readLine().trimmed();
  if (!in.atEnd()) d->login = in.readLine().trimmed();
  // A third line would be a password kept in clear by an older version: never used.
  if (!d->login.isEmpty()) {
    if (auto c = plat::CredencialesOS::lee(claveDelAlmacen(d->red, d->login))) d->clave = *c;
  }
  return true;
}

bool Recordarme::graba(const Datos& d) {
  QDir().mkpath(QFileInfo(ruta()).absolutePath());
  // QSaveFile writes to a temporary file and replaces the real one only at commit, so a failed
  // write leaves the old file whole.
  QSaveFile f(ruta());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QTextStream out(&f);
  out << d.red << '\n' << d.login << '\n';
  // The stream buffers its text; without this, commit could run before it reaches the file.
  out.flush();
  if (!f.commit()) return false;
  if (!plat::CredencialesOS::guarda(claveDelAlmacen(d.red, d.login), d.clave))
    qWarning() << "el almacén de credenciales no está disponible: la contraseña no se recuerda";
  return true;
}

void Recordarme::borra() {
  Datos d;
  // The key comes from the file's contents, so this precedes its removal.
  if (lee(&d) && !d.login.isEmpty()) plat::CredencialesOS::borra(claveDelAlmacen(d.red, d.login));
  QFile::remove(ruta());
}

}  // namespace tv
