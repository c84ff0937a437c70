#!/usr/bin/env bash
# kestro --match on many generated Tafels, beside `cat` of the same files:
# a folder of 10,000 Tafels of 200 lines (about 100 MB, one file each)
# against your Tafel of 1,000 lines. Prints wall-clock time, CPU time and
# peak memory (maximum resident set) of each, the best of three runs, and
# the ratios; the aim is at most 2 s and 64 MiB for kestro.
#
#   bench/match_bench.sh [--tafels N] [--lines N] [--mine-lines N] [--kestro path/to/kestro]
#
# Without a kestro path it builds one in build-bench/ (Release). The
# generated files live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
kestro=""
tafels=10000
lines=200
mine_lines=1000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kestro) kestro=$2; shift 2 ;;
    --tafels) tafels=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --mine-lines) mine_lines=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 64 ;;
  esac
done
[[ -n "$kestro" ]] || kestro=$("$source_dir/bench/release_kestro.sh")
kestro=$(realpath "$kestro")

work=$(mktemp -d /tmp/kestro-match-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$source_dir/bench/make_tafels.py" --folder "$work/tafels" --tafels "$tafels" \
  --lines "$lines" --mine "$work/MINE.TT" --mine-lines "$mine_lines"
mb=$(du -sb "$work/tafels" | awk '{ printf "%.1f", $1 / 1000000 }')

# best_of_three COMMAND...: runs the command three times in $work (output to
# $work/out) and prints "wall-seconds cpu-seconds peak-MiB status", each the
# least of the three.
best_of_three() {
  python3 - "$work" "$@" <<'PY'
import os, subprocess, sys, time
work, command = sys.argv[1], sys.argv[2:]
best = None
for _ in range(3):
    with open(os.path.join(work, "out"), "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(command, cwd=work, stdin=subprocess.DEVNULL, stdout=out)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
    run = (wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024)
    best = run if best is None else tuple(min(a, b) for a, b in zip(best, run))
print("%.3f %.3f %.1f %d" % (best + (os.waitstatus_to_exitcode(status),)))
PY
}

cat "$work"/tafels/*.TT >/dev/null  # both start from a warm page cache
read -r cat_wall cat_cpu cat_mib _ < <(best_of_three sh -c 'cat tafels/*.TT')
read -r k_wall k_cpu k_mib status < <(best_of_three "$kestro" --match MINE.TT tafels)
if [[ $status -ne 0 ]]; then
  echo "kestro --match ended with status $status" >&2
  exit 1
fi
report=$(grep '^Read ' "$work/out")
printf '%s Tafels of %s lines (%s MB in %s files) against %s lines of yours\n' "$tafels" \
  "$lines" "$mb" "$tafels" "$mine_lines"
printf '%s; report %s lines\n' "$report" "$(wc -l <"$work/out")"
printf '%-8s %9s %9s %9s\n' "" "wall s" "cpu s" "peak MiB"
printf '%-8s %9s %9s %9s\n' cat "$cat_wall" "$cat_cpu" "$cat_mib"
printf '%-8s %9s %9s %9s\n' kestro "$k_wall" "$k_cpu" "$k_mib"
printf '%-8s %9.1f %9.1f\n' ratio "$(echo "$k_wall / $cat_wall" | bc -l)" \
  "$(echo "$k_cpu / $cat_cpu" | bc -l)"
