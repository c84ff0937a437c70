#!/usr/bin/env bash
# Copies the seed inputs of a fuzz target into a corpus folder: our own
# fixtures, the demo files and the shared corpus of real GEDCOM files.
set -euo pipefail
cd "$(dirname "$0")/.."
target=$1
corpus=$2
shared=${KESTRO_CORPUS:-../shared/corpus}
case "$target" in
  fields) printf '\x00C:\\GED\\,X' > "$corpus/seed-text"; printf '\xff14,1,0' > "$corpus/seed-numbers"
          printf '\xff&HFFFF, &B101, &O17, 1.5E3' > "$corpus/seed-radix" ;;
  place) printf 'Springfield, Sangamon, Illinois, USA' > "$corpus/seed-1"
         printf '2 PLAC Pittsburgh, Allegheny, PENNSYLVANIA., United States' > "$corpus/seed-2"
         printf 'Washington, , District of Columbia, United States' > "$corpus/seed-3" ;;
  gedzip) python3 - "$corpus" <<'PY'
import sys, zipfile
folder = sys.argv[1]
with zipfile.ZipFile(folder + "/seed-deflated.gdz", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("media/a.txt", "media")
    z.writestr("gedcom.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n")
with zipfile.ZipFile(folder + "/seed-stored.gdz", "w", zipfile.ZIP_STORED) as z:
    z.writestr("gedcom.ged", "0 HEAD\r\n0 TRLR\r\n")
PY
          ;;
  tafel_reader) for f in tests/e2e/match/tafels/*.* tests/e2e/tiny_tafel/*.TT; do
                  cp "$f" "$corpus/seed-$(basename "$f" | tr ' ' _)"
                done ;;
  charset) for f in tests/fixtures/charsets/*.GED; do
             head -c 4096 "$f" > "$corpus/seed-$(basename "$f")"
           done ;;
  *) for f in demo/*.GED tests/fixtures/charsets/*.GED "$shared"/*.GED "$shared"/*.ged; do
       [ -f "$f" ] || continue
       # Seeds stay small so the fuzzer spends its time on mutations.
       head -c 65536 "$f" > "$corpus/seed-$(basename "$f")"
     done ;;
esac
