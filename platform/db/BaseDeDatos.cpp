#include "platform/db/BaseDeDatos.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>

namespace plat {
namespace {

struct Estado {
  AjustesConexion ajustes;
  QString nombreActual;  // empty until the first connection opens
  QStringList extras;
};

Estado& estado() {
  static Estado e;
  return e;
}

// Control characters other than tab and line breaks have no place in a typed text, and a NUL
// cuts the statement short on its way to the server: every bound text leaves without them.
QVariant sinControles(const QVariant& v) {
  if (v.typeId() != QMetaType::QString) return v;
  QString t = v.toString();
  t.removeIf([](QChar c) {
    return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
           c != QLatin1Char('\r');
  });
  return t;
}

PGconn* pgDe(const QSqlDatabase& db) {
  if (!db.isValid() || !db.driver()) return nullptr;
  const QVariant h = db.driver()->handle();
  // Qt names the type after libpq's struct tag.
  if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
    return nullptr;
  return *static_cast<PGconn* const*>(h.data());
}

// Cheap enough to stay on in the program: two relaxed increments per statement.
std::atomic<qint64> gSentencias{0}, gIdasYVueltas{0};

void anota(int sentencias, int idasYVueltas) {
  gSentencias.fetch_add(sentencias, std::memory_order_relaxed);
  gIdasYVueltas.fetch_add(idasYVueltas, std::memory_order_relaxed);
}

// The statements with values already prepared on one connection, by their text, under names
// of ours. A first use sends the preparation and the execution in the same flight; later uses
// only the execution. It lives as a child of the connection's driver, so it goes with the
// connection; a reopened session (another backend) starts it afresh.
class Preparadas : public QObject {
 public:
  static constexpr int kMaximo = 300;
  explicit Preparadas(QObject* driver) : QObject(driver) {}

  static Preparadas* de(const QSqlDatabase& db) {
    QSqlDriver* d = db.driver();
    PGconn* c = pgDe(db);
    if (!d || !c || PQstatus(c) != CONNECTION_OK) return nullptr;
    auto* p = d->findChild<Preparadas*>(QString(), Qt::FindDirectChildrenOnly);
    if (!p) p = new Preparadas(d);
    // Prepared statements belong to the server session: another one does not know them.
    const QPair<void*, int> sesion{c, PQbackendPID(c)};
    if (sesion != p->sesion_) {
      p->porTexto_.clear();
      p->porCerrar_.clear();
      p->sesion_ = sesion;
    }
    return p;
  }

  QByteArray busca(const QString& sql) const { return porTexto_.value(sql); }
  QByteArray nombreNuevo() { return "tvp_" + QByteArray::number(++siguiente_); }
  void guarda(const QString& sql, const QByteArray& nombre) {
    if (porTexto_.size() >= kMaximo) {
      for (const QByteArray& n : std::as_const(porTexto_)) porCerrar_ << n;
      porTexto_.clear();
    }
    porTexto_.insert(sql, nombre);
  }
  // A statement the server still holds but that cannot serve any more (its result changed
  // shape) is released on a later flight outside any transaction.
  void olvida(const QString& sql) {
    const QByteArray n = porTexto_.take(sql);
    if (!n.isEmpty()) porCerrar_ << n;
  }
  QList<QByteArray>& porCerrar() { return porCerrar_; }

