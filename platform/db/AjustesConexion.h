#pragma once
#include <QString>

namespace plat {

// Where the database lives. Read from the settings file; the installer writes it with the
// defaults, nothing of it is compiled in.
struct AjustesConexion {
  QString servidor;  // host name, address or Unix socket folder
  int puerto = 5432;
  QString base = QStringLiteral("tervalon_clinica_master");
  QString usuario;
  QString clave;
  QString opciones;  // extra libpq options, e.g. "requiressl=1"

  // The settings file: $TERVALON_CONFIG when set, otherwise tervalon.ini in the user's
  // configuration folder.
  static QString rutaArchivo();
  // Reads the [conexion] group of the file. Returns false and a Spanish explanation in
  // *error when the file is missing or unreadable; the fields then keep their defaults.
  static bool lee(const QString& ruta, AjustesConexion* ajustes, QString* error);
  // Writes the [conexion] group, the file readable by its owner only; the file's other groups
  // are kept.
  bool escribe(const QString& ruta, QString* error) const;
};

}  // namespace plat
