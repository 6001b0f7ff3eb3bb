#!/usr/bin/env bash
# Start time of a tool on a long-lived install: a data folder whose analytics log holds EVENTS events
# (1,000,000 unless given), timed for `rollway prefs get` on the first start (which may cut the log) and
# on a second one. Usage: scripts/big-log-start.sh [ROLLWAY_BINARY] [EVENTS]
set -u
binary=${1:-build/release/app/rollway}
events=${2:-1000000}
if [ ! -x "$binary" ]; then
    echo "big-log-start: no program at $binary (build it, or give its path)" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
awk -v n="$events" 'BEGIN {
    for (i = 0; i < n; i++) {
        if (i % 2 == 0) printf "{\"event\":\"game_started\",\"time\":\"Wed Dec 23 17:00:00 2026\",\"level\":\"%d\"}\n", i % 13 + 1
        else printf "{\"event\":\"game_finished\",\"time\":\"Wed Dec 23 17:00:00 2026\",\"completed\":true,\"score\":3.0,\"level\":\"%d\",\"extraProperties\":{}}\n", i % 13 + 1
    }
}' >"$work/log"
"$binary" --data-dir "$work/data" prefs set CurrentLevel 14 >/dev/null 2>&1
echo "log: $events events, $(du -h "$work/log" | cut -f1)"
for run in first second; do
    [ "$run" = first ] && cp "$work/log" "$work/data/analytics.jsonl"
    /usr/bin/time -f "$run start: %e s, %M KB peak" "$binary" --data-dir "$work/data" prefs get CurrentLevel >/dev/null
done
echo "log after: $(du -h "$work/data/analytics.jsonl" | cut -f1)"
