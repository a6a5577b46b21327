#!/usr/bin/env bash
# The page-speed audit of the web build (docs/performance.md, "In a browser"): Lighthouse's
# mobile preset over RUNS fresh loads of the served build in Debian's headless Chromium, each
# run's scores and metrics, and their medians beside the targets.
# Usage: bench/audit.sh [GUIDE_BINARY] [RUNS]; it builds build-web/ first.
set -euo pipefail
cd "$(dirname "$0")/.."
guide=${1:-build/guide}
GUIDE=$guide bash scripts/build-web.sh >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/audit.mjs build-web "${2:-3}"
