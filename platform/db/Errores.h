#pragma once
#include <QString>

#include <stdexcept>

namespace plat {

// The number every driver-reported failure carries, whether the server is gone or the
// statement was rejected; the error carries which of the two it was.
inline constexpr int kErrorBaseDeDatos = 40002;
// A statement sent before any connection was ever opened (no connection object).
inline constexpr int kErrorSinConexion = 91;
// A working folder or file that cannot be created or read.
inline constexpr int kErrorArchivo = 75;
// A value that does not have the type the program needs (an interval that is not a number).
inline constexpr int kErrorTipo = 13;

// The one typed error of the program: the database layer and the procedures throw it, the
// retry wrapper and the connection-error routine catch it.
class ErrorPrograma : public std::runtime_error {
 public:
  ErrorPrograma(int numero, const QString& texto, const QString& estadoSql = {},
                const QString& mensajeServidor = {}, bool conexionPerdida = false)
      : std::runtime_error(texto.toStdString()),
        numero_(numero),
        texto_(texto),
        estadoSql_(estadoSql),
        mensajeServidor_(mensajeServidor),
        conexionPerdida_(conexionPerdida) {}
  int numero() const { return numero_; }
  const QString& texto() const { return texto_; }
  // When the server itself rejected the statement: its SQLSTATE and its primary message.
  const QString& estadoSql() const { return estadoSql_; }
  const QString& mensajeServidor() const { return mensajeServidor_; }
  // A database error because the connection is gone (closed, or ended by the server), not
  // because the statement was refused: only such an error is worth a reconnection.
  bool conexionPerdida() const { return conexionPerdida_; }

 private:
  int numero_;
  QString texto_;
  QString estadoSql_;
  QString mensajeServidor_;
  bool conexionPerdida_;
};

}  // namespace plat
