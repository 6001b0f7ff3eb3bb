#!/usr/bin/env bash
# Installs the Debian package on this machine as a player would, plays with it, removes it, and checks
# that it left no file behind but the player's own saves. Needs root; the machine ends as it began.
# Usage: scripts/package-check.sh [rollway_VERSION_ARCH.deb]   (default: the one ./package made)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
deb=${1:-$(ls rollway_*.deb 2>/dev/null | tail -1)}
[ -f "$deb" ] || { echo "package-check: no package; run ./package first" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "package-check: needs root (it installs and removes the package)" >&2; exit 2; }
dpkg-query -W rollway >/dev/null 2>&1 && { echo "package-check: rollway is installed already" >&2; exit 2; }
rollway_install desktop-file-utils appstream
apt="apt-get -o DPkg::Lock::Timeout=300 -y -q"
export DEBIAN_FRONTEND=noninteractive

ours() { { find /usr /etc /var/lib /opt -name '*rollway*' 2>/dev/null || true; } | sort; }
before=$(ours)
player=$(mktemp -d)
cleanup() {
    local code=$?
    rm -rf "$player"
    if dpkg-query -W rollway >/dev/null 2>&1; then $apt purge rollway >/dev/null; fi
    exit "$code"
}
trap cleanup EXIT

$apt install "./$deb"
installed=$(dpkg -L rollway)
echo "--- run from another folder, as a player with a fresh home"
cd "$player"
export HOME=$player/home SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
mkdir -p "$HOME"
echo "rollway is $(command -v rollway)"
rollway --version
rollway screenshot --level 1 --seconds 1 --out x.png
[ -s x.png ] || { echo "package-check: no screenshot" >&2; exit 1; }
rollway prefs set SOUND_KEY 0  # the player's saves
saves=$HOME/.local/share/rollway/prefs.db
[ -f "$saves" ] || { echo "package-check: nothing saved in $saves" >&2; exit 1; }
echo "--- the installed files validate"
desktop-file-validate /usr/share/applications/*rollway*.desktop
appstreamcli validate --no-net /usr/share/metainfo/*rollway*.metainfo.xml
cd - >/dev/null

echo "--- remove"
$apt purge rollway
after=$(ours)
left=$(while read -r f; do
    if [ ! -d "$f" ] && { [ -e "$f" ] || [ -L "$f" ]; }; then echo "$f"; fi
done <<<"$installed")
if [ "$after" != "$before" ] || [ -n "$left" ]; then
    echo "package-check: files left behind:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    echo "$left" >&2
    exit 1
fi
[ -f "$saves" ] || { echo "package-check: the player's saves went with the package" >&2; exit 1; }
echo "package-check: installed, played and removed cleanly; the player's saves stay"
