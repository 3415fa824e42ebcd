#!/usr/bin/env bash
# The private PostgreSQL cluster of a single-machine install (the default of scripts/run).
#
#   local-cluster.sh sockdir        print the folder of its Unix socket (changes nothing)
#   local-cluster.sh ensure CONFIG  create (first time), start, and make sure the database
#                                   named in the settings file CONFIG exists, owned by the
#                                   schema's owner (a role nobody logs in as)
#   local-cluster.sh stop | status
#
# No TCP: the server listens on a Unix socket in an owner-only folder. The cluster owner gets
# in by peer authentication, and so does root when it runs this (as a superuser of the
# cluster): they install the schema with tervalon-admin. Every other login (the public login
# of the settings file, the users' own roles) needs its password. A desktop user owns the
# cluster. root does not run a server: the system user "tervalon" owns and runs it, and the
# program (as root) logs in with the passwords like anyone else.
#
# No patient value reaches the server log: no error or warning is logged (a conversion error
# quotes the value in its message), nor a statement that fails (the driver writes the values
# into the statement), nor an error's detail. A refused password waits half a second
# (auth_delay) and is logged (at FATAL, which is kept); the program reads its role from the
# message and its address from a line prefix that holds nothing a client sends; the log is in
# pgdata/log.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

unset PGHOST PGHOSTADDR PGPORT PGUSER PGDATABASE PGPASSWORD PGSERVICE PGOPTIONS PGDATA

readonly PORT=54340 # with no TCP listener it only names the socket file
readonly SYSUSER=tervalon
readonly MARK='# ---- tervalon local cluster (rewritten on each start) ----'
readonly OWNER_ROLE=tervalon_esquema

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
    "unix_socket_permissions=0700" \
    "log_min_messages=log" \
    "log_min_error_statement=panic" \
    "log_parameter_max_length_on_error=0" \
    "log_parameter_max_length=0" \
    "log_error_verbosity=terse" \
    "log_statement=none" \
    "log_min_duration_statement=-1" \
    "logging_collector=on" \
    "log_destination='stderr'" \
    "log_directory='log'" \
    "log_line_prefix='%m [%p] %q%h %e '" \
    "log_hostname=off" \
    "$PG_PRELOAD" \
    "auth_delay.milliseconds=500" | as_owner tee -a "$1/postgresql.conf" >/dev/null
}

# The cluster owner, and root when it runs the install, by peer authentication; the rest by
# password (SCRAM).
write_hba() {
  local -a lines=("# TYPE  DATABASE  USER  METHOD" "local   all       $owner  peer")
  is_root && lines+=("local   all       root  peer")
  lines+=("local   all       all     scram-sha-256")
  printf '%s\n' "${lines[@]}" | as_owner tee "$1/pg_hba.conf" >/dev/null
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
  write_hba "$tmp"
  write_settings_block "$tmp"
  as_owner mv "$tmp" "$pgdata"
}

is_running() {
  [[ -f $pgdata/PG_VERSION ]] && as_owner "$PGBIN/pg_ctl" -D "$pgdata" status >/dev/null 2>&1
}

start_cluster() {
  if is_running; then
    # A cluster made by an earlier version: its settings and logins as now.
    write_hba "$pgdata"
    write_settings_block "$pgdata"
    as_owner "$PGBIN/pg_ctl" -D "$pgdata" reload >/dev/null
    # Some settings (the password delay, the log collector) take a restart; the reload above
    # must have been read first.
    sleep 1
    local pendientes
    pendientes=$(as_owner "$PGBIN/psql" -X -q -At -h "$sockdir" -p "$PORT" -U "$owner" \
      -d postgres -c "SELECT count(*) FROM pg_settings WHERE pending_restart" 2>/dev/null) ||
      pendientes=0
    if [[ $pendientes =~ ^[1-9][0-9]*$ ]]; then
      note "restarting the database server for its new settings"
      as_owner env "$(pg_entorno)" "$PGBIN/pg_ctl" -D "$pgdata" -m fast -w -t 60 restart \
        -l "$root_dir/postgresql.log" >/dev/null 9>&-
    fi
    return 0
  fi
  write_hba "$pgdata"
  write_settings_block "$pgdata" # the socket folder may have moved since the last start
  # 9>&-: the server must not inherit (and hold forever) the lock taken in ensure.
  if ! as_owner env "$(pg_entorno)" "$PGBIN/pg_ctl" -D "$pgdata" -l "$root_dir/postgresql.log" \
    -w -t 60 start \
    >/dev/null 9>&-; then
    echo "PostgreSQL did not start; end of $root_dir/postgresql.log:" >&2
    tail -n 30 "$root_dir/postgresql.log" >&2 || true
    exit 1
  fi
}

# The database named by the settings file, owned by the schema's owner, a role nobody logs in
# as (tervalon-admin acts as it); and root, when it installs, as a superuser by peer.
ensure_database() {
  local config=$1 base
  base=$(ini_get "$config" conexion base)
  [[ -n $base ]] || die "$config must give base in [conexion]"

  local -a psql=("$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$sockdir" -p "$PORT" -U "$owner")
  as_owner "${psql[@]}" -d postgres -v base="$base" -v dueno="$OWNER_ROLE" \
    -v instalador="$(is_root && echo root || echo "$owner")" -f - <<'SQL'
SET client_min_messages = warning;
SELECT format('CREATE ROLE %I NOLOGIN CREATEROLE', :'dueno')
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'dueno') \gexec
-- An owner of an earlier version logged in with a password kept in the settings file.
ALTER ROLE :"dueno" WITH NOLOGIN CREATEROLE PASSWORD NULL;
SELECT format('CREATE ROLE %I LOGIN SUPERUSER', :'instalador')
 WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = :'instalador') \gexec
SELECT format('CREATE DATABASE %I OWNER %I', :'base', :'dueno')
 WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = :'base') \gexec
SELECT format('ALTER DATABASE %I OWNER TO %I', :'base', :'dueno') \gexec
SQL
  # Extensions need a superuser, so the owner adds them rather than the program's login. A
  # database of an earlier version belonged to the login "sa" of the settings file: its objects
  # go to the schema's owner, and "sa" can no longer log in.
  as_owner "${psql[@]}" -d "$base" -v dueno="$OWNER_ROLE" -f - <<'SQL'
SET client_min_messages = warning;
SELECT format('REASSIGN OWNED BY sa TO %I', :'dueno')
 WHERE EXISTS (SELECT FROM pg_roles WHERE rolname = 'sa') \gexec
SELECT 'ALTER ROLE sa NOLOGIN PASSWORD NULL'
 WHERE EXISTS (SELECT FROM pg_roles WHERE rolname = 'sa') \gexec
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
  ensure_database "$config"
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
