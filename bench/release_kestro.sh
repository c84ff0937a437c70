#!/usr/bin/env bash
# Builds a Release kestro in build-bench/ and prints its path; the benchmark
# scripts use it when no --kestro is given.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$source_dir" -B "$source_dir/build-bench" -DCMAKE_BUILD_TYPE=Release \
  -DKESTRO_BENCH=OFF >/dev/null
cmake --build "$source_dir/build-bench" -j2 --target kestro >/dev/null
echo "$source_dir/build-bench/kestro"
