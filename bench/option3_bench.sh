#!/usr/bin/env bash
# Option 3 on a large generated GEDCOM file, beside `cp` of the same file.
# Runs the whole kestro process in script mode for each of the three choices
# and prints each one's time as a ratio to the time of `cp` (wall time, the
# median of interleaved runs, each run removing its copy), and to the time of
# `cp` followed by `sync` of the copy: KESTRO forces each copy to the disk
# before it takes its name, so that a crash never leaves half a copy, and
# that flush is the same work `sync` does.
#
#   bench/option3_bench.sh [size-in-MB] [--utf8] [--kestro path/to/kestro]
#
# With --utf8 each choice also runs on the file's UTF-8 twin (one name and
# one place in ten with accented letters, see make_gedcom.py), its time
# given as a ratio to the ASCII file's too.
# Default size: 300 MB. Without a kestro path it builds one in build-bench/
# (Release). KESTRO_BENCH_RUNS sets the runs of each command (default 5). The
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

# Timing: rounds of interleaved runs (cp and each choice, in turn), so that
# a slow spell of the shared machine falls on all of them alike; each command
# counts the median wall time of its runs, with the processor time (user +
# system) of that run beside it. The copy is removed inside each timed run:
# the machine slows writes once about a gigabyte waits to be flushed, so a
# command that left its copy behind would make the next one pay for it.
runs=${KESTRO_BENCH_RUNS:-5}
# timed NAME COMMAND...: one run, its "wall cpu" appended to the file NAME.
timed() {
  local name=$1 times
  shift
  times=$({ TIMEFORMAT='%3R %3U %3S'; time { "$@" >/dev/null 2>&1; local s=$?
    rm -f "$work/COPY.GED" "$work/MBIG.GED" "$work/KESTRO.CFN"; (exit $s); }; } 2>&1) || return 1
  awk '{ print $1, $2 + $3 }' <<<"$times" >>"$work/$name.times"
}
# median NAME: "wall cpu" of the run with the median wall time.
median() {
  sort -n "$work/$1.times" | awk '{ line[NR] = $0 } END { print line[int((NR + 1) / 2)] }'
}

copy_file() { cp "$work/GED/BIG.GED" "$work/COPY.GED"; }
copy_and_sync() { cp "$work/GED/BIG.GED" "$work/COPY.GED" && sync "$work/COPY.GED"; }

# Keys: the banner, option 3, the two directory questions (no KESTRO.CFN
# yet, so they are asked), the file name, then the choice (choice 2 answers
# the capitalisation question with Enter). The copy is checked once, outside
# the timing.
option3() {
  local keys=$'\r3C:\\GED\\\rC:\\\rBIG\r'"$1"
  [[ $1 == 2 ]] && keys+=$'\r'
  (cd "$work" && printf '%s' "$keys" | "$kestro")
}

status=0
declare -A ascii_wall
# choices LABEL: rounds of cp and each choice on the file now generated; the
# UTF-8 twin's times also as a ratio to the ASCII file's.
choices() {
  local tag=$1 choice round
  rm -f "$work"/*.times
  for choice in 1 2 3; do
    rm -f "$work/MBIG.GED" "$work/KESTRO.CFN"
    if ! option3 "$choice" >/dev/null 2>&1 || [[ ! -f "$work/MBIG.GED" ]]; then
      echo "choice $choice: kestro failed" >&2
      status=1
      return
    fi
  done
  rm -f "$work/MBIG.GED" "$work/KESTRO.CFN"
  # Each round starts one further along cp, 1, 2, 3, so that no command
  # always runs right after the others' writes.
  local commands=(cp cpsync 1 2 3) step command
  for ((round = 0; round < runs; round++)); do
    for ((step = 0; step < 5; step++)); do
      command=${commands[$(((round + step) % 5))]}
      if [[ $command == cp ]]; then
        timed cp copy_file
      elif [[ $command == cpsync ]]; then
        timed cpsync copy_and_sync
      else
        timed "choice$command" option3 "$command"
      fi
    done
  done
  read -r cp_wall cp_cpu < <(median cp)
  read -r sync_wall sync_cpu < <(median cpsync)
  printf 'file: %d bytes%s, median of %d interleaved runs\n' "$bytes" "$tag" "$runs"
  printf 'cp:       %6.3f s wall, %6.3f s processor\n' "$cp_wall" "$cp_cpu"
  printf 'cp+sync:  %6.3f s wall, %6.3f s processor\n' "$sync_wall" "$sync_cpu"
  for choice in 1 2 3; do
    read -r wall cpu < <(median "choice$choice")
    printf 'choice %d%s: %6.3f s wall, %6.3f s processor, %5.2f x cp, %5.2f x cp+sync' \
      "$choice" "$tag" "$wall" "$cpu" "$(awk -v a="$wall" -v b="$cp_wall" 'BEGIN { print a / b }')" \
      "$(awk -v a="$wall" -v b="$sync_wall" 'BEGIN { print a / b }')"
    if [[ -n $tag ]]; then
      printf ', %5.2f x ASCII' "$(awk -v a="$wall" -v b="${ascii_wall[$choice]}" 'BEGIN { print a / b }')"
    else
      ascii_wall[$choice]=$wall
    fi
    printf '\n'
  done
}
choices ""
if ((utf8)); then
  generate --utf8
  choices " (UTF-8)"
fi
exit $status
