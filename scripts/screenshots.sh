#!/usr/bin/env bash
# Renders screenshots offscreen (no display needed) into OUTDIR: a race start, mid race, the win
# panel and the lose panel. Usage: scripts/screenshots.sh OUTDIR [--data DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: scripts/screenshots.sh OUTDIR [--data DIR]}"
shift
"$root/scripts/install-deps.sh" >&2
"$root/scripts/build.sh" release immune-run >&2
game="$root/build/release/bin/immune-run"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A fresh save (level 1), or one at the last level for a race the idle player loses.
save() {
    mkdir -p "$work/$1"
    [ -n "${2:-}" ] && echo "{\"LevelIndex\": $2, \"LevelIndexPlayed\": $2, \"TutorialAvailable\": 0}" >"$work/$1/settings.json"
    echo "$work/$1"
}
# The frame a signal is first raised in a headless run of the same play: runs repeat exactly.
frame_of() {
    local signal="$1" dir="$2"
    shift 2
    "$game" --headless --levels 1 --no-analytics --save-dir "$dir" --trace "$work/trace.jsonl" "$@" "${extra[@]}" >/dev/null
    grep -m1 "\"signal\":\"$signal\"" "$work/trace.jsonl" | sed 's/.*"frame":\([0-9]*\).*/\1/'
}
shot() {
    local name="$1" frames="$2" dir="$3"
    shift 3
    "$game" --screenshot "$out/$name.png" --frames "$frames" --no-analytics --save-dir "$dir" "$@" "${extra[@]}" >/dev/null
    echo "$out/$name.png"
}
extra=("$@")

shot race_start 45 "$(save start)" --autoplay=1
shot mid_race 500 "$(save mid)" --autoplay=1
win=$(frame_of OnActivateWinScreen "$(save win-trace)" --autoplay=1)
shot win_panel $((win + 20)) "$(save win)" --autoplay=1
lose=$(frame_of OnActivateLoseScreen "$(save lose-trace 9)" --autoplay=0)
shot lose_panel $((lose + 20)) "$(save lose 9)" --autoplay=0
