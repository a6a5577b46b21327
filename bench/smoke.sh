#!/usr/bin/env bash
# Runs every benchmark of the suite once, to show that it builds and runs; it times nothing worth
# reading. Fails when a benchmark fails or reports an error.
#   bash bench/smoke.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: bench/smoke.sh BUILD_DIR}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for suite in guide_bench guide_bench_memory; do
  if ! "$build/bench/$suite" --benchmark_filter=. --benchmark_min_time=0 \
    --benchmark_out="$out/$suite.json" --benchmark_out_format=json >/dev/null 2>"$out/$suite.err"; then
    cat "$out/$suite.err" >&2
    echo "smoke: $suite failed" >&2
    exit 1
  fi
  runs=$(grep -c '"run_type": "iteration"' "$out/$suite.json" || true)
  if ((runs == 0)); then
    echo "smoke: $suite ran no benchmark" >&2
    exit 1
  fi
  if grep -q '"error_occurred": true' "$out/$suite.json"; then
    echo "smoke: $suite reported an error:" >&2
    grep -B2 -A1 '"error_occurred": true' "$out/$suite.json" >&2
    exit 1
  fi
  echo "smoke: $suite ran $runs benchmarks"
done
