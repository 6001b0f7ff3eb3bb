#!/usr/bin/env bash
# Shared by ./build-web, ./serve-web and the browser test: where the web build keeps what it reuses, and
# how each step reports itself.

# Everything built once (emscripten's own libraries, the dependencies, the browser test's tools) lives
# outside the clone, so a fresh clone or a `git clean` does not pay for it again.
rollway_web_cache() {
    if [ -n "${ROLLWAY_WEB_CACHE:-}" ]; then
        echo "$ROLLWAY_WEB_CACHE"
    elif [ -n "${XDG_CACHE_HOME:-}" ]; then
        echo "$XDG_CACHE_HOME/rollway-web"
    else
        echo "$HOME/.cache/rollway-web"
    fi
}

# What ./build-web needs from Debian, and what the browser test needs on top.
ROLLWAY_WEB_PACKAGES=(emscripten cmake make dpkg-dev tcl python3 fonttools fonts-dejavu-core
    nlohmann-json3-dev libglm-dev gzip brotli clang-16 lld-16 llvm-16)
# (node and npm count when they are there in any form; otherwise Debian's.)
ROLLWAY_WEB_TEST_PACKAGES=(chromium)
command -v node >/dev/null && command -v npm >/dev/null || ROLLWAY_WEB_TEST_PACKAGES+=(nodejs npm)

rollway_web_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

# What the script is doing now, for the failure trap below.
ROLLWAY_WEB_STEP="Setting up"

# Has every command that fails and so ends the script say which step it was in, where it is and what it
# ran: without it, `set -e` ends a web script with no word (a failed look-up inside `$(...)` included).
rollway_web_traps() {
    set -o errtrace
    trap 'rollway_web_failed $? "${BASH_SOURCE[0]:-$0}" "$LINENO" "$BASH_COMMAND"' ERR
}
rollway_web_failed() {
    # A command substitution's own failure is reported by the command that used it.
    [ "$BASH_SUBSHELL" -eq 0 ] || return 0
    echo "$(basename "$0"): FAILED in step \"$ROLLWAY_WEB_STEP\": \`$4\` exited with $1 ($2, line $3)" >&2
}

# rollway_step "what" command...: says what it does, runs the command with its output in a log file, and
# on failure stops the script with one line naming the step and the log.
rollway_step() {
    local what=$1
    shift
    ROLLWAY_WEB_STEP=$what
    local log="$ROLLWAY_WEB_LOGS/$(echo "$what" | tr -c 'a-zA-Z0-9\n' '-' | tr -s '-').log"
    local start=$SECONDS
    printf '%s ... ' "$what"
    if ("$@") >"$log" 2>&1; then
        echo "done ($((SECONDS - start)) s)"
    else
        echo "FAILED"
        echo "$(basename "$0"): $what failed; see $log" >&2
        tail -n 15 "$log" | sed 's/^/    /' >&2
        exit 1
    fi
}

rollway_fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Installs Debian packages that are missing (as root); otherwise names the command to run and stops.
rollway_web_install() {
    local missing=()
    read -r -a missing <<<"$(rollway_web_missing "$@")"
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        rollway_fail "needs these packages: sudo apt-get install -y ${missing[*]}"
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    apt-get -o DPkg::Lock::Timeout=600 update -q >"$ROLLWAY_WEB_LOGS/apt.log" 2>&1 ||
        rollway_fail "apt-get update failed; see $ROLLWAY_WEB_LOGS/apt.log"
    apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}" \
        >>"$ROLLWAY_WEB_LOGS/apt.log" 2>&1 ||
        rollway_fail "could not install ${missing[*]}; see $ROLLWAY_WEB_LOGS/apt.log"
}
