#!/usr/bin/env bash
# Measures whole processes: `guide play` on the typical road of the sample scene, beside programs
# to compare its start-up with: /bin/true, `guide` printing its usage, and `guide check` on the
# sample (loading without playing); then the bundled guide: its check, its typical road
# (bench/guide-road.script), a search of it, and `guide shot` of its start screen and of its
# heaviest screen (bench/heaviest-screen.script). Wall time from hyperfine and peak resident memory
# from GNU time, each the median over RUNS runs (default 100); last, the search's time against
# the typical road's, whose target is at most twice.
#   bash bench/play.sh BUILD_DIR [RUNS]
# Needs the Debian packages hyperfine and time.
set -euo pipefail
build=${1:?usage: bench/play.sh BUILD_DIR [RUNS]}
runs=${2:-100}
root=$(cd "$(dirname "$0")/.." && pwd)
guide="$build/guide"
scene="$root/examples/guide.yaml"
road="$root/examples/typical-road.script"
guide_scene="$root/content/guide.yaml"
guide_road="$root/bench/guide-road.script"
heaviest="$root/bench/heaviest-screen.script"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$guide" play "$scene" "$road" >/dev/null

labels=("true" "guide usage" "guide check" "guide play" "guide check" "guide play" "guide search"
  "guide shot" "guide shot")
# Into `commands`: the typical road of the bundled guide, and its search.
road_at=5
search_at=6
commands=(
  "/bin/true"
  "$guide check"
  "$guide check $scene"
  "$guide play $scene $road"
  "$guide check $guide_scene"
  "$guide play $guide_scene $guide_road"
  "$guide search $guide_scene bleeding"
  "$guide shot $guide_scene /dev/null --out $out/start.png"
  "$guide shot $guide_scene $heaviest --out $out/heaviest.png"
)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-12s %14s %16s  %s\n' "" "median wall ms" "median peak KiB" "command"
for i in "${!commands[@]}"; do
  command=${commands[$i]}
  # `guide check` alone exits 2 after its usage: that is its normal end here.
  if ! hyperfine --shell=none --ignore-failure --warmup 10 --runs "$runs" --style none \
    --export-csv "$out/$i.csv" "$command" >/dev/null 2>"$out/$i.err"; then
    cat "$out/$i.err" >&2
    exit 1
  fi
  wall=$(awk -F, 'NR == 2 { printf "%.2f", $4 * 1000 }' "$out/$i.csv")
  walls[i]=$wall
  read -ra words <<<"$command"
  for ((r = 0; r < runs; ++r)); do
    /usr/bin/time -f %M -o "$out/$i.rss" -a "${words[@]}" >/dev/null 2>&1 || true
  done
  peak=$(grep -E '^[0-9]+$' "$out/$i.rss" | median)
  printf '%-12s %14s %16s  %s\n' "${labels[$i]}" "$wall" "$peak" "${command//"$root/"/}"
done
awk -v s="${walls[$search_at]}" -v p="${walls[$road_at]}" \
  'BEGIN { printf "guide search / guide play of the bundled guide: %.2f (target: at most 2)\n", s / p }'
