#!/usr/bin/env bash
# The gates themselves catch what they are for: run on a small made-up tree, each must fail
# and name exactly the faulty files.
#   selftest.sh GATES_DIR
set -uo pipefail
gates=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
fail=0
expect() {  # expect WHAT WANTED_STATUS WANTED_OUTPUT ACTUAL_STATUS ACTUAL_OUTPUT
    if [ "$4" != "$2" ] || [ "$5" != "$3" ]; then
        printf '%s: wanted status %s and\n%s\nfound status %s and\n%s\n' "$1" "$2" "$3" "$4" "$5"
        fail=1
    fi
}

mkdir -p "$tree"/{engine/core,game/core,app}
printf '#include "engine/core/a.h"\n#include <vector>\n' >"$tree/engine/core/ok.h"
printf '#include "game/core/b.h"\n' >"$tree/engine/core/up.cpp"
printf '#  include <app/c.h>\n' >"$tree/engine/core/up.h"
printf '// #include "game/core/b.h" is only a comment\n' >"$tree/engine/core/note.h"
printf '#include "engine/core/a.h"\n#include "app/d.h"\n' >"$tree/game/core/up.cpp"
printf '#include "game/core/b.h"\n#include "engine/core/a.h"\n' >"$tree/app/ok.cpp"
out=$(bash "$gates/layers.sh" "$tree" | sort)
status=${PIPESTATUS[0]}
wanted='engine/core/up.cpp:1:#include "game/core/b.h": engine/ may not include from game app/
engine/core/up.h:1:#  include <app/c.h>: engine/ may not include from game app/
game/core/up.cpp:2:#include "app/d.h": game/ may not include from app/'
expect "layers, upward includes" 1 "$wanted" "$status" "$out"
rm "$tree/engine/core/up.cpp" "$tree/engine/core/up.h" "$tree/game/core/up.cpp"
out=$(bash "$gates/layers.sh" "$tree")
expect "layers, clean tree" 0 "" "$?" "$out"

if command -v clang-format >/dev/null; then
    style="$tree/style"
    mkdir -p "$style/app"
    printf 'BasedOnStyle: Google\nIndentWidth: 4\n' >"$style/.clang-format"
    printf 'int f();\n' >"$style/app/tidy.cpp"
    printf 'int  g( ) ;\n' >"$style/app/untidy.h"
    out=$(bash "$gates/format.sh" "$style")
    expect "format, one untidy file" 1 "./app/untidy.h: not formatted (clang-format -i ./app/untidy.h)" "$?" "$out"
    rm "$style/app/untidy.h"
    out=$(bash "$gates/format.sh" "$style")
    expect "format, tidy tree" 0 "" "$?" "$out"
fi
exit $fail
