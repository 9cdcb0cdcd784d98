#!/usr/bin/env bash
# Copies what the game reads at run time from assets/ into a bundle folder for the browser:
# web/stage-assets.sh ASSETS OUT. The WAVs that designers edit become Ogg Vorbis (a tenth of the
# size); notes and the fonts the game does not draw with stay out.
set -euo pipefail
src="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
(cd "$src" && find . -type f \( -name '*.json' -o -name '*.glb' -o -name '*.png' \) -print0) |
    while IFS= read -r -d '' file; do
        mkdir -p "$out/$(dirname "$file")"
        cp "$src/$file" "$out/$file"
    done
# The one face the UI draws with (engine/render/gl/gl_ui.cpp), with its licence.
mkdir -p "$out/fonts"
cp "$src/fonts/Comfortaa-Bold.ttf" "$src/fonts/LICENSE-Comfortaa.txt" "$out/fonts/"
# A fixed stream serial keeps the files, and so the cache version, the same from build to build.
mkdir -p "$out/sounds"
for wav in "$src"/sounds/*.wav; do
    oggenc --quiet --quality 2 --serial 1 -o "$out/sounds/$(basename "${wav%.wav}").ogg" "$wav"
done
