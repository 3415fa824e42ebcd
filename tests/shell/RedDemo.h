#pragma once
// The demo network in a test database: the demo files the installer loads, with the demo
// passwords hashed at the lowest cost so that a login takes no noticeable time.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>

#include <optional>

#include "platform/seguridad/Claves.h"
#include "platform/seguridad/CredencialesOS.h"
#include "tests/support/BaseDePrueba.h"

namespace prueba {

inline void cargaRedDemo(BaseDePrueba& base) {
  const QStringList archivos = QDir(QStringLiteral(":/db/demo"))
                                   .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (archivos.isEmpty()) throw std::runtime_error("sin archivos de demostración");
  for (const QString& a : archivos) {
    QFile f(QStringLiteral(":/db/demo/") + a);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("demo ilegible");
    base.sql(QStringLiteral("BEGIN; ") + QString::fromUtf8(f.readAll()) +
             QStringLiteral("; COMMIT;"));
  }
  plat::Claves::setCostoMinimo(true);
  const QList<QPair<QString, QString>> claves = {
      {QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026")},
      {QStringLiteral("secretaria@demo.cl"), QStringLiteral("Secretaria.2026")},
      {QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026")}};
  for (const auto& [login, clave] : claves)
    base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
             {plat::Claves::hash(clave), login});
}

// An in-memory credential store in place of the desktop's.
inline QHash<QString, QString>& almacenDePrueba() {
  static QHash<QString, QString> a;
  return a;
}

inline void instalaAlmacenDePrueba() {
  plat::CredencialesOS::setAlmacen(
      {[](const QString& k, const QString& v) {
         almacenDePrueba()[k] = v;
         return true;
       },
       [](const QString& k) -> std::optional<QString> {
         if (!almacenDePrueba().contains(k)) return std::nullopt;
         return almacenDePrueba().value(k);
       },
       [](const QString& k) { return almacenDePrueba().remove(k) > 0; }});
}

}  // namespace prueba
