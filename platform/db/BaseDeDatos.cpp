#include "platform/db/BaseDeDatos.h"

#include "platform/db/Protocolo.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <QAtomicInt>
#include <QDebug>
#include <QElapsedTimer>
#include <QPair>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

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

// The driver writes a floating number into its EXECUTE as a numeric constant, which an integer
// parameter takes rounded; as the text libpq sends, the server reads it with the parameter's
// own type on both paths, and refuses a fraction for an integer.
QVariant paraElControlador(const QVariant& v) {
  if (pq::esNulo(v) || (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float))
    return v;
  return QString::fromLatin1(pq::textoDeNumero(v.toDouble()));
}

QVariantList sinControles(const QVariantList& params) {
  QVariantList r;
  r.reserve(params.size());
  for (const QVariant& v : params) r << sinControles(v);
  return r;
}

// Cheap enough to stay on in the program: two relaxed increments per statement.
std::atomic<qint64> gSentencias{0}, gIdasYVueltas{0};

void anota(int sentencias, int idasYVueltas) {
  gSentencias.fetch_add(sentencias, std::memory_order_relaxed);
  gIdasYVueltas.fetch_add(idasYVueltas, std::memory_order_relaxed);
}

// What one statement of a flight answered, waiting for the call that runs the same statement
// with the same values on the same session. Kept for one thread's connections only: the
// window's. A failure is kept too, so its turn reports it without running it again.
struct Anticipada {
  QString conexion;
  QPair<void*, int> sesion;
  // Whether the flight ran inside a transaction block: its answers belong to that block only.
  bool enTransaccion = false;
  Sentencia sentencia;
  pq::Resultado resultado;
  // The aviso whose flight brought it, while that aviso runs (0: none): what it did not take
  // goes when it ends.
  quint64 aviso = 0;
};

std::vector<Anticipada>& anticipadas() {
  static thread_local std::vector<Anticipada> a;
  return a;
}

QPair<void*, int> sesionDe(pg_conn* c) { return {c, c ? PQbackendPID(c) : 0}; }

bool enTransaccion(pg_conn* c) {
  const PGTransactionStatusType t = PQtransactionStatus(c);
  return t == PQTRANS_INTRANS || t == PQTRANS_INERROR;
}

// A null text and an empty one are equal as QVariants, but one reaches the server as NULL and
// the other as '': the answers differ.
bool mismosValores(const QVariantList& a, const QVariantList& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (a[i].metaType() != b[i].metaType() || pq::esNulo(a[i]) != pq::esNulo(b[i]) || a[i] != b[i])
      return false;
  return true;
}

// Whether s is the statement run with these values: what a read-ahead answer is matched by.
bool esLaSentencia(const Sentencia& s, const QString& sql, const QVariantList& params) {
  return s.sql == sql && mismosValores(s.parametros, params);
}

bool deLaSesion(const Anticipada& a, const QSqlDatabase& db, pg_conn* c) {
  return a.conexion == db.connectionName() && a.sesion == sesionDe(c);
}

bool soloAbortada(const QSqlError& e) { return e.nativeErrorCode() == QLatin1String("25P02"); }

// The failure of a flight's statement that aborted this session's transaction block, while
// the block is still aborted and its turn has not come: the statements after it in the flight
// only answered that the block was aborted.
std::vector<Anticipada>::iterator fallaEnTransaccion(const QSqlDatabase& db, pg_conn* c) {
  auto& a = anticipadas();
  if (!c || PQtransactionStatus(c) != PQTRANS_INERROR) return a.end();
  return std::find_if(a.begin(), a.end(), [&](const Anticipada& x) {
    return x.enTransaccion && !x.resultado.ok && !soloAbortada(x.resultado.error) &&
           deLaSesion(x, db, c);
  });
}

// Drops every answer read ahead: something else runs on the server now (it may write, or
// begin or end a transaction), so none of them can be trusted any more. When the session's
// transaction was aborted by a statement of a flight whose turn has not come, that statement's
// own error is thrown: whatever runs next would only hear that the transaction is aborted.
void descartaAnticipadas(const QSqlDatabase& db, pg_conn* c) {
  auto& a = anticipadas();
  if (a.empty()) return;
  const auto f = fallaEnTransaccion(db, c);
  if (f == a.end()) {
    a.clear();
    return;
  }
  const QSqlError e = f->resultado.error;
  const QString sql = f->sentencia.sql;
  a.clear();
  throw BaseDeDatos::errorDe(e, sql, db);
}

