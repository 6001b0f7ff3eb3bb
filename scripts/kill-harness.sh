#!/usr/bin/env bash
# The kill harness at length: a child plays levels headless on a real data folder and is killed KILLS times
# (500 unless given), many of them inside the win's writes and the reminders' writes; after each kill the
# next start must open every file, set nothing aside, and find level and balance moved together; between
# levels the child buys ball skins, and balance + prices of the skins owned must equal the diamonds earned.
# Usage: scripts/kill-harness.sh [TEST_BINARY] [KILLS]
# TEST_BINARY is rollway_tests_harden of a build with tests (a Release build runs it fastest).
set -u
binary=${1:-build/release/tests/rollway_tests_harden}
kills=${2:-500}
if [ ! -x "$binary" ]; then
    echo "kill-harness: no test program at $binary (build with -DROLLWAY_TESTS=ON, or give its path)" >&2
    exit 2
fi
ROLLWAY_KILLS="$kills" exec "$binary" --gtest_filter='KillHarness.*'
