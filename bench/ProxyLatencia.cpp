#include "bench/ProxyLatencia.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

using Reloj = std::chrono::steady_clock;

// Reading from a side stops while this much waits to go to the other (a large report's rows).
constexpr size_t kMaximoEnCola = 8 << 20;

void noBloqueante(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void sinNagle(int fd) {
  // Every message goes out when it is due, not when the kernel gathers more.
  int uno = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
}

struct Tramo {
  Reloj::time_point sale;
  std::string datos;  // empty: the sender closed its writing half
  size_t enviado = 0;
};

// One direction of a connection.
struct Sentido {
  int desde = -1, hacia = -1;
  std::deque<Tramo> cola;
  size_t enCola = 0;
  bool finLeido = false;      // the sender closed; nothing more will be read
  bool finEntregado = false;  // the close was passed on
  Reloj::time_point ultimaSalida{};
};

struct Enlace {
  int cliente = -1, servidor = -1;
  Reloj::time_point abierto;
  Sentido ida, vuelta;  // towards the server, towards the client
  bool roto = false;
  bool sinRespuesta = false;  // the client sent something the server has not answered yet
};

}  // namespace

struct ProxyLatencia::Estado {
  int escucha = -1;
  int despierta[2] = {-1, -1};
  std::atomic<bool> termina{false};
  Reloj::duration medio{};
  // The server's address, resolved once.
  sockaddr_storage destino{};
  socklen_t largoDestino = 0;
  bool destinoTcp = true;
  std::list<Enlace> enlaces;
  mutable std::mutex mutex;
  Cuentas cuentas;

  void corre();
  void acepta();
  void lee(Sentido& s, bool ida, Enlace& e);
  void escribe(Sentido& s, Enlace& e);
  void cierra(Enlace& e);
};

