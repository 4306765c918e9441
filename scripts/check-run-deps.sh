#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./run installs what building and running the program needs and none of the tools only the
# tests use, and the tree configures as ./run configures it with neither GoogleTest nor Google
# Benchmark to be found. Usage: check-run-deps.sh SOURCE_DIR
set -euo pipefail
root=$1

fail() {
  echo "$*" >&2
  exit 1
}
# Sourcing the lists installs nothing: ./run installs its own.
! grep -qE '^zarvel_install_missing[[:space:]]' "$root/scripts/install-deps.sh" ||
  fail "install-deps.sh installs every list when sourced"
source "$root/scripts/install-deps.sh"
grep -q 'ZARVEL_RUN_PACKAGES' "$root/run" || fail "./run installs no list of its own"
! grep -q 'ZARVEL_TEST_PACKAGES' "$root/run" || fail "./run installs the tests' tools"
((${#ZARVEL_RUN_PACKAGES[@]})) || fail "no list of what ./run installs"

tests_only=(libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev xvfb xdotool xclip
  imagemagick x11-utils at-spi2-core python3-pyatspi dbus iproute2 desktop-file-utils appstream
  dpkg-dev file lintian)
for pkg in "${ZARVEL_RUN_PACKAGES[@]}" "${ZARVEL_VNC_PACKAGES[@]}"; do
  for other in "${tests_only[@]}"; do
    [[ $pkg != "$other" ]] || fail "./run would install $pkg, which only the tests use"
  done
done

# The options ./run configures its tree with.
mapfile -t options < <(grep -o -- '-DZARVEL_[A-Z_]*=[A-Z]*' "$root/run")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
if ! cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$tree/log" 2>&1; then
  echo "./run's configure (${options[*]}) wants what only the tests use:" >&2
  cat "$tree/log" >&2
  exit 1
fi
