# Sourced by the window's tests on Xvfb, after `set -euo pipefail` and with `needed` naming the
# tools they use: skips the test (exit 77) when one is missing, makes its folder `work`, starts an
# X server on a display of its own (DISPLAY), and on exit ends the window in `guide_pid` (when one
# was started) and the server and removes the folder. `fail MESSAGE` ends the test, with what the
# window printed into work/out.txt and work/err.txt, when it did. `matches NAME` waits until the
# window `window` shows work/NAME-expected.png, give or take antialiasing.
for tool in $needed; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (bash scripts/setup.sh installs it)"
    exit 77
  fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
work=$(mktemp -d)
guide_pid=
cleanup() {
  [ -n "$guide_pid" ] && kill "$guide_pid" 2>/dev/null || true
  stop_xvfb
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -f "$work/out.txt" ] && sed 's/^/  guide: /' "$work/out.txt" "$work/err.txt"
  exit 1
}

matches() {
  local expected=$work/$1-expected.png differing
  for _ in $(seq 50); do
    import -window "$window" "$work/$1-window.png" 2>/dev/null || true
    differing=$(compare -metric AE -fuzz 2% "$work/$1-window.png" "$expected" null: 2>&1 || true)
    differing=$(printf '%s' "$differing" | awk '{ printf "%d", $1 }')
    [ "${differing:-999999}" -le 100 ] && return 0
    sleep 0.2
  done
  fail "the window does not show $1-expected.png: $differing pixels differ"
}

start_xvfb "$work" || fail "no X server"
export DISPLAY=$display