 private:
  QHash<QString, QByteArray> porTexto_;
  QList<QByteArray> porCerrar_;
  quint64 siguiente_ = 0;
  QPair<void*, int> sesion_{nullptr, 0};
};

// Qt's own placeholders (?) become the server's ($1, $2 ...), outside quoted text as the
// driver does it.
QByteArray conMarcasDelServidor(const QString& sql, int* marcas = nullptr) {
  QString r;
  r.reserve(sql.size() + 16);
  int n = 0;
  QChar comilla;
  for (const QChar ch : sql) {
    if (comilla.isNull() && ch == QLatin1Char('?')) {
      r += QLatin1Char('$') + QString::number(++n);
      continue;
    }
    if (comilla.isNull() && (ch == QLatin1Char('\'') || ch == QLatin1Char('"')))
      comilla = ch;
    else if (ch == comilla)
      comilla = QChar();
    r += ch;
  }
  if (marcas) *marcas = n;
  return r.toUtf8();
}

// Values that do not match the statement's marks are the caller's fault: said before anything
// is sent (the server would answer with a protocol error, read as a lost connection).
void compruebaMarcas(const QString& sql, const QVariantList& params) {
  int marcas = 0;
  conMarcasDelServidor(sql, &marcas);
  const bool propias = marcas == 0 && sql.contains(QLatin1Char('$'));
  if (propias || marcas == params.size()) return;
  throw ErrorPrograma(
      kErrorBaseDeDatos,
      QStringLiteral("La sentencia espera %1 valores y recibió %2.").arg(marcas).arg(params.size()),
      QStringLiteral("07001"));
}

// A bound value as the server's text (or, for bytes, binary). Null values (an invalid
// QVariant, a null string, an invalid date) travel as SQL NULL.
struct Valor {
  QByteArray datos;
  bool nulo = false, binario = false;
};

// What the driver takes for NULL: also a null text or bytes and an invalid date or time.
bool esNulo(const QVariant& v) {
  if (v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString:
      return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
      return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
      return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
      return static_cast<const QDate*>(v.constData())->isNull();
    case QMetaType::QTime:
      return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QUuid:
      return static_cast<const QUuid*>(v.constData())->isNull();
    default:
      return false;
  }
}

Valor comoValor(const QVariant& v) {
  Valor r;
  if (esNulo(v)) {
    r.nulo = true;
    return r;
  }
  switch (v.typeId()) {
    case QMetaType::Bool:
      r.datos = v.toBool() ? "true" : "false";
      break;
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      if (qIsNaN(d))
        r.datos = "NaN";
      else if (qIsInf(d))
        r.datos = d < 0 ? "-Infinity" : "Infinity";
      else
        r.datos = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
      break;
    }
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      if (!d.isValid())
        r.nulo = true;
      else
        r.datos = d.toString(Qt::ISODate).toLatin1();
      break;
    }
    case QMetaType::QTime: {
      const QTime t = v.toTime();
      if (!t.isValid())
        r.nulo = true;
      else
        r.datos = t.toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1();
      break;
    }
    case QMetaType::QDateTime: {
      // The instant with its offset: a timestamp with time zone keeps the instant, one without
      // it keeps the wall-clock time the client shows.
      const QDateTime t = v.toDateTime();
      if (!t.isValid())
        r.nulo = true;
      else
        r.datos = t.toOffsetFromUtc(t.offsetFromUtc()).toString(Qt::ISODateWithMs).toLatin1();
      break;
    }
    case QMetaType::QByteArray:
      r.datos = v.toByteArray();
      r.binario = true;
      break;
    default:
      r.datos = sinControles(v).toString().toUtf8();
  }
  return r;
}

// One statement of a flight: its text for the server, its values, and the name it runs under
// (empty: run unnamed, parsed in the same message).
struct Pedido {
  QString sql;
  QVariantList parametros;
  QByteArray nombre;
  bool preparar = false;   // the flight also carries its preparation
  bool preparada = false;  // ... and the server took it
  PGresult* resultado = nullptr;
};

struct Resultados {
  std::vector<PGresult*> todos;
  ~Resultados() {
    for (PGresult* r : todos) PQclear(r);
  }
};

bool esError(PGresult* r) {
  if (!r) return true;
  const ExecStatusType s = PQresultStatus(r);
  return s == PGRES_FATAL_ERROR || s == PGRES_PIPELINE_ABORTED || s == PGRES_BAD_RESPONSE ||
         s == PGRES_NONFATAL_ERROR;
}

QString estadoDe(PGresult* r) {
  return r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
}

// The error of a failed result, worded as the driver words its own so that errorDe reads
// both alike.
QSqlError errorDeResultado(PGconn* c, PGresult* r) {
  QString texto = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c));
  if (texto.isEmpty()) texto = QString::fromUtf8(PQerrorMessage(c));
  const QString estado = estadoDe(r);
  if (!estado.isEmpty()) texto += QStringLiteral("(%1)").arg(estado);
  const bool perdida = PQstatus(c) != CONNECTION_OK;
  return QSqlError(QStringLiteral("QPSQL: Unable to create query"), texto,
                   perdida ? QSqlError::ConnectionError : QSqlError::StatementError, estado);
}

