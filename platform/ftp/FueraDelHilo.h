#pragma once
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <functional>

namespace plat {

// Runs the work on a thread of its own and waits for it while the calling thread goes on
// handling its events, so a window keeps painting during a slow transfer. An exception of
// the work reaches the caller.
template <class T>
T fueraDelHilo(const std::function<T()>& trabajo) {
  T resultado{};
  std::exception_ptr error;
  QThread* hilo = QThread::create([&] {
    try {
      resultado = trabajo();
    } catch (...) {
      error = std::current_exception();
    }
  });
  QEventLoop espera;
  // Queued to this thread: a worker that ends before exec() still stops the loop.
  QObject::connect(hilo, &QThread::finished, &espera, &QEventLoop::quit, Qt::QueuedConnection);
  hilo->start();
  if (QCoreApplication::instance()) espera.exec();
  hilo->wait();
  delete hilo;
  if (error) std::rethrow_exception(error);
  return resultado;
}

}  // namespace plat
