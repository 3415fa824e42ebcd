#!/usr/bin/env bash
# The figures of a clinic network, from nothing: a throwaway PostgreSQL cluster under /tmp,
# the migrated schema, the "clinic network" preset made by tervalon-generador, then
# bench/bench_red as the tables' owner and as a doctor's own login role, then bench/bench_rutas
# (the real windows, offscreen, as a doctor, a secretary and the administrator) and its
# concurrency run (secretaries booking and doctors saving at once). The cluster is
# removed at the end unless --conservar is given (then its folder and settings file are
# printed, for running bench_red again by hand).
#
#   scripts/bench-red.sh [--redes N] [--conservar] [--agregar-a CARPETA] [--red NOMBRE]
#                        [--latencia MS] [--vueltas N] [--concurrencia N,M] [--chica | --decima]
#                        [-- opciones de bench_red]
#
# --redes N: N networks of the preset ("Red Clínica", "Red Clínica 2", …, network i generated
# with seed i); the figures are taken on the first. One network needs about 3 GB of disk and
# four minutes on an idle machine, N networks about N times that.
# --agregar-a CARPETA: instead of a new cluster, the kept one in CARPETA (its pg/ folder and
# dueno.ini, as --conservar leaves them or a copy of a generated preset): it is started if
# stopped, migrated, given the networks of --redes N it lacks, then measured; it is never
# removed. So ten networks are one network's cluster plus `--redes 10 --agregar-a CARPETA`.
# --red NOMBRE: the network bench_red and bench_rutas measure (the first by default).
# --latencia MS: bench_rutas runs a second time with MS added to every round trip.
# --vueltas N: runs per path of both programs (their own defaults otherwise).
# --concurrencia N,M: the concurrency run with N secretaries booking and M doctors saving
# consultations at once (by default 40,50; 0,0 leaves it out).
# --decima: a tenth of the preset (2 centres, 20 professionals, 20,000 patients, 120,000
# reservations, 100,000 consultations), to compare a path's figures with the whole network's.
# --chica: a small network of the preset's shape (2 centres, 12 professionals, 4,000 patients,
# 24,000 reservations, 20,000 consultations: a minute, a few hundred MB) for trying the
# benchmarks out; its figures say nothing of a clinic network's.
#
# Every generated account (prof1@redclinica.generado.cl …, secretaria1@…, admin@…) gets the
# password in TERVALON_CLAVE_GENERADA, by default the one bench_red gives its doctor, so that a
# kept cluster can be opened with the program as any of them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

redes=1
conservar=
agregar_a=
red="Red Clínica"
latencia=
vueltas=()
concurrencia=40,50
chica=()
bench_args=()
while (($# > 0)); do
  case $1 in
    --redes)
      (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]*$ ]] || die "--redes needs a number"
      redes=$2
      shift 2
      ;;
    --conservar)
      conservar=1
      shift
      ;;
    --agregar-a)
      (($# >= 2)) && [[ -d $2/pg && -f $2/dueno.ini ]] ||
        die "--agregar-a needs a folder with pg/ and dueno.ini"
      agregar_a=$(cd "$2" && pwd)
      shift 2
      ;;
    --red)
      (($# >= 2)) && [[ -n $2 ]] || die "--red needs a network's name"
      red=$2
      shift 2
      ;;
    --latencia)
      (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]*$ ]] || die "--latencia needs milliseconds"
      latencia=$2
      shift 2
      ;;
    --vueltas)
      (($# >= 2)) && [[ $2 =~ ^[1-9][0-9]*$ ]] || die "--vueltas needs a number"
      vueltas=(--vueltas "$2")
      shift 2
      ;;
    --concurrencia)
      (($# >= 2)) && [[ $2 =~ ^[0-9]+,[0-9]+$ ]] || die "--concurrencia needs N,M"
      concurrencia=$2
      shift 2
      ;;
    --decima)
      chica=(--centros 2 --profesionales 20 --pacientes 20000 --reservas 120000 --consultas 100000)
      shift
      ;;
    --chica)
      chica=(--centros 2 --profesionales 12 --pacientes 4000 --reservas 24000 --consultas 20000)
      shift
      ;;
    --)
      shift
      bench_args=("$@")
      break
      ;;
    *) die "unknown option $1" ;;
  esac
done

"$TERVALON_SCRIPTS_DIR/deps.sh"
"$TERVALON_SCRIPTS_DIR/build.sh" --target tervalon-admin --target tervalon-generador \
  --target bench_red --target bench_rutas >/dev/null

if [[ -n $agregar_a ]]; then
  work=$agregar_a
  conservar=1
else
  work=$(mktemp -d /tmp/tervalon-bench.XXXXXX)
  chmod 711 "$work"
