#!/usr/bin/env bash
# Sets up, builds and plays the sample scene with its script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target guide
build/guide play examples/guide.yaml examples/typical-road.script
