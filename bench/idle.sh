#!/usr/bin/env bash
# The window left alone under Xvfb: starts `guide open --timings` on the bundled guide, waits for
# its first picture and then SETTLE seconds (default 2: the ad preview's load is due after 1 s),
# and reads the process's CPU time before and after IDLE seconds (default 10) with no input:
# utime + stime of /proc/PID/stat, and the nanoseconds and voluntary context switches of its
# threads. The paints are the count the app prints at its end, from its start: none happened while
# idle when the CPU time and the wake-ups of the idle span are nothing.
#   bash bench/idle.sh BUILD_DIR [IDLE] [SETTLE]
# Needs the Debian package xvfb.
set -euo pipefail
build=${1:?usage: bench/idle.sh BUILD_DIR [IDLE] [SETTLE]}
idle=${2:-10}
settle=${3:-2}
guide="$build/guide"
out=$(mktemp -d)
source "$(dirname "$0")/../scripts/xvfb.sh"
app=
trap '[[ -n $app ]] && kill "$app" 2>/dev/null; stop_xvfb; rm -rf "$out"' EXIT
start_xvfb "$out" 1024x768x24

# Clock ticks of user and system time; the command's name, in parentheses, may hold spaces.
ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# Nanoseconds on a CPU and voluntary context switches (wake-ups), summed over the threads.
task_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
wakeups() { cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }

DISPLAY=$display "$guide" open --timings >"$out/run" 2>&1 &
app=$!
for _ in $(seq 500); do
  grep -q 'first present after exec' "$out/run" && break
  sleep 0.01
done
grep -q 'first present after exec' "$out/run" || { cat "$out/run" >&2; exit 1; }
sleep "$settle"

hz=$(getconf CLK_TCK)
t0=$(ticks "$app") n0=$(task_ns "$app") w0=$(wakeups "$app")
sleep "$idle"
t1=$(ticks "$app") n1=$(task_ns "$app") w1=$(wakeups "$app")
threads=$(ls /proc/"$app"/task | wc -l)

# SDL turns the terminate signal into a quit event: the app ends normally and prints its paints.
kill -TERM "$app"
wait "$app" || true
app=
paints=$(sed -n 's/^paints: //p' "$out/run")
[[ -n $paints ]] || { cat "$out/run" >&2; exit 1; }

awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((n1 - n0))" -v s="$idle" -v w="$((w1 - w0))" \
  -v threads="$threads" -v settle="$settle" -v paints="$paints" 'BEGIN {
  printf "idle %s s, after the first picture and %s s more\n", s, settle
  printf "%12.1f ms  CPU time, utime + stime (%d ticks of 1/%d s)\n", t * 1000 / hz, t, hz
  printf "%12.3f ms  CPU time of its %d threads (schedstat)\n", ns / 1e6, threads
  printf "%12.4f %%   of a core\n", ns / 1e7 / s
  printf "%12d     wake-ups (voluntary context switches)\n", w
  printf "%12d     paints from start to end\n", paints
}'
