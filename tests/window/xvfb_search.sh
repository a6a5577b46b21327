#!/usr/bin/env bash
# The search field in a real window on a private Xvfb display: `/` brings it up, xdotool types a
# query through the X server (so that it arrives as SDL's text input), and Enter opens the best
# result: the window must show what `guide shot` shows after tapping there by hand, and print
# no error.
# Usage: xvfb_search.sh GUIDE_BINARY SCENE. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
guide=$1
scene=$2

needed="Xvfb xdotool import compare"
source "$(dirname "$0")/xvfb_setup.sh"

printf 'click main_search_button\n' >"$work/field.script"
printf 'click main_guide_button\nclick week_by_week_button\nclick week_button_12\n' \
  >"$work/week.script"
for step in field week; do
  "$guide" shot "$scene" "$work/$step.script" --out "$work/$step-expected.png" >/dev/null
done

SDL_RENDER_DRIVER=software "$guide" open "$scene" >"$work/out.txt" 2>"$work/err.txt" &
guide_pid=$!
window=$(timeout 15 xdotool search --sync --name '^Guide$' | head -1) || fail "no window appeared"

xdotool windowfocus --sync "$window" key slash
matches field
xdotool windowfocus --sync "$window" type --delay 20 "week 13"
# The results follow the typing: the field is no longer as it opened.
sleep 0.5
import -window "$window" "$work/typed.png"
differing=$(compare -metric AE -fuzz 2% "$work/typed.png" "$work/field-expected.png" null: 2>&1 || true)
[ "$(printf '%s' "$differing" | awk '{ printf "%d", $1 }')" -gt 1000 ] ||
  fail "typing did not change the search screen"
xdotool windowfocus --sync "$window" key Return
matches week
grep -q '^error:' "$work/out.txt" && fail "the window printed an error"
echo "ok: / opened the search, the typed query found week 13 and Enter opened it"
