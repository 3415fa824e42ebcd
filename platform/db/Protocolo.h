#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

#include <vector>

struct pg_conn;

namespace plat {

// A statement with values, as the program writes it ("?" for each value).
struct Sentencia {
  QString sql;
  QVariantList parametros;
};

}  // namespace plat

namespace plat::pq {

// What one statement answered: its columns, its rows (each a copy of the columns with the
// row's values), the rows it touched, or the server's error.
struct Resultado {
  bool ok = false;
  QSqlRecord cabecera;
  std::vector<QSqlRecord> filas;
  int afectadas = 0;
  QSqlError error;
};

// Whether a value travels as NULL: a null or invalid QVariant, and a null text, byte array,
// date or moment (an empty text is not null).
bool esNulo(const QVariant& v);
// The text a floating number travels as. The server reads it with the parameter's own type,
// so a fraction given to an integer parameter is refused, never rounded.
QByteArray textoDeNumero(double d);
// The libpq connection under a Qt connection; null when it is not one.
pg_conn* conexionDe(const QSqlDatabase& db);
// Whether a statement can go on this connection now: open, and no command of the driver's
// still reading its rows.
bool libre(pg_conn* c);
// One statement in one round trip (the extended protocol sends parsing, values and
// execution together). Values travel apart from the statement, as text, and come back
// typed as the Qt driver types them, so a caller cannot tell the two paths apart.
Resultado ejecuta(pg_conn* c, const Sentencia& s);
// Several statements in one flight (pipeline), each in its own transaction as if run one
// after another: a failure answers that statement's error and leaves the others alone.
// Inside an open transaction block they all belong to it, and after a failure the rest
// answer the aborted transaction's error, as they would have one by one.
std::vector<Resultado> ejecutaEnUnViaje(pg_conn* c, const std::vector<Sentencia>& sentencias);
// The same flight in two halves: sent now, its answers read later (in the meantime nothing
// else may use the connection). recogeSiguiente answers the next statement's result, in order,
// while the server may still be working on the later ones; recogeVuelo all those not read yet.
// The pipeline closes with the last answer read.
struct Vuelo {
  size_t total = 0;
  size_t enviadas = 0;
  size_t leidas = 0;
  bool enTubo = false;
  bool rota = false;              // the connection broke while reading: the rest went nowhere
  std::vector<Sentencia> aparte;  // where no pipeline could be opened: run one by one at reading
};
Vuelo enviaVuelo(pg_conn* c, const std::vector<Sentencia>& sentencias);
Resultado recogeSiguiente(pg_conn* c, Vuelo& v);
std::vector<Resultado> recogeVuelo(pg_conn* c, Vuelo& v);

// "?" marks to "$1", "$2"… outside quoted texts and names, as the Qt driver numbers them.
QString conMarcasNumeradas(const QString& sql);

}  // namespace plat::pq
