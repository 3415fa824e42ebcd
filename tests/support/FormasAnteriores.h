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

// An object as the given schema file created it, under schema "antes": the first "CREATE
// [OR REPLACE] <clase> <nombre>" up to its end (a function's closing quote, a view's ";").
inline void cargaDefinicionAnterior(QSqlDatabase db, const QString& archivo, const QString& clase,
                                    const QString& nombre, const QString& fin) {
  QFile f(QStringLiteral(":/db/migrations/") + archivo);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(archivo.toStdString());
  const QString texto = QString::fromUtf8(f.readAll());
  const QString inicio = QStringLiteral("^CREATE (OR REPLACE )?") + clase + QLatin1Char(' ');
  const QRegularExpression re(inicio.mid(1) + nombre + fin,
                              QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = re.match(texto);
  if (!m.hasMatch()) throw std::runtime_error(nombre.toStdString());
  QString sql = m.captured(0);
  sql.replace(QRegularExpression(inicio),
              QStringLiteral("CREATE ") + clase + QStringLiteral(" antes."));
  ejecuta(db, sql);
}

inline void cargaAnterior(QSqlDatabase db, const QString& archivo, const QString& funcion) {
  // Up to the line that closes the body with the quote that opened it ("$$", "$_$", ...).
  cargaDefinicionAnterior(db, archivo, QStringLiteral("FUNCTION"), funcion,
                          QStringLiteral("\\(.*?\\bAS\\s+(?<q>\\$\\w*\\$).*?\\n\\k<q>;"));
}

inline void cargaVistaAnterior(QSqlDatabase db, const QString& archivo, const QString& vista) {
  cargaDefinicionAnterior(db, archivo, QStringLiteral("VIEW"), vista, QStringLiteral("\\b.*?;\\n"));
}

}  // namespace prueba
