#!/usr/bin/env bash
# Option 3 on a GEDCOM file that ends without "0 TRLR": the error screen with
# code 62 and exit status 1, the copy an earlier run made kept byte for byte
# (no cut copy takes its place, nothing else is left), and the input
# untouched.
set -euo pipefail
kestro=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '0 HEAD\r\n0 @I1@ INDI\r\n1 NAME john /smith/\r\n0 @I2@ INDI\r\n' > SMITH.GED
cp SMITH.GED original.ged
printf '0 HEAD\r\n1 NOTE an earlier copy\r\n0 TRLR\r\n' > MSMITH.GED
cp MSMITH.GED earlier.ged

status=0
printf 'x3C:\rC:\rSMITH\r1\r\r' | "$kestro" > frames.txt 2>/dev/null || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
grep -q 'Error code is  62' frames.txt || { echo "no error 62 on screen"; exit 1; }
cmp -s SMITH.GED original.ged || { echo "input changed"; exit 1; }
cmp -s MSMITH.GED earlier.ged || { echo "the earlier copy changed:"; od -c MSMITH.GED | head; exit 1; }
[ "$(ls -A | LC_ALL=C sort | tr '\n' ' ')" = "KESTRO.CFN MSMITH.GED SMITH.GED earlier.ged frames.txt original.ged " ] ||
  { echo "files left: $(ls -A)"; exit 1; }
echo "copy without an end line: passed"
