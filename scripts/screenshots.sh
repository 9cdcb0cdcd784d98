#!/usr/bin/env bash
# Renders screenshots offscreen (no display needed) into OUTDIR: a race start, mid race, the win
# panel and the lose panel; the tutorial hint, the pause panel, the camera fade half way in at the
# start and the cover half way up between levels; the end cards and the pause panel on a landscape
# 1280x720 window and on near-square 1024x768 and 800x800 ones; what the race looks like: the first
# half second, the badge on a runner steered aside, the hearts turned away, the first rung from
# behind, and the win and the loss in the moment before their card.
# Usage: scripts/screenshots.sh OUTDIR [--data DIR]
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
# The end cards three quarters of a second after they were called: eased in, the shot beside them.
win=$(frame_of OnActivateWinScreen "$(save win-trace)" --autoplay=1)
shot win_panel $((win + 45)) "$(save win)" --autoplay=1
lose=$(frame_of OnActivateLoseScreen "$(save lose-trace 9)" --autoplay=0)
shot lose_panel $((lose + 45)) "$(save lose 9)" --autoplay=0

# The race view. Gameplay starts in frame 2: half a second later the camera is behind the runner.
shot first_half_second 32 "$(save half)" --autoplay=1
# A drag to the right from frame 40: the badge and the ring go with the runner.
printf 'screen 720 1280\n40 press 360 300\n45 move 420 300\n50 move 480 300\n55 move 540 300\n60 move 600 300\n200 release 600 300\n' >"$work/steer.txt"
shot badge_steered 240 "$(save steered)" --script "$work/steer.txt"
# The pickups spin a quarter turn a second: two seconds in, the hearts ahead show their backs.
shot heart_back 122 "$(save hearts)" --autoplay=1
rung=$(frame_of onPlayerUpgrade "$(save rung-trace)" --autoplay=1)
shot rung1_behind $((rung + 8)) "$(save rung)" --autoplay=1
won=$(frame_of OnLevelWin "$(save won-trace)" --autoplay=1)
shot win_moment $((won + 60)) "$(save won)" --autoplay=1
lost=$(frame_of OnLevelFail "$(save lost-trace 9)" --autoplay=0)
shot lose_moment $((lost + 60)) "$(save lost 9)" --autoplay=0

# The idle player on the first (tutorial) level, before any touch puts the hint away.
shot tutorial_hint 45 "$(save hint)"
# A tap on the pause button (top right, 120 and 130 reference pixels in from the corner).
printf 'screen 720 1280\n50 press 640 1193\n51 release 640 1193\n' >"$work/pause.txt"
shot pause_panel 60 "$(save pause)" --script "$work/pause.txt"
# The camera fades in from black over 0.6 s, easing out: half way at 0.2 s.
shot fade_half 12 "$(save fade)"
covering=$(frame_of continueClicked "$(save cover-trace)" --autoplay=1)
shot cover_half $((covering + 12)) "$(save cover)" --autoplay=1

# Other windows: the UI scales by the shorter side, so the pause button sits 120 and 130 of
# min(W, H) / 1080 pixels in from the corner.
for size in 1280x720 1024x768 800x800; do
    w=${size%x*} h=${size#*x}
    shot "win_panel_$size" $((win + 45)) "$(save "win-$size")" --autoplay=1 --width "$w" --height "$h"
    shot "lose_panel_$size" $((lose + 45)) "$(save "lose-$size" 9)" --autoplay=0 --width "$w" --height "$h"
    short=$((w < h ? w : h))
    x=$((w - 120 * short / 1080)) y=$((h - 130 * short / 1080))
    printf 'screen %s %s\n50 press %s %s\n51 release %s %s\n' "$w" "$h" "$x" "$y" "$x" "$y" >"$work/pause-$size.txt"
    shot "pause_panel_$size" 60 "$(save "pause-$size")" --script "$work/pause-$size.txt" --width "$w" --height "$h"
done