fi
pg_dir=$work/pg
config=$work/dueno.ini
grandes_agregadas=0
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  if [[ -n $conservar ]]; then
    note "kept $work (cluster in $pg_dir, settings in $work/dueno.ini)"
    if ((grandes_agregadas > 0)); then
      note "$grandes_agregadas huge pages stay reserved for it; once it is stopped, \
'echo \$((\$(cat /proc/sys/vm/nr_hugepages) - $grandes_agregadas)) > /proc/sys/vm/nr_hugepages' \
gives them back"
    fi
    return
  fi
  "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" stop "$pg_dir" || true
  devuelve_grandes
  rm -rf "$work"
}

# Whether the running server's shared memory is in huge pages.
grandes_en_uso() {
  local pid
  pid=$(head -n 1 "$pg_dir/data/postmaster.pid" 2>/dev/null || true)
  [[ -n $pid ]] && awk '/^HugetlbPages:/ { en_uso = $2 > 0 } END { exit !en_uso }' \
    "/proc/$pid/status" 2>/dev/null
}

# Whether the kernel gives a process 2 MB pages of its own memory when it asks for them.
grandes_a_pedido() {
  local modo
  modo=$(cat /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || true)
  [[ -n $modo && $modo != *"[never]"* ]]
}

# Whether the running server's processes ask for them (pg-cluster.sh starts it so): prints
# "si", "no", or nothing where its environment cannot be read (another user's server).
memoria_propia_grande() {
  local pid entorno
  pid=$(head -n 1 "$pg_dir/data/postmaster.pid" 2>/dev/null || true)
  [[ -n $pid && -r /proc/$pid/environ ]] || return 0
  entorno=$(tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null) || return 0
  if grep -q '^GLIBC_TUNABLES=.*glibc\.malloc\.hugetlb=1' <<<"$entorno"; then
    echo si
  else
    echo no
  fi
}

# shellcheck disable=SC2317 # called by cleanup
devuelve_grandes() {
  ((grandes_agregadas > 0)) || return 0
  local total
  total=$(cat /proc/sys/vm/nr_hugepages)
  echo $((total > grandes_agregadas ? total - grandes_agregadas : 0)) \
    >/proc/sys/vm/nr_hugepages 2>/dev/null || true
  grandes_agregadas=0
}

# A clinic's server with 2 GB of buffers maps them in huge pages, as PostgreSQL's own advice
# is: in ordinary 4 kB pages every new server process (every login) takes a page fault for
# each page of the buffers it touches, and the catalogue a new process reads lies in pages all
# over them, which costs "Entrar" a fifth to a third more here.
# As root the pages are reserved for the cluster (and given back when it is removed); without
# them the server runs on ordinary pages (huge_pages = try), and the run says which.
paginas_grandes() {
  if ! grandes_en_uso; then
    local necesarias libres total
    necesarias=$("$PGBIN/psql" -X -q -t -A -h 127.0.0.1 -p "$port" -U tervalon -d postgres \
      -c 'SHOW shared_memory_size_in_huge_pages')
    # Free less those another server has reserved and not touched yet.
    libres=$(awk '/^HugePages_Free:/ { f = $2 } /^HugePages_Rsvd:/ { r = $2 }
                  END { print f - r }' /proc/meminfo)
    total=$(cat /proc/sys/vm/nr_hugepages 2>/dev/null || echo 0)
    if [[ $necesarias =~ ^[0-9]+$ ]]; then
      if ((libres < necesarias)) && is_root &&
        echo $((total + necesarias - libres)) >/proc/sys/vm/nr_hugepages 2>/dev/null; then
        grandes_agregadas=$(($(cat /proc/sys/vm/nr_hugepages) - total))
      fi
      # A restart only where it can bring the server into them.
      if ((grandes_agregadas > 0 || libres >= necesarias)); then
        "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" restart "$pg_dir"
      fi
    fi
  fi
  if grandes_en_uso; then
    note "the server's shared memory is in huge pages"
  else
    # The kernel may not have found that many: what it did find is of no use to the server.
    devuelve_grandes
    note "the server's shared memory is in ordinary pages (huge pages: run as root, or \
reserve them in /proc/sys/vm/nr_hugepages): a new connection's first statements take longer"
  fi
  if ! grandes_a_pedido; then
    note "the server's processes take their own memory in ordinary pages (transparent huge \
pages are off in /sys/kernel/mm/transparent_hugepage/enabled): a new connection's first \
statements take longer"
  else
    case $(memoria_propia_grande) in
      si) note "the server's processes take their own memory in transparent huge pages" ;;
      no) note "the server's processes take their own memory in ordinary pages (it was not \
started by scripts/pg-cluster.sh): a new connection's first statements take longer" ;;
      *) note "whether the server's processes take their own memory in transparent huge pages \
cannot be read by this user" ;;
    esac
  fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# psql as the cluster's owner on its maintenance database, stopping at the first error.
como_dueno() {
  "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U tervalon -d postgres "$@"
}

