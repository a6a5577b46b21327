#!/usr/bin/env bash
# Sets a due date with taps in a real window of the bundled guide on a private Xvfb display,
# closes the window, opens it again days later and compares it with `guide shot` of the start
# screen on those days: the details were kept and the week moved on.
# Usage: xvfb_details.sh GUIDE_BINARY SCENE. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
guide=$1
scene=$2

needed="Xvfb xdotool import compare"
source "$(dirname "$0")/xvfb_setup.sh"

# Tall enough that the start screen shows whole.
size=(--size 360x900)
data=$work/data
# The centre of a box in `guide layout`'s lines, on a details folder of its own.
centre() {
  "$guide" layout "$scene" "$work/$1.script" "${size[@]}" --today 2027-03-05 \
    --data-dir "$work/layout-data" | awk -v id="$2" '$1 == id { printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2 }'
}
: >"$work/start.script"
printf 'click pregnancy_add_button\n' >"$work/picker.script"
{
  cat "$work/picker.script"
  printf 'click picker_month_up\n'
} >"$work/later.script"
read -r add_x add_y < <(centre start pregnancy_add_button)
read -r month_x month_y < <(centre picker picker_month_up)
read -r save_x save_y < <(centre picker picker_save_button)
# Each screen on the way as `guide shot` draws it: a tap waits until the window shows it.
for step in start picker later; do
  "$guide" shot "$scene" "$work/$step.script" --out "$work/$step-expected.png" "${size[@]}" \
    --today 2027-03-05 --data-dir "$work/layout-data" >/dev/null
done

open_window() {
  SDL_RENDER_DRIVER=software "$guide" open "$scene" "${size[@]}" --today "$1" --data-dir "$data" \
    >>"$work/out.txt" 2>>"$work/err.txt" &
  guide_pid=$!
  window=$(timeout 15 xdotool search --sync --name '^Guide$' | head -1) || fail "no window appeared"
}
close_window() {
  kill -TERM "$guide_pid"
  wait "$guide_pid" || fail "the window exited with $? on being closed"
  guide_pid=
}

open_window 2027-03-05
matches start
xdotool mousemove --window "$window" "$add_x" "$add_y" click 1
matches picker
xdotool mousemove --window "$window" "$month_x" "$month_y" click 1
matches later
xdotool mousemove --window "$window" "$save_x" "$save_y" click 1
for _ in $(seq 50); do
  grep -qx 'due_date: 2027-08-23' "$data/details" 2>/dev/null && break
  sleep 0.1
done
grep -qx 'due_date: 2027-08-23' "$data/details" || fail "no due date saved: $(cat "$data/details" 2>&1)"
close_window

printf 'frame\n' >"$work/again.script"
"$guide" shot "$scene" "$work/again.script" --out "$work/again-expected.png" "${size[@]}" \
  --today 2027-03-09 --data-dir "$data" >/dev/null
open_window 2027-03-09
matches again
"$guide" layout "$scene" "$work/again.script" "${size[@]}" --text --today 2027-03-09 \
  --data-dir "$data" | grep -q $'^pregnancy_weeks .*\tYou are 16 weeks and 1 day pregnant$' ||
  fail "the start screen does not say 16 weeks and 1 day"
close_window
echo "passed: a due date set in a real window is there when it opens again, four days on"
