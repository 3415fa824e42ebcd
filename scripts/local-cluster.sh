#!/usr/bin/env bash
# The private PostgreSQL cluster of a single-machine install (the default of scripts/run).
#
#   local-cluster.sh sockdir        print the folder of its Unix socket (changes nothing)
#   local-cluster.sh ensure CONFIG  create (first time), start, and make sure the login and
#                                   database named in the settings file CONFIG exist
#   local-cluster.sh stop | status
#
# No TCP: the server listens on a Unix socket in an owner-only folder. The cluster owner gets
# in by peer authentication; every other login (the program's, e.g. "sa") needs its password.
# A desktop user owns the cluster. root does not run a server: the system user "tervalon"
# owns and runs it, and the program (as root) logs in with the password like anyone else.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

unset PGHOST PGHOSTADDR PGPORT PGUSER PGDATABASE PGPASSWORD PGSERVICE PGOPTIONS PGDATA

readonly PORT=54340 # with no TCP listener it only names the socket file
readonly SYSUSER=tervalon
readonly MARK='# ---- tervalon local cluster (rewritten on each start) ----'

usage() {
  echo "usage: $0 sockdir | ensure CONFIG | stop | status" >&2
  exit 2
}

# Sets owner, root_dir, pgdata, sockdir without creating anything.
locate() {
  local data_home uid
  if is_root; then
    owner=$SYSUSER
    local home
    home=$(getent passwd "$SYSUSER" | cut -d: -f6) || home=/var/lib/tervalon
    data_home=$home/.local/share # the system user has no XDG_DATA_HOME of its own
    uid=$(id -u "$SYSUSER" 2>/dev/null) || uid=
  else
    owner=$(id -un)
    data_home=${XDG_DATA_HOME:-$HOME/.local/share}
    uid=$(id -u)
  fi
  root_dir=$data_home/tervalon
  pgdata=$root_dir/pgdata
  sockdir=$root_dir/sock
  # Unix socket paths are limited to 107 bytes (with "/.s.PGSQL.54340" appended).
  if (($(byte_length "$sockdir") > 90)); then
    sockdir=/tmp/tervalon-sock-${uid:-new}
  fi
}

as_owner() {
  if is_root; then
    runuser -u "$SYSUSER" -- "$@"
  else
    "$@"
  fi
}

ensure_sysuser() {
  is_root || return 0
  getent passwd "$SYSUSER" >/dev/null && return 0
  note "creating system user $SYSUSER (owner of the database server)"
  local -a group=()
  getent group "$SYSUSER" >/dev/null && group=(-g "$SYSUSER")
  useradd --system --create-home --home-dir /var/lib/tervalon --shell /usr/sbin/nologin \
    "${group[@]}" "$SYSUSER"
  locate # the uid is known now
}

ensure_sockdir() {
  as_owner mkdir -p "$sockdir"
  # Under /tmp the folder may have been made by someone else first: never use it then.
  [[ $(stat -c %u "$sockdir") == "$(as_owner id -u)" ]] ||
    die "$sockdir belongs to another user; remove it and try again"
  as_owner chmod 700 "$sockdir"
}

write_settings_block() {
  as_owner sed -i "/^$MARK\$/,\$d" "$1/postgresql.conf"
  printf '%s\n' "$MARK" \
    "listen_addresses=''" \
    "port=$PORT" \
    "unix_socket_directories='$sockdir'" \
    "unix_socket_permissions=0700" | as_owner tee -a "$1/postgresql.conf" >/dev/null
}

init_cluster() {
  note "creating the database cluster in $pgdata"
  # Built aside and moved into place at the end, so a half-made cluster is never mistaken
  # for a real one.
  local tmp=$pgdata.new
  as_owner rm -rf "$tmp"
  as_owner "$PGBIN/initdb" -D "$tmp" -U "$owner" --auth-local=peer --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$root_dir/initdb.log" 2>&1 ||
    { cat "$root_dir/initdb.log" >&2; die "initdb failed"; }
  printf '%s\n' \
    "# TYPE  DATABASE  USER  METHOD" \
    "local   all       $owner  peer" \
    "local   all       all     scram-sha-256" | as_owner tee "$tmp/pg_hba.conf" >/dev/null
  write_settings_block "$tmp"
  as_owner mv "$tmp" "$pgdata"
}