ProxyLatencia::ProxyLatencia(const QString& servidor, int puerto, int idaYVueltaMs)
    : e_(std::make_unique<Estado>()) {
  e_->medio = std::chrono::microseconds(idaYVueltaMs * 500);
  if (servidor.startsWith(QLatin1Char('/'))) {
    // libpq's Unix socket: the folder and the port name the socket file.
    const std::string ruta = (servidor + QStringLiteral("/.s.PGSQL.%1").arg(puerto)).toStdString();
    sockaddr_un un{};
    un.sun_family = AF_UNIX;
    if (ruta.size() >= sizeof un.sun_path) throw std::runtime_error("ruta de socket muy larga");
    std::memcpy(un.sun_path, ruta.c_str(), ruta.size() + 1);
    std::memcpy(&e_->destino, &un, sizeof un);
    e_->largoDestino = sizeof un;
    e_->destinoTcp = false;
  } else {
    addrinfo pista{};
    pista.ai_socktype = SOCK_STREAM;
    addrinfo* r = nullptr;
    const std::string host = servidor.isEmpty() ? std::string("localhost") : servidor.toStdString();
    if (getaddrinfo(host.c_str(), std::to_string(puerto).c_str(), &pista, &r) != 0 || !r)
      throw std::runtime_error("no se pudo resolver " + host);
    std::memcpy(&e_->destino, r->ai_addr, r->ai_addrlen);
    e_->largoDestino = r->ai_addrlen;
    freeaddrinfo(r);
  }
  e_->escucha = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof a;
  if (e_->escucha < 0 || bind(e_->escucha, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      listen(e_->escucha, 64) != 0 ||
      getsockname(e_->escucha, reinterpret_cast<sockaddr*>(&a), &largo) != 0 ||
      pipe(e_->despierta) != 0)
    throw std::runtime_error(std::string("el proxy no pudo escuchar: ") + std::strerror(errno));
  noBloqueante(e_->escucha);
  noBloqueante(e_->despierta[0]);
  puerto_ = ntohs(a.sin_port);
  hilo_ = std::thread([this] { e_->corre(); });
}

ProxyLatencia::~ProxyLatencia() {
  e_->termina = true;
  const char x = 0;
  (void)!write(e_->despierta[1], &x, 1);
  hilo_.join();
  for (Enlace& l : e_->enlaces) e_->cierra(l);
  close(e_->escucha);
  close(e_->despierta[0]);
  close(e_->despierta[1]);
}

ProxyLatencia::Cuentas ProxyLatencia::cuentas() const {
  std::lock_guard<std::mutex> l(e_->mutex);
  return e_->cuentas;
}

void ProxyLatencia::Estado::cierra(Enlace& e) {
  if (e.cliente >= 0) close(e.cliente);
  if (e.servidor >= 0) close(e.servidor);
  e.cliente = e.servidor = -1;
}

void ProxyLatencia::Estado::acepta() {
  for (;;) {
    const int c = accept(escucha, nullptr, nullptr);
    if (c < 0) return;
    const int s = socket(destino.ss_family, SOCK_STREAM, 0);
    if (s < 0 || connect(s, reinterpret_cast<const sockaddr*>(&destino), largoDestino) != 0) {
      // The program sees the server refuse, as it would without the proxy.
      if (s >= 0) close(s);
      close(c);
      std::lock_guard<std::mutex> l(mutex);
      ++cuentas.fallidas;
      continue;
    }
    noBloqueante(c);
    noBloqueante(s);
    sinNagle(c);
    if (destinoTcp) sinNagle(s);
    Enlace& e = enlaces.emplace_back();
    e.cliente = c;
    e.servidor = s;
    e.abierto = Reloj::now();
    e.ida.desde = e.vuelta.hacia = c;
    e.ida.hacia = e.vuelta.desde = s;
    std::lock_guard<std::mutex> l(mutex);
    ++cuentas.conexiones;
    ++cuentas.abiertas;
    ++cuentas.idasYVueltas;  // the TCP handshake
  }
}

void ProxyLatencia::Estado::lee(Sentido& s, bool ida, Enlace& e) {
  char b[65536];
  const ssize_t n = recv(s.desde, b, sizeof b, 0);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  Tramo t;
  t.sale = Reloj::now() + medio;
  // The client's first bytes leave after the handshake's round trip a real network costs.
  if (ida) t.sale = std::max(t.sale, e.abierto + 3 * medio);
  t.sale = std::max(t.sale, s.ultimaSalida);
  s.ultimaSalida = t.sale;
  if (n > 0) {
    t.datos.assign(b, size_t(n));
    s.enCola += size_t(n);
    if (ida) {
      e.sinRespuesta = true;
    } else if (e.sinRespuesta) {
      e.sinRespuesta = false;
      std::lock_guard<std::mutex> l(mutex);
      ++cuentas.idasYVueltas;
    }
  } else {
    // An end or a reset: either way this side sends nothing more.
    s.finLeido = true;
  }
  s.cola.push_back(std::move(t));
}

void ProxyLatencia::Estado::escribe(Sentido& s, Enlace& e) {
  const auto ahora = Reloj::now();
  while (!s.cola.empty() && s.cola.front().sale <= ahora) {
    Tramo& t = s.cola.front();
    if (t.datos.empty()) {
      shutdown(s.hacia, SHUT_WR);
      s.finEntregado = true;
      s.cola.pop_front();
      continue;
    }
    const ssize_t n =
        send(s.hacia, t.datos.data() + t.enviado, t.datos.size() - t.enviado, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      // The receiver is gone: the whole connection ends, as a broken link would end it.
      e.roto = true;
      return;
    }
    t.enviado += size_t(n);
    {
      std::lock_guard<std::mutex> l(mutex);
      (&s == &e.ida ? cuentas.haciaServidor : cuentas.haciaCliente) += n;
    }
    if (t.enviado < t.datos.size()) return;
    s.enCola -= t.datos.size();
    s.cola.pop_front();
  }
}

void ProxyLatencia::Estado::corre() {
  std::vector<pollfd> fds;
  while (!termina) {
    fds.clear();
    fds.push_back({despierta[0], POLLIN, 0});
    fds.push_back({escucha, POLLIN, 0});
    const auto ahora = Reloj::now();
    auto proxima = Reloj::time_point::max();
    for (Enlace& e : enlaces) {
      std::map<int, short> eventos{{e.cliente, 0}, {e.servidor, 0}};
      for (Sentido* s : {&e.ida, &e.vuelta}) {
        if (!s->finLeido && s->enCola < kMaximoEnCola) eventos[s->desde] |= POLLIN;
        if (!s->cola.empty()) {
          if (s->cola.front().sale <= ahora)
            eventos[s->hacia] |= POLLOUT;
          else
            proxima = std::min(proxima, s->cola.front().sale);
        }
      }
      // A descriptor with nothing asked of it stays out: a peer's hang-up would wake the loop
      // without end. It is seen once something is read from or written to it again.
      for (const auto& [fd, ev] : eventos)
        if (ev) fds.push_back({fd, ev, 0});
    }
    timespec espera{};
    timespec* limite = nullptr;
    if (proxima != Reloj::time_point::max()) {
      const auto ns = std::max<long long>(
          0, std::chrono::duration_cast<std::chrono::nanoseconds>(proxima - ahora).count());
      espera.tv_sec = ns / 1000000000;
      espera.tv_nsec = ns % 1000000000;
      limite = &espera;
    }
    if (ppoll(fds.data(), fds.size(), limite, nullptr) < 0 && errno != EINTR) break;
    if (fds[0].revents) {
      char b[16];
      while (read(despierta[0], b, sizeof b) > 0) {
      }
    }
    if (fds[1].revents & POLLIN) acepta();
    // Which descriptors woke, for reading; writing is tried whenever something is due.
    std::map<int, short> listos;
    for (size_t i = 2; i < fds.size(); ++i) listos[fds[i].fd] = fds[i].revents;
    for (auto it = enlaces.begin(); it != enlaces.end();) {
      Enlace& e = *it;
      for (Sentido* s : {&e.ida, &e.vuelta}) {
        const auto r = listos.find(s->desde);
        if (!s->finLeido && r != listos.end() && (r->second & (POLLIN | POLLHUP | POLLERR)))
          lee(*s, s == &e.ida, e);
        escribe(*s, e);
      }
      if (e.roto || (e.ida.finEntregado && e.vuelta.finEntregado)) {
        cierra(e);
        it = enlaces.erase(it);
        std::lock_guard<std::mutex> l(mutex);
        --cuentas.abiertas;
      } else {
        ++it;
      }
    }
  }
}

}  // namespace bench
