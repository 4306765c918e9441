#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages the project needs, in lists by what needs them, and the function that
# installs those of them missing, so that a second run costs nothing. Sourced by ./run, ./test
# and bench/run, each of which installs the lists it uses.
set -euo pipefail

# Building the program and opening its window: the compiler and build tools, Qt 6 with its
# display plugins and its Russian catalogue, and the fonts the window is laid out for.
ZARVEL_RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-liberation2 zlib1g-dev
  qt6-translations-l10n
)
# Serving the window over VNC where there is no display (scripts/serve-vnc.sh): the VNC server
# is itself the X server the program draws on.
ZARVEL_VNC_PACKAGES=(tigervnc-standalone-server)
# The benchmarks, built in their own tree without the tests.
ZARVEL_BENCH_PACKAGES=(libbenchmark-dev)
# Everything else the tests use: GoogleTest, and Google Benchmark, which the tests' tree builds
# too; clang for the fuzzers; Xvfb and the X tools by which the real-window tests drive the
# window and read it back, the AT-SPI bus and its Python bindings for the accessibility tests,
# the VNC server and ss for the test of serving the window; the desktop files' validators and
# the package's tools for the install check.
ZARVEL_TEST_PACKAGES=(
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xdotool xclip imagemagick x11-utils
  at-spi2-core python3-pyatspi dbus
  tigervnc-standalone-server iproute2
  desktop-file-utils appstream dpkg-dev file lintian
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
