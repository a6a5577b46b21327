#!/usr/bin/env bash
# The benchmark suite in one command: a Release build, the timing benchmarks (ten repetitions in
# random order, median reported), the memory counters, and the whole-process measurement of
# `guide play` (bench/play.sh, which needs the Debian packages hyperfine and time).
#   bash bench/run.sh [BUILD_DIR]     (default: build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}

echo "cores: $(nproc); cpu: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-);" \
  "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target guide guide_bench guide_bench_memory >/dev/null

"$build/bench/guide_bench" --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_out="$build/guide_bench.json" \
  --benchmark_out_format=json
"$build/bench/guide_bench_memory" --benchmark_counters_tabular=true
bash "$root/bench/play.sh" "$build"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
