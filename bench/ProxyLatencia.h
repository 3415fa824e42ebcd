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
  // Connections accepted so far, those open now, the bytes forwarded each way, and the round
  // trips the network carried: a connection's TCP handshake, and each answer of the server to
  // what the program sent since its previous answer (the connection's own handshake, every
  // statement or flight of statements; a close the server does not answer is none).
  struct Cuentas {
    long long conexiones = 0, abiertas = 0, haciaServidor = 0, haciaCliente = 0, fallidas = 0;
    long long idasYVueltas = 0;
  };
  Cuentas cuentas() const;

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
  int puerto_ = 0;
  std::thread hilo_;
};

}  // namespace bench
