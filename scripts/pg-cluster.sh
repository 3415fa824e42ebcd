#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, listening on 127.0.0.1 only.
#
#   pg-cluster.sh start   DIR PORT    create (first time) and start; fine if already running
#   pg-cluster.sh stop    DIR         fast stop (sessions are cut); fine if not running
#   pg-cluster.sh restart DIR [PORT]  fast stop, then start (same port unless given)
#   pg-cluster.sh status  DIR         exit 0 running, 3 stopped, 4 no cluster
#
# Layout: DIR/data (the cluster), DIR/server.log (the start only), the server's log in
# DIR/data/log, the Unix socket in DIR. Authentication is
# trust, except for the program's login roles (SCRAM); after each start role "tervalon" (LOGIN SUPERUSER) exists. Speed over durability:
# fsync is off, the data is meant to be thrown away. The log is kept as on an installed server
# (no error or warning at all, no failing statement, no error detail, the prefix the program
# reads refused passwords by: nothing in it comes from the client),
# and a refused password waits a little (auth_delay; shorter than on a real server).
#
# initdb refuses to run as root, so as root every PostgreSQL command runs as "postgres", which
# then owns DIR and must be able to reach it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The caller's libpq settings must not redirect our own psql calls.
unset PGHOST PGHOSTADDR PGPORT PGUSER PGDATABASE PGPASSWORD PGSERVICE PGOPTIONS PGDATA

usage() {
  echo "usage: $0 start DIR PORT | stop DIR | restart DIR [PORT] | status DIR" >&2
  exit 2
}

as_pg() {
  if is_root; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

readonly MARK='# ---- tervalon test cluster (rewritten on each start) ----'

# As root: DIR belongs to postgres, and postgres can traverse every parent. Temporary parents
# (e.g. a test's 0700 QTemporaryDir) get search permission only; anything else is an error.
prepare_dir() {
  mkdir -p "$dir"
  is_root || return 0
  chown postgres:postgres "$dir"
  chmod 700 "$dir"
  local d
  d=$(dirname "$dir")
  while [[ $d != / ]]; do
    if ! runuser -u postgres -- test -x "$d"; then
      if [[ $d == /tmp/* ]]; then
        chmod o+x "$d"
      else
        die "user postgres cannot enter $d; put the cluster under /tmp"
      fi
    fi
    d=$(dirname "$d")
  done
}

# Prints the port of the running server (from postmaster.pid), or nothing.
running_port() {
  [[ -f $dir/data/postmaster.pid ]] && sed -n 4p "$dir/data/postmaster.pid"
}

configured_port() {
  { sed -n 's/^port=\([0-9]*\)$/\1/p' "$dir/data/postgresql.conf" 2>/dev/null || true; } | tail -n 1
}

is_running() {
  [[ -f $dir/data/PG_VERSION ]] && as_pg "$PGBIN/pg_ctl" -D "$dir/data" status >/dev/null 2>&1
}

ensure_role() {
  "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$1" -U postgres -d postgres -c \
    "DO \$\$ BEGIN
       IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tervalon') THEN
         CREATE ROLE tervalon LOGIN SUPERUSER;
       END IF;
     END \$\$;"
}

start() {
  local port=$1
  [[ $port =~ ^[0-9]+$ ]] || usage
  prepare_dir

  if is_running; then
    local now
    now=$(running_port)
    [[ $now == "$port" ]] || die "cluster in $dir already runs on port $now, not $port"
    ensure_role "$port"
    return 0
  fi

  if [[ ! -f $dir/data/PG_VERSION ]]; then
    rm -rf "$dir/data"  # a half-made cluster from an interrupted initdb
    as_pg "$PGBIN/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
      --no-sync >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; die "initdb failed"; }
  fi

  # A Unix socket path is limited to 107 bytes; past that, TCP only (the server would refuse
  # to start otherwise).
  local sockdir=$dir
  if (($(byte_length "$dir/.s.PGSQL.$port") > 107)); then
    sockdir=
  fi
  # Settings go into postgresql.conf: pg_ctl -o options are forgotten by a later plain start.
  as_pg sed -i "/^$MARK\$/,\$d" "$dir/data/postgresql.conf"
  printf '%s\n' "$MARK" \
    "listen_addresses='127.0.0.1'" \
    "port=$port" \
    "unix_socket_directories='$sockdir'" \
    "fsync=off" "synchronous_commit=off" "full_page_writes=off" \
    "max_connections=200" \
    "logging_collector=on" "log_destination='stderr'" "log_directory='log'" \
    "log_line_prefix='%m [%p] %q%h %e '" "log_hostname=off" \
    "log_min_messages=log" "log_min_error_statement=panic" "log_error_verbosity=terse" \
    "$PG_PRELOAD" "auth_delay.milliseconds=200" |
    as_pg tee -a "$dir/data/postgresql.conf" >/dev/null

  # The program's login roles (members of tv_usuarios) and the public role prove their password
  # even here, so a wrong one is refused as on a real server; everyone else is trusted, except
  # towards the database name tv_con_clave, where any name (a role or not) needs a password, as
  # over the network on a real server.
  if ! grep -q '^host tv_con_clave ' "$dir/data/pg_hba.conf"; then
    { printf '%s\n' 'host tv_con_clave all 127.0.0.1/32 scram-sha-256' \
        'host all +tv_usuarios 127.0.0.1/32 scram-sha-256' \
        'host all tv_publico 127.0.0.1/32 scram-sha-256'
      as_pg cat "$dir/data/pg_hba.conf"; } >"$dir/pg_hba.new"
    as_pg tee "$dir/data/pg_hba.conf" <"$dir/pg_hba.new" >/dev/null
    rm -f "$dir/pg_hba.new"
  fi
  if ! as_pg env "$(pg_entorno)" "$PGBIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
    start >/dev/null; then
    echo "PostgreSQL did not start; end of $dir/server.log:" >&2
    tail -n 30 "$dir/server.log" >&2 || true
    exit 1
  fi
  ensure_role "$port"
}

stop() {
  is_running || return 0
  as_pg "$PGBIN/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null
}

[[ $# -ge 2 ]] || usage
cmd=$1
dir=$(realpath -m -- "$2")
# postgres may not be allowed into the caller's working folder.
cd /

case $cmd in
  start)
    [[ $# -eq 3 ]] || usage
    start "$3"
    ;;
  stop)
    [[ $# -eq 2 ]] || usage
    stop
    ;;
  restart)
    [[ $# -le 3 ]] || usage
    port=${3:-$(configured_port)}
    [[ -n $port ]] || die "no cluster in $dir; use start DIR PORT"
    stop
    start "$port"
    ;;
  status)
    [[ $# -eq 2 ]] || usage
    [[ -f $dir/data/PG_VERSION ]] || exit 4
    is_running || exit 3
    ;;
  *) usage ;;
esac
