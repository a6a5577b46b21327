#!/usr/bin/env bash
# Sets up, builds and opens the guide in a window. Without a display it draws the start screen
# into build/start-screen.png instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target guide
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/guide
fi
scene=content/guide.yaml
[ -f "$scene" ] || scene=examples/guide.yaml
echo "No display here (DISPLAY and WAYLAND_DISPLAY are empty): drawing the start screen instead."
build/guide shot "$scene" /dev/null --out build/start-screen.png >/dev/null
echo "The start screen of $scene: $PWD/build/start-screen.png"