// Sends every statement of the list in one flight (pipeline mode, a Sync after each, so a
// failure of one does not abort the others outside a transaction) and collects each one's
// result into its Pedido (none when it never came back: the connection broke). The releases
// pending on the connection go first when no transaction is open. Answers false only when
// the connection could not take the flight at all: then nothing was sent.
bool enUnVuelo(PGconn* c, Preparadas* p, std::vector<Pedido>& pedidos, Resultados& guarda) {
  if (PQpipelineStatus(c) != PQ_PIPELINE_OFF || PQisBusy(c) ||
      PQtransactionStatus(c) == PQTRANS_ACTIVE)
    return false;
  if (!PQenterPipelineMode(c)) return false;
  // Each query of the flight as it was sent: -1 a release, otherwise the index of its Pedido
  // (a preparation and its execution share one).
  struct Enviado {
    int pedido;
    bool preparacion;
  };
  std::vector<Enviado> enviados;
  QList<QByteArray> liberadas;
  int syncs = 0;
  bool ok = true;
  const auto sincroniza = [&] {
    if (PQpipelineSync(c))
      ++syncs;
    else
      ok = false;
  };
  if (PQtransactionStatus(c) == PQTRANS_IDLE) {
    for (const QByteArray& n : std::as_const(p->porCerrar())) {
      if (!ok) break;
      const QByteArray sql = "DEALLOCATE " + n;
      ok = PQsendQueryParams(c, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0);
      if (ok) {
        enviados.push_back({-1, false});
        liberadas << n;
        sincroniza();
      }
    }
  }
  for (int i = 0; ok && i < static_cast<int>(pedidos.size()); ++i) {
    Pedido& d = pedidos[i];
    const QByteArray sql = conMarcasDelServidor(d.sql);
    const int n = static_cast<int>(d.parametros.size());
    std::vector<Valor> valores;
    valores.reserve(n);
    for (const QVariant& v : d.parametros) valores.push_back(comoValor(v));
    std::vector<const char*> datos(n);
    std::vector<int> largos(n), formatos(n);
    for (int k = 0; k < n; ++k) {
      datos[k] = valores[k].nulo ? nullptr : valores[k].datos.constData();
      largos[k] = static_cast<int>(valores[k].datos.size());
      formatos[k] = valores[k].binario ? 1 : 0;
    }
    if (d.preparar) {
      ok = PQsendPrepare(c, d.nombre.constData(), sql.constData(), 0, nullptr);
      if (ok) enviados.push_back({i, true});
    }
    if (ok) {
      ok = PQsendQueryPrepared(c, d.nombre.constData(), n, datos.data(), largos.data(),
                               formatos.data(), 0);
      if (ok) enviados.push_back({i, false});
    }
    if (ok) sincroniza();
  }
  // What went is read back in full even when a send failed, so the connection is left as it
  // was found (or broken, which the caller then sees). A failed send always ends with a Sync
  // when the connection still takes one.
  if (!ok && PQstatus(c) == CONNECTION_OK && PQpipelineSync(c)) ++syncs;
  // Each query's results end with a null; each Sync answers PIPELINE_SYNC.
  size_t actual = 0;
  int nulosSeguidos = 0;
  while (syncs > 0) {
    PGresult* r = PQgetResult(c);
    if (!r) {
      if (PQstatus(c) != CONNECTION_OK || ++nulosSeguidos > 2) break;
      continue;
    }
    nulosSeguidos = 0;
    guarda.todos.push_back(r);
    const ExecStatusType s = PQresultStatus(r);
    if (s == PGRES_PIPELINE_SYNC) {
      --syncs;
      continue;
    }
    if (actual >= enviados.size()) continue;
    const Enviado e = enviados[actual++];
    if (e.pedido < 0) {
      const QByteArray n = liberadas.takeFirst();
      if (!esError(r)) p->porCerrar().removeOne(n);
      continue;
    }
    Pedido& d = pedidos[e.pedido];
    // A failed preparation is the statement's error; its execution then only reports that
    // the flight was aborted.
    if (e.preparacion) {
      if (esError(r))
        d.resultado = r;
      else
        d.preparada = true;
    } else if (!d.resultado) {
      d.resultado = r;
    }
  }
  // Also on a broken connection, so that the driver's own calls find it as it left it.
  if (PQpipelineStatus(c) != PQ_PIPELINE_OFF) PQexitPipelineMode(c);
  return true;
}

// A query over rows already read, the way QPSQL hands over its own: the same value types,
// columns by name, the rows touched. It owns the libpq result.
class ResultadoLeido : public QSqlResult {
 public:
  ResultadoLeido(const QSqlDriver* driver, PGresult* r) : QSqlResult(driver), r_(r) {
    setForwardOnly(true);
    setActive(true);
    setSelect(PQresultStatus(r) == PGRES_TUPLES_OK);
    setAt(QSql::BeforeFirstRow);
    precision_ = driver->numericalPrecisionPolicy();
    for (int i = 0; i < PQnfields(r); ++i) {
      QSqlField f(QString::fromUtf8(PQfname(r, i)), tipoDe(PQftype(r, i)));
      cabecera_.append(f);
    }
  }
  ~ResultadoLeido() override { PQclear(r_); }

