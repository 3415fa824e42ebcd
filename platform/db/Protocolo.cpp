#include "platform/db/Protocolo.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlField>
#include <QTimeZone>

#include <libpq-fe.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace plat::pq {
namespace {

// Each local moment read (a row's timestamp) asks the C library for the time zone, which with
// TZ unset looks at /etc/localtime on disk at every ask: a year's report paid a file check per
// row. Named once as the system's own zone, at load and before any thread, the zone is the
// same and the checks go (Qt reads ":/etc/localtime" as the system's zone too).
void nombraLaZonaDelSistema() {
  if (std::getenv("TZ") == nullptr && ::access("/etc/localtime", R_OK) == 0)
    ::setenv("TZ", ":/etc/localtime", 0);
}
Q_CONSTRUCTOR_FUNCTION(nombraLaZonaDelSistema)

// PostgreSQL's type numbers the driver decodes; every other type is text.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kRegproc = 24,
  kXid = 28,
  kCid = 29,
  kFloat4 = 700,
  kFloat8 = 701,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kTimetz = 1266,
  kNumeric = 1700,
};

QMetaType tipoDe(Oid oid) {
  switch (oid) {
    case kBool:
      return QMetaType(QMetaType::Bool);
    case kInt8:
      return QMetaType(QMetaType::LongLong);
    case kInt2:
    case kInt4:
    case kRegproc:
    case kXid:
    case kCid:
      return QMetaType(QMetaType::Int);
    case kNumeric:
    case kFloat4:
    case kFloat8:
      return QMetaType(QMetaType::Double);
    case kDate:
      return QMetaType(QMetaType::QDate);
    case kTime:
    case kTimetz:
      return QMetaType(QMetaType::QTime);
    case kTimestamp:
    case kTimestamptz:
      return QMetaType(QMetaType::QDateTime);
    case kBytea:
      return QMetaType(QMetaType::QByteArray);
    default:
      return QMetaType(QMetaType::QString);
  }
}

// Two digits at p as a number, or -1.
int dosCifras(const char* p) {
  if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9') return -1;
  return (p[0] - '0') * 10 + (p[1] - '0');
}

// A date as the server writes it in the ISO style the session asks for ("2026-03-01"), read
// without Qt's general parser, which a year's report called for every row; an invalid date
// where the text holds something else (a BC date, infinity, a year past 9999): that goes to
// Qt's parser as before.
QDate fechaIso(const char* v) {
  if (v[4] != '-' || v[7] != '-') return {};
  const int siglo = dosCifras(v), ano = dosCifras(v + 2), mes = dosCifras(v + 5),
            dia = dosCifras(v + 8);
  if (siglo < 0 || ano < 0 || mes < 0 || dia < 0) return {};
  return QDate(siglo * 100 + ano, mes, dia);
}

// A timestamp's text without a fraction ("2026-03-01 09:30:00"), likewise; invalid where it
// is anything else.
QDateTime momentoIso(const char* v, int largo) {
  if (largo != 19 || v[10] != ' ' || v[13] != ':' || v[16] != ':') return {};
  const QDate fecha = fechaIso(v);
  const int h = dosCifras(v + 11), m = dosCifras(v + 14), s = dosCifras(v + 17);
  if (!fecha.isValid() || h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s)) return {};
  // As QDateTime::fromString builds it from the same date and time: local time.
  return QDateTime(fecha, QTime(h, m, s));
}

