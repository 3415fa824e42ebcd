#!/usr/bin/env bash
# End to end on a laptop's screen: the real program on a virtual 1366×768 screen, logged in as
# each user of the demo network in turn (the doctor with the dashboard ticked), the main window
# photographed each time. The program must live through it all.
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
  # The whole window inside the screen: nothing below the fold or past the right edge.
  read -r ancho alto < <(xdotool getdisplaygeometry)
  eval "$(xdotool getwindowgeometry --shell "$ventana")"
  if ((X + WIDTH > ancho || Y + HEIGHT > alto)); then
    log "la ventana de $login (${WIDTH}x${HEIGHT} en $X,$Y) sale de la pantalla ${ancho}x${alto}"
    exit 1
  fi
  kill -0 "$pid" || { log "el programa terminó"; exit 1; }
  exit 0
fi

programa=$1
admin=$2
source "$(dirname "${BASH_SOURCE[0]}")/entorno.sh"
prepara_entorno e2e_pantalla 1366x768 "$admin"
# The doctor sees his dashboard at the login.
psql_admin -d "$BASE" -c "UPDATE parametros_de_usuarios SET parusu_mostrar_dashboard_automaticamente = 1 WHERE login = 'medico@demo.cl'"
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa" medico@demo.cl Medico.2026
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa" secretaria@demo.cl Secretaria.2026
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa" admin@demo.cl Admin.2026
echo "pantallas de los tres usuarios: bien" >&2
