/*
 * Finds, loads and stores the database connection settings in an INI file. Callers pass the path,
 * which rutaArchivo can supply, to lee or escribe. Both stop at the first step that fails, answer
 * false and put the reason in *error, which may be null.
 */
#include "platform/db/AjustesConexion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace plat {

QString AjustesConexion::rutaArchivo() {
  const QString env = qEnvironmentVariable("TERVALON_CONFIG");
  // A variable set to an empty text counts as unset.
  if (!env.isEmpty()) return env;
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
  return base + QStringLiteral("/tervalon/tervalon.ini");
}

// Every failing return comes before the first assignment, so a failed read leaves *a untouched.
bool AjustesConexion::lee(const QString& ruta, AjustesConexion* a, QString* error) {
  QFileInfo fi(ruta);
  if (!fi.exists()) {
    if (error) *error = QStringLiteral("No existe el archivo de configuración %1.").arg(ruta);
    return false;
  }
  QFile f(ruta);
  // Opened only to learn whether it can be read and to get the system's reason if not; QSettings
  // then reads the file by its path.
  if (!f.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("No se puede leer el archivo de configuración %1 (%2).")
                   .arg(ruta, f.errorString());
    return false;
  }
  f.close();
  QSettings s(ruta, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) {
    if (error)
      *error =
          QStringLiteral("El archivo de configuración %1 tiene un formato no válido.").arg(ruta);
    return false;
  }
  s.beginGroup(QStringLiteral("conexion"));
  // The current field is passed as the fallback, so a key missing from the file keeps the value
  // the caller had, here and in the lines below.
  a->servidor = s.value(QStringLiteral("servidor"), a->servidor).toString();
  bool ok = false;
  const int p = s.value(QStringLiteral("puerto"), a->puerto).toInt(&ok);
  // A port that is no number or lies outside 1 to 65535 is ignored: with "70000" in the file, a
  // default of 5432 stays.
  if (ok && p > 0 && p < 65536) a->puerto = p;
  a->base = s.value(QStringLiteral("base"), a->base).toString();
  a->usuario = s.value(QStringLiteral("usuario"), a->usuario).toString();
  a->clave = s.value(QStringLiteral("clave"), a->clave).toString();
  a->opciones = s.value(QStringLiteral("opciones"), a->opciones).toString();
  s.endGroup();
  return true;
}

bool AjustesConexion::escribe(const QString& ruta, QString* error) const {
  // The result is not looked at: if the folder could not be made, opening the file below fails and
  // reports it.
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  {
    // Owner-only before any secret goes in. The file may hold other groups (the file store,
    // the system information program): they stay as they are.
    QFile f(ruta);
    // ReadWrite creates a missing file but does not truncate an existing one, which keeps the
    // other groups.
    if (!f.open(QIODevice::ReadWrite)) {
      if (error) *error = f.errorString();
      return false;
    }
    if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      if (error) *error = f.errorString();
      return false;
    }
  }
  QSettings s(ruta, QSettings::IniFormat);
  // Stops before any key changes, so a file that cannot be parsed keeps its contents.
  if (s.status() != QSettings::NoError) {
    if (error)
      *error =
          QStringLiteral("El archivo de configuración %1 tiene un formato no válido.").arg(ruta);
    return false;
  }
  // Keys of an earlier write that this one leaves out (the options) go.
  s.remove(QStringLiteral("conexion"));
  s.beginGroup(QStringLiteral("conexion"));
  s.setValue(QStringLiteral("servidor"), servidor);
  s.setValue(QStringLiteral("puerto"), puerto);
  s.setValue(QStringLiteral("base"), base);
  s.setValue(QStringLiteral("usuario"), usuario);
  s.setValue(QStringLiteral("clave"), clave);
  if (!opciones.isEmpty()) s.setValue(QStringLiteral("opciones"), opciones);
  s.endGroup();
  // setValue only changes the settings in memory; sync writes them out now, so that the status
  // checked next covers the write.
  s.sync();
  if (s.status() != QSettings::NoError) {
    if (error) *error = QStringLiteral("No se pudo escribir %1.").arg(ruta);
    return false;
  }
  return true;
}

}  // namespace plat
