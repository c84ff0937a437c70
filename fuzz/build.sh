#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRO_FUZZ=ON -DKESTRO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"