 protected:
  QVariant data(int i) override {
    const int fila = at();
    if (fila < 0 || i < 0 || i >= PQnfields(r_)) return {};
    const Oid oid = PQftype(r_, i);
    const QMetaType tipo = tipoDe(oid);
    if (PQgetisnull(r_, fila, i)) return QVariant(tipo, nullptr);
    const char* v = PQgetvalue(r_, fila, i);
    switch (tipo.id()) {
      case QMetaType::Bool:
        return QVariant(v[0] == 't');
      case QMetaType::QString:
        return QString::fromUtf8(v);
      case QMetaType::LongLong:
        if (v[0] == '-') return QByteArray::fromRawData(v, qstrlen(v)).toLongLong();
        return QByteArray::fromRawData(v, qstrlen(v)).toULongLong();
      case QMetaType::Int:
        return atoi(v);
      case QMetaType::Double: {
        if (oid == kNumeric && precision_ == QSql::HighPrecision) return QString::fromLatin1(v);
        bool ok = false;
        double d = QByteArray::fromRawData(v, qstrlen(v)).toDouble(&ok);
        if (!ok) {
          if (qstricmp(v, "NaN") == 0)
            d = qQNaN();
          else if (qstricmp(v, "Infinity") == 0)
            d = qInf();
          else if (qstricmp(v, "-Infinity") == 0)
            d = -qInf();
          else
            return {};
        }
        if (oid == kNumeric) {
          if (precision_ == QSql::LowPrecisionInt64) return QVariant(qlonglong(d));
          if (precision_ == QSql::LowPrecisionInt32) return QVariant(int(d));
        }
        return d;
      }
      case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(v), Qt::ISODate);
      case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(v), Qt::ISODate);
      case QMetaType::QDateTime: {
        QString t = QString::fromLatin1(v);
        // The server writes "+01" where ISO wants "+01:00".
        if (t.size() > 3 &&
            (t.at(t.size() - 3) == QLatin1Char('+') || t.at(t.size() - 3) == QLatin1Char('-')))
          t += QLatin1String(":00");
        // In the workstation's time, as the driver gives it.
        return QDateTime::fromString(t, Qt::ISODate).toLocalTime();
      }
      case QMetaType::QByteArray: {
        size_t largo = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &largo);
        QByteArray ba(reinterpret_cast<const char*>(b), static_cast<qsizetype>(largo));
        PQfreemem(b);
        return ba;
      }
      default:
        return {};
    }
  }
  bool isNull(int i) override { return PQgetisnull(r_, at(), i); }
  bool reset(const QString&) override { return false; }
  bool fetch(int i) override {
    if (i < 0 || i >= PQntuples(r_)) return false;
    setAt(i);
    return true;
  }
  bool fetchFirst() override { return fetch(0); }
  bool fetchLast() override { return fetch(PQntuples(r_) - 1); }
  int size() override { return isSelect() ? PQntuples(r_) : -1; }
  int numRowsAffected() override { return atoi(PQcmdTuples(r_)); }
  QSqlRecord record() const override { return cabecera_; }

 private:
  static constexpr Oid kNumeric = 1700;
  // The value type QPSQL gives each column type of the server.
  static QMetaType tipoDe(Oid oid) {
    switch (oid) {
      case 16:
        return QMetaType(QMetaType::Bool);
      case 20:
        return QMetaType(QMetaType::LongLong);
      case 21:
      case 23:
      case 24:
      case 28:
      case 29:
        return QMetaType(QMetaType::Int);
      case 700:
      case 701:
      case kNumeric:
        return QMetaType(QMetaType::Double);
      case 702:
      case 703:
      case 1082:
        return QMetaType(QMetaType::QDate);
      case 1083:
      case 1266:
        return QMetaType(QMetaType::QTime);
      case 1114:
      case 1184:
        return QMetaType(QMetaType::QDateTime);
      case 17:
        return QMetaType(QMetaType::QByteArray);
      default:
        return QMetaType(QMetaType::QString);
    }
  }

  PGresult* r_;
  QSqlRecord cabecera_;
  QSql::NumericalPrecisionPolicy precision_ = QSql::LowPrecisionDouble;
};

