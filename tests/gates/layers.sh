#!/usr/bin/env bash
# The layers only look down: the engine knows nothing of the game or the program, and the
# game nothing of the program. Lists every #include that looks up, and fails if there is one.
#   layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"
found=0
# upward LAYER FOLDER...: the includes in LAYER/ of any of the FOLDERs.
upward() {
    local layer=$1
    shift
    local folders
    folders=$(IFS='|'; echo "$*")
    while IFS= read -r hit; do
        echo "$hit: $layer/ may not include from $*/"
        found=1
    done < <(grep -rnE --include='*.cpp' --include='*.h' \
                 "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($folders)/" "$layer" || true)
}
upward engine game app
upward game app
exit $found
