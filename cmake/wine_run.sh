#!/bin/sh
# wine_run.sh WINE PROGRAM [ARGUMENT]...: a test program run under wine, its
# output and status passed on. Now and then wine returns at once without
# having started the program, and prints nothing; every test program prints
# at least its summary, so a run that printed nothing at all is that, and is
# made again, at most three times in all.
set -u
wine=$1
shift
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
for attempt in 1 2 3; do
    "$wine" "$@" >"$out" 2>&1
    status=$?
    [ -s "$out" ] && break
    echo "wine_run.sh: wine started nothing (try $attempt, status $status)" >&2
done
cat "$out"
exit "$status"
