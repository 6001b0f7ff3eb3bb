#!/usr/bin/env bash
# Two `rollway prefs set` started together on a data folder that does not exist yet, ROUNDS times (300
# unless given). A round fails when either exits non-zero, says anything on stderr, or loses its write.
# Usage: scripts/race-fresh-folder.sh [ROLLWAY_BINARY] [ROUNDS]
set -u
binary=${1:-build/release/app/rollway}
rounds=${2:-300}
if [ ! -x "$binary" ]; then
    echo "race-fresh-folder: no program at $binary (build it, or give its path)" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for round in $(seq 1 "$rounds"); do
    data="$work/$round/data"
    mkdir -p "$work/$round"
    "$binary" --data-dir "$data" prefs set first 1 >/dev/null 2>"$work/$round/err1" &
    one=$!
    "$binary" --data-dir "$data" prefs set second 2 >/dev/null 2>"$work/$round/err2" &
    two=$!
    wait "$one"; code1=$?
    wait "$two"; code2=$?
    first=$("$binary" --data-dir "$data" prefs get first 2>/dev/null)
    second=$("$binary" --data-dir "$data" prefs get second 2>/dev/null)
    if [ "$code1" != 0 ] || [ "$code2" != 0 ] || [ -s "$work/$round/err1" ] || [ -s "$work/$round/err2" ] ||
        [ "$first" != 1 ] || [ "$second" != 2 ]; then
        failures=$((failures + 1))
        echo "round $round: exit $code1/$code2, saved '$first'/'$second'" >&2
        cat "$work/$round/err1" "$work/$round/err2" >&2
    fi
    rm -rf "${work:?}/$round"
done
echo "race-fresh-folder: $rounds rounds, $failures failures"
[ "$failures" = 0 ]
