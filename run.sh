#!/usr/bin/env bash
# Installs what the game needs, builds it if needed, and runs it: ./run.sh [ARGS...]
# ./run.sh --web [--host ADDR] [--port N] builds the browser version and serves it instead.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  shift
  exec "$root/web/serve.sh" "$@"
fi
"$root/scripts/install-deps.sh" >&2
"$root/scripts/build.sh" release immune-run >&2
exec "$root/build/release/bin/immune-run" "$@"
