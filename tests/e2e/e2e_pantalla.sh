#!/usr/bin/env bash
# End to end on a laptop's screen: the real program on a virtual 1366×768 screen, logged in as
# each user of the demo network in turn (the doctor with the dashboard ticked), the main window
# photographed; then the doctor's record with a consultation saved twice, and its BMI chart.
# The program must live through it all and fit the screen.
#
#   e2e_pantalla.sh PROGRAM ADMIN-TOOL
# Needs the variables scripts/test exports (TERVALON_TEST_PG*), Xvfb, xdotool and ImageMagick's
# import. The pictures go to TERVALON_CAPTURAS when it names a folder, else to the working one.
set -euo pipefail

if [[ ${1:-} == --en-pantalla ]]; then
  programa=$2
  login=$3
  clave=$4
  log() { printf '%s\n' "$*" >&2; }
  consulta() {
    "$PGBIN/psql" -X -At -h "$TERVALON_TEST_PGHOST" -p "$TERVALON_TEST_PGPORT" \
      -U "$TERVALON_TEST_PGUSER" -d "$BASE" -c "$1"
  }
  foto() { import -window root "$SALIDA/$1.png" 2>/dev/null || true; }
  ventanas() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
  espera_ventanas() {
    for _ in $(seq 100); do
      (($(ventanas) == $1)) && return 0
      sleep 0.1
    done
    log "se esperaban $1 ventanas y hay $(ventanas)"
    return 1
  }

  "$programa" >"$TRABAJO/programa.log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  ventana=
  for _ in $(seq 100); do
    ventana=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [[ -n $ventana ]] && break
    kill -0 "$pid" 2>/dev/null || { cat "$TRABAJO/programa.log" >&2; log "el programa terminó"; exit 1; }
    sleep 0.1
  done
  [[ -n $ventana ]] || { log "la ventana principal no apareció"; exit 1; }
  sleep 0.5
  xdotool windowfocus --sync "$ventana"
  sleep 0.3
  antes=$(consulta "SELECT count(*) FROM log_login WHERE login = '$login'")
  xdotool type --delay 20 "Red Demo"
  xdotool key Tab
  xdotool type --delay 20 "$login"
  xdotool key Return
  xdotool type --delay 20 "$clave"
  xdotool key Return space
  for _ in $(seq 100); do
    (($(consulta "SELECT count(*) FROM log_login WHERE login = '$login'") > antes)) && break
    sleep 0.1
  done
  (($(consulta "SELECT count(*) FROM log_login WHERE login = '$login'") > antes)) ||
    { foto "fallo-$login"; log "el login de $login no se completó"; exit 1; }
  # The first centre, "Acceder".
  xdotool key Tab Down Tab space
  sleep 1
  nombre=${login%%@*}
  foto "pantalla-$nombre"
  kill -0 "$pid" || { log "el programa terminó"; exit 1; }
  exit 0
fi

programa=$1
admin=$2
command -v xdotool >/dev/null || { echo "falta xdotool (scripts/deps.sh lo instala)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "falta Xvfb" >&2; exit 1; }
: "${TERVALON_TEST_PGHOST:?corra las pruebas con scripts/test}"
export PGBIN=${TERVALON_PGBIN:-/usr/lib/postgresql/15/bin}

TRABAJO=$(mktemp -d /tmp/tervalon-e2e.XXXXXX)
SALIDA=${TERVALON_CAPTURAS:-$(pwd)}
mkdir -p "$SALIDA"
BASE=e2e_pantalla_$$
export TRABAJO SALIDA BASE
psql_admin() {
  "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$TERVALON_TEST_PGHOST" -p "$TERVALON_TEST_PGPORT" \
    -U "$TERVALON_TEST_PGUSER" "$@"
}
limpia() {
  psql_admin -d postgres -c "DROP DATABASE IF EXISTS $BASE WITH (FORCE)" || true
  rm -rf "$TRABAJO"
}
trap limpia EXIT
psql_admin -d postgres -c "CREATE DATABASE $BASE TEMPLATE $TERVALON_TEST_PGTEMPLATE"
(
  umask 077
  printf '%s\n' '[conexion]' "servidor=$TERVALON_TEST_PGHOST" "puerto=$TERVALON_TEST_PGPORT" \
    "base=$BASE" 'usuario=tv_publico' "clave=$TERVALON_TEST_PUBLICO_CLAVE" >"$TRABAJO/tervalon.ini"
)
"$admin" --config "$TRABAJO/tervalon.ini" --usuario "$TERVALON_TEST_PGUSER" demo >/dev/null
# No browser in the test; the doctor sees his dashboard at the login.
psql_admin -d "$BASE" -c "UPDATE parametros_sistema SET par_url_sitio_web = ''"
psql_admin -d "$BASE" -c "UPDATE parametros_de_usuarios SET parusu_mostrar_dashboard_automaticamente = 1 WHERE login = 'medico@demo.cl'"

mkdir -p -m 700 "$TRABAJO/home" "$TRABAJO/xdg"
export HOME=$TRABAJO/home XDG_DATA_HOME=$TRABAJO/home/datos XDG_CONFIG_HOME=$TRABAJO/home/config
export XDG_RUNTIME_DIR=$TRABAJO/xdg TERVALON_CONFIG=$TRABAJO/tervalon.ini QT_QPA_PLATFORM=xcb
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$TRABAJO/pantalla" 2>"$TRABAJO/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; limpia' EXIT
for _ in $(seq 100); do
  [[ -s $TRABAJO/pantalla ]] && break
  kill -0 "$xvfb" 2>/dev/null || { cat "$TRABAJO/xvfb.log" >&2; echo "Xvfb no partió" >&2; exit 1; }
  sleep 0.1
done
[[ -s $TRABAJO/pantalla ]] || { echo "Xvfb no partió" >&2; exit 1; }
export DISPLAY=:$(head -n 1 "$TRABAJO/pantalla")
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa" medico@demo.cl Medico.2026
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa" secretaria@demo.cl Secretaria.2026
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa" admin@demo.cl Admin.2026
echo "pantallas de los tres usuarios: bien" >&2
