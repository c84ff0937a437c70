#!/usr/bin/env bash
# Options 1 and 2 in script mode: G starts VANTERO.EXE from the start folder
# in place of KESTRO; without it the platform's report (53, status 2); any
# other key returns to the menu.
set -uo pipefail
kestro=${1:?usage: converter_test.sh path/to/kestro}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A converter that leaves a mark with its arguments and working folder.
make_converter() {
  printf '#!/bin/sh\necho "ran with $# arguments in $(pwd)" > converter.mark\nexit 7\n' > "$1"
  chmod +x "$1"
}

# G and g start the converter, found whatever the case of its name; it
# replaces KESTRO, whose farewell never appears, and its status is the
# process's.
for case in "VANTERO.EXE:G" "vantero.exe:g"; do
  name=${case%%:*}
  key=${case##*:}
  rm -f VANTERO.EXE vantero.exe converter.mark
  make_converter "$name"
  printf ' 1%s' "$key" | "$kestro" >out 2>err
  status=$?
  [ "$status" -eq 7 ] || fail "$name/$key: status $status, not the converter's 7"
  [ -f converter.mark ] || fail "$name/$key: the converter did not run"
  grep -q "ran with 0 arguments in $work" converter.mark 2>/dev/null ||
    fail "$name/$key: converter mark: $(cat converter.mark 2>/dev/null)"
  ! grep -q 'Thank you for using KESTRO' out || fail "$name/$key: KESTRO's farewell appeared"
  grep -q 'you may access it  by entering <G> at this prompt.' out || fail "$name/$key: no notice"
done
rm -f VANTERO.EXE vantero.exe converter.mark

# Option 2 with no converter: the platform's report with 53 and status 2.
printf ' 2G' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 2 ] || fail "missing converter: status $status, not 2"
grep -q '53' err || fail "missing converter: stderr lacks 53: $(cat err)"
! grep -q 'RUN-TIME ERROR' out || fail "missing converter: KESTRO's error screen appeared"

# A converter that may not be run is the platform's report too.
printf 'not a program' > VANTERO.EXE
chmod -x VANTERO.EXE
printf ' 1g' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 2 ] || fail "converter without rights: status $status, not 2"
[ -s err ] || fail "converter without rights: nothing on stderr"
rm -f VANTERO.EXE

# N, Enter and Esc return to the menu without starting anything; 0 ends.
printf ' 1N1\r2\x1b0' | "$kestro" >out 2>err
status=$?
[ "$status" -eq 0 ] || fail "N/Enter/Esc then 0: status $status"
[ "$(grep -c 'KESTRO  MENU' out)" -eq 4 ] || fail "N/Enter/Esc: menu shown $(grep -c 'KESTRO  MENU' out) times, not 4"
grep -q 'Thank you for using KESTRO' out || fail "N/Enter/Esc then 0: no farewell"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "converter: all passed"
