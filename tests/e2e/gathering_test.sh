#!/usr/bin/env bash
# Option 4 on every file of the corpus of real GEDCOM files, from the main
# menu through the submitter header to the end of the first scan: each file
# is refused with the help text, ends in a run-time error, or reaches the
# review with its surnames; none crashes or draws a sanitizer report. Then a
# generated file whose counts are known, read with each kind of line ending.
set -uo pipefail
kestro=$(realpath "${1:?usage: gathering_test.sh path/to/kestro}")
corpus=${KESTRO_CORPUS:?KESTRO_CORPUS names the corpus folder}
source_dir=${KESTRO_SOURCE_DIR:?KESTRO_SOURCE_DIR names the source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The corpus: what KESTRO makes of each file. Every one names a submitter
# (in its header, or in a record wherever it stands) and reaches the review.
# The review's status line stands on the first row, long surnames or not.
# GRAMPS1 puts "2 TYPE" between each birth and its date, which the event
# reading passes over.
declare -A expected=(
  [ANSEL]="review: 0  SURNAMES from C:ANSEL.GED which contains  35  Individuals"
  [BOURBON]="review: 36  SURNAMES from C:BOURBON.GED which contains  256  Individuals"
  [BURZYN]="review: 507  SURNAMES from C:BURZYN.GED which contains  4148  Individuals"
  [FTW1999]="review: 1  SURNAMES from C:FTW1999.GED which contains  64  Individuals"
  [GRAMPS1]="review: 15  SURNAMES from C:GRAMPS1.GED which contains  42  Individuals"
  [GRAMPS2]="review: 1  SURNAMES from C:GRAMPS2.GED which contains  61  Individuals"
  [PRES]="review: 371  SURNAMES from C:PRES.GED which contains  2145  Individuals"
  [PRES2020]="review: 467  SURNAMES from C:PRES2020.GED which contains  2322  Individuals"
  [QUEEN]="review: 672  SURNAMES from C:QUEEN.GED which contains  4671  Individuals"
  [ROYAL92]="review: 223  SURNAMES from C:ROYAL92.GED which contains  3010  Individuals"
  [TORTURE1]="review: 7  SURNAMES from C:TORTURE1.GED which contains  15  Individuals"
  [TORTURE2]="review: 7  SURNAMES from C:TORTURE2.GED which contains  15  Individuals"
  [YUAN]="review: 41  SURNAMES from C:YUAN.GED which contains  75  Individuals"
)
# A clone without the corpus beside it runs only the generated files below.
compgen -G "$corpus/*.GED" >/dev/null || echo "SKIP: no corpus in $corpus"
for file in "$corpus"/*.GED; do
  [[ -f $file ]] || continue
  name=$(basename "$file" .GED)
  folder="$work/$name"
  mkdir -p "$folder"
  cp "$file" "$folder/"
  # Answers each frame as it comes: option 4, C: for both directories, the
  # file name, then Enter at every prompt; the input ends at the review.
  (
    cd "$folder"
    python3 - "$kestro" "$name" <<'PY' >result 2>stderr
import subprocess, sys
kestro, name = sys.argv[1:3]
proc = subprocess.Popen([kestro], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                        stderr=subprocess.PIPE)
frame, frames, outcome = [], 0, ""
def answer(keys):
    try:
        proc.stdin.write(keys.encode("latin-1"))
        proc.stdin.flush()
    except BrokenPipeError:
        pass
for raw in proc.stdout:
    line = raw.decode("utf-8", "replace").rstrip("\n")
    if line != "\f":
        frame.append(line)
        continue
    frames += 1
    rows = [row for row in frame if row.strip()]
    last = rows[-1] if rows else ""
    text = "\n".join(frame)
    open("last", "w").write(text)
    frame = []
    if "you want to delete" in text:
        status = text.split("\n")[0]
        status = status if "SURNAMES from" in status else ""
        outcome = "review: " + status.strip() if status else "review"
        break
    if "This gedcom file does not contain SUBMitter's data!" in text:
        outcome = "help"
    if frames > 80:
        outcome = "too many prompts"
        break
    if "SELECT 1 2 3 4 5 6 or 0" in last:
        answer("4")
    elif last.startswith("?") and "DRIVE/PATH" in text:
        answer("C:\r")
    elif "FILE TO CONVERT:" in last:
        answer(name + "\r")
    else:
        answer("\r")
try:
    proc.stdin.close()
except BrokenPipeError:
    pass
proc.stdout.read()
status = proc.wait()
sys.stderr.write(proc.stderr.read().decode("utf-8", "replace"))
if not outcome:
    last = open("last").read()
    code = [row for row in last.split("\n") if "ERROR" in row.upper()]
    outcome = "status %d%s" % (status, (": " + code[0].strip()) if code else "")
print(outcome)
print("exit", status)
PY
  )
  result=$(head -1 "$folder/result")
  status=$(sed -n 2p "$folder/result")
  if grep -q -E "Sanitizer|runtime error" "$folder/stderr"; then
    fail "$name: sanitizer report: $(grep -m1 -E 'Sanitizer|runtime error' "$folder/stderr")"
  fi
  case "$result" in
    review* | help | status\ 1*) ;;
    *) fail "$name: unexpected outcome: $result ($status)" ;;
  esac
  want=${expected[$name]:-}
  if [[ -n "$want" && "$result" != "$want" ]]; then
    fail "$name: expected $want, got $result"
  fi
  echo "$name: $result ($status)"
done

# A generated file: every surname and individual counted, with CR LF, LF and
# CR line endings alike.
for ending in crlf lf cr; do
  folder="$work/gen-$ending"
  mkdir -p "$folder"
  python3 "$source_dir/bench/make_gedcom.py" --individuals 3000 --ending "$ending" \
    --output "$folder/GEN.GED" 2>/dev/null
  printf '\r4C:\rC:\rGEN\r\r\r\r\r\r\r\r' | (cd "$folder" && "$kestro" >out 2>err)
  status=$?
  [[ $status -eq 3 ]] || fail "generated $ending: status $status"
  grep -q "SURNAMES from C:GEN.GED which contains  3000  Individuals" "$folder/out" ||
    fail "generated $ending: $(grep -m1 'SURNAMES from' "$folder/out")"
done
# The three endings give the same review.
cmp -s <(grep 'SURNAMES from' "$work/gen-crlf/out") <(grep 'SURNAMES from' "$work/gen-cr/out") ||
  fail "CR and CR LF files differ"
cmp -s <(grep 'SURNAMES from' "$work/gen-crlf/out") <(grep 'SURNAMES from' "$work/gen-lf/out") ||
  fail "LF and CR LF files differ"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "gathering: all passed"
