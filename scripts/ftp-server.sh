#!/usr/bin/env bash
# A throwaway FTP server for the tests (pyftpdlib on 127.0.0.1), laid out as a clinic's file
# server: besides the tests' own user, one account per care network, each shut in its own
# folder tree. It speaks only FTPS (explicit, AUTH TLS): a client that does not protect both
# the control and the data channel is refused. Each start makes a fresh self-signed
# certificate for 127.0.0.1, DIR/certificado.pem, which the clients are given to check it.
#
#   ftp-server.sh start DIR PORT USER PASS [FIRST-LAST]   serve DIR/root; passive ports FIRST-LAST
#   ftp-server.sh stop  DIR
#
# USER sees DIR/root, where each test makes a folder of its own. Each line "USER PASS" of the
# file DIR/cuentas-de-red (written before the start, owner-only) adds a network's account whose
# whole world is DIR/redes/USER: it names nothing outside it. DIR also holds the pid file and
# the log. The default passive range sits below the kernel's ephemeral ports; pyftpdlib takes
# another port when one is busy.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

usage() {
  echo "usage: $0 start DIR PORT USER PASS [FIRST-LAST] | stop DIR" >&2
  exit 2
}

# The pid of our server, if the pid file names a live pyftpdlib (not a recycled pid).
server_pid() {
  local pid
  pid=$(cat "$dir/ftp.pid" 2>/dev/null) || return 1
  [[ $pid =~ ^[0-9]+$ ]] && tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -q pyftpdlib &&
    printf '%s\n' "$pid"
}

port_open() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
  local port=$1 user=$2 pass=$3 range=${4:-30000-30999}
  [[ $port =~ ^[0-9]+$ && $range =~ ^[0-9]+-[0-9]+$ ]] || usage
  if server_pid >/dev/null; then
    die "an FTP server already runs for $dir"
  fi
  mkdir -p "$dir/root"
  # The key stays owner-only in DIR; the certificate is what the clients trust.
  rm -f "$dir/certificado.pem" "$dir/clave.pem"
  (
    umask 077
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
      -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
      -keyout "$dir/clave.pem" -out "$dir/certificado.pem" 2>"$dir/openssl.log"
  ) || {
    cat "$dir/openssl.log" >&2
    die "could not make the FTP server's certificate"
  }
  chmod 644 "$dir/certificado.pem"
  # The passwords go through the environment and a file, never the process list.
  FTP_USER=$user FTP_PASS=$pass "$PYTHON3" -c '
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class CanalDeDatos(TLS_DTPHandler):
    # libcurl starts the data channel handshake as soon as it connects, before it sends the
    # transfer command; pyftpdlib 1.5.7 takes those early bytes for a hang-up and drops the
    # handshake. The channel listens while its handshake runs.
    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        return super().readable()


logging.basicConfig(level=logging.INFO, format="[%(asctime)s] %(message)s")
carpeta, puerto, primero, ultimo = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
escritura = "elradfmwMT"
cuentas = DummyAuthorizer()
cuentas.add_user(os.environ["FTP_USER"], os.environ["FTP_PASS"], carpeta + "/root", perm=escritura)
redes = carpeta + "/cuentas-de-red"
if os.path.exists(redes):
    with open(redes) as f:
        for linea in f:
            if not linea.strip():
                continue
            usuario, clave = linea.split()
            casa = carpeta + "/redes/" + usuario
            os.makedirs(casa, exist_ok=True)
            cuentas.add_user(usuario, clave, casa, perm=escritura)
class Manejador(TLS_FTPHandler):
    pass

manejador = Manejador
manejador.certfile = carpeta + "/certificado.pem"
manejador.keyfile = carpeta + "/clave.pem"
manejador.tls_control_required = True
manejador.tls_data_required = True
manejador.dtp_handler = CanalDeDatos
manejador.authorizer = cuentas
manejador.passive_ports = range(primero, ultimo + 1)
FTPServer(("127.0.0.1", puerto), manejador).serve_forever()
' "$dir" "$port" "${range%-*}" "${range#*-}" </dev/null >"$dir/ftp.log" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/ftp.pid"

  # Ready when our own process says it listens and the port answers: the port alone could be
  # answered by someone else's server.
  local i
  for ((i = 0; i < 100; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      break
    fi
    if grep -qF "starting FTP+SSL server on 127.0.0.1:$port, pid=$pid" "$dir/ftp.log" &&
      port_open "$port"; then
      return 0
    fi
    sleep 0.1
  done
  echo "FTP server did not start on 127.0.0.1:$port; its log:" >&2
  cat "$dir/ftp.log" >&2 || true
  kill "$pid" 2>/dev/null || true
  rm -f "$dir/ftp.pid"
  exit 1
}

stop() {
  local pid i
  if pid=$(server_pid); then
    kill "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/ftp.pid" "$dir/clave.pem"
}

[[ $# -ge 2 ]] || usage
cmd=$1
dir=$(realpath -m -- "$2")
case $cmd in
  start)
    [[ $# -eq 5 || $# -eq 6 ]] || usage
    start "${@:3}"
    ;;
  stop)
    [[ $# -eq 2 ]] || usage
    stop
    ;;
  *) usage ;;
esac