// A value from the server's text, typed as the Qt driver types it (numbers as double, a
// positive bigint unsigned, timestamps in local time), so both paths give the same rows.
QVariant valorDe(const char* v, int largo, Oid oid) {
  switch (tipoDe(oid).id()) {
    case QMetaType::Bool:
      return QVariant(v[0] == 't');
    case QMetaType::LongLong: {
      const QByteArray b = QByteArray::fromRawData(v, largo);
      if (v[0] == '-') return b.toLongLong();
      return b.toULongLong();
    }
    case QMetaType::Int:
      return std::atoi(v);
    case QMetaType::Double: {
      bool ok = false;
      const double d = QByteArray::fromRawData(v, largo).toDouble(&ok);
      if (ok) return d;
      if (qstricmp(v, "NaN") == 0) return qQNaN();
      if (qstricmp(v, "Infinity") == 0) return qInf();
      if (qstricmp(v, "-Infinity") == 0) return -qInf();
      return QVariant();
    }
    case QMetaType::QDate:
      if (largo == 10)
        if (const QDate f = fechaIso(v); f.isValid()) return f;
      return QDate::fromString(QString::fromLatin1(v, largo), Qt::ISODate);
    case QMetaType::QTime:
      return QTime::fromString(QString::fromLatin1(v, largo), Qt::ISODate);
    case QMetaType::QDateTime:
      if (oid == kTimestamp)
        if (const QDateTime m = momentoIso(v, largo); m.isValid()) return m.toLocalTime();
      return QDateTime::fromString(QString::fromLatin1(v, largo), Qt::ISODate).toLocalTime();
    case QMetaType::QByteArray: {
      size_t n = 0;
      unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
      if (!b) return QByteArray();
      QByteArray r(reinterpret_cast<const char*>(b), static_cast<qsizetype>(n));
      PQfreemem(b);
      return r;
    }
    default:
      return QString::fromUtf8(v, largo);
  }
}

// A value as the text the server reads, meaning what the Qt driver's literal meant. A moment
// is written in the session's time zone with its offset: a timestamp column takes the wall
// time, a timestamptz one the instant, as the driver's TIMESTAMP WITH TIME ZONE literal did.
struct Valores {
  std::vector<QByteArray> textos;
  std::vector<const char*> punteros;
  std::vector<Oid> tipos;
};

Valores valoresDe(PGconn* c, const QVariantList& params) {
  Valores r;
  r.textos.resize(params.size());
  r.punteros.resize(params.size(), nullptr);
  r.tipos.resize(params.size(), 0);
  // The session's zone, looked up only for a statement that carries a moment.
  std::optional<QTimeZone> zonaSesion;
  for (int i = 0; i < params.size(); ++i) {
    const QVariant& v = params[i];
    if (esNulo(v)) continue;
    QByteArray& t = r.textos[i];
    switch (v.typeId()) {
      case QMetaType::Bool:
        t = v.toBool() ? "true" : "false";
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        t = textoDeNumero(v.toDouble());
        break;
      case QMetaType::QDate:
        t = v.toDate().toString(Qt::ISODate).toLatin1();
        break;
      case QMetaType::QTime:
        t = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
        break;
      case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!zonaSesion) {
          const char* zona = PQparameterStatus(c, "TimeZone");
          zonaSesion = QTimeZone(zona ? QByteArray(zona) : QByteArray());
        }
        if (zonaSesion->isValid()) {
          t = dt.toTimeZone(*zonaSesion).toString(Qt::ISODateWithMs).toLatin1();
        } else {
          // A zone Qt does not know by that name: the instant in UTC, read as timestamptz.
          t = dt.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ")).toLatin1();
          r.tipos[i] = kTimestamptz;
        }
        break;
      }
      case QMetaType::QByteArray:
        t = "\\x" + v.toByteArray().toHex();
        break;
      default:
        t = v.toString().toUtf8();
        break;
    }
    r.punteros[i] = t.constData();
  }
  return r;
}

QSqlError errorDeResultado(PGconn* c, const PGresult* r) {
  QString mensaje = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c));
  if (mensaje.trimmed().isEmpty()) mensaje = QString::fromUtf8(PQerrorMessage(c));
  const QString codigo =
      r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
  if (r) mensaje += QStringLiteral("(%1)").arg(codigo);
  const bool perdida = PQstatus(c) != CONNECTION_OK;
  return QSqlError(QStringLiteral("QPSQL: Unable to create query"), mensaje.trimmed(),
                   perdida ? QSqlError::ConnectionError : QSqlError::StatementError, codigo);
}

