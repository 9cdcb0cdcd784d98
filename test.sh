#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: ./test.sh [PRESET]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
preset="${1:-release}"
"$root/scripts/install-deps.sh"
# The tree is formatted as .clang-format says; a file that is not fails the run.
"$root/scripts/check-format.sh"
"$root/scripts/build.sh" "$preset"
# No test may hold the run up: a hung child (a window under Xvfb) fails after five minutes.
ctest --preset "$preset" --test-dir "$root/build/$preset" -j "$(nproc)" --timeout 300
# The soak under the address, undefined-behaviour and leak sanitizers: the bot plays 30 levels in
# a row (the asan preset runs it with the other tests).
if [ "$preset" != asan ]; then
  "$root/scripts/build.sh" asan test_app_soak
  IMMUNE_SOAK_LEVELS=30 "$root/build/asan/bin/test_app_soak" --gtest_brief=1
fi
# The browser build in Debian's Chromium as a phone (web/test.sh).
"$root/web/test.sh"
# Every fuzz target over its corpus and a thousand new inputs (fuzz/, a clang build of its own).
"$root/scripts/fuzz.sh" smoke
