#!/usr/bin/env bash
# Option 3 on a large generated GEDCOM file, beside `cp` of the same file.
# Runs the whole kestro process in script mode for each of the three choices
# and prints each one's time as a ratio to the time of `cp`.
#
#   bench/option3_bench.sh [size-in-MB] [--kestro path/to/kestro]
#
# Default size: 300 MB. Without a kestro path it builds one in build-bench/
# (Release). KESTRO_BENCH_RUNS sets the runs of each command (default 3). The
# generated file and the copies live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
size_mb=300
kestro=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kestro) kestro=$2; shift 2 ;;
    *) size_mb=$1; shift ;;
  esac
done

[[ -n "$kestro" ]] || kestro=$("$source_dir/bench/release_kestro.sh")
kestro=$(realpath "$kestro")

work=$(mktemp -d /tmp/kestro-option3-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/GED"

# The GEDCOM file: names, dates and places "Town, County, State, USA" in
# every record, CR LF endings.
python3 "$source_dir/bench/make_gedcom.py" --size-mb "$size_mb" --output "$work/GED/BIG.GED"

bytes=$(stat -c %s "$work/GED/BIG.GED")
# Warm the page cache so that every run reads from memory alike.
cat "$work/GED/BIG.GED" >/dev/null

# Each command runs `runs` times; the shortest wall time counts (the machine
# is shared, so the longer runs hold waits for other work), with the
# processor time (user + system) of that run beside it. Before each run, and
# outside its time, the copy of the last run is removed, so that neither cp
# nor kestro pays for freeing the pages of the file it replaces.
runs=${KESTRO_BENCH_RUNS:-3}
best_wall=0
best_cpu=0
measure() {
  local times wall cpu
  best_wall=0
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/COPY.GED" "$work/MBIG.GED" "$work/KESTRO.CFN"
    sync -f "$work" 2>/dev/null || true
    times=$({ TIMEFORMAT='%3R %3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1) || return 1
    wall=$(awk '{ print $1 }' <<<"$times")
    cpu=$(awk '{ print $2 + $3 }' <<<"$times")
    if [[ $best_wall == 0 ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
      best_wall=$wall
      best_cpu=$cpu
    fi
  done
}

copy_file() { cp "$work/GED/BIG.GED" "$work/COPY.GED"; }
measure copy_file
rm -f "$work/COPY.GED"
cp_wall=$best_wall
cp_cpu=$best_cpu
printf 'file: %d bytes, best of %d runs\n' "$bytes" "$runs"
printf 'cp:       %6.3f s wall, %6.3f s processor\n' "$cp_wall" "$cp_cpu"

# Keys: the banner, option 3, the two directory questions (no KESTRO.CFN
# yet, so they are asked), the file name, then the choice (choice 2 answers
# the capitalisation question with Enter).
option3() {
  local keys=$'\r3C:\\GED\\\rC:\\\rBIG\r'"$1"
  [[ $1 == 2 ]] && keys+=$'\r'
  (cd "$work" && printf '%s' "$keys" | "$kestro")
}

status=0
for choice in 1 2 3; do
  if ! measure option3 "$choice" || [[ ! -f "$work/MBIG.GED" ]]; then
    echo "choice $choice: kestro failed" >&2
    status=1
    continue
  fi
  ratio=$(awk -v a="$best_wall" -v b="$cp_wall" 'BEGIN { print a / b }')
  printf 'choice %d: %6.3f s wall, %6.3f s processor, %5.2f x cp\n' \
    "$choice" "$best_wall" "$best_cpu" "$ratio"
done
exit $status
