#!/usr/bin/env bash
# Runs every fuzz target over its seeds and a bounded number of mutations, as
# part of the test suite: fuzz/smoke.sh [RUNS]. Any crash or sanitizer report
# fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-300}
fuzz/build.sh >/dev/null
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" _fuzz.cpp)
  corpus=$(mktemp -d)
  fuzz/seed.sh "$target" "$corpus"
  echo "fuzz $target: $runs runs"
  build-fuzz/fuzz/${target}_fuzz "$corpus" -runs="$runs" -max_len=8192 -timeout=20 \
    -rss_limit_mb=4096 >"$corpus.log" 2>&1 || { tail -40 "$corpus.log"; exit 1; }
  rm -rf "$corpus" "$corpus.log"
done
echo "fuzz smoke: all targets passed"
