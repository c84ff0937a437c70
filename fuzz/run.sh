#!/usr/bin/env bash
# Runs one fuzz target for a while: fuzz/run.sh TARGET SECONDS
# (TARGET is the file name without _fuzz.cpp, e.g. gedcom_reader).
# Builds the targets with clang in build-fuzz/ first; new inputs that raise
# coverage are kept in fuzz/corpus/TARGET/ beside the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz/run.sh TARGET SECONDS}
seconds=${2:-60}
fuzz/build.sh >/dev/null
corpus=build-fuzz/corpus/$target
mkdir -p "$corpus"
fuzz/seed.sh "$target" "$corpus"
exec build-fuzz/fuzz/${target}_fuzz "$corpus" -max_total_time="$seconds" -max_len=65536 \
  -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
