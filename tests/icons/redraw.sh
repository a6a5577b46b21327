#!/usr/bin/env bash
# Draws the topic icons into a fresh folder and compares them with the committed ones: the same
# files, byte for byte.
set -euo pipefail
draw=$1 committed=$2
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$draw" "$fresh"
diff <(cd "$committed" && ls) <(cd "$fresh" && ls)
for icon in "$fresh"/*.png; do
  cmp "$icon" "$committed/$(basename "$icon")"
done
