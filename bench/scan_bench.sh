#!/usr/bin/env bash
# The surname collection on large generated GEDCOM files, beside `wc -l` on
# the same file. Runs the whole kestro process in script mode from the main
# menu (option 4, directories, file, header accepted, optional entries left
# empty) through the end of the first scan, and prints its time as a ratio to
# the time of `wc -l`: wall-clock time and CPU time (user + system), each the
# best of three runs.
#
#   bench/scan_bench.sh [individuals ...] [--utf8] [--kestro path/to/kestro]
#
# With --utf8 each size also runs on its UTF-8 twin (one name and one place
# in ten with accented letters, see make_gedcom.py), as a ratio to the ASCII
# file's time too.
# With --distinct each size also runs on its twin in which every individual
# bears a surname of its own (a new store entry per individual), as a ratio to
# the first file's time, with the peak memory of both.
# Default sizes: 100000 and 1000000 individuals. Without a kestro path it
# builds one in build-bench/ (Release). The generated files live in a
# temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
kestro=""
sizes=()
utf8=0
distinct=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kestro) kestro=$2; shift 2 ;;
    --utf8) utf8=1; shift ;;
    --distinct) distinct=1; shift ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000 1000000)

[[ -n "$kestro" ]] || kestro=$("$source_dir/bench/release_kestro.sh")
kestro=$(realpath "$kestro")

work=$(mktemp -d /tmp/kestro-scan-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# best_of_three STDIN COMMAND...: runs the command three times (in $work,
# input from STDIN, output to $work/out) and prints "wall-seconds cpu-seconds
# status peak-MiB", each time the least of the three (the peak memory the
# largest); the CPU time (user + system) is steadier on a busy machine.
best_of_three() {
  python3 - "$work" "$@" <<'PY'
import os, subprocess, sys, time
work, stdin, command = sys.argv[1], sys.argv[2], sys.argv[3:]
best_wall = best_cpu = None
peak = 0
for _ in range(3):
    for scratch in ("KESTRO.CFN", "TEMP.DBI", "TEMP.DBD"):
        if os.path.exists(os.path.join(work, scratch)):
            os.remove(os.path.join(work, scratch))
    with open(stdin, "rb") as keys, open(os.path.join(work, "out"), "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(command, cwd=work, stdin=keys, stdout=out,
                                stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
    cpu = usage.ru_utime + usage.ru_stime
    peak = max(peak, usage.ru_maxrss / 1024.0)
    best_wall = wall if best_wall is None else min(best_wall, wall)
    best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
print("%.4f %.4f %d %.1f" % (best_wall, best_cpu, os.waitstatus_to_exitcode(status), peak))
PY
}

# Banner, option 4, both directories C:, the file, Enter at the comment, at
# the confirmation and at the five optional entries; the input ends at the
# review that follows the scan (exit status 3).
printf '\r4C:\rC:\rBIG\r\r\r\r\r\r\r\r' >"$work/keys"

printf '%-12s %8s %9s %9s %7s %9s %9s %7s %8s\n' individuals MB "wc wall" "kestro" ratio \
  "wc cpu" "kestro" ratio "peak MiB"
for individuals in "${sizes[@]}"; do
  python3 "$source_dir/bench/make_gedcom.py" --individuals "$individuals" \
    --output "$work/BIG.GED" 2>/dev/null
  cat "$work/BIG.GED" >/dev/null  # both runs start from a warm page cache
  mb=$(echo "scale=1; $(stat -c %s "$work/BIG.GED") / 1000000" | bc -l)
  read -r wc_wall wc_cpu _ < <(best_of_three /dev/null wc -l "$work/BIG.GED")
  read -r kestro_wall kestro_cpu status kestro_peak < <(best_of_three "$work/keys" "$kestro")
  if [[ $status -ne 3 ]] || ! grep -q "SURNAMES from C:BIG.GED" "$work/out"; then
    echo "kestro did not reach the review (status $status)" >&2
    tail -30 "$work/out" >&2
    exit 1
  fi
  wall_ratio=$(echo "scale=1; $kestro_wall / $wc_wall" | bc -l)
  cpu_ratio=$(echo "scale=1; $kestro_cpu / $wc_cpu" | bc -l)
  printf '%-12s %8s %9.3f %9.3f %7s %9.3f %9.3f %7s %8s\n' "$individuals" "$mb" "$wc_wall" \
    "$kestro_wall" "$wall_ratio" "$wc_cpu" "$kestro_cpu" "$cpu_ratio" "$kestro_peak"
  if ((utf8)); then
    python3 "$source_dir/bench/make_gedcom.py" --individuals "$individuals" --utf8 \
      --output "$work/BIG.GED" 2>/dev/null
    cat "$work/BIG.GED" >/dev/null
    read -r utf8_wall utf8_cpu status _ < <(best_of_three "$work/keys" "$kestro")
    if [[ $status -ne 3 ]] || ! grep -q "SURNAMES from C:BIG.GED" "$work/out"; then
      echo "kestro did not reach the review on the UTF-8 twin (status $status)" >&2
      exit 1
    fi
    printf '%-12s %8s %9s %9.3f %7s %9s %9.3f %7s  UTF-8 twin: %.2f x ASCII wall, %.2f x cpu\n' \
      "" "" "" "$utf8_wall" "" "" "$utf8_cpu" "" \
      "$(echo "$utf8_wall / $kestro_wall" | bc -l)" "$(echo "$utf8_cpu / $kestro_cpu" | bc -l)"
  fi
  if ((distinct)); then
    python3 "$source_dir/bench/make_gedcom.py" --individuals "$individuals" --distinct \
      --output "$work/BIG.GED" 2>/dev/null
    cat "$work/BIG.GED" >/dev/null
    read -r all_wall all_cpu status all_peak < <(best_of_three "$work/keys" "$kestro")
    if [[ $status -ne 3 ]] || ! grep -q "SURNAMES from C:BIG.GED" "$work/out"; then
      echo "kestro did not reach the review on the distinct twin (status $status)" >&2
      exit 1
    fi
    printf '%-12s %8s %9s %9.3f %7s %9s %9.3f %7s %8s  all surnames distinct: %.2f x wall, %.2f x cpu\n' \
      "" "" "" "$all_wall" "" "" "$all_cpu" "" "$all_peak" \
      "$(echo "$all_wall / $kestro_wall" | bc -l)" "$(echo "$all_cpu / $kestro_cpu" | bc -l)"
  fi
done
