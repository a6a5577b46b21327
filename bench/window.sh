#!/usr/bin/env bash
# The window's start under Xvfb: runs `guide open --timings` RUNS times (default 20) on the
# bundled guide, ends each run once its first picture is presented, and prints the median of each
# stage, of the time from exec to the first present, and of the peak resident memory (GNU time).
#   bash bench/window.sh BUILD_DIR [RUNS]
# Needs the Debian packages xvfb and time.
set -euo pipefail
build=${1:?usage: bench/window.sh BUILD_DIR [RUNS]}
runs=${2:-20}
guide="$build/guide"
out=$(mktemp -d)

source "$(dirname "$0")/../scripts/xvfb.sh"
trap 'stop_xvfb; rm -rf "$out"' EXIT
start_xvfb "$out" 1024x768x24

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((r = 0; r < runs; ++r)); do
  DISPLAY=$display /usr/bin/time -f %M -o "$out/rss.$r" "$guide" open --timings >"$out/run.$r" 2>&1 &
  run=$!
  for _ in $(seq 500); do
    grep -q 'first present after exec' "$out/run.$r" && break
    sleep 0.01
  done
  # SDL turns the terminate signal into a quit event: the app ends normally and time reports.
  pkill -TERM -P "$run" 2>/dev/null || true
  wait "$run" || true
  grep -q 'first present after exec' "$out/run.$r" || { cat "$out/run.$r" >&2; exit 1; }
done

printf '%10s  %s\n' "median ms" "stage (of $runs runs)"
grep -h '^start:' "$out"/run.* | sed 's/^start: *//' | awk '{ t = $1; $1 = ""; $2 = ""; sub(/^  /, ""); print $0 "\t" t }' |
  sort -t$'\t' -k1,1 -s >"$out/stages"
grep -h '^start:' "$out/run.0" | sed 's/^start: *[0-9.]* ms  //' | while IFS= read -r stage; do
  value=$(awk -F'\t' -v s="$stage" '$1 == s { print $2 }' "$out/stages" | median)
  printf '%10s  %s\n' "$value" "$stage"
done
printf '%10s  %s\n' "$(cat "$out"/rss.* | grep -E '^[0-9]+$' | median)" "peak resident memory, KiB"
