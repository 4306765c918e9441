#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on any #include that points up or sideways in the layering of src/:
#   toolkit <- engine <- develop, editing, strip, variation <- ui
# and qt, which may include only the toolkit and itself; the program holder (qt/Program.h)
# and main bring the window in. Qt headers belong to src/qt alone. The build links one
# library per folder, but the include root is src/ for all of them, so only this check
# catches a header included from a folder that the library does not link.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}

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

status=0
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
    fi
    if [[ $folder != qt && $text =~ \#include[[:space:]]*\<Q ]]; then
        echo "$file:$line: Qt outside src/qt: $text"
        status=1
    fi
done < <(grep -rn '^[[:space:]]*#include' "$src" --include='*.h' --include='*.cpp')
exit $status
