#!/usr/bin/env bash
# The window's cost when nothing happens, and how fast it stops: starts the game under a virtual display
# (Xvfb), lets it settle, measures its CPU use over a quiet stretch, then sends SIGTERM and times the exit.
# Usage: scripts/window-idle.sh [ROLLWAY_BINARY] [SECONDS] [SIGNAL] [-- PROGRAM ARGUMENTS]
# (defaults: the release build, 10 s, TERM; e.g. `-- --scene engine-sample` for another scene)
set -u
binary=${1:-build/release/app/rollway}
seconds=${2:-10}
signal=${3:-TERM}
shift $(($# < 3 ? $# : 3))
[ "${1:-}" = "--" ] && shift
if [ ! -x "$binary" ]; then
    echo "window-idle: no program at $binary (build it, or give its path)" >&2
    exit 2
fi
source "$(dirname "$0")/virtual-display.sh"
rollway_virtual_display window-idle
# As if started from a terminal: a background job of a script would ignore SIGINT.
DISPLAY=$display env --default-signal=INT,TERM "$binary" --data-dir "$work/data" "$@" >"$work/out" 2>&1 &
game=$!
sleep 4  # start-up and the first scene's entrance
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(cpu)
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu)
end=$(date +%s.%N)
echo "idle CPU: $(echo "scale=1; 100 * ($after - $before) / $ticks / ($end - $start)" | bc) % of one core over ${seconds} s"
sent=$(date +%s.%N)
kill -s "$signal" "$game"
wait "$game"
code=$?
gone=$(date +%s.%N)
echo "exit after SIG$signal: $(echo "scale=3; $gone - $sent" | bc) s (exit code $code)"
