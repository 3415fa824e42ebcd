#!/usr/bin/env bash
# End to end: the real program on a virtual screen against a test database with the demo
# network. It types network, login and password as a person would, chooses the second
# centre, and opens a menu entry whose window the user may not see: the refusal box proves
# the menus are enabled and the permission check runs.
#
#   e2e_login.sh PROGRAM ADMIN-TOOL
# Needs the variables scripts/test exports (TERVALON_TEST_PG*), xvfb-run and xdotool.
set -euo pipefail

if [[ ${1:-} == --en-pantalla ]]; then
  shift
  programa=$1
  log() { printf '%s\n' "$*" >&2; }
  consulta() {
    "$PGBIN/psql" -X -At -h "$TERVALON_TEST_PGHOST" -p "$TERVALON_TEST_PGPORT" \
      -U "$TERVALON_TEST_PGUSER" -d "$BASE" -c "$1"
  }
  ventanas() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }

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

  # The network box has the focus first; Tab and Enter move on as on the login form.
  xdotool type --delay 30 "Red Demo"
  xdotool key Tab
  xdotool type --delay 30 "secretaria@demo.cl"
  xdotool key Return
  xdotool type --delay 30 "Secretaria.2026"
  xdotool key Return   # to "Entrar", without logging in
  sleep 0.3
  [[ $(consulta "SELECT count(*) FROM log_login") == 0 ]] || { log "Enter no debía entrar"; exit 1; }
  xdotool key space    # "Entrar"

  for _ in $(seq 100); do
    [[ $(consulta "SELECT count(*) FROM log_login WHERE login = 'secretaria@demo.cl'") == 1 ]] && break
    sleep 0.1
  done
  [[ $(consulta "SELECT count(*) FROM log_login WHERE login = 'secretaria@demo.cl'") == 1 ]] ||
    { import -window root "$TRABAJO/pantalla.png" 2>/dev/null || true; log "el login no se completó"; exit 1; }

  # Two centres: choose the second and press "Acceder".
  xdotool key Tab Down Tab space
  sleep 0.5
  import -window root "$SALIDA/e2e_login.png" 2>/dev/null || true

  # The secretary may not open the clinical record: the refusal box is a second window.
  antes=$(ventanas)
  xdotool mousemove --window "$ventana" 40 10 click 1
  for _ in $(seq 50); do
    (($(ventanas) > antes)) && break
    sleep 0.1
  done
  (($(ventanas) > antes)) || { log "el menú no respondió"; exit 1; }
  import -window root "$SALIDA/e2e_rechazo.png" 2>/dev/null || true
  xdotool key Return
  for _ in $(seq 50); do
    (($(ventanas) == antes)) && break
    sleep 0.1
  done
  (($(ventanas) == antes)) || { log "el mensaje no se cerró"; exit 1; }
  kill -0 "$pid" || { log "el programa terminó"; exit 1; }
  log "login de punta a punta: bien"
  exit 0
fi

programa=$1
admin=$2
source "$(dirname "${BASH_SOURCE[0]}")/entorno.sh"
prepara_entorno e2e_login 1280x1024 "$admin"
bash "${BASH_SOURCE[0]}" --en-pantalla "$programa"
