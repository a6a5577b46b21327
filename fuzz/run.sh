#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz, seeds a corpus for each (the scenes
# under tests/, examples/, content/ and fuzz/seeds/ for the scene file and the looks, the scripts
# for the script parser, the PNGs of fuzz/seeds/ for the image loader), and runs all four side
# by side for 60 s each, then prints each one's runs and coverage.
# Exits non-zero on any finding: a crash, a sanitizer report, a leak, or an input that takes
# over a second. Inputs that fail are kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(scene_file script looks image)
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DGUIDE_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
mkdir -p "$findings"

# Seeds: numbered, since names repeat across folders.
seed() {
  local corpus=$1 pattern=$2 n=0
  mkdir -p "$corpus"
  while IFS= read -r file; do
    n=$((n + 1))
    cp "$file" "$corpus/$n-$(basename "$file")"
  done < <(find tests examples content fuzz/seeds -name "$pattern" -type f 2>/dev/null | sort)
  echo "$corpus: $n seeds"
}
seed "$work/scene_file" '*.yaml'
seed "$work/looks" '*.yaml'
seed "$work/script" '*.script'
seed "$work/image" '*.png'

declare -A dict=([scene_file]=scene.dict [looks]=scene.dict [script]=script.dict [image]=png.dict)
fuzz() {
  local target=$1
  # The image target writes its files under TMPDIR.
  mkdir -p "$work/tmp-$target"
  TMPDIR="$work/tmp-$target" ASAN_OPTIONS=detect_leaks=1 SDL_VIDEODRIVER=dummy \
    "$build/fuzz/fuzz_$target" -max_total_time=60 -timeout=1 -rss_limit_mb=2048 -detect_leaks=1 \
    -print_final_stats=1 -dict="fuzz/${dict[$target]}" -artifact_prefix="$findings/$target-" \
    "$work/$target" >"$work/$target.log" 2>&1
}
declare -A runs
for target in "${targets[@]}"; do
  fuzz "$target" &
  runs[$target]=$!
done

status=0
for target in "${targets[@]}"; do
  if wait "${runs[$target]}"; then
    echo "fuzz_$target: no finding; $(grep -o '#[0-9]*[[:space:]]*DONE .*' "$work/$target.log")"
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
      "$work/$target.log" | sed "s/^/  fuzz_$target /"
  else
    status=1
    echo "fuzz_$target: FINDING; inputs in $findings" >&2
    tail -n 60 "$work/$target.log" >&2
  fi
done
exit "$status"
