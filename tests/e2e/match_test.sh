#!/usr/bin/env bash
# kestro --match: the report of a small folder of Tafels byte for byte (UTF-8,
# LF), the same report however the files are named, a FIFO that cannot be
# read, the exit statuses; and on the corpus, PRES against PRES2020 lists
# the surnames both hold.
# Usage: match_test.sh /path/to/kestro
set -uo pipefail
kestro=$(realpath "${1:?usage: match_test.sh path/to/kestro}")
here=$(cd "$(dirname "$0")" && pwd)
corpus=${KESTRO_CORPUS:-$here/../../../shared/corpus}
work=$(mktemp -d /tmp/kestro-e2e-match.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp -r "$here/match/tafels" "$work/tafels"
golden=$here/match/report.txt
cd "$work"

# ---- The report of the folder, byte for byte ----
(cd tafels && "$kestro" --match MINE.TT </dev/null >../out 2>../err)
status=$?
[[ $status == 0 ]] || fail "folder of MINE.TT: status $status, not 0"
[[ ! -s err ]] || fail "folder of MINE.TT: wrote to stderr: $(cat err)"
cmp -s out "$golden" || { fail "report differs from $golden"; diff out "$golden" | head -20; }
! grep -q $'\r' out || fail "the report holds a CR"

# The same report when the folder is named, twice, with files in it named
# again and through a link: each file is read once, yours never.
ln -s tafels/OTHER1.TT link.tt
"$kestro" --match tafels/MINE.TT tafels/ tafels/OTHER1.TT "$work/tafels" link.tt tafels/MINE.TT \
  </dev/null >out2 2>err
cmp -s out2 "$golden" || { fail "named again: report differs"; diff out2 "$golden" | head -20; }

# A FIFO is no Tafel: a deviation, and no wait.
mkfifo PIPE.TT
timeout 10 "$kestro" --match tafels/MINE.TT tafels/other2.tt PIPE.TT </dev/null >out3 2>err
status=$?
[[ $status == 0 ]] || fail "FIFO: status $status, not 0"
tail -2 out3 | diff - <(printf 'Deviations in PIPE.TT: 1\n  cannot be read\n') >/dev/null ||
  fail "FIFO: no 'cannot be read': $(tail -3 out3)"
grep -qx 'Read 1 Tafel with 2 surname lines in 1 file: 2 matches in 1 Tafel' out3 ||
  fail "FIFO: totals: $(grep '^Read' out3)"

# ---- Exit statuses: 2 for your Tafel unreadable, 64 for a wrong command line ----
while IFS='|' read -r want_status want_err args; do
  eval "set -- $args"
  "$kestro" "$@" </dev/null >out 2>err
  status=$?
  [[ $status == "$want_status" ]] || fail "kestro $args: status $status, not $want_status"
  [[ ! -s out ]] || fail "kestro $args: wrote to stdout: $(head -3 out)"
  grep -qx -- "$want_err" err || fail "kestro $args: stderr is not '$want_err': $(cat err)"
done <<'ROWS'
2|kestro: MISSING.TT cannot be read (.*)|--match MISSING.TT tafels
2|kestro: PIPE.TT cannot be read (.*)|--match PIPE.TT tafels
2|kestro: tafels cannot be read (.*)|--match tafels
64|kestro: --match needs your Tiny Tafel .*|--match
64|kestro: 'NOWHERE' does not exist .*|--match tafels/MINE.TT NOWHERE
64|kestro: --match once only .*|--match tafels/MINE.TT --match tafels/OTHER1.TT
ROWS

# --help tells of --match, with an example.
"$kestro" --help | grep -q -- '--match MINE.TT \[FILE-OR-FOLDER\]' || fail "--help lacks --match"
"$kestro" --help | grep -q -- 'kestro --match SMITH.TT' || fail "--help lacks the example"

# ---- Option 6 of the main menu, in script mode ----
# KESTRO.CFN names C: twice; the keys: banner, 6, Y at the directories, your
# Tafel, Enter for the output drive, a key for each of the three pages, 0.
cp -r "$here/match/tafels" menu
python3 -c "import sys; sys.stdout.buffer.write(b''.join(t.ljust(72).encode() for t in ('C:', 'C:', ' 14, 0, 1')))" \
  >menu/KESTRO.CFN
(cd menu && printf ' 6YMINE\r\r   0' | "$kestro" >frames 2>err)
status=$?
[[ $status == 0 ]] || fail "menu: status $status, not 0: $(cat menu/err)"
cmp -s menu/MINE.MAT "$here/match/MINE.MAT" || fail "menu: MINE.MAT differs from the golden one"
grep -q '^         6 MATCH Tiny Tafels$' menu/frames || fail "menu: no item 6"
grep -q '^         SELECT 1 2 3 4 5 6 or 0 ▬$' menu/frames || fail "menu: no prompt with 6"
grep -q '^SELECT YOUR TINY TAFEL (xxxxxxxx.TT):' menu/frames || fail "menu: no Tafel prompt"
grep -q '^LONGNA~1.TT  ' menu/frames || fail "menu: long name not listed by its alias"
[[ $(grep -c "^Press any key to continue...$" menu/frames) == 4 ]] || fail "menu: not the banner and three pages"
[[ $(grep -c 'KESTRO  MENU' menu/frames) == 2 ]] || fail "menu: not back at the menu"

# Without KESTRO.CFN the directories are asked for: a folder that holds
# Tiny Tafels and no GEDCOM file is a fine answer for option 6.
cp -r "$here/match/tafels" menu2
(cd menu2 && printf ' 6C:\rC:\rMINE\r\r   0' | "$kestro" >frames 2>err)
status=$?
[[ $status == 0 ]] || fail "menu, no KESTRO.CFN: status $status, not 0: $(cat menu2/err)"
! grep -q 'No GEDCOM file' menu2/frames || fail "menu, no KESTRO.CFN: a GEDCOM file asked for"
cmp -s menu2/MINE.MAT "$here/match/MINE.MAT" || fail "menu, no KESTRO.CFN: MINE.MAT differs"

# ---- The corpus: PRES against PRES2020 ----
if [[ -f $corpus/PRES.GED && -f $corpus/PRES2020.GED ]]; then
  mkdir corpus
  cp "$corpus/PRES.GED" "$corpus/PRES2020.GED" corpus/
  for name in PRES PRES2020; do
    (cd corpus && python3 "$here/kestro_driver.py" "$kestro" "$name" >/dev/null 2>&1)
  done
  "$kestro" --match corpus/PRES.TT corpus/PRES2020.TT >pres 2>err
  status=$?
  [[ $status == 0 ]] || fail "corpus: status $status"
  # Every listed pair of the same surname (score 4 or more without a place)
  # holds one surname on both lines; most pairs are such.
  python3 - pres <<'PY' || fail "corpus: PRES against PRES2020"
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
def surname(line):
    rest = re.sub(r" \d+$", "", line[15:].rstrip())
    return re.split(r"[\\/]", rest)[0].strip().upper()
pairs = []
for i, line in enumerate(lines):
    if line == "Best matches:":
        break
    if re.match(r"^[ \d]\d  ", line):
        pairs.append((line[4:], lines[i + 1][4:]))
same = sum(1 for mine, theirs in pairs if surname(mine) == surname(theirs))
print("corpus: %d matches, %d of the same surname" % (len(pairs), same))
names = {surname(m) for m, t in pairs if surname(m) == surname(t)}
ok = len(pairs) >= 300 and same >= 0.9 * len(pairs)
ok = ok and {"WASHINGTON", "LINCOLN", "ADAMS", "JEFFERSON"} <= names
sys.exit(0 if ok else 1)
PY
else
  echo "SKIP: corpus files PRES.GED and PRES2020.GED not found in $corpus"
fi

((failures == 0)) && echo "match: all passed"
((failures == 0))
