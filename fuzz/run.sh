#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz, seeds a corpus for each from the scenes
# and scripts under tests/, examples/ and fuzz/seeds/, and runs both targets side by side for
# 60 s each.
# Exits non-zero on any finding: a crash, a sanitizer report, a leak, or an input that takes
# over a second. Inputs that fail are kept in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DGUIDE_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
cmake --build "$build" --target fuzz_scene_file fuzz_script

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings="$build/findings"
mkdir -p "$findings"

# Seeds: every scene and every script; numbered, since names repeat across folders.
seed() {
  local corpus=$1 pattern=$2 n=0
  mkdir -p "$corpus"
  while IFS= read -r file; do
    n=$((n + 1))
    cp "$file" "$corpus/$n-$(basename "$file")"
  done < <(find tests examples fuzz/seeds -name "$pattern" -type f | sort)
  echo "$corpus: $n seeds"
}
seed "$work/scene_file" '*.yaml'
seed "$work/script" '*.script'

fuzz() {
  local target=$1 dict=$2
  ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$target" -max_total_time=60 -timeout=1 \
    -rss_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 -dict="fuzz/$dict" \
    -artifact_prefix="$findings/$target-" "$work/$target" >"$work/$target.log" 2>&1
}
declare -A runs
fuzz scene_file scene.dict &
runs[scene_file]=$!
fuzz script script.dict &
runs[script]=$!

status=0
for target in scene_file script; do
  if wait "${runs[$target]}"; then
    echo "fuzz_$target: no finding; $(grep -o '#[0-9]*[[:space:]]*DONE .*' "$work/$target.log")"
  else
    status=1
    echo "fuzz_$target: FINDING; inputs in $findings" >&2
    tail -n 60 "$work/$target.log" >&2
  fi
done
exit "$status"