std::optional<pq::Resultado> tomaAnticipada(const QSqlDatabase& db, pg_conn* c, const QString& sql,
                                            const QVariantList& params) {
  auto& a = anticipadas();
  if (a.empty()) return std::nullopt;
  const auto it = std::find_if(a.begin(), a.end(), [&](const Anticipada& x) {
    return esLaSentencia(x.sentencia, sql, params) && deLaSesion(x, db, c);
  });
  // Read outside the transaction block it now runs in, or inside one that has since ended.
  if (it == a.end() || it->enTransaccion != enTransaccion(c)) return std::nullopt;
  pq::Resultado r = std::move(it->resultado);
  a.erase(it);
  if (r.ok) return r;
  // A failure is reported once, in its turn. A statement that only heard that the block was
  // aborted reports what aborted it, if that was not reported yet.
  QSqlError e = r.error;
  QString origen = sql;
  const auto f = soloAbortada(e) ? fallaEnTransaccion(db, c) : a.end();
  if (f != a.end()) {
    e = f->resultado.error;
    origen = f->sentencia.sql;
    a.erase(f);
  }
  throw BaseDeDatos::errorDe(e, origen, db);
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
  const int i = indice(r, columna);
  if (i < 0) throw ErrorPrograma(3265, QStringLiteral("No existe la columna %1.").arg(columna));
  return r.value(i);
}

int Filas::columna(const QString& nombre) const {
  return filas_.empty() ? -1 : indice(filas_.front(), nombre);
}

QVariant Filas::valor(int fila, int columna) const {
  if (fila < 0 || fila >= size())
    throw ErrorPrograma(3021, QStringLiteral("No hay fila actual (%1).").arg(columna));
  const QSqlRecord& r = filas_[fila];
  if (columna < 0 || columna >= r.count())
    throw ErrorPrograma(3265, QStringLiteral("No existe la columna %1.").arg(columna));
  return r.value(columna);
}

