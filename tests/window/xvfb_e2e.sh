#!/usr/bin/env bash
# Opens a scene in a real window on a private Xvfb display, taps a button and presses Escape
# through the X server, compares the window with `guide shot` of the same steps, and answers
# the quit prompt: the window must quit with status 0 and print `quit 0`.
# Usage: xvfb_e2e.sh GUIDE_BINARY SCENE. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
guide=$1
scene=$2

needed="Xvfb xdotool import compare"
source "$(dirname "$0")/xvfb_setup.sh"

# The expected pictures and the buttons' places come from the headless commands.
printf 'click side_open_one\n' >"$work/click.script"
printf 'click side_open_one\nback\n' >"$work/prompt.script"
: >"$work/start.script"
for step in start click prompt; do
  "$guide" shot "$scene" "$work/$step.script" --out "$work/$step-expected.png" >/dev/null
done
# The centre of a box in `guide layout`'s "ID X Y W H" lines.
centre() {
  "$guide" layout "$scene" "$work/$1.script" |
    awk -v id="$2" '$1 == id { printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2 }'
}
read -r open_x open_y < <(centre start side_open_one)
read -r yes_x yes_y < <(centre prompt quit_yes)

# The software renderer draws exactly what `guide shot` draws; the GL one differs at text edges.
SDL_RENDER_DRIVER=software "$guide" open "$scene" >"$work/out.txt" 2>"$work/err.txt" &
guide_pid=$!
window=$(timeout 15 xdotool search --sync --name '^Guide$' | head -1) || fail "no window appeared"

matches start
xdotool mousemove --window "$window" "$open_x" "$open_y" click 1
matches click
xdotool windowfocus --sync "$window" key Escape
matches prompt
xdotool mousemove --window "$window" "$yes_x" "$yes_y" click 1

status=
for _ in $(seq 100); do
  if ! kill -0 "$guide_pid" 2>/dev/null; then
    wait "$guide_pid" && status=0 || status=$?
    break
  fi
  sleep 0.1
done
guide_pid_done=$guide_pid
guide_pid=
[ -n "$status" ] || { guide_pid=$guide_pid_done; fail "the window did not quit"; }
[ "$status" -eq 0 ] || fail "guide open exited with $status"
tail -n 1 "$work/out.txt" | grep -qx 'quit 0' || fail "no 'quit 0' line at the end"
echo "passed: tap, Escape and the quit prompt in a real window on display $DISPLAY"
