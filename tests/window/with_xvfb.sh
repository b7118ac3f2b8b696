#!/usr/bin/env bash
# Runs a command under an X server of its own, as the render tests need. Xvfb picks a free
# display itself and reports it (-displayfd), so several tests can start one each side by
# side without racing for a display number.
#   with_xvfb.sh COMMAND [ARGS...]
set -uo pipefail
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
# The number comes with a newline once the server takes connections.
for _ in $(seq 200); do
    [ "$(wc -l <"$dir/display")" -ge 1 ] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.05
done
display=$(head -n1 "$dir/display")
if [ -z "$display" ]; then
    echo "Xvfb gave no display in 10 seconds" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
