#!/usr/bin/env bash
# Configures and builds one preset (default release): scripts/build.sh [PRESET] [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-release}"
shift || true
werror=OFF
[ -n "${CI:-}" ] && werror=ON
launcher=()
# ccache where present: rebuilds after a branch switch cost what changed.
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset "$preset" -S "$root" -DIMMUNE_WERROR="$werror" "${launcher[@]}" >/dev/null
cmake --build "$root/build/$preset" ${1:+--target "$@"}
