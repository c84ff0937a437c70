#!/usr/bin/env bash
# Option 3 on a large generated GEDCOM file, beside `cp` of the same file.
# Runs the whole kestro process in script mode for each of the three choices
# and prints each one's time as a ratio to the time of `cp`.
#
#   bench/option3_bench.sh [size-in-MB] [--utf8] [--kestro path/to/kestro]
#
# With --utf8 each choice also runs on the file's UTF-8 twin (one name and
# one place in ten with accented letters, see make_gedcom.py), its time
# given as a ratio to the ASCII file's too.
# Default size: 300 MB. Without a kestro path it builds one in build-bench/
# (Release). KESTRO_BENCH_RUNS sets the runs of each command (default 3). The
# generated file and the copies live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
size_mb=300
kestro=""
utf8=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kestro) kestro=$2; shift 2 ;;
    --utf8) utf8=1; shift ;;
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
generate() {
  python3 "$source_dir/bench/make_gedcom.py" --size-mb "$size_mb" "$@" --output "$work/GED/BIG.GED"
  bytes=$(stat -c %s "$work/GED/BIG.GED")
  # Warm the page cache so that every run reads from memory alike.
  cat "$work/GED/BIG.GED" >/dev/null
}
generate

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
ascii_wall=()
# choices LABEL: each choice on the file now generated; the UTF-8 twin's
# times also as a ratio to the ASCII file's.
choices() {
  for choice in 1 2 3; do
    if ! measure option3 "$choice" || [[ ! -f "$work/MBIG.GED" ]]; then
      echo "choice $choice: kestro failed" >&2
      status=1
      continue
    fi
    ratio=$(awk -v a="$best_wall" -v b="$cp_wall" 'BEGIN { print a / b }')
    printf 'choice %d%s: %6.3f s wall, %6.3f s processor, %5.2f x cp' \
      "$choice" "$1" "$best_wall" "$best_cpu" "$ratio"
    if [[ -n $1 ]]; then
      printf ', %5.2f x ASCII' "$(awk -v a="$best_wall" -v b="${ascii_wall[$choice]}" 'BEGIN { print a / b }')"
    else
      ascii_wall[$choice]=$best_wall
    fi
    printf '\n'
  done
}
choices ""
if ((utf8)); then
  generate --utf8
  printf 'UTF-8 twin: %d bytes\n' "$bytes"
  choices " (UTF-8)"
fi
exit $status
