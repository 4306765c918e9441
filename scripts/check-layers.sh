#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on any #include that points up or sideways in the layering of src/:
#   toolkit <- engine <- develop, editing, strip, variation <- ui
# and qt, which may include only the toolkit and itself; the program holder (qt/Program.h)
# and main bring the window in. Qt headers belong to src/qt alone. The build links one
# library per folder, but the include root is src/ for all of them, so only this check
# catches a header included from a folder that the library does not link.
#
# develop/ is entered from above by its front door alone: the function that develops a chunk
# (develop/Develop.h) and what a picture is drawn on (develop/DrawnOn.h). Its other headers are
# its insides, for itself and the tests and benchmarks of its insides. Besides src/, every folder
# given after it (the tools, the fuzzers, the tests and benchmarks that take a whole picture) is
# held to that too.
#   check-layers.sh SRC [ABOVE...]
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
above=("${@:2}")
front_door="develop/Develop.h develop/DrawnOn.h"

allowed() {
    case $1 in
    toolkit) echo "toolkit" ;;
    engine) echo "toolkit engine" ;;
    develop) echo "toolkit engine develop" ;;
    editing) echo "toolkit engine editing" ;;
    strip) echo "toolkit engine strip" ;;
    variation) echo "toolkit engine variation" ;;
    ui) echo "toolkit engine develop editing strip variation ui" ;;
    qt) echo "toolkit qt" ;;
    esac
}

# The header of develop/ that an include line names, if any.
develop_header() {
    sed -n 's/^[[:space:]]*#include[[:space:]]*"\(develop\/[^"]*\)".*/\1/p' <<<"$1"
}

status=0
through_front_door() {
    local file=$1 line=$2 text=$3 header
    header=$(develop_header "$text")
    if [[ -n $header && " $front_door " != *" $header "* ]]; then
        echo "$file:$line: only develop's front door ($front_door) is included from above: $text"
        status=1
    fi
}

while IFS=: read -r file line text; do
    folder=${file#"$src"/}
    folder=${folder%%/*}
    target=$(sed -n 's/^[[:space:]]*#include[[:space:]]*"\([a-z]*\)\/.*/\1/p' <<<"$text")
    if [[ -n $target ]]; then
        ok=$(allowed "$folder")
        case $file in */qt/Program.h | */qt/main.cpp) ok="$ok ui" ;; esac
        if [[ " $ok " != *" $target "* ]]; then
            echo "$file:$line: $folder may not include $target: $text"
            status=1
        fi
        [[ $target != develop || $folder == develop ]] || through_front_door "$file" "$line" "$text"
    fi
    if [[ $folder != qt && $text =~ \#include[[:space:]]*\<Q ]]; then
        echo "$file:$line: Qt outside src/qt: $text"
        status=1
    fi
done < <(grep -rn '^[[:space:]]*#include' "$src" --include='*.h' --include='*.cpp')

for folder in "${above[@]}"; do
    while IFS=: read -r file line text; do
        through_front_door "$file" "$line" "$text"
    done < <(grep -rn '^[[:space:]]*#include[[:space:]]*"develop/' "$folder" --include='*.h' \
        --include='*.cpp' || true)
done
exit $status
