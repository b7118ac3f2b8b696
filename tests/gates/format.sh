#!/usr/bin/env bash
# Every C++ file of the project is as clang-format and the checked-in .clang-format write it.
# Lists the files that are not; `clang-format -i FILE` fixes one.
#   format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (scripts/deps installs it)"
    exit 1
fi
# The tracked files when this is a git checkout (files being written are not yet the
# project's), else every C++ file outside the build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
present=()
for f in "${files[@]}"; do [ -f "$f" ] && present+=("$f"); done  # not those being deleted
[ ${#present[@]} -gt 0 ] || exit 0
# One run over every file; each finding line starts with "FILE:LINE:COLUMN: error:".
report=$(clang-format --dry-run -Werror "${present[@]}" 2>&1) && exit 0
bad=$(grep -oE '^[^ :]+:[0-9]+:[0-9]+: error:' <<<"$report" | cut -d: -f1 | sort -u)
if [ -z "$bad" ]; then
    echo "$report"  # clang-format failed for another reason
    exit 1
fi
while IFS= read -r f; do
    echo "$f: not formatted (clang-format -i $f)"
done <<<"$bad"
exit 1
