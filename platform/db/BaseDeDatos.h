#pragma once
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include <vector>

#include "platform/db/AjustesConexion.h"
#include "platform/db/Errores.h"
#include "platform/db/Protocolo.h"

namespace plat {

// A static result set: every row of one statement, read at once. Columns are found by name
// without regard to case; a name the statement did not return is an error of the caller.
class Filas {
 public:
  Filas() = default;
  // Rows put together by hand: each row may have columns of its own.
  explicit Filas(std::vector<QSqlRecord> filas)
      : filas_(std::move(filas)), mismasColumnas_(filas_.size() <= 1) {}
  // The rows of one statement, all with its columns.
  struct DeUnaSentencia {};
  Filas(std::vector<QSqlRecord> filas, DeUnaSentencia)
      : filas_(std::move(filas)), mismasColumnas_(true) {}
  int size() const { return static_cast<int>(filas_.size()); }
  bool vacia() const { return filas_.empty(); }
  const QSqlRecord& fila(int i) const { return filas_.at(i); }
  QVariant valor(int fila, const QString& columna) const;
  QVariant valor(const QString& columna) const { return valor(0, columna); }
  // For a fill that reads many rows: a column's position in the rows of one statement (-1
  // when they have no such column), then each row's value by it.
  int columna(const QString& nombre) const;
  QVariant valor(int fila, int columna) const;
  QString texto(int fila, const QString& columna) const { return valor(fila, columna).toString(); }
  QString texto(const QString& columna) const { return texto(0, columna); }
  auto begin() const { return filas_.begin(); }
  auto end() const { return filas_.end(); }

 private:
  // A column's position in a row, the name looked for once: a grid filled by names asks the
  // same few names of every row.
  int indice(const QSqlRecord& r, const QString& columna) const;
  std::vector<QSqlRecord> filas_;
  bool mismasColumnas_ = true;
  mutable QHash<QString, int> indices_;
};

// The rows of a statement with its column names, the names also when it returned no row (a
// grid shows them as its titles).
struct FilasConColumnas {
  QStringList columnas;
  Filas filas;
};

// The shared connection and the extra named connections. Every failure the driver reports
// becomes ErrorPrograma(kErrorBaseDeDatos), marked when the connection was lost rather than
// the statement refused; a statement before any connection was ever opened is
// ErrorPrograma(kErrorSinConexion). Every value travels as a bound parameter, and a bound text
// travels without control characters (tab and line breaks excepted).
class BaseDeDatos {
 public:
  // Opens a new shared connection; when it opens it replaces the previous one, when it
  // fails the previous one stays (and the error is thrown).
  static void abre(const AjustesConexion& ajustes);
  // The same in two halves, for a window that must keep painting while the server checks a
  // password: abreParaOtroHilo runs on a worker thread (any thread), opens a connection
  // under a new name and hands it to the thread `destino` (the window's), answering its name;
  // adopta, on that thread, makes it the shared connection as abre does. A failure throws in
  // abreParaOtroHilo and leaves the previous connection in place.
  static QString abreParaOtroHilo(const AjustesConexion& ajustes, QThread* destino);
  static void adopta(const QString& nombre, const AjustesConexion& ajustes);
  // True once some connection has opened in this run.
  static bool hayConexion();
  static QSqlDatabase conexion();
  static const AjustesConexion& ajustes();
  // A connection of its own for a window that binds a grid to a query; opened on first use
  // with the shared connection's settings and replaced after a reconnection.
  static QSqlDatabase conexionExtra(const QString& nombre);
  // Closes every connection (tests start from nothing).
  static void cierraTodo();
  // Runs first in cierraTodo: whoever opens connections on threads of its own waits for them
  // there, so that no connection is closed while another thread still opens it.
  static void antesDeCerrarTodo(std::function<void()> espera);

  static Filas consulta(const QString& sql, const QVariantList& parametros = {});
  static Filas consulta(const Sentencia& s) { return consulta(s.sql, s.parametros); }
  static Filas consulta(QSqlDatabase db, const QString& sql, const QVariantList& parametros = {});
  // Runs a statement that returns no rows; answers the number of rows it touched.
  static int ejecuta(const QString& sql, const QVariantList& parametros = {});
  // First column of the first row, or a null QVariant without rows.
  static QVariant escalar(const QString& sql, const QVariantList& parametros = {});
  static QVariant escalar(const Sentencia& s) { return escalar(s.sql, s.parametros); }

