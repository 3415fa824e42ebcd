#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace plat {

// Ordered schema files, applied once each and recorded in esquema_version.
class Migrador {
 public:
  struct Migracion {
    int version = 0;
    QString nombre;
    QString sql;
  };
  struct Resultado {
    bool ok = false;
    int versionAnterior = 0;
    int versionActual = 0;
    QStringList aplicadas;
    QString error;  // Spanish, for the user
  };

  // Reads every "NNNN_name.sql" of a folder (a resource folder too), in version order.
  static QList<Migracion> deCarpeta(const QString& carpeta, QString* error = nullptr);
  // The schema files built into the program.
  static QList<Migracion> delPrograma();

  // Applies what is missing, each file in a transaction of its own. Refuses a database whose
  // schema is newer than the newest file known here.
  static Resultado aplica(QSqlDatabase db, const QList<Migracion>& migraciones);
  // The highest version recorded in the database (0 for an empty database).
  static int versionDe(QSqlDatabase db, QString* error = nullptr);
};

}  // namespace plat