struct Libera {
  void operator()(PGresult* r) const { PQclear(r); }
};
using PtrResultado = std::unique_ptr<PGresult, Libera>;

// Appends a result's rows to what a statement answered so far: a statement may come in
// several results, one per row, when the driver left the connection in single-row mode.
void agrega(PGconn* c, const PGresult* r, Resultado& out, bool& conCabecera) {
  const ExecStatusType estado = PQresultStatus(r);
  if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK && estado != PGRES_SINGLE_TUPLE) {
    if (out.error.type() == QSqlError::NoError) out.error = errorDeResultado(c, r);
    out.ok = false;
    return;
  }
  if (out.error.type() != QSqlError::NoError) return;
  out.ok = true;
  // The rows a statement touched come with its end, also when it returned rows (INSERT …
  // RETURNING); a row of single-row mode carries no count.
  if (estado != PGRES_SINGLE_TUPLE)
    out.afectadas = std::atoi(PQcmdTuples(const_cast<PGresult*>(r)));
  if (estado == PGRES_COMMAND_OK) return;
  const int columnas = PQnfields(r);
  std::vector<Oid> tipos(columnas);
  for (int j = 0; j < columnas; ++j) tipos[j] = PQftype(r, j);
  if (!conCabecera) {
    for (int j = 0; j < columnas; ++j)
      out.cabecera.append(QSqlField(QString::fromUtf8(PQfname(r, j)), tipoDe(tipos[j])));
    conCabecera = true;
  }
  const int filas = PQntuples(r);
  for (int i = 0; i < filas; ++i) {
    QSqlRecord fila = out.cabecera;
    for (int j = 0; j < columnas; ++j) {
      if (PQgetisnull(r, i, j))
        fila.setValue(j, QVariant(out.cabecera.field(j).metaType()));
      else
        fila.setValue(j, valorDe(PQgetvalue(r, i, j), PQgetlength(r, i, j), tipos[j]));
    }
    out.filas.push_back(std::move(fila));
  }
}

Resultado errorSinResultado(PGconn* c) {
  Resultado out;
  out.error = errorDeResultado(c, nullptr);
  return out;
}

// Reads every result of the statement in course, up to libpq's end mark.
Resultado recoge(PGconn* c) {
  Resultado out;
  bool conCabecera = false, alguno = false;
  while (PGresult* r = PQgetResult(c)) {
    const PtrResultado libera(r);
    alguno = true;
    agrega(c, r, out, conCabecera);
  }
  return alguno ? out : errorSinResultado(c);
}

bool envia(PGconn* c, const QByteArray& sql, const Valores& v) {
  return PQsendQueryParams(c, sql.constData(), static_cast<int>(v.punteros.size()),
                           v.tipos.empty() ? nullptr : v.tipos.data(),
                           v.punteros.empty() ? nullptr : v.punteros.data(), nullptr, nullptr,
                           0) == 1;
}

}  // namespace

