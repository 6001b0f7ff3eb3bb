#!/usr/bin/env bash
# The web build's dependency step on machines apt is set up differently on: source entries derived from
# the binary ones, a machine with no package sources at all, and a failing command that must say where it
# failed. Everything runs against an apt configuration of its own in a temporary folder: nothing is
# fetched and the system's apt is not touched.
set -euo pipefail
top=$PWD
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
check() { # check WHAT CONDITION-STATUS
    if [ "$2" -eq 0 ]; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# An apt configuration rooted in $1, with the system's package status (read only).
apt_root() {
    mkdir -p "$1/etc/apt/sources.list.d" "$1/etc/apt/apt.conf.d" "$1/state/lists/partial" "$1/cache/archives/partial"
    cat >"$1/apt.conf" <<CONF
Dir::Etc "$1/etc/apt";
Dir::State "$1/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$1/cache";
CONF
}

# Runs the web scripts' functions as ./build-web does, under the apt configuration in $1.
web_shell() {
    local root=$1
    shift
    APT_CONFIG="$root/apt.conf" ROLLWAY_WEB_CACHE="$root/web-cache" bash -c '
        set -euo pipefail
        source scripts/web/common.sh
        rollway_web_traps
        ROLLWAY_WEB_CACHE_DIR=$ROLLWAY_WEB_CACHE
        ROLLWAY_WEB_PREFIX=$ROLLWAY_WEB_CACHE_DIR/prefix
        ROLLWAY_WEB_LOGS=$ROLLWAY_WEB_CACHE_DIR/logs
        ROLLWAY_WEB_JOBS=1
        mkdir -p "$ROLLWAY_WEB_LOGS"
        source scripts/web/dependencies.sh
        '"$*"
}

# 1. Source entries follow the binary ones: the same mirror, suites, components and options; disabled
#    stanzas, source entries and comments are not copied.
derived="$tmp/derived"
apt_root "$derived"
cat >"$derived/etc/apt/sources.list.d/mirror.sources" <<'SRC'
# The local mirror.
Types: deb
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Architectures: amd64
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://old.example.org/debian
Suites: bullseye
Components: main
Enabled: no

Types: deb-src
URIs: http://src.example.org/debian
Suites: bookworm
Components: main
SRC
cat >"$derived/etc/apt/sources.list" <<'SRC'
# deb http://commented.example.org/debian bookworm main
deb [signed-by=/etc/apt/keyrings/local.gpg] http://local.example.org/debian bookworm main non-free
deb-src http://src.example.org/debian bookworm main
SRC
out="$tmp/out"
mkdir -p "$out"
web_shell "$derived" rollway_derive_sources "$out"
diff -u - "$out/rollway-web-src.sources" <<'WANT'
Types: deb-src
URIs: http://mirror.example.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
WANT
check "deb822 stanzas become deb-src stanzas of the same mirror and keyring" $?
diff -u - "$out/rollway-web-src.list" <<'WANT'
deb-src [signed-by=/etc/apt/keyrings/local.gpg] http://local.example.org/debian bookworm main non-free
WANT
check "one-line entries become deb-src entries with their options" $?

# 2. No package sources at all (an empty apt configuration): the dependency step fails, naming the step
#    and why, instead of ending the script with no word; it writes no source entry.
empty="$tmp/empty"
apt_root "$empty"
set +e
said=$(web_shell "$empty" rollway_build_dependencies 2>&1)
status=$?
set -e
echo "$said" | sed 's/^/    /'
[ $status -ne 0 ] && grep -q "Enabling Debian's source packages failed" <<<"$said"
check "with no package sources the dependency step fails and names the step" $?
grep -q -e "no package sources to follow" -e "needs deb-src entries" <<<"$said"
check "with no package sources it says why" $?
[ -z "$(ls -A "$empty/etc/apt/sources.list.d")" ]
check "with no package sources it writes no source entry" $?

# 3. A command that fails inside a command substitution, as a look-up does where apt knows no source
#    package, names the step and the command.
set +e
said=$(web_shell "$empty" 'ROLLWAY_WEB_STEP="Looking things up"; version=$(false | head -n 1); echo "not reached"' 2>&1)
status=$?
set -e
echo "$said" | sed 's/^/    /'
[ $status -ne 0 ] && grep -q 'FAILED in step "Looking things up": `version=$(false | head -n 1)` exited with 1' <<<"$said" &&
    ! grep -q "not reached" <<<"$said"
check "a failing command names its step and itself" $?

cd "$top"
[ $failures -eq 0 ]
