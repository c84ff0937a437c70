#!/usr/bin/env bash
# Option 3 on a large generated GEDCOM file, beside `cp` of the same file.
# Runs the whole kestro process in script mode for each of the three choices
# and prints each one's time as a ratio to the time of `cp`.
#
#   bench/option3_bench.sh [size-in-MB] [path/to/kestro]
#
# Without a kestro path it builds one in build-bench/ (Release). The
# generated file and the copies live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
size_mb=${1:-300}
kestro=${2:-}

if [[ -z "$kestro" ]]; then
  cmake -S "$source_dir" -B "$source_dir/build-bench" -DCMAKE_BUILD_TYPE=Release \
    -DKESTRO_BENCH=OFF >/dev/null
  cmake --build "$source_dir/build-bench" -j2 --target kestro >/dev/null
  kestro="$source_dir/build-bench/kestro"
fi
kestro=$(realpath "$kestro")

work=$(mktemp -d /tmp/kestro-option3-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/GED"

# The GEDCOM file: bench/make_gedcom.py when the project has it, otherwise a
# small generator of our own with name, date and place lines in every record.
if [[ -f "$source_dir/bench/make_gedcom.py" ]]; then
  python3 "$source_dir/bench/make_gedcom.py" --size-mb "$size_mb" --output "$work/GED/BIG.GED"
else
  python3 - "$size_mb" "$work/GED/BIG.GED" <<'PY'
import random, sys
size = int(sys.argv[1]) * 1000 * 1000
random.seed(7)
given = ["JOHN", "mary", "Ann", "WILLIAM HENRY", "elizabeth jane", "Thomas", "SARAH ANN MARIE"]
surnames = ["SMITH", "mcdonald", "O'Brien", "van buren", "Jones", "DELONG", "Miller"]
places = ["Philadelphia,Philadelphia,Pennsylvania,United States", "Springfield,Sangamon,Illinois",
          "Boston,Suffolk,Mass.", "Toronto,York,Ontario,Canada", "Salem,Essex,MA.", "Dover,Kent,Del.",
          "Paris,France"]
# A block of varied records, written again and again with fresh numbers.
records = []
for i in range(2000):
    g, s, p = random.choice(given), random.choice(surnames), random.choice(places)
    records.append("0 @I%%d@ INDI\r\n1 NAME %s /%s/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE %d JAN %d\r\n"
                   "2 PLAC %s\r\n1 DEAT\r\n2 DATE 1900\r\n2 PLAC %s\r\n1 FAMS @F%%d@\r\n"
                   % (g, s, random.randint(1, 28), random.randint(1600, 1990), p,
                      random.choice(places)))
with open(sys.argv[2], "w", newline="") as out:
    out.write("0 HEAD\r\n1 SOUR BENCH\r\n1 CHAR ASCII\r\n0 @S1@ SUBM\r\n1 NAME Bench /Maker/\r\n")
    written, n = 0, 0
    while written < size:
        chunk = []
        for r in records:
            n += 1
            chunk.append(r % (n, n))
        text = "".join(chunk)
        out.write(text)
        written += len(text)
    out.write("0 TRLR\r\n")
PY
fi

bytes=$(stat -c %s "$work/GED/BIG.GED")
# Warm the page cache so that every run reads from memory alike.
cat "$work/GED/BIG.GED" >/dev/null

# Each command runs `runs` times; the shortest wall time counts (the machine
# is shared, so the longer runs hold waits for other work), with the
# processor time (user + system) of that run beside it.
runs=${KESTRO_BENCH_RUNS:-3}
best_wall=0
best_cpu=0
measure() {
  local times wall cpu
  best_wall=0
  for ((i = 0; i < runs; i++)); do
    times=$({ TIMEFORMAT='%R %U %S'; time "$@" >/dev/null 2>&1; } 2>&1) || return 1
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
printf 'cp:       %6.2f s wall, %6.2f s processor\n' "$cp_wall" "$cp_cpu"

# Keys: the banner, option 3, the two directory questions (no KESTRO.CFN
# yet, so they are asked), the file name, then the choice (choice 2 answers
# the capitalisation question with Enter).
option3() {
  rm -f "$work/KESTRO.CFN" "$work/MBIG.GED"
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
  printf 'choice %d: %6.2f s wall, %6.2f s processor, %5.2f x cp\n' \
    "$choice" "$best_wall" "$best_cpu" "$ratio"
done
exit $status
