#!/usr/bin/env bash
# The back key in a real window of the bundled guide on a private Xvfb display: from a topic,
# Escape through the X server goes up to the topic list, then to the main menu, and only there
# brings up the quit prompt; each step must show what `guide shot` shows for the same taps and
# `back` lines.
# Usage: xvfb_back.sh GUIDE_BINARY SCENE. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
guide=$1
scene=$2

needed="Xvfb xdotool import compare"
source "$(dirname "$0")/xvfb_setup.sh"

reader=(--today 2027-03-05 --data-dir "$work/data")
printf 'click main_guide_button\n' >"$work/list.script"
printf 'click main_guide_button\nclick antenatal_care_button\n' >"$work/topic.script"
: >"$work/start.script"
printf 'back\n' >"$work/prompt.script"
for step in start list topic prompt; do
  "$guide" shot "$scene" "$work/$step.script" --out "$work/$step-expected.png" "${reader[@]}" \
    >/dev/null
done
centre() {
  "$guide" layout "$scene" "$work/$1.script" "${reader[@]}" |
    awk -v id="$2" '$1 == id { printf "%d %d\n", $2 + $4 / 2, $3 + $5 / 2 }'
}
read -r guide_x guide_y < <(centre start main_guide_button)
read -r topic_x topic_y < <(centre list antenatal_care_button)

SDL_RENDER_DRIVER=software "$guide" open "$scene" "${reader[@]}" >"$work/out.txt" \
  2>"$work/err.txt" &
guide_pid=$!
window=$(timeout 15 xdotool search --sync --name '^Guide$' | head -1) || fail "no window appeared"

matches start
xdotool mousemove --window "$window" "$guide_x" "$guide_y" click 1
matches list
xdotool mousemove --window "$window" "$topic_x" "$topic_y" click 1
matches topic
for step in list start prompt; do
  xdotool windowfocus --sync "$window" key Escape
  matches "$step"
done
grep -q '^error:' "$work/out.txt" && fail "the window printed an error"
echo "ok: Escape went from the topic to the topic list, the main menu and then the quit prompt"
