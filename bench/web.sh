#!/usr/bin/env bash
# The web build's figures (docs/performance.md, "In a browser"): the size of every file of the
# app, raw and as sent compressed (gzip, brotli); on a slow phone, the first screen and the app
# interactive on a first visit (medians of LOADS fresh loads), the bytes before, and the second
# visit and an offline one from the service worker's cache; and a tap to the next frame (median of
# TAPS taps).
# Usage: bench/web.sh [GUIDE_BINARY] [LOADS] [TAPS]; it builds build-web/ first.
set -euo pipefail
cd "$(dirname "$0")/.."
guide=${1:-build/guide}
scene=content/guide.yaml
[ -f "$scene" ] || scene=examples/guide.yaml
GUIDE=$guide bash scripts/build-web.sh >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

site=build-web
total_raw=0
total_gz=0
total_br=0
# A device fetches one poster, the one for its size; the largest stands for it.
posters_br=0
largest_poster=0
printf '%-28s %10s %10s %10s\n' file bytes gzip brotli
for path in "$site"/*; do
  case $path in *.gz | *.br) continue ;; esac
  file=${path#"$site"/}
  raw=$(stat -c %s "$path")
  gz=$raw
  br=$raw
  [ -f "$path.gz" ] && gz=$(stat -c %s "$path.gz")
  [ -f "$path.br" ] && br=$(stat -c %s "$path.br")
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  total_br=$((total_br + br))
  case $file in poster-*)
    posters_br=$((posters_br + br))
    ((br > largest_poster)) && largest_poster=$br ;;
  esac
  printf '%-28s %10d %10d %10d\n' "$file" "$raw" "$gz" "$br"
done
printf '%-28s %10d %10d %10d\n' total "$total_raw" "$total_gz" "$total_br"
echo "the whole app as one device fetches it, brotli, with the largest poster:" \
  "$((total_br - posters_br + largest_poster)) bytes"
node tests/web/bench.mjs "$guide" "$scene" "$site" "${2:-5}" "${3:-20}"
