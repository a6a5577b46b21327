#!/usr/bin/env bash
# The web build's figures (docs/performance.md, "In a browser"): the gzipped size of every file
# the page and its service worker fetch, navigation to first frame in headless Chromium (median
# of LOADS fresh loads) and a tap to the next frame (median of TAPS taps).
# Usage: bench/web.sh [GUIDE_BINARY] [LOADS] [TAPS]; it builds build-web/ first.
set -euo pipefail
cd "$(dirname "$0")/.."
guide=${1:-build/guide}
scene=content/guide.yaml
[ -f "$scene" ] || scene=examples/guide.yaml
bash scripts/build-web.sh >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)

total_raw=0
total_gz=0
printf '%-22s %10s %10s\n' file bytes gzip-9
for file in index.html page.js guide.js guide.wasm guide.data manifest.webmanifest icon-192.png \
  icon-512.png sw.js; do
  raw=$(stat -c %s "build-web/$file")
  gz=$(gzip -9 -c "build-web/$file" | wc -c)
  total_raw=$((total_raw + raw))
  total_gz=$((total_gz + gz))
  printf '%-22s %10d %10d\n' "$file" "$raw" "$gz"
done
printf '%-22s %10d %10d\n' total "$total_raw" "$total_gz"
node tests/web/bench.mjs "$guide" "$scene" build-web "${2:-10}" "${3:-20}"
