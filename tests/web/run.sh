#!/usr/bin/env bash
# Builds the web app and runs its browser test in Debian's headless Chromium, comparing it with
# the native `guide shot`. Skips, saying so, on a machine where Emscripten or Chromium cannot be
# had. Usage: run.sh [GUIDE_BINARY] (default build/guide).
set -euo pipefail
cd "$(dirname "$0")/../.."
guide=${1:-build/guide}
scene=content/guide.yaml
[ -f "$scene" ] || scene=examples/guide.yaml

bash scripts/setup-web.sh || true
for tool in emcc chromium node npm compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "web test skipped: $tool is not installed (bash scripts/setup-web.sh installs it)"
    exit 0
  fi
done
GUIDE=$guide bash scripts/build-web.sh
# The native side's details folder of this run alone, never the user's.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
node tests/web/web_test.mjs "$guide" "$scene" build-web "$PWD/build-web-cmake/fonts"
node tests/web/details_test.mjs "$guide" "$scene" build-web
node tests/web/calendar_test.mjs "$guide" "$scene" build-web
node tests/web/a11y_test.mjs "$guide" "$scene" build-web
node tests/web/a11y_audit.mjs build-web
