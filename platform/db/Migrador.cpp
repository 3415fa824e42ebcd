#include "platform/db/Migrador.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>

namespace plat {
namespace {

bool exec(QSqlDatabase& db, const QString& sql, QString* error) {
  QSqlQuery q(db);
  if (q.exec(sql)) return true;
  if (error) *error = q.lastError().text();
  return false;
}

// A GRANT or REVOKE on an object that the schema's owner has handed to another role of its
// own (the functions that create login roles belong to the role that may) changes nothing for
// the owner, and the server says so with a warning per object: "no privileges could be
// revoked", "no privileges were granted". The migrations state the privileges they mean whole
// and tests check the result, so those two are not passed on; every other message of the
// server is printed as libpq prints it.
void avisoDelServidor(void*, const PGresult* r) {
  const char* estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  if (estado && (qstrcmp(estado, "01006") == 0 || qstrcmp(estado, "01007") == 0)) return;
  fprintf(stderr, "%s", PQresultErrorMessage(r));
}

PGconn* conexionPq(QSqlDatabase& db) {
  const QVariant h = db.driver()->handle();
  if (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)
    return *static_cast<PGconn* const*>(h.data());
  return nullptr;
}

// Runs a whole schema file. The driver answers for the last statement of a text only, so a
// statement that failed in the middle of a file came out as the refusal of whatever ran next
// in the aborted transaction; libpq's PQexec stops at the first failing statement and gives its
// own error.
bool ejecutaArchivo(QSqlDatabase& db, const QString& sql, QString* error) {
  if (PGconn* c = conexionPq(db)) {
    PGresult* r = PQexec(c, sql.toUtf8().constData());
    const ExecStatusType estado = PQresultStatus(r);
    const bool ok =
        estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK || estado == PGRES_EMPTY_QUERY;
    if (!ok && error) *error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    return ok;
  }
  return exec(db, sql, error);
}

const char* kCreaTabla =
    "DO $$ BEGIN IF to_regclass('esquema_version') IS NULL THEN "
    "CREATE TABLE esquema_version ("
    " version integer PRIMARY KEY,"
    " nombre text NOT NULL,"
    " aplicada timestamptz NOT NULL DEFAULT now()); END IF; END $$";

}  // namespace

QList<Migrador::Migracion> Migrador::deCarpeta(const QString& carpeta, QString* error) {
  static const QRegularExpression re(QStringLiteral("^(\\d{4})_([A-Za-z0-9_]+)\\.sql$"));
  QList<Migracion> lista;
  const QStringList archivos =
      QDir(carpeta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  for (const QString& a : archivos) {
    const auto m = re.match(a);
    if (!m.hasMatch()) continue;
    QFile f(carpeta + QLatin1Char('/') + a);
    if (!f.open(QIODevice::ReadOnly)) {
      if (error) *error = QStringLiteral("No se puede leer %1.").arg(f.fileName());
      return {};
    }
    lista.append({m.captured(1).toInt(), m.captured(2), QString::fromUtf8(f.readAll())});
  }
  std::sort(lista.begin(), lista.end(),
            [](const Migracion& a, const Migracion& b) { return a.version < b.version; });
  for (int i = 1; i < lista.size(); ++i) {
    if (lista[i].version == lista[i - 1].version) {
      if (error) *error = QStringLiteral("Dos archivos con la versión %1.").arg(lista[i].version);
      return {};
    }
  }
  return lista;
}

QList<Migrador::Migracion> Migrador::delPrograma() {
  return deCarpeta(QStringLiteral(":/db/migrations"));
}

int Migrador::versionDe(QSqlDatabase db, QString* error) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT to_regclass('esquema_version') IS NOT NULL"))) {
    if (error) *error = q.lastError().text();
    return -1;
  }
  if (!q.next() || !q.value(0).toBool()) return 0;
  if (!q.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM esquema_version")) ||
      !q.next()) {
    if (error) *error = q.lastError().text();
    return -1;
  }
  return q.value(0).toInt();
}

Migrador::Resultado Migrador::aplica(QSqlDatabase db, const QList<Migracion>& migraciones) {
  Resultado r;
  if (migraciones.isEmpty()) {
    r.error = QStringLiteral("El programa no trae archivos de esquema.");
    return r;
  }
  const int ultima = migraciones.last().version;
  QString err;
  // The driver leaves libpq's own receiver in place, which takes no argument.
  PGconn* pq = conexionPq(db);
  const PQnoticeReceiver anterior =
      pq ? PQsetNoticeReceiver(pq, avisoDelServidor, nullptr) : nullptr;
  auto restaura = qScopeGuard([&] {
    if (pq && anterior) PQsetNoticeReceiver(pq, anterior, nullptr);
  });
  // One migrator at a time on a database: a session lock held until we end.
  if (!exec(db, QStringLiteral("SELECT pg_advisory_lock(748201)"), &err) ||
      !exec(db, QString::fromLatin1(kCreaTabla), &err)) {
    r.error = QStringLiteral("No se pudo preparar la base de datos: %1").arg(err);
    return r;
  }
  auto suelta =
      qScopeGuard([&] { exec(db, QStringLiteral("SELECT pg_advisory_unlock(748201)"), nullptr); });
  r.versionAnterior = versionDe(db, &err);
  if (r.versionAnterior < 0) {
    r.error = QStringLiteral("No se pudo leer la versión del esquema: %1").arg(err);
    return r;
  }
  r.versionActual = r.versionAnterior;
  if (r.versionAnterior > ultima) {
    r.error = QStringLiteral(
                  "La base de datos tiene el esquema %1, más nuevo que el de este programa (%2). "
                  "Actualice el programa.")
                  .arg(r.versionAnterior)
                  .arg(ultima);
    return r;
  }
  // Files are applied by what is recorded, not by the highest number: a file added below the
  // newest one (work merged from another branch) still runs once.
  QSet<int> aplicadas;
  {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT version FROM esquema_version"))) {
      r.error = q.lastError().text();
      return r;
    }
    while (q.next()) aplicadas.insert(q.value(0).toInt());
  }
  for (const Migracion& m : migraciones) {
    if (aplicadas.contains(m.version)) continue;
    if (!db.transaction()) {
      r.error = db.lastError().text();
      return r;
    }
    QSqlQuery q(db);
    bool ok = ejecutaArchivo(db, m.sql, &err);
    if (ok) {
      q.prepare(QStringLiteral("INSERT INTO esquema_version(version, nombre) VALUES (?, ?)"));
      q.addBindValue(m.version);
      q.addBindValue(m.nombre);
      ok = q.exec();
      if (!ok) err = q.lastError().text();
    }
    if (ok && !db.commit()) {
      ok = false;
      err = db.lastError().text();
    }
    if (!ok) {
      db.rollback();
      r.error = QStringLiteral("Falló el archivo de esquema %1_%2: %3")
                    .arg(m.version, 4, 10, QLatin1Char('0'))
                    .arg(m.nombre, err);
      return r;
    }
    r.versionActual = qMax(r.versionActual, m.version);
    r.aplicadas << QStringLiteral("%1_%2").arg(m.version, 4, 10, QLatin1Char('0')).arg(m.nombre);
  }
  r.ok = true;
  return r;
}

}  // namespace plat