QByteArray textoDeNumero(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // A whole number as digits, which an integer parameter takes ("1e+06" is no integer).
  if (d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
    return QByteArray::number(static_cast<qint64>(d));
  return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

bool esNulo(const QVariant& v) {
  if (v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString().isNull();
    case QMetaType::QByteArray:
      return v.toByteArray().isNull();
    case QMetaType::QDate:
      return !v.toDate().isValid();
    case QMetaType::QTime:
      return !v.toTime().isValid();
    case QMetaType::QDateTime:
      return !v.toDateTime().isValid();
    default:
      return false;
  }
}

pg_conn* conexionDe(const QSqlDatabase& db) {
  if (!db.isValid() || !db.isOpen() || !db.driver()) return nullptr;
  const QVariant h = db.driver()->handle();
  // Qt names the type after libpq's struct tag.
  if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
    return nullptr;
  return *static_cast<PGconn* const*>(h.data());
}

bool libre(pg_conn* c) {
  if (!c || PQstatus(c) != CONNECTION_OK || PQisBusy(c)) return false;
  const PGTransactionStatusType t = PQtransactionStatus(c);
  return t == PQTRANS_IDLE || t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
}

QString conMarcasNumeradas(const QString& sql) {
  QString r;
  r.reserve(sql.size() + sql.size() / 4);
  QChar cierre;
  int n = 1;
  for (const QChar ch : sql) {
    if (!cierre.isNull()) {
      if (ch == cierre) cierre = QChar();
      r += ch;
    } else if (ch == QLatin1Char('?')) {
      r += QLatin1Char('$') + QString::number(n++);
    } else {
      if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) cierre = ch;
      r += ch;
    }
  }
  return r;
}

Resultado ejecuta(pg_conn* c, const Sentencia& s) {
  const Valores v = valoresDe(c, s.parametros);
  if (!envia(c, conMarcasNumeradas(s.sql).toUtf8(), v)) return errorSinResultado(c);
  return recoge(c);
}

Vuelo enviaVuelo(pg_conn* c, const std::vector<Sentencia>& sentencias) {
  Vuelo v;
  v.total = sentencias.size();
  if (sentencias.empty()) return v;
  if (sentencias.size() == 1 || !PQenterPipelineMode(c)) {
    // One statement alone needs no pipeline; more without one go one by one as they are read.
    v.aparte = sentencias;
    if (sentencias.size() == 1) {
      v.enviadas = envia(c, conMarcasNumeradas(sentencias[0].sql).toUtf8(),
                         valoresDe(c, sentencias[0].parametros))
                       ? 1
                       : 0;
      v.aparte.clear();
    }
    return v;
  }
  v.enTubo = true;
  for (const Sentencia& s : sentencias) {
    const Valores valores = valoresDe(c, s.parametros);
    if (!envia(c, conMarcasNumeradas(s.sql).toUtf8(), valores) || !PQpipelineSync(c)) break;
    ++v.enviadas;
  }
  if (v.enviadas < sentencias.size()) PQpipelineSync(c);
  return v;
}

Resultado recogeSiguiente(pg_conn* c, Vuelo& v) {
  if (v.leidas >= v.total) return errorSinResultado(c);
  const size_t i = v.leidas++;
  if (!v.enTubo) {
    if (!v.aparte.empty()) return ejecuta(c, v.aparte[i]);
    return v.enviadas == 1 ? recoge(c) : errorSinResultado(c);
  }
  Resultado r;
  if (v.rota) {
    r = errorSinResultado(c);
  } else if (i < v.enviadas) {
    // The synchronization mark of an earlier statement never comes here: each one is read
    // below, after its statement's results.
    r = recoge(c);
    // Then the statement's own synchronization point.
    PtrResultado marca(PQgetResult(c));
    if (!marca || PQresultStatus(marca.get()) != PGRES_PIPELINE_SYNC) v.rota = true;
  } else {
    // The mark sent after a failed send, read once.
    if (i == v.enviadas) {
      const PtrResultado marca(PQgetResult(c));
    }
    r = errorSinResultado(c);
  }
  if (v.leidas == v.total && (!v.rota || PQstatus(c) == CONNECTION_OK)) PQexitPipelineMode(c);
  return r;
}

std::vector<Resultado> recogeVuelo(pg_conn* c, Vuelo& v) {
  std::vector<Resultado> out;
  out.reserve(v.total - std::min(v.leidas, v.total));
  while (v.leidas < v.total) out.push_back(recogeSiguiente(c, v));
  return out;
}

std::vector<Resultado> ejecutaEnUnViaje(pg_conn* c, const std::vector<Sentencia>& sentencias) {
  Vuelo v = enviaVuelo(c, sentencias);
  return recogeVuelo(c, v);
}

}  // namespace plat::pq
