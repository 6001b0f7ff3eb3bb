#!/usr/bin/env bash
# The game in a real window under a virtual display (Xvfb): start to first frame and the peak resident
# memory of a level played there by the solver (`rollway bench window`), with the same memory seen from
# outside by /usr/bin/time as a check.
# Usage: scripts/window-figures.sh [ROLLWAY_BINARY] [RUNS] [LEVEL] [--json]
# (defaults: the release build, 11 starts, level 1)
set -u
binary=${1:-build/release/app/rollway}
runs=${2:-11}
level=${3:-1}
json=${4:-}
if [ ! -x "$binary" ]; then
    echo "window-figures: no program at $binary (build it, or give its path)" >&2
    exit 2
fi
source "$(dirname "$0")/virtual-display.sh"
rollway_virtual_display window-figures
export DISPLAY=$display
"$binary" bench window --runs "$runs" --level "$level" $json
code=$?
if [ -x /usr/bin/time ]; then
    "$binary" --data-dir "$work/data" prefs set CurrentLevel "$level" >/dev/null
    /usr/bin/time -f "%M" -o "$work/peak" "$binary" --data-dir "$work/data" --seed 1 --autoplay 2>/dev/null
    [ -z "$json" ] && echo "  the same play under /usr/bin/time: maximum resident set $(cat "$work/peak") KB"
fi
exit "$code"
