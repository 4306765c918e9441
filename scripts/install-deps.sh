#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs, only those missing, so a second run
# costs nothing. Sourced by ./run, ./test and ./bench.
set -euo pipefail

ZARVEL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2
  zlib1g-dev libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xdotool xclip imagemagick x11-utils
  qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev file lintian
  tigervnc-standalone-server iproute2
  at-spi2-core python3-pyatspi dbus
)

zarvel_install_missing() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

zarvel_install_missing "${ZARVEL_PACKAGES[@]}"
