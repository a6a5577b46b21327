#!/usr/bin/env bash
# Sets up, builds and plays the sample scene with its script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target guide
build/guide play examples/guide.yaml examples/typical-road.script
