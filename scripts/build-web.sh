#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten into build/web: scripts/build-web.sh [TARGET...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# emcc runs its helpers under the node on PATH, which must find Debian's node modules.
export NODE_PATH=/usr/share/nodejs
werror=OFF
[ -n "${CI:-}" ] && werror=ON
cmake --preset web -S "$root" -DIMMUNE_WERROR="$werror" >/dev/null
cmake --build "$root/build/web" ${1:+--target "$@"}
