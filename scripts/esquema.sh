#!/usr/bin/env bash
# Writes db/esquema.sql: the schema every migration leaves, in one file (tables, row policies,
# grants, functions in their current form), so a reviewer reads the rules as they stand
# without replaying the migrations. scripts/test fails while the file is stale.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

"$TERVALON_SCRIPTS_DIR/build.sh" --target tervalon-admin >/dev/null
work=$(mktemp -d /tmp/tervalon-esquema.XXXXXX)
chmod 711 "$work"
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" stop "$work/pg" || true
  rm -rf "$work"
}
trap cleanup EXIT
port=$("$PYTHON3" -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
"$TERVALON_SCRIPTS_DIR/pg-cluster.sh" start "$work/pg" "$port"
migrate_template "$port" "$work" tervalon_esquema_actual
schema_dump "$port" tervalon_esquema_actual >"$TERVALON_REPO/db/esquema.sql"
note "wrote db/esquema.sql"