is_running() {
  [[ -f $pgdata/PG_VERSION ]] && as_owner "$PGBIN/pg_ctl" -D "$pgdata" status >/dev/null 2>&1
}

start_cluster() {
  is_running && return 0
  write_settings_block "$pgdata" # the socket folder may have moved since the last start
  # 9>&-: the server must not inherit (and hold forever) the lock taken in ensure.
  if ! as_owner "$PGBIN/pg_ctl" -D "$pgdata" -l "$root_dir/postgresql.log" -w -t 60 start \
    >/dev/null 9>&-; then
    echo "PostgreSQL did not start; end of $root_dir/postgresql.log:" >&2
    tail -n 30 "$root_dir/postgresql.log" >&2 || true
    exit 1
  fi
}

# The login and database the program uses, named by the settings file.
ensure_login_and_database() {
  local config=$1 usuario base clave
  usuario=$(ini_get "$config" conexion usuario)
  base=$(ini_get "$config" conexion base)
  clave=$(ini_get "$config" conexion clave)
  [[ -n $usuario && -n $base && -n $clave ]] ||
    die "$config must give usuario, base and clave in [conexion]"

  local -a psql=("$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$sockdir" -p "$PORT" -U "$owner")
  # The password travels in the environment, not on a command line that ps would show. It is
  # set on every call, so the settings file stays the one place it is decided.
  export TERVALON_CLAVE=$clave
  as_owner "${psql[@]}" -d postgres -v usuario="$usuario" -v base="$base" -f - <<'SQL'
\getenv clave TERVALON_CLAVE
SET client_min_messages = warning;
SELECT format('CREATE ROLE %I LOGIN', :'usuario')
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'usuario') \gexec
-- The migrator creates the users' login roles and the role that creates them later.
ALTER ROLE :"usuario" WITH LOGIN CREATEROLE PASSWORD :'clave';
SELECT format('CREATE DATABASE %I OWNER %I', :'base', :'usuario')
 WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = :'base') \gexec
SQL
  unset TERVALON_CLAVE
  # Extensions need a superuser, so the owner adds them rather than the program's login.
  as_owner "${psql[@]}" -d "$base" -f - <<'SQL'
SET client_min_messages = warning;
CREATE EXTENSION IF NOT EXISTS citext;
CREATE EXTENSION IF NOT EXISTS btree_gist;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
SQL
}

ensure() {
  local config=$1
  [[ -r $config ]] || die "cannot read the settings file $config"
  ensure_sysuser
  as_owner mkdir -p "$root_dir"
  as_owner chmod 700 "$root_dir"
  # Two runs at once must not both create the cluster.
  exec 9>>"$root_dir/.lock"
  flock 9
  ensure_sockdir
  [[ -f $pgdata/PG_VERSION ]] || init_cluster
  start_cluster
  ensure_login_and_database "$config"
}

[[ $# -ge 1 ]] || usage
cmd=$1
# Resolve the settings path before leaving the caller's folder.
[[ $cmd == ensure && $# -eq 2 ]] && config=$(realpath -m -- "$2")
# The cluster owner may not be allowed into the caller's working folder.
cd /
locate

case $cmd in
  sockdir)
    [[ $# -eq 1 ]] || usage
    printf '%s\n' "$sockdir"
    ;;
  ensure)
    [[ $# -eq 2 ]] || usage
    ensure "$config"
    ;;
  stop)
    [[ $# -eq 1 ]] || usage
    if is_running; then
      as_owner "$PGBIN/pg_ctl" -D "$pgdata" -m fast -w -t 60 stop >/dev/null
    fi
    ;;
  status)
    [[ $# -eq 1 ]] || usage
    [[ -f $pgdata/PG_VERSION ]] || exit 4
    is_running || exit 3
    ;;
  *) usage ;;
esac
