#!/usr/bin/env bash
# The window when X fails under it: the X server killed, or the window destroyed by another
# client. Either must end `guide open` with status 3 and one line on standard error, after the
# output so far; Xlib's own handlers printed several lines and exited with 1.
# Usage: xvfb_lost.sh GUIDE_BINARY SCENE. Exit 77 (skipped) when Xvfb or xdotool is missing.
set -euo pipefail
guide=$1
scene=$2

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (bash scripts/setup.sh installs it)"
    exit 77
  fi
done

source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
guide_pid=
cleanup() {
  [ -n "$guide_pid" ] && kill "$guide_pid" 2>/dev/null || true
  stop_xvfb || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  sed 's/^/  guide: /' "$work/out.txt" "$work/err.txt"
  exit 1
}

for failure in server-killed window-destroyed; do
  start_xvfb "$work" || fail "no X server"
  export DISPLAY=$display
  SDL_RENDER_DRIVER=software "$guide" open "$scene" >"$work/out.txt" 2>"$work/err.txt" &
  guide_pid=$!
  window=$(timeout 15 xdotool search --sync --name '^Guide$' | head -1) || fail "no window appeared"
  if [ "$failure" = server-killed ]; then
    stop_xvfb || true
    xvfb=
  else
    xdotool windowclose "$window"
    # Input makes SDL touch the window that is gone.
    xdotool mousemove 10 10 click 1 key Tab || true
  fi
  status=0
  timeout 10 tail --pid="$guide_pid" -f /dev/null || fail "$failure: the window did not end"
  wait "$guide_pid" || status=$?
  guide_pid=
  [ "$status" -eq 3 ] || fail "$failure: exit status $status, not 3"
  [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "$failure: not one line on standard error"
  grep -q '^guide: the window system failed: ' "$work/err.txt" || fail "$failure: the message"
  [ -s "$work/out.txt" ] || fail "$failure: the output so far was lost"
  echo "$failure: $(cat "$work/err.txt")"
  stop_xvfb || true
  xvfb=
done