// Runs statements with values through their prepared forms on this connection, all in one
// flight, and answers each one's query positioned before its first row. A statement whose
// prepared form went stale (its result changed shape) is prepared anew and run again at once
// when it ran alone and no transaction is open; otherwise the error goes up (inside a
// transaction the transaction is already lost) and the next call prepares it anew. Answers an empty
// list when the connection cannot take a flight of its own (not open, or another query still being
// read on it).
struct Respuesta {
  QSqlQuery consulta;
  std::optional<ErrorPrograma> error;
};

std::vector<Respuesta> ejecutaPreparadas(QSqlDatabase db, std::vector<Pedido> pedidos) {
  Preparadas* p = db.isOpen() ? Preparadas::de(db) : nullptr;
  PGconn* c = pgDe(db);
  if (!p || !c) return {};
  for (const Pedido& d : pedidos) compruebaMarcas(d.sql, d.parametros);
  for (int intento = 0;; ++intento) {
    // A text twice in one flight is prepared once.
    QHash<QString, QByteArray> nuevos;
    for (Pedido& d : pedidos) {
      d.resultado = nullptr;
      d.preparada = false;
      d.nombre = p->busca(d.sql);
      d.preparar = false;
      if (!d.nombre.isEmpty()) continue;
      d.nombre = nuevos.value(d.sql);
      if (!d.nombre.isEmpty()) continue;
      d.preparar = true;
      d.nombre = p->nombreNuevo();
      nuevos.insert(d.sql, d.nombre);
    }
    Resultados resultados;
    if (!enUnVuelo(c, p, pedidos, resultados)) return {};
    anota(static_cast<int>(pedidos.size()), 1);
    // Remember what the server now holds, and forget what no longer serves.
    bool repetir = false;
    for (int i = 0; i < static_cast<int>(pedidos.size()); ++i) {
      Pedido& d = pedidos[i];
      // A preparation the server took stays on the session even when its execution failed.
      if (d.preparar && d.preparada) p->guarda(d.sql, d.nombre);
      if (!esError(d.resultado)) continue;
      const QString estado = estadoDe(d.resultado);
      if (estado == QLatin1String("26000") || estado == QLatin1String("0A000")) {
        p->olvida(d.sql);
        // Run again only what ran alone: in a flight of several the others already ran.
        if (PQtransactionStatus(c) == PQTRANS_IDLE && intento == 0 && pedidos.size() == 1)
          repetir = true;
      }
    }
    if (repetir) continue;
    std::vector<Respuesta> respuestas(pedidos.size());
    for (size_t i = 0; i < pedidos.size(); ++i) {
      Pedido& d = pedidos[i];
      if (esError(d.resultado)) {
        respuestas[i].error = BaseDeDatos::errorDe(errorDeResultado(c, d.resultado), d.sql, db);
        continue;
      }
      auto it = std::find(resultados.todos.begin(), resultados.todos.end(), d.resultado);
      *it = nullptr;  // the query owns it from here
      respuestas[i].consulta = QSqlQuery(new ResultadoLeido(db.driver(), d.resultado));
    }
    return respuestas;
  }
}

// The server's codes for a session it ended or a connection it lost.
bool codigoDeConexion(const QString& estado) {
  return estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
         estado == QLatin1String("57P02") || estado == QLatin1String("57P03");
}

}  // namespace

QVariant Filas::valor(int fila, const QString& columna) const {
  if (fila < 0 || fila >= size())
    throw ErrorPrograma(3021, QStringLiteral("No hay fila actual (%1).").arg(columna));
  const QSqlRecord& r = filas_[fila];
  const int i = r.indexOf(columna);
  if (i < 0) throw ErrorPrograma(3265, QStringLiteral("No existe la columna %1.").arg(columna));
  return r.value(i);
}

bool BaseDeDatos::aceptaAjustes(const AjustesConexion& ajustes, const QString& nombre) {
  bool ok = false;
  try {
    abreConexion(nombre, ajustes).close();
    ok = true;
  } catch (const ErrorPrograma&) {
    // A refused login is the answer, not an error of the caller.
  }
  QSqlDatabase::removeDatabase(nombre);
  return ok;
}

namespace {

Filas leeFilas(QSqlQuery& q) {
  std::vector<QSqlRecord> filas;
  while (q.next()) filas.push_back(q.record());
  return Filas(std::move(filas));
}

std::atomic<qint64>& enSentencias() {
  static std::atomic<qint64> n{0};
  return n;
}

struct CuentaTiempo {
  QElapsedTimer reloj;
  CuentaTiempo() { reloj.start(); }
  ~CuentaTiempo() { enSentencias() += reloj.nsecsElapsed(); }
};

template <typename Lector>
auto ejecutaCon(QSqlDatabase db, const QString& sql, const QVariantList& params, Lector&& lee) {
  CuentaTiempo cuenta;
  QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, params);
  return lee(q);
}

}  // namespace

