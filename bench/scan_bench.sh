#!/usr/bin/env bash
# The surname collection on large generated GEDCOM files, beside `wc -l` on
# the same file. Runs the whole kestro process in script mode from the main
# menu (option 4, directories, file, header accepted, optional entries left
# empty) through the end of the first scan, and prints its time as a ratio to
# the time of `wc -l`.
#
#   bench/scan_bench.sh [individuals ...] [--kestro path/to/kestro]
#
# Default sizes: 100000 and 1000000 individuals. Without a kestro path it
# builds one in build-bench/ (Release). The generated files live in a
# temporary folder removed at the end.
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
[[ ${#sizes[@]} -gt 0 ]] || sizes=(100000 1000000)

if [[ -z "$kestro" ]]; then
  cmake -S "$source_dir" -B "$source_dir/build-bench" -DCMAKE_BUILD_TYPE=Release \
    -DKESTRO_BENCH=OFF >/dev/null
  cmake --build "$source_dir/build-bench" -j2 --target kestro >/dev/null
  kestro="$source_dir/build-bench/kestro"
fi
kestro=$(realpath "$kestro")

work=$(mktemp -d /tmp/kestro-scan-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
# The best of three runs of a command, in seconds.
best_of_three() {
  local best="" start end took
  for _ in 1 2 3; do
    start=$(now)
    "$@"
    end=$(now)
    took=$(echo "$end - $start" | bc -l)
    if [[ -z "$best" ]] || (( $(echo "$took < $best" | bc -l) )); then best=$took; fi
  done
  echo "$best"
}

# Banner, option 4, both directories C:, the file, Enter at the comment, at
# the confirmation and at the five optional entries; the input ends at the
# review that follows the scan (exit status 3).
run_kestro() {
  rm -f "$work/KESTRO.CFN" "$work/TEMP.DBI" "$work/TEMP.DBD"
  local status=0
  printf '\r4C:\rC:\rBIG\r\r\r\r\r\r\r\r' | (cd "$work" && "$kestro" >"$work/frames.txt" 2>/dev/null) ||
    status=$?
  if [[ $status -ne 3 ]] || ! grep -q "SURNAMES from C:BIG.GED" "$work/frames.txt"; then
    echo "kestro did not reach the review (status $status)" >&2
    tail -30 "$work/frames.txt" >&2
    exit 1
  fi
}
count_lines() { wc -l "$work/BIG.GED" >/dev/null; }

printf '%-12s %10s %10s %10s %8s\n' individuals MB "wc -l s" "kestro s" ratio
for individuals in "${sizes[@]}"; do
  python3 "$source_dir/bench/make_gedcom.py" --individuals "$individuals" \
    --output "$work/BIG.GED" 2>/dev/null
  cat "$work/BIG.GED" >/dev/null  # both runs start from a warm page cache
  mb=$(echo "scale=1; $(stat -c %s "$work/BIG.GED") / 1000000" | bc -l)
  wc_time=$(best_of_three count_lines)
  kestro_time=$(best_of_three run_kestro)
  ratio=$(echo "scale=1; $kestro_time / $wc_time" | bc -l)
  printf '%-12s %10s %10.3f %10.3f %8s\n' "$individuals" "$mb" "$wc_time" "$kestro_time" "$ratio"
done
