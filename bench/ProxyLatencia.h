#pragma once
// A loopback TCP proxy that stands for a city's network between the program and its server:
// every byte it forwards is held half a round trip in each direction, and a new connection pays
// the round trip of its TCP handshake before its first bytes arrive (the kernel's traffic
// shaping is not available to an unprivileged benchmark). The byte stream is forwarded as it
// is; a side that closes its writing half has that close passed on after the bytes before it.
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

namespace bench {

class ProxyLatencia {
 public:
  // Listens on a free port of 127.0.0.1 and forwards every connection to servidor:puerto
  // (servidor a host name or address, or the folder of the server's Unix socket). Throws
  // std::runtime_error when it cannot listen or the server's address does not resolve.
  ProxyLatencia(const QString& servidor, int puerto, int idaYVueltaMs);
  ~ProxyLatencia();
  ProxyLatencia(const ProxyLatencia&) = delete;
  ProxyLatencia& operator=(const ProxyLatencia&) = delete;

  int puerto() const { return puerto_; }
  // Connections accepted so far, those open now, and the bytes forwarded each way.
  struct Cuentas {
    long long conexiones = 0, abiertas = 0, haciaServidor = 0, haciaCliente = 0, fallidas = 0;
  };
  Cuentas cuentas() const;

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
  int puerto_ = 0;
  std::thread hilo_;
};

}  // namespace bench
