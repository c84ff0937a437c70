#!/usr/bin/env bash
# Installs what is missing, builds KESTRO and its tests, and runs the whole
# CTest suite; then runs it a second time on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the run), and gives every fuzz
# target a short, bounded run. KESTRO_QUICK=1 stops after the first pass.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

[ "${KESTRO_QUICK:-0}" = 1 ] && exit 0

# A sanitizer report aborts the process, so the test that met it fails.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRO_SANITIZE=ON -DKESTRO_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

fuzz/smoke.sh 300
