#!/usr/bin/env bash
# Installs the build into a fresh prefix outside the source and build trees and plays the
# installed game from yet another folder, with no --content: it must find everything it needs
# under its prefix.
#   check_install.sh BUILD_DIR SOURCE_DIR SCENARIO
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
scenario=$(realpath "$3")
prefix=$(mktemp -d "${TMPDIR:-/tmp}/refugio-install.XXXXXX")
work=$(mktemp -d "${TMPDIR:-/tmp}/refugio-elsewhere.XXXXXX")
trap 'rm -rf "$prefix" "$work"' EXIT
fail() {
    echo "$*" >&2
    exit 1
}
case "$prefix/" in
    "$build"/* | "$source"/*) fail "the prefix $prefix lies in the source or build tree" ;;
esac

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
    cat "$work/install.log"
    fail "cmake --install failed"
}

# What an installed game is made of.
share=$prefix/share
for f in bin/refugio share/applications/refugio.desktop \
    share/icons/hicolor/scalable/apps/refugio.svg \
    share/refugio/content/sounds.json share/refugio/content/pictures.json; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for size in 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/refugio.png
    [ -f "$png" ] || fail "not installed: $png"
    # A PNG's width and height are the two big-endian words at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims, not ${size}x${size}"
done
grep -qx 'Icon=refugio' "$share/applications/refugio.desktop" || fail "the desktop entry names no icon"
[ -n "$(ls "$share/refugio/content/generated/sounds")" ] || fail "no generated sounds installed"
[ -n "$(ls "$share/refugio/content/generated/pictures")" ] || fail "no generated pictures installed"
links=$(find "$prefix" -type l)
[ -z "$links" ] || fail "links in the installed tree: $links"
sources=$(find "$share/refugio" -name '*.svg' -o -name '*.cmake' -o -name CMakeLists.txt)
[ -z "$sources" ] || fail "build sources installed: $sources"
if grep -qF "$source/content" "$prefix/bin/refugio"; then
    fail "the installed program names the source tree's content folder"
fi

cd "$work"
"$prefix/bin/refugio" check || fail "refugio check failed on the installed content"
"$prefix/bin/refugio" run "$scenario" >events.json || {
    cat events.json
    fail "the installed game failed the scenario"
}
grep -q '"event":"summary".*"ok":true' events.json || {
    cat events.json
    fail "no passing summary"
}
# The same program away from any content says so and stops, rather than reading whatever
# folder it was started in.
mkdir lonely
cp "$prefix/bin/refugio" lonely/
refuses() {  # refuses WHAT ARGS...: the program alone must refuse, naming the missing content
    local what=$1 status=0
    shift
    lonely/refugio "$@" >out.txt 2>&1 || status=$?
    [ "$status" -eq 2 ] || fail "refugio $what with no content: status $status, not 2: $(cat out.txt)"
    grep -q "no content found" out.txt || fail "refugio $what with no content said: $(cat out.txt)"
}
refuses check check
refuses run run "$scenario"
echo "installed into $prefix and played from $work"
