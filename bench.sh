#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them (arguments go to Google Benchmark).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DHV_BUILD_BENCH=ON -DHV_BUILD_APP=OFF >/dev/null
cmake --build build/bench --target hv_bench
exec build/bench/bench/hv_bench "$@"
