// Comparing a statement's faster form with the form it replaced: every row as text, and the
// earlier form of a function loaded from its own schema file under schema "antes".
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <stdexcept>

namespace prueba {

// Every row of a statement as text, columns joined by '|'.
inline QStringList filas(QSqlDatabase db, const QString& sql, const QVariantList& p = {}) {
  QSqlQuery q(db);
  bool ok = q.prepare(sql);
  for (const QVariant& v : p) q.addBindValue(v);
  if (!ok || !q.exec())
    throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
  QStringList r;
  while (q.next()) {
    QStringList c;
    for (int i = 0; i < q.record().count(); ++i)
      c << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
    r << c.join(QLatin1Char('|'));
  }
  return r;
}

inline void ejecuta(QSqlDatabase db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql))
    throw std::runtime_error((sql + QStringLiteral(": ") + q.lastError().text()).toStdString());
}

// The function as the given schema file created it, under schema "antes".
inline void cargaAnterior(QSqlDatabase db, const QString& archivo, const QString& funcion) {
  QFile f(QStringLiteral(":/db/migrations/") + archivo);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(archivo.toStdString());
  const QString texto = QString::fromUtf8(f.readAll());
  const QRegularExpression re(QStringLiteral("CREATE (OR REPLACE )?FUNCTION ") + funcion +
                                  QStringLiteral("\\(.*?\\n\\$\\$;"),
                              QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch()) throw std::runtime_error(funcion.toStdString());
  QString sql = m.captured(0);
  sql.replace(QRegularExpression(QStringLiteral("^CREATE (OR REPLACE )?FUNCTION ")),
              QStringLiteral("CREATE FUNCTION antes."));
  ejecuta(db, sql);
}

// The same for a view: its earlier definition as it stood in that migration, into "antes".
inline void cargaVistaAnterior(QSqlDatabase db, const QString& archivo, const QString& vista) {
  QFile f(QStringLiteral(":/db/migrations/") + archivo);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(archivo.toStdString());
  const QString texto = QString::fromUtf8(f.readAll());
  const QRegularExpression re(
      QStringLiteral("CREATE (OR REPLACE )?VIEW ") + vista + QStringLiteral("\\b.*?;\\n"),
      QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch()) throw std::runtime_error(vista.toStdString());
  QString sql = m.captured(0);
  sql.replace(QRegularExpression(QStringLiteral("^CREATE (OR REPLACE )?VIEW ")),
              QStringLiteral("CREATE VIEW antes."));
  ejecuta(db, sql);
}

}  // namespace prueba