qint64 BaseDeDatos::nanosegundosEnSentencias() { return enSentencias().load(); }

BaseDeDatos::Trafico BaseDeDatos::trafico() {
  return {gSentencias.load(std::memory_order_relaxed),
          gIdasYVueltas.load(std::memory_order_relaxed)};
}

FilasConColumnas BaseDeDatos::consultaConColumnas(QSqlDatabase db, const QString& sql,
                                                  const QVariantList& parametros) {
  return ejecutaCon(db, sql, parametros, [](QSqlQuery& q) {
    FilasConColumnas r;
    const QSqlRecord cabecera = q.record();
    for (int i = 0; i < cabecera.count(); ++i) r.columnas << cabecera.fieldName(i);
    r.filas = leeFilas(q);
    return r;
  });
}

struct BaseDeDatos::Anticipadas::Datos {
  QString conexion;
  QThread* hilo = nullptr;
  std::vector<Sentencia> sentencias;
  std::vector<Respuesta> respuestas;
  std::vector<bool> tomadas;
};

namespace {
// Set and read on the thread that sent them ahead; other threads only compare it.
std::atomic<BaseDeDatos::Anticipadas::Datos*>& anticipadas() {
  static std::atomic<BaseDeDatos::Anticipadas::Datos*> d{nullptr};
  return d;
}

// The answer sent ahead for this statement on this connection, taken once.
std::optional<Respuesta> tomaAnticipada(const QSqlDatabase& db, const QString& sql,
                                        const QVariantList& params) {
  BaseDeDatos::Anticipadas::Datos* d = anticipadas().load();
  if (!d || d->hilo != QThread::currentThread() || db.connectionName() != d->conexion)
    return std::nullopt;
  for (size_t i = 0; i < d->sentencias.size(); ++i) {
    if (d->tomadas[i] || d->sentencias[i].sql != sql || d->sentencias[i].parametros != params)
      continue;
    d->tomadas[i] = true;
    return std::move(d->respuestas[i]);
  }
  return std::nullopt;
}
}  // namespace

BaseDeDatos::Anticipadas::Anticipadas(const std::vector<Sentencia>& sentencias) {
  QSqlDatabase db = conexion();
  if (!db.isValid() || sentencias.empty() || anticipadas().load()) return;
  CuentaTiempo cuenta;
  std::vector<Pedido> pedidos(sentencias.size());
  for (size_t i = 0; i < sentencias.size(); ++i) {
    pedidos[i].sql = sentencias[i].sql;
    pedidos[i].parametros = sentencias[i].parametros;
  }
  std::vector<Respuesta> r;
  try {
    r = ejecutaPreparadas(db, std::move(pedidos));
  } catch (const ErrorPrograma&) {
    // A statement with the wrong number of values: it says so itself when called.
    return;
  }
  // A connection that cannot take the flight: each statement runs when called.
  if (r.empty()) return;
  d_ = std::make_unique<Datos>();
  d_->conexion = db.connectionName();
  d_->hilo = QThread::currentThread();
  d_->sentencias = sentencias;
  d_->respuestas = std::move(r);
  d_->tomadas.assign(sentencias.size(), false);
  anticipadas().store(d_.get());
}

BaseDeDatos::Anticipadas::~Anticipadas() {
  if (d_ && anticipadas().load() == d_.get()) anticipadas().store(nullptr);
}

QSqlQuery BaseDeDatos::ejecutaConsulta(QSqlDatabase db, const QString& sql,
                                       const QVariantList& params) {
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  if (std::optional<Respuesta> a = tomaAnticipada(db, sql, params)) {
    if (a->error) throw *a->error;
    return std::move(a->consulta);
  }
  if (!params.isEmpty()) {
    std::vector<Pedido> pedidos(1);
    pedidos[0].sql = sql;
    pedidos[0].parametros = params;
    std::vector<Respuesta> r = ejecutaPreparadas(db, std::move(pedidos));
    if (!r.empty()) {
      if (r.front().error) throw *r.front().error;
      return std::move(r.front().consulta);
    }
  }
  QSqlQuery q(db);
  q.setForwardOnly(true);
  bool ok;
  if (params.isEmpty()) {
    // Without values a statement goes as it is, in one round trip already.
    anota(1, 1);
    ok = q.exec(sql);
  } else {
    // Only when the connection cannot take a flight of ours (another query of the driver's
    // still being read on it): the driver's own prepare, execute and release.
    anota(1, 3);
    ok = q.prepare(sql);
    if (ok) {
      for (const QVariant& v : params) q.addBindValue(sinControles(v));
      ok = q.exec();
    }
  }
  // A lost connection can leave exec() false with no error text at all: still a driver failure.
  if (!ok) throw errorDe(q.lastError(), sql, db);
  return q;
}

