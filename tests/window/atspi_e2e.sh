#!/usr/bin/env bash
# The window to a screen reader: on a private session bus, with the accessibility bus started and
# enabled as a screen reader enables it, and on a private Xvfb, a client of AT-SPI (as Orca is)
# finds the window's tree, compares it with `guide layout --text`, clicks a button through it and
# finds the screen that the button opens (atspi_reader.py).
# Usage: atspi_e2e.sh GUIDE_BINARY SCENE. Exit 77 (skipped) when a tool is missing.
set -euo pipefail
guide=$1
scene=$2
launcher=/usr/libexec/at-spi-bus-launcher
# Debian's python3, whose gi finds Debian's AT-SPI bindings; another one first on PATH may not.
python=/usr/bin/python3
atspi='import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi'
if [ ! -x "$launcher" ] || ! "$python" -c "$atspi" 2>/dev/null; then
  echo "skipped: at-spi2-core or python3-pyatspi is not installed (bash scripts/setup.sh installs them)"
  exit 77
fi
needed="Xvfb dbus-run-session xdotool"
if [ -z "${GUIDE_PRIVATE_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "skipped: dbus-run-session is not installed"; exit 77; }
  # The private bus daemon's notes are not the test's.
  exec dbus-run-session -- env GUIDE_PRIVATE_SESSION=1 bash "$0" "$@" 2> >(grep -v '^dbus-daemon' >&2)
fi
source "$(dirname "$0")/xvfb_setup.sh"
# Nothing of the desktop's own: its accessibility bus is this session's.
unset AT_SPI_BUS_ADDRESS
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
trap 'kill $launcher_pid 2>/dev/null || true; cleanup' EXIT
"$python" "$(dirname "$0")/atspi_reader.py" "$guide" "$scene" "$work"
