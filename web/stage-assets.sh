#!/usr/bin/env bash
# Copies what the game reads at run time from assets/ into a bundle folder for the browser:
# web/stage-assets.sh ASSETS OUT. The WAVs that designers edit become Ogg Vorbis (a tenth of the
# size) and the sprites lose colours nobody sees; notes and the TTFs (the UI draws from the baked
# atlas) stay out.
set -euo pipefail
src="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
(cd "$src" && find . -type f \( -name '*.json' -o -name '*.glb' -o -name '*.png' -o -name '*.glyphs' \) -print0) |
    while IFS= read -r -d '' file; do
        mkdir -p "$out/$(dirname "$file")"
        cp "$src/$file" "$out/$file"
    done
# The font's licence travels with the atlas drawn from it.
cp "$src/fonts/LICENSE-Comfortaa.txt" "$out/fonts/"
# The UI sprites in 256 colours (a third of the size; stb reads them as before). The font atlas
# keeps its exact coverage.
for png in "$out"/sprites/*.png; do
    pngquant --force --strip --speed 1 --quality 70-100 --output "$png" "$png" ||
        [ $? -eq 99 ]  # no palette keeps the quality: the sprite stays as it was
done
# A fixed stream serial keeps the files, and so the cache version, the same from build to build.
mkdir -p "$out/sounds"
for wav in "$src"/sounds/*.wav; do
    oggenc --quiet --quality 2 --serial 1 -o "$out/sounds/$(basename "${wav%.wav}").ogg" "$wav"
done
