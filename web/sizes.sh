#!/usr/bin/env bash
# What a player downloads, file by file and the bundle's data by folder, raw and gzip -9 (bytes):
# web/sizes.sh [SITE] (default build/web/site, after scripts/build-web.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="${1:-$root/build/web/site}"
gz() { gzip -9c "$1" | wc -c; }
total=0
printf '%-28s %10s %10s\n' file bytes gzip
while IFS= read -r -d '' file; do
    z=$(gz "$file")
    total=$((total + z))
    printf '%-28s %10d %10d\n' "${file#"$site"/}" "$(stat -c %s "$file")" "$z"
done < <(find "$site" -type f -print0 | sort -z)
printf '%-28s %10s %10d\n' total "" "$total"
bundle="$root/build/web/web/bundle"
[ -d "$bundle" ] || exit 0
echo
echo "immune-run.data by folder (each folder's files as one tar, gzip -9):"
for dir in "$bundle"/*/; do
    name="$(basename "$dir")"
    printf '%-28s %10d %10d\n' "$name" "$(du -sb "$dir" | cut -f1)" "$(tar -C "$bundle" -cf - "$name" | gzip -9 | wc -c)"
done
