#include "platform/db/BaseDeDatos.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <atomic>
#include <memory>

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

// The statements with values already prepared on one connection, reused by their text: the
// driver would otherwise send PREPARE, EXECUTE and DEALLOCATE for every call, three round
// trips where one does. It lives as a child of the connection's driver, so it goes with the
// connection; a reopened session (another backend) starts it afresh.
class Preparadas : public QObject {
 public:
  static constexpr int kMaximo = 300;
  explicit Preparadas(QObject* driver) : QObject(driver) {}
  ~Preparadas() override { vacia(); }

  static Preparadas* de(const QSqlDatabase& db) {
    QSqlDriver* d = db.driver();
    if (!d) return nullptr;
    auto* p = d->findChild<Preparadas*>(QString(), Qt::FindDirectChildrenOnly);
    if (!p) p = new Preparadas(d);
    // Prepared statements belong to the server session: another one does not know them.
    const QPair<void*, int> sesion = sesionDe(db);
    if (sesion != p->sesion_) {
      p->vacia();
      p->sesion_ = sesion;
    }
    return p;
  }

  QSqlQuery* busca(const QString& sql) const { return porTexto_.value(sql); }
  void guarda(const QString& sql, QSqlQuery* q) {
    if (porTexto_.size() >= kMaximo) vacia();
    porTexto_.insert(sql, q);
  }
  void olvida(const QString& sql) { delete porTexto_.take(sql); }
  void vacia() {
    qDeleteAll(porTexto_);
    porTexto_.clear();
  }

 private:
  static QPair<void*, int> sesionDe(const QSqlDatabase& db) {
    const QVariant h = db.driver()->handle();
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
      return {nullptr, 0};
    PGconn* c = *static_cast<PGconn* const*>(h.data());
    return {c, c ? PQbackendPID(c) : 0};
  }

  QHash<QString, QSqlQuery*> porTexto_;
  QPair<void*, int> sesion_{nullptr, 0};
};

// Cheap enough to stay on in the program: two relaxed increments per statement.
std::atomic<qint64> gSentencias{0}, gIdasYVueltas{0};

void anota(int sentencias, int idasYVueltas) {
  gSentencias.fetch_add(sentencias, std::memory_order_relaxed);
  gIdasYVueltas.fetch_add(idasYVueltas, std::memory_order_relaxed);
}

// Runs a statement with values through its prepared form on this connection and hands the
// query, positioned before its first row, to the reader; the query is finished afterwards
// (its prepared statement stays for the next call).
template <typename Lector>
auto ejecutaPreparada(QSqlDatabase db, const QString& sql, const QVariantList& params,
                      Lector&& lee) {
  Preparadas* p = db.isOpen() ? Preparadas::de(db) : nullptr;
  if (!p) {
    QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, params);
    return lee(q);
  }
  QSqlQuery* q = p->busca(sql);
  if (!q) {
    auto nueva = std::make_unique<QSqlQuery>(db);
    nueva->setForwardOnly(true);
    anota(0, 1);
    if (!nueva->prepare(sql)) throw BaseDeDatos::errorDe(nueva->lastError(), sql, db);
    q = nueva.release();
    p->guarda(sql, q);
  }
  for (int i = 0; i < params.size(); ++i) q->bindValue(i, sinControles(params[i]));
  anota(1, 1);
  if (!q->exec()) {
    const QSqlError e = q->lastError();
    // A statement the session no longer knows or whose result changed shape (a schema
    // change) is prepared again next time.
    if (e.nativeErrorCode() == QLatin1String("26000") ||
        e.nativeErrorCode() == QLatin1String("0A000") || !db.isOpen())
      p->olvida(sql);
    throw BaseDeDatos::errorDe(e, sql, db);
  }
  struct Termina {
    QSqlQuery* q;
    ~Termina() { q->finish(); }
  } termina{q};
  return lee(*q);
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

// Without values a statement goes as it is, in one round trip already.
template <typename Lector>
auto ejecutaCon(QSqlDatabase db, const QString& sql, const QVariantList& params, Lector&& lee) {
  struct Cuenta {
    QElapsedTimer reloj;
    Cuenta() { reloj.start(); }
    ~Cuenta() { enSentencias() += reloj.nsecsElapsed(); }
  } cuenta;
  if (params.isEmpty() || !db.isValid()) {
    QSqlQuery q = BaseDeDatos::ejecutaConsulta(db, sql, params);
    return lee(q);
  }
  return ejecutaPreparada(db, sql, params, std::forward<Lector>(lee));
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

QSqlQuery BaseDeDatos::ejecutaConsulta(QSqlDatabase db, const QString& sql,
                                       const QVariantList& params) {
  if (!db.isValid())
    throw ErrorPrograma(kErrorSinConexion, QStringLiteral("No hay conexión con la base de datos."));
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
      for (const QVariant& v : params) q.addBindValue(sinControles(v));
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
  if (!db.isValid()) db = conexion();
  if (!db.isOpen()) return {};
  const QVariant h = db.driver()->handle();
  // Qt names the type after libpq's struct tag.
  if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0) return {};
  PGconn* c = *static_cast<PGconn* const*>(h.data());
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
  QString opciones = QStringLiteral("connect_timeout=10;application_name=tervalon");
  if (!a.opciones.isEmpty()) opciones += QLatin1Char(';') + a.opciones;
  db.setConnectOptions(opciones);
  if (!db.open()) {
    const QSqlError e = db.lastError();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
    throw errorDe(e, QStringLiteral("open"));
  }
  // Statements stay prepared on the connection (Preparadas), but each execution is still
  // planned for its own values, as when every statement was prepared anew: a plan made once
  // for any value would read a whole table for a professional with a long history.
  QSqlQuery ajuste(db);
  if (!ajuste.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"))) {
    const QSqlError e = ajuste.lastError();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre);
    throw errorDe(e, QStringLiteral("open"));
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
