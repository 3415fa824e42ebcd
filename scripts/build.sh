#!/usr/bin/env bash
# Configures (first time only) and builds Tervalon in <repo>/build.
# "--target NAME" (repeatable) builds only those targets, e.g. --target tervalon; every other
# argument goes to the CMake configure step, e.g. -DTERVALON_TESTS=OFF.
# Products: build/app/tervalon (the program) and build/tools/tervalon-admin (command line).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build_dir=$TERVALON_REPO/build

# Hits across clones: paths relative to a common parent, and the working folder (in the
# debug info) kept out of the hash. CCACHE_DIR stays at ccache's default (~/.cache/ccache).
export CCACHE_NOHASHDIR=1
CCACHE_BASEDIR=$(dirname "$TERVALON_REPO")
export CCACHE_BASEDIR

targets=()
configure=()
while (($# > 0)); do
  case $1 in
    --target)
      (($# >= 2)) || die "--target needs a name"
      targets+=(--target "$2")
      shift 2
      ;;
    *)
      configure+=("$1")
      shift
      ;;
  esac
done

# Configure only when there is nothing yet, or when options were given to apply; otherwise
# Ninja re-runs CMake by itself when a CMakeLists.txt changes.
if [[ ! -f $build_dir/build.ninja || ${#configure[@]} -gt 0 ]]; then
  cmake -S "$TERVALON_REPO" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${configure[@]}"
fi
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
