# Sourced by the end-to-end scripts: a database of their own with the demo network, a settings
# file naming it, a private home, and a virtual screen of the given size exported as DISPLAY.
#
#   prepara_entorno NAME WIDTHxHEIGHT ADMIN-TOOL
# Sets TRABAJO, SALIDA (TERVALON_CAPTURAS, else the working folder), BASE and psql_admin; the
# database and the screen go when the script exits.
prepara_entorno() {
  local nombre=$1 tamano=$2 admin=$3
  command -v xdotool >/dev/null || { echo "falta xdotool (scripts/deps.sh lo instala)" >&2; exit 1; }
  command -v Xvfb >/dev/null || { echo "falta Xvfb" >&2; exit 1; }
  : "${TERVALON_TEST_PGHOST:?corra las pruebas con scripts/test}"
  export PGBIN=${TERVALON_PGBIN:-/usr/lib/postgresql/15/bin}

  TRABAJO=$(mktemp -d /tmp/tervalon-e2e.XXXXXX)
  SALIDA=${TERVALON_CAPTURAS:-$(pwd)}
  mkdir -p "$SALIDA"
  BASE=${nombre}_$$
  export TRABAJO SALIDA BASE
  trap limpia EXIT
  psql_admin -d postgres -c "CREATE DATABASE $BASE TEMPLATE $TERVALON_TEST_PGTEMPLATE"
  (
    umask 077
    printf '%s\n' '[conexion]' "servidor=$TERVALON_TEST_PGHOST" "puerto=$TERVALON_TEST_PGPORT" \
      "base=$BASE" 'usuario=tv_publico' "clave=$TERVALON_TEST_PUBLICO_CLAVE" >"$TRABAJO/tervalon.ini"
  )
  "$admin" --config "$TRABAJO/tervalon.ini" --usuario "$TERVALON_TEST_PGUSER" demo >/dev/null
  # No browser in the tests.
  psql_admin -d "$BASE" -c "UPDATE parametros_sistema SET par_url_sitio_web = ''"

  mkdir -p -m 700 "$TRABAJO/home" "$TRABAJO/xdg"
  export HOME=$TRABAJO/home XDG_DATA_HOME=$TRABAJO/home/datos XDG_CONFIG_HOME=$TRABAJO/home/config
  export XDG_RUNTIME_DIR=$TRABAJO/xdg TERVALON_CONFIG=$TRABAJO/tervalon.ini QT_QPA_PLATFORM=xcb
  # Our own virtual screen on the first free display: Xvfb names it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 "${tamano}x24" -nolisten tcp 3>"$TRABAJO/pantalla" \
    2>"$TRABAJO/xvfb.log" &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; limpia' EXIT
  for _ in $(seq 100); do
    [[ -s $TRABAJO/pantalla ]] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$TRABAJO/xvfb.log" >&2; echo "Xvfb no partió" >&2; exit 1; }
    sleep 0.1
  done
  [[ -s $TRABAJO/pantalla ]] || { echo "Xvfb no partió" >&2; exit 1; }
  export DISPLAY=:$(head -n 1 "$TRABAJO/pantalla")
}

psql_admin() {
  "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$TERVALON_TEST_PGHOST" -p "$TERVALON_TEST_PGPORT" \
    -U "$TERVALON_TEST_PGUSER" "$@"
}

limpia() {
  psql_admin -d postgres -c "DROP DATABASE IF EXISTS $BASE WITH (FORCE)" || true
  rm -rf "$TRABAJO"
}
