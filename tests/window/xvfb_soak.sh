#!/usr/bin/env bash
# Sends 1000 random X events through xdotool to `guide open` on a scene in a real window on a
# private Xvfb display: clicks anywhere but on the quit prompt's leave button, the keys Escape,
# Tab, Return, Down and Page Down, and wheel notches. A window that quits on the way is opened
# again. Then Escape until the quit prompt shows and a click on its leave button: the window must
# exit with status 0 and print `quit 0`, all within 120 s.
# Usage: xvfb_soak.sh GUIDE_BINARY SCENE [SEED]. Exit 77 (skipped) when Xvfb or xdotool is
# missing.
set -euo pipefail
guide=$1
scene=$2
seed=${3:-$((RANDOM * 32768 + RANDOM))}
events=1000
chunk=50
deadline=$((SECONDS + 110))

echo "seed $seed"
RANDOM=$seed

needed="Xvfb xdotool import compare convert identify"
source "$(dirname "$0")/xvfb_setup.sh"
# A long run's failure shows the last of what the window printed.
fail() {
  echo "FAIL: $*"
  [ -f "$work/out.txt" ] && tail -n 20 "$work/out.txt" "$work/err.txt" | sed 's/^/  /'
  exit 1
}
# The reader's details of this run alone, never those of the machine's user.
details=(--data-dir "$work/data")

# The quit prompt's texts and leave button, as `guide layout` places them after a back key.
printf 'back\n' >"$work/prompt.script"
"$guide" layout "$scene" "$work/prompt.script" "${details[@]}" >"$work/prompt.layout"
box() { awk -v id="$1" '$1 == id { print $2, $3, $4, $5 }' "$work/prompt.layout"; }
read -r title_x title_y title_w _ < <(box quit_title)
read -r _ text_y _ text_h < <(box quit_text)
read -r leave_x leave_y leave_w leave_h < <(box quit_leave_button)
[ -n "$leave_w" ] || fail "no quit_leave_button in the layout of $scene after a back key"
"$guide" shot "$scene" "$work/prompt.script" --out "$work/prompt.png" "${details[@]}" >/dev/null
# The title and the question: no focus ring reaches them, and the card is opaque behind them.
crop="${title_w}x$((text_y + text_h - title_y))+${title_x}+${title_y}"
convert "$work/prompt.png" -crop "$crop" +repage "$work/card-expected.png"
read -r win_w win_h < <(identify -format '%w %h\n' "$work/prompt.png")

window=
launches=0
open_window() {
  SDL_RENDER_DRIVER=software "$guide" open "$scene" "${details[@]}" >>"$work/out.txt" 2>>"$work/err.txt" &
  guide_pid=$!
  launches=$((launches + 1))
  window=$(timeout 15 xdotool search --sync --pid "$guide_pid" --name '^Guide$' | head -1) ||
    fail "no window appeared"
  xdotool windowfocus --sync "$window"
}

# Waits for the window that quit; fails unless it ended with status 0 and `quit 0`.
ended_well() {
  local status=0
  wait "$guide_pid" || status=$?
  guide_pid=
  [ "$status" -eq 0 ] || fail "guide open exited with $status"
  tail -n 1 "$work/out.txt" | grep -qx 'quit 0' || fail "no 'quit 0' line at the end"
}

# One random event as xdotool commands.
random_event() {
  local pick=$((RANDOM % 100)) x y
  if [ "$pick" -lt 50 ]; then
    while :; do
      x=$((RANDOM % win_w)) y=$((RANDOM % win_h))
      # Not on the leave button, so that the prompt does not end every run at once.
      if [ "$x" -lt "$leave_x" ] || [ "$x" -ge $((leave_x + leave_w)) ] ||
        [ "$y" -lt "$leave_y" ] || [ "$y" -ge $((leave_y + leave_h)) ]; then break; fi
    done
    printf 'mousemove --window %s %d %d click --delay 1 1 ' "$window" "$x" "$y"
  elif [ "$pick" -lt 85 ]; then
    local keys=(Escape Tab Tab Return Down Down Next)
    printf 'key --delay 2 %s ' "${keys[RANDOM % ${#keys[@]}]}"
  else
    printf 'mousemove --window %s %d %d click --delay 1 %d ' "$window" $((RANDOM % win_w)) \
      $((RANDOM % win_h)) $((4 + RANDOM % 2))
  fi
}

open_window
sent=0
while [ "$sent" -lt "$events" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "out of time after $sent events"
  commands=
  for _ in $(seq "$chunk"); do commands+=$(random_event); done
  # shellcheck disable=SC2086
  xdotool $commands 2>/dev/null || true
  sent=$((sent + chunk))
  sleep 0.2
  if ! kill -0 "$guide_pid" 2>/dev/null; then
    # A Return on the focused leave button quits too.
    ended_well
    open_window
  fi
done

# Escape until the prompt's texts show, then its leave button.
shown=
for _ in $(seq 30); do
  [ "$SECONDS" -lt "$deadline" ] || fail "out of time while bringing up the quit prompt"
  kill -0 "$guide_pid" 2>/dev/null || fail "the window ended before the quit prompt"
  xdotool key Escape
  sleep 0.2
  import -window "$window" "$work/window.png" 2>/dev/null || continue
  convert "$work/window.png" -crop "$crop" +repage "$work/card.png"
  differing=$(compare -metric AE -fuzz 2% "$work/card.png" "$work/card-expected.png" null: 2>&1 ||
    true)
  if [ "$(printf '%s' "$differing" | awk '{ printf "%d", $1 }')" -le 100 ]; then
    shown=yes
    break
  fi
done
[ -n "$shown" ] || fail "Escape did not bring up the quit prompt: $differing pixels of its texts differ"
xdotool mousemove --window "$window" $((leave_x + leave_w / 2)) $((leave_y + leave_h / 2)) click 1
for _ in $(seq 100); do
  kill -0 "$guide_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$guide_pid" 2>/dev/null && fail "the window did not quit from the prompt"
ended_well
echo "passed: $sent random events in $launches windows, then the quit prompt, in ${SECONDS} s"
