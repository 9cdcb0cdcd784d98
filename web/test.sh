#!/usr/bin/env bash
# The browser test: builds the web version, installs playwright-core (no browser: it drives
# Debian's Chromium) and runs web/browser_test.mjs against the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh"
cd "$root/web"
npm ci --no-audit --no-fund --loglevel=error
node browser_test.mjs "$root/build/web/site"
