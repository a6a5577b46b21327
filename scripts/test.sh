#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and end-to-end tests in a normal build and again
# under AddressSanitizer and UndefinedBehaviorSanitizer (the random-event soak among them), each
# benchmark once as a smoke run, a build in which any warning is an error, and a bounded fuzzing
# run of the parsers, the looks and images.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
bash bench/smoke.sh build

# Every warning fails this build: the tests, benchmarks and tools too.
cmake --preset warnings >/dev/null
cmake --build --preset warnings -j "$jobs"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

bash fuzz/run.sh

# The web build in headless Chromium, against guide shot of the build above.
bash tests/web/run.sh build/guide
