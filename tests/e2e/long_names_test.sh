#!/usr/bin/env bash
# Long GEDCOM file names end to end: the file selection lists them under
# their aliases, typing an alias selects the long file, and option 3 names
# its copy from the alias and leaves the long file as it was.
set -uo pipefail
kestro=$(realpath "${1:?usage: long_names_test.sh path/to/kestro}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf '0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n' >"Smith Family Tree 2026.ged"
printf '0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Bo /Smith/\r\n0 TRLR\r\n' >smith.ged
cp "Smith Family Tree 2026.ged" before.txt
printf '\r3C:\rC:\rsmithf~1\r1' | "$kestro" >out 2>err
status=$?
[[ $status == 0 ]] || fail "status $status: $(cat err)"
grep -qx 'SMITH   .GED      SMITHF~1.GED' out || fail "listing: $(grep -A2 'DATA FILES' out | tail -1)"
grep -q 'make to C:SMITHF~1.GED' out || fail "the alias is not the selected file"
grep -q '1 NAME ANN /LEE/' MSMITHF~.GED 2>/dev/null || fail "no copy MSMITHF~.GED of the long file"
cmp -s before.txt "Smith Family Tree 2026.ged" || fail "the long file was changed"

if [[ $failures -ne 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "long names: all passed"