  // Sends the statements in one round trip and keeps what each answered: the next run of the
  // same statement with the same values (nulls included) on the same session and in the same
  // transaction state (consulta, ejecuta, escalar) takes it instead of going to the server.
  // For a window's reads in a known order, each still run in its turn by its own code; only
  // statements that will surely run belong here (a write runs now). A failure is kept too
  // and thrown once in its turn, without running again. Any other statement, and the start
  // or end of a transaction, drops all that is kept: it may change what they read. When one
  // of them had aborted the transaction and its turn had not come, its own error is thrown
  // there instead.
  static void anticipa(const std::vector<Sentencia>& sentencias, QSqlDatabase db = QSqlDatabase());
  // The same, without waiting: the statements go now and travel while the program goes on (a
  // window builds itself meanwhile). When one of them runs, it takes its answer as soon as
  // that has come (those before it are read with it and kept as anticipa keeps them), and the
  // later ones travel on while the program works on it; anything else that uses a connection
  // of this thread reads them all first. One flight in the air at a time: a second one lands
  // the first. Only for code that goes through this class until the answers are taken: the
  // connection is busy meanwhile.
  static void anticipaSinEsperar(const std::vector<Sentencia>& sentencias,
                                 QSqlDatabase db = QSqlDatabase());
  // The same again, for statements whose answers nothing waits for (a window's panels after
  // its menus are on): once their answers have come, or when anything next uses a connection
  // of this thread, they are read, and aviso runs from the event loop with them kept as
  // anticipa keeps them, the statements it runs taking them. Dropping what was read ahead
  // leaves this flight in the air; a connection closed meanwhile drops it and aviso never
  // runs. Where nothing can go ahead, aviso still runs from the event loop, its statements
  // each in its turn.
  static void anticipaConAviso(const std::vector<Sentencia>& sentencias,
                               std::function<void()> aviso);
  // Whether such a flight is in the air or its aviso has yet to run.
  static bool avisoPendiente();
  // Lands such a flight now and runs its aviso before returning (the program ending, tests).
  static void esperaAviso();
  // Drops what was read ahead and not taken.
  static void olvidaAnticipadas();

  static void iniciaTransaccion();
  static void confirmaTransaccion();
  // Never throws: used while an error is already on its way.
  static void deshaceTransaccion() noexcept;

  // The SCRAM verifier of a password, computed by libpq on the given open connection (the
  // shared one by default): what the server stores for a login role. The password itself
  // never reaches the server. Empty when it could not be computed.
  static QString verificadorClave(const QString& clave, QSqlDatabase db = QSqlDatabase());
  // Whether the server accepts these settings (login and password): a connection is opened
  // under the given name and closed again at once; nothing stays open.
  static bool aceptaAjustes(const AjustesConexion& ajustes, const QString& nombre);
  // Opens a connection with the given name and settings (for tools and tests).
  static QSqlDatabase abreConexion(const QString& nombre, const AjustesConexion& ajustes);
  // Runs a statement on a connection and hands back the query, positioned before its first
  // row (for readers that need the result's column names even without rows).
  static QSqlQuery ejecutaConsulta(QSqlDatabase db, const QString& sql,
                                   const QVariantList& parametros = {});
  static FilasConColumnas consultaConColumnas(QSqlDatabase db, const QString& sql,
                                              const QVariantList& parametros = {});
  // The time spent so far in statements run through this class (from the call to the last
  // row read, round trips included), in nanoseconds: what a measurement of a window's
  // statements subtracts before and after.
  static qint64 nanosegundosEnSentencias();
  // What went to the server through this class so far: statements run (transaction commands
  // included) and round trips (a statement prepared on first use costs one more, an unnamed
  // prepared one also its release). The driver's own lookups are not seen here.
  struct Trafico {
    qint64 sentencias = 0, idasYVueltas = 0;
  };
  static Trafico trafico();
  // The error of a failure on a connection; the connection, when given, tells whether the
  // session is gone.
  static ErrorPrograma errorDe(const QSqlError& e, const QString& contexto,
                               const QSqlDatabase& db = QSqlDatabase());
};

// One statement whose answer is awaited while this thread's events go on (a window that shows
// its progress and offers to stop it), on a connection of this thread that nothing else uses
// meanwhile: sent when made; alTerminar runs from the event loop once the whole answer has
// come. No thread waits for it, so none has to be woken when it ends. One statement per text.
// Where the connection cannot take it so (busy, or not a PostgreSQL one) it runs at once, as
// consultaConColumnas runs it, and is over when made.
class ConsultaEnCurso {
 public:
  ConsultaEnCurso(QSqlDatabase db, const QString& sql, const QVariantList& parametros,
                  std::function<void()> alTerminar);
  // An answer not taken is read and dropped (the server asked to stop the statement first if
  // it was still at work): the connection is left free.
  ~ConsultaEnCurso();
  ConsultaEnCurso(const ConsultaEnCurso&) = delete;
  ConsultaEnCurso& operator=(const ConsultaEnCurso&) = delete;
  bool terminada() const;
  // Asks the server to stop the statement, which then answers its error ("57014").
  void cancela();
  // The rows with their columns, or the statement's error thrown; waits for the answer when
  // it has not come yet.
  FilasConColumnas toma();

 private:
  void lee();
  struct Datos;
  std::unique_ptr<Datos> d_;
};

// Reads ahead for a scope: what was not taken when it ends is dropped, so a later run reads
// fresh rows. Without statements it only bounds flights sent later within it.
class Anticipadas {
 public:
  Anticipadas() = default;
  explicit Anticipadas(const std::vector<Sentencia>& sentencias) {
    BaseDeDatos::anticipa(sentencias);
  }
  ~Anticipadas() { BaseDeDatos::olvidaAnticipadas(); }
  Anticipadas(const Anticipadas&) = delete;
  Anticipadas& operator=(const Anticipadas&) = delete;
};

}  // namespace plat