std::vector<Filas> BaseDeDatos::enUnViaje(const std::vector<Sentencia>& sentencias,
                                          QSqlDatabase db) {
  if (!db.isValid()) db = conexion();
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  std::vector<Filas> filas;
  if (sentencias.empty()) return filas;
  CuentaTiempo cuenta;
  std::vector<Pedido> pedidos(sentencias.size());
  for (size_t i = 0; i < sentencias.size(); ++i) {
    pedidos[i].sql = sentencias[i].sql;
    pedidos[i].parametros = sentencias[i].parametros;
  }
  std::vector<Respuesta> r = ejecutaPreparadas(db, std::move(pedidos));
  if (r.empty()) {
    for (const Sentencia& s : sentencias) {
      QSqlQuery q = ejecutaConsulta(db, s.sql, s.parametros);
      filas.push_back(leeFilas(q));
    }
    return filas;
  }
  for (Respuesta& x : r)
    if (x.error) throw *x.error;
  for (Respuesta& x : r) filas.push_back(leeFilas(x.consulta));
  return filas;
}

ErrorPrograma BaseDeDatos::errorDe(const QSqlError& e, const QString& contexto,
                                   const QSqlDatabase& db) {
  QString texto = e.text().trimmed();
  if (texto.isEmpty()) texto = QStringLiteral("La conexión con la base de datos se perdió.");
  // The server's own message is the first line of its text, after the severity ("ERROR:").
  QString mensaje = e.databaseText().section(QLatin1Char('\n'), 0, 0).trimmed();
  const qsizetype dosPuntos = mensaje.indexOf(QLatin1String(":  "));
  if (dosPuntos > 0) mensaje = mensaje.mid(dosPuntos + 3).trimmed();
  const QString estado = e.nativeErrorCode();
  // Once the driver has seen the session end it reports the connection closed; without the
  // connection at hand, a failure without a code of the server's is taken as the session gone.
  const bool cerrada = db.isValid() ? !db.isOpen() : estado.isEmpty();
  const bool perdida =
      e.type() == QSqlError::ConnectionError || codigoDeConexion(estado) || cerrada;
  Q_UNUSED(contexto);
  return ErrorPrograma(kErrorBaseDeDatos, texto, estado, mensaje, perdida);
}

QString BaseDeDatos::verificadorClave(const QString& clave, QSqlDatabase db) {
  if (!db.isValid()) db = conexion();
  if (!db.isOpen()) return {};
  PGconn* c = pgDe(db);
  if (!c) return {};
  // The verifier does not depend on the role's name.
  char* v = PQencryptPasswordConn(c, clave.toUtf8().constData(), "tervalon", "scram-sha-256");
  if (!v) return {};
  const QString r = QString::fromLatin1(v);
  PQfreemem(v);
  return r;
}

QSqlDatabase BaseDeDatos::abreConexion(const QString& nombre, const AjustesConexion& a) {
  if (QSqlDatabase::contains(nombre)) QSqlDatabase::removeDatabase(nombre);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nombre);
  db.setHostName(a.servidor);
  db.setPort(a.puerto);
  db.setDatabaseName(a.base);
  db.setUserName(a.usuario);
  db.setPassword(a.clave);
  // Statements stay prepared on the connection (Preparadas), but each execution is still
  // planned for its own values, as when every statement was prepared anew: a plan made once
  // for any value would read a whole table for a professional with a long history. The
  // setting travels with the login itself, not as a statement of its own, unless the settings
  // already carry server options.
  QString opciones = QStringLiteral("connect_timeout=10;application_name=tervalon");
  const bool conOpciones = a.opciones.contains(QLatin1String("options="));
  if (!conOpciones) opciones += QStringLiteral(";options=-cplan_cache_mode=force_custom_plan");
  if (!a.opciones.isEmpty()) opciones += QLatin1Char(';') + a.opciones;
  db.setConnectOptions(opciones);
  if (!db.open()) {
    const QSqlError e = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
    throw errorDe(e, QStringLiteral("open"));
  }
  if (conOpciones) {
    QSqlQuery ajuste(db);
    if (!ajuste.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"))) {
      const QSqlError e = ajuste.lastError();
      db.close();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(nombre);
      throw errorDe(e, QStringLiteral("open"));
    }
  }
  return db;
}

