#!/usr/bin/env bash
# The soak at length: LEVELS levels (500 unless given) in one process through the loading scene, each won
# with no ball lost, no growth in objects, tweens, tasks or bodies, resident memory flat within 5 %.
# Usage: scripts/soak.sh [TEST_BINARY] [LEVELS]
# TEST_BINARY is rollway_tests_harden of a build with tests; the memory check needs one without sanitizers.
set -u
binary=${1:-build/release/tests/rollway_tests_harden}
levels=${2:-500}
if [ ! -x "$binary" ]; then
    echo "soak: no test program at $binary (build with -DROLLWAY_TESTS=ON, or give its path)" >&2
    exit 2
fi
ROLLWAY_SOAK_LEVELS="$levels" exec "$binary" --gtest_filter='Soak.*'
