#!/usr/bin/env bash
# Options 3, 4 and 5 in script mode up to the file selection: KESTRO.CFN
# written on a first run and confirmed on the next, the listing, typing slips
# asked again, and the colours that option 5 stores.
set -uo pipefail
kestro=${1:?usage: configuration_test.sh path/to/kestro}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# record TEXT: one 72-byte record of KESTRO.CFN.
record() { printf '%-72s' "$1"; }
frame() { awk -v want="$1" 'BEGIN { n = 1 } $0 == "\f" { n++; next } n == want' "$2"; }
frames() { grep -c $'^\f$' "$1"; }

mkdir GED OUT
printf '0 HEAD\r\n0 TRLR\r\n' > GED/smith.ged
printf '0 HEAD\r\n0 TRLR\r\n' > GED/JONES.GED

# First run: the two questions (lower case answers), then the listing, then
# Enter alone ends the program normally.
printf ' 3c:\\ged\\\rc:\\out\\\r\r' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 0 ] || fail "first run: status $status"
{ record 'C:\GED\'; record 'C:\OUT\'; record ' 14, 0, 1'; } > expected.cfn
cmp -s KESTRO.CFN expected.cfn || fail "first run: KESTRO.CFN differs: $(od -c KESTRO.CFN | head -5)"
grep -q '^Which DRIVE/PATH will contain the xxxxxxxx.GED data files?$' out ||
  fail "first run: no GEDCOM-directory question"
grep -q '^JONES   .GED      SMITH   .GED$' out || fail "first run: listing row missing"
grep -q '^ [0-9]* Bytes free$' out || fail "first run: no free bytes"
grep -q 'Thank you for using KESTRO' out || fail "first run: no farewell"

# Next run: the confirmation shows the stored directories; Enter accepts.
printf ' 4\r\r' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 0 ] || fail "second run: status $status"
confirmation=$(frame 3 out)
echo "$confirmation" | sed -n 10p | grep -qx 'Your gedcom (xxxxxxxx.GED) file is located in C:\\GED\\' ||
  fail "second run: row 10: $(echo "$confirmation" | sed -n 10p)"
echo "$confirmation" | sed -n 11p | grep -qx 'Your outputs will be saved to C:\\OUT\\' ||
  fail "second run: row 11"
frame 4 out | head -1 | grep -qx 'DATA FILES AVAILABLE IN DEFAULT DRIVE:' || fail "second run: no selection"
cmp -s KESTRO.CFN expected.cfn || fail "second run changed KESTRO.CFN"

# Typing slips: a beep, one line saying what was wrong, the same question
# again; nothing of them in KESTRO.CFN, and never the error screen. Each row:
# the GEDCOM folder in KESTRO.CFN | the keys | the line | the question.
mkdir EMPTY
while IFS='|' read -r folder keys line question; do
  cfn_out() { record "$folder"; record 'C:\OUT\'; record ' 14, 0, 1'; }
  cfn_out > KESTRO.CFN
  printf ' %b' "$keys" | "$kestro" >out 2>err
  status=$?
  what="slip '$line'"
  [ "$status" -eq 3 ] || fail "$what: status $status (input should end at the question)"
  last=$(frames out)
  frame "$last" out | grep -qxF -- "$line" || fail "$what: line not shown: $(frame "$last" out | head -12)"
  frame "$last" out | grep -qF -- "$question" || fail "$what: not the same question again"
  grep -q 'RUN-TIME ERROR' out && fail "$what: the error screen"
  cmp -s KESTRO.CFN <(cfn_out) || fail "$what: KESTRO.CFN changed"
done <<'ROWS'
C:\OUT\|3y|No GEDCOM file in C:\OUT\|Which DRIVE/PATH will contain
C:\OUT\|4nd:\r|D: cannot be read|Which DRIVE/PATH will contain
C:\OUT\|3nc:\\empty\\\r|No GEDCOM file in C:\EMPTY\|Which DRIVE/PATH will contain
C:\OUT\|3nc:\\ged\\\rc:\\none\\\r|C:\NONE\ does not exist|To which DRIVE/PATH
C:\GED\|3ydemoo\r|DEMOO.GED is not in C:\GED\|SELECT GEDCOM (xxxxxxxx.GED) FILE TO CONVERT:
C:\OUT\|599,0,1\r|99 is no colour: foreground 0-31, background 0-15, border 0-15| e.g.  14 , 0 , 1   ?
ROWS

# Option 5 on a first run writes record 3 alone; option 3 then asks.
rm KESTRO.CFN
printf ' 514,1,12\r3c\rq\rq\r' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 0 ] || fail "option 5 then 3: status $status"
{ head -c 144 /dev/zero; record ' 14, 1, 12'; } > expected.cfn
cmp -s KESTRO.CFN expected.cfn || fail "option 5: KESTRO.CFN differs: $(od -c KESTRO.CFN | tail -5)"
[ "$(grep -c '^Which DRIVE/PATH will contain' out)" -ge 2 ] || fail "option 5 then 3: questions not asked twice"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "configuration: all passed"
