# Shared helpers for the Tervalon scripts. Sourced, never run.
# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file

TERVALON_SCRIPTS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
TERVALON_REPO=$(cd "$TERVALON_SCRIPTS_DIR/.." && pwd)
# Debian keeps initdb and pg_ctl off PATH; the tests may point elsewhere.
PGBIN=${TERVALON_PGBIN:-/usr/lib/postgresql/15/bin}
# The pyenv shim on PATH lacks Debian's python modules (pyftpdlib).
PYTHON3=/usr/bin/python3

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
