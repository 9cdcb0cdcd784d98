#!/usr/bin/env bash
# Builds the browser version and serves it: web/serve.sh [--host ADDR] [--port N]
# (./run.sh --web passes its arguments here). The default address, 127.0.0.1, is this machine
# only; --host 0.0.0.0 or the machine's LAN address lets a phone on the same network play.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
    case "$1" in
        --host) host="${2:?--host needs an address}"; shift 2 ;;
        --port) port="${2:?--port needs a number}"; shift 2 ;;
        *) echo "run.sh --web: unknown option '$1' (--host ADDR, --port N)" >&2; exit 2 ;;
    esac
done
"$root/scripts/install-deps.sh" >&2
"$root/scripts/build-web.sh" >&2
echo "Immune Run: open http://$host:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind "$host" --directory "$root/build/web/site"