void BaseDeDatos::abre(const AjustesConexion& a) {
  adopta(abreParaOtroHilo(a, QThread::currentThread()), a);
}

QString BaseDeDatos::abreParaOtroHilo(const AjustesConexion& a, QThread* destino) {
  static QAtomicInt generacion;
  const QString nombre = QStringLiteral("tervalon#%1").arg(generacion.fetchAndAddRelaxed(1) + 1);
  QSqlDatabase db = abreConexion(nombre, a);  // throws, leaving the previous connection in place
  // A connection belongs to the thread of its driver: handing the driver over is what lets
  // the window's thread use the connection this one opened.
  if (db.driver()->thread() != destino) db.driver()->moveToThread(destino);
  return nombre;
}

void BaseDeDatos::adopta(const QString& nombre, const AjustesConexion& a) {
  Estado& s = estado();
  const QString anterior = s.nombreActual;
  s.nombreActual = nombre;
  s.ajustes = a;
  if (!anterior.isEmpty()) {
    QSqlDatabase::database(anterior, false).close();
    QSqlDatabase::removeDatabase(anterior);
  }
  // Extra connections follow the shared one to the new server.
  for (const QString& e : std::as_const(s.extras)) {
    QSqlDatabase::database(e, false).close();
    QSqlDatabase::removeDatabase(e);
  }
  s.extras.clear();
}

bool BaseDeDatos::hayConexion() { return !estado().nombreActual.isEmpty(); }

QSqlDatabase BaseDeDatos::conexion() {
  const Estado& s = estado();
  if (s.nombreActual.isEmpty()) return QSqlDatabase();
  return QSqlDatabase::database(s.nombreActual, false);
}

const AjustesConexion& BaseDeDatos::ajustes() { return estado().ajustes; }

QSqlDatabase BaseDeDatos::conexionExtra(const QString& nombre) {
  Estado& s = estado();
  if (s.nombreActual.isEmpty())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  const QString completo = QStringLiteral("extra:") + nombre;
  if (QSqlDatabase::contains(completo)) {
    QSqlDatabase db = QSqlDatabase::database(completo, false);
    if (db.isOpen()) return db;
  }
  QSqlDatabase db = abreConexion(completo, s.ajustes);
  if (!s.extras.contains(completo)) s.extras << completo;
  return db;
}

void BaseDeDatos::cierraTodo() {
  Estado& s = estado();
  for (const QString& n : QSqlDatabase::connectionNames()) {
    QSqlDatabase::database(n, false).close();
    QSqlDatabase::removeDatabase(n);
  }
  s.nombreActual.clear();
  s.extras.clear();
}

Filas BaseDeDatos::consulta(QSqlDatabase db, const QString& sql, const QVariantList& params) {
  return ejecutaCon(db, sql, params, [](QSqlQuery& q) { return leeFilas(q); });
}

Filas BaseDeDatos::consulta(const QString& sql, const QVariantList& params) {
  return consulta(conexion(), sql, params);
}

int BaseDeDatos::ejecuta(const QString& sql, const QVariantList& params) {
  return ejecutaCon(conexion(), sql, params, [](QSqlQuery& q) { return q.numRowsAffected(); });
}

QVariant BaseDeDatos::escalar(const QString& sql, const QVariantList& params) {
  return ejecutaCon(conexion(), sql, params,
                    [](QSqlQuery& q) { return q.next() ? q.value(0) : QVariant(); });
}

void BaseDeDatos::iniciaTransaccion() {
  QSqlDatabase db = conexion();
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  anota(1, 1);
  if (!db.transaction()) throw errorDe(db.lastError(), QStringLiteral("BEGIN"), db);
}

void BaseDeDatos::confirmaTransaccion() {
  QSqlDatabase db = conexion();
  anota(1, 1);
  if (!db.commit()) throw errorDe(db.lastError(), QStringLiteral("COMMIT"), db);
}

void BaseDeDatos::deshaceTransaccion() noexcept {
  QSqlDatabase db = conexion();
  if (db.isValid() && db.isOpen()) {
    anota(1, 1);
    db.rollback();
  }
}

}  // namespace plat