int Filas::indice(const QSqlRecord& r, const QString& columna) const {
  // The rows of one statement share their columns; rows put together by hand may not, and a
  // position found in one is checked against the next row's own name.
  const auto k = indices_.constFind(columna);
  if (k != indices_.cend() &&
      (mismasColumnas_ ||
       (*k < r.count() && r.fieldName(*k).compare(columna, Qt::CaseInsensitive) == 0)))
    return *k;
  const int i = r.indexOf(columna);
  if (i >= 0) indices_.insert(columna, i);
  return i;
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

std::atomic<qint64>& enSentencias() {
  static std::atomic<qint64> n{0};
  return n;
}

// Deleted from the event loop (a notifier may be the one whose signal lands its flight), and
// deaf until then: the next flight's answers on the same socket are not its own.
struct BorraDespues {
  void operator()(QSocketNotifier* o) const {
    o->setEnabled(false);
    o->deleteLater();
  }
};

// A flight sent without waiting, whose answers nobody has read yet: one at a time, on the
// thread that sent it. With an aviso, what hears its answers come.
struct EnVuelo {
  QString conexion;
  pg_conn* c = nullptr;
  int pid = 0;
  bool enTransaccion = false;
  std::vector<Sentencia> sentencias;
  pq::Vuelo vuelo;
  std::function<void()> aviso;
  std::unique_ptr<QSocketNotifier, BorraDespues> oido;
};

std::optional<EnVuelo>& enVuelo() {
  static thread_local std::optional<EnVuelo> v;
  return v;
}

// Avisos whose flights have landed, each with its flight's answers, waiting for the event
// loop: the statement that landed one may be running in the middle of another window's work.
struct AvisoListo {
  std::vector<Anticipada> respuestas;
  std::function<void()> aviso;
};

std::vector<AvisoListo>& avisosListos() {
  static thread_local std::vector<AvisoListo> v;
  return v;
}

// Runs the avisos landed, oldest first, each with its answers kept as anticipa keeps them;
// what one did not take goes when it ends.
void correAvisos() {
  static thread_local quint64 serie = 0;
  auto& listos = avisosListos();
  while (!listos.empty()) {
    AvisoListo l = std::move(listos.front());
    listos.erase(listos.begin());
    const quint64 propio = ++serie;
    auto& a = anticipadas();
    for (Anticipada& x : l.respuestas) {
      x.aviso = propio;
      a.push_back(std::move(x));
    }
    const auto quita = qScopeGuard([propio] {
      auto& b = anticipadas();
      b.erase(std::remove_if(b.begin(), b.end(),
                             [propio](const Anticipada& x) { return x.aviso == propio; }),
              b.end());
    });
    // It runs from the event loop, which no exception may cross: its own steps report their
    // failures to the user.
    try {
      l.aviso();
    } catch (const ErrorPrograma& e) {
      qWarning().noquote() << "aviso de lecturas anticipadas:" << e.texto();
    } catch (const std::exception& e) {
      qWarning() << "aviso de lecturas anticipadas:" << e.what();
    }
  }
}

// Reads the answers of the flight in the air, if there is one, and keeps them with those read
// ahead, or hands them to its aviso (from the event loop, or at once when enSeguida). Whatever
// uses a connection first lands it: until then the connection is busy. A flight whose
// connection was closed meanwhile is forgotten; its session went with it.
void aterriza(bool enSeguida = false) {
  auto& v = enVuelo();
  if (!v) return;
  EnVuelo e = std::move(*v);
  v.reset();
  e.oido.reset();
  if (!QSqlDatabase::contains(e.conexion)) return;
  pg_conn* c = pq::conexionDe(QSqlDatabase::database(e.conexion, false));
  if (!c || c != e.c || PQbackendPID(c) != e.pid) return;
  QElapsedTimer reloj;
  reloj.start();
  const size_t leidas = e.vuelo.leidas;  // those its own statements already took
  std::vector<pq::Resultado> r = pq::recogeVuelo(c, e.vuelo);
  enSentencias() += reloj.nsecsElapsed();
  std::vector<Anticipada> respuestas;
  for (size_t i = 0; i < r.size() && leidas + i < e.sentencias.size(); ++i)
    respuestas.push_back(
        {e.conexion, sesionDe(c), e.enTransaccion, e.sentencias[leidas + i], std::move(r[i])});
  if (!e.aviso) {
    auto& a = anticipadas();
    for (Anticipada& x : respuestas) a.push_back(std::move(x));
    return;
  }
  avisosListos().push_back({std::move(respuestas), std::move(e.aviso)});
  if (enSeguida)
    correAvisos();
  else
    QTimer::singleShot(0, &correAvisos);
}

// The answer of a statement of the flight in the air (one nothing waits for with an aviso), on
// its own session, read as soon as it has come: the answers before it are read with it and
// kept as anticipa keeps them, and the later ones stay in the air while the program works on
// this one. nullopt when the statement is none of those still to read: the flight is untouched.
std::optional<pq::Resultado> delVuelo(const QSqlDatabase& db, const QString& sql,
                                      const QVariantList& params) {
  auto& v = enVuelo();
  if (!v || v->aviso || v->conexion != db.connectionName()) return std::nullopt;
  pg_conn* c = pq::conexionDe(db);
  if (!c || c != v->c || PQbackendPID(c) != v->pid) return std::nullopt;
  size_t k = v->vuelo.leidas;
  while (k < v->sentencias.size() && !esLaSentencia(v->sentencias[k], sql, params)) ++k;
  if (k >= v->sentencias.size()) return std::nullopt;
  QElapsedTimer reloj;
  reloj.start();
  while (v->vuelo.leidas <= k) {
    const size_t i = v->vuelo.leidas;
    pq::Resultado r = pq::recogeSiguiente(c, v->vuelo);
    anticipadas().push_back(
        {v->conexion, sesionDe(c), v->enTransaccion, v->sentencias[i], std::move(r)});
  }
  // All read: the pipeline is closed and the connection free again.
  if (v->vuelo.leidas >= v->vuelo.total) v.reset();
  enSentencias() += reloj.nsecsElapsed();
  return tomaAnticipada(db, c, sql, params);
}

// Runs a statement and answers everything it returned: what was read ahead for it, if
// anything. With values it goes in one round trip through libpq (parse, values and execution
// in one message flight); without values (a text may hold several statements), or while a
// driver query still reads its rows on the connection, through the Qt driver, whose simple
// query is one round trip too.
pq::Resultado corre(QSqlDatabase db, const QString& sql, const QVariantList& params) {
  // Each counts its own wait.
  if (auto r = delVuelo(db, sql, params)) return std::move(*r);
  aterriza();
  struct Cuenta {
    QElapsedTimer reloj;
    Cuenta() { reloj.start(); }
    ~Cuenta() { enSentencias() += reloj.nsecsElapsed(); }
  } cuenta;
  pg_conn* c = pq::conexionDe(db);
  if (c) {
    if (auto r = tomaAnticipada(db, c, sql, params)) return std::move(*r);
  }
  descartaAnticipadas(db, c);
  if (c && !params.isEmpty() && pq::libre(c)) {
    anota(1, 1);
    pq::Resultado r = pq::ejecuta(c, {sql, sinControles(params)});
    if (!r.ok) throw BaseDeDatos::errorDe(r.error, sql, db);
    return r;
  }
  QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, params);
  pq::Resultado r;
  r.ok = true;
  r.cabecera = q.record();
  while (q.next()) r.filas.push_back(q.record());
  r.afectadas = q.numRowsAffected();
  return r;
}

}  // namespace

