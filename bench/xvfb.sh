# Sourced by the window benchmarks: start_xvfb LOG starts Xvfb on the first free display from :90,
# sets `display` and `xvfb` (its pid) and waits for its socket; stop_xvfb ends it, if started.
xvfb=
start_xvfb() {
  local log=$1 n
  display=
  for n in $(seq 90 199); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
      display=:$n
      break
    fi
  done
  [[ -n $display ]] || { echo "no free display for Xvfb" >&2; return 1; }
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X${display#:} ]] && return 0; sleep 0.05; done
  echo "Xvfb did not start on $display:" >&2
  cat "$log" >&2
  return 1
}

stop_xvfb() {
  [[ -z $xvfb ]] && return 0
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null || true
}
