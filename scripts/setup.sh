#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by ./play and ./run-tests; exits the caller when it cannot install.
ROLLWAY_PACKAGES=(
    build-essential cmake pkg-config clang-format
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
    libbox2d-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

rollway_missing_packages() {
    local missing=()
    for p in "${ROLLWAY_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    echo "${missing[@]}"
}

rollway_install() {
    local missing
    missing=$(rollway_missing_packages "$@")
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Rollway needs these packages; install them and run again:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        exit 1
    fi
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || exit 1
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing || exit 1
}

# Parallel build jobs: ROLLWAY_JOBS, else one a processor.
rollway_jobs() {
    [ -n "${ROLLWAY_JOBS:-}" ] && { echo "$ROLLWAY_JOBS"; return; }
    nproc 2>/dev/null || echo 2
}