qint64 BaseDeDatos::nanosegundosEnSentencias() { return enSentencias().load(); }

BaseDeDatos::Trafico BaseDeDatos::trafico() {
  return {gSentencias.load(std::memory_order_relaxed),
          gIdasYVueltas.load(std::memory_order_relaxed)};
}

namespace {

FilasConColumnas conColumnas(pq::Resultado&& r) {
  FilasConColumnas out;
  for (int i = 0; i < r.cabecera.count(); ++i) out.columnas << r.cabecera.fieldName(i);
  out.filas = Filas(std::move(r.filas), Filas::DeUnaSentencia{});
  return out;
}

}  // namespace

FilasConColumnas BaseDeDatos::consultaConColumnas(QSqlDatabase db, const QString& sql,
                                                  const QVariantList& parametros) {
  return conColumnas(corre(db, sql, parametros));
}

namespace {

// Where statements can be read ahead on db (the shared connection when invalid): its
// connection, free, and the statements' values as they go. Reading ahead only saves time:
// where it cannot go (nullopt), each statement runs in its turn.
struct Despegue {
  QSqlDatabase db;
  pg_conn* c = nullptr;
  std::vector<Sentencia> limpias;
};

std::optional<Despegue> despegue(const std::vector<Sentencia>& sentencias, QSqlDatabase db) {
  aterriza();
  if (!db.isValid()) db = BaseDeDatos::conexion();
  pg_conn* c = pq::conexionDe(db);
  if (!c || !pq::libre(c) || sentencias.empty()) return std::nullopt;
  Despegue d{db, c, {}};
  d.limpias.reserve(sentencias.size());
  for (const Sentencia& s : sentencias) d.limpias.push_back({s.sql, sinControles(s.parametros)});
  return d;
}

}  // namespace

void BaseDeDatos::anticipa(const std::vector<Sentencia>& sentencias, QSqlDatabase db) {
  const auto d = despegue(sentencias, db);
  if (!d) return;
  const bool dentro = enTransaccion(d->c);
  QElapsedTimer reloj;
  reloj.start();
  std::vector<pq::Resultado> r = pq::ejecutaEnUnViaje(d->c, d->limpias);
  enSentencias() += reloj.nsecsElapsed();
  anota(static_cast<int>(sentencias.size()), 1);
  auto& a = anticipadas();
  for (size_t i = 0; i < r.size(); ++i)
    a.push_back({d->db.connectionName(), sesionDe(d->c), dentro, sentencias[i], std::move(r[i])});
}

void BaseDeDatos::anticipaSinEsperar(const std::vector<Sentencia>& sentencias, QSqlDatabase db) {
  const auto d = despegue(sentencias, db);
  if (!d) return;
  QElapsedTimer reloj;
  reloj.start();
  EnVuelo e{d->db.connectionName(),
            d->c,
            PQbackendPID(d->c),
            enTransaccion(d->c),
            sentencias,
            pq::enviaVuelo(d->c, d->limpias),
            {},
            {}};
  enSentencias() += reloj.nsecsElapsed();
  anota(static_cast<int>(sentencias.size()), 1);
  enVuelo() = std::move(e);
}

void BaseDeDatos::anticipaConAviso(const std::vector<Sentencia>& sentencias,
                                   std::function<void()> aviso) {
  if (!aviso) return;
  anticipaSinEsperar(sentencias);
  auto& v = enVuelo();
  if (!v) {
    // Nothing could go ahead (a driver query still reading on the connection): the aviso runs
    // all the same, from the event loop, its statements each in its turn.
    avisosListos().push_back({{}, std::move(aviso)});
    QTimer::singleShot(0, &correAvisos);
    return;
  }
  v->aviso = std::move(aviso);
  const int fd = PQsocket(v->c);
  if (fd < 0) return;
  v->oido.reset(new QSocketNotifier(fd, QSocketNotifier::Read));
  QObject::connect(v->oido.get(), &QSocketNotifier::activated, [] { aterriza(); });
}

