# Sourced by the window's tests and benchmarks: start_xvfb DIR [SCREEN] starts Xvfb on a display
# that it picks itself (default screen 720x1280x24), keeping its log and display number in DIR,
# and sets `display` and `xvfb` (its pid); stop_xvfb ends it, if started.
xvfb=
start_xvfb() {
  local dir=$1 screen=${2:-720x1280x24}
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
    return 1
  fi
  display=":$(cat "$dir/display")"
}

stop_xvfb() {
  [ -z "$xvfb" ] && return 0
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
}
