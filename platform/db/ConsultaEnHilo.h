#pragma once
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThread>
#include <QVariantList>

#include <exception>
#include <memory>

#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"

namespace plat {

// One statement run on a thread and a connection of its own, so that the window that waits
// for it keeps painting and the user can stop it. The connection is opened with the given
// settings when the run starts and closed when it ends.
class ConsultaEnHilo : public QObject {
  Q_OBJECT
 public:
  ConsultaEnHilo(const AjustesConexion& ajustes, const QString& sql, const QVariantList& parametros,
                 QObject* parent = nullptr);
  ~ConsultaEnHilo() override;

  void inicia();
  // Asks the server to stop the statement (any thread; nothing happens once it ended).
  void cancela();
  bool cancelada() const { return cancelada_; }
  // The rows, once finished; a failure of the run is thrown here (ErrorPrograma).
  FilasConColumnas resultado() const;

 signals:
  // Emitted from the worker thread when the run is over, whatever its end.
  void terminada();

 private:
  void corre();

  AjustesConexion ajustes_;
  QString sql_;
  QVariantList parametros_;
  std::unique_ptr<QThread> hilo_;
  mutable QMutex mutex_;
  void* cancelador_ = nullptr;  // libpq's PGcancel of the running connection
  bool pedidaCancelacion_ = false;
  bool cancelada_ = false;
  FilasConColumnas filas_;
  std::exception_ptr error_;
};

}  // namespace plat