bool BaseDeDatos::avisoPendiente() {
  return (enVuelo() && enVuelo()->aviso) || !avisosListos().empty();
}

void BaseDeDatos::esperaAviso() {
  if (enVuelo() && enVuelo()->aviso) aterriza(true);
  correAvisos();
}

void BaseDeDatos::olvidaAnticipadas() {
  // A flight with an aviso stays in the air: nothing here waits for it.
  if (!enVuelo() || !enVuelo()->aviso) aterriza();
  anticipadas().clear();
}

QSqlQuery BaseDeDatos::ejecutaConsulta(QSqlDatabase db, const QString& sql,
                                       const QVariantList& params) {
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  aterriza();
  descartaAnticipadas(db, pq::conexionDe(db));
  QSqlQuery q(db);
  q.setForwardOnly(true);
  bool ok;
  if (params.isEmpty()) {
    anota(1, 1);
    ok = q.exec(sql);
  } else {
    anota(1, 3);  // prepare, execute, and the release when the query goes
    ok = q.prepare(sql);
    if (ok) {
      for (const QVariant& v : params) q.addBindValue(paraElControlador(sinControles(v)));
      ok = q.exec();
    }
  }
  // A lost connection can leave exec() false with no error text at all: still a driver failure.
  if (!ok) throw errorDe(q.lastError(), sql, db);
  return q;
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
  aterriza();
  if (!db.isValid()) db = conexion();
  PGconn* c = pq::conexionDe(db);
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
  // Each execution is planned for its own values, also inside the server's functions: a plan
  // made once for any value would read a whole table for a professional with a long history.
  // Given at the start of the session, it costs no statement; settings that bring their own
  // server options get it as a statement instead.
  const bool propias = a.opciones.contains(QLatin1String("options"));
  QString opciones = QStringLiteral("connect_timeout=10;application_name=tervalon");
  if (!propias) opciones += QStringLiteral(";options=-cplan_cache_mode=force_custom_plan");
  if (!a.opciones.isEmpty()) opciones += QLatin1Char(';') + a.opciones;
  db.setConnectOptions(opciones);
  if (!db.open()) {
    const QSqlError e = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
    throw errorDe(e, QStringLiteral("open"));
  }
  // The driver's own settings and checks on opening (version, escaping, encoding, date
  // style, binary output), one round trip each: part of what opening costs.
  anota(0, 5);
  if (propias) {
    QSqlQuery ajuste(db);
    anota(1, 1);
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
  // The connections closed here take any flight still in the air with them.
  enVuelo().reset();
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

namespace {
std::vector<std::function<void()>>& esperasAlCerrar() {
  static std::vector<std::function<void()>> e;
  return e;
}
}  // namespace

void BaseDeDatos::antesDeCerrarTodo(std::function<void()> espera) {
  esperasAlCerrar().push_back(std::move(espera));
}

void BaseDeDatos::cierraTodo() {
  for (const auto& espera : esperasAlCerrar()) espera();
  Estado& s = estado();
  enVuelo().reset();
  avisosListos().clear();  // their sessions go now
  for (const QString& n : QSqlDatabase::connectionNames()) {
    QSqlDatabase::database(n, false).close();
    QSqlDatabase::removeDatabase(n);
  }
  s.nombreActual.clear();
  s.extras.clear();
}

Filas BaseDeDatos::consulta(QSqlDatabase db, const QString& sql, const QVariantList& params) {
  return Filas(corre(db, sql, params).filas, Filas::DeUnaSentencia{});
}

Filas BaseDeDatos::consulta(const QString& sql, const QVariantList& params) {
  return consulta(conexion(), sql, params);
}

int BaseDeDatos::ejecuta(const QString& sql, const QVariantList& params) {
  return corre(conexion(), sql, params).afectadas;
}

QVariant BaseDeDatos::escalar(const QString& sql, const QVariantList& params) {
  const pq::Resultado r = corre(conexion(), sql, params);
  return r.filas.empty() ? QVariant() : r.filas.front().value(0);
}

void BaseDeDatos::iniciaTransaccion() {
  QSqlDatabase db = conexion();
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  aterriza();
  descartaAnticipadas(db, pq::conexionDe(db));
  anota(1, 1);
  if (!db.transaction()) throw errorDe(db.lastError(), QStringLiteral("BEGIN"), db);
}

void BaseDeDatos::confirmaTransaccion() {
  QSqlDatabase db = conexion();
  aterriza();
  descartaAnticipadas(db, pq::conexionDe(db));
  anota(1, 1);
  if (!db.commit()) throw errorDe(db.lastError(), QStringLiteral("COMMIT"), db);
}

void BaseDeDatos::deshaceTransaccion() noexcept {
  aterriza();
  anticipadas().clear();
  QSqlDatabase db = conexion();
  if (db.isValid() && db.isOpen()) {
    anota(1, 1);
    db.rollback();
  }
}

struct ConsultaEnCurso::Datos {
  QSqlDatabase db;
  pg_conn* c = nullptr;
  QString sql;
  std::function<void()> alTerminar;
  // Sent without waiting (none where it ran at once): its flight, what hears the answer
  // come, and how to stop it.
  pq::Vuelo vuelo;
  std::unique_ptr<QSocketNotifier, BorraDespues> oido;
  PGcancel* cancelador = nullptr;
  QElapsedTimer reloj;
  // Run at once, or taken: its rows or its error.
  std::optional<pq::Resultado> resultado;
  std::exception_ptr error;
  bool terminada = false;
};

ConsultaEnCurso::ConsultaEnCurso(QSqlDatabase db, const QString& sql,
                                 const QVariantList& parametros, std::function<void()> alTerminar)
    : d_(std::make_unique<Datos>()) {
  d_->db = db;
  d_->sql = sql;
  d_->alTerminar = std::move(alTerminar);
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
  aterriza();
  d_->c = pq::conexionDe(db);
  if (!d_->c || !pq::libre(d_->c) || PQsocket(d_->c) < 0) {
    try {
      d_->resultado = corre(db, sql, parametros);
    } catch (...) {
      d_->error = std::current_exception();
    }
    d_->terminada = true;
    return;
  }
  descartaAnticipadas(db, d_->c);
  d_->reloj.start();
  anota(1, 1);
  d_->vuelo = pq::enviaVuelo(d_->c, {{sql, sinControles(parametros)}});
  if (d_->vuelo.enviadas == 0) {
    // Not sent: its error is read at toma().
    d_->terminada = true;
    enSentencias() += d_->reloj.nsecsElapsed();
    return;
  }
  d_->cancelador = PQgetCancel(d_->c);
  d_->oido.reset(new QSocketNotifier(PQsocket(d_->c), QSocketNotifier::Read));
  QObject::connect(d_->oido.get(), &QSocketNotifier::activated, d_->oido.get(), [this] { lee(); });
}

ConsultaEnCurso::~ConsultaEnCurso() {
  d_->oido.reset();
  if (!d_->resultado && d_->vuelo.leidas < d_->vuelo.total) {
    // Nobody will take its answer: the server stops what it still works on.
    if (!d_->terminada) cancela();
    pq::recogeVuelo(d_->c, d_->vuelo);
  }
  if (d_->cancelador) PQfreeCancel(d_->cancelador);
}

bool ConsultaEnCurso::terminada() const { return d_->terminada; }

void ConsultaEnCurso::cancela() {
  if (d_->terminada || !d_->cancelador) return;
  char texto[256];
  PQcancel(d_->cancelador, texto, sizeof texto);
}

// The answer is complete once libpq can hand it over without waiting; a broken connection is
// complete too, its error read at toma().
void ConsultaEnCurso::lee() {
  if (d_->terminada) return;
  if (PQconsumeInput(d_->c) && PQisBusy(d_->c)) return;
  d_->oido->setEnabled(false);
  d_->terminada = true;
  enSentencias() += d_->reloj.nsecsElapsed();
  if (d_->alTerminar) d_->alTerminar();
}

FilasConColumnas ConsultaEnCurso::toma() {
  if (d_->error) std::rethrow_exception(d_->error);
  if (!d_->resultado) {
    d_->oido.reset();
    const bool esperaba = !d_->terminada;
    d_->resultado = pq::recogeSiguiente(d_->c, d_->vuelo);
    if (esperaba) enSentencias() += d_->reloj.nsecsElapsed();
    d_->terminada = true;
    if (!d_->resultado->ok) {
      d_->error =
          std::make_exception_ptr(BaseDeDatos::errorDe(d_->resultado->error, d_->sql, d_->db));
      std::rethrow_exception(d_->error);
    }
  }
  return conColumnas(std::move(*d_->resultado));
}

}  // namespace plat
