#!/usr/bin/env bash
# Sourced by the scripts that run the game in a window: a virtual display (Xvfb) in $display and a scratch
# folder in $work, both gone when the script exits. The argument names the script in its error line.
rollway_virtual_display() {
    command -v Xvfb >/dev/null || { echo "$1: needs Xvfb (apt-get install -y xvfb)" >&2; exit 2; }
    work=$(mktemp -d)
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
    sleep 1
}
