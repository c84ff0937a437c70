#!/usr/bin/env bash
# The estimate (control menu E) on large generated GEDCOM files, beside the
# scan of the same file. Runs the whole kestro process in script mode twice:
# once from the main menu through the first scan and the pages of the review
# to the control menu, once on through E and the estimate to the review
# after it.
# The estimate's time is the difference of the two, given as a ratio to the
# first run's time: wall-clock and CPU time (user + system), each the best of
# three runs; and the peak memory of the run with the estimate.
#
#   bench/estimate_bench.sh [individuals ...] [--kestro path/to/kestro]
#
# Default size: 1000000 individuals (a fifth of them without a dated birth
# or christening, so that thousands of rare surnames wait for E). Without a
# kestro path it builds one in build-bench/ (Release). The generated files
# live in a temporary folder removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
kestro=""
sizes=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --kestro) kestro=$2; shift 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[[ ${#sizes[@]} -gt 0 ]] || sizes=(1000000)

[[ -n "$kestro" ]] || kestro=$("$source_dir/bench/release_kestro.sh")
kestro=$(realpath "$kestro")

work=$(mktemp -d /tmp/kestro-estimate-bench.XXXXXX)
trap '[[ -n "${KEEP_WORK:-}" ]] || rm -rf "$work"' EXIT

# best_of_three MODE COMMAND...: runs the command three times in $work
# (output to $work/out) and prints "wall-seconds cpu-seconds status
# peak-MiB", each time the least of the three (the peak memory the largest).
# The keys: banner, option 4, both directories C:, the file, Enter at the
# comment, at the confirmation and at the five optional entries, then Enter
# through the pages of the review to the control menu; MODE "scan" ends the
# input there (exit status 3), MODE "estimate" answers E and ends the input
# at the review that follows the estimate.
best_of_three() {
  python3 - "$work" "$@" <<'PY'
import os, subprocess, sys, time
work, mode, command = sys.argv[1], sys.argv[2], sys.argv[3:]
best_wall = best_cpu = None
peak = 0
for _ in range(3):
    for scratch in ("KESTRO.CFN", "TEMP.DBI", "TEMP.DBD", "TEMP.DBE", "TEMP.DBL"):
        if os.path.exists(os.path.join(work, scratch)):
            os.remove(os.path.join(work, scratch))
    with open(os.path.join(work, "out"), "wb") as out:
        start = time.perf_counter()
        proc = subprocess.Popen(command, cwd=work, stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        proc.stdin.write(b"\r4C:\rC:\rBIG\r\r\r\r\r\r\r\r")
        proc.stdin.flush()
        frame, reviewing, estimated, done = [], False, False, False
        for line in proc.stdout:
            out.write(line)
            if line != b"\f\n":
                frame.append(line)
                continue
            text, frame = b"".join(frame), []
            if done:
                continue
            reviewing = reviewing or b"SURNAMES from" in text
            if not reviewing:
                continue  # the header dialogue: its keys are given
            if b"ENTER  R D I M S Q" in text and not estimated and mode == "estimate":
                proc.stdin.write(b"E")
                estimated = True
            elif b"ENTER  R D I M S Q" in text or estimated:
                proc.stdin.close()
                done = True
                continue
            else:
                proc.stdin.write(b"\r")
            proc.stdin.flush()
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
    cpu = usage.ru_utime + usage.ru_stime
    peak = max(peak, usage.ru_maxrss / 1024.0)
    best_wall = wall if best_wall is None else min(best_wall, wall)
    best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
print("%.4f %.4f %d %.1f" % (best_wall, best_cpu, os.waitstatus_to_exitcode(status), peak))
PY
}

printf '%-12s %8s %9s %9s %7s %9s %9s %7s %8s %10s\n' individuals MB "scan wall" "E wall" ratio \
  "scan cpu" "E cpu" ratio "peak MiB" "estimated"
for individuals in "${sizes[@]}"; do
  python3 "$source_dir/bench/make_gedcom.py" --individuals "$individuals" \
    --output "$work/BIG.GED" 2>/dev/null
  cat "$work/BIG.GED" >/dev/null  # every run starts from a warm page cache
  mb=$(echo "scale=1; $(stat -c %s "$work/BIG.GED") / 1000000" | bc -l)
  read -r scan_wall scan_cpu status _ < <(best_of_three scan "$kestro")
  if [[ $status -ne 3 ]] || ! grep -q "SURNAMES from C:BIG.GED" "$work/out"; then
    echo "kestro did not reach the review (status $status)" >&2
    exit 1
  fi
  read -r all_wall all_cpu status peak < <(best_of_three estimate "$kestro")
  # The review after the estimate counts the surnames it marked (on a status
  # line that may run on to the next row).
  estimated=$(tr -d '\n' <"$work/out" | grep -ao '([0-9]* estimated)' | tail -1 | tr -dc 0-9 || true)
  if [[ $status -ne 3 ]] || [[ -z "$estimated" ]]; then
    echo "kestro did not reach the review after the estimate (status $status)" >&2
    tail -30 "$work/out" >&2
    exit 1
  fi
  e_wall=$(echo "$all_wall - $scan_wall" | bc -l)
  e_cpu=$(echo "$all_cpu - $scan_cpu" | bc -l)
  printf '%-12s %8s %9.3f %9.3f %7.2f %9.3f %9.3f %7.2f %8s %10s\n' "$individuals" "$mb" \
    "$scan_wall" "$e_wall" "$(echo "$e_wall / $scan_wall" | bc -l)" "$scan_cpu" "$e_cpu" \
    "$(echo "$e_cpu / $scan_cpu" | bc -l)" "$peak" "$estimated"
done
