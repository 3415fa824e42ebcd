# Shared helpers for the Tervalon scripts. Sourced, never run.
# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file

TERVALON_SCRIPTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TERVALON_REPO=$(cd "$TERVALON_SCRIPTS_DIR/.." && pwd)
# Debian keeps initdb and pg_ctl off PATH; the tests may point elsewhere.
PGBIN=${TERVALON_PGBIN:-/usr/lib/postgresql/15/bin}
# The pyenv shim on PATH lacks Debian's python modules (pyftpdlib).
PYTHON3=/usr/bin/python3
# Libraries every cluster of ours loads at start: the extensions' own, so that a new connection
# does not load each of them at its first use.
PG_PRELOAD="shared_preload_libraries='auth_delay,plpgsql,citext,pg_trgm,pgcrypto,btree_gist,btree_gin'"
# The environment every cluster of ours starts in: the server's processes take their own
# memory (catalogue caches, plans, sorts) from the kernel in 2 MB pages where it gives them on
# request (transparent huge pages, "madvise"), so that a new connection's first statements
# fault in a few large pages instead of about a thousand small ones.
pg_entorno() {
  glibc_con glibc.malloc.hugetlb=1
}

# The environment the program's windows run in: the same large pages, and the memory a closed
# window freed (its image alone is a few MB) kept for the next one instead of handed back to
# the kernel, which gave it again as about a thousand new pages, each a fault on first touch
# (some 10 µs apiece on a virtual machine), every time a window opened: blocks up to 32 MB come
# from the heap, and up to 128 MB free at its top stay there.
programa_entorno() {
  local mmap="glibc.malloc.mmap_threshold=$((32 << 20))"
  local trim="glibc.malloc.trim_threshold=$((128 << 20))"
  glibc_con "glibc.malloc.hugetlb=1:$mmap:$trim"
}

# GLIBC_TUNABLES=..., the caller's own tunables kept before these.
glibc_con() {
  printf 'GLIBC_TUNABLES=%s' "${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}$1"
}

die() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

note() {
  printf '==> %s\n' "$*" >&2
}

is_root() {
  [[ $(id -u) -eq 0 ]]
}

# Length in bytes, not characters: the socket path limit is in bytes.
byte_length() {
  local LC_ALL=C
  printf '%s' "${#1}"
}

# ini_get FILE SECTION KEY: prints the value, or nothing when absent. Understands the plain
# key=value lines we write and the double-quoted values QSettings writes for odd strings.
ini_get() {
  awk -v sec="$2" -v key="$3" '
    function trim(s) { gsub(/^[ \t]+|[ \t\r]+$/, "", s); return s }
    /^[ \t]*\[/ { s = trim($0); cur = substr(s, 2, length(s) - 2); next }
    cur == sec {
      i = index($0, "=")
      if (i == 0 || trim(substr($0, 1, i - 1)) != key) next
      v = trim(substr($0, i + 1))
      if (v ~ /^".*"$/) {
        v = substr(v, 2, length(v) - 2)
        gsub(/\\"/, "\"", v); gsub(/\\\\/, "\\", v)
      }
      print v
      exit
    }' "$1"
}

# schema_dump PORT DATABASE: the schema as it stands (tables, policies, grants, functions),
# without the lines that change from run to run, on standard output.
schema_dump() {
  "$PGBIN/pg_dump" -h 127.0.0.1 -p "$1" -U tervalon -d "$2" --schema-only --no-comments |
    sed -e '/^-- Dumped from database version/d' -e '/^-- Dumped by pg_dump version/d' \
      -e '/^\\restrict /d' -e '/^\\unrestrict /d'
}

# migrate_template PORT WORK DATABASE: on a throwaway cluster, creates DATABASE owned by the
# schema's role (nobody logs in as it), migrates it as the cluster's superuser acting as that
# role, and gives the public login a password, written with the connection into
# WORK/tervalon.ini: what an installer leaves on a real server.
migrate_template() {
  local port=$1 work=$2 db=$3
  "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U tervalon -d postgres \
    -c "DO \$\$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tervalon_esquema')
        THEN CREATE ROLE tervalon_esquema NOLOGIN CREATEROLE; END IF; END \$\$" \
    -c "CREATE DATABASE $db OWNER tervalon_esquema"
  (
    umask 077
    printf '%s\n' '[conexion]' 'servidor=127.0.0.1' "puerto=$port" "base=$db" \
      'usuario=tv_publico' 'clave=' >"$work/tervalon.ini"
  )
  "$TERVALON_REPO/build/tools/tervalon-admin" --config "$work/tervalon.ini" --usuario tervalon \
    migrate || die "migrating the database $db failed"
  "$TERVALON_REPO/build/tools/tervalon-admin" --config "$work/tervalon.ini" --usuario tervalon \
    publico >/dev/null || die "setting the public login's password failed"
}
