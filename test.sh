#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: ./test.sh [PRESET]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
preset="${1:-release}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$preset"
# No test may hold the run up: a hung child (a window under Xvfb) fails after five minutes.
ctest --preset "$preset" --test-dir "$root/build/$preset" -j "$(nproc)" --timeout 300
# Every fuzz target over its corpus and a thousand new inputs (fuzz/, a clang build of its own).
"$root/scripts/fuzz.sh" smoke
