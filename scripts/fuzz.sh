#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang in build/fuzz and runs each for a bounded time
# (FUZZ_SECONDS, default 18), as many side by side as there are cores, on a copy of its seed
# corpus, so the corpus in the repository is left as it is. A crash keeps its input in
# build/fuzz/artifacts and fails the run. "fuzz.sh build" only builds, "fuzz.sh run" only
# runs what was built.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-18}
fuzzers=(parse_field_text format_round_trip point_count commit_rules commit_fields paste_table
  png_text)
build=build/fuzz
what=${1:-all}

if [[ $what != run ]]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZARVEL_FUZZ=ON -DZARVEL_QT=OFF -DZARVEL_BENCH=OFF >/dev/null
  cmake --build "$build" --target zarvel_fuzzers -j "$(nproc)"
fi
if [[ $what == build ]]; then
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/artifacts"
mkdir -p "$artifacts"

# One fuzzer runs on one core, so as many run side by side as there are cores, each for its
# whole time; what each found is told in the list's order once all have ended.
fuzz() {
  local name=$1 corpus="$work/$1" log="$work/$1.log" result=ok
  mkdir -p "$corpus"
  cp fuzz/corpus/"$name"/* "$corpus"/
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$artifacts/${name}-" "$corpus" >"$log" 2>&1 || result=CRASH
  echo "$result" >"$work/$name.result"
}
side_by_side=$(nproc)
running=0
for name in "${fuzzers[@]}"; do
  if ((running >= side_by_side)); then
    wait -n
    running=$((running - 1))
  fi
  fuzz "$name" &
  running=$((running + 1))
done
wait

status=0
for name in "${fuzzers[@]}"; do
  log="$work/$name.log"
  result=$(cat "$work/$name.result")
  if [[ $result != ok ]]; then
    status=1
    tail -n 60 "$log"
  fi
  executions=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  printf 'fuzz_%s: %s executions in %ss, %s\n' "$name" "${executions:-?}" "$seconds" "$result"
done
if ((status)); then
  echo "crash inputs are in $artifacts"
fi
exit $status
