#!/usr/bin/env bash
# Installs the Debian 12 packages Tervalon needs to build, run and test, and only the missing
# ones: when all are present it makes no apt call, so it costs a fraction of a second.
set -euo pipefail

TERVALON_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libxkbcommon-dev
  libqt6sql6-psql qt6-charts-dev qt6-pdf-dev qt6-translations-l10n qtkeychain-qt6-dev libpq-dev
  libxlsxwriter-dev libcurl4-openssl-dev libsane-dev libsane1 sane-utils
  postgresql postgresql-contrib python3-pyftpdlib python3-openssl openssl python3-openpyxl
  xvfb xauth x11-apps x11-utils imagemagick poppler-utils unzip fonts-dejavu-core
  dbus-x11 gnome-keyring clang-format xdotool
)

tervalon_missing_packages() {
  local installed
  # One dpkg-query for the whole list; unknown names only go to stderr.
  installed=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${TERVALON_PACKAGES[@]}" \
    2>/dev/null | awk '$2 == "installed" { print $1 }' || true)
  local p
  for p in "${TERVALON_PACKAGES[@]}"; do
    grep -qxF "$p" <<<"$installed" || printf '%s\n' "$p"
  done
}

tervalon_deps() {
  local missing
  mapfile -t missing < <(tervalon_missing_packages)
  ((${#missing[@]} == 0)) && return 0

  local -a sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null ||
      { echo "error: missing packages (${missing[*]}); run as root or install sudo" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "==> installing: ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  tervalon_deps
fi