if [[ -n $agregar_a ]]; then
  port=$(ini_get "$config" conexion puerto)
  [[ $port =~ ^[0-9]+$ ]] || die "$config names no port"
  estado=0
  "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" status "$pg_dir" || estado=$?
  case $estado in
    # A server started before its processes asked for large pages: into them, as a new one.
    0) if grandes_a_pedido && [[ $(memoria_propia_grande) == no ]]; then
      "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" restart "$pg_dir"
    fi ;;
    3) "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" start "$pg_dir" "$port" ;;
    *) die "no cluster in $pg_dir" ;;
  esac
  paginas_grandes
else
  port=$("$PYTHON3" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" start "$pg_dir" "$port"
  # A clinic's server keeps its working set in memory; the test cluster's defaults do not.
  como_dueno -c "ALTER SYSTEM SET shared_buffers = '2GB'" -c "ALTER SYSTEM SET work_mem = '16MB'" \
    -c "ALTER SYSTEM SET maintenance_work_mem = '512MB'" -c "ALTER SYSTEM SET max_wal_size = '1GB'"
  "$TERVALON_SCRIPTS_DIR/pg-cluster.sh" restart "$pg_dir"
  paginas_grandes
  como_dueno -c 'CREATE ROLE tervalon_esquema NOLOGIN CREATEROLE' \
    -c 'CREATE DATABASE tervalon OWNER tervalon_esquema'
  (
    umask 077
    printf '%s\n' '[conexion]' 'servidor=127.0.0.1' "puerto=$port" 'base=tervalon' \
      'usuario=tervalon' 'clave=' >"$config"
  )
fi
build=$TERVALON_REPO/build
"$build/tools/tervalon-admin" --config "$config" --usuario tervalon migrate >/dev/null
export TERVALON_CLAVE_GENERADA=${TERVALON_CLAVE_GENERADA:-Medicion.2026}

# tiene_red NAME: whether the database already holds that network.
tiene_red() {
  local n
  n=$(printf '%s\n' "SELECT count(*) FROM redes_de_atencion WHERE rda_nombre = :'red';" |
    "$PGBIN/psql" -X -q -t -A -v ON_ERROR_STOP=1 -v red="$1" -h 127.0.0.1 -p "$port" \
      -U tervalon -d tervalon)
  [[ $n != 0 ]]
}

# durabilidad on|off: the cluster's commits as a clinic's server makes them (each waits for its
# log on disk, pages whole in the log after a checkpoint: PostgreSQL's defaults, which the
# embedded cluster keeps) or as the throwaway test cluster makes them. The networks are
# generated without, the figures are measured with: a save, a booking, a login's record and a
# search's access row each wait for their commit there.
durabilidad() {
  local ajuste args=()
  for ajuste in fsync synchronous_commit full_page_writes; do
    if [[ $1 == on ]]; then
      args+=(-c "ALTER SYSTEM SET $ajuste = on")
    else
      args+=(-c "ALTER SYSTEM RESET $ajuste")
    fi
  done
  como_dueno "${args[@]}" -c "SELECT pg_reload_conf()" >/dev/null
}

durabilidad off
inicio=$SECONDS
for ((i = 1; i <= redes; i++)); do
  nombre="Red Clínica"
  ((i == 1)) || nombre="Red Clínica $i"
  if [[ -n $agregar_a ]] && tiene_red "$nombre"; then
    note "$nombre is there already"
    continue
  fi
  note "generating $nombre"
  "$build/tools/tervalon-generador" --config "$config" --usuario tervalon --red-clinica \
    --red "$nombre" --semilla "$i" "${chica[@]}"
done
note "generated in $((SECONDS - inicio)) s; the cluster takes $(du -sh "$pg_dir" | cut -f1)"
durabilidad on
# The generation's writes reach the disk before anything is measured: the server's dirty pages
# by a checkpoint, then what the file system still holds of the files written without fsync.
# Otherwise gigabytes are written while the paths run, as no clinic's server writes at once.
inicio=$SECONDS
como_dueno -c CHECKPOINT
sync -f "$work"
note "checkpoint and file system written in $((SECONDS - inicio)) s"
note "measured with durable commits (fsync, synchronous_commit and full_page_writes on)"
[[ -z $conservar ]] || note "the cluster is kept in $work (settings in $config)"
"$build/bench/bench_red" --config "$config" --red "$red" "${vueltas[@]}" "${bench_args[@]}"
# The windows' benchmark runs in the environment scripts/run gives the program.
del_programa=$(programa_entorno)
rutas=(env "$del_programa" "$build/bench/bench_rutas" --config "$config" --red "$red"
  "${vueltas[@]}")
note "the windows' benchmark runs with $del_programa"
"${rutas[@]}"
if [[ -n $latencia ]]; then
  "${rutas[@]}" --latencia "$latencia"
fi
if [[ $concurrencia != 0,0 ]]; then
  "${rutas[@]}" --concurrencia "$concurrencia"
fi
