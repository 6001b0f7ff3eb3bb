#!/usr/bin/env bash
# Installs a build into a scratch prefix and runs the installed program from another folder, with a fresh
# home and no way back to the build: what a player gets from `cmake --install`. Checks the desktop entry
# and metainfo with the freedesktop validators, the icons, the manual page, and under a virtual display
# the window's class and icon.
# Usage: scripts/install-test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3
fail() { echo "install-test: $*" >&2; exit 1; }
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/rollway
# Exactly these files: nothing stale from an earlier build, nothing of the tests.
expected="bin/rollway
share/applications/$id.desktop
share/doc/rollway/changelog.gz
share/doc/rollway/copyright"
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expected+=$'\n'"share/icons/hicolor/scalable/apps/$id.svg
share/man/man6/rollway.6.gz
share/metainfo/$id.metainfo.xml"
files=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] ||
    fail "installed files differ: $(diff <(LC_ALL=C sort <<<"$expected") <(echo "$files"))"

mkdir "$work/elsewhere" "$work/home"
mkdir -m 700 "$work/runtime"
cd "$work/elsewhere"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
[ "$("$program" --version)" = "rollway $version" ] || fail "--version says '$("$program" --version)'"
"$program" screenshot --level 1 --seconds 1 --out shot.png >/dev/null
[ -s shot.png ] || fail "the screenshot was not written"
"$program" levels | grep -q "Solved in" || fail "levels did not solve the catalogue"

share=$prefix/share
"$program" icon --size 64 --out icon.png
cmp -s icon.png "$share/icons/hicolor/64x64/apps/$id.png" || fail "the 64 px icon is not the program's drawing"
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
# The manual page names every command and every option of the program.
manual=$(zcat "$share/man/man6/rollway.6.gz" | sed 's/\\-/-/g')
for command in $("$program" --help | sed -n '/^Subcommands:/,$p' | awk 'NR > 1 {print $1}'); do
    grep -qx "\.B $command" <<<"$manual" || fail "the manual page lacks the command $command"
done
for option in $("$program" --help | sed -n '/^Options:/,/^Subcommands:/p' | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$manual" || fail "the manual page lacks the option $option"
done
# The validators say nothing at all about good files.
out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
out=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) || fail "metainfo: $out"
[ "$out" = "✔ Validation was successful." ] || fail "metainfo: $out"
grep -q "^StartupWMClass=$id$" "$share/applications/$id.desktop" || fail "the entry names another class"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" || fail "no release $version"

# The window: its class is the entry's StartupWMClass, its title the game's, and it has an icon.
# A display of its own, far from the numbers people type; Xvfb writes the number once it takes clients,
# or gives up at once when another server holds it.
for _ in 1 2 3 4 5; do
    number=$((1000 + RANDOM % 30000))
    Xvfb ":$number" -displayfd 3 -screen 0 800x1100x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null && break
        sleep 0.1
    done
    [ -s "$work/display" ] && break
    kill "$xvfb" 2>/dev/null || true
    xvfb=
done
[ -n "$xvfb" ] || fail "no virtual display would start"
export DISPLAY=:$(cat "$work/display")
"$program" &
game=$!
window=
for _ in $(seq 300); do
    window=$(xwininfo -root -children 2>/dev/null | awk '/"Rollway"/ {print $1; exit}')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { kill "$game"; fail "no window titled Rollway"; }
class=$(xprop -id "$window" WM_CLASS) || fail "the window went away"
xprop -id "$window" _NET_WM_ICON >"$work/icon" || fail "the window went away"
icon=$(head -c 200 "$work/icon")
kill "$game"
wait "$game" || true
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || fail "window class: $class"
[[ "$icon" == *"Icon (128 x 128)"* ]] || fail "window icon: $icon"
echo "install-test: installed, ran from $work/elsewhere and validated"
