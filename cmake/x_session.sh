#!/bin/sh
# x_session.sh COMMAND...: runs COMMAND in an X session of its own, on an Xvfb
# that picks a free display itself (-displayfd), so that two runs at once, or
# a display another user's server left behind, never meet; the server ends
# with the command, whose status this returns. The server never resets: by
# default it resets when its last client leaves, and a client that connects
# during the reset is refused ("could not connect to display"); AT-SPI's own
# processes come and go like that just before the program under test starts.
set -eu
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$dir"' EXIT
# The server writes its display's number once it takes connections.
tries=0
while [ ! -s "$dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 300 ] || ! kill -0 "$server" 2>/dev/null; then
        echo "x_session.sh: Xvfb did not start" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY
status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$dir/log" ]; then
    echo "x_session.sh: what Xvfb said on display $DISPLAY:" >&2
    cat "$dir/log" >&2
fi
exit "$status"
